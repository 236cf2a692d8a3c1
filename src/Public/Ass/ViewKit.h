#pragma once

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QString>

#include <functional>
#include <utility>

class DisplayObject;
class Face_Tips;
class MovieClip;
class QObject;
struct TipsOptions;

// The steps every view and controller takes to open a tip dialog and to take
// down a widget it owns.
class ViewKit
{
public:
    // Stops the listener's listeners on the widget, runs its FunRemove(),
    // then detach (when given: a screen host taking its view out), deletes it
    // and clears the pointer; a null widget is left alone. The delete is
    // deferred because this commonly runs inside one of the widget's own
    // handlers.
    template<class T>
    static void FunTakeDown(QPointer<T> &widget, QObject *listener, void (*detach)(DisplayObject *) = nullptr)
    {
        if (!widget)
            return;
        widget->removeEventListeners(listener);
        widget->FunRemove();
        if (detach)
            detach(widget.data());
        widget->destroyLater();
        widget = nullptr;
    }

    // The same for a button, which has no FunRemove() of its own.
    static void FunTakeDownButton(QPointer<MovieClip> &button, QObject *listener);

    // Every item of the list with the listener's listeners off and deleted
    // later, as above; the list emptied. For rows and tiles, which have no
    // FunRemove() of their own.
    template<class T>
    static void FunTakeDownAll(QList<QPointer<T>> &items, QObject *listener)
    {
        for (const QPointer<T> &item : std::as_const(items)) {
            if (!item)
                continue;
            item->removeEventListeners(listener);
            item->destroyLater();
        }
        items.clear();
    }

    // Adds a new tip dialog on top of owner and shows it; its "FunBtn" runs
    // onButton and its "FunExit" onExit, listened to with owner as context.
    static Face_Tips *FunOpenTips(DisplayObject *owner, const TipsOptions &options, std::function<void()> onButton,
                                  std::function<void()> onExit);

    // A tip dialog asking to confirm, kept in tips: both buttons and the
    // back key run close; the first button then runs onConfirm.
    static Face_Tips *FunOpenConfirm(DisplayObject *owner, const TipsOptions &options, const QPointer<Face_Tips> &tips,
                                     std::function<void()> close, std::function<void()> onConfirm);

    // A new shared button ("public_Btn") added to host at pos, showing the
    // caption: caption and background make one target, frame 2 while
    // pressed, onClick on a tap, listened to with listener as context. Null
    // when the symbol is missing.
    static MovieClip *FunCaptionButton(DisplayObject *host, QPointF pos, const QString &caption,
                                       QObject *listener, std::function<void()> onClick);
    // Makes the clip one button over its own frames: its children take no
    // pointer, showFrame runs with frame 1 now and on release and with 2
    // while pressed, and onClick on a tap, listened to with listener as
    // context. A null clip is left alone.
    static void FunFramedButton(MovieClip *button, QObject *listener, std::function<void(int)> showFrame,
                                std::function<void()> onClick);
};
