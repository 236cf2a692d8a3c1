/*
 * Plays a duel between two people on one screen, each with a half holding its own pad, judge,
 * marks, pictures and current problem, while the problem order, the clock and the result record
 * are shared. A run goes from the chooser over both start buttons to the countdown, whose end
 * calls FunStart, and on until FunPlayerOver has been called for both halves or one gives up.
 * FunShowAnswerOver then fills the record and opens the result screen, which leads to another run
 * or out. The problems load meanwhile, so the countdown waits for whichever comes last, the
 * players or the set. Most entry points first test m_removed, m_running, int_HasOver or
 * m_finished, so these flags have to change in step with the screen.
 */
#include "MathCount/Face/Face_MC_Answer_Against.h"

#include "MathCount/Face/ExamDraw.h"
#include "MathCount/Face/Face_MC_Answer_Against_Over.h"
#include "MathCount/Face/Face_MC_HandWriting_Against.h"
#include "MathCount/Face/StepButton.h"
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
const QString UserHalf = QStringLiteral("mc_User");
const QString AgainstHalf = QStringLiteral("mc_Against");
const QString Vs = QStringLiteral("mc_VS");
const QString Countdown = QStringLiteral("mc_Countdown");
const QString FarCountdown = QStringLiteral("mc_Countdown.mc_Countdown0");
const QString NearCountdown = QStringLiteral("mc_Countdown.mc_Countdown1");
const QString Chooser = QStringLiteral("mc_Start");
constexpr int ChooserButtons = 4;
constexpr int DuelVersus = 1; // MC_AgainstType of the local duel
constexpr double ControlsFromEdge = 100;
constexpr double ChooserHeight = 580;
constexpr int Players[] = {Face_MC_Answer_Against::User, Face_MC_Answer_Against::Against};
} // namespace

// One player's side of the judging: the judge sees only that player's marks
// and current problem.
class Face_MC_Answer_Against::Side : public AnswerJudge::Owner
{
public:
    Side(Face_MC_Answer_Against *view, int player)
        : m_view(view)
        , m_player(player)
    {
    }

    QString judgeAnswer(int exam) const override { return m_view->arr_Exam_Answer.value(exam); }
    int judgeExamNum() const override { return m_view->int_Exam_Num; }
    int judgeNowExam() const override { return m_view->FunNowExam(m_player); }
    // The judge moves one player's index through here, and the other half keeps its own problem.
    void judgeSetNowExam(int exam) override { m_view->nowExam(m_player) = exam; }
    // Shared by both sides: it turns true when the run ends, not when one player is through.
    bool judgeHasOver() const override { return m_view->int_HasOver == 1; }
    void judgeSetResult(int exam, int mark) override { m_view->FunSetMark(m_player, exam, mark); }
    void FunShowExam() override { m_view->FunShowExam(m_player); }
    void FunAnswerOver() override { m_view->FunPlayerOver(m_player); }

private:
    // Not owned. The view holds its sides in m_sides, so it outlives their use of this pointer.
    Face_MC_Answer_Against *m_view;
    int m_player;
};

Face_MC_Answer_Against::Face_MC_Answer_Against(DisplayObject *parent)
    : SymbolScreen(parent)
{
    timer_Minute = new ClockTimer(TickMs, true, this);
    connect(timer_Minute, &ClockTimer::timeout, this, &Face_MC_Answer_Against::FunTick);
    for (int player : Players) {
        // The side has to exist before its judge, which is handed a plain pointer to it and does
        // not own it.
        m_sides[side(player)] = std::make_unique<Side>(this, player);
        m_judges[side(player)] = new AnswerJudge(m_sides[side(player)].get(), this);
    }
}

Face_MC_Answer_Against::~Face_MC_Answer_Against()
{
    // No judgement may reach the sides once they go.
    for (AnswerJudge *judge : m_judges)
        judge->FunRemove();
    // The flag is set just while this view has the loading screen open; without this a view
    // destroyed early would leave it standing.
    if (m_waitingExam)
        Show_Loading::FunRemove();
}

int Face_MC_Answer_Against::FunProblemSize(double widthAt60, double fieldWidth)
{
    // A text that fills the field exactly with its margin of 10 keeps the full size. One 390 wide
    // in a field of 200 gets 200 / 400, half of ProblemSize.
    if (widthAt60 + 10 <= fieldWidth)
        return ProblemSize;
    return std::max(1, int(ProblemSize * fieldWidth / (widthAt60 + 10)));
}

Face_MC_HandWriting_Against *Face_MC_Answer_Against::pad(int player) const
{
    // Null when the half had no holder to build a pad in, and again after FunRemove, so callers
    // test the result.
    return player == Against ? sprite_AgainstHandWriting.data() : sprite_UserHandWriting.data();
}

AnswerJudge *Face_MC_Answer_Against::judge(int player) const
{
    return m_judges.at(side(player));
}

QString Face_MC_Answer_Against::half(int player) const
{
    return player == Against ? AgainstHalf : UserHalf;
}

DisplayObject *Face_MC_Answer_Against::halfPart(int player, const QString &name) const
{
    return part(half(player) + QLatin1Char('.') + name);
}

// --- opening ----------------------------------------------------------------

void Face_MC_Answer_Against::FunShow()
{
    if (m_shown || m_removed)
        return;
    m_shown = true;
    buildScreen(QStringLiteral("mc_Answer_Against"));
    layBackdrop();
    // The back key does nothing here; dialogs over the duel take it.
    holdBackKey([] {});
    int_HasOver = 0;
    int_HasGet_Exam = 0;
    int_Now_UserExam = 0;
    int_Now_AgainstExam = 0;
    Ass_Text::FunAss(part<TextField>(UserHalf + QStringLiteral(".txt_Name")), Var_Basic::User_NickName);
    // The name belonging to the starting int_Against_Type; ChooseBtn writes it again for the kind
    // that is picked.
    Ass_Text::FunAss(part<TextField>(AgainstHalf + QStringLiteral(".txt_Name")), arr_Against_Name.value(int_Against_Type));
    showTopBar({QStringLiteral("口算对战"), TopBarOptions::BackArrow, QString()}, [this] { FunExit(); });
    FunShowFaceLayout();
    FunBuildPads();
    FunWireButtons();
    // The request goes out last, so its answer finds the halves laid out, the pads built and the
    // buttons wired.
    FunGetExam();
}

void Face_MC_Answer_Against::FunShowFaceLayout()
{
    const double h = Var_Basic::Screen_Show_Height;
    const double centre = h / 2;
    if (DisplayObject *back = part(QStringLiteral("mc_Back.mc_Show")))
        back->setHeight(h);
    for (int player : Players) {
        if (DisplayObject *halfObject = part(half(player))) {
            // Both halves hang on the middle line. The user's runs down from it; the opponent's is
            // turned by 180 degrees about its right end, so it runs up and reads upright from the
            // far side. All positions below are local to a half and therefore serve both.
            halfObject->setPos(player == Against ? Var_Basic::Screen_Show_Width : 0, centre);
            halfObject->setRotation(player == Against ? 180 : 0);
        }
        for (const QString &name : {QStringLiteral("mc_Back"), QStringLiteral("mc_Mask")}) {
            if (DisplayObject *window = halfPart(player, name))
                window->setHeight(std::max(0.0, centre - PadBand));
        }
        if (DisplayObject *holder = halfPart(player, QStringLiteral("mc_Handwriting")))
            holder->setMask(halfPart(player, QStringLiteral("mc_Mask")));
        if (DisplayObject *cover = halfPart(player, QStringLiteral("mc_OverBack"))) {
            cover->setHeight(centre);
            cover->setVisible(true);
        }
        for (const QString &name : {QStringLiteral("mc_UpBtn"), QStringLiteral("btn_No"), QStringLiteral("btn_Lose"),
                                    QStringLiteral("mc_NextBtn")}) {
            // Measured from the middle line outwards. At a screen height of 1280 this is 540 in
            // the half: 1180 on the screen for the user and 100 for the opponent, the same
            // distance from each player's edge.
            if (DisplayObject *control = halfPart(player, name))
                control->setY(centre - ControlsFromEdge);
        }
        // The texts lie over the pad band; writing passes through them.
        for (const QString &name : {QStringLiteral("txt_Name"), QStringLiteral("txt_Now_Do"), QStringLiteral("txt_Problem")}) {
            if (DisplayObject *text = halfPart(player, name))
                text->setMouseEnabled(false);
        }
        for (const QString &name : {QStringLiteral("btn_Start"), QStringLiteral("mc_StartWaiting"), QStringLiteral("mc_Waiting")}) {
            // A quarter of the screen is the middle of a half. The start button is moved back by
            // half its height: at 1280 and a button height of 100 it stands at 270, the waiting
            // clips at 320.
            if (DisplayObject *object = halfPart(player, name))
                object->setY(h / 4 - (name == QLatin1String("btn_Start") ? object->height() / 2 : 0));
        }
        if (DisplayObject *start = halfPart(player, QStringLiteral("btn_Start")))
            start->setVisible(true);
        for (const QString &name : {QStringLiteral("mc_StartWaiting"), QStringLiteral("mc_Waiting")}) {
            if (auto *clip = qobject_cast<MovieClip *>(halfPart(player, name))) {
                clip->gotoAndStop(1);
                clip->setVisible(false);
            }
        }
        for (const QString &name : {QStringLiteral("mc_UpBtn"), QStringLiteral("mc_NextBtn")}) {
            if (DisplayObject *button = halfPart(player, name))
                button->setVisible(false);
        }
    }
    if (DisplayObject *vs = part(Vs))
        vs->setY(centre);
    if (DisplayObject *layer = part(Countdown)) {
        layer->setVisible(false);
        if (DisplayObject *shield = part(QStringLiteral("mc_Countdown.mc_Shield")))
            shield->setHeight(h);
    }
    // One countdown for each player, in the middle of each half: 320 and 960 at a screen height of
    // 1280.
    const QList<std::pair<QString, double>> clips{{FarCountdown, h / 4}, {NearCountdown, 3 * h / 4}};
    for (const auto &[path, y] : clips) {
        if (auto *clip = part<MovieClip>(path)) {
            clip->setY(y);
            clip->setLoop(false);
            clip->gotoAndStop(1);
        }
    }
    if (DisplayObject *shield = part(QStringLiteral("mc_Start.mc_Shield")))
        shield->setHeight(h);
    if (DisplayObject *title = part(QStringLiteral("mc_Start.mc_Title")))
        title->setY(h / 4 + 10);
    // Centres the block of buttons in the lower two thirds of the screen. At 1280 these begin at
    // about 427 and are 853 high, so the 580 of the block start at about 563.
    if (DisplayObject *choose = part(QStringLiteral("mc_Start.mc_Choose")))
        choose->setY(h / 3 + (2 * h / 3 - ChooserHeight) / 2);
}

void Face_MC_Answer_Against::FunBuildPads()
{
    const double centre = Var_Basic::Screen_Show_Height / 2;
    for (int player : Players) {
        DisplayObject *holder = halfPart(player, QStringLiteral("mc_Handwriting"));
        if (!holder)
            continue;
        auto *duelPad = new Face_MC_HandWriting_Against;
        (player == Against ? sprite_AgainstHandWriting : sprite_UserHandWriting) = duelPad;
        holder->addChild(duelPad);
        const double offset = player == Against ? centre - PadBand : centre + holder->y();
        duelPad->FunShow(player == Against ? 1 : 0, offset);
        // The player is captured by value, so one pair of handlers serves both pads and still
        // reaches the right half.
        duelPad->addEventListener(FaceEvent::FunNextExam, [this, player](Event &) { FunPadComplete(player); }, this);
        duelPad->addEventListener(FaceEvent::FunShowNextBtn, [this, player](Event &) {
            // The pad may report writing after the player is through or the run has ended; the
            // button then stays hidden.
            if (DisplayObject *next = halfPart(player, QStringLiteral("mc_NextBtn")); next && FunTakesAnswers(player))
                next->setVisible(true);
        }, this);
    }
}

void Face_MC_Answer_Against::FunWireButtons()
{
    for (int i = 0; i < ChooserButtons; ++i) {
        if (DisplayObject *button = part(QStringLiteral("mc_Start.mc_Choose.btn_Choose%1").arg(i)))
            button->addEventListener(EventType::Click, [this, i](Event &) { ChooseBtn(i); }, this);
    }
    for (int player : Players) {
        if (DisplayObject *start = halfPart(player, QStringLiteral("btn_Start")))
            start->addEventListener(EventType::Click, [this, player](Event &) { StartBtn(player); }, this);
        if (DisplayObject *clear = halfPart(player, QStringLiteral("btn_No")))
            clear->addEventListener(EventType::Click, [this, player](Event &) { NoBtn(player); }, this);
        if (DisplayObject *lose = halfPart(player, QStringLiteral("btn_Lose")))
            lose->addEventListener(EventType::Click, [this, player](Event &) { LoseBtn(player); }, this);
        FunWireStepButton(player, QStringLiteral("mc_UpBtn"), &Face_MC_Answer_Against::UpBtn);
        FunWireStepButton(player, QStringLiteral("mc_NextBtn"), &Face_MC_Answer_Against::NextBtn);
    }
    if (auto *vs = part<MovieClip>(Vs)) {
        vs->setMouseChildren(false);
        // Frame 2 is shown while no run is on; FunStart switches to frame 1 and FunAnswerAgain
        // back again.
        vs->gotoAndStop(2);
        vs->addEventListener(EventType::Click, [this](Event &) { VsBtn(); }, this);
    }
    // Symbol data holds no code: the countdown's last frame is hung here.
    for (const QString &path : {FarCountdown, NearCountdown}) {
        if (auto *clip = part<MovieClip>(path)) {
            clip->setTotalFrames(CountdownStartFrame);
            clip->addEventListener(EventType::Complete, [clip](Event &) {
                // Completion counts only on the countdown's last frame. The clip is rewound before
                // it reports, so the next run finds it at rest.
                if (clip->currentFrame() != CountdownStartFrame)
                    return;
                clip->gotoAndStop(1);
                clip->dispatchEvent(FaceEvent::FunStart);
            }, this);
        }
    }
    // Both clips report their end, but only this one starts the run; listening to both would call
    // FunStart twice.
    if (auto *far = part<MovieClip>(FarCountdown))
        far->addEventListener(FaceEvent::FunStart, [this](Event &) { FunStart(); }, this);
}

void Face_MC_Answer_Against::FunWireStepButton(int player, const QString &name,
                                               void (Face_MC_Answer_Against::*handler)(int))
{
    StepButton::wire(qobject_cast<MovieClip *>(halfPart(player, name)), this,
                     [this, handler, player] { (this->*handler)(player); });
}

// --- problems -----------------------------------------------------------------

void Face_MC_Answer_Against::FunGetExam()
{
    // The answer may arrive when this view has been destroyed, and the guarded pointer is null by
    // then. A view that is closed but not yet destroyed is caught by m_removed in the two
    // handlers.
    const QPointer<Face_MC_Answer_Against> self(this);
    new Net_MC_Exam([self] { if (self) self->FunExamReady(); }, [self] { if (self) self->FunExamFailed(); }, this);
}

void Face_MC_Answer_Against::FunExamReady()
{
    if (m_removed)
        return;
    int_HasGet_Exam = 1;
    FunAssRun();
    // A set that arrived empty ends the same way as one that did not arrive: with a tip that leads
    // out.
    if (int_Exam_Num == 0) {
        FunExamFailed();
        return;
    }
    // The first problem is filled in while the covers still lie over both halves; FunStart only
    // has to lift them.
    for (int player : Players)
        FunShowExam(player);
    // Both players were ready before the set was. If they are not yet, FunTryCountdown finds
    // int_HasGet_Exam set later and starts the countdown itself.
    if (m_waitingExam) {
        m_waitingExam = false;
        Show_Loading::FunRemove();
        FunCountdown();
    }
}

void Face_MC_Answer_Against::FunExamFailed()
{
    // m_noProblems lets the tip open once, even if the failure is reported again.
    if (m_removed || m_noProblems)
        return;
    m_noProblems = true;
    // Marks the request as answered, so FunTryCountdown does not open the loading screen to wait
    // for a set that will not come.
    int_HasGet_Exam = 1;
    // Nothing can be played: the exit question, if open, gives way.
    ViewKit::FunTakeDown(sprite_Tips, this);
    if (m_waitingExam) {
        m_waitingExam = false;
        Show_Loading::FunRemove();
    }
    // Serves as both callbacks of the tip, so however it is closed the duel is left.
    const auto close = [this] {
        ViewKit::FunTakeDown(sprite_Tips, this);
        FunExit();
    };
    sprite_Tips = ViewKit::FunOpenTips(this, {QString::fromUtf8(EmptySetTips), 1, {QStringLiteral("确定")}}, close,
                                       close);
}

// A new run of the set: a new order, every mark and picture cleared.
void Face_MC_Answer_Against::FunAssRun()
{
    ExamDraw draw = ExamDraw::shuffled();
    // Read before the lists are moved out of the draw; every list below is sized by it.
    int_Exam_Num = draw.size();
    arr_Exam_Id = std::move(draw.ids);
    arr_Exam_Problem = std::move(draw.problems);
    arr_Exam_Answer = std::move(draw.answers);
    // 0 means not marked yet. At the end only RightMark is counted as right, so a problem still at
    // 0 goes into the wrong count.
    arr_Exam_UserResult = QList<int>(int_Exam_Num, 0);
    arr_Exam_AgainstResult = QList<int>(int_Exam_Num, 0);
    arr_Exam_UserPicture = QList<QImage>(int_Exam_Num);
    arr_Exam_AgainstPicture = QList<QImage>(int_Exam_Num);
    int_Now_UserExam = 0;
    int_Now_AgainstExam = 0;
    int_User_UseTime = 0;
    int_Against_UseTime = 0;
    int_All_TimeNum = 0;
    m_finished = {false, false};
}

void Face_MC_Answer_Against::FunShowExam(int player)
{
    const int k = FunNowExam(player);
    // An index past the last problem leaves the half as it is, with the last problem still in
    // view.
    if (k < 0 || k >= int_Exam_Num)
        return;
    if (DisplayObject *up = halfPart(player, QStringLiteral("mc_UpBtn")))
        up->setVisible(k > 0);
    if (DisplayObject *next = halfPart(player, QStringLiteral("mc_NextBtn")))
        next->setVisible(false);
    if (Face_MC_HandWriting_Against *duelPad = pad(player))
        duelPad->FunAssAnswer(arr_Exam_Answer.value(k));
    if (auto *field = qobject_cast<TextField *>(halfPart(player, QStringLiteral("txt_Problem")))) {
        const QString problem = arr_Exam_Problem.value(k);
        // Measured at ProblemSize every time, so a long problem that had to shrink does not affect
        // the size of the next.
        field->setFontSize(FunProblemSize(Ass_Text::FunAssTextWidth(problem, ProblemSize), field->fieldWidth()));
        Ass_Text::FunAss(field, problem);
    }
    Ass_Text::FunAss(qobject_cast<TextField *>(halfPart(player, QStringLiteral("txt_Now_Do"))),
                     QStringLiteral("%1/%2").arg(k + 1).arg(int_Exam_Num));
}

// --- choosing and getting ready ----------------------------------------------

void Face_MC_Answer_Against::ChooseBtn(int kind)
{
    DisplayObject *chooser = part(Chooser);
    // The visible chooser is the condition for a choice, so a second tap after it has closed
    // changes nothing.
    if (m_removed || kind < 0 || kind >= ChooserButtons || !chooser || !chooser->isVisible())
        return;
    int_Against_Type = kind;
    // From here on the way out is the sign in the middle, which VsBtn answers only once the
    // chooser is gone.
    takeDownTopBar();
    if (auto *vs = part<MovieClip>(Vs))
        vs->gotoAndStop(2);
    chooser->setVisible(false);
    Ass_Text::FunAss(part<TextField>(AgainstHalf + QStringLiteral(".txt_Name")), arr_Against_Name.value(kind));
}

void Face_MC_Answer_Against::StartBtn(int player)
{
    DisplayObject *start = halfPart(player, QStringLiteral("btn_Start"));
    const DisplayObject *chooser = part(Chooser);
    if (m_removed || int_HasOver == 1 || m_running || !start || !start->isVisible() || (chooser && chooser->isVisible()))
        return;
    // The hidden button is also the record that this player is ready: FunTryCountdown reads its
    // visibility.
    start->setVisible(false);
    if (auto *waiting = qobject_cast<MovieClip *>(halfPart(player, QStringLiteral("mc_StartWaiting")))) {
        waiting->setVisible(true);
        waiting->gotoAndPlay(2);
    }
    FunTryCountdown();
}

void Face_MC_Answer_Against::FunTryCountdown()
{
    for (int player : Players) {
        const DisplayObject *start = halfPart(player, QStringLiteral("btn_Start"));
        // One button still showing means one player is not ready. A missing button counts as not
        // ready too, so the countdown would not run.
        if (!start || start->isVisible())
            return;
    }
    if (int_HasGet_Exam == 1) {
        FunCountdown();
        return;
    }
    // The set is still on its way: the countdown runs once it is in.
    m_waitingExam = true;
    Show_Loading::FunShow(QString::fromUtf8(LoadingText));
}

void Face_MC_Answer_Against::FunCountdown()
{
    // Reached with no problems after a failed load; the tip is then already open and nothing may
    // start.
    if (int_Exam_Num == 0)
        return;
    for (int player : Players) {
        if (auto *waiting = qobject_cast<MovieClip *>(halfPart(player, QStringLiteral("mc_StartWaiting")))) {
            waiting->gotoAndStop(1);
            waiting->setVisible(false);
        }
    }
    if (DisplayObject *layer = part(Countdown))
        layer->setVisible(true);
    for (const QString &path : {FarCountdown, NearCountdown}) {
        // Frame 1 is the resting frame, so the count plays from frame 2.
        if (auto *clip = part<MovieClip>(path))
            clip->gotoAndPlay(2);
    }
}

void Face_MC_Answer_Against::FunStart()
{
    // m_running makes a second start harmless: it would otherwise take a new clock reading in the
    // middle of a run.
    if (m_removed || m_running || int_HasOver == 1)
        return;
    m_running = true;
    int_All_UseTime = Clock::instance()->getTimer();
    int_All_TimeNum = 0;
    timer_Minute->start();
    if (auto *vs = part<MovieClip>(Vs))
        vs->gotoAndStop(1);
    if (DisplayObject *layer = part(Countdown))
        layer->setVisible(false);
    for (int player : Players) {
        // Lifting the covers comes after the clock reading, so both players get their first
        // problem with the time already running.
        if (DisplayObject *cover = halfPart(player, QStringLiteral("mc_OverBack")))
            cover->setVisible(false);
    }
}

void Face_MC_Answer_Against::FunTick()
{
    // Measured from the start reading instead of summed, so a late tick loses nothing; the timer
    // is started again for the next one.
    int_All_TimeNum = int(Clock::since(int_All_UseTime));
    timer_Minute->start();
}

// --- answering ----------------------------------------------------------------

bool Face_MC_Answer_Against::FunTakesAnswers(int player) const
{
    // The index may equal int_Exam_Num after the last problem was handed in with the next button;
    // that player then writes without effect until going back.
    const int k = FunNowExam(player);
    return m_running && !m_removed && int_HasOver == 0 && !m_finished.at(side(player)) && k >= 0
        && k < int_Exam_Num;
}

void Face_MC_Answer_Against::FunPadComplete(int player)
{
    Face_MC_HandWriting_Against *duelPad = pad(player);
    if (!duelPad)
        return;
    // Past the last problem the pad hands nothing in.
    if (!FunTakesAnswers(player)) {
        duelPad->FunRemoveGestures();
        return;
    }
    const int k = FunNowExam(player);
    // The picture has to be cut while the strokes are still on the pad.
    duelPad->FunCutGesturesPicture();
    pictures(player)[k] = duelPad->bitmap_Answer_Picture;
    // The count and the lists are copied out before the pad is cleared below, and the judge works
    // on these copies. The index is not moved here; the judge has judgeSetNowExam for that.
    const int count = duelPad->int_Write_NumberNum;
    const QList<StrokeList> digits = duelPad->arr_Write_NumberGestures;
    const QList<double> minX = duelPad->arr_Write_NumberMinX;
    duelPad->FunRemoveGestures();
    judge(player)->FunJugeAnswerResult(count, digits, minX);
}

void Face_MC_Answer_Against::NextBtn(int player)
{
    Face_MC_HandWriting_Against *duelPad = pad(player);
    if (!duelPad || !FunTakesAnswers(player))
        return;
    const int k = FunNowExam(player);
    // A maximum below the minimum is an empty range with nothing to cut. The null image is still
    // stored, so no earlier picture stays with this problem, and the answer is handed in all the
    // same.
    if (duelPad->num_Cut_Max_X < duelPad->num_Cut_Min_X) {
        pictures(player)[k] = QImage();
    } else {
        duelPad->FunCutGesturesPicture();
        pictures(player)[k] = duelPad->bitmap_Answer_Picture;
    }
    const int count = duelPad->int_Write_NumberNum;
    const QList<StrokeList> digits = duelPad->arr_Write_NumberGestures;
    // The player moves on at once and does not wait for the judgement. The judge is told k
    // explicitly, so the mark lands on the problem just left and not on the one now showing.
    nowExam(player) = k + 1;
    judge(player)->FunJugeWritingAnswerResult(k, count, digits);
    duelPad->FunRemoveGestures();
    // After the last problem the index stays at int_Exam_Num and nothing new is shown; the half
    // waits for FunPlayerOver.
    if (FunNowExam(player) < int_Exam_Num)
        FunShowExam(player);
}

void Face_MC_Answer_Against::UpBtn(int player)
{
    const int k = FunNowExam(player);
    // Does not use FunTakesAnswers, because that refuses an index equal to int_Exam_Num. With 10
    // problems, a player who has handed in the last one stands at 10 and may still return to 9, as
    // long as FunPlayerOver has not come.
    if (!m_running || int_HasOver == 1 || m_finished.at(side(player)) || k <= 0 || k > int_Exam_Num)
        return;
    if (Face_MC_HandWriting_Against *duelPad = pad(player))
        duelPad->FunRemoveGestures();
    nowExam(player) = k - 1;
    // The problem will be answered anew, so its old mark and picture must not count if the run
    // ends first.
    marks(player)[k - 1] = 0;
    pictures(player)[k - 1] = QImage();
    FunShowExam(player);
}

void Face_MC_Answer_Against::NoBtn(int player)
{
    Face_MC_HandWriting_Against *duelPad = pad(player);
    if (duelPad && duelPad->int_Gestures_Num > 0)
        duelPad->FunRemoveGestures();
}

void Face_MC_Answer_Against::FunSetMark(int player, int exam, int mark)
{
    QList<int> &list = marks(player);
    // A judgement arriving after the end must not change marks that have already gone into the
    // record.
    if (int_HasOver == 1 || exam < 0 || exam >= list.size())
        return;
    // Anything that is not right is stored as wrong, which keeps 0 for problems without a
    // judgement.
    list[exam] = mark == RightMark ? RightMark : WrongMark;
}

void Face_MC_Answer_Against::FunPlayerOver(int player)
{
    // A player finishes once per run; a repeated call would overwrite the time with a later one.
    if (m_removed || int_HasOver == 1 || m_finished.at(side(player)))
        return;
    m_finished[side(player)] = true;
    // Whole seconds as of the last tick, rounded down: 65900 ms count as 65.
    const int seconds = std::max(int_All_TimeNum, 0) / 1000;
    (player == Against ? int_Against_UseTime : int_User_UseTime) = seconds;
    if (auto *waiting = qobject_cast<MovieClip *>(halfPart(player, QStringLiteral("mc_Waiting")))) {
        waiting->setVisible(true);
        waiting->gotoAndPlay(1);
    }
    if (DisplayObject *cover = halfPart(player, QStringLiteral("mc_OverBack")))
        cover->setVisible(true);
    // The first to finish waits under the cover while the clock runs on for the other. Only when
    // both are through does it stop and the comparison begin.
    if (m_finished.at(0) && m_finished.at(1)) {
        timer_Minute->stop();
        FunShowAnswerOver(1);
    }
}

// --- end of a run -------------------------------------------------------------

void Face_MC_Answer_Against::LoseBtn(int player)
{
    if (!m_running || m_removed || int_HasOver == 1)
        return;
    // Giving up decides the duel without any count: 0 when the user's side gives up, 1 when the
    // opponent's does.
    int_Challenge_Result = player == User ? 0 : 1;
    // The record is filled in here, so it is complete when the event on the next line reaches its
    // listeners.
    FunShowAnswerOver(0);
    dispatchEvent(FaceEvent::FunUpData);
}

void Face_MC_Answer_Against::FunShowAnswerOver(int form)
{
    int_HasOver = 1;
    m_running = false;
    // Remembered for closing the result screen: a run given up has already been announced by
    // LoseBtn and must not be announced again.
    m_givenUp = form == 0;
    timer_Minute->stop();
    // Judgements still out belong to a run that is over.
    for (AnswerJudge *j : m_judges)
        j->FunRemove();
    for (int player : Players) {
        if (Face_MC_HandWriting_Against *duelPad = pad(player))
            duelPad->FunRemoveGestures();
    }
    // The record is one object written in place. After a run was given up, only the kind, the name
    // and the result are set, and the lists and counts keep what they held.
    AgainstResultData &record = *obj_Result_Data;
    record.entertype = form;
    record.againsttype = int_Against_Type;
    record.againstname = arr_Against_Name.value(int_Against_Type);
    if (form == 1) {
        const auto rightOf = [](const QList<int> &list) { return int(std::count(list.cbegin(), list.cend(), RightMark)); };
        const int userRight = rightOf(arr_Exam_UserResult);
        const int againstRight = rightOf(arr_Exam_AgainstResult);
        // Compares wrong answers and seconds. With 10 problems, 7 right against 8 right goes in as
        // 3 and 2 wrong, together with both times.
        int_Challenge_Result = AgainstResultData::FunWinner(int_Exam_Num - userRight, int_Exam_Num - againstRight,
                                                            int_User_UseTime, int_Against_UseTime);
        record.examnum = int_Exam_Num;
        record.examproblem = arr_Exam_Problem;
        record.examanswer = arr_Exam_Answer;
        record.examuserresult = arr_Exam_UserResult;
        record.examagainstresult = arr_Exam_AgainstResult;
        record.examuserpicture = arr_Exam_UserPicture;
        record.examagainstpicture = arr_Exam_AgainstPicture;
        record.userusertime = int_User_UseTime;
        record.againstusertime = int_Against_UseTime;
        record.userrightnum = userRight;
        record.userwrongnum = int_Exam_Num - userRight;
        record.againstrightnum = againstRight;
        record.againstwrongnum = int_Exam_Num - againstRight;
    }
    record.challengeresult = int_Challenge_Result;
    auto *over = new Face_MC_Answer_Against_Over;
    sprite_AnswerOver = over;
    over->addEventListener(FaceEvent::FunExit, [this](Event &) { FunCloseAnswerOver(false); }, this);
    over->addEventListener(FaceEvent::FunAnswerAgain, [this](Event &) { FunCloseAnswerOver(true); }, this);
    // The result screen takes the back key; until it does, it does nothing.
    holdBackKey([] {});
    addChild(over);
    over->FunShow(obj_Result_Data, DuelVersus);
}

void Face_MC_Answer_Against::FunCloseAnswerOver(bool again)
{
    // The result screen is taken down on the first event, so a second one finds nothing to close.
    if (!sprite_AnswerOver)
        return;
    Face_MC_Answer_Against_Over *over = sprite_AnswerOver;
    // Has to run while the result screen still exists and before FunUpData, so that listeners see
    // the counts it writes.
    if (!m_givenUp)
        over->FunWriteCounts(*obj_Result_Data);
    ViewKit::FunTakeDown(sprite_AnswerOver, this);
    // Gives the back key its empty handler again in place of the one belonging to the closed
    // screen.
    holdBackKey([] {});
    // A given-up run went up when it ended.
    if (!m_givenUp)
        dispatchEvent(FaceEvent::FunUpData);
    if (again)
        FunAnswerAgain();
    else
        FunExit();
}

void Face_MC_Answer_Against::FunAnswerAgain()
{
    if (m_removed)
        return;
    // Comes before the halves are refilled, because FunShowExam reads the new order and the reset
    // indices. The loaded set and the chosen kind are kept, so neither a request nor the chooser
    // appears again.
    FunAssRun();
    int_HasOver = 0;
    m_givenUp = false;
    m_running = false;
    if (auto *vs = part<MovieClip>(Vs))
        vs->gotoAndStop(2);
    for (int player : Players) {
        if (auto *waiting = qobject_cast<MovieClip *>(halfPart(player, QStringLiteral("mc_Waiting")))) {
            waiting->gotoAndStop(1);
            waiting->setVisible(false);
        }
        if (DisplayObject *cover = halfPart(player, QStringLiteral("mc_OverBack")))
            cover->setVisible(true);
        // Showing the buttons again withdraws both players' readiness, so the next countdown needs
        // two new taps.
        if (DisplayObject *start = halfPart(player, QStringLiteral("btn_Start")))
            start->setVisible(true);
        FunShowExam(player);
    }
}

// --- leaving ------------------------------------------------------------------

void Face_MC_Answer_Against::VsBtn()
{
    const DisplayObject *chooser = part(Chooser);
    // One question at a time, and none over the chooser or the result screen. The clock is not
    // stopped while the question is open.
    if (m_removed || sprite_Tips || sprite_AnswerOver || (chooser && chooser->isVisible()))
        return;
    sprite_Tips = ViewKit::FunOpenConfirm(
        this, {QString::fromUtf8(ExitTips), 2, {QStringLiteral("确  定"), QStringLiteral("取  消")}}, sprite_Tips,
        [this] { FunCloseTips(); }, [this] { FunExit(); });
}

void Face_MC_Answer_Against::FunCloseTips()
{
    ViewKit::FunTakeDown(sprite_Tips, this);
    holdBackKey([] {});
}

void Face_MC_Answer_Against::FunExit()
{
    if (m_removed)
        return;
    // Only announces the wish to leave; taking the view down is left to FunRemove.
    dispatchEvent(FaceEvent::FunExit);
}

void Face_MC_Answer_Against::FunRemove()
{
    if (m_removed)
        return;
    // Set before the teardown, so an answer to the problem request or a dialog callback arriving
    // from now on finds the view closed.
    m_removed = true;
    m_running = false;
    timer_Minute->stop();
    for (AnswerJudge *j : m_judges)
        j->FunRemove();
    if (m_waitingExam) {
        m_waitingExam = false;
        Show_Loading::FunRemove();
    }
    if (DisplayObject *root = screen()) {
        // Gathered while the screen can still be searched; a part that is absent gives null and is
        // passed over in the loop below.
        QList<DisplayObject *> wired{root->findByPath(Vs), root->findByPath(FarCountdown), root->findByPath(NearCountdown)};
        for (int i = 0; i < ChooserButtons; ++i)
            wired.append(root->findByPath(QStringLiteral("mc_Start.mc_Choose.btn_Choose%1").arg(i)));
        for (int player : Players) {
            for (const QString &name : {QStringLiteral("btn_Start"), QStringLiteral("btn_No"), QStringLiteral("btn_Lose"),
                                        QStringLiteral("mc_UpBtn"), QStringLiteral("mc_NextBtn")})
                wired.append(halfPart(player, name));
        }
        for (DisplayObject *object : std::as_const(wired)) {
            if (object)
                object->removeEventListeners(this);
        }
    }
    ViewKit::FunTakeDown(sprite_AnswerOver, this);
    ViewKit::FunTakeDown(sprite_Tips, this);
    for (QPointer<Face_MC_HandWriting_Against> *held : {&sprite_UserHandWriting, &sprite_AgainstHandWriting}) {
        // The member is cleared before the pad is taken down, so pad() already returns null to
        // anything called meanwhile. The pads go before the screen that holds them.
        if (Face_MC_HandWriting_Against *duelPad = *held) {
            *held = nullptr;
            duelPad->removeEventListeners(this);
            duelPad->FunRemove();
            duelPad->destroyLater();
        }
    }
    takeDownTopBar();
    takeDownScreen();
}
