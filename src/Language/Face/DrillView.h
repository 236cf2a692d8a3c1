#pragma once

#include "Language/AnswerResultRecord.h"
#include "Public/Ass/Ass_Discern.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/SymbolScreen.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <memory>
#include <span>

class Bitmap;
class ClockTimer;
class Face_L_HandWriting;
class Face_Tips;
class ReportCard;

// The face every Chinese drill shows the drill runner. Built without
// arguments; FunShow() builds the drill's screen from Var_Language, takes the
// back key and starts the run; FunRemove() takes the screen away again.
// "FunUpData": the report card handed up a result, now in obj_AnswerResult.
// "FunExit": the drill is done or was left.
//
// It also keeps what every drill's run has alike: the time count, the item's
// countdown, the pause before the next item, the no-item tip and the opening
// and closing of the report card.
class DrillView : public SymbolScreen
{
    Q_OBJECT
public:
    // pauseMs: the pause after an item is done, before the next one shows.
    explicit DrillView(DisplayObject *parent = nullptr, int pauseMs = 1000);
    ~DrillView() override;

    virtual void FunShow() = 0;
    virtual void FunRemove() = 0;

    // The characters of a word, one text each.
    static QStringList FunCharacters(const QString &word);

    // The record of the report card, held by reference: the card built it.
    std::shared_ptr<AnswerResultRecord> obj_AnswerResult;

    QPointer<DisplayObject> sprite_Back;
    QPointer<Face_L_HandWriting> sprite_HandWriting; // null in a drill that does not write
    QPointer<Face_Tips> sprite_Tips;                 // the no-item tip

    // The run's seconds, and the seconds left on the item's countdown.
    int int_User_Time = 0;
    int int_Countdown_Time = 0;

    ClockTimer *timer_NextExam_Waiting = nullptr;
    ClockTimer *timer_Countdown_Waiting = nullptr;
    ClockTimer *timer_UseTime = nullptr;

    // One second of the item's countdown and of the run's time count. At 0
    // the countdown stops and the item simply stays on show.
    virtual void FunCountdownTick();
    virtual void FunUseTimeTick();

protected:
    // The pause after an item ran out while the run goes on.
    virtual void pauseOver() {}
    // What the back key does while the drill holds it.
    virtual void leave() {}

    // The countdown's tens and units digit clips
    // ("mc_Information.mc_Time.mc_Second1" and "mc_Second2", or those of the
    // clip set with setCountdownClip()) show the seconds, 0 to 99.
    void showCountdown(int seconds);
    void setCountdownClip(const QString &path) { m_CountdownClip = path; }
    void FunShowCountdown();
    // A countdown already running keeps its beat.
    void FunStartCountdown(int seconds);
    virtual void FunStopTimers();
    // The cover ("mc_Isolation") that keeps touches off while the drill waits.
    void FunSetIsolation(bool on);
    void FunRegisterLeave();
    // Drops this drill's listeners from the named parts.
    void unwireParts(std::span<const QString> names);
    void unwireParts(std::initializer_list<QString> names) { unwireParts(std::span(names.begin(), names.size())); }

    // Whether the writing pad holds strokes not yet confirmed or cleared.
    bool padHasWriting() const;
    // Sends one written character to the recogniser; onAnswer runs once with
    // its candidates and the tag, unless the drill is gone by then.
    void sendWriting(const StrokeList &strokes, const QString &tag, Ass_Discern::DiscernCallback onAnswer);

    // Adds the writing pad into "mc_HandWriting"; gives that holder.
    DisplayObject *addWritingPad();
    // A new box of the symbol for one character to write: its hint
    // ("mc_Tips_Words") hidden, dimmed while pressed, onTap on a tap; null
    // when the symbol cannot be built.
    DisplayObject *newWritingBox(const QString &symbol, std::function<void()> onTap);
    // Shows a writing box: the picture (none when null) fitted into a square
    // of `side` in its "mc_Show", replacing the one shown before; its frame
    // ("mc_Box") and veil ("mc_Mask").
    static void showWritingBox(DisplayObject *box, const QImage &picture, double side, QPointer<Bitmap> &shown,
                               int frame, bool veiled);

    // The first step of FunRemove(): ends the run and stops the clocks;
    // false when the drill was removed before.
    bool beginRemove();
    // The last: the tip, the pad, the screen and its backdrop go.
    void finishRemove();

    // Adds the report card as the drill's own child, over its screen. The
    // card's record goes up as the drill's "FunUpData", once per drill: a
    // run uploads at most one result. Its "FunExit" runs onExit.
    void hostReportCard(ReportCard *card, std::function<void()> onExit);

    // Ends the run and opens its card, kept in slot: the clocks stop and the
    // cover goes. When the card closes it is taken down, the back key goes
    // back to leave() and the drill ends with "FunExit".
    template<class Card>
    void openReportCard(QPointer<Card> &slot, Card *card)
    {
        endRun();
        slot = card;
        hostReportCard(card, [this, &slot] {
            if (!slot)
                return;
            ViewKit::FunTakeDown(slot, this);
            runOver();
        });
    }

    // The tip of a run without items; its answer ends the run and the drill.
    void openNoItemTips();
    void closeNoItemTips();

    bool m_Ended = false;   // the run is over: late pauses and answers change nothing
    bool m_Removed = false;
    bool m_NoItems = false;

private:
    void endRun();
    void runOver();

    bool m_handedUp = false;
    QString m_CountdownClip = QStringLiteral("mc_Information.mc_Time");
};
