/*
 * Opens tip dialogs and sets up pressable buttons, turning their events into calls of the caller's
 * functions. The confirm dialog is the plain tip dialog with a button handler that closes first
 * and then acts on the choice. The captioned button is a library symbol handed to the same framing
 * code that serves clips the caller already has. Listeners are registered under a context object,
 * and taking a button down needs that same object to remove them.
 */
#include "Public/Ass/ViewKit.h"

#include "Platform/MovieClip.h"
#include "Platform/SymbolLibrary.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Tips.h"

Face_Tips *ViewKit::FunOpenTips(DisplayObject *owner, const TipsOptions &options, std::function<void()> onButton,
                                 std::function<void()> onExit)
{
    auto *tips = new Face_Tips;
    owner->addChild(tips);
    tips->FunShow(options);
    tips->addEventListener(FaceEvent::FunBtn, [onButton = std::move(onButton)](Event &) { onButton(); }, owner);
    tips->addEventListener(FaceEvent::FunExit, [onExit = std::move(onExit)](Event &) { onExit(); }, owner);
    return tips;
}

// The button handler holds tips by reference: the caller's pointer is filled only after this
// returns, so a copy would stay null, and the pointer must live as long as the dialog can be
// pressed.
Face_Tips *ViewKit::FunOpenConfirm(DisplayObject *owner, const TipsOptions &options, const QPointer<Face_Tips> &tips,
                                   std::function<void()> close, std::function<void()> onConfirm)
{
    // Read before close() takes the dialog down.
    auto onButton = [&tips, close, onConfirm = std::move(onConfirm)] {
        // A null tips counts as not confirmed: close runs, onConfirm does not.
        const bool confirmed = tips && tips->int_Choose_Btn == 0;
        close();
        if (confirmed)
            onConfirm();
    };
    return FunOpenTips(owner, options, std::move(onButton), std::move(close));
}

void ViewKit::FunTakeDownButton(QPointer<MovieClip> &button, QObject *listener)
{
    if (!button)
        return;
    button->removeEventListeners(listener);
    button->destroyLater();
    button = nullptr;
}

MovieClip *ViewKit::FunCaptionButton(DisplayObject *host, QPointF pos, const QString &caption, QObject *listener,
                                     std::function<void()> onClick)
{
    auto *button = host ? SymbolLibrary::instance().createAs<MovieClip>(QStringLiteral("public_Btn")) : nullptr;
    if (!button)
        return nullptr;
    host->addChild(button);
    button->setPos(pos);
    // Each frame has its own caption field.
    const auto showFrame = [button, caption](int frame) {
        // The frame is set before the lookup, so the caption goes to the field of the frame now
        // showing.
        button->gotoAndStop(frame);
        Ass_Text::FunAss(button->child<TextField>(QStringLiteral("txt_Name")), caption);
    };
    FunFramedButton(button, listener, showFrame, std::move(onClick));
    return button;
}

void ViewKit::FunFramedButton(MovieClip *button, QObject *listener, std::function<void(int)> showFrame,
                              std::function<void()> onClick)
{
    if (!button)
        return;
    button->setMouseChildren(false);
    showFrame(1);
    button->addEventListener(EventType::PressStart, [showFrame](Event &) { showFrame(2); }, listener);
    button->addEventListener(EventType::PressEnd, [showFrame](Event &) { showFrame(1); }, listener);
    button->addEventListener(EventType::Click, [onClick = std::move(onClick)](Event &) { onClick(); }, listener);
}
