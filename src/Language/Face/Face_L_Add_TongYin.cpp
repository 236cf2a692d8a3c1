/*
 * Picks a target character in each found word, proposes other characters of the same reading as
 * wrong choices, and hands over one item per word. FunSearchOver copies the reply into lists
 * indexed by word; FunShowList gives each row a default target through FunDefaultTarget and
 * FunSetTarget and draws it. WordBtn and OptionBtn change only the row's state and redraw it with
 * FunShowListItem. FunAddExam reads that state, so it has to run before FunRemoveList clears it.
 */
#include "Language/Face/Face_L_Add_TongYin.h"

#include "Language/Face/DrillView.h"
#include "Language/Net/Net_L_TongYin_Search.h"
#include "Platform/Event.h"
#include "Platform/MovieClip.h"
#include "Platform/SymbolLibrary.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Show/Show_Loading.h"

#include <QHash>

#include <algorithm>
#include <utility>

namespace {

const QString ItemSymbol = QStringLiteral("language_Add_TongYin_Item");

// Splits one character's reading text at "|" and drops empty parts: "a||b" gives {a, b}. An empty
// text gives an empty list, which the callers take as a character of unknown reading.
QStringList readingsOf(const QString &text)
{
    QStringList readings;
    for (const QString &reading : text.split(QLatin1Char('|'))) {
        if (!reading.isEmpty())
            readings << reading;
    }
    return readings;
}

TextField *wordField(DisplayObject *cell)
{
    return cell ? cell->child<TextField>(QStringLiteral("txt_Word")) : nullptr;
}

} // namespace

Face_L_Add_TongYin::Face_L_Add_TongYin(DisplayObject *parent)
    : TwoStepEditor(QStringLiteral("language_Add_TongYin"), QStringLiteral("添加同音字"), parent)
{
}

// An empty result means the text is accepted. Trimming serves this test only; the search gets the
// text as typed.
QString Face_L_Add_TongYin::FunCheckInput(const QString &typed) const
{
    // Blanks alone would search only empty pieces.
    if (typed.trimmed().isEmpty())
        return QStringLiteral("添加词语不能为空");
    return QString();
}

void Face_L_Add_TongYin::FunSearchWords(const QString &typed)
{
    Show_Loading::FunShow(QStringLiteral("搜索词语..."));
    m_search = new Net_L_TongYin_Search(
        FunJoinQuery(typed), [this] { FunSearchOver(); },
        [this] {
            m_search = nullptr;
            FunSearchFailed();
        },
        this);
}

void Face_L_Add_TongYin::FunSearchOver()
{
    Show_Loading::FunRemove();
    // The member is cleared at once while the local pointer still reaches the results. A search
    // that is already gone leaves all lists empty.
    const Net_L_TongYin_Search *search = std::exchange(m_search, nullptr);
    arr_Words.clear();
    arr_Words_PinYin.clear();
    arr_PinYin.clear();
    arr_PinYin_Word.clear();
    // FunDefaultTarget is asked here while later words are still missing from arr_Words. That is
    // enough for a yes or no, because a word's own readings are already counted; the target itself
    // is worked out again in FunShowList, when all words are in.
    for (int i = 0; search && i < search->int_Words_Num; ++i) {
        arr_Words << search->arr_Words.value(i);
        arr_Words_PinYin << search->arr_Words_PinYin.value(i);
        // A word without one character of known reading has no target to
        // blank out: it gets no row rather than an item without a word.
        if (FunDefaultTarget(int(arr_Words.size()) - 1).position < 0) {
            // Both lists lose their last entry, or the readings of the following words would shift
            // by one.
            arr_Words.removeLast();
            arr_Words_PinYin.removeLast();
        }
    }
    int_Words_Num = int(arr_Words.size());
    for (int g = 0; search && g < search->int_PinYin_Num; ++g) {
        arr_PinYin << search->arr_PinYin.value(g);
        arr_PinYin_Word << search->arr_PinYin_Word.value(g);
    }
    int_PinYin_Num = int(arr_PinYin.size());
    FunShowStep2();
}

QStringList Face_L_Add_TongYin::FunRowCharacters(int row) const
{
    return DrillView::FunCharacters(arr_Words.value(row));
}

// Chooses the character and reading that occur most often among all found words, since those have
// the most likely partners. With reading texts "a|b" and "c" in row 0 and "b" in another word, the
// counts are a 1, b 2, c 1, so row 0 gets position 0 with reading b. A negative position means
// that no character of the word has a reading.
Face_L_Add_TongYin::Target Face_L_Add_TongYin::FunDefaultTarget(int row) const
{
    // Every reading of every character of every found word, repeats kept.
    QHash<QString, int> pool;
    for (int w = 0; w < arr_Words.size(); ++w) {
        const QStringList texts = arr_Words_PinYin.value(w);
        // Reading texts and characters pair by index, so the shorter list sets the limit.
        const qsizetype read = std::min(texts.size(), FunRowCharacters(w).size());
        for (qsizetype k = 0; k < read; ++k) {
            for (const QString &reading : readingsOf(texts.at(k)))
                ++pool[reading];
        }
    }
    // Only a position that holds a character can be the target; a reply with
    // more reading texts than characters names no character past the word.
    const QStringList texts = arr_Words_PinYin.value(row);
    const qsizetype read = std::min(texts.size(), FunRowCharacters(row).size());
    Target best;
    int bestCount = 0;
    for (qsizetype k = 0; k < read; ++k) {
        for (const QString &reading : readingsOf(texts.at(k))) {
            // Strictly greater: on a tie the earlier character, and within it the earlier reading,
            // wins.
            if (const int count = pool.value(reading); count > bestCount) {
                bestCount = count;
                best = {int(k), reading};
            }
        }
    }
    return best;
}

// Collects the wrong choices for a target, leaving out the target itself, and a tick state for
// each; options and ticks have the same length.
Face_L_Add_TongYin::Proposals Face_L_Add_TongYin::FunAssOptionsData(const QString &target,
                                                                    const QString &reading) const
{
    Proposals made;
    // Each character once: a wrong choice shown twice would be offered twice.
    const auto propose = [&](const QString &character) {
        if (made.options.size() < MaxProposals && !character.isEmpty() && character != target
            && !made.options.contains(character))
            made.options << character;
    };
    // Characters from the found words come first, so they take the places that are ticked from the
    // start and are the last to be cut off by MaxProposals.
    for (int w = 0; w < arr_Words.size(); ++w) {
        const QStringList characters = FunRowCharacters(w);
        const QStringList texts = arr_Words_PinYin.value(w);
        for (qsizetype k = 0; k < std::min(texts.size(), characters.size()); ++k) {
            if (readingsOf(texts.at(k)).contains(reading))
                propose(characters.at(k));
        }
    }
    // The reply's own group for this reading fills the remaining places; a reading without a group
    // adds nothing.
    if (const qsizetype group = arr_PinYin.indexOf(reading); group >= 0) {
        for (const QString &character : arr_PinYin_Word.value(group))
            propose(character);
    }
    for (qsizetype n = 0; n < made.options.size(); ++n)
        made.ticks << (n < MaxTicked ? Ticked : Unticked);
    return made;
}

void Face_L_Add_TongYin::FunShowList()
{
    FunRemoveList();
    DisplayObject *clip = listClip();
    if (!clip)
        return;
    // A fresh list starts at its top.
    if (const DisplayObject *mask = listMask())
        clip->setY(mask->y());
    SymbolLibrary &library = SymbolLibrary::instance();
    for (int i = 0; i < int_Words_Num; ++i) {
        // The row's entries must exist before FunSetTarget is called, because it ignores a row
        // number past the end of these lists.
        arr_Words_ChooseNum << -1;
        arr_Words_ChoosePinYin << QString();
        arr_Words_ShowOptions << QStringList();
        arr_Words_ChooseOptions << QList<int>();
        const Target target = FunDefaultTarget(i);
        FunSetTarget(i, target.position, target.reading);
        DisplayObject *item = library.createAs<DisplayObject>(ItemSymbol);
        // An item that could not be created is stored as well, so that the index in arr_List_Item
        // stays the row number.
        arr_List_Item << item;
        if (!item)
            continue;
        item->setY(i * RowHeight);
        for (int k = 0; k < MaxCells; ++k) {
            // The handlers keep the row and cell numbers rather than the texts, and look up the
            // row's state at the moment of the tap.
            FunWireCell(item->childByName(QStringLiteral("mc_Word%1").arg(k)), [this, i, k] { WordBtn(i, k); });
            FunWireCell(item->childByName(QStringLiteral("mc_Optins%1").arg(k)), [this, i, k] { OptionBtn(i, k); });
        }
        clip->addChild(item);
        FunShowListItem(item, i);
    }
    int_HasShow_List = 1;
    num_ListShow_Height = int_Words_Num * RowHeight;
    FunStartListMove();
}

void Face_L_Add_TongYin::FunWireCell(DisplayObject *cell, std::function<void()> onTap)
{
    if (!cell)
        return;
    cell->setMouseChildren(false);
    // Held weakly: once the pressed picture is destroyed, or if the cell has none, the press
    // handlers do nothing.
    const QPointer<DisplayObject> press = cell->childByName(QStringLiteral("mc_Press"));
    const auto showPressed = [press](bool on) {
        if (press)
            press->setVisible(on);
    };
    cell->addEventListener(EventType::PressStart, [showPressed](Event &) { showPressed(true); }, this);
    cell->addEventListener(EventType::PressEnd, [showPressed](Event &) { showPressed(false); }, this);
    cell->addEventListener(EventType::Click, [onTap = std::move(onTap)](Event &) { onTap(); }, this);
}

void Face_L_Add_TongYin::FunRemoveList()
{
    ViewKit::FunTakeDownAll(arr_List_Item, this);
    // The choices last only as long as the rows. The found words stay, and a list shown again
    // starts from the default targets and ticks.
    arr_Words_ChooseNum.clear();
    arr_Words_ChoosePinYin.clear();
    arr_Words_ShowOptions.clear();
    arr_Words_ChooseOptions.clear();
    int_HasShow_List = 0;
}

// Target, reading, options and ticks change together, because the options depend on the reading.
// Any ticks set by hand in this row are lost when its target changes.
void Face_L_Add_TongYin::FunSetTarget(int row, int position, const QString &reading)
{
    if (row < 0 || row >= arr_Words_ChooseNum.size())
        return;
    const Proposals proposals = FunAssOptionsData(FunRowCharacters(row).value(position), reading);
    arr_Words_ChooseNum[row] = position;
    arr_Words_ChoosePinYin[row] = reading;
    arr_Words_ShowOptions[row] = proposals.options;
    arr_Words_ChooseOptions[row] = proposals.ticks;
}

void Face_L_Add_TongYin::FunShowListItem(DisplayObject *item, int row)
{
    if (!item)
        return;
    const QStringList characters = FunRowCharacters(row);
    for (int k = 0; k < MaxCells; ++k) {
        auto *cell = item->child<MovieClip>(QStringLiteral("mc_Word%1").arg(k));
        if (!cell)
            continue;
        // Cells past the end of the word are hidden and given an empty text, so a redraw leaves
        // nothing of an earlier state behind; the option cells below follow the same rule.
        cell->setVisible(k < characters.size());
        cell->gotoAndStop(k == arr_Words_ChooseNum.value(row) ? TargetFrame : OtherFrame);
        Ass_Text::FunAss(wordField(cell), characters.value(k));
    }
    const QStringList options = arr_Words_ShowOptions.value(row);
    const QList<int> ticks = arr_Words_ChooseOptions.value(row);
    for (int n = 0; n < MaxCells; ++n) {
        auto *cell = item->child<MovieClip>(QStringLiteral("mc_Optins%1").arg(n));
        if (!cell)
            continue;
        cell->setVisible(n < options.size());
        cell->gotoAndStop(ticks.value(n) == Ticked ? TargetFrame : OtherFrame);
        Ass_Text::FunAss(wordField(cell), options.value(n));
    }
    Ass_Text::FunAss(item->child<TextField>(QStringLiteral("txt_PinYin")), arr_Words_ChoosePinYin.value(row));
}

void Face_L_Add_TongYin::WordBtn(int row, int position)
{
    const QStringList texts = arr_Words_PinYin.value(row);
    // A character the reply gave no reading for cannot be blanked out by its
    // reading; the row stays as it is.
    if (position >= FunRowCharacters(row).size() || position >= texts.size())
        return;
    const QStringList readings = readingsOf(texts.at(position));
    if (readings.isEmpty())
        return;
    // A tapped character gets its first reading, not its most frequent one: for "a|b" that is a,
    // even if b was the default.
    FunSetTarget(row, position, readings.first());
    FunShowListItem(arr_List_Item.value(row), row);
}

void Face_L_Add_TongYin::OptionBtn(int row, int index)
{
    if (row < 0 || row >= arr_Words_ChooseOptions.size())
        return;
    QList<int> &ticks = arr_Words_ChooseOptions[row];
    if (index < 0 || index >= ticks.size())
        return;
    // The tap is applied first and the limit enforced afterwards, so the option just tapped keeps
    // its tick.
    ticks[index] = ticks[index] == Ticked ? Unticked : Ticked;
    if (ticks.count(Ticked) > MaxTicked) {
        // Gives up the last ticked option other than the tapped one. Were MaxTicked 3, with 0, 1
        // and 2 ticked, a tap on 4 would untick 2 and leave 0, 1 and 4. One removal is enough,
        // since a tap adds at most one tick.
        for (qsizetype n = ticks.size() - 1; n >= 0; --n) {
            if (n != index && ticks[n] == Ticked) {
                ticks[n] = Unticked;
                break;
            }
        }
    }
    FunShowListItem(arr_List_Item.value(row), row);
}

void Face_L_Add_TongYin::FunAddWords()
{
    FunAddExam();
}

void Face_L_Add_TongYin::FunAddExam()
{
    // Starts from an empty set, so confirming again does not add the same items twice.
    obj_AddExam->clearRows();
    for (int i = 0; i < int_Words_Num; ++i) {
        // Only ticked options become wrong choices; if all are unticked, the word is still handed
        // over with an empty list.
        QStringList wrong;
        const QStringList options = arr_Words_ShowOptions.value(i);
        const QList<int> ticks = arr_Words_ChooseOptions.value(i);
        for (qsizetype n = 0; n < options.size(); ++n) {
            if (ticks.value(n) == Ticked)
                wrong << options.at(n);
        }
        // The chosen position is turned back into its character here, with the same splitting that
        // the row and the targets use, so a character outside the basic plane is not cut in half.
        obj_AddExam->addRow(FunRowCharacters(i).value(arr_Words_ChooseNum.value(i)), arr_Words.value(i),
                            arr_Words_ChoosePinYin.value(i), wrong);
    }
    FunHandOver();
}
