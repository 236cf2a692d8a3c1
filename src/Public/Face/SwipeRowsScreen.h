#pragma once

#include "Public/Face/SymbolScreen.h"

#include <QPointF>
#include <QPointer>

#include <functional>

class Ass_Move;
class MovieClip;
class SimpleButton;
struct Event;

// A symbol screen whose scrolling list has rows that a swipe to the left
// slides open over their delete buttons, one row open at a time. A tap on
// a row acts on it (FunRowTapped), except on the open row, which it closes,
// and on the row the same press just swiped.
//
// The screen wires each row's PointerDown to FunRowPress and its Click to
// FunRowTap (FunWireSwipeRow does both and marks the row with its index),
// and finds rows by their index through FunRowIndex and FunRowAt.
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

    // By default the index FunWireSwipeRow marked the row with (-1 none).
    virtual int FunRowIndex(const DisplayObject *row) const;
    virtual MovieClip *FunRowAt(int index) const = 0;
    virtual void FunRowTapped(int index) = 0;

    // Swipe row `index`: marked with it, its press watched for a swipe and its
    // tap sent to FunRowTap.
    void FunWireSwipeRow(MovieClip *row, int index);
    // The delete button of swipe row `index`, at (x, y) in `list`; added
    // before the row so that the resting row covers it. A press on it calls
    // onPress(index). Null without the symbol.
    SimpleButton *FunAddDeleteButton(DisplayObject *list, const QString &symbol, int index, double x, double y,
                                     std::function<void(int)> onPress);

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
