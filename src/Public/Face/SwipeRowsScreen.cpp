/*
 * Lets list rows be dragged sideways to open them while vertical drags still scroll the list, and
 * tells taps from both. A press on a row puts move and release listeners on the stage's root; the
 * movement then either ends the watch or starts a swipe, and the release slides a swiped row open
 * or shut. The list's scroller, move_Detail, is taken off during a swipe and started again when
 * the slide ends. int_DeleteOpen_Num names the open row, or is -1.
 */
#include "Public/Face/SwipeRowsScreen.h"

#include "Platform/Event.h"
#include "Platform/MovieClip.h"
#include "Platform/SimpleButton.h"
#include "Platform/Stage.h"
#include "Platform/SymbolLibrary.h"
#include "Public/Ass/Ass_Move.h"

#include <QPropertyAnimation>

#include <algorithm>
#include <cmath>

namespace {
constexpr int SlideMs = 100;
// A press that drifts this far vertically scrolls the list; one that goes
// further than SwipeAfterX sideways before that swipes the row.
constexpr double ScrollFromY = 5;
constexpr double SwipeAfterX = 20;
const char *const RestartProperty = "int_Restart_Move";
const char *const IndexProperty = "int_Swipe_Index";
}

SwipeRowsScreen::SwipeRowsScreen(double openX, DisplayObject *parent)
    : SymbolScreen(parent)
    , m_openX(openX)
{
}

QPointF SwipeRowsScreen::FunScreenPoint(const QPointF &stagePos) const
{
    const DisplayObject *built = screen();
    return built ? built->stageToLocal(stagePos) : stagePos;
}

int SwipeRowsScreen::FunRowIndex(const DisplayObject *row) const
{
    const QVariant index = row ? row->property(IndexProperty) : QVariant();
    return index.isValid() ? index.toInt() : -1;
}

void SwipeRowsScreen::FunWireSwipeRow(MovieClip *row, int index)
{
    row->setProperty(IndexProperty, index);
    row->addEventListener(EventType::PointerDown, [this, row](Event &e) { FunRowPress(row, e); }, this);
    row->addEventListener(EventType::Click, [this, row](Event &) { FunRowTap(row); }, this);
}

// The index is fixed when the button is made, so renumbered rows need new buttons. Gives null when
// the symbol does not yield a SimpleButton.
SimpleButton *SwipeRowsScreen::FunAddDeleteButton(DisplayObject *list, const QString &symbol, int index, double x,
                                                  double y, std::function<void(int)> onPress)
{
    auto *button = SymbolLibrary::instance().createAs<SimpleButton>(symbol);
    if (!button)
        return nullptr;
    button->setPos(x, y);
    button->addEventListener(EventType::PointerDown, [onPress = std::move(onPress), index](Event &) {
        onPress(index);
    }, this);
    list->addChild(button);
    return button;
}

void SwipeRowsScreen::FunStartMove()
{
    if (move_Detail)
        move_Detail->FunShowMove();
}

void SwipeRowsScreen::FunRowPress(MovieClip *row, const Event &event)
{
    // A row still following a finger (a second finger, or a release the
    // stage never reported) settles before this press is watched.
    FunStopWatching();
    if (m_swiping)
        FunEndSwipe();
    Stage *stage = row->stage();
    if (!stage)
        return;
    const QPointF at = FunScreenPoint(event.stagePos);
    num_Press_X = at.x();
    num_Press_Y = at.y();
    // Both describe the current press only. FunRowTap() reads them to recognise a click that
    // follows a swipe.
    int_HasNow_Open = 0;
    int_HasMove_Num = -1;
    m_pressRow = row;
    m_pointerId = event.pointerId;
    // On the stage's root, so moves and the release count anywhere.
    m_watchRoot = stage->root();
    m_moveListener = m_watchRoot->addEventListener(EventType::PointerMove, [this](Event &e) { FunPointerMove(e); }, this);
    m_upListener = m_watchRoot->addEventListener(EventType::PointerUp, [this](Event &e) { FunPointerUp(e); }, this);
}

void SwipeRowsScreen::FunPointerMove(const Event &event)
{
    if (event.pointerId != m_pointerId)
        return;
    if (!m_pressRow) {
        FunStopSwipe();
        return;
    }
    const QPointF at = FunScreenPoint(event.stagePos);
    if (m_swiping) {
        // The lower bound comes first, so m_openX must not be positive. With m_openX = -120 and a
        // row that started at 0, a pointer going from 300 to 250 puts the row at -50; at 150 it
        // stops at -120.
        m_pressRow->setX(std::clamp(m_rowFromX + at.x() - m_swipeFromX, m_openX, 0.0));
        return;
    }
    // Vertical drift is tested first: 6 down and 30 across scrolls, 3 down and 30 across swipes.
    // Smaller moves leave the question open.
    if (std::abs(at.y() - num_Press_Y) >= ScrollFromY)
        FunStopWatching();
    else if (std::abs(at.x() - num_Press_X) > SwipeAfterX)
        FunBeginSwipe(at.x());
}

void SwipeRowsScreen::FunBeginSwipe(double pointerX)
{
    m_swiping = true;
    if (move_Detail) {
        const bool dragging = move_Detail->int_Has_Move == 1;
        move_Detail->FunRemoveMove();
        // The list followed the small vertical drift so far; a swipe leaves it still.
        if (dragging && move_Detail->movie_Move)
            move_Detail->movie_Move->setY(move_Detail->num_StartMove_Place);
    }
    // Following replaces a slide still running on the row; a swiped row
    // does not look pressed.
    m_pressRow->stopTweens();
    if (Stage *stage = m_pressRow->stage())
        stage->cancelPress(m_pointerId);
    m_pressRow->gotoAndStop(1);
    // Measured from here and not from the press point, so the row does not jump by the distance it
    // took to recognise the swipe.
    m_swipeFromX = pointerX;
    m_rowFromX = m_pressRow->x();
}

void SwipeRowsScreen::FunPointerUp(const Event &event)
{
    if (event.pointerId != m_pointerId)
        return;
    FunStopWatching();
    if (m_swiping)
        FunEndSwipe();
}

void SwipeRowsScreen::FunEndSwipe()
{
    m_swiping = false;
    MovieClip *row = m_pressRow;
    if (!row)
        return;
    const int index = FunRowIndex(row);
    // With m_openX = -120, a row let go at -70 opens; at -50, or exactly -60, it closes.
    if (row->x() < m_openX / 2) {
        // Keeps a single row open. The same row is left out, as it would otherwise be closed just
        // before it is opened.
        if (int_DeleteOpen_Num != index)
            FunCloseOpenRow();
        int_HasNow_Open = 1;
        int_DeleteOpen_Num = index;
        FunSlideRow(row, m_openX, true);
    } else {
        if (int_DeleteOpen_Num == index)
            int_DeleteOpen_Num = -1;
        FunSlideRow(row, 0, true);
    }
    int_HasMove_Num = index;
}

// Tapping the open row closes it unless this very press opened it, and a row just swiped shut
// ignores the tap. Other taps are passed on, even while another row is open.
void SwipeRowsScreen::FunRowTap(MovieClip *row)
{
    const int index = FunRowIndex(row);
    if (index == int_DeleteOpen_Num) {
        if (int_HasNow_Open != 1)
            FunCloseOpenRow();
        return;
    }
    if (int_HasMove_Num == index)
        return;
    FunRowTapped(index);
}

// Passes false because closing a row this way did not take the scroller off; after a swipe, the
// swiped row's own slide brings it back.
void SwipeRowsScreen::FunCloseOpenRow()
{
    if (MovieClip *open = FunRowAt(int_DeleteOpen_Num))
        FunSlideRow(open, 0, false);
    int_DeleteOpen_Num = -1;
}

// A slide that replaces another one still owes the list its drag-scrolling
// when the other one did.
void SwipeRowsScreen::FunSlideRow(MovieClip *row, double x, bool restartMove)
{
    const bool restart = restartMove || row->property(RestartProperty).toBool();
    row->stopTweens();
    row->setProperty(RestartProperty, restart);
    QPropertyAnimation *slide = row->tween("x", x, SlideMs);
    // The row may be destroyed during the slide, hence the QPointer; with this as context, the
    // connection ends with the screen.
    connect(slide, &QAbstractAnimation::finished, this, [this, row = QPointer<MovieClip>(row)] {
        if (!row)
            return;
        row->gotoAndStop(1);
        if (row->property(RestartProperty).toBool()) {
            // Cleared first, so a later slide that owes nothing does not start the scroller again.
            row->setProperty(RestartProperty, false);
            FunStartMove();
        }
    });
}

// Drops the swipe where it is: unlike FunEndSwipe(), it neither slides the row nor restarts the
// scroller.
void SwipeRowsScreen::FunStopSwipe()
{
    FunStopWatching();
    m_swiping = false;
}

// Leaves m_pressRow and m_swiping alone, since FunEndSwipe() needs the row right after this call.
// Without a watch it just resets the fields.
void SwipeRowsScreen::FunStopWatching()
{
    if (m_watchRoot) {
        m_watchRoot->removeEventListener(m_moveListener);
        m_watchRoot->removeEventListener(m_upListener);
    }
    m_watchRoot = nullptr;
    m_moveListener = m_upListener = 0;
    m_pointerId = -1;
}
