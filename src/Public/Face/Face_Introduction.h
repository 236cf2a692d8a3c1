#pragma once

#include "Platform/DisplayObject.h"

#include <QList>
#include <QPointer>

class MovieClip;

// The introduction slides: six pages side by side on a strip that is paged
// through by swiping, with a row of page points above it. Mode 1 (from the
// start screen) ends by itself when its last page, a copy of the start
// screen, comes to rest; mode 2 (from the settings) ends on the start button.
// Both end on the back key. Ending raises "FunExit"; the owner closes the
// view: FunRemove(), takes it out and registers its own back-key handler.
class Face_Introduction : public DisplayObject
{
    Q_OBJECT
public:
    explicit Face_Introduction(DisplayObject *parent = nullptr);

    int int_Enter_Type = 0;
    int int_Introduction_PageNum = 6;
    int int_Now_Page = 0;
    QPointer<DisplayObject> movie_Introduction;   // the strip; x is -640 * page at rest
    QPointer<DisplayObject> sprite_Introduction;
    QPointer<DisplayObject> sprite_Start;         // mode 1 only
    QList<MovieClip *> arr_Point_Movie;

    // Drag: pointer x minus strip x at the press, the newer and the older
    // sample of (strip x, clock ms), and the speed at the release in units/s.
    double num_X_Off_Set = 0;
    double num_X1 = 0;
    quint32 int_Time1 = 0;
    double num_X2 = 0;
    quint32 int_Time2 = 0;
    double num_Speed = 0;

    // Settling: 1 while it runs; direction 1 rightwards, 2 leftwards; target x.
    int int_ReturnLocation = 0;
    int int_ReturnMove_Direction = 0;
    double num_ReturnLocation_Place = 0;

    // 1 from the start screen, 2 from the settings.
    void FunShow(int enterType);
    void FunRemove();

private:
    void layoutPages();
    void layoutStartCopy();
    void onPress(const QPointF &stagePos, int pointerId);
    void onDrag(const QPointF &stagePos, int pointerId);
    void onRelease(int pointerId);
    void settle();
    void onSettleFrame();
    void stopSettling();
    void stopDragging();
    void updatePoints();
    double pointerX(const QPointF &stagePos) const;

    QPointer<DisplayObject> m_dragRoot;
    int m_moveListener = 0;
    int m_upListener = 0;
    int m_pointerId = -1;
    double m_pressX = 0;   // the strip's x at the press
    int m_frameListener = 0;
};
