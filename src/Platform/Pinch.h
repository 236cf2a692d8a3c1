#pragma once

#include <QObject>

// The pinch-zoom gesture of the stage's view, as the scale change since its
// previous event: two-finger pinches (QPinchGesture, recognised on the
// stage's viewport) and, on a desktop, Ctrl + wheel steps. Screens that zoom
// listen to pinched() while they are on show; tests call FunPinch().
class Pinch : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    static Pinch *instance();

    // Reports one change of scale.
    void FunPinch(double sx, double sy) { emit pinched(sx, sy); }

signals:
    void pinched(double sx, double sy);
};
