/*
 * Keeps the typed text, the book's tiles and their grid in step. A blank after a word marks it as
 * finished, and the text functions preserve or add that mark. Book entries are grouped by keyOf,
 * both when tiles are built and when a tile is traced back to its entries, so the two must be
 * called with the same detailType. FunLayTiles depends on word lengths alone.
 */
#include "LanguageListen/Ass/WrongBookLayout.h"

#include "LanguageListen/DictationItem.h"
#include "LanguageListen/Var_LanguageListen.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>

namespace {

using V = Var_LanguageListen;

const QChar Blank = QLatin1Char(' ');

QString keyOf(int detailType, const QString &word, const QString &words)
{
    // A separator no phrase holds keeps (AB, C) apart from (A, BC).
    return detailType == 2 ? words : word + QChar(0) + words;
}

} // namespace

QString WrongBookLayout::FunHandleAddWordsText(const QString &text)
{
    if (text.isEmpty())
        return text;
    // The wire joins words with "," and a reading's parts with "|": typed,
    // they separate words as a blank does.
    QString blanked = text;
    blanked.replace(QLatin1Char(','), Blank).replace(QLatin1Char('|'), Blank);
    const QStringList parts = blanked.split(Blank);
    QStringList kept;
    QSet<QString> seen;
    // The last part is left out because no blank follows it yet. "ab cd ab e" becomes "ab cd e",
    // but in "ab ab" the second word stays until a blank finishes it.
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        const QString &part = parts.at(i);
        if (seen.contains(part))
            continue;
        seen.insert(part);
        if (!part.isEmpty())
            kept.append(part);
    }
    const QString &last = parts.last();
    QString result;
    for (const QString &part : kept)
        result += part + Blank;
    // With a trailing blank the last part is empty, and the blank added after the last kept word
    // still marks that word as finished.
    if (!last.isEmpty())
        result += last;
    return result;
}

QStringList WrongBookLayout::FunHandleAddWords(const QString &text)
{
    if (text.isEmpty())
        return {};
    const QStringList parts = text.split(Blank);
    QStringList pieces;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        // Empty parts give no tile; an empty last one only marks the
        // word before it as finished.
        if (part.isEmpty())
            continue;
        const QStringList chars = DictationItem::characters(part);
        const int length = int(chars.size());
        if (length <= TileChars) {
            pieces.append(part);
            continue;
        }
        // Rounds up to the number of pieces needed. 17 characters give n = 3 and size 17 / 3 + 1 =
        // 6, so pieces of 6, 6 and 5; for 16 the size would be 9 and is capped at 8.
        const int n = (length + TileChars - 1) / TileChars;
        const int size = std::min(length / n + 1, TileChars);
        int at = 0;
        for (int k = 0; k + 1 < n; ++k, at += size)
            pieces.append(chars.mid(at, size).join(QString()));
        pieces.append(chars.mid(at).join(QString()));
    }
    return pieces;
}

QList<WrongBookLayout::Tile> WrongBookLayout::FunAssExamData(const QStringList &typed, int detailType, int showPass)
{
    const QSet<QString> typing(typed.cbegin(), typed.cend());
    QList<Tile> tiles;
    // Maps a key to its tile's index, which stays valid when the tile list grows.
    QHash<QString, qsizetype> byKey;
    const int num = std::min({V::LL_WrongExam_Num, int(V::LL_WrongExam_Id.size()), int(V::LL_WrongExam_Sys.size()),
                              int(V::LL_WrongExam_Word.size()), int(V::LL_WrongExam_Words.size()),
                              int(V::LL_WrongExam_Pass.size())});
    for (int i = 0; i < num; ++i) {
        const QString &words = V::LL_WrongExam_Words.at(i);
        if (typing.contains(words))
            continue;
        const int pass = V::LL_WrongExam_Pass.at(i) == 1 ? 1 : 0;
        const QString key = keyOf(detailType, V::LL_WrongExam_Word.at(i), words);
        const auto found = byKey.constFind(key);
        if (found != byKey.cend()) {
            // One open entry makes the whole tile open, whichever order the entries come in.
            if (pass == 0)
                tiles[*found].pass = 0;
            continue;
        }
        // Skipped without recording the key, so a later open entry with the same key can still
        // make the tile and then supplies its id and sys.
        if (showPass != 1 && pass == 1)
            continue;
        byKey.insert(key, tiles.size());
        tiles.append({V::LL_WrongExam_Id.at(i), V::LL_WrongExam_Sys.at(i), V::LL_WrongExam_Word.at(i), words, pass});
    }
    return tiles;
}

bool WrongBookLayout::FunJugeCanDoExam(int showPass)
{
    const int num = std::min(V::LL_WrongExam_Num, int(V::LL_WrongExam_Pass.size()));
    if (showPass == 1)
        return num > 0;
    for (int i = 0; i < num; ++i) {
        // A single unpassed entry is enough when passed ones are hidden.
        if (V::LL_WrongExam_Pass.at(i) != 1)
            return true;
    }
    return false;
}

QList<int> WrongBookLayout::FunEntriesOf(const Tile &tile, int detailType)
{
    QList<int> entries;
    const int num = std::min({V::LL_WrongExam_Num, int(V::LL_WrongExam_Word.size()), int(V::LL_WrongExam_Words.size())});
    const QString key = keyOf(detailType, tile.word, tile.words);
    for (int i = 0; i < num; ++i) {
        if (keyOf(detailType, V::LL_WrongExam_Word.at(i), V::LL_WrongExam_Words.at(i)) == key)
            entries.append(i);
    }
    return entries;
}

WrongBookLayout::Grid WrongBookLayout::FunLayTiles(const QStringList &words)
{
    Grid grid;
    int column = 0;
    double y = FirstRowY;
    std::optional<QPointF> freePlace;
    for (const QString &word : words) {
        const bool isLong = DictationItem::characters(word).size() > ShortChars;
        // A short word fills the remembered gap without moving the column, so a tile may stand
        // above its predecessor while places and widths keep the order of the words.
        if (!isLong && freePlace) {
            grid.places.append(*freePlace);
            grid.widths.append(ShortWidth);
            freePlace.reset();
            continue;
        }
        // A long tile needs two columns and cannot start in the last one. Three short words, a
        // long and a short put the long at (42, 139) and the last short back at (468, 72).
        if (isLong && column == 3) {
            // Only the last place left this way is remembered.
            freePlace = QPointF(Columns[3], y);
            column = 0;
            y += RowStep;
        }
        grid.places.append(QPointF(Columns[column], y));
        grid.widths.append(isLong ? LongWidth : ShortWidth);
        column += isLong ? 2 : 1;
        if (column >= 4) {
            column -= 4;
            y += RowStep;
        }
    }
    // Closes a partly filled row; a full one has already advanced y. Without words the height is
    // FirstRowY.
    if (column > 0)
        y += RowStep;
    grid.height = y;
    return grid;
}

QString WrongBookLayout::FunRemoveWord(const QString &text, const QString &word)
{
    const QStringList parts = text.split(Blank);
    QString result;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        // Removes each finished occurrence; the other words keep their blank, so "ab cd ab"
        // without "ab" becomes "cd ".
        if (parts.at(i) != word)
            result += parts.at(i) + Blank;
    }
    const QString &last = parts.last();
    if (!last.isEmpty() && last != word)
        result += last;
    return result;
}

QString WrongBookLayout::FunAppendWord(const QString &text, const QString &words)
{
    // The blank also finishes a word still being typed: "x" plus "ab" gives "x ab ". Empty text
    // gets a leading blank, which FunHandleAddWordsText drops.
    const QString before = text.endsWith(Blank) ? QString() : QString(Blank);
    return text + before + words + Blank;
}
