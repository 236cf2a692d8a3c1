/*
 * Runs a reciting drill: a line of a poem is blanked out, the pupil holds a button to record it,
 * and the recognised text is compared with the line. FunShow copies the items and wires the
 * controls, FunShowExam sets up an item not yet passed, and a release leads through FunRecognized
 * and, where the texts differ, FunJudged to a verdict or another try. obj_Run keeps the results,
 * while m_recording, m_waiting, net_JugeShiCi and the pause timer keep a second recording from
 * starting. FunOpenAnswerOver ends the run and hands the results to the report card.
 */
#include "Language/Face/Face_L_ShiCi_Recitei.h"

#include "Language/Face/Face_L_ShiCi_Recitei_Over.h"
#include "Language/Net/Net_L_JugeShiCi.h"
#include "Language/Var_Language.h"
#include "Platform/Clock.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/Face_Top.h"
#include "Public/Var/Var_Basic.h"
#include "Public/mediaLib/MicRecognize.h"

#include <algorithm>

namespace {

const QString RecordButton = QStringLiteral("mc_RecordingBtn");
const QString NextButton = QStringLiteral("btn_Next_Exam");
const QString TipsButton = QStringLiteral("mc_Tips");
const QString Hook = QStringLiteral("mc_Detail.mc_Hook");
const QString Message = QStringLiteral("mc_Detail.txt_Result");
const QString Indicator = QStringLiteral("mc_Recording");
const QString Meter = QStringLiteral("mc_Recording.mc");
constexpr double PoemAreaHeight = 300;
// A recogniser whose recording went out keeps itself until its answer.
const char *const SentProperty = "sent";

} // namespace

Face_L_ShiCi_Recitei::Face_L_ShiCi_Recitei(DisplayObject *parent)
    : DrillView(parent, PauseMs)
{
    // Limits the wait for the recogniser only; FunRecognized stops it before the judge is asked.
    timer_Recitei_Waiting = new ClockTimer(ReplyWaitMs, true, this);
    connect(timer_Recitei_Waiting, &ClockTimer::timeout, this, [this] { FunNoReply(); });
}

Face_L_ShiCi_Recitei::~Face_L_ShiCi_Recitei() = default;

void Face_L_ShiCi_Recitei::FunShow()
{
    if (sprite_Recitei || m_Removed)
        return;
    const double height = Var_Basic::Screen_Show_Height;
    sprite_Recitei = buildScreen(QStringLiteral("language_ShiCi_Recitei"));
    sprite_Back = layBackdrop();
    if (sprite_Back)
        sprite_Back->setHeight(height);
    FunRegisterLeave();

    // A negative count is taken as no items. The value() calls below stand in for entries missing
    // from a shorter list, so the copied lists all come out n long and share one index.
    const int n = std::max(Var_Language::L_Exam_Num, 0);
    QStringList lines;
    QList<int> optionsNum;
    QList<int> loadedPass;
    arr_Exam_Id.clear();
    arr_Exam_Words.clear();
    arr_Exam_Sys.clear();
    arr_Exam_Options.clear();
    for (int i = 0; i < n; ++i) {
        arr_Exam_Id.append(Var_Language::L_Exam_Id.value(i));
        arr_Exam_Words.append(Var_Language::L_Exam_Words.value(i));
        arr_Exam_Sys.append(Var_Language::L_Exam_Sys.value(i));
        arr_Exam_Options.append(Var_Language::L_Exam_Options.value(i));
        lines.append(Var_Language::L_Exam_Word.value(i));
        optionsNum.append(Var_Language::L_Exam_Options_Num.value(i));
        loadedPass.append(Var_Language::L_Exam_Pass.value(i).toInt());
    }
    obj_Run.reset(lines, optionsNum, loadedPass);
    int_User_Time = 0;

    // Taken once here, so a missing or refused microphone is known before
    // the first recording; each recording then gets its own recogniser.
    mic_Recitei = new MicRecognize(this);
    mic_Recitei->openMicrophone();

    showTopBar({Var_Language::FunDrillTitle(2), TopBarOptions::BackArrow, QString()}, [this] { FunLeave(); });

    // Half of the height beyond 760 goes above the panel: at a height of 960 detailY is 260 + 200
    // / 2 = 360, which puts the tips button at 660 and the indicator at 510.
    const double detailY = 260 + (height - 760) / 2;
    if (DisplayObject *detail = part(QStringLiteral("mc_Detail")))
        detail->setY(detailY);
    if (DisplayObject *tips = part(TipsButton))
        tips->setY(detailY + 300);
    if (DisplayObject *indicator = part(Indicator)) {
        indicator->setY(detailY + 150);
        indicator->setVisible(false);
    }
    for (const QString &name : {RecordButton, NextButton}) {
        if (DisplayObject *button = part(name))
            button->setY(height - 100);
    }
    if (DisplayObject *next = part(NextButton))
        next->setVisible(false);
    if (DisplayObject *isolation = part(QStringLiteral("mc_Isolation")))
        isolation->setHeight(height);
    FunSetIsolation(false);
    if (auto *meter = part<MovieClip>(Meter))
        meter->gotoAndStop(1);
    for (const QString &name : {QStringLiteral("mc_Problem"), QStringLiteral("mc_Information"), Indicator}) {
        if (DisplayObject *layer = part(name))
            layer->setMouseChildren(false);
    }

    if (DisplayObject *tips = part(TipsButton))
        tips->addEventListener(EventType::Click, [this](Event &) { FunShowAnswer(); }, this);
    if (DisplayObject *next = part(NextButton))
        next->addEventListener(EventType::Click, [this](Event &) { FunNextButton(); }, this);
    if (auto *hook = part<MovieClip>(Hook)) {
        hook->setMouseChildren(false);
        hook->addEventListener(EventType::Click, [this](Event &) { FunHookTap(); }, this);
    }
    if (auto *record = part<MovieClip>(RecordButton)) {
        record->setMouseChildren(false);
        // Recording starts as the pointer goes down, not on a click, because the button is held
        // while speaking. The release is heard by the listener FunRecordPress puts on the stage
        // root.
        record->addEventListener(EventType::PointerDown, [this](Event &) { FunRecordPress(); }, this);
        // The finger moving off and back over the held button.
        record->addEventListener(EventType::PressStart, [this](Event &) {
            if (m_recording)
                FunRecordButtonFrame(2);
        }, this);
        // Only the frame changes here; the recording runs on until the pointer is released or the
        // drill stops it.
        record->addEventListener(EventType::PressEnd, [this](Event &) {
            if (m_recording)
                FunRecordButtonFrame(1);
        }, this);
    }

    m_NoItems = n == 0;
    if (m_NoItems) {
        FunShowHook(0);
        openNoItemTips();
    } else {
        FunShowExam();
    }
    // FunShowExam can already have ended the run by way of FunNextExam, when the loaded items are
    // passed; the use time must not start then.
    if (!m_Ended)
        timer_UseTime->start();
}

void Face_L_ShiCi_Recitei::FunRemove()
{
    if (!beginRemove())
        return;
    for (const QString &name : {TipsButton, NextButton, Hook, RecordButton}) {
        if (DisplayObject *control = part(name))
            control->removeEventListeners(this);
    }
    // Also takes away the release listener, which sits on the stage root, outside this screen.
    FunStopRecording();
    // The microphone goes with the drill, also from a recording still on its way.
    for (MicRecognize *recognizer : findChildren<MicRecognize *>(Qt::FindDirectChildrenOnly))
        recognizer->deleteLater();
    mic_Recitei = nullptr;
    // The judge must not call back into a drill being taken down. delete accepts null, so this
    // also covers the case of no judge at work.
    delete net_JugeShiCi.data();
    ViewKit::FunTakeDown(sprite_AnswerOver, this);
    FunRemovePoem();
    finishRemove();
    sprite_Recitei = nullptr;
}

void Face_L_ShiCi_Recitei::FunStopTimers()
{
    DrillView::FunStopTimers();
    timer_Recitei_Waiting->stop();
    // Falls together with the timer: FunNoReply and FunRecognized both return without it, so an
    // answer arriving later changes nothing.
    m_waiting = false;
}

// --- items ------------------------------------------------------------------

void Face_L_ShiCi_Recitei::FunShowExam()
{
    if (m_Ended || !obj_Run.valid())
        return;
    // Passed items are stepped over through FunNextExam, which calls back here. The chain ends at
    // an item still open, or with the report card once next() returns false.
    if (obj_Run.arr_Exam_User_Pass.at(int_Now_Exam_Num) == ShiCiReciteiRun::Passed) {
        FunNextExam();
        return;
    }
    obj_Run.show();
    // Set before FunShowPoem, which draws from it; the recognised text is later compared with this
    // same string.
    str_Now_ReciteiAnswer = obj_Run.arr_Exam_Word.at(int_Now_Exam_Num);
    Ass_Text::FunAss(part<TextField>(QStringLiteral("mc_Problem.txt_Problem")), QString::fromUtf8(TaskText));
    FunShowPoem();
    Ass_Text::FunAss(part<TextField>(QStringLiteral("mc_Information.txt_New_Num")),
                     QString::number(obj_Run.unpassed()));
    // From here on the controls are put back, as a reveal, a wrong verdict or a turned hook on the
    // previous item may have left the practice label, a hidden record button or a visible next
    // button.
    FunRecordLabel(ReciteLabel);
    FunRecordButtonFrame(1);
    if (DisplayObject *record = part(RecordButton))
        record->setVisible(true);
    if (DisplayObject *next = part(NextButton))
        next->setVisible(false);
    FunShowHook(0);
    if (DisplayObject *sound = part(QStringLiteral("mc_Sound")))
        sound->setVisible(false);
    FunSetIsolation(false);
    FunStartCountdown(CountdownStart);
}

void Face_L_ShiCi_Recitei::FunNextExam()
{
    if (m_Ended)
        return;
    // The next button can lead here while the pause still runs; left running, it would end on the
    // new item and step past it.
    timer_NextExam_Waiting->stop();
    if (!obj_Run.next()) {
        FunOpenAnswerOver();
        return;
    }
    FunShowExam();
}

void Face_L_ShiCi_Recitei::pauseOver()
{
    FunNextExam();
}

void Face_L_ShiCi_Recitei::FunShowPoem()
{
    FunRemovePoem();
    DisplayObject *holder = part(QStringLiteral("mc_Detail.mc_Show"));
    // Drawn before the holder is placed, as its position depends on the height of the layout: a
    // poem 200 high starts at (300 - 200) / 2 = 50, one 400 high at -50, overlapping the area
    // evenly at both ends.
    obj_Poem = ShiCiPoemView::FunDraw(holder, arr_Exam_Words.value(int_Now_Exam_Num), str_Now_ReciteiAnswer,
                                      QStringLiteral("language_ShiCi_Recitei_Box"));
    // The block's middle 150 into the poem area.
    if (holder)
        holder->setY((PoemAreaHeight - obj_Poem.layout.height) / 2);
    FunShowBoxes(QList<int>(obj_Poem.boxes.size(), ShiCiReciteiRun::MarkNone), false);
}

void Face_L_ShiCi_Recitei::FunRemovePoem()
{
    obj_Poem.FunTakeDown();
}

// A box with a mark shows its character at the mark's frame; without one it
// stays empty at frame 1.
void Face_L_ShiCi_Recitei::FunShowBoxes(const QList<int> &marks, bool characters)
{
    // Box b belongs to character b of the line, so boxes, marks and characters are all read with
    // the same index.
    const QStringList line = FunCharacters(str_Now_ReciteiAnswer);
    for (int b = 0; b < obj_Poem.boxes.size(); ++b) {
        auto *box = qobject_cast<MovieClip *>(obj_Poem.boxes.at(b).data());
        if (!box)
            continue;
        // A list of marks shorter than the boxes leaves the remaining boxes unmarked and so blank.
        const int mark = marks.value(b, ShiCiReciteiRun::MarkNone);
        box->gotoAndStop(mark == ShiCiReciteiRun::MarkNone ? 1 : mark);
        Ass_Text::FunAss(box->child<TextField>(QStringLiteral("txt_Word")),
                         characters && mark != ShiCiReciteiRun::MarkNone ? line.value(b) : QString());
    }
}

void Face_L_ShiCi_Recitei::FunShowHook(int frame)
{
    auto *hook = part<MovieClip>(Hook);
    if (!hook)
        return;
    // Frame 0 means no hook. The hidden clip keeps its last frame, which is why FunHookTap tests
    // visibility as well as the frame.
    hook->setVisible(frame != 0);
    if (frame != 0)
        hook->gotoAndStop(frame);
}

void Face_L_ShiCi_Recitei::FunShowMessage(const QString &text)
{
    Ass_Text::FunAss(part<TextField>(Message), text);
}

void Face_L_ShiCi_Recitei::FunRecordButtonFrame(int frame)
{
    if (auto *record = part<MovieClip>(RecordButton))
        record->gotoAndStop(frame);
}

void Face_L_ShiCi_Recitei::FunRecordLabel(const char *label)
{
    Ass_Text::FunAss(part<TextField>(RecordButton + QStringLiteral(".txt_Name")), QString::fromUtf8(label));
}

// --- recording ------------------------------------------------------------------

void Face_L_ShiCi_Recitei::FunRecordPress()
{
    // One attempt at a time: nothing starts while a recording runs, while the recogniser or the
    // judge is awaited, or during the pause before the next item.
    if (m_Ended || m_recording || m_waiting || net_JugeShiCi || !obj_Run.valid()
        || timer_NextExam_Waiting->isActive())
        return;
    if (DisplayObject *indicator = part(Indicator))
        indicator->setVisible(true);
    if (auto *message = part<TextField>(Message))
        message->setText(QString());
    // Has to come before mic_Recitei is overwritten, as it finds the previous recogniser through
    // that member.
    FunDropRecognizer();
    auto *recognizer = new MicRecognize(this);
    mic_Recitei = recognizer;
    // Whatever becomes of it, a recogniser goes once its answer is in.
    connect(recognizer, &MicRecognize::data, recognizer, &QObject::deleteLater);
    connect(recognizer, &MicRecognize::error, recognizer, &QObject::deleteLater);
    // In practice no handler is attached, so the answer merely disposes of the recogniser. Where
    // one is, deleteLater has been called first, but the object lasts until control is back in the
    // event loop, so FunRecognized can still compare sender().
    if (boo_JugeRecitei_Result)
        connect(recognizer, &MicRecognize::data, this, [this](const QString &reply) { FunRecognized(reply); });
    connect(recognizer, &MicRecognize::micLevel, this, [this](int level) {
        if (auto *meter = part<MovieClip>(Meter))
            meter->gotoAndStop(ShiCiReciteiRun::FunLevelFrame(level));
    });
    // Without a microphone nothing is captured; the wait for the answer then
    // runs out and says so.
    recognizer->recordStart(3, -1);
    m_recording = true;
    // Listening on the root ends the recording wherever the finger is lifted, also away from the
    // button. The source is kept with the listener, as FunStopRecording needs both to remove it.
    Stage *stage = this->stage() ? this->stage() : Stage::instance();
    if (DisplayObject *root = stage ? stage->root() : nullptr) {
        m_releaseSource = root;
        m_releaseListener = root->addEventListener(EventType::PointerUp, [this](Event &) { FunRecordRelease(); }, this);
    }
    FunRecordButtonFrame(2);
}

void Face_L_ShiCi_Recitei::FunRecordRelease()
{
    if (!m_recording)
        return;
    MicRecognize *recognizer = mic_Recitei;
    // Capturing ends before Recognize is called. The mark set on success makes FunDropRecognizer
    // leave the recogniser alive until its answer.
    FunStopRecording();
    if (recognizer && recognizer->Recognize(QStringLiteral("zh-CN"), 1))
        recognizer->setProperty(SentProperty, true);
    if (DisplayObject *indicator = part(Indicator))
        indicator->setVisible(false);
    // Stays up for the whole wait or pause. It comes down when no reply arrives, when the reply
    // cannot be read, when the judge fails or finds the line wrong, or when FunShowExam sets up an
    // item.
    FunSetIsolation(true);
    if (boo_JugeRecitei_Result) {
        FunShowHook(HookWaiting);
        m_waiting = true;
        timer_Recitei_Waiting->start();
        return;
    }
    // Practice after a reveal or a wrong verdict: its answer is not awaited.
    obj_Run.practice();
    timer_NextExam_Waiting->start();
}

// Stops capturing without sending anything.
void Face_L_ShiCi_Recitei::FunStopRecording()
{
    // Done even when no recording runs; both members are then cleared, so a repeated call finds
    // nothing left to remove.
    if (m_releaseListener && m_releaseSource)
        m_releaseSource->removeEventListener(m_releaseListener);
    m_releaseListener = 0;
    m_releaseSource = nullptr;
    if (!m_recording)
        return;
    m_recording = false;
    FunRecordButtonFrame(1);
    if (mic_Recitei) {
        // Only the level signal is cut. The data connection stays, as FunRecordRelease still
        // awaits the answer through it.
        disconnect(mic_Recitei, &MicRecognize::micLevel, this, nullptr);
        mic_Recitei->recordStop();
    }
}

// The previous recogniser no longer speaks to the drill; one whose recording
// is on its way stays until its answer, the others go now.
void Face_L_ShiCi_Recitei::FunDropRecognizer()
{
    MicRecognize *recognizer = mic_Recitei;
    mic_Recitei = nullptr;
    if (!recognizer)
        return;
    // Cuts only the connections that lead to the drill. Those to the recogniser's own deleteLater
    // remain and dispose of one whose answer is still to come.
    disconnect(recognizer, nullptr, this, nullptr);
    if (!recognizer->property(SentProperty).toBool())
        recognizer->deleteLater();
}

void Face_L_ShiCi_Recitei::FunNoReply()
{
    if (m_Ended || !m_waiting)
        return;
    m_waiting = false;
    // The recording may still be on its way; without this a late answer could reach the drill
    // after the wait was given up.
    FunDropRecognizer();
    FunSetIsolation(false);
    FunShowHook(0);
    FunShowMessage(QString::fromUtf8(NoReplyText));
}

void Face_L_ShiCi_Recitei::FunRecognized(const QString &reply)
{
    // An answer counts once, as m_waiting falls with it, and sender() rules out a recogniser that
    // has since been replaced or dropped.
    if (m_Ended || !m_waiting || sender() != mic_Recitei)
        return;
    m_waiting = false;
    timer_Recitei_Waiting->stop();
    FunDropRecognizer();
    const std::optional<QString> heard = ShiCiReciteiRun::FunReadRecognized(reply.toUtf8());
    // An unreadable reply is not a wrong answer: obj_Run is left alone and the pupil can record
    // again.
    if (!heard) {
        FunSetIsolation(false);
        FunShowHook(0);
        FunShowMessage(QString::fromUtf8(UnreadText));
        return;
    }
    // Equal texts need no judge; a difference of a single character is enough to ask it.
    if (*heard == str_Now_ReciteiAnswer) {
        obj_Run.exactMatch();
        FunShowBoxes(obj_Run.arr_Recitei_Result, true);
        FunRightOutcome();
        return;
    }
    // From here net_JugeShiCi, no longer m_waiting, keeps FunRecordPress from starting another
    // recording.
    FunJugeSecond(*heard);
}

void Face_L_ShiCi_Recitei::FunJugeSecond(const QString &text)
{
    if (m_Ended || net_JugeShiCi)
        return;
    // The judge holds the back key off while it waits and calls back once,
    // never from inside its constructor.
    net_JugeShiCi = new Net_L_JugeShiCi(
        str_Now_ReciteiAnswer, text, [this] { FunJudged(true); }, [this] { FunJudged(false); }, this);
}

void Face_L_ShiCi_Recitei::FunJudged(bool ok)
{
    Net_L_JugeShiCi *judge = net_JugeShiCi;
    // Cleared first, since recording stays blocked as long as it is set.
    net_JugeShiCi = nullptr;
    if (!judge)
        return;
    // Deferred, because this runs inside the judge's own callback and its reading is still needed
    // below.
    judge->deleteLater();
    if (m_Ended)
        return;
    if (!ok) {
        FunSetIsolation(false);
        FunShowMessage(QString::fromUtf8(JudgeFailedText));
        return;
    }
    // obj_Run takes in the reading before the boxes are drawn from its arr_Recitei_Result.
    const bool right = obj_Run.judged(judge->reading.right);
    FunShowBoxes(obj_Run.arr_Recitei_Result, true);
    if (right) {
        FunRightOutcome();
        return;
    }
    FunShowHook(HookWrong);
    FunSetIsolation(false);
    FunRecordLabel(PracticeLabel);
}

// The isolation stays up through the pause before the next item.
void Face_L_ShiCi_Recitei::FunRightOutcome()
{
    FunShowHook(HookRight);
    timer_NextExam_Waiting->start();
}

// --- the other controls -----------------------------------------------------------

void Face_L_ShiCi_Recitei::FunShowAnswer()
{
    // A reveal turns what follows into practice. A press and its release must see the same state,
    // so no reveal is let in between them.
    if (m_Ended || m_recording || !obj_Run.valid())
        return;
    obj_Run.reveal();
    FunShowBoxes(QList<int>(obj_Poem.boxes.size(), ShiCiReciteiRun::MarkShown), true);
    FunRecordLabel(PracticeLabel);
}

void Face_L_ShiCi_Recitei::FunHookTap()
{
    auto *hook = part<MovieClip>(Hook);
    // A tap turns a verdict already shown; with the hook hidden or on its waiting frame there is
    // none to turn.
    if (m_Ended || !obj_Run.valid() || !hook || !hook->isVisible() || hook->currentFrame() == HookWaiting)
        return;
    const int pass = obj_Run.turnVerdict();
    const bool passed = pass == ShiCiReciteiRun::Passed;
    // The two buttons exclude each other: a passed item offers only the next button, any other
    // only the record button.
    if (DisplayObject *next = part(NextButton))
        next->setVisible(passed);
    if (DisplayObject *record = part(RecordButton))
        record->setVisible(!passed);
    FunShowHook(passed ? HookRight : HookWrong);
}

void Face_L_ShiCi_Recitei::FunNextButton()
{
    if (m_Ended || !obj_Run.valid())
        return;
    // Called before FunNextExam moves on, while the current item is still the one the button was
    // pressed for.
    obj_Run.nextButton();
    FunNextExam();
}

// --- leaving and the report card ----------------------------------------------

void Face_L_ShiCi_Recitei::FunLeave()
{
    // Without items the tip is the only way out; one run opens one card.
    if (m_Removed || m_NoItems || sprite_AnswerOver || m_Ended)
        return;
    FunOpenAnswerOver();
}

ShiCiReciteiOverData Face_L_ShiCi_Recitei::FunAnswerOverData() const
{
    ShiCiReciteiOverData data;
    // Item data come from the lists copied in FunShow and results from obj_Run. Both were set up
    // from the same n items, so one index means the same item throughout.
    data.usertime = int_User_Time;
    data.examnum = obj_Run.count();
    data.examid = arr_Exam_Id;
    data.examsys = arr_Exam_Sys;
    data.examword = obj_Run.arr_Exam_Word;
    data.examwords = arr_Exam_Words;
    data.examoptionsnum = obj_Run.arr_Exam_Options_Num;
    data.examselectpass = obj_Run.arr_Exam_SelectPass;
    data.examwritepass = obj_Run.arr_Exam_WritePass;
    data.examuseranswer = obj_Run.arr_Exam_User_Answer;
    data.examuserresult = obj_Run.arr_Exam_User_Result;
    data.examuserdonum = obj_Run.arr_Exam_User_DoNum;
    data.examuserwrongnum = obj_Run.arr_Exam_User_WrongNum;
    data.examuserpass = obj_Run.arr_Exam_User_Pass;
    return data;
}

void Face_L_ShiCi_Recitei::FunOpenAnswerOver()
{
    // Reached from the back arrow as well as after the last item, so an open card ends the call
    // here.
    if (m_Removed || sprite_AnswerOver)
        return;
    // The run ends here: a recording still running is not sent, and no late
    // answer of the recogniser or the judge reaches the drill.
    FunStopRecording();
    FunDropRecognizer();
    if (DisplayObject *indicator = part(Indicator))
        indicator->setVisible(false);
    // Deleted at once rather than later, so that its callback can no longer run once the card is
    // up.
    delete net_JugeShiCi.data();
    auto *card = new Face_L_ShiCi_Recitei_Over;
    openReportCard(sprite_AnswerOver, card);
    // The results are gathered only now, after the recording, the recogniser and the judge have
    // been cut off from the drill.
    card->FunShow(FunAnswerOverData());
}
