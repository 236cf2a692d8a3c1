#pragma once

#include "MathCount/Face/Face_MC_HandWriting.h"

#include <QPointF>
#include <QPointer>

// A duel pad: the digit pad driven by touch points, so that two players
// write on their own pads at once. Show type 0 is the near pad, upright;
// type 1 the far pad, turned by 180 degrees with its origin at the canvas
// point (640, offset). Points, boxes and digits are in the pad's own frame,
// upright for its writer.
//
// The pad follows one touch at a time: a second finger on it neither draws
// nor stops a wait, and the followed touch's release ends the stroke
// wherever it happens, so the pad is never left bound to a finger that has
// gone.
class Face_MC_HandWriting_Against : public Face_MC_HandWriting
{
    Q_OBJECT
public:
    explicit Face_MC_HandWriting_Against(DisplayObject *parent = nullptr);
    ~Face_MC_HandWriting_Against() override;

    int int_Show_Type = 0;
    double num_Relative_Y = 0;
    double num_ScalingRatio = 1; // canvas units per device pixel
    int int_TouchPointID = -1;

    // The pad's point of a device position (pixels).
    static QPointF FunPadPoint(int showType, double offset, double ratio, const QPointF &device);

    void FunShow(int showType, double offset);
    void FunAssStart(int showType, double offset);
    void FunRemove();

    bool penInput() const override { return m_beginListener != 0; }

protected:
    void setPenInput(bool on) override;

private:
    void onTouchBegin(const Event &event);
    void onTouchMove(const Event &event);
    void onTouchEnd(const Event &event);
    void stopFollowing();
    QPointF padPoint(const Event &event) const;

    QPointer<DisplayObject> m_surface;
    int m_beginListener = 0;
    QPointer<DisplayObject> m_moveSource;
    int m_moveListener = 0;
    QPointer<DisplayObject> m_endSource;
    int m_endListener = 0;
};
