/*
 * Drags a clip along one axis and, on release, lets it glide and come back within its bounds.
 * onPress() records where clip and pointer stand and attaches the drag listeners; onDragMove()
 * places the clip and takes position samples, from which onDragRelease() works out a speed. From
 * there onFrame() advances one glide or return step per frame, with returnCheck() deciding between
 * a return and rest(). A new press cancels motion and the rest timer before anything else, so drag
 * and glide don't both move the clip.
 */
#include "Public/Ass/Ass_Move.h"

#include "Platform/Clock.h"
#include "Platform/DisplayObject.h"
#include "Platform/Event.h"
#include "Platform/Stage.h"
#include "Public/Face/Face_Parents.h"

#include <algorithm>
#include <cmath>

namespace {

// Frames per second of speed: a glide moves speed / 18 per displayed frame.
constexpr double GlideDivisor = 18;
// Speed lost per frame inside the bounds, and at least lost past them.
constexpr double Friction = 60;
constexpr double BoundBrake = 200;
// Smallest step of a return, and the share of the remaining distance taken.
constexpr double ReturnMinStep = 30;
// A divisor: 4 takes a quarter of the distance left in each frame.
constexpr double ReturnShare = 4;
// Farthest the clip may be from its press position with its children
// still touchable.
constexpr double TapSlop = 5;
// Milliseconds between two position samples, at least (exclusive).
constexpr quint32 SampleGap = 50;
constexpr int RestMs = 500;

} // namespace

// The range is worked out once, from the heights given here, so an owner whose content grows has
// to rewrite num_Move_Range. For a list that fits, FunShowMove() attaches nothing, because
// fun_PullPastEnd is still empty at this point; an owner that sets it afterwards must call
// FunShowMove() again.
Ass_Move *Ass_Move::FunVerticalList(DisplayObject *clip, DisplayObject *parentMovie, QPointF start,
                                     double contentHeight, double windowHeight, QObject *owner)
{
    MoveOptions move;
    move.movie = clip;
    move.parentmovie = parentMovie;
    move.startx = start.x();
    move.starty = start.y();
    move.range = FunListRange(contentHeight, windowHeight);
    move.type = 2;
    auto *created = new Ass_Move(move, owner);
    created->FunShowMove();
    return created;
}

void Ass_Move::FunTakeDown(QPointer<Ass_Move> &move)
{
    if (!move)
        return;
    // Presses and a running drag end at once; the object itself lives on until the event loop
    // deletes it.
    move->FunRemoveMove();
    move->deleteLater();
    move = nullptr;
}

double Ass_Move::FunListRange(double contentHeight, double windowHeight)
{
    // Content 900 in a window of 600 gives -300: the clip may move up by 300 from its start.
    return contentHeight > windowHeight ? windowHeight - contentHeight : 0;
}

double Ass_Move::FunListPlace(double y, double top, double contentHeight, double windowHeight)
{
    // The range is 0 or negative, which keeps the lower limit from passing the upper one, as
    // std::clamp requires. With top 100 and range -300, y is held between -200 and 100.
    return std::clamp(y, top + FunListRange(contentHeight, windowHeight), top);
}

Ass_Move::Ass_Move(const MoveOptions &options, QObject *parent)
    : QObject(parent),
      movie_Move(options.movie),
      movie_Parent(options.parentmovie),
      int_Move_Type(options.type),
      num_Move_Start_X(options.startx),
      num_Move_Start_Y(options.starty),
      num_Move_Range(options.range)
{
    timer_Waiting = new ClockTimer(this);
    timer_Waiting->setSingleShot(true);
    timer_Waiting->setInterval(RestMs);
    connect(timer_Waiting, &ClockTimer::timeout, this, &Ass_Move::onRestTimeout);
    if (movie_Move)
        connect(movie_Move, &QObject::destroyed, this, &Ass_Move::onClipDestroyed);
}

Ass_Move::~Ass_Move()
{
    // The listeners name this object as their context and would die with it
    // anyway; dropping them now keeps the frame registration exact.
    for (DisplayObject *source : {movie_Move.data(), m_dragRoot.data(), m_stageRoot.data(), m_frameSource.data()}) {
        if (source)
            source->removeEventListeners(this);
    }
}

// --- interface ------------------------------------------------------------

void Ass_Move::FunShowMove()
{
    // A second call while already listening does nothing, so one press isn't handled twice.
    if ((num_Move_Range == 0 && !fun_PullPastEnd) || !movie_Move || m_pressListener)
        return;
    m_pressListener = movie_Move->addEventListener(
        EventType::PointerDown, [this](Event &e) { onPress(e); }, this);
}

void Ass_Move::FunRemoveMove()
{
    if (m_pressListener && movie_Move)
        movie_Move->removeEventListener(m_pressListener);
    m_pressListener = 0;
    // The release handler is bypassed here, so no speed is computed and no glide starts.
    if (int_Has_Move) {
        stopDrag();
        int_Has_Move = 0;
    }
}

// --- geometry -------------------------------------------------------------

double Ass_Move::lowBound() const
{
    // The range is signed, so either end may be the start: start 100 with range -300 gives bounds
    // -200 and 100, with range 300 it gives 100 and 400.
    return std::min(start(), start() + num_Move_Range);
}

double Ass_Move::highBound() const
{
    return std::max(start(), start() + num_Move_Range);
}

double Ass_Move::clipPos() const
{
    if (!movie_Move)
        return 0;
    return horizontal() ? movie_Move->x() : movie_Move->y();
}

void Ass_Move::setClipPos(double value)
{
    if (!movie_Move)
        return;
    if (horizontal())
        movie_Move->setX(value);
    else
        movie_Move->setY(value);
}

QPointF Ass_Move::pointerAt(const QPointF &stagePos) const
{
    // During a drag the root kept by listenDrag() is preferred to the current root view, so that
    // moves are read in the coordinate space the drag listens in.
    DisplayObject *space = m_dragRoot ? m_dragRoot.data() : Face_Parents::sprite_Parents;
    if (!space && movie_Move)
        space = movie_Move->parentObject();
    return space ? space->stageToLocal(stagePos) : stagePos;
}

// --- drag -----------------------------------------------------------------

void Ass_Move::onPress(Event &event)
{
    DisplayObject *clip = movie_Move;
    if (!clip)
        return;
    clip->setMouseChildren(true);
    // Left running, the timer of an earlier rest could make the children touchable in the middle
    // of this drag.
    timer_Waiting->stop();
    int_Has_Waiting = 0;
    stopMotion();

    const quint32 now = Clock::instance()->getTimer();
    // Both samples start at the press, so a release before the first new sample measures its speed
    // from there.
    num_X1 = num_X2 = clip->x();
    num_Y1 = num_Y2 = clip->y();
    int_Time1 = int_Time2 = now;

    num_StartMove_Place = clipPos();
    const QPointF pointer = pointerAt(event.stagePos);
    // The offset keeps the clip from jumping to the finger: pointer 250 and clip 100 give 150, and
    // a move to 270 then asks for 120.
    num_X_Off_Set = pointer.x() - clip->x();
    num_Y_Off_Set = pointer.y() - clip->y();

    // Only this pointer drives the drag. A second finger pressing the clip takes the drag over,
    // with its own offset and samples.
    m_dragPointer = event.pointerId;
    listenDrag();
    int_Has_Move = 1;
}

void Ass_Move::onDragMove(Event &event)
{
    if (event.pointerId != m_dragPointer)
        return;
    DisplayObject *clip = movie_Move;
    if (!clip) {
        stopDrag();
        int_Has_Move = 0;
        return;
    }
    // Decided on where this event finds the clip, before it moves it.
    clip->setMouseChildren(std::abs(clipPos() - num_StartMove_Place) <= TapSlop);

    // The place the clip would take if it followed the finger exactly. Past a bound it gets the
    // midpoint of the two: with the high bound at 100, a target of 160 puts it at 130.
    const double target = along(pointerAt(event.stagePos)) - (horizontal() ? num_X_Off_Set : num_Y_Off_Set);
    const double high = highBound();
    const double low = lowBound();
    if (target > high)
        setClipPos((target + high) / 2);
    else if (target < low)
        setClipPos((target + low) / 2);
    else
        setClipPos(target);
    // A drag, not a tap: what the finger went down on stops looking pressed.
    if (std::abs(clipPos() - num_StartMove_Place) > TapSlop) {
        if (Stage *stage = clip->stage())
            stage->cancelPress(m_dragPointer);
    }

    const quint32 now = Clock::instance()->getTimer();
    // The unsigned difference stays right when the clock wraps. Once a sample has been taken,
    // sample 2 is more than 50 ms older than sample 1, so a release doesn't derive its speed from
    // two nearly simultaneous events.
    if (quint32(now - int_Time1) > SampleGap) {
        num_X2 = num_X1;
        num_Y2 = num_Y1;
        int_Time2 = int_Time1;
        num_X1 = clip->x();
        num_Y1 = clip->y();
        int_Time1 = now;
    }
}

void Ass_Move::onDragRelease(Event &event)
{
    if (event.pointerId != m_dragPointer)
        return;
    stopDrag();
    int_Has_Move = 0;
    if (!movie_Move)
        return;
    // Because the clip moves at half rate past the bound, 80 units of pull take 160 of the finger:
    // with the low bound at -200, the target must go below -360 to bring the clip below -280.
    const bool pulled = fun_PullPastEnd && clipPos() < lowBound() - PullDistance;

    // Measured from the older sample: 60 units in 100 ms make 600 units per second. Time counts on
    // while the finger holds still, so a pause before lifting slows the glide. Zero elapsed time
    // counts as no speed, which avoids a division by zero.
    const quint32 elapsed = Clock::since(int_Time2);
    const double older = horizontal() ? num_X2 : num_Y2;
    num_Speed = elapsed == 0 ? 0 : (clipPos() - older) / (elapsed / 1000.0);
    if (num_Speed > 0) {
        int_EaseMove_Direction = 1;
        int_EaseMove = 1;
        attachFrame();
    } else if (num_Speed < 0) {
        int_EaseMove_Direction = 2;
        int_EaseMove = 1;
        attachFrame();
    } else {
        returnCheck();
    }
    // Last: the owner may rebuild the list, and this helper with it.
    if (pulled)
        fun_PullPastEnd();
}

void Ass_Move::listenDrag()
{
    // A press during a drag would otherwise leave the earlier listeners attached beside the new
    // ones.
    stopDrag();
    m_dragRoot = Face_Parents::sprite_Parents;
    if (DisplayObject *root = m_dragRoot) {
        m_dragMoveListener = root->addEventListener(
            EventType::PointerMove, [this](Event &e) { onDragMove(e); }, this);
        m_dragUpListener = root->addEventListener(
            EventType::PointerUp, [this](Event &e) { onDragRelease(e); }, this);
    }
    // A finger outside the root view's touchable area still drives the drag:
    // the stage's root hears what never passed through the root view.
    Stage *stage = movie_Move ? movie_Move->stage() : nullptr;
    if (!stage)
        stage = Stage::instance();
    DisplayObject *stageRoot = stage ? stage->root() : nullptr;
    // When the root view is itself the stage's root, one pair of listeners hears everything.
    if (stageRoot && stageRoot != m_dragRoot) {
        m_stageRoot = stageRoot;
        // Events aimed at the root view or something inside it are left to the root view's own
        // listeners; the stage's root handles just the rest, so one move isn't applied twice.
        auto passedRoot = [this](const Event &e) {
            return m_dragRoot && e.target && (e.target == m_dragRoot || m_dragRoot->isAncestorOf(e.target));
        };
        m_stageMoveListener = stageRoot->addEventListener(
            EventType::PointerMove,
            [this, passedRoot](Event &e) {
                if (!passedRoot(e))
                    onDragMove(e);
            },
            this);
        m_stageUpListener = stageRoot->addEventListener(
            EventType::PointerUp,
            [this, passedRoot](Event &e) {
                if (!passedRoot(e))
                    onDragRelease(e);
            },
            this);
    }
}

// Can be called with no drag running: both roots are then null and only the fields are reset.
void Ass_Move::stopDrag()
{
    if (DisplayObject *root = m_dragRoot) {
        root->removeEventListener(m_dragMoveListener);
        root->removeEventListener(m_dragUpListener);
    }
    if (DisplayObject *root = m_stageRoot) {
        root->removeEventListener(m_stageMoveListener);
        root->removeEventListener(m_stageUpListener);
    }
    m_dragMoveListener = m_dragUpListener = m_stageMoveListener = m_stageUpListener = 0;
    m_dragRoot = nullptr;
    m_stageRoot = nullptr;
}

// --- glide and return -----------------------------------------------------

void Ass_Move::attachFrame()
{
    // A glide turning into a return keeps its listener; a second one would run two steps per
    // frame.
    if (m_frameListener && m_frameSource && m_frameSource == movie_Move)
        return;
    detachFrame();
    if (!movie_Move)
        return;
    m_frameSource = movie_Move;
    m_frameListener = movie_Move->addEventListener(EventType::EnterFrame, [this](Event &) { onFrame(); }, this);
}

void Ass_Move::detachFrame()
{
    if (m_frameSource && m_frameListener)
        m_frameSource->removeEventListener(m_frameListener);
    m_frameSource = nullptr;
    m_frameListener = 0;
}

void Ass_Move::stopMotion()
{
    detachFrame();
    int_EaseMove = 0;
    int_ReturnLocation = 0;
}

void Ass_Move::onFrame()
{
    if (!movie_Move) {
        stopMotion();
        return;
    }
    // One step per frame: when a glide ends in returnCheck(), the first return step waits for the
    // next frame.
    if (int_EaseMove)
        glideStep();
    else if (int_ReturnLocation)
        returnStep();
    else
        detachFrame();
}

// Moves first, then brakes, and ends once the speed has changed sign. Inside the bounds 600 units
// per second gives steps of 33.3, 30, 26.7 and so on, about 183 units in all. At or past the bound
// it loses half its speed or 200, whichever is more: 1000, 500, 250, 50, then -150, which ends the
// glide.
void Ass_Move::glideStep()
{
    setClipPos(clipPos() + num_Speed / GlideDivisor);
    const double pos = clipPos();
    if (int_EaseMove_Direction == 1) {
        if (pos < highBound())
            num_Speed -= Friction;
        else
            num_Speed -= std::max(BoundBrake, num_Speed / 2);
        if (num_Speed < 0) {
            int_EaseMove = 0;
            returnCheck();
        }
    } else {
        if (pos > lowBound())
            num_Speed += Friction;
        else
            num_Speed += std::max(BoundBrake, -num_Speed / 2);
        if (num_Speed > 0) {
            int_EaseMove = 0;
            returnCheck();
        }
    }
}

// A clip exactly on a bound counts as inside and rests. Glides end here, and so do releases
// without speed, so a clip let go past a bound is brought back either way.
void Ass_Move::returnCheck()
{
    const double pos = clipPos();
    if (pos > highBound()) {
        int_ReturnMove_Direction = 1;
        int_ReturnLocation = 1;
        attachFrame();
    } else if (pos < lowBound()) {
        int_ReturnMove_Direction = 2;
        int_ReturnLocation = 1;
        attachFrame();
    } else {
        detachFrame();
        rest();
    }
}

void Ass_Move::returnStep()
{
    const double pos = clipPos();
    if (int_ReturnMove_Direction == 1) {
        const double high = highBound();
        // From 300 back to a high bound of 100 the clip passes 250, 212.5, 182.5, 152.5 and 122.5;
        // the next step would reach 92.5, so it is set to 100 exactly. The minimum step keeps the
        // approach from dragging out as the distance shrinks.
        const double next = pos - std::max(ReturnMinStep, (pos - high) / ReturnShare);
        if (next < high) {
            setClipPos(high);
            int_ReturnLocation = 0;
            detachFrame();
            rest();
        } else {
            setClipPos(next);
        }
    } else {
        const double low = lowBound();
        const double next = pos + std::max(ReturnMinStep, (low - pos) / ReturnShare);
        if (next > low) {
            setClipPos(low);
            int_ReturnLocation = 0;
            detachFrame();
            rest();
        } else {
            setClipPos(next);
        }
    }
}

// --- rest -----------------------------------------------------------------

void Ass_Move::rest()
{
    int_Has_Waiting = 1;
    // Until it fires, children that the drag made untouchable stay so, unless a new press comes
    // first.
    timer_Waiting->start();
}

void Ass_Move::onRestTimeout()
{
    if (movie_Move)
        movie_Move->setMouseChildren(true);
    int_Has_Waiting = 0;
}

void Ass_Move::onClipDestroyed()
{
    // Its press and frame listeners went with it.
    m_pressListener = 0;
    m_frameSource = nullptr;
    m_frameListener = 0;
    // The drag listeners sit on the root view and the stage's root, which can outlive the clip, so
    // they have to be removed explicitly.
    stopDrag();
    timer_Waiting->stop();
    int_Has_Move = int_EaseMove = int_ReturnLocation = int_Has_Waiting = 0;
}
