#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What the add-words screen and the wrong-word book's registration share
// when typed words become dictation items: the character boxes of a word
// tile, the rows of the reading chooser and the reading text sent with an
// item. Characters are code points.
class WordPicking
{
public:
    WordPicking() = delete;

    // Word tiles stand this far apart in a chooser's list.
    static constexpr double TileStep = 151;
    // A press held this long on a tile asks to delete its word.
    static constexpr int LongPressMs = 800;
    // A tile has boxes for this many characters; the rest stay unshown.
    static constexpr int MaxBoxes = 8;
    // Readings offered per character.
    static constexpr int MaxReadings = 4;

    // Box k of a word of `characters` characters, so that the word stays on
    // one line: its left edge within the tile and its size.
    struct Box
    {
        double left = 0;
        double width = 0;
        double height = 0;
    };
    static Box FunBox(int characters, int k);

    // The code points of a word, one text each.
    static QStringList FunCharacters(const QString &word);

    // One row of the reading chooser: a character of a word with more than
    // one reading, once per word however often it stands there.
    struct PinyinRow
    {
        int word = 0;
        int character = 0; // its first place in the word
    };
    // `words` per word its characters, `readingNums` per word per character
    // its number of readings.
    static QList<PinyinRow> FunPinyinRows(const QList<QStringList> &words, const QList<QList<int>> &readingNums);
    // 100 for two readings, 160 for three or more (two lines of buttons).
    static double FunRowHeight(int readings);
    // Reading `reading` for every occurrence of the row's character in its word.
    static void FunChoosePinyin(QList<QList<int>> &chosen, const QList<QStringList> &words, const PinyinRow &row,
                                int reading);

    // The reading of the target, a bar, then the others' in word order
    // joined by commas; a one-character word's reading alone.
    static QString FunReadingText(const QStringList &readings, int target);
};
