#pragma once

#include "Public/Face/SymbolScreen.h"

#include <QPointF>
#include <QPointer>

class Ass_Move;
class MovieClip;
struct Event;

// A symbol screen whose scrolling list has rows that a swipe to the left
// slides open over their delete buttons, one row open at a time. A tap on
// a row acts on it (FunRowTapped), except on the open row, which it closes,
// and on the row the same press just swiped.
//
// The screen wires each row's PointerDown to FunRowPress and its Click to
// FunRowTap, and finds rows by their index through FunRowIndex and FunRowAt.
class SwipeRowsScreen : public SymbolScreen
{
    Q_OBJECT
public:
    // The revealed row (-1 none), whether the current press revealed it,
    // the row the current press swiped (-1 none) and the press point in the
    // screen's units.
    int int_DeleteOpen_Num = -1;
    int int_HasNow_Open = 0;
    int int_HasMove_Num = -1;
    double num_Press_X = 0;
    double num_Press_Y = 0;
    // The list's drag-scrolling, which a swipe stops and a slide restarts.
    QPointer<Ass_Move> move_Detail;

protected:
    // openX: a row's x when open (negative, the delete button's width).
    SwipeRowsScreen(double openX, DisplayObject *parent);

    virtual int FunRowIndex(const DisplayObject *row) const = 0;
    virtual MovieClip *FunRowAt(int index) const = 0;
    virtual void FunRowTapped(int index) = 0;

    void FunRowPress(MovieClip *row, const Event &event);
    void FunRowTap(MovieClip *row);
    void FunCloseOpenRow();
    // Stops watching the press and following it, for a take-down of the rows.
    void FunStopSwipe();
    void FunStartMove();

private:
    void FunPointerMove(const Event &event);
    void FunPointerUp(const Event &event);
    void FunBeginSwipe(double pointerX);
    void FunEndSwipe();
    void FunSlideRow(MovieClip *row, double x, bool restartMove);
    void FunStopWatching();
    QPointF FunScreenPoint(const QPointF &stagePos) const;

    const double m_openX;
    // The press being watched for a swipe, and the swipe once it began.
    QPointer<MovieClip> m_pressRow;
    QPointer<DisplayObject> m_watchRoot;
    int m_pointerId = -1;
    int m_moveListener = 0;
    int m_upListener = 0;
    bool m_swiping = false;
    double m_swipeFromX = 0;   // pointer x when the swipe began
    double m_rowFromX = 0;     // row x then
};
