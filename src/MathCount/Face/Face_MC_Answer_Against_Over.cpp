/*
 * Shows the result of a finished or given-up run and lets the players correct the marks by hand.
 * FunShow copies the record into its own members and sorted rows, then builds the screen from
 * those; a give-up gets only the lose picture and the buttons. A tap in an open list turns the
 * mark of its row, and confirming the list recounts that player, picks the winner afresh and
 * redraws the summary. The record itself changes only when FunWriteCounts is called with it.
 * FunRemove ends the screen for good, so another result needs a new object.
 */
#include "MathCount/Face/Face_MC_Answer_Against_Over.h"

#include "MathCount/Face/Face_MC_Answer_Over.h"
#include "Platform/MovieClip.h"
#include "Platform/SymbolLibrary.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Move.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Top.h"
#include "Public/Var/Var_Basic.h"

#include <algorithm>

namespace {
const QString UserPanel = QStringLiteral("mc_User_Result");
const QString AgainstPanel = QStringLiteral("mc_Against_Result");
const QString AnswerMark = QStringLiteral("?");
// Six spaces, the gap that stands in a row where the problem has its question mark.
const QString Blanks = QStringLiteral("      ");
// Distances from the bottom are subtracted from the screen height, so the larger one sits higher:
// at a height of 1000 the confirm and exit buttons lie at y 870 and the again button at 760.
constexpr double ButtonX = 80;
constexpr double ButtonFromBottom = 130;
constexpr double AgainButtonFromBottom = 240;
constexpr double PanelConfirmFromBottom = 210;
constexpr double PanelWindowFromBottom = 250;
constexpr double PanelBackFromBottom = 80;

const QString &panelOf(bool against)
{
    return against ? AgainstPanel : UserPanel;
}
}

Face_MC_Answer_Against_Over::Face_MC_Answer_Against_Over(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

// Gives problem indexes in display order: unjudged first, then wrong, then right, keeping the
// original order within a group. Marks right, wrong, unjudged, right with count 4 give 2, 1, 0, 3.
// A marks list shorter than count is read through value(), which yields 0 past its end, so no
// index is lost.
QList<int> Face_MC_Answer_Against_Over::FunOrderRows(const QList<int> &marks, int count)
{
    const auto group = [&](int i) {
        const int mark = marks.value(i);
        return mark == WrongMark ? 1 : mark == RightMark ? 2 : 0;
    };
    QList<int> order;
    for (int g = 0; g < 3; ++g) {
        for (int i = 0; i < count; ++i) {
            if (group(i) == g)
                order.append(i);
        }
    }
    return order;
}

// An unjudged mark turns to right on the first tap and then alternates between wrong and right;
// there is no way back to unjudged.
int Face_MC_Answer_Against_Over::FunTurnMark(int mark)
{
    return mark == RightMark ? WrongMark : RightMark;
}

// Frame 3 takes whatever is neither right nor wrong.
int Face_MC_Answer_Against_Over::FunMarkFrame(int mark)
{
    return mark == RightMark ? 1 : mark == WrongMark ? 2 : 3;
}

// The answer is added in brackets unless the mark is right, so an unjudged row shows it too:
// "3+?=8" with answer "5" becomes "3+?=8 (5)".
QString Face_MC_Answer_Against_Over::FunRowText(const QString &problem, const QString &answer, int mark)
{
    if (mark == RightMark)
        return problem;
    return problem + QStringLiteral(" (") + answer + QLatin1Char(')');
}

// Any challengeResult other than 1 counts as not won. In a duel, type 3 gives frame 2 when won and
// 4 when not; types other than 2 and 3 share frames 5 and 6, and a recorded opponent gets 7 or 8
// whatever its type.
int Face_MC_Answer_Against_Over::FunTipsFrame(int versusKind, int againstType, int challengeResult)
{
    const bool won = challengeResult == 1;
    // The host says what it is: a recorded opponent's id tells nothing.
    if (versusKind == RecordedKind)
        return won ? 7 : 8;
    switch (againstType) {
    case 2:
        return won ? 1 : 3;
    case 3:
        return won ? 2 : 4;
    default:
        return won ? 5 : 6;
    }
}

bool Face_MC_Answer_Against_Over::FunHasAgainstList() const
{
    // Only the duel keeps the opponent's marks and pictures.
    return int_Versus_Kind != RecordedKind;
}

// Works once. A null record returns before m_shown is set, so a later call with a real one can
// still succeed. The kind must be stored before FunAssStart, because FunHasAgainstList reads it to
// decide whether the opponent's rows are built.
void Face_MC_Answer_Against_Over::FunShow(const std::shared_ptr<AgainstResultData> &record, int versusKind)
{
    if (m_shown || m_removed || !record)
        return;
    m_shown = true;
    int_Versus_Kind = versusKind;
    buildScreen(QStringLiteral("mc_Answer_Against_Over"));
    if (layBackdrop())
        part(QStringLiteral("mc_Back.mc_Show"))->setMask(part(QStringLiteral("mc_Back.mc_Mask")));
    // A result leaves this screen only through its buttons, so it is never
    // dropped before its upload.
    holdBackKey([] {});

    FunAssStart(*record);
    showTopBar({QStringLiteral("答题结果"), TopBarOptions::NoLeftButton, QString()});
    FunShowFaceLayout();
    FunShowButtons();
    if (int_EnterType == 1) {
        FunShowSummary();
        FunShowTips();
        FunShowList(false);
        if (FunHasAgainstList())
            FunShowList(true);
        FunWireSummary();
    }
}

// Takes over what the screen needs, so later taps change these copies and not the record. After a
// give-up only the outcome and the opponent's type and name are taken; times, counts and rows are
// left alone.
void Face_MC_Answer_Against_Over::FunAssStart(const AgainstResultData &record)
{
    int_EnterType = record.entertype == 1 ? 1 : 0;
    int_Challenge_Result = record.challengeresult;
    int_Against_Type = record.againsttype;
    str_Against_Name = record.againstname;
    if (int_EnterType != 1)
        return;
    int_User_Time = record.userusertime;
    int_Against_Time = record.againstusertime;
    int_User_RightNum = record.userrightnum;
    int_User_WrongNum = record.userwrongnum;
    int_Against_RightNum = record.againstrightnum;
    int_Against_WrongNum = record.againstwrongnum;
    // A negative count would be no use as a list length, so it becomes an empty list.
    int_Exam_Num = std::max(record.examnum, 0);

    // Rows are stored in display order, so a row index is not a problem index. The text is fixed
    // here from the mark the run gave; a turned row changes its mark frame but keeps its text.
    // Lists shorter than int_Exam_Num yield empty texts and null pictures.
    const auto rows = [&](const QList<int> &marks, const QList<QImage> &pictures) {
        QList<Row> list;
        for (const int i : FunOrderRows(marks, int_Exam_Num)) {
            const int mark = marks.value(i);
            Row row;
            row.problem = record.examproblem.value(i);
            row.mark = mark == RightMark || mark == WrongMark ? mark : NotJudgedMark;
            row.text = FunRowText(row.problem, record.examanswer.value(i), row.mark);
            row.picture = pictures.value(i);
            list.append(row);
        }
        return list;
    };
    arr_User_Rows = rows(record.examuserresult, record.examuserpicture);
    int_User_Num = int(arr_User_Rows.size());
    if (FunHasAgainstList()) {
        arr_Against_Rows = rows(record.examagainstresult, record.examagainstpicture);
        int_Against_Num = int(arr_Against_Rows.size());
    }
}

// Fits the parts to the screen height and picks the form: lose picture after a give-up, tips and
// summary after a full run. Both list panels start hidden. Heights are held at zero or above,
// since a screen lower than the fixed margins would make them negative.
void Face_MC_Answer_Against_Over::FunShowFaceLayout()
{
    const double h = Var_Basic::Screen_Show_Height;
    if (DisplayObject *mask = part(QStringLiteral("mc_Back.mc_Mask")))
        mask->setHeight(h);
    const bool complete = int_EnterType == 1;
    if (DisplayObject *lose = part(QStringLiteral("mc_Lose"))) {
        lose->setVisible(!complete);
        // Centres a block of 340 in the height and moves it down by 80: at a height of 1140 it
        // lands at 80 + 400 = 480.
        lose->setY(80 + (h - 340) / 2);
    }
    if (DisplayObject *tips = part(QStringLiteral("mc_Tips")))
        tips->setVisible(complete);
    if (DisplayObject *result = part(QStringLiteral("mc_Result")))
        result->setVisible(complete);
    for (const bool against : {false, true}) {
        const QString &panel = panelOf(against);
        if (DisplayObject *p = part(panel))
            p->setVisible(false);
        if (DisplayObject *mask = part(panel + QStringLiteral(".mc_Mask")))
            mask->setHeight(std::max(0.0, h - PanelWindowFromBottom));
        if (DisplayObject *back = part(panel + QStringLiteral(".mc_Back")))
            back->setHeight(std::max(0.0, h - PanelBackFromBottom));
        if (DisplayObject *yes = part(panel + QStringLiteral(".btn_Yes")))
            yes->setY(h - PanelConfirmFromBottom);
    }
}

// The confirm and exit buttons share one spot and both send FunExit; the form decides which is
// visible, while the again button stays in both. They hang under mc_Loader, which lets FunOpenList
// and FunConfirmList hide or show them together.
void Face_MC_Answer_Against_Over::FunShowButtons()
{
    DisplayObject *loader = part(QStringLiteral("mc_Loader"));
    if (!loader)
        return;
    const double h = Var_Basic::Screen_Show_Height;
    const auto exit = [this] { dispatchEvent(FaceEvent::FunExit); };
    btn_Yes = ViewKit::FunCaptionButton(loader, {ButtonX, h - ButtonFromBottom}, QStringLiteral("确  定"), this, exit);
    btn_Again = ViewKit::FunCaptionButton(loader, {ButtonX, h - AgainButtonFromBottom}, QStringLiteral("再次挑战"),
                                          this, [this] { dispatchEvent(FaceEvent::FunAnswerAgain); });
    btn_Exit = ViewKit::FunCaptionButton(loader, {ButtonX, h - ButtonFromBottom}, QStringLiteral("退  出"), this, exit);
    const bool complete = int_EnterType == 1;
    if (btn_Yes)
        btn_Yes->setVisible(complete);
    if (btn_Exit)
        btn_Exit->setVisible(!complete);
}

void Face_MC_Answer_Against_Over::FunShowSummary()
{
    const auto field = [this](const QString &name) {
        return part<TextField>(QStringLiteral("mc_Result.") + name);
    };
    Ass_Text::FunAss(field(QStringLiteral("txt_Mine_Name")), QStringLiteral("我的"));
    Ass_Text::FunAss(field(QStringLiteral("txt_Against_Name")), str_Against_Name);
    Ass_Text::FunAss(field(QStringLiteral("txt_Mine_RightNum")), QString::number(int_User_RightNum));
    Ass_Text::FunAss(field(QStringLiteral("txt_Mine_WrongNum")), QString::number(int_User_WrongNum));
    Ass_Text::FunAss(field(QStringLiteral("txt_Mine_UseTime")), QString::number(int_User_Time));
    Ass_Text::FunAss(field(QStringLiteral("txt_Against_RightNum")), QString::number(int_Against_RightNum));
    Ass_Text::FunAss(field(QStringLiteral("txt_Against_WrongNum")), QString::number(int_Against_WrongNum));
    Ass_Text::FunAss(field(QStringLiteral("txt_Against_UseTime")), QString::number(int_Against_Time));
    if (DisplayObject *against = part(QStringLiteral("mc_Result.btn_Against")))
        against->setVisible(FunHasAgainstList());
}

void Face_MC_Answer_Against_Over::FunShowTips()
{
    if (auto *tips = part<MovieClip>(QStringLiteral("mc_Tips")))
        tips->gotoAndStop(FunTipsFrame(int_Versus_Kind, int_Against_Type, int_Challenge_Result));
}

// Builds a player's rows once, at the start, while the panel is still hidden; opening the list
// later only makes the panel visible.
void Face_MC_Answer_Against_Over::FunShowList(bool against)
{
    const QString &panel = panelOf(against);
    DisplayObject *list = part(panel + QStringLiteral(".mc_Show"));
    if (!list)
        return;
    const int count = against ? int_Against_Num : int_User_Num;
    auto &movies = against ? arr_Against_Movie : arr_User_Movie;
    for (int i = 0; i < count; ++i) {
        DisplayObject *item = SymbolLibrary::instance().create(QStringLiteral("mc_Answer_Over_Item"));
        item->setPos(0, ItemHeight * i);
        list->addChild(item);
        // Must come before FunShowItem, which sets the mark through FunShowMark, and that looks
        // the item up in this list by its row index.
        movies.append(item);
        FunShowItem(against, item, i);
    }
    if (DisplayObject *back = list->childByName(QStringLiteral("mc_Back")))
        back->setHeight(ItemHeight * count);
    list->setMask(part(panel + QStringLiteral(".mc_Mask")));
    // Same height as the panel mask set in FunShowFaceLayout, so the scroll range ends where the
    // visible part does. Change both together.
    const double window = std::max(0.0, Var_Basic::Screen_Show_Height - PanelWindowFromBottom);
    (against ? move_Against : move_User) =
        Ass_Move::FunVerticalList(list, part(panel), list->pos(), ItemHeight * count, window, this);
}

void Face_MC_Answer_Against_Over::FunShowItem(bool against, DisplayObject *item, int index)
{
    // The whole row is the target of the tap that turns its mark.
    item->setMouseChildren(false);
    // Held weakly because the press listeners keep it and may run after the part has been deleted.
    const QPointer<DisplayObject> press = item->childByName(QStringLiteral("mc_Press"));
    const auto showPressed = [press](bool on) {
        if (press)
            press->setVisible(on);
    };
    item->addEventListener(EventType::PressStart, [showPressed](Event &) { showPressed(true); }, this);
    item->addEventListener(EventType::PressEnd, [showPressed](Event &) { showPressed(false); }, this);
    item->addEventListener(EventType::Click, [this, against, index](Event &) { FunTurnRow(against, index); }, this);

    if (DisplayObject *time = item->childByName(QStringLiteral("mc_Time")))
        time->setVisible(false);
    DisplayObject *back = item->childByName(QStringLiteral("mc_Back"));
    DisplayObject *mask = item->childByName(QStringLiteral("mc_Mask"));
    if (back && mask) {
        back->setWidth(ItemWidth);
        mask->setWidth(ItemWidth);
        back->setMask(mask);
    }
    FunShowMark(against, index);

    const Row &row = (against ? arr_Against_Rows : arr_User_Rows).at(index);
    QString text = row.text;
    // Only the first question mark is replaced, so "3+?=8 (5)" keeps its bracketed answer and gets
    // six blanks after the plus. The unchanged problem is handed to FunLayProblem beside the
    // altered text.
    if (const qsizetype at = text.indexOf(AnswerMark); at >= 0)
        text.replace(at, AnswerMark.size(), Blanks);
    Face_MC_Answer_Over::FunLayProblem(item, text, row.problem, row.picture, ProblemWidth);
}

// A missing item or hook is skipped, but the index must be valid for the rows, which are read with
// at(); FunTurnRow checks it first.
void Face_MC_Answer_Against_Over::FunShowMark(bool against, int index)
{
    DisplayObject *item = (against ? arr_Against_Movie : arr_User_Movie).value(index);
    if (auto *hook = item ? item->child<MovieClip>(QStringLiteral("mc_Hook")) : nullptr)
        hook->gotoAndStop(FunMarkFrame((against ? arr_Against_Rows : arr_User_Rows).at(index).mark));
}

// Writes back the totals and the outcome as last confirmed. Marks turned in a list that is still
// open are not in them, and the record's mark lists stay as the run left them.
void Face_MC_Answer_Against_Over::FunWriteCounts(AgainstResultData &record) const
{
    record.challengeresult = int_Challenge_Result;
    record.userrightnum = int_User_RightNum;
    record.userwrongnum = int_User_WrongNum;
    record.againstrightnum = int_Against_RightNum;
    record.againstwrongnum = int_Against_WrongNum;
}

void Face_MC_Answer_Against_Over::FunTurnRow(bool against, int index)
{
    QList<Row> &rows = against ? arr_Against_Rows : arr_User_Rows;
    if (index < 0 || index >= rows.size())
        return;
    rows[index].mark = FunTurnMark(rows.at(index).mark);
    // The counts follow once the list is confirmed.
    FunShowMark(against, index);
}

// The paths wired here must match those in FunUnwire, which takes the listeners off again.
void Face_MC_Answer_Against_Over::FunWireSummary()
{
    const auto wire = [this](const QString &path, std::function<void()> action) {
        if (DisplayObject *button = part(path))
            button->addEventListener(EventType::Click, [action = std::move(action)](Event &) { action(); }, this);
    };
    wire(QStringLiteral("mc_Result.btn_Mine"), [this] { FunOpenList(false); });
    wire(UserPanel + QStringLiteral(".btn_Yes"), [this] { FunConfirmList(false); });
    if (FunHasAgainstList()) {
        wire(QStringLiteral("mc_Result.btn_Against"), [this] { FunOpenList(true); });
        wire(AgainstPanel + QStringLiteral(".btn_Yes"), [this] { FunConfirmList(true); });
    }
}

void Face_MC_Answer_Against_Over::FunOpenList(bool against)
{
    if (DisplayObject *panel = part(panelOf(against)))
        panel->setVisible(true);
    // The buttons under an open list would leave with marks not yet counted.
    if (DisplayObject *loader = part(QStringLiteral("mc_Loader")))
        loader->setVisible(false);
}

// Turns the marks of one list into counts. Whatever is not right counts as wrong, unjudged rows
// included: 10 rows with 6 right, 3 wrong and 1 unjudged give 6 and 4. The winner depends on both
// players' wrong counts and times, so it is worked out again whichever list was confirmed.
void Face_MC_Answer_Against_Over::FunConfirmList(bool against)
{
    const QList<Row> &rows = against ? arr_Against_Rows : arr_User_Rows;
    const int right = int(std::count_if(rows.cbegin(), rows.cend(), [](const Row &r) { return r.mark == RightMark; }));
    const int wrong = int(rows.size()) - right;
    if (against) {
        int_Against_RightNum = right;
        int_Against_WrongNum = wrong;
    } else {
        int_User_RightNum = right;
        int_User_WrongNum = wrong;
    }
    int_Challenge_Result =
        AgainstResultData::FunWinner(int_User_WrongNum, int_Against_WrongNum, int_User_Time, int_Against_Time);
    if (DisplayObject *panel = part(panelOf(against)))
        panel->setVisible(false);
    // The buttons come back only when the other list is closed too, or one could leave while its
    // turned marks were still uncounted. A recorded opponent has no list to wait for.
    const bool otherOpen = [&] {
        DisplayObject *other = FunHasAgainstList() ? part(panelOf(!against)) : nullptr;
        return other && other->isVisible();
    }();
    if (DisplayObject *loader = part(QStringLiteral("mc_Loader")))
        loader->setVisible(!otherOpen);
    FunShowSummary();
    FunShowTips();
}

void Face_MC_Answer_Against_Over::FunUnwire()
{
    if (!screen())
        return;
    QStringList paths{QStringLiteral("mc_Result.btn_Mine"), UserPanel + QStringLiteral(".btn_Yes")};
    if (FunHasAgainstList())
        paths << QStringLiteral("mc_Result.btn_Against") << AgainstPanel + QStringLiteral(".btn_Yes");
    for (const QString &path : std::as_const(paths)) {
        if (DisplayObject *button = part(path))
            button->removeEventListeners(this);
    }
}

// Runs once and also blocks a later FunShow. The summary buttons are unwired first because they
// are found through the screen, which takeDownScreen ends.
void Face_MC_Answer_Against_Over::FunRemove()
{
    if (m_removed)
        return;
    m_removed = true;
    if (int_EnterType == 1)
        FunUnwire();
    for (QPointer<MovieClip> *button : {&btn_Yes, &btn_Again, &btn_Exit}) {
        if (*button) {
            (*button)->removeEventListeners(this);
            (*button)->destroyLater();
        }
        *button = nullptr;
    }
    ViewKit::FunTakeDownAll(arr_User_Movie, this);
    ViewKit::FunTakeDownAll(arr_Against_Movie, this);
    Ass_Move::FunTakeDown(move_User);
    Ass_Move::FunTakeDown(move_Against);
    takeDownScreen();
}
