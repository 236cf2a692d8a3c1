#pragma once

#include <QPointF>
#include <QPointer>
#include <QString>

class DisplayObject;

// Event types raised by the display layer itself. Named events of the
// screens ("FunExit", "FunBtn", ...) are plain strings beside these.
namespace EventType {
inline const QString PointerDown = QStringLiteral("pointerDown");
inline const QString PointerMove = QStringLiteral("pointerMove");
inline const QString PointerUp = QStringLiteral("pointerUp");
inline const QString PointerOver = QStringLiteral("pointerOver");
inline const QString PointerOut = QStringLiteral("pointerOut");
inline const QString Click = QStringLiteral("click");
// An object is held: a pointer went down on it or inside it, or came back
// over it while still down. Sent to each object that becomes held, without
// bubbling; views show a pressed look on it.
inline const QString PressStart = QStringLiteral("pressStart");
// Held no longer: released, moved off, cancelled (a drag took the pointer,
// the system took the touch) or it left the stage.
inline const QString PressEnd = QStringLiteral("pressEnd");
inline const QString EnterFrame = QStringLiteral("enterFrame");
inline const QString FocusIn = QStringLiteral("focusIn");
inline const QString FocusOut = QStringLiteral("focusOut");
inline const QString Change = QStringLiteral("change");
inline const QString Complete = QStringLiteral("complete");   // a non-looping clip reached its last frame
inline const QString AddedToStage = QStringLiteral("addedToStage");
inline const QString RemovedFromStage = QStringLiteral("removedFromStage");
}

struct Event
{
    QString type;
    QPointer<DisplayObject> target;          // where the event was raised
    QPointer<DisplayObject> currentTarget;   // whose listener runs now
    bool bubbles = false;                    // pointer events and click bubble to the root
    bool propagationStopped = false;

    // Pointer events only.
    QPointF stagePos;   // in stage (device pixel) coordinates
    int pointerId = -1; // 0 for the mouse, touch point ids otherwise

    void stopPropagation() { propagationStopped = true; }
};
