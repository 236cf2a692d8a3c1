/*
 * Runs a match in which the user writes answers to a shuffled problem set against a recorded
 * opponent, whose pace the progress markers replay. The opponent's choice and the problems' reply
 * can come in either order; FunChoose goes on once both are there. StartBtn then starts the clock,
 * and m_running with int_HasOver decides which taps count. FunAnswerOver or LoseBtn ends the run
 * and fills obj_Result_Data for the result screen. FunCloseOver reads the final counts back from
 * that screen before it starts another run or exits.
 */
#include "MathCount/Face/Face_MC_Answer_NetAgainst.h"

#include "MathCount/Face/ExamDraw.h"
#include "MathCount/Face/Face_MC_Answer_Against_Over.h"
#include "MathCount/Face/Face_MC_HandWriting.h"
#include "MathCount/Net/Net_MC_Exam.h"
#include "MathCount/Var_MathCount.h"
#include "Platform/Clock.h"
#include "Platform/MovieClip.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/Var_Basic.h"

#include <algorithm>

namespace {
// Paths from the screen's root: a dot steps into a child clip, so the start button lies two clips
// deep.
const QString ProblemText = QStringLiteral("txt_Problem");
const QString CounterText = QStringLiteral("txt_Now_Do");
const QString ClearButton = QStringLiteral("mc_NoBtn");
const QString UpButton = QStringLiteral("mc_UpBtn");
const QString NextButton = QStringLiteral("mc_NextBtn");
const QString LoseButton = QStringLiteral("btn_Lose");
const QString StartCover = QStringLiteral("mc_Start");
const QString StartButton = QStringLiteral("mc_Start.mc_Start.btn_Start");
const QString Chooser = QStringLiteral("mc_StartChoose");
// %1 takes the part's name and %2 the slot, counted from 0: "btn_Choose" and 1 give
// "mc_StartChoose.mc_Choose.btn_Choose1".
const QString ChooseSlot = QStringLiteral("mc_StartChoose.mc_Choose.%1%2");

QString marker(int i)
{
    return QStringLiteral("mc_Progress%1").arg(i);
}
} // namespace

Face_MC_Answer_NetAgainst::Face_MC_Answer_NetAgainst(DisplayObject *parent)
    : PadAnswerScreen(parent)
{
}

// --- rules ------------------------------------------------------------------

QList<double> Face_MC_Answer_NetAgainst::FunAgainstTimes(int examNum, int useTimeSeconds)
{
    // Spreads the opponent's total time evenly, as no time per problem is used. With 100 seconds,
    // entry 0 is 5 and entry 9 is 50, so a run of 10 problems has its last marker filled after
    // half the time. Zero problems give an empty list.
    QList<double> times;
    // Twentieths whatever N: with fewer problems the markers fill sooner.
    for (int i = 0; i < examNum; ++i)
        times.append((i + 1) * double(useTimeSeconds) / MarkerNum);
    return times;
}

// Frame 2 marks a problem the opponent has finished, frame 1 one still open. The list has
// MarkerNum entries even when there are fewer times, so FunShowMarkers can index it without a
// check.
QList<int> Face_MC_Answer_NetAgainst::FunMarkerFrames(const QList<double> &againstTimes, qint64 elapsedMs)
{
    const double seconds = double(elapsedMs) / 1000;
    QList<int> frames;
    // The comparison is strict: a time of 5 seconds still gives frame 1 at 5000 ms and frame 2
    // from 5001 ms.
    for (int i = 0; i < MarkerNum; ++i)
        frames.append(i < againstTimes.size() && againstTimes.at(i) < seconds ? 2 : 1);
    return frames;
}

int Face_MC_Answer_NetAgainst::FunFitSize(double widthAt60, double fieldWidth)
{
    // Keeps 10 units of room beside the text before it shrinks.
    if (widthAt60 + 10 <= fieldWidth)
        return ProblemSize;
    // Scales down in proportion and cuts to a whole size, so rounding can't widen the text again.
    // With a ProblemSize of 60, a width of 590 in a field of 300 gives 60 * 300 / 600 = 30. The
    // floor of 1 keeps the size valid for a very narrow field.
    return std::max(1, int(ProblemSize * fieldWidth / (widthAt60 + 10)));
}

// --- opening ----------------------------------------------------------------

void Face_MC_Answer_NetAgainst::FunShow()
{
    // Opens once per object: m_shown isn't cleared on removal, so a closed screen can't be shown
    // again.
    if (m_shown || m_removed)
        return;
    m_shown = true;
    buildScreen(QStringLiteral("mc_Answer_NetAgainst"));
    layBackdrop();
    holdBackKey([this] { FunExit(); });
    int_HasOver = 0;
    int_HasGet_Exam = 0;
    int_Now_Exam = 0;
    showTopBar({QStringLiteral("口算对战"), TopBarOptions::BackArrow, QString()}, [this] { FunExit(); });
    FunFillText(QStringLiteral("txt_Name"), Var_Basic::User_NickName);
    FunShowFaceLayout();
    FunShowClock();

    FunBuildPad(QStringLiteral("mc_Handwriting"));
    FunWireButtons();
    // Hidden until a problem is on show; FunShowExam then decides on the back step.
    for (const QString &name : {UpButton, NextButton}) {
        if (DisplayObject *button = part(name))
            button->setVisible(false);
    }
    // The chooser is set up before the problems are asked for, so the user can pick an opponent
    // while they load.
    FunShowChooser();
    FunGetExam();
}

void Face_MC_Answer_NetAgainst::FunShowFaceLayout()
{
    const double h = Var_Basic::Screen_Show_Height;
    for (const QString &name : {QStringLiteral("mc_Back.mc_Show"), QStringLiteral("mc_Start.mc_Shield"),
                                QStringLiteral("mc_StartChoose.mc_Shield")}) {
        if (DisplayObject *object = part(name))
            object->setHeight(h);
    }
    // Writing passes through the texts to the pad below.
    for (const QString &name : {QStringLiteral("mc_Message"), ProblemText, CounterText, QStringLiteral("txt_Name"),
                                QStringLiteral("txt_AgainstName"), QStringLiteral("txt_AgainstProgress"),
                                QStringLiteral("mc_AgainstHead")}) {
        if (DisplayObject *object = part(name)) {
            object->setMouseEnabled(false);
            object->setMouseChildren(false);
        }
    }
    for (int i = 0; i < MarkerNum; ++i) {
        if (DisplayObject *object = part(marker(i)))
            object->setMouseEnabled(false);
    }
    if (DisplayObject *next = part(NextButton))
        next->setY(h - 110);
}

void Face_MC_Answer_NetAgainst::FunShowChooser()
{
    using V = Var_MathCount;
    // The list may hold fewer opponents than there are slots, or more. With 2 opponents, slots 0
    // and 1 show and the rest are hidden and get no listener.
    const int offered = std::min(V::MC_AgainstList_Num, ChooseNum);
    for (int i = 0; i < ChooseNum; ++i) {
        const bool shown = i < offered;
        DisplayObject *button = part(ChooseSlot.arg(QStringLiteral("btn_Choose")).arg(i));
        auto *head = part<MovieClip>(ChooseSlot.arg(QStringLiteral("mc_Against")).arg(i));
        auto *name = part<TextField>(ChooseSlot.arg(QStringLiteral("txt_Against")).arg(i));
        for (DisplayObject *object : {button, static_cast<DisplayObject *>(head), static_cast<DisplayObject *>(name)}) {
            if (object)
                object->setVisible(shown);
        }
        // The avatar and the name lie over the button and take no touch.
        for (DisplayObject *object : {static_cast<DisplayObject *>(head), static_cast<DisplayObject *>(name)}) {
            if (object) {
                object->setMouseEnabled(false);
                object->setMouseChildren(false);
            }
        }
        if (!shown)
            continue;
        if (head)
            head->gotoAndStop(V::MC_AgainstList_UserSex.value(i));
        if (name)
            Ass_Text::FunAss(name, V::MC_AgainstList_UserNickName.value(i));
        // Registered with this as owner, which is what lets FunRemove drop the listener by owner.
        if (button)
            button->addEventListener(EventType::Click, [this, i](Event &) { ChooseBtn(i); }, this);
    }
}

// A button wired here must also stand in the list in FunRemove, or its listener isn't removed
// there.
void Face_MC_Answer_NetAgainst::FunWireButtons()
{
    FunWireStepButton(ClearButton, [this] { NoBtn(); });
    FunWireStepButton(UpButton, [this] { UpBtn(); });
    FunWireStepButton(NextButton, [this] { NextBtn(); });
    if (DisplayObject *lose = part(LoseButton))
        lose->addEventListener(EventType::Click, [this](Event &) { LoseBtn(); }, this);
    if (DisplayObject *start = part(StartButton))
        start->addEventListener(EventType::Click, [this](Event &) { StartBtn(); }, this);
}

void Face_MC_Answer_NetAgainst::FunFillText(const QString &path, const QString &text)
{
    if (auto *field = part<TextField>(path))
        Ass_Text::FunAss(field, text);
}

// --- the problem set ----------------------------------------------------------

void Face_MC_Answer_NetAgainst::FunGetExam()
{
    // Success and failure both end in FunExamArrived, so a waiting choice is released either way.
    new Net_MC_Exam([this] { FunExamArrived(true); }, [this] { FunExamArrived(false); }, this);
}

void Face_MC_Answer_NetAgainst::FunExamArrived(bool ok)
{
    // The reply can come after the screen has closed.
    if (m_removed)
        return;
    // Means the request has answered, not that it succeeded. Set on failure too, so that a later
    // ChooseBtn doesn't put up a loading notice nothing would take down.
    int_HasGet_Exam = 1;
    if (!ok || ExamDraw::heldNum() == 0) {
        // A count of 0 keeps both ChooseBtn and StartBtn from going further.
        int_Exam_Num = 0;
        if (m_hasChosen)
            Show_Loading::FunRemove();
        FunShowEmptyTips();
        return;
    }
    // The run must be set up first: the markers and the opponent's times in FunChoose both depend
    // on int_Exam_Num.
    FunAssRun();
    FunShowExam();
    FunResetMarkers(true);
    // The user chose while the problems were loading; the choice kept in m_chosen is carried out
    // now.
    if (m_hasChosen) {
        Show_Loading::FunRemove();
        FunChoose(m_chosen);
    }
}

void Face_MC_Answer_NetAgainst::FunAssRun()
{
    ExamDraw draw = ExamDraw::shuffled();
    // The size is read before the lists are moved out of the draw.
    int_Exam_Num = draw.size();
    arr_Exam_Id = std::move(draw.ids);
    arr_Exam_Problem = std::move(draw.problems);
    arr_Exam_Answer = std::move(draw.answers);
    // Results and pictures run parallel to the problems, one entry per index. They are sized here
    // because FunKeepAnswer and UpBtn write by index; 0 stands for not judged.
    arr_Exam_Result = QList<int>(int_Exam_Num, 0);
    arr_Exam_Picture = QList<QImage>(int_Exam_Num);
    int_Now_Exam = 0;
    int_HasOver = 0;
    int_All_TimeNum = 0;
}

// --- choosing and starting ----------------------------------------------------

void Face_MC_Answer_NetAgainst::ChooseBtn(int slot)
{
    using V = Var_MathCount;
    // The first valid tap is final: m_hasChosen is not cleared again, so a second tap can't swap
    // the opponent while the problems load.
    if (m_removed || m_hasChosen || slot < 0 || slot >= std::min(V::MC_AgainstList_Num, ChooseNum))
        return;
    m_hasChosen = true;
    m_chosen = slot;
    if (int_HasGet_Exam == 0) {
        // Goes on when the problems have answered.
        Show_Loading::FunShow(QStringLiteral("加载题目数据..."));
        return;
    }
    if (int_Exam_Num > 0)
        FunChoose(slot);
}

void Face_MC_Answer_NetAgainst::FunChoose(int slot)
{
    using V = Var_MathCount;
    // The opponent is copied from parallel lists into the shared variables, from which
    // FunAnswerOver and LoseBtn fill the record. value() gives a default where a list is shorter
    // than the slot.
    V::MC_Against_UserId = V::MC_AgainstList_UserId.value(slot);
    V::MC_Against_UserSex = V::MC_AgainstList_UserSex.value(slot);
    V::MC_Against_UserNickName = V::MC_AgainstList_UserNickName.value(slot);
    V::MC_Against_RightNum = V::MC_AgainstList_RightNum.value(slot);
    V::MC_Against_WrongNum = V::MC_AgainstList_WrongNum.value(slot);
    V::MC_Against_UseTime = V::MC_AgainstList_UseTime.value(slot);
    // Needs the opponent's time set just above and the problem count from FunAssRun.
    arr_Against_Time = FunAgainstTimes(int_Exam_Num, V::MC_Against_UseTime);
    // Hiding the chooser is also what unlocks StartBtn.
    if (DisplayObject *chooser = part(Chooser))
        chooser->setVisible(false);
    if (auto *head = part<MovieClip>(QStringLiteral("mc_AgainstHead")))
        head->gotoAndStop(V::MC_Against_UserSex);
    FunFillText(QStringLiteral("txt_AgainstName"), V::MC_Against_UserNickName);
    FunFillText(QStringLiteral("txt_AgainstProgress"), V::MC_Against_UserNickName + QStringLiteral("答题进度"));
    FunFillText(QStringLiteral("mc_Message.txt_Message"),
                Var_Basic::User_NickName + QStringLiteral(" VS ") + V::MC_Against_UserNickName);
}

void Face_MC_Answer_NetAgainst::StartBtn()
{
    DisplayObject *cover = part(StartCover);
    const DisplayObject *chooser = part(Chooser);
    // The visible cover means the run hasn't started, so hiding it below makes a second tap do
    // nothing. An open chooser means no opponent is settled yet.
    if (!cover || !cover->isVisible() || (chooser && chooser->isVisible()) || m_removed || int_Exam_Num == 0)
        return;
    cover->setVisible(false);
    // Holds the clock reading at the start, not a duration; int_All_TimeNum holds the elapsed
    // milliseconds.
    int_All_UseTime = Clock::instance()->getTimer();
    int_All_TimeNum = 0;
    m_running = true;
    timer_Minute->start();
}

// --- clock ------------------------------------------------------------------

void Face_MC_Answer_NetAgainst::FunTick()
{
    if (!m_running)
        return;
    // Measured from the start reading rather than added up per tick, so late ticks cause no drift.
    int_All_TimeNum = int(Clock::since(int_All_UseTime));
    FunShowClock();
    FunShowMarkers();
    // Each tick starts the next one; once m_running is false the chain ends at the check above.
    timer_Minute->start();
}

void Face_MC_Answer_NetAgainst::FunShowMarkers()
{
    const QList<int> frames = FunMarkerFrames(arr_Against_Time, int_All_TimeNum);
    for (int i = 0; i < MarkerNum; ++i) {
        if (auto *clip = part<MovieClip>(marker(i)))
            clip->gotoAndStop(frames.at(i));
    }
}

// Sets the markers back to unfinished. With visibility true it also shows one marker per problem:
// 12 problems show markers 0 to 11. FunAnswerAgain passes false and leaves the visibility as it
// was.
void Face_MC_Answer_NetAgainst::FunResetMarkers(bool visibility)
{
    for (int i = 0; i < MarkerNum; ++i) {
        if (auto *clip = part<MovieClip>(marker(i))) {
            clip->gotoAndStop(1);
            if (visibility)
                clip->setVisible(i < int_Exam_Num);
        }
    }
}

// --- problems ---------------------------------------------------------------

void Face_MC_Answer_NetAgainst::FunShowExam()
{
    if (m_removed || int_Now_Exam < 0 || int_Now_Exam >= int_Exam_Num)
        return;
    const int k = int_Now_Exam;
    if (DisplayObject *up = part(UpButton))
        up->setVisible(k > 0);
    if (DisplayObject *next = part(NextButton))
        next->setVisible(false);
    // The pad gets the expected answer of the problem on show, so it has to change together with
    // the text.
    if (sprite_HandWriting)
        sprite_HandWriting->FunAssAnswer(arr_Exam_Answer.value(k));
    const QStringList texts = {arr_Exam_Problem.value(k), QStringLiteral("%1/%2").arg(k + 1).arg(int_Exam_Num)};
    const QStringList fields = {ProblemText, CounterText};
    for (int i = 0; i < fields.size(); ++i) {
        auto *field = part<TextField>(fields.at(i));
        if (!field)
            continue;
        // Measured at the full ProblemSize each time, so a short problem after a long one gets its
        // full size back.
        field->setFontSize(FunFitSize(Ass_Text::FunAssTextWidth(texts.at(i), ProblemSize), field->fieldWidth()));
        Ass_Text::FunAss(field, texts.at(i));
    }
}

// Answers count only between the start and the end of a run: the first problem is already laid out
// under the start cover, but m_running is still false.
bool Face_MC_Answer_NetAgainst::FunTakesAnswers() const
{
    return m_shown && !m_removed && m_running && int_HasOver == 0 && int_Now_Exam >= 0
        && int_Now_Exam < int_Exam_Num;
}

void Face_MC_Answer_NetAgainst::FunKeepAnswer(int exam, const QImage &picture)
{
    // The index must lie within the run, as operator[] doesn't grow the list.
    arr_Exam_Picture[exam] = picture;
}

void Face_MC_Answer_NetAgainst::UpBtn()
{
    // An index equal to int_Exam_Num, one past the last problem, is allowed and steps back to the
    // last one.
    if (!m_running || int_HasOver == 1 || int_Now_Exam <= 0 || int_Now_Exam > int_Exam_Num)
        return;
    if (sprite_HandWriting)
        sprite_HandWriting->FunRemoveGestures();
    --int_Now_Exam;
    // The problem returned to is to be answered afresh, so its mark and picture go. Stepping from
    // index 3 to 2 clears entry 2 and leaves entry 3 as it is.
    arr_Exam_Result[int_Now_Exam] = 0;
    arr_Exam_Picture[int_Now_Exam] = QImage();
    FunShowExam();
}

// --- end of the run -----------------------------------------------------------

void Face_MC_Answer_NetAgainst::FunAnswerOver()
{
    // One result screen per run, whatever judgement ends last.
    if (int_HasOver == 1 || m_removed || !m_running)
        return;
    timer_Minute->stop();
    m_running = false;
    // Whole seconds, cut off, to match the opponent's time in seconds: 59900 ms counts as 59.
    int_User_UseTime = std::max(int_All_TimeNum, 0) / 1000;
    int_HasOver = 1;
    m_judge->FunRemove();
    using V = Var_MathCount;
    const int right = int(std::count(arr_Exam_Result.cbegin(), arr_Exam_Result.cend(), RightMark));
    // Problems not judged count as wrong here: of 10 with 7 right, 1 wrong and 2 not judged, 3 are
    // wrong. The result screen may change the counts later.
    const int wrong = int_Exam_Num - right;
    int_Challenge_Result = AgainstResultData::FunWinner(wrong, V::MC_Against_WrongNum, int_User_UseTime,
                                                        V::MC_Against_UseTime);
    AgainstResultData &record = *obj_Result_Data;
    record.againsttype = V::MC_Against_UserId;
    record.entertype = 1;
    record.againstname = V::MC_Against_UserNickName;
    record.examnum = int_Exam_Num;
    record.examproblem = arr_Exam_Problem;
    record.examanswer = arr_Exam_Answer;
    record.examuserresult = arr_Exam_Result;
    record.examuserpicture = arr_Exam_Picture;
    // A recorded opponent has totals but no marks or pictures per problem.
    record.examagainstresult.clear();
    record.examagainstpicture.clear();
    record.challengeresult = int_Challenge_Result;
    record.userusertime = int_User_UseTime;
    record.userrightnum = right;
    record.userwrongnum = wrong;
    record.againstusertime = V::MC_Against_UseTime;
    record.againstrightnum = V::MC_Against_RightNum;
    record.againstwrongnum = V::MC_Against_WrongNum;
    FunShowOver(true);
}

void Face_MC_Answer_NetAgainst::LoseBtn()
{
    if (m_removed || !m_running || int_HasOver == 1)
        return;
    timer_Minute->stop();
    m_running = false;
    int_HasOver = 1;
    m_judge->FunRemove();
    using V = Var_MathCount;
    int_Challenge_Result = 0;
    AgainstResultData &record = *obj_Result_Data;
    record.againsttype = V::MC_Against_UserId;
    // 0 marks a given-up run, where FunAnswerOver sets 1. The result screen then shows only the
    // give-up panel, so no problem lists are filled in.
    record.entertype = 0;
    record.againstname = V::MC_Against_UserNickName;
    record.challengeresult = 0;
    FunShowOver(false);
}

void Face_MC_Answer_NetAgainst::FunShowOver(bool)
{
    if (sprite_HandWriting)
        sprite_HandWriting->FunRemoveGestures();
    auto *over = new Face_MC_Answer_Against_Over;
    sprite_AgainstOver = over;
    // Both ways out share FunCloseOver, so the counts are read back whichever button is used.
    over->addEventListener(FaceEvent::FunExit, [this](Event &) { FunCloseOver(false); }, this);
    over->addEventListener(FaceEvent::FunAnswerAgain, [this](Event &) { FunCloseOver(true); }, this);
    addChild(over);
    // The back key cannot drop a result on show.
    holdBackKey([] {});
    over->FunShow(obj_Result_Data, VersusKind);
}

void Face_MC_Answer_NetAgainst::FunCloseOver(bool again)
{
    Face_MC_Answer_Against_Over *over = sprite_AgainstOver;
    // A second event after the screen is gone finds no pointer and does nothing.
    if (!over || m_removed)
        return;
    // Must come before the take-down, as the counts live in the result screen's fields and may
    // have changed when the user confirmed a list.
    over->FunWriteCounts(*obj_Result_Data);
    ViewKit::FunTakeDown(sprite_AgainstOver, this);
    holdBackKey([this] { FunExit(); });
    dispatchEvent(FaceEvent::FunUpData);
    // A listener of FunUpData may have closed this screen; going on would start a run on a removed
    // one.
    if (m_removed)
        return;
    if (again)
        FunAnswerAgain();
    else
        FunExit();
}

// Plays the same opponent again on a new shuffle. The clock starts at once, without the chooser or
// the start cover.
void Face_MC_Answer_NetAgainst::FunAnswerAgain()
{
    m_judge->FunRemove();
    FunAssRun();
    if (int_Exam_Num == 0) {
        FunShowEmptyTips();
        return;
    }
    FunResetMarkers(false);
    int_All_UseTime = Clock::instance()->getTimer();
    m_running = true;
    timer_Minute->start();
    FunShowClock();
    FunShowExam();
}

// --- closing ----------------------------------------------------------------

void Face_MC_Answer_NetAgainst::FunRemove()
{
    if (m_removed)
        return;
    // Set before the rest, so that a late reply or event during the take-down returns early.
    m_removed = true;
    m_running = false;
    timer_Minute->stop();
    m_judge->FunRemove();
    // The loading notice is up only between an early choice and the reply; at other times there is
    // none of this screen's to remove.
    if (m_hasChosen && int_HasGet_Exam == 0)
        Show_Loading::FunRemove();
    // The buttons are looked up by path, so this has to happen while the screen still stands,
    // before takeDownScreen.
    if (DisplayObject *root = screen()) {
        QStringList wired = {ClearButton, UpButton, NextButton, LoseButton, StartButton};
        for (int i = 0; i < ChooseNum; ++i)
            wired << ChooseSlot.arg(QStringLiteral("btn_Choose")).arg(i);
        for (const QString &name : wired) {
            if (DisplayObject *object = root->findByPath(name))
                object->removeEventListeners(this);
        }
    }
    ViewKit::FunTakeDown(sprite_AgainstOver, this);
    ViewKit::FunTakeDown(sprite_Tips, this);
    FunTakeDownPad();
    takeDownScreen();
}
