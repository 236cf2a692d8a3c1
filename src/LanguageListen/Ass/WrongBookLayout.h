#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

// The wrong-word book screen's bookkeeping, apart from the view: the typed
// text's rules, the book's tiles and the tile grid. Characters are code
// points, so a character outside the basic plane counts once.
class WrongBookLayout
{
public:
    WrongBookLayout() = delete;

    // One book tile: the identity, target and phrase of the first entry with
    // its key; passed only when every entry with its key is.
    struct Tile
    {
        int id = 0;
        int sys = 0;
        QString word;
        QString words;
        int pass = 0;
    };

    static constexpr double Columns[4] = {42, 184, 326, 468};
    static constexpr double FirstRowY = 72;
    static constexpr double RowStep = 67;
    static constexpr double ShortWidth = 130;
    static constexpr double LongWidth = 272;
    // Longer words take two columns.
    static constexpr int ShortChars = 4;
    // Typed words longer than this show cut into pieces.
    static constexpr int TileChars = 8;

    // The typed text with repeated finished words and runs of blanks taken
    // out, a "," or "|" counting as a blank; the word still being typed
    // stays as it is.
    static QString FunHandleAddWordsText(const QString &text);
    // The typed words as tiles: finished words and the one being typed, a
    // word of more than eight characters cut into even pieces.
    static QStringList FunHandleAddWords(const QString &text);
    // The book's tiles in module order, leaving out the phrases being typed.
    // detailType 2 keys by phrase, else by target and phrase.
    static QList<Tile> FunAssExamData(const QStringList &typed, int detailType, int showPass);
    // Practice and dictation need something to run over.
    static bool FunJugeCanDoExam(int showPass);
    // The entries of the book with the tile's key, passed or not.
    static QList<int> FunEntriesOf(const Tile &tile, int detailType);

    // The place of each word's tile and the group's height.
    struct Grid
    {
        QList<QPointF> places;
        QList<double> widths;
        double height = 0;
    };
    static Grid FunLayTiles(const QStringList &words);

    // The text without the typed word, as a tap on its tile leaves it.
    static QString FunRemoveWord(const QString &text, const QString &word);
    // The text with a book phrase added as a finished word.
    static QString FunAppendWord(const QString &text, const QString &words);
};
