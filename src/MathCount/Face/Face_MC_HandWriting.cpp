#include "MathCount/Face/Face_MC_HandWriting.h"

#include "Platform/Clock.h"
#include "Platform/Event.h"
#include "Platform/Shape.h"
#include "Platform/Stage.h"
#include "Platform/SymbolLibrary.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Var/Var_Basic.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
constexpr double PadWidth = 640;
// Around the box of the points on every side of the answer picture.
constexpr double CutMargin = 20;
// The least share of the narrower extent that makes two strokes one digit.
constexpr double OverlapShare = 0.1;

int truncated(double value)
{
    return static_cast<int>(std::trunc(value));
}
} // namespace

Face_MC_HandWriting::Face_MC_HandWriting(DisplayObject *parent)
    : DisplayObject(parent)
{
    timer_HandWriting_Waiting = new ClockTimer(CompleteWaitMs, true, this);
    connect(timer_HandWriting_Waiting, &ClockTimer::timeout, this, &Face_MC_HandWriting::onCompleteWaitEnded);
    timer_ShowNextBtn_Waiting = new ClockTimer(NextButtonWaitMs, true, this);
    connect(timer_ShowNextBtn_Waiting, &ClockTimer::timeout, this, &Face_MC_HandWriting::onNextButtonWaitEnded);
}

Face_MC_HandWriting::~Face_MC_HandWriting()
{
    stopStrokeListeners();
    setPenInput(false);
}

void Face_MC_HandWriting::FunShow()
{
    if (sprite_HandWriting)
        FunRemove();
    sprite_HandWriting = SymbolLibrary::instance().create(QStringLiteral("mc_HandWriting"));
    addChild(sprite_HandWriting);
    FunAssStart();
    if (DisplayObject *back = sprite_HandWriting->childByName(QStringLiteral("mc_Back")))
        back->setHeight(num_Show_Height);
    setPenInput(true);
}

void Face_MC_HandWriting::FunRemove()
{
    stopWaits();
    stopStrokeListeners();
    setPenInput(false);
    m_writing = false;
    m_ink = nullptr;
    if (DisplayObject *symbol = sprite_HandWriting)
        symbol->destroyLater();
    sprite_HandWriting = nullptr;
    arr_Gestures_Sprite.clear();
}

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

void Face_MC_HandWriting::FunChangeSize(int width)
{
    int_Size = width;
}

void Face_MC_HandWriting::FunCutGesturesPicture()
{
    const int width = truncated(num_Cut_Max_X - num_Cut_Min_X + 2 * CutMargin);
    const int height = truncated(num_Cut_Max_Y - num_Cut_Min_Y + 2 * CutMargin);
    if (!sprite_HandWriting || width <= 0 || height <= 0) {
        bitmap_Answer_Picture = QImage();
        return;
    }
    const QColor white = SymbolLibrary::instance().color(QStringLiteral("pictureBack"));
    const QImage pad = sprite_HandWriting->drawToImage(QRectF(0, 0, PadWidth, num_Show_Height), 1.0, white);
    QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
    picture.fill(white);
    // Whole pixels from the one holding the box's corner, so that a point
    // lies the same 20 pixels in from the edge wherever it was written.
    const QRect wanted(int(std::floor(num_Cut_Min_X - CutMargin)), int(std::floor(num_Cut_Min_Y - CutMargin)), width,
                       height);
    const QRect source = wanted & pad.rect();
    if (!source.isEmpty()) {
        QPainter painter(&picture);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(source.topLeft() - wanted.topLeft(), pad, source);
    }
    bitmap_Answer_Picture = picture;
}

void Face_MC_HandWriting::FunRemoveGestures()
{
    for (const QPointer<Shape> &line : std::as_const(arr_Gestures_Sprite)) {
        if (line)
            line->destroyLater();
    }
    arr_Gestures_Sprite.clear();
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
    auto *line = new Shape;
    // Touches pass to the surface below, and hit tests stay cheap however
    // much ink there is.
    line->setMouseEnabled(false);
    sprite_HandWriting->addChild(line);
    line->lineStyle(int_Size, SymbolLibrary::instance().color(QStringLiteral("padInk")));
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
    stopStrokeListeners();
    ++int_Gestures_Num;
    // A touch without movement changes no digit and starts no wait.
    if (arr_Gestures_Point.isEmpty())
        return;
    groupStroke(arr_Gestures_Point);
    arr_Gestures_Point = QList<int>();
    emptyStrokeBox();
    runCompletionRule();
}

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
    if (!m_writing)
        return;
    m_writing = false;
    m_ink = nullptr;
    stopStrokeListeners();
}

// --- pointer --------------------------------------------------------------

void Face_MC_HandWriting::setPenInput(bool on)
{
    if (on == (m_pressListener != 0))
        return;
    if (!on) {
        if (sprite_HandWriting)
            sprite_HandWriting->removeEventListener(m_pressListener);
        m_pressListener = 0;
        return;
    }
    if (!sprite_HandWriting)
        return;
    m_pressListener = sprite_HandWriting->addEventListener(
        EventType::PointerDown, [this](Event &e) { onPointerDown(e); }, this);
}

void Face_MC_HandWriting::onPointerDown(Event &event)
{
    DisplayObject *symbol = sprite_HandWriting;
    if (!symbol)
        return;
    HandWritingMouseDown(symbol->stageToLocal(event.stagePos));
    m_pointerId = event.pointerId;
    stopStrokeListeners();
    // Moves count only while the surface itself is under the finger, so
    // nothing is written through a control lying over it.
    m_moveListener = symbol->addEventListener(
        EventType::PointerMove, [this](Event &e) { onPointerMove(e); }, this);
    // The release ends the stroke wherever it happens.
    Stage *stage = symbol->stage() ? symbol->stage() : Stage::instance();
    if (DisplayObject *root = stage ? stage->root() : nullptr) {
        m_releaseSource = root;
        m_releaseListener = root->addEventListener(
            EventType::PointerUp, [this](Event &e) { onPointerUp(e); }, this);
    }
}

void Face_MC_HandWriting::onPointerMove(Event &event)
{
    if (event.pointerId != m_pointerId || !sprite_HandWriting)
        return;
    HandWritingMouseMove(sprite_HandWriting->stageToLocal(event.stagePos));
}

void Face_MC_HandWriting::onPointerUp(Event &event)
{
    if (event.pointerId != m_pointerId)
        return;
    HandWritingMouseUp();
}

void Face_MC_HandWriting::stopStrokeListeners()
{
    if (m_moveListener && sprite_HandWriting)
        sprite_HandWriting->removeEventListener(m_moveListener);
    if (m_releaseListener && m_releaseSource)
        m_releaseSource->removeEventListener(m_releaseListener);
    m_moveListener = 0;
    m_releaseListener = 0;
    m_releaseSource = nullptr;
}

// --- boxes ----------------------------------------------------------------

void Face_MC_HandWriting::emptyCutBox()
{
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
