/*
 * Lets the user search for words, tick or add candidate answers for each, and hand the choice
 * over. FunSearchOver fills the parallel arr_Words lists with one entry per word, and FunShowList
 * builds one row per entry, whose listeners capture the same indexes. The panel for own candidates
 * changes these lists and then has the whole list rebuilt. A word without a ticked candidate locks
 * "确定"; once it is free, FunAddWords joins the ticked answers of each word into one row.
 */
#include "Language/Face/WordAnswerEditor.h"

#include "Language/Face/DrillView.h"
#include "Platform/Keyboard.h"
#include "Platform/MovieClip.h"
#include "Platform/SymbolLibrary.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/Var_Basic.h"

namespace {
// The first pair are frames of a candidate clip, the second frames of a row's add button; the
// equal numbers belong to different symbols.
constexpr int FrameTicked = 1;
constexpr int FrameUnticked = 2;
constexpr int FrameUp = 1;
constexpr int FramePressed = 2;
const QString AddButton = QStringLiteral("mc_AddBtn");
const QString PanelPath = QStringLiteral("mc_Step2.mc_AddWords");
} // namespace

WordAnswerEditor::WordAnswerEditor(const Names &names, DisplayObject *parent)
    : TwoStepEditor(names.screenSymbol, names.title, parent)
    , m_names(names)
{
}

QPointF WordAnswerEditor::FunCandidatePos(int j)
{
    return {CandidateX + CandidateColumn * (j % 2), CandidateY + CandidateLine * (j / 2)};
}

// Adds one CandidateLine for each started pair after the first: n = 2 adds (2 - 1) / 2 = 0 lines,
// n = 3 and 4 add one, n = 5 adds two.
double WordAnswerEditor::FunRowHeight(int n)
{
    // Truncated toward zero: no candidate is as high as one or two.
    return RowHeight + CandidateLine * ((n - 1) / 2);
}

// Returns the tip of the first rule the candidate breaks, or an empty string when it may be added.
// The empty test comes first because an empty text would otherwise get the length tip.
QString WordAnswerEditor::FunCheckOwn(const Names &names, const QString &typed, const QString &word,
                                      const QStringList &listed)
{
    if (typed.isEmpty())
        return names.emptyTip;
    // The drill takes "|" as the end of an answer and "&" as the start of
    // its note, so such a candidate would never be matched as typed.
    if (typed.contains(QLatin1Char('|')) || typed.contains(QLatin1Char('&')))
        return names.markTip;
    // The drill has one box per character of the word; a candidate of as
    // many UTF-16 units but other characters (an emoji) never fills them.
    if (typed.size() != word.size()
        || DrillView::FunCharacters(typed).size() != DrillView::FunCharacters(word).size())
        return names.lengthTip;
    // The comparison is exact, so texts that differ only in case count as different candidates.
    if (listed.contains(typed))
        return names.listedTip;
    return QString();
}

MovieClip *WordAnswerEditor::candidateOf(int i, int j) const
{
    // value() yields an empty list or a null pointer for an index out of range, so a caller only
    // has to test for null.
    return arr_Words_CandidateMovie.value(i).value(j);
}

DisplayObject *WordAnswerEditor::panel() const
{
    return part(PanelPath);
}

TextField *WordAnswerEditor::panelInput() const
{
    return part<TextField>(PanelPath + QStringLiteral(".txt_Words"));
}

TextField *WordAnswerEditor::panelTips() const
{
    return part<TextField>(PanelPath + QStringLiteral(".txt_Tips"));
}

// --- step 1 ------------------------------------------------------------------------

void WordAnswerEditor::FunShowFaceLayout()
{
    TwoStepEditor::FunShowFaceLayout();
    if (DisplayObject *addWords = panel())
        addWords->setVisible(false);
    if (DisplayObject *back = part(PanelPath + QStringLiteral(".mc_Back")))
        back->setHeight(Var_Basic::Screen_Show_Height - PanelTop);
}

QString WordAnswerEditor::FunCheckInput(const QString &typed) const
{
    // Blanks alone are searched: only nothing at all is refused.
    return typed.isEmpty() ? QStringLiteral("添加词语不能为空") : QString();
}

void WordAnswerEditor::FunSearchWords(const QString &typed)
{
    // The overlay stays up until the answer arrives, when FunSearchOver or FunSearchFailed removes
    // it.
    Show_Loading::FunShow(QStringLiteral("搜索词语..."));
    FunStartSearch(FunJoinQuery(typed));
}

void WordAnswerEditor::FunSearchOver(const QStringList &words, const QList<QStringList> &candidates,
                                     const QList<QList<int>> &ticks)
{
    Show_Loading::FunRemove();
    arr_Words.clear();
    arr_Words_CandidateNum.clear();
    arr_Words_Candidate.clear();
    arr_Words_CandidateChoose.clear();
    for (qsizetype i = 0; i < words.size(); ++i) {
        // An item without a word would be stored with no boxes to write in.
        if (words.at(i).isEmpty())
            continue;
        QStringList kept;
        QList<int> chosen;
        // The answer is read by its own index i, while the lists below grow by appending. After a
        // skipped word the two indexes differ, so i must not be used to address the arr_Words
        // lists here.
        const QStringList given = candidates.value(i);
        for (qsizetype j = 0; j < given.size(); ++j) {
            // An empty answer never matches; it would only show as an empty tick.
            if (given.at(j).isEmpty())
                continue;
            kept << given.at(j);
            // A missing tick counts as 1: two candidates with the ticks {0} start as unticked and
            // ticked. j also counts skipped empty candidates, which keeps each tick with its own
            // candidate.
            chosen << (ticks.value(i).value(j, 1) != 0 ? 1 : 0);
        }
        arr_Words << words.at(i);
        arr_Words_CandidateNum << int(kept.size());
        arr_Words_Candidate << kept;
        arr_Words_CandidateChoose << chosen;
    }
    int_Words_Num = int(arr_Words.size());
    FunShowStep2();
}

// --- the list ----------------------------------------------------------------------

void WordAnswerEditor::FunShowList()
{
    // The row and candidate lists are only appended to below, so the old entries must be gone or
    // index i would reach a stale row.
    if (int_HasShow_List == 1)
        FunRemoveList();
    bool enabled = true;
    num_ListShow_Height = 0;
    DisplayObject *clip = listClip();
    SymbolLibrary &library = SymbolLibrary::instance();
    for (int i = 0; clip && i < int_Words_Num; ++i) {
        auto *row = library.createAs<DisplayObject>(m_names.itemSymbol);
        // A row that could not be created still takes its place as null, so that i means the same
        // word in both clip lists.
        arr_List_Item << row;
        arr_Words_CandidateMovie << QList<QPointer<MovieClip>>();
        if (!row)
            continue;
        row->setY(num_ListShow_Height);
        const int n = int(arr_Words_Candidate.value(i).size());
        for (int j = 0; j < n; ++j) {
            auto *candidate = library.createAs<MovieClip>(m_names.candidateSymbol);
            arr_Words_CandidateMovie[i] << candidate;
            if (!candidate)
                continue;
            row->addChild(candidate);
            candidate->setPos(FunCandidatePos(j));
            candidate->setMouseChildren(false);
            // The captured indexes stay valid because a change to the candidates takes the whole
            // list down and builds it again.
            candidate->addEventListener(EventType::Click, [this, i, j](Event &) { FunTickWordsBtn(i, j); }, this);
            FunShowCandidate(i, j);
        }
        FunShowWarning(i);
        // A single word without a ticked candidate is enough to disable "确定".
        enabled = enabled && FunJugeWords(i);

        const double h = FunRowHeight(n);
        if (DisplayObject *back = row->childByName(QStringLiteral("mc_Back")))
            back->setHeight(h);
        // These parts and those below are placed from the row's middle, so they move down by half
        // of what extra candidate lines add to its height.
        for (const QString &mark : {QStringLiteral("mc_Title"), QStringLiteral("mc_Tips")}) {
            if (DisplayObject *shown = row->childByName(mark))
                shown->setY(h / 2 - 32);
        }
        if (auto *words = row->child<TextField>(QStringLiteral("txt_Words"))) {
            words->setY(h / 2 - 16);
            Ass_Text::FunAss(words, arr_Words.at(i));
        }
        if (auto *add = row->child<MovieClip>(AddButton)) {
            add->setY(h / 2);
            add->setMouseChildren(false);
            add->gotoAndStop(FrameUp);
            add->addEventListener(EventType::PressStart, [add](Event &) { add->gotoAndStop(FramePressed); }, this);
            add->addEventListener(EventType::PressEnd, [add](Event &) { add->gotoAndStop(FrameUp); }, this);
            add->addEventListener(EventType::Click, [this, i](Event &) { FunShowAddWords(i); }, this);
        }
        // The running sum is the next row's y and, after the loop, the height of the whole list:
        // rows of 100 and 140 start at 0 and 100 and leave 240.
        num_ListShow_Height += h;
        clip->addChild(row);
    }
    int_HasShow_List = 1;
    FunSetConfirm(enabled);
    // Has to follow the loop, since the background and the drag range use the finished sum.
    FunStartListMove();
}

void WordAnswerEditor::FunRemoveList()
{
    for (const QPointer<DisplayObject> &row : std::as_const(arr_List_Item)) {
        if (!row)
            continue;
        // The add button comes with the row's symbol and is not in a list of its own, so its
        // listeners are taken off here before the row goes.
        if (DisplayObject *add = row->childByName(AddButton))
            add->removeEventListeners(this);
    }
    // Candidates are children of the rows and are taken down before them.
    for (QList<QPointer<MovieClip>> &candidates : arr_Words_CandidateMovie)
        ViewKit::FunTakeDownAll(candidates, this);
    arr_Words_CandidateMovie.clear();
    ViewKit::FunTakeDownAll(arr_List_Item, this);
    int_HasShow_List = 0;
    FunStopListMove();
}

bool WordAnswerEditor::FunJugeWords(int i) const
{
    // A word without candidates, or an index out of range, gives an empty list and so false.
    return arr_Words_CandidateChoose.value(i).contains(1);
}

void WordAnswerEditor::FunShowCandidate(int i, int j)
{
    MovieClip *candidate = candidateOf(i, j);
    if (!candidate)
        return;
    candidate->gotoAndStop(arr_Words_CandidateChoose.value(i).value(j) == 1 ? FrameTicked : FrameUnticked);
    Ass_Text::FunAss(candidate->child<TextField>(QStringLiteral("txt_Words")), arr_Words_Candidate.value(i).value(j));
}

void WordAnswerEditor::FunShowWarning(int i)
{
    DisplayObject *row = rowOf(i);
    if (DisplayObject *tips = row ? row->childByName(QStringLiteral("mc_Tips")) : nullptr)
        tips->setVisible(!FunJugeWords(i));
}

void WordAnswerEditor::FunTickWordsBtn(int i, int j)
{
    // The reference taken below needs both indexes to exist, so they are checked here and not left
    // to value() and its defaults.
    if (i < 0 || i >= arr_Words_CandidateChoose.size() || j < 0 || j >= arr_Words_CandidateChoose.at(i).size())
        return;
    int &tick = arr_Words_CandidateChoose[i][j];
    tick = tick == 1 ? 0 : 1;
    FunShowCandidate(i, j);
    FunShowWarning(i);
    bool enabled = true;
    // The other words are tested again as well, because a tick here frees "确定" only if none of
    // them lacks one.
    for (int w = 0; w < int_Words_Num; ++w)
        enabled = enabled && FunJugeWords(w);
    FunSetConfirm(enabled);
}

// --- own candidates ----------------------------------------------------------------

void WordAnswerEditor::FunShowAddWords(int i)
{
    // While the panel is open, taps on the add buttons are ignored, so its target word cannot
    // change under the typed text and the button listeners are not added twice.
    if (m_panelOpen || i < 0 || i >= int_Words_Num)
        return;
    DisplayObject *addWords = panel();
    if (!addWords)
        return;
    int_AddWords_Num = i;
    m_panelOpen = true;
    addWords->setVisible(true);
    if (TextField *tips = panelTips())
        tips->setText(QString());
    if (TextField *input = panelInput()) {
        input->setText(QString());
        Keyboard::instance()->raise(input);
    }
    if (DisplayObject *no = part(PanelPath + QStringLiteral(".btn_No")))
        no->addEventListener(EventType::Click, [this](Event &) { FunRemoveAddWords(); }, this);
    if (DisplayObject *yes = part(PanelPath + QStringLiteral(".btn_Yes")))
        yes->addEventListener(EventType::Click, [this](Event &) { AddWordsYesBtn(); }, this);
    // With the panel open, the back key closes it and leaves step 2 standing; FunRemoveAddWords
    // ends this with FunRegisterBack.
    holdBackKey([this] { FunRemoveAddWords(); });
}

void WordAnswerEditor::FunRemoveAddWords()
{
    // Leaving step 2 and removing the parts call this whether or not a panel is open, so a closed
    // one must change nothing.
    if (!m_panelOpen)
        return;
    m_panelOpen = false;
    int_AddWords_Num = -1;
    for (const QString &button : {QStringLiteral(".btn_No"), QStringLiteral(".btn_Yes")}) {
        if (DisplayObject *shown = part(PanelPath + button))
            shown->removeEventListeners(this);
    }
    if (DisplayObject *addWords = panel())
        addWords->setVisible(false);
    FunRegisterBack();
}

void WordAnswerEditor::AddWordsYesBtn()
{
    // Copied because FunRemoveAddWords sets int_AddWords_Num back to -1.
    const int i = int_AddWords_Num;
    if (!m_panelOpen || i < 0 || i >= int_Words_Num)
        return;
    if (TextField *tips = panelTips())
        tips->setText(QString());
    const TextField *input = panelInput();
    const QString typed = input ? input->text() : QString();
    const QString tip = FunCheckOwn(m_names, typed, arr_Words.at(i), arr_Words_Candidate.value(i));
    if (!tip.isEmpty()) {
        // On a refusal the panel stays open and the typed text is left as it was.
        Ass_Text::FunAss(panelTips(), tip);
        return;
    }
    // The rows go before the data changes and are built again afterwards, since another candidate
    // can raise the row and shift those below it. The clip is not sent back to the top, so the
    // user stays near the word.
    FunRemoveList();
    arr_Words_Candidate[i] << typed;
    // An own candidate starts ticked, which by itself gives the word the answer that "确定"
    // requires.
    arr_Words_CandidateChoose[i] << 1;
    arr_Words_CandidateNum[i] = int(arr_Words_Candidate.at(i).size());
    FunShowList();
    FunRemoveAddWords();
}

void WordAnswerEditor::FunLeaveStep2()
{
    // A panel left open would later add to a word of a list that is gone.
    FunRemoveAddWords();
}

// --- confirm and leaving -----------------------------------------------------------

void WordAnswerEditor::FunAddWords()
{
    // Rows left from an earlier confirm would otherwise be handed over a second time.
    obj_AddExam->clearRows();
    for (int i = 0; i < int_Words_Num; ++i) {
        QStringList ticked;
        const QStringList candidates = arr_Words_Candidate.value(i);
        for (qsizetype j = 0; j < candidates.size(); ++j) {
            if (arr_Words_CandidateChoose.value(i).value(j) == 1)
                ticked << candidates.at(j);
        }
        // Ticked answers share one field: with A and C ticked out of A, B and C it holds "A|C".
        // This is why FunCheckOwn refuses "|" inside an own candidate.
        obj_AddExam->addRow(ticked.join(QLatin1Char('|')), arr_Words.at(i), QString());
    }
    FunHandOver();
}

void WordAnswerEditor::FunRemoveParts()
{
    // The panel closes before the base class takes down the list whose word it refers to.
    FunRemoveAddWords();
    TwoStepEditor::FunRemoveParts();
}
