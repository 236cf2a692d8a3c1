/*
 * Supplies what the drills share: the clocks of a run, the writing pad and its boxes, sending
 * strokes for recognition, and the two ways a run closes, through a report card or the no-item
 * tip. m_Ended is the common stop sign, which the pause, countdown and use-time clocks check
 * before acting. Removal has two halves, beginRemove() first and finishRemove() last, with room
 * between them for a subclass to take down its own parts. FunUpData announces the result to the
 * host and FunExit the end of the drill.
 */
#include "Language/Face/DrillView.h"

#include "Language/Face/Face_L_HandWriting.h"
#include "Language/Face/ReportCard.h"
#include "Language/Var_Language.h"
#include "Platform/Bitmap.h"
#include "Platform/Clock.h"
#include "Platform/MovieClip.h"
#include "Platform/SymbolLibrary.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Var/Var_Basic.h"

#include <algorithm>
#include <utility>

namespace {
// A writing box under the finger.
constexpr double PressedBoxAlpha = 0.7;
}

DrillView::DrillView(DisplayObject *parent, int pauseMs)
    : SymbolScreen(parent)
{
    // The countdown and use-time ticks start their clocks again themselves, so a tick that returns
    // early also ends its clock.
    timer_NextExam_Waiting = new ClockTimer(pauseMs, true, this);
    timer_Countdown_Waiting = new ClockTimer(1000, true, this);
    timer_UseTime = new ClockTimer(1000, true, this);
    connect(timer_NextExam_Waiting, &ClockTimer::timeout, this, [this] {
        if (!m_Ended)
            pauseOver();
    });
    connect(timer_Countdown_Waiting, &ClockTimer::timeout, this, [this] { FunCountdownTick(); });
    connect(timer_UseTime, &ClockTimer::timeout, this, [this] { FunUseTimeTick(); });
}

DrillView::~DrillView() = default;

// Goes through UCS-4 so that a character stored as a surrogate pair stays one entry; cutting by
// QChar would give two halves.
QStringList DrillView::FunCharacters(const QString &word)
{
    QStringList characters;
    for (char32_t code : word.toUcs4())
        characters.append(QString::fromUcs4(&code, 1));
    return characters;
}

// --- clocks ---------------------------------------------------------------------

void DrillView::showCountdown(int seconds)
{
    // The digit clips count frames from 1, so 47 stops them at frames 5 and 8; 120 is shown as 99.
    const int shown = std::clamp(seconds, 0, 99);
    if (auto *tens = part<MovieClip>(m_CountdownClip + QStringLiteral(".mc_Second1")))
        tens->gotoAndStop(shown / 10 + 1);
    if (auto *units = part<MovieClip>(m_CountdownClip + QStringLiteral(".mc_Second2")))
        units->gotoAndStop(shown % 10 + 1);
}

void DrillView::FunShowCountdown()
{
    showCountdown(int_Countdown_Time);
}

// A clock already running is left alone, so a new countdown joins its current second and the first
// step may come early.
void DrillView::FunStartCountdown(int seconds)
{
    int_Countdown_Time = seconds;
    FunShowCountdown();
    if (!timer_Countdown_Waiting->isActive())
        timer_Countdown_Waiting->start();
}

// From 2 the ticks show 1, then 0, and the clock is not started again. Reaching 0 triggers nothing
// else here.
void DrillView::FunCountdownTick()
{
    if (m_Ended)
        return;
    int_Countdown_Time = std::max(int_Countdown_Time - 1, 0);
    FunShowCountdown();
    if (int_Countdown_Time > 0)
        timer_Countdown_Waiting->start();
}

void DrillView::FunUseTimeTick()
{
    if (m_Ended)
        return;
    ++int_User_Time;
    timer_UseTime->start();
}

void DrillView::FunStopTimers()
{
    timer_UseTime->stop();
    timer_Countdown_Waiting->stop();
    timer_NextExam_Waiting->stop();
}

// --- screen -----------------------------------------------------------------------

void DrillView::FunSetIsolation(bool on)
{
    if (DisplayObject *isolation = part(QStringLiteral("mc_Isolation")))
        isolation->setVisible(on);
}

void DrillView::FunRegisterLeave()
{
    holdBackKey([this] { leave(); });
}

// Only listeners registered under this drill go; a name without a part on the screen is passed
// over.
void DrillView::unwireParts(std::span<const QString> names)
{
    for (const QString &name : names) {
        if (DisplayObject *wired = part(name))
            wired->removeEventListeners(this);
    }
}

bool DrillView::padHasWriting() const
{
    return sprite_HandWriting && sprite_HandWriting->arr_Gestures_Point_All
        && !sprite_HandWriting->arr_Gestures_Point_All->isEmpty();
}

// The answer may come when the drill is gone; the guarded pointer then drops it. m_Ended is not
// tested, so an answer arriving after endRun() still reaches onAnswer, which must be callable.
void DrillView::sendWriting(const StrokeList &strokes, const QString &tag, Ass_Discern::DiscernCallback onAnswer)
{
    const QPointer<DrillView> self(this);
    auto *discern = new Ass_Discern;
    discern->sendCharsToServer(strokes, [self, onAnswer = std::move(onAnswer)](const QStringList &candidates,
                                                                               const QString &answerTag) {
        if (self)
            onAnswer(candidates, answerTag);
    }, tag);
}

// Null means the screen has no holder; sprite_HandWriting is then left as it was.
DisplayObject *DrillView::addWritingPad()
{
    DisplayObject *holder = part(QStringLiteral("mc_HandWriting"));
    if (!holder)
        return nullptr;
    sprite_HandWriting = new Face_L_HandWriting;
    sprite_HandWriting->FunShow(18, Var_Basic::Screen_Show_Height);
    holder->addChild(sprite_HandWriting);
    return holder;
}

// The box comes back without a parent: the caller adds it to the display tree and must expect null
// when the symbol cannot be created.
DisplayObject *DrillView::newWritingBox(const QString &symbol, std::function<void()> onTap)
{
    DisplayObject *box = SymbolLibrary::instance().create(symbol);
    if (!box)
        return nullptr;
    box->setMouseChildren(false);
    if (DisplayObject *hint = box->childByName(QStringLiteral("mc_Tips_Words")))
        hint->setVisible(false);
    box->addEventListener(EventType::PressStart, [box](Event &) { box->setAlpha(PressedBoxAlpha); }, this);
    box->addEventListener(EventType::PressEnd, [box](Event &) { box->setAlpha(1); }, this);
    box->addEventListener(EventType::Click, [onTap = std::move(onTap)](Event &) {
        if (onTap)
            onTap();
    }, this);
    return box;
}

// Sets the whole look of a box on each call: the earlier picture goes first, so a null picture
// empties the box, while frame and veil are set either way. box must not be null. The caller keeps
// shown between calls, as it is how the next call finds the picture to remove.
void DrillView::showWritingBox(DisplayObject *box, const QImage &picture, double side, QPointer<Bitmap> &shown,
                               int frame, bool veiled)
{
    if (shown) {
        shown->destroyLater();
        shown = nullptr;
    }
    DisplayObject *show = box->childByName(QStringLiteral("mc_Show"));
    if (!picture.isNull() && show) {
        shown = Bitmap::fittedInSquare(picture, side);
        show->addChild(shown);
    }
    if (auto *clip = box->child<MovieClip>(QStringLiteral("mc_Box")))
        clip->gotoAndStop(frame);
    if (DisplayObject *mask = box->childByName(QStringLiteral("mc_Mask")))
        mask->setVisible(veiled);
}

// True only on the first call, so a subclass can stop at once on a repeated removal. m_Ended is
// set before parts are taken down, which keeps a late tick from working on them.
bool DrillView::beginRemove()
{
    if (m_Removed)
        return false;
    m_Removed = true;
    m_Ended = true;
    FunStopTimers();
    return true;
}

void DrillView::finishRemove()
{
    ViewKit::FunTakeDown(sprite_Tips, this);
    if (sprite_HandWriting) {
        Face_L_HandWriting *pad = sprite_HandWriting;
        // Cleared before the pad is taken down, so code run by FunRemove() already finds no pad.
        sprite_HandWriting = nullptr;
        pad->FunRemove();
        pad->destroyLater();
    }
    // The backdrop goes with the screen it lies in.
    takeDownScreen();
    sprite_Back = nullptr;
}

// --- the end of the run ---------------------------------------------------------------

void DrillView::hostReportCard(ReportCard *card, std::function<void()> onExit)
{
    card->addEventListener(FaceEvent::FunUpData, [this, card](Event &) {
        if (m_handedUp)
            return;
        // Set before the event goes out, so a second report from the card is ignored even during
        // the dispatch. The result is copied first as well, ready for the host's listeners to
        // read.
        m_handedUp = true;
        obj_AnswerResult = card->obj_AnswerResult;
        dispatchEvent(FaceEvent::FunUpData);
    }, this);
    card->addEventListener(FaceEvent::FunExit, [onExit = std::move(onExit)](Event &) {
        if (onExit)
            onExit();
    }, this);
    addChild(card);
}

// Stops the run but leaves the screen standing and m_Removed unset, so a later beginRemove() still
// does its work.
void DrillView::endRun()
{
    m_Ended = true;
    FunStopTimers();
    FunSetIsolation(false);
}

// The back key is claimed before FunExit goes out, since the host may remove the drill while
// handling that event.
void DrillView::runOver()
{
    FunRegisterLeave();
    dispatchEvent(FaceEvent::FunExit);
}

void DrillView::openNoItemTips()
{
    // The tip holds the back key while it is open.
    sprite_Tips = ViewKit::FunOpenTips(this, {QString::fromUtf8(Var_Language::NoItemTips), 1, {QStringLiteral("确定")}},
                                       [this] { closeNoItemTips(); }, [this] { closeNoItemTips(); });
}

// Both callbacks of the tip end here. With no tip open it returns, so this path sends FunExit only
// from an open tip.
void DrillView::closeNoItemTips()
{
    if (!sprite_Tips)
        return;
    ViewKit::FunTakeDown(sprite_Tips, this);
    m_Ended = true;
    FunStopTimers();
    runOver();
}
