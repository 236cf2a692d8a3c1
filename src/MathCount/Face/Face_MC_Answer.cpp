/*
 * Runs one practice drill from the drawn problem set to the report card. FunAssStart fills
 * parallel lists that share one problem index, and FunShowExam puts the problem at int_Now_Exam on
 * show, with its neighbours in the strip, and gives its answer to the pad. Two things hold input
 * back at first: the intro panel, while sprite_Explain is set, and the start cover, while it is
 * visible; FunTakesAnswers checks both. FunKeepAnswer files time and picture under the problem,
 * and FunAnswerOver closes the run behind int_HasOver. The card's marks come back through
 * m_rowOrder, which has to be worked out from the same record the card was given.
 */
#include "MathCount/Face/Face_MC_Answer.h"

#include "MathCount/Face/ExamDraw.h"
#include "MathCount/Face/Face_MC_Answer_Over.h"
#include "MathCount/Face/Face_MC_Explain.h"
#include "MathCount/Face/Face_MC_HandWriting.h"
#include "MathCount/Var_MathCount.h"
#include "Platform/Bitmap.h"
#include "Platform/Clock.h"
#include "Platform/MovieClip.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Move.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Var/Var_Basic.h"

#include <QHash>

#include <algorithm>

namespace {
const QString AnswerMark = QStringLiteral("?");
const QChar IdeographicSpace(0x3000);
// The width one ideographic space is reckoned to fill when FunBlankCount turns a picture's width
// into a number of spaces.
constexpr double BlankWidth = 42;
// The MC_NowShow_Type for which FunShow may open the intro panel; other types go straight to the
// start cover.
constexpr int UnitDrill = 1;

const QString UpSlot = QStringLiteral("mc_Problem.mc_Up_Problem");
const QString NowSlot = QStringLiteral("mc_Problem.mc_Now_Problem");
const QString NextSlot = QStringLiteral("mc_Problem.mc_Next_Problem");
const QString UpPicture = QStringLiteral("mc_Problem.mc_Up_Problem.mc_ShowPicture");
const QString ClearButton = QStringLiteral("btn_No");
const QString UpButton = QStringLiteral("mc_UpBtn");
const QString NextButton = QStringLiteral("mc_NextBtn");
const QString StartCover = QStringLiteral("mc_Start");
const QString StartButton = QStringLiteral("mc_Start.mc_Panel.btn_Start");
const QString ExplainPanel = QStringLiteral("mc_Explain");
const QString ExplainArea = QStringLiteral("mc_Explain.mc_Show");
const QString ExplainMask = QStringLiteral("mc_Explain.mc_Mask");
const QString ExplainButton = QStringLiteral("mc_Explain.btn_Start");
} // namespace

Face_MC_Answer::Face_MC_Answer(DisplayObject *parent)
    : PadAnswerScreen(parent)
{
}

// --- rules ------------------------------------------------------------------

int Face_MC_Answer::FunProblemSize(double widthAt110, double fieldWidth)
{
    // The 10 is a margin on the measured width. With a field of 300, a text 280 wide stays at 110,
    // while one 590 wide gets 110 * 300 / 600 = 55. The lower bound of 1 keeps the font size
    // positive in a very narrow field.
    if (widthAt110 + 10 < fieldWidth)
        return ProblemSize;
    return std::max(1, int(ProblemSize * fieldWidth / (widthAt110 + 10)));
}

int Face_MC_Answer::FunBlankCount(double pictureWidth, bool hasPicture)
{
    if (!hasPicture)
        return 2;
    // Rounds down and adds one, so the blank is a little wider than the picture needs. A picture
    // 100 wide gives 96 / 42 = 2.28, so 3 spaces; one 45 wide stays below a full step and gets 1.
    return std::max(1, int((pictureWidth - 4) / BlankWidth) + 1);
}

QString Face_MC_Answer::FunBlankText(const QString &problem, int blanks)
{
    const qsizetype at = problem.indexOf(AnswerMark);
    if (at < 0)
        return problem;
    QString text = problem;
    // A negative count is taken as 0, which drops the mark and leaves no gap. With three blanks
    // "3+?=5" becomes "3+", three wide spaces and "=5", and a second "?" would stay as it is.
    text.replace(at, AnswerMark.size(), QString(std::max(blanks, 0), IdeographicSpace));
    return text;
}

// Pairs card rows with problems by id, and by order where an id occurs more than once. With
// examIds {7, 8, 7}, rowOrder {2, 0, 1} and showIds {7, 7, 8}, the first row marks problem 2, the
// second problem 0 and the third problem 1. Problems that no row reaches keep the mark they came
// with.
QList<int> Face_MC_Answer::FunResultsFromRows(const QList<int> &examIds, const QList<int> &results,
                                              const QList<int> &rowOrder, const QList<int> &showIds,
                                              const QList<int> &showTypes)
{
    QList<int> marks = results;
    // Per id, its problems in row order, and how many rows took one already.
    QHash<int, QList<int>> problemsOf;
    for (const int problem : rowOrder) {
        // An index outside either list is skipped, so the writes further down stay within marks.
        if (problem >= 0 && problem < examIds.size() && problem < marks.size())
            problemsOf[examIds.at(problem)].append(problem);
    }
    QHash<int, int> taken;
    // The shorter list sets the number of rows, since a row needs both its id and its mark.
    const qsizetype rows = std::min(showIds.size(), showTypes.size());
    for (qsizetype row = 0; row < rows; ++row) {
        const auto found = problemsOf.constFind(showIds.at(row));
        if (found == problemsOf.constEnd())
            continue;
        // A reference into the hash, starting at 0 for a new id; the increment at the write below
        // moves it on for the next row with this id.
        int &next = taken[showIds.at(row)];
        // More rows than problems for one id: the surplus rows change nothing.
        if (next >= found->size())
            continue;
        // Any mark other than RightMark is stored as WrongMark, so a written entry holds one of
        // the two.
        marks[found->at(next++)] = showTypes.at(row) == RightMark ? RightMark : WrongMark;
    }
    return marks;
}

// --- opening ----------------------------------------------------------------

void Face_MC_Answer::FunShow()
{
    // One view serves one run: a second call, or a call after FunRemove, does nothing.
    if (m_shown || m_removed)
        return;
    m_shown = true;
    buildScreen(QStringLiteral("mc_Answer"));
    layBackdrop();
    holdBackKey([this] { FunExit(); });
    // Has to come before the title text and the test for an empty set below, which read
    // str_Exam_Title and int_Exam_Num.
    FunAssStart();
    showTopBar({QStringLiteral("口算练习"), TopBarOptions::BackArrow, QString()}, [this] { FunExit(); });
    FunShowFaceLayout();
    Ass_Text::FunAss(part<TextField>(QStringLiteral("mc_Message.txt_Detail")), str_Exam_Title);
    FunShowClock();

    FunBuildPad(QStringLiteral("mc_HandWriting"));
    FunWireButtons();

    // With no problems, the cover and step buttons would lead nowhere, so they are hidden and the
    // tip is all that is left to act on.
    if (int_Exam_Num == 0) {
        FunRemoveExam();
        if (DisplayObject *cover = part(StartCover))
            cover->setVisible(false);
        for (const QString &name : {UpButton, NextButton}) {
            if (DisplayObject *button = part(name))
                button->setVisible(false);
        }
        FunShowEmptyTips();
        return;
    }
    FunShowExam();
    // FunShowExam has just started the timer, but the start cover still lies over the problem.
    // StartBtn takes fresh clock readings and starts it again.
    timer_Minute->stop();
    using V = Var_MathCount;
    const int mold = V::MC_NowShow_Mold;
    const int practice = V::MC_NowShow_Practice;
    // Both the address and the loaded movie have to be there. An index outside the tables yields
    // an empty address, which also means no intro.
    if (V::MC_NowShow_Type == UnitDrill
        && !V::MC_Mold_Practice_IntroductionAddress.value(mold).value(practice).isEmpty()
        && V::MC_Mold_Practice_IntroductionMovie.value(mold).value(practice))
        FunShowExplain();
}

void Face_MC_Answer::FunAssStart()
{
    ExamDraw draw = ExamDraw::inOrder();
    // The size is read before the lists are moved out of the draw; afterwards it could no longer
    // be relied on.
    int_Exam_Num = draw.size();
    str_Exam_Title = Var_MathCount::MC_Exam_Title;
    arr_Exam_Id = std::move(draw.ids);
    arr_Exam_Problem = std::move(draw.problems);
    arr_Exam_Answer = std::move(draw.answers);
    // Every problem starts as wrong, so one that never gets a judgement counts as wrong on the
    // card.
    arr_Exam_Result = QList<int>(int_Exam_Num, WrongMark);
    arr_Exam_UseTime = QList<int>(int_Exam_Num, 0);
    arr_Exam_AnswerPicture = QList<QImage>(int_Exam_Num);
    int_Now_Exam = 0;
    int_HasOver = 0;
    int_All_TimeNum = 0;
    int_Exam_TimeNum = 0;
}

void Face_MC_Answer::FunShowFaceLayout()
{
    const double h = Var_Basic::Screen_Show_Height;
    // What is left below the top band is shared equally by the problem strip and the pad box. At a
    // height of 1280 the band is 550: the slots stand at 145, 275 and 405 within the strip, and
    // the box starts at 730.
    const double band = std::max(0.0, (h - TopBand) / 2);
    if (DisplayObject *back = part(QStringLiteral("mc_Back.mc_Show")))
        back->setHeight(h);
    if (DisplayObject *slot = part(NowSlot))
        slot->setY(band / 2);
    if (DisplayObject *slot = part(UpSlot))
        slot->setY(band / 2 - SlotGap);
    if (DisplayObject *slot = part(NextSlot))
        slot->setY(band / 2 + SlotGap);
    for (const QString &name : {NowSlot, NextSlot, QStringLiteral("mc_Message")}) {
        // Writing passes through to the pad below.
        if (DisplayObject *object = part(name)) {
            object->setMouseEnabled(false);
            object->setMouseChildren(false);
        }
    }
    // This slot stays clickable itself, because a tap on it goes back one problem; just its
    // children are taken out, so the tap lands on the slot.
    if (DisplayObject *up = part(UpSlot))
        up->setMouseChildren(false);
    const double boxTop = TopBand + band;
    if (DisplayObject *box = part(QStringLiteral("mc_Box"))) {
        box->setMouseEnabled(false);
        box->setY(boxTop);
        box->setHeight(band);
    }
    if (DisplayObject *clear = part(ClearButton))
        clear->setY(boxTop + ClearButtonBelowBox);
    if (DisplayObject *up = part(UpButton))
        up->setY(boxTop);
    if (DisplayObject *next = part(NextButton))
        next->setY(h);
    if (DisplayObject *shield = part(QStringLiteral("mc_Start.mc_Shield")))
        shield->setHeight(h);
    // Centres the panel's origin in the space below the first 200: at a height of 1280 that is 540
    // + 200 = 740.
    if (DisplayObject *panel = part(QStringLiteral("mc_Start.mc_Panel")))
        panel->setY((h - StartPanelBelow) / 2 + StartPanelBelow);
    if (DisplayObject *back = part(QStringLiteral("mc_Explain.mc_Explain_Back")))
        back->setHeight(h);
    if (DisplayObject *mask = part(ExplainMask))
        mask->setHeight(std::max(0.0, h - ExplainAreaLess));
    if (DisplayObject *start = part(ExplainButton))
        start->setY(h - ExplainButtonFromBottom);
    if (DisplayObject *panel = part(ExplainPanel))
        panel->setVisible(false);
}

void Face_MC_Answer::FunWireButtons()
{
    if (DisplayObject *clear = part(ClearButton))
        clear->addEventListener(EventType::Click, [this](Event &) { NoBtn(); }, this);
    FunWireStepButton(UpButton, [this] { UpBtn(); });
    FunWireStepButton(NextButton, [this] { NextBtn(); });
    // The problem before works as a second back button. The listeners carry this view as owner,
    // which lets FunRemove take them off together.
    if (DisplayObject *up = part(UpSlot))
        up->addEventListener(EventType::Click, [this](Event &) { UpBtn(); }, this);
    if (DisplayObject *start = part(StartButton))
        start->addEventListener(EventType::Click, [this](Event &) { StartBtn(); }, this);
    if (DisplayObject *start = part(ExplainButton))
        start->addEventListener(EventType::Click, [this](Event &) { ExplainStartBtn(); }, this);
}

// --- intro panel and start cover ----------------------------------------------

void Face_MC_Answer::FunShowExplain()
{
    using V = Var_MathCount;
    const int mold = V::MC_NowShow_Mold;
    const int practice = V::MC_NowShow_Practice;
    DisplayObject *panel = part(ExplainPanel);
    DisplayObject *area = part(ExplainArea);
    DisplayObject *mask = part(ExplainMask);
    // Without one of these parts the intro is left out, and the start cover stays as the next
    // step.
    if (!panel || !area || !mask)
        return;
    auto *page = new Face_MC_Explain;
    area->addChild(page);
    if (!page->FunShow(V::MC_Mold_Practice_IntroductionMovie.value(mold).value(practice),
                       V::MC_Mold_Practice_ExampleNum.value(mold).value(practice))) {
        // Nothing to play: straight on to the start cover.
        page->removeFromParent();
        page->destroyLater();
        return;
    }
    // Set only once the page has something to play: from here until FunCloseExplain, StartBtn and
    // FunTakesAnswers refuse.
    sprite_Explain = page;
    panel->setVisible(true);
    const double pageHeight = page->height();
    if (DisplayObject *back = area->childByName(QStringLiteral("mc_Back")))
        back->setHeight(pageHeight);
    area->setMask(mask);
    // The counter written by FunShowExam gives way to the drill's name while the intro is open;
    // ExplainStartBtn brings the counter back.
    if (sprite_Top)
        sprite_Top->FunChangeTitleName(QStringLiteral("口算练习"));
    // The same height the mask was given in the layout, so scrolling ends where the visible window
    // does. At a screen height of 1280 it is 1050.
    const double window = std::max(0.0, Var_Basic::Screen_Show_Height - ExplainAreaLess);
    move_Explain = Ass_Move::FunVerticalList(area, screen(), mask->pos(), pageHeight, window, this);
}

void Face_MC_Answer::FunCloseExplain()
{
    // Also runs from FunRemove when no intro is open. The list movement goes first because it
    // works on the area whose page is taken down next.
    Ass_Move::FunTakeDown(move_Explain);
    ViewKit::FunTakeDown(sprite_Explain, this);
    // The list may have been scrolled; the area goes back to where the mask begins.
    if (DisplayObject *area = part(ExplainArea); area && part(ExplainMask))
        area->setPos(part(ExplainMask)->pos());
    if (DisplayObject *panel = part(ExplainPanel))
        panel->setVisible(false);
}

void Face_MC_Answer::ExplainStartBtn()
{
    if (!sprite_Explain || m_removed)
        return;
    FunCloseExplain();
    FunShowTitle();
}

void Face_MC_Answer::StartBtn()
{
    DisplayObject *cover = part(StartCover);
    // The visible cover doubles as the flag that the run has not started, so a second tap cannot
    // reset the clock. An open intro has to be closed first.
    if (!cover || !cover->isVisible() || sprite_Explain || m_removed || int_Exam_Num == 0)
        return;
    cover->setVisible(false);
    // One reading serves both clocks, so the total and the first problem's time begin at the same
    // moment.
    const quint32 now = Clock::instance()->getTimer();
    int_All_UseTime = now;
    int_Exam_UseTime = now;
    int_All_TimeNum = 0;
    int_Exam_TimeNum = 0;
    timer_Minute->start();
}

// --- problems ---------------------------------------------------------------

void Face_MC_Answer::FunShowExam()
{
    if (m_removed || int_Now_Exam < 0 || int_Now_Exam >= int_Exam_Num)
        return;
    timer_Minute->start();
    FunShowProblem();
    int_Exam_UseTime = Clock::instance()->getTimer();
    // A submission before the first tick spent no counted time here, not
    // the time of the problem before.
    int_Exam_TimeNum = 0;
    if (DisplayObject *next = part(NextButton))
        next->setVisible(false);
    if (DisplayObject *up = part(UpButton))
        up->setVisible(int_Now_Exam > 0);
    if (sprite_HandWriting)
        sprite_HandWriting->FunAssAnswer(arr_Exam_Answer.value(int_Now_Exam));
    FunShowTitle();
}

void Face_MC_Answer::FunShowTitle()
{
    if (sprite_Top)
        sprite_Top->FunChangeTitleName(
            QStringLiteral("%1/%2").arg(std::min(int_Now_Exam + 1, int_Exam_Num)).arg(int_Exam_Num));
}

void Face_MC_Answer::FunShowProblem()
{
    const int k = int_Now_Exam;
    const QString now = arr_Exam_Problem.value(k);
    // The size is chosen from the width measured at ProblemSize, not at the field's present font
    // size, so a shrunk problem does not shrink the next one.
    if (auto *field = part<TextField>(NowSlot + QStringLiteral(".txt_Problem")))
        FunFillSlot(NowSlot, now, FunProblemSize(Ass_Text::FunAssTextWidth(now, ProblemSize), field->fieldWidth()));
    // Past the last problem value() yields an empty text, which empties the slot.
    FunFillSlot(NextSlot, arr_Exam_Problem.value(k + 1), StripSize);

    if (k == 0) {
        FunFillSlot(UpSlot, QString(), StripSize);
        FunShowUpPicture(QString(), QImage(), 0);
        return;
    }
    const QString before = arr_Exam_Problem.value(k - 1);
    const QImage picture = arr_Exam_AnswerPicture.value(k - 1);
    // The height is a divisor in the next line, so a picture without extent counts as none and
    // gets the two-space blank.
    const bool hasPicture = !picture.isNull() && picture.width() > 0 && picture.height() > 0;
    // The width the picture will have once scaled to the strip: 120 by 60 becomes 100 by 50, for
    // which FunBlankCount gives 3 spaces.
    const double shownWidth = hasPicture ? picture.width() * PictureHeight / picture.height() : 0;
    const int blanks = FunBlankCount(shownWidth, hasPicture);
    FunFillSlot(UpSlot, FunBlankText(before, blanks), StripSize);
    FunShowUpPicture(before, hasPicture ? picture : QImage(), blanks);
}

void Face_MC_Answer::FunFillSlot(const QString &slot, const QString &text, int size)
{
    auto *field = part<TextField>(slot + QStringLiteral(".txt_Problem"));
    if (!field)
        return;
    const double width = field->fieldWidth();
    // The height is measured for the new size at the unchanged width, so a text that wraps gets a
    // taller field before it is centred.
    const double height = Ass_Text::FunAssTextHeight(text, size, width);
    field->setFontSize(size);
    field->setFieldSize(width, height);
    // Centred on the slot's middle line.
    field->setY(-height / 2);
    Ass_Text::FunAss(field, text);
}

void Face_MC_Answer::FunShowUpPicture(const QString &problem, const QImage &picture, int blanks)
{
    // The old picture goes first, even if no new one follows, so the slot holds one at most.
    if (m_upPicture) {
        m_upPicture->removeFromParent();
        m_upPicture->destroyLater();
    }
    m_upPicture = nullptr;
    const qsizetype at = problem.indexOf(AnswerMark);
    DisplayObject *holder = part(UpPicture);
    // A text without "?" has no blank to show the answer in.
    if (picture.isNull() || at < 0 || !holder)
        return;
    auto *bitmap = new Bitmap(picture);
    bitmap->setScaleXY(PictureHeight / picture.height());
    // The strip's text is centred on the slot, so its left edge lies half its width to the left.
    // With 60 before the mark and a whole line of 200, the picture starts at 60 - 100 = -40. The
    // full width has to be that of the text with its blanks, as this is what the slot shows.
    const double x = Ass_Text::FunAssTextWidth(problem.left(at), StripSize)
        - Ass_Text::FunAssTextWidth(FunBlankText(problem, blanks), StripSize) / 2;
    bitmap->setPos(x, -PictureHeight / 2);
    holder->addChild(bitmap);
    m_upPicture = bitmap;
}

void Face_MC_Answer::FunRemoveExam()
{
    // Clears the strip and stops the clock but leaves int_Now_Exam and the kept answers alone, so
    // FunShowExam can bring a problem back.
    for (const QString &slot : {UpSlot, NowSlot, NextSlot}) {
        if (auto *field = part<TextField>(slot + QStringLiteral(".txt_Problem")))
            Ass_Text::FunAss(field, QString());
    }
    FunShowUpPicture(QString(), QImage(), 0);
    timer_Minute->stop();
}

// --- clock ------------------------------------------------------------------

void Face_MC_Answer::FunTick()
{
    // Both counts are measured from stored clock readings instead of being added up tick by tick,
    // so a late tick loses no time. The restart at the end asks for the next one.
    int_All_TimeNum = int(Clock::since(int_All_UseTime));
    int_Exam_TimeNum = int(Clock::since(int_Exam_UseTime));
    FunShowClock();
    timer_Minute->start();
}

// --- answering --------------------------------------------------------------

bool Face_MC_Answer::FunTakesAnswers() const
{
    const DisplayObject *cover = screen() ? screen()->findByPath(StartCover) : nullptr;
    return m_shown && !m_removed && int_HasOver == 0 && !sprite_Explain && !(cover && cover->isVisible())
        && int_Now_Exam >= 0 && int_Now_Exam < int_Exam_Num;
}

void Face_MC_Answer::FunLeaveExam()
{
    FunRemoveExam();
}

void Face_MC_Answer::FunKeepAnswer(int exam, const QImage &picture)
{
    // Time adds up over visits: 3000 ms at first and 2000 ms after coming back make 5000. The
    // picture is replaced, so the latest answer is the one shown.
    arr_Exam_UseTime[exam] += int_Exam_TimeNum;
    arr_Exam_AnswerPicture[exam] = picture;
}

void Face_MC_Answer::UpBtn()
{
    if (!FunTakesAnswers() || int_Now_Exam <= 0)
        return;
    // Stops the clock before the index moves, so no tick falls between the two problems;
    // FunShowExam starts it again.
    FunRemoveExam();
    --int_Now_Exam;
    FunShowExam();
}

// --- end of the run -----------------------------------------------------------

MathAnswerOverData Face_MC_Answer::FunAssOverData() const
{
    MathAnswerOverData data;
    data.showheight = Var_Basic::Screen_Show_Height;
    data.examnum = int_Exam_Num;
    data.examid = arr_Exam_Id;
    data.examproblem = arr_Exam_Problem;
    data.examanswer = arr_Exam_Answer;
    data.examanswerpicture = arr_Exam_AnswerPicture;
    data.examresult = arr_Exam_Result;
    data.examanswertime = arr_Exam_UseTime;
    data.usetime = int_All_TimeNum;
    return data;
}

void Face_MC_Answer::FunAnswerOver()
{
    // One card and one hand-in per run, whatever judgement ends last.
    if (int_HasOver == 1 || m_removed || !m_shown)
        return;
    // Set before anything else, so FunTakesAnswers already refuses while the judge and the pad are
    // being shut down.
    int_HasOver = 1;
    timer_Minute->stop();
    m_judge->FunRemove();
    if (sprite_HandWriting)
        sprite_HandWriting->FunRemoveGestures();
    const MathAnswerOverData data = FunAssOverData();
    // Taken from the very record the card receives. The card hands back ids only, and this order
    // tells problems with equal ids apart.
    m_rowOrder = Face_MC_Answer_Over::FunOrderRows(data.examresult, data.examanswertime, data.examnum);
    auto *card = new Face_MC_Answer_Over;
    sprite_AnswerOver = card;
    card->addEventListener(FaceEvent::FunUpData, [this](Event &) { FunCardUpData(); }, this);
    card->addEventListener(FaceEvent::FunExit, [this](Event &) { FunCardExit(); }, this);
    addChild(card);
    card->FunShow(data);
}

void Face_MC_Answer::FunCardUpData()
{
    if (!sprite_AnswerOver)
        return;
    // The marks are in place before the event goes out, so a listener reading arr_Exam_Result
    // finds the card's final state.
    arr_Exam_Result = FunResultsFromRows(arr_Exam_Id, arr_Exam_Result, m_rowOrder, sprite_AnswerOver->arr_Show_Id,
                                         sprite_AnswerOver->arr_Show_Type);
    dispatchEvent(FaceEvent::FunUpData);
}

void Face_MC_Answer::FunCardExit()
{
    ViewKit::FunTakeDown(sprite_AnswerOver, this);
    FunExit();
}

// --- closing ----------------------------------------------------------------

void Face_MC_Answer::FunRemove()
{
    if (m_removed)
        return;
    // Set first, so anything called back during the teardown finds the view closed.
    m_removed = true;
    timer_Minute->stop();
    m_judge->FunRemove();
    if (DisplayObject *root = screen()) {
        // The listeners come off while the screen can still be searched by path; takeDownScreen is
        // left for the end for that reason.
        for (const QString &name : {ClearButton, UpButton, NextButton, UpSlot, StartButton, ExplainButton}) {
            if (DisplayObject *wired = root->findByPath(name))
                wired->removeEventListeners(this);
        }
    }
    FunRemoveExam();
    FunCloseExplain();
    ViewKit::FunTakeDown(sprite_AnswerOver, this);
    ViewKit::FunTakeDown(sprite_Tips, this);
    FunTakeDownPad();
    takeDownScreen();
}
