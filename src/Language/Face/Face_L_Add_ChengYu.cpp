/*
 * Turns one typed idiom into a fill-the-blanks item. FunCheckInput judges the text and
 * FunSearchWords sends it off; the reply lands in FunSearchDone, which copies the usable patterns
 * into parallel arr_Words_* lists, and FunShowList draws their rows. Later steps address a pattern
 * by its index in those lists, so they must stay equally long and in the same order. FunChoose
 * moves int_Now_Choose, FunShowOtherAnswer opens a panel that borrows the back key, and
 * FunAddWords writes the chosen pattern to obj_AddExam and hands it over.
 */
#include "Language/Face/Face_L_Add_ChengYu.h"

#include "Language/Net/Net_L_ChengYu_Search.h"
#include "Platform/MovieClip.h"
#include "Platform/SymbolLibrary.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/Var_Basic.h"

#include <algorithm>

namespace {
// Two full-width spaces stand for one character, so a gap is two cells wide. The box placement in
// FunShowList counts on that width; a longer or shorter blank would need a new offset there.
const QString Blank = QStringLiteral("\u3000\u3000");
// FunPatternFits refuses a pattern with any other number of positions, which is what lets
// FunShowList read positions.at(b) without a bounds check.
constexpr int PatternBlanks = 2;
// The message in FunCheckInput spells this number out in words, so the two change together.
constexpr int MinLength = 4;

// The rows and the tip box share one parent clip, so FunChoose can place the tip with the same
// RowHeight steps as the rows.
const QString RowsPath = QStringLiteral("mc_Step2.mc_Show.mc_Show");
const QString TipsPath = QStringLiteral("mc_Step2.mc_Show.mc_TipsBox");
const QString PanelPath = QStringLiteral("mc_Step2.mc_OtherAnswer");

// The position a digit names, -1 for anything else.
int positionOf(const QString &digit)
{
    // isDigit() also accepts digits of other scripts, such as full-width ones; the comparison with
    // '9' keeps just the ASCII digits, for which the subtraction below gives 0 to 9.
    if (digit.size() != 1 || !digit.at(0).isDigit() || digit.at(0).unicode() > '9')
        return -1;
    return digit.at(0).unicode() - '0';
}
} // namespace

Face_L_Add_ChengYu::Face_L_Add_ChengYu(DisplayObject *parent)
    : TwoStepEditor(QStringLiteral("language_Add_ChengYu"), QStringLiteral("添加成语"), parent, NextY)
    , timer_Tips_Waiting(TipsMs, true, this)
{
    connect(&timer_Tips_Waiting, &ClockTimer::timeout, this, [this] { FunHideTips(); });
}

// Walks the idiom once with a cursor into the positions, so these must ascend: a position already
// passed would never match and would block those after it. For 一心一意 with "1" and "3" the result is
// 一, two spaces, 一, two spaces.
QString Face_L_Add_ChengYu::FunBlankText(const QString &idiom, const QStringList &positions)
{
    QString text;
    qsizetype next = 0;
    for (qsizetype k = 0; k < idiom.size(); ++k) {
        if (next < positions.size() && positionOf(positions.at(next)) == k) {
            text += Blank;
            ++next;
        } else {
            text += idiom.at(k);
        }
    }
    return text;
}

// For 一心一意 the positions "1","3" with the word 心意 fit. The order "3","1" does not, and neither
// does the word 意心, because the filling is rebuilt in reading order and compared as a whole.
bool Face_L_Add_ChengYu::FunPatternFits(const QString &idiom, const QString &word, const QStringList &positions)
{
    if (positions.size() != PatternBlanks)
        return false;
    QString own;
    int previous = -1;
    for (const QString &digit : positions) {
        const int place = positionOf(digit);
        // Starting previous at -1 lets one comparison refuse three cases: an unreadable digit
        // (also -1), a repeated position and a descending one. The second test keeps
        // idiom.at(place) in range.
        if (place <= previous || place >= idiom.size())
            return false;
        // Half a surrogate pair is no character to blank out.
        if (idiom.at(place).isSurrogate())
            return false;
        own += idiom.at(place);
        previous = place;
    }
    return own == word;
}

void Face_L_Add_ChengYu::FunShowFaceLayout()
{
    TwoStepEditor::FunShowFaceLayout();
    const double h = Var_Basic::Screen_Show_Height;
    if (DisplayObject *panel = part(PanelPath)) {
        panel->setVisible(false);
        // With its children out of the way, a tap on a line of text counts as a tap on the panel
        // itself and closes it.
        panel->setMouseChildren(false);
        panel->addEventListener(EventType::Click, [this](Event &) { FunCloseOtherAnswer(); }, this);
        if (DisplayObject *back = part(PanelPath + QStringLiteral(".mc_Back")))
            back->setHeight(h - PanelBackOffset);
        if (DisplayObject *content = part(PanelPath + QStringLiteral(".mc_Show")))
            content->setMask(part(PanelPath + QStringLiteral(".mc_Mask")));
    }
    if (DisplayObject *tips = part(TipsPath))
        tips->setVisible(false);
    int_HasShow_List = 0;
    int_Tips_Waiting = 0;
}

// An empty result means the text is accepted; anything else is the message to show. Empty input is
// tested first because it would also fail the length test and get the less fitting message.
QString Face_L_Add_ChengYu::FunCheckInput(const QString &typed) const
{
    if (typed.isEmpty())
        return QStringLiteral("添加成语不能为空");
    if (typed.size() < MinLength)
        return QStringLiteral("添加成语不能小于四个字");
    return QString();
}

void Face_L_Add_ChengYu::FunSearchWords(const QString &typed)
{
    Show_Loading::FunShow(QStringLiteral("搜索词语..."));
    // Kept for the time of the search; FunSearchDone replaces it with the idiom the request
    // carries, so the rows match the answer.
    str_Search_Words = typed;
    net_Search = new Net_L_ChengYu_Search(typed, [this] { FunSearchDone(); }, [this] { FunSearchFailed(); }, this);
}

void Face_L_Add_ChengYu::FunSearchDone()
{
    // The loading notice goes before the null test, so it does not stay up when the request object
    // is gone.
    Show_Loading::FunRemove();
    const Net_L_ChengYu_Search *search = net_Search;
    if (!search)
        return;
    str_Search_Words = search->str_Search_Words;
    int_Max_WordsNum = search->int_Max_WordsNum;
    // Emptied together and, below, filled together, so that one index means the same pattern in
    // all five lists.
    arr_Words_Answer.clear();
    arr_Words_AnswerPlace.clear();
    arr_Words_OtherAnswerNum.clear();
    arr_Words_OtherAnswer_Words.clear();
    arr_Words_OtherAnswer.clear();
    // Only the patterns the drill can run are listed; the one offered first
    // is then the search's rule over those.
    int_Now_Choose = -1;
    // The reply's lists may differ in length. The shortest one sets the loop's end, so the at()
    // calls below stay within each of them.
    const int patterns = std::min<int>({int(search->arr_Words_Answer.size()), int(search->arr_Words_AnswerPlace.size()),
                                        int(search->arr_Words_OtherAnswer_Words.size()),
                                        int(search->arr_Words_OtherAnswer.size())});
    for (int p = 0; p < patterns; ++p) {
        if (!FunPatternFits(str_Search_Words, search->arr_Words_Answer.at(p), search->arr_Words_AnswerPlace.at(p)))
            continue;
        const QStringList &others = search->arr_Words_OtherAnswer_Words.at(p);
        const QStringList &fillings = search->arr_Words_OtherAnswer.at(p);
        // Each other idiom needs its own filling, as the count shown in the row comes from one
        // list and the stored answers from the other.
        if (others.size() != fillings.size())
            continue;
        // The index is taken before the append, so it counts listed patterns and not those of the
        // reply. If the reply's pattern 0 is dropped and pattern 1 is within the limit, the choice
        // is 0.
        if (int_Now_Choose == -1 && others.size() <= int_Max_WordsNum)
            int_Now_Choose = int(arr_Words_Answer.size());
        arr_Words_Answer << search->arr_Words_Answer.at(p);
        arr_Words_AnswerPlace << search->arr_Words_AnswerPlace.at(p);
        arr_Words_OtherAnswerNum << int(others.size());
        arr_Words_OtherAnswer_Words << others;
        arr_Words_OtherAnswer << fillings;
    }
    int_Words_DoTypeNum = int(arr_Words_Answer.size());
    // The -1 served as "none found yet" and must not stay. With an empty list 0 is still out of
    // range, and FunAddWords then stores nothing.
    if (int_Now_Choose == -1)
        int_Now_Choose = 0;
    FunShowStep2();
}

void Face_L_Add_ChengYu::FunShowList()
{
    // Clearing first makes a repeated call rebuild the rows instead of stacking new ones on the
    // old.
    FunRemoveList();
    DisplayObject *rows = part(RowsPath);
    const SymbolLibrary &library = SymbolLibrary::instance();
    for (int p = 0; p < int_Words_DoTypeNum && rows; ++p) {
        auto *row = library.create(QStringLiteral("language_Add_ChengYu_Item"));
        // Stopping here, rather than skipping, keeps a row's place in arr_List_Item equal to its
        // pattern index, which FunDrawChoose relies on.
        if (!row)
            break;
        rows->addChild(row);
        row->setPos(0, RowHeight * p);
        arr_List_Item << row;

        const QStringList &positions = arr_Words_AnswerPlace.at(p);
        auto *words = row->child<TextField>(QStringLiteral("txt_Words"));
        Ass_Text::FunAss(words, FunBlankText(str_Search_Words, positions));
        Ass_Text::FunAss(row->child<TextField>(QStringLiteral("txt_Num")),
                         QString::number(arr_Words_OtherAnswerNum.at(p)));
        const double left = words ? words->x() : 0;
        for (int b = 0; b < PatternBlanks; ++b) {
            DisplayObject *box = row->childByName(QStringLiteral("mc_Word%1").arg(b));
            if (!box)
                continue;
            const int place = positionOf(positions.at(b));
            // The second gap lies one cell further right: the first blank
            // takes two cells.
            box->setX(left + CellGutter + CellWidth * (place + 1 + b));
            // With positions 1 and 3 the boxes stand at left + 2 + 36.1 * 2 = left + 74.2 and left
            // + 2 + 36.1 * 5 = left + 182.5, each the middle of its two-cell gap plus the gutter.
            Ass_Text::FunAss(box->child<TextField>(QStringLiteral("txt_Word")), str_Search_Words.mid(place, 1));
        }
        if (DisplayObject *choose = row->childByName(QStringLiteral("mc_ChooseBtn")))
            choose->addEventListener(EventType::Click, [this, p](Event &) { FunChoose(p); }, this);
        if (DisplayObject *other = row->childByName(QStringLiteral("mc_OtherAnswerBtn")))
            other->addEventListener(EventType::Click, [this, p](Event &) { FunShowOtherAnswer(p); }, this);
    }
    int_HasShow_List = 1;
    FunDrawChoose();
    // With no pattern listed there is nothing to store.
    FunSetConfirm(!arr_List_Item.isEmpty());
    num_ListShow_Height = RowHeight * arr_List_Item.size();
    FunStartListMove();
}

void Face_L_Add_ChengYu::FunRemoveList()
{
    FunHideTips();
    ViewKit::FunTakeDownAll(arr_List_Item, this);
    int_HasShow_List = 0;
}

void Face_L_Add_ChengYu::FunDrawChoose()
{
    for (int p = 0; p < arr_List_Item.size(); ++p) {
        if (!arr_List_Item.at(p))
            continue;
        if (auto *mark = arr_List_Item.at(p)->child<MovieClip>(QStringLiteral("mc_Choose")))
            mark->gotoAndStop(p == int_Now_Choose ? ChooseFramePicked : ChooseFrameOther);
    }
}

// A count equal to the limit can still be picked. Above it the choice stays as it was and the tip
// appears by the tapped row.
void Face_L_Add_ChengYu::FunChoose(int pattern)
{
    if (pattern < 0 || pattern >= arr_Words_OtherAnswerNum.size())
        return;
    if (arr_Words_OtherAnswerNum.at(pattern) <= int_Max_WordsNum) {
        int_Now_Choose = pattern;
        FunDrawChoose();
        return;
    }
    auto *tips = part<MovieClip>(TipsPath);
    if (!tips)
        return;
    // Stopping before the start below gives a second refused tap its full time, instead of the
    // rest of the first one's.
    timer_Tips_Waiting.stop();
    tips->setVisible(true);
    if (pattern == 0) {
        tips->gotoAndStop(TipsFrameFirst);
        tips->setY(TipsFirstY);
    } else {
        tips->gotoAndStop(TipsFrameRow);
        // Pattern 3, for example, puts the tip at 90 * 3 + 32 = 302. The first row has its own
        // frame and height.
        tips->setY(RowHeight * pattern + TipsRowY);
    }
    int_Tips_Waiting = 1;
    timer_Tips_Waiting.start();
}

void Face_L_Add_ChengYu::FunHideTips()
{
    timer_Tips_Waiting.stop();
    int_Tips_Waiting = 0;
    // The screen is tested before part() is called; without one, just the timer and the flag are
    // reset.
    if (DisplayObject *tips = screen() ? part(TipsPath) : nullptr)
        tips->setVisible(false);
}

// A pattern without other idioms opens nothing. Otherwise the lines are built anew on each call,
// and the back key closes the panel until FunCloseOtherAnswer gives it back.
void Face_L_Add_ChengYu::FunShowOtherAnswer(int pattern)
{
    if (pattern < 0 || pattern >= arr_Words_OtherAnswer_Words.size() || arr_Words_OtherAnswerNum.at(pattern) == 0)
        return;
    DisplayObject *panel = part(PanelPath);
    DisplayObject *content = part(PanelPath + QStringLiteral(".mc_Show"));
    if (!panel || !content)
        return;
    // Takes away the lines of a pattern shown before, which would otherwise lie under the new
    // ones.
    FunCloseOtherAnswer();
    const SymbolLibrary &library = SymbolLibrary::instance();
    const QColor blank = library.color(QStringLiteral("targetInkChosen"));
    const QColor other = library.color(QStringLiteral("wordInkChosen"));
    const QStringList &idioms = arr_Words_OtherAnswer_Words.at(pattern);
    QList<int> places;
    for (const QString &digit : arr_Words_AnswerPlace.at(pattern))
        places << positionOf(digit);
    int_Show_Text_Num = std::min<int>(int(idioms.size()), PanelMaxLines);
    for (int k = 0; k < int_Show_Text_Num; ++k) {
        auto *line = new TextField;
        content->addChild(line);
        line->setFieldSize(PanelLineWidth, PanelLineHeight);
        line->setPos(PanelLineX, PanelLineTop + PanelLineStep * k);
        Ass_Text::FunAss(line, idioms.at(k));
        line->setFontSize(PanelTextSize);
        line->setAlign(TextField::Align::Center);
        // The whole line gets its colour first, then the blanked places are coloured over it.
        line->setColor(other);
        for (const int place : std::as_const(places)) {
            // The positions were checked against the searched idiom, not against this one, which
            // may be shorter.
            if (place >= 0 && place < idioms.at(k).size())
                line->setRangeColor(place, 1, blank);
        }
        arr_Show_Text << line;
    }
    const double height = PanelLineStep * int_Show_Text_Num + PanelPadding;
    // The backing has the height of the content, while mask and frame stop at what the screen
    // allows. Three lines give 60 * 3 + 50 = 230; eight give 530, which is cut to the screen
    // height less 220 where that is smaller.
    const double window = std::min(Var_Basic::Screen_Show_Height - PanelWindowOffset, height);
    if (DisplayObject *back = content->childByName(QStringLiteral("mc_Back")))
        back->setHeight(height);
    content->setY(PanelContentY);
    if (DisplayObject *mask = part(PanelPath + QStringLiteral(".mc_Mask")))
        mask->setHeight(window);
    if (DisplayObject *box = part(PanelPath + QStringLiteral(".mc_Box")))
        box->setHeight(window);
    panel->setVisible(true);
    holdBackKey([this] { FunCloseOtherAnswer(); });
}

void Face_L_Add_ChengYu::FunCloseOtherAnswer()
{
    // Read before the panel is hidden, since afterwards the answer would be false. It limits
    // FunRegisterBack to a real closing; a call with the panel already shut leaves the back key
    // alone.
    const bool wasShown = otherAnswerShown();
    for (const QPointer<TextField> &line : std::as_const(arr_Show_Text)) {
        if (line)
            line->destroyLater();
    }
    arr_Show_Text.clear();
    int_Show_Text_Num = 0;
    if (DisplayObject *panel = screen() ? part(PanelPath) : nullptr)
        panel->setVisible(false);
    if (wasShown)
        FunRegisterBack();
}

bool Face_L_Add_ChengYu::otherAnswerShown() const
{
    const DisplayObject *panel = screen() ? part(PanelPath) : nullptr;
    return panel && panel->isVisible();
}

void Face_L_Add_ChengYu::FunAddWords()
{
    if (int_Now_Choose < 0 || int_Now_Choose >= int_Words_DoTypeNum)
        return;
    // The idiom's own filling comes first, then those of the other idioms, joined with '|'. For
    // 一心一意 blanked at 1 and 3 the row holds a text starting with 心意, the idiom, and "13".
    QStringList fillings{arr_Words_Answer.at(int_Now_Choose)};
    fillings << arr_Words_OtherAnswer.at(int_Now_Choose);
    const QStringList &positions = arr_Words_AnswerPlace.at(int_Now_Choose);
    // Clearing first leaves one row in the record, even if an earlier one was still there.
    obj_AddExam->clearRows();
    obj_AddExam->addRow(fillings.join(QLatin1Char('|')), str_Search_Words, positions.join(QString()));
    FunHandOver();
}

void Face_L_Add_ChengYu::FunLeaveStep2()
{
    FunCloseOtherAnswer();
}

void Face_L_Add_ChengYu::FunRemoveParts()
{
    timer_Tips_Waiting.stop();
    if (DisplayObject *panel = screen() ? part(PanelPath) : nullptr)
        panel->removeEventListeners(this);
    // Runs ahead of the base's removal because it looks the panel up on the screen and may
    // register the back key again.
    FunCloseOtherAnswer();
    TwoStepEditor::FunRemoveParts();
}
