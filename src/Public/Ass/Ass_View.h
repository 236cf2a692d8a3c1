#pragma once

#include <QPointer>

#include <functional>

class DisplayObject;
class Face_Tips;
class QObject;
struct TipsOptions;

// The steps every view and controller takes to open a tip dialog and to take
// down a widget it owns.
class Ass_View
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

    // Adds a new tip dialog on top of owner and shows it; its "FunBtn" runs
    // onButton and its "FunExit" onExit, listened to with owner as context.
    static Face_Tips *FunOpenTips(DisplayObject *owner, const TipsOptions &options, std::function<void()> onButton,
                                  std::function<void()> onExit);
};
