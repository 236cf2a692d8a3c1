/*
 * Turns pen presses on the mc_HandWriting surface into ink lines and into written digits. m_pen
 * feeds the down, move and up handlers: moves gather points and widen two boxes, and the release
 * passes the stroke to groupStroke and then to runCompletionRule. That rule starts one of two
 * waits, whose end dispatches FunNextExam or FunShowNextBtn, and the next press stops both.
 * FunAssAnswer has to be called before writing starts, because the rule compares the digits
 * written with the answer's length.
 */
#include "MathCount/Face/Face_MC_HandWriting.h"

#include "Platform/Clock.h"
#include "Platform/Ink.h"
#include "Platform/Stage.h"
#include "Platform/SymbolLibrary.h"
#include "Public/Ass/WritingPad.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Var/Var_Basic.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double PadWidth = WritingPad::PadWidth;
// The least share of the narrower extent that makes two strokes one digit.
constexpr double OverlapShare = 0.1;

// Cuts toward zero on both sides: 12.9 becomes 12 and -0.7 becomes 0, where rounding down would
// give -1.
int truncated(double value)
{
    return static_cast<int>(std::trunc(value));
}
} // namespace

Face_MC_HandWriting::Face_MC_HandWriting(DisplayObject *parent)
    : DisplayObject(parent)
    , m_pen(this, {[this](const QPointF &p) { HandWritingMouseDown(p); },
                   [this](const QPointF &p) { HandWritingMouseMove(p); }, [this] { HandWritingMouseUp(); }})
{
    timer_HandWriting_Waiting = new ClockTimer(CompleteWaitMs, true, this);
    connect(timer_HandWriting_Waiting, &ClockTimer::timeout, this, &Face_MC_HandWriting::onCompleteWaitEnded);
    timer_ShowNextBtn_Waiting = new ClockTimer(NextButtonWaitMs, true, this);
    connect(timer_ShowNextBtn_Waiting, &ClockTimer::timeout, this, &Face_MC_HandWriting::onNextButtonWaitEnded);
}

Face_MC_HandWriting::~Face_MC_HandWriting() = default;

void Face_MC_HandWriting::FunShow()
{
    // A second show replaces the surface, so the old one and its waits go first.
    if (sprite_HandWriting)
        FunRemove();
    sprite_HandWriting = SymbolLibrary::instance().create(QStringLiteral("mc_HandWriting"));
    addChild(sprite_HandWriting);
    // The reset comes before the stretching because it sets num_Show_Height, the height mc_Back is
    // given.
    FunAssStart();
    if (DisplayObject *back = sprite_HandWriting->childByName(QStringLiteral("mc_Back")))
        back->setHeight(num_Show_Height);
    // Input comes last, since it listens on the surface built above. The call is virtual, so a
    // derived pad attaches its own input here.
    setPenInput(true);
}

// An open stroke is dropped, not grouped. The written digits, their edges and the cut box keep
// their values until the next reset or clearing.
void Face_MC_HandWriting::FunRemove()
{
    // Stopped first, so that no wait reports an answer from a pad that has been taken down.
    stopWaits();
    m_pen.stopStroke();
    setPenInput(false);
    m_writing = false;
    m_ink = nullptr;
    if (DisplayObject *symbol = sprite_HandWriting)
        symbol->destroyLater();
    sprite_HandWriting = nullptr;
    arr_Gestures_Sprite.clear();
}

// The height must be set before the boxes are emptied, because an empty box starts its upper edge
// there. The pen width returns to PenWidth, so a FunChangeSize made before FunShow is lost; the
// answer set by FunAssAnswer stays.
void Face_MC_HandWriting::FunAssStart()
{
    int_Size = PenWidth;
    num_Show_Height = Var_Basic::Screen_Show_Height;
    int_Gestures_Num = 0;
    arr_Gestures_Sprite.clear();
    arr_Gestures_Point.clear();
    int_Write_NumberNum = 0;
    arr_Write_NumberGestures.clear();
    arr_Write_NumberMinX.clear();
    arr_Write_NumberMaxX.clear();
    emptyCutBox();
    emptyStrokeBox();
    int_ShowNextBtn_Waiting = 0;
}

void Face_MC_HandWriting::FunAssAnswer(const QString &answer)
{
    str_Answer = answer;
    int_Answer_Length = int(answer.size());
}

// Counts from the next stroke on: a line gets its width when the press creates it.
void Face_MC_HandWriting::FunChangeSize(int width)
{
    int_Size = width;
}

// Has to run before FunRemoveGestures, which empties the box that is cut out here.
void Face_MC_HandWriting::FunCutGesturesPicture()
{
    bitmap_Answer_Picture = WritingPad::FunCutPicture(sprite_HandWriting, num_Show_Height, num_Cut_Min_X,
                                                      num_Cut_Max_X, num_Cut_Min_Y, num_Cut_Max_Y);
}

void Face_MC_HandWriting::FunRemoveGestures()
{
    for (const QPointer<Shape> &line : std::as_const(arr_Gestures_Sprite)) {
        if (line)
            line->destroyLater();
    }
    arr_Gestures_Sprite.clear();
    // Without this, later moves of a pointer still down would record points into the new lists.
    dropOpenStroke();
    int_Gestures_Num = 0;
    arr_Gestures_Point.clear();
    int_Write_NumberNum = 0;
    arr_Write_NumberGestures.clear();
    arr_Write_NumberMinX.clear();
    arr_Write_NumberMaxX.clear();
    emptyCutBox();
    emptyStrokeBox();
    // A wait counts on strokes that are gone now: it ends without a word,
    // and a completion wait gives the pen back.
    stopWaits();
    if (sprite_HandWriting)
        setPenInput(true);
}

// With extents 100 to 140 and 130 to 170, 10 units are shared and the narrower is 40 wide: 0.25,
// an overlap. Moved to 137 to 177, the second shares only 3, which is 0.075 and too little.
bool Face_MC_HandWriting::FunJugeHasOverlap(double aLeft, double aRight, double bLeft, double bRight)
{
    if (aLeft >= bRight || bLeft >= aRight)
        return false;
    const double shared = std::min(aRight, bRight) - std::max(aLeft, bLeft);
    const double narrower = std::min(aRight - aLeft, bRight - bLeft);
    // Inside the test above both widths are positive, so this divides by
    // no zero.
    return shared > 0 && shared / narrower >= OverlapShare;
}

// --- writing --------------------------------------------------------------

void Face_MC_HandWriting::HandWritingMouseDown(const QPointF &position)
{
    if (!sprite_HandWriting)
        return;
    // A stroke whose release never came ends here rather than lock the pad.
    if (m_writing)
        HandWritingMouseUp();
    // Writing on: neither wait may speak for strokes still to come.
    stopWaits();
    // The press only sets where the line begins; points and boxes start with the first move.
    Ink *line = WritingPad::FunNewInk(sprite_HandWriting, int_Size);
    line->moveTo(position.x(), position.y());
    arr_Gestures_Sprite.append(line);
    m_ink = line;
    m_writing = true;
}

void Face_MC_HandWriting::HandWritingMouseMove(const QPointF &position)
{
    if (!m_writing)
        return;
    if (m_ink)
        m_ink->lineTo(position.x(), position.y());
    if (Stage *stage = Stage::instance())
        stage->redrawNow();
    // The list is flat, x then y, two numbers per move: (100.7, 50.2) adds 100 and 50, while the
    // boxes below take 100.7 and 50.2.
    arr_Gestures_Point << truncated(position.x()) << truncated(position.y());
    num_Cut_Min_X = std::min(num_Cut_Min_X, position.x());
    num_Cut_Max_X = std::max(num_Cut_Max_X, position.x());
    num_Cut_Min_Y = std::min(num_Cut_Min_Y, position.y());
    num_Cut_Max_Y = std::max(num_Cut_Max_Y, position.y());
    num_Number_Min_X = std::min(num_Number_Min_X, position.x());
    num_Number_Max_X = std::max(num_Number_Max_X, position.x());
    num_Number_Min_Y = std::min(num_Number_Min_Y, position.y());
    num_Number_Max_Y = std::max(num_Number_Max_Y, position.y());
}

void Face_MC_HandWriting::HandWritingMouseUp()
{
    if (!m_writing)
        return;
    m_writing = false;
    m_ink = nullptr;
    m_pen.stopStroke();
    // Taps count as well, because each has put a line into arr_Gestures_Sprite that a clearing
    // must remove.
    ++int_Gestures_Num;
    // A touch without movement changes no digit and starts no wait.
    if (arr_Gestures_Point.isEmpty())
        return;
    // The order matters: grouping reads the stroke box, so the box is emptied afterwards, and the
    // completion rule needs the digit count that grouping has just updated.
    groupStroke(arr_Gestures_Point);
    arr_Gestures_Point = QList<int>();
    emptyStrokeBox();
    runCompletionRule();
}

// Only the last digit can take the stroke, and only while it has a single one. For a body at x 100
// to 140, a bar at x 145 to 175 that is 10 high does not overlap, but it is flatter than 24, so it
// joins and the digit's edges become 100 and 175. The first stroke on an empty pad begins a digit
// however flat it is.
void Face_MC_HandWriting::groupStroke(const QList<int> &points)
{
    const int n = int_Write_NumberNum;
    bool joins = false;
    if (n > 0 && arr_Write_NumberGestures.at(n - 1).size() < 2) {
        joins = FunJugeHasOverlap(arr_Write_NumberMinX.at(n - 1), arr_Write_NumberMaxX.at(n - 1), num_Number_Min_X,
                                  num_Number_Max_X)
                || num_Number_Max_Y - num_Number_Min_Y < FlatStrokeHeight;
    }
    if (joins) {
        arr_Write_NumberGestures[n - 1].append(points);
        arr_Write_NumberMinX[n - 1] = std::min(arr_Write_NumberMinX.at(n - 1), num_Number_Min_X);
        arr_Write_NumberMaxX[n - 1] = std::max(arr_Write_NumberMaxX.at(n - 1), num_Number_Max_X);
        return;
    }
    arr_Write_NumberGestures.append(StrokeList{points});
    arr_Write_NumberMinX.append(num_Number_Min_X);
    arr_Write_NumberMaxX.append(num_Number_Max_X);
    int_Write_NumberNum = n + 1;
}

// For an answer of two digits, the first digit starts the 1000 ms wait for the next button. A
// second digit of one stroke starts the 600 ms wait with the pen still on, so another press can
// stop it and add a stroke. Runs only after groupStroke, so there is at least one digit and n - 1
// is a valid index.
void Face_MC_HandWriting::runCompletionRule()
{
    const int n = int_Write_NumberNum;
    if (n < int_Answer_Length) {
        int_ShowNextBtn_Waiting = 1;
        timer_ShowNextBtn_Waiting->start();
        return;
    }
    // A last digit of two strokes, or more digits than the answer has, can
    // take no further stroke: the pen rests until the answer is handed in.
    // A last digit of one stroke may still get its second.
    const bool closed = n > int_Answer_Length || arr_Write_NumberGestures.at(n - 1).size() >= 2;
    if (closed)
        setPenInput(false);
    int_HandWriting_Waiting = 1;
    timer_HandWriting_Waiting->start();
}

// The pen is given back before the event goes out, and nothing follows the event, because a
// listener may clear the pad or take it down.
void Face_MC_HandWriting::onCompleteWaitEnded()
{
    int_HandWriting_Waiting = 0;
    if (sprite_HandWriting)
        setPenInput(true);
    dispatchEvent(FaceEvent::FunNextExam);
}

void Face_MC_HandWriting::onNextButtonWaitEnded()
{
    int_ShowNextBtn_Waiting = 0;
    dispatchEvent(FaceEvent::FunShowNextBtn);
}

// Timers and their flags change together, so a flag of 1 does not outlast a stopped wait.
void Face_MC_HandWriting::stopWaits()
{
    timer_HandWriting_Waiting->stop();
    int_HandWriting_Waiting = 0;
    timer_ShowNextBtn_Waiting->stop();
    int_ShowNextBtn_Waiting = 0;
}

// The open stroke's line and points go with a clearing; its release, when
// it comes, finds no stroke.
void Face_MC_HandWriting::dropOpenStroke()
{
    // Unlike HandWritingMouseUp, this neither counts nor groups the stroke and starts no wait.
    if (!m_writing)
        return;
    m_writing = false;
    m_ink = nullptr;
    m_pen.stopStroke();
}

// --- pointer --------------------------------------------------------------

void Face_MC_HandWriting::setPenInput(bool on)
{
    // Turning on needs a surface, which is why callers test sprite_HandWriting first.
    if (on)
        m_pen.listen(sprite_HandWriting);
    else
        m_pen.stopPresses();
}

// --- boxes ----------------------------------------------------------------

void Face_MC_HandWriting::emptyCutBox()
{
    // Minimum at the far edge and maximum at 0, so the first point sets both: x 300 gives min(640,
    // 300) and max(0, 300). Until then the maximum lies below the minimum, which tells an owner
    // that nothing is written.
    num_Cut_Min_X = PadWidth;
    num_Cut_Max_X = 0;
    num_Cut_Min_Y = num_Show_Height;
    num_Cut_Max_Y = 0;
}

void Face_MC_HandWriting::emptyStrokeBox()
{
    num_Number_Min_X = PadWidth;
    num_Number_Max_X = 0;
    num_Number_Min_Y = num_Show_Height;
    num_Number_Max_Y = 0;
}
