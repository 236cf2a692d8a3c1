/*
 * Ties a clip's pointer, press and click events to its two frames and to the caller's action; a
 * null clip is passed over.
 */
#include "MathCount/Face/StepButton.h"

#include "Platform/MovieClip.h"

void StepButton::wire(MovieClip *button, QObject *context, std::function<void()> onClick)
{
    if (!button)
        return;
    button->setMouseChildren(false);
    button->gotoAndStop(1);
    for (const QString &type : {EventType::PointerOver, EventType::PressStart})
        button->addEventListener(type, [button](Event &) { button->gotoAndStop(2); }, context);
    for (const QString &type : {EventType::PointerOut, EventType::PressEnd})
        button->addEventListener(type, [button](Event &) { button->gotoAndStop(1); }, context);
    button->addEventListener(EventType::Click, [button, onClick = std::move(onClick)](Event &) {
        // Frame 1 is set before the action runs, because onClick may take the button's screen
        // down.
        button->gotoAndStop(1);
        onClick();
    }, context);
}
