/*
 * Turns characters typed apart by blanks into a comma-joined query, and the reply into one exam
 * item per reading. FunCheckInput rejects text that FunSearchQuery would reduce to nothing,
 * FunSearchWords starts the search, and FunSearchOver filters the reply into parallel lists that
 * share one index per character. FunShowList draws its rows from those lists, and FunAddWords
 * builds the items from the same lists rather than from the rows, so readings that find no place
 * on a row are still handed over.
 */
#include "Language/Face/Face_L_Add_DuoYin.h"

#include "Language/Net/Net_L_DuoYin_Search.h"
#include "Platform/SymbolLibrary.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Show/Show_Loading.h"

namespace {

// Pieces that stand for no character: nothing between two blanks, or the
// query's own separator.
bool FunIsNoCharacter(const QString &piece)
{
    return piece.isEmpty() || piece == QLatin1String(",");
}

} // namespace

Face_L_Add_DuoYin::Face_L_Add_DuoYin(DisplayObject *parent)
    : TwoStepEditor(QStringLiteral("language_Add_DuoYin"), QStringLiteral("添加多音字"), parent)
{
}

QString Face_L_Add_DuoYin::FunSearchQuery(const QString &typed)
{
    // Two blanks in a row leave an empty piece between them: "长  好" splits into 长, an empty piece
    // and 好, and comes back as "长,好".
    QStringList pieces = typed.split(QLatin1Char(' '));
    pieces.removeIf(FunIsNoCharacter);
    return pieces.join(QLatin1Char(','));
}

QString Face_L_Add_DuoYin::FunCheckInput(const QString &typed) const
{
    if (typed.isEmpty())
        return QStringLiteral("添加字不能为空");
    // Only U+0020 separates; a character outside the basic plane counts as
    // two and is refused with the words.
    const QStringList pieces = typed.split(QLatin1Char(' '));
    for (const QString &piece : pieces) {
        if (piece.size() > 1)
            return QStringLiteral("请输入“字”，而不是“词”");
    }
    // Text made only of blanks and single commas passes the length test above, since no piece is
    // longer than one, yet it leaves nothing to search for.
    if (FunSearchQuery(typed).isEmpty())
        return QStringLiteral("添加字不能为空");
    return QString();
}

void Face_L_Add_DuoYin::FunSearchWords(const QString &typed)
{
    Show_Loading::FunShow(QStringLiteral("搜索词语..."));
    m_search = new Net_L_DuoYin_Search(
        FunSearchQuery(typed), [this] { FunSearchOver(); }, [this] { FunSearchOverFailed(); }, this);
}

void Face_L_Add_DuoYin::FunSearchOver()
{
    Show_Loading::FunRemove();
    const Net_L_DuoYin_Search *search = m_search;
    m_search = nullptr;
    int_Word_Num = 0;
    arr_Word.clear();
    arr_Word_PinyinNum.clear();
    arr_Word_Pinyin.clear();
    arr_Word_Words.clear();
    // If the search object is already gone, the loop is skipped and step 2 opens with an empty
    // list.
    for (int g = 0; search && g < search->int_Word_Num; ++g) {
        const QString character = search->arr_Word.value(g);
        // A group past the typed characters belongs to none of them.
        if (FunIsNoCharacter(character))
            continue;
        const QStringList readings = search->arr_Word_Pinyin.value(g);
        const QStringList words = search->arr_Word_Words.value(g);
        // Reading and example word are kept or dropped together, so index r means the same pair in
        // both lists. A character whose readings are all empty still gets an entry with a count of
        // 0: it has a row, but yields no item.
        QStringList kept;
        QStringList keptWords;
        for (int r = 0; r < readings.size(); ++r) {
            // A reading the pupil cannot build is no item and no choice.
            if (readings.at(r).isEmpty())
                continue;
            kept << readings.at(r);
            keptWords << words.value(r);
        }
        arr_Word << character;
        arr_Word_PinyinNum << int(kept.size());
        arr_Word_Pinyin << kept;
        arr_Word_Words << keptWords;
    }
    int_Word_Num = int(arr_Word.size());
    FunShowStep2();
}

void Face_L_Add_DuoYin::FunSearchOverFailed()
{
    m_search = nullptr;
    FunSearchFailed();
}

void Face_L_Add_DuoYin::FunShowList()
{
    FunRemoveList();
    DisplayObject *clip = listClip();
    if (!clip)
        return;
    const auto field = [](const DisplayObject *row, const QString &path) {
        return qobject_cast<TextField *>(row->findByPath(path));
    };
    for (int g = 0; g < int_Word_Num; ++g) {
        DisplayObject *row = SymbolLibrary::instance().create(QStringLiteral("language_Add_DuoYin_Item"));
        clip->addChild(row);
        row->setPos(0, RowHeight * g);
        Ass_Text::FunAss(field(row, QStringLiteral("mc_Word.txt_Word")), arr_Word.at(g));
        const QStringList &readings = arr_Word_Pinyin.at(g);
        // The row has places for ShownReadings readings only; the rest stay in arr_Word_Pinyin and
        // still become items.
        for (int r = 0; r < ShownReadings && r < readings.size(); ++r) {
            Ass_Text::FunAss(field(row, QStringLiteral("txt_PinYin%1").arg(r)), readings.at(r));
            Ass_Text::FunAss(field(row, QStringLiteral("txt_Word%1").arg(r)), arr_Word_Words.at(g).value(r));
        }
        arr_Word_Movie << row;
    }
    int_HasShow_List = 1;
    // Rows start at RowHeight * g, so three characters sit at 0, 110 and 220 and make a list 330
    // high.
    num_ListShow_Height = RowHeight * int_Word_Num;
    FunStartListMove();
}

void Face_L_Add_DuoYin::FunRemoveList()
{
    for (const QPointer<DisplayObject> &row : std::as_const(arr_Word_Movie)) {
        if (row)
            row->destroyLater();
    }
    // Only the row objects go; the search results stay, so the list can be built again without a
    // new search.
    arr_Word_Movie.clear();
    int_HasShow_List = 0;
}

void Face_L_Add_DuoYin::FunAddWords()
{
    obj_AddExam->clearRows();
    for (int g = 0; g < int_Word_Num; ++g) {
        const QString &character = arr_Word.at(g);
        const QStringList &readings = arr_Word_Pinyin.at(g);
        for (int r = 0; r < readings.size(); ++r) {
            // The wrong choices are a copy of the readings without the one asked for: readings {a,
            // b, c} give three items, with {b, c}, {a, c} and {a, b}. A character with a single
            // reading gives an item with no wrong choices.
            QStringList others = readings;
            others.removeAt(r);
            // A reading without an example word asks for the character alone.
            QString word = arr_Word_Words.at(g).value(r);
            if (word.isEmpty())
                word = character;
            obj_AddExam->addRow(character, word, readings.at(r), others);
        }
    }
    FunHandOver();
}
