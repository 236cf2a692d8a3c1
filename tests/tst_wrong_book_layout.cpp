// The wrong-word book screen's rules as plain functions: the typed text, its
// tiles, the book's tiles by key with passed words shown or hidden, the run
// buttons' rule and the tile grid.
#include "LanguageListen/Ass/WrongBookLayout.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "support/TestMain.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

using V = Var_LanguageListen;
using L = WrongBookLayout;

// One row of the book as a test writes it: word is the single target, words the phrase it stands
// in. Rows may share a phrase, as ids 1 and 2 share AB below.
struct Entry
{
    int id;
    QString word, words;
    int pass;
};

// Spreads the rows over parallel static lists, where one index means one entry in all of them. The
// clearing matters: the lists outlive a data row, and appending to them would mix two books.
void setBook(const QList<Entry> &entries)
{
    V::LL_WrongExam_Num = int(entries.size());
    V::LL_WrongExam_Id.clear();
    V::LL_WrongExam_Sys.clear();
    V::LL_WrongExam_Word.clear();
    V::LL_WrongExam_Words.clear();
    V::LL_WrongExam_Pass.clear();
    for (const Entry &entry : entries) {
        V::LL_WrongExam_Id.append(entry.id);
        V::LL_WrongExam_Sys.append(1);
        V::LL_WrongExam_Word.append(entry.word);
        V::LL_WrongExam_Words.append(entry.words);
        V::LL_WrongExam_Pass.append(entry.pass);
    }
}

// "id:word/words:pass" of each tile.
QString tiles(const QList<L::Tile> &made)
{
    QStringList texts;
    for (const L::Tile &tile : made)
        texts.append(u"%1:%2/%3:%4"_s.arg(tile.id).arg(tile.word, tile.words).arg(tile.pass));
    return texts.join(u' ');
}

// Gives n different characters counted up from U+4E00, so pieces cut or joined in the wrong order
// no longer match the text. None of them is an A, which typedTiles relies on.
QString repeat(int n)
{
    QString text;
    for (int i = 0; i < n; ++i)
        text += QChar(char16_t(0x4e00 + i));
    return text;
}

} // namespace

// A _data slot fills the table that the slot of the same name fetches from, one run per row. The
// two slots that read the book call setBook first, so no run depends on an earlier one.
class TestWrongBookLayout : public QObject
{
    Q_OBJECT

private slots:
    void normalising_data();
    void normalising();
    void typedTiles_data();
    void typedTiles();
    void bookTiles_data();
    void bookTiles();
    void runButtons_data();
    void runButtons();
    void grid_data();
    void grid();
    void tappingWords_data();
    void tappingWords();
};

void TestWrongBookLayout::normalising_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("normal");

    QTest::newRow("empty") << QString() << QString();
    // The blank after the second AB closes it, and a closed word is compared with those before it.
    // The blank after CD stays, so the next word typed starts a new one.
    QTest::newRow("a finished repeat goes") << u"AB CD AB "_s << u"AB CD "_s;
    // Without a closing blank the last AB may still grow into ABC, so it is kept although it
    // equals the first word.
    QTest::newRow("the word being typed stays") << u"AB CD AB"_s << u"AB CD AB"_s;
    QTest::newRow("a leading blank") << u" AB CD"_s << u"AB CD"_s;
    QTest::newRow("a double blank") << u"AB  CD"_s << u"AB CD"_s;
    QTest::newRow("blanks only") << u"   "_s << QString();
    // U+3000 does not separate words here: the text holds the same five-character word twice, and
    // the closed second copy goes.
    QTest::newRow("a full-width blank is part of a word") << u"AB\u3000CD AB\u3000CD "_s << u"AB\u3000CD "_s;
    // The wire's separators would split or garble the words sent.
    QTest::newRow("a comma is a blank") << u"AB,CD,"_s << u"AB CD "_s;
    QTest::newRow("a bar is a blank") << u"AB|CD"_s << u"AB CD"_s;
    // The comma turns into a blank first, which makes three in a row, and these then fold into
    // one.
    QTest::newRow("a pasted comma between blanks") << u"AB , CD"_s << u"AB CD"_s;
}

void TestWrongBookLayout::normalising()
{
    QFETCH(QString, text);
    QFETCH(QString, normal);
    QCOMPARE(L::FunHandleAddWordsText(text), normal);
    // Normal text stays normal.
    QCOMPARE(L::FunHandleAddWordsText(normal), normal);
}

void TestWrongBookLayout::typedTiles_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("lengths");

    QTest::newRow("none") << QString() << QList<int>{};
    QTest::newRow("finished and being typed") << u"AB CDE F"_s << QList<int>{2, 3, 1};
    QTest::newRow("the marker gives no tile") << u"AB "_s << QList<int>{2};
    QTest::newRow("eight whole") << repeat(8) << QList<int>{8};
    // Above eight characters a word is cut, and the cut does not fill the first tile: nine give 5
    // and 4, not 8 and 1.
    QTest::newRow("9") << repeat(9) << QList<int>{5, 4};
    // The pieces need not be as equal as possible either: ten give 6 and 4, not 5 and 5.
    QTest::newRow("10") << repeat(10) << QList<int>{6, 4};
    QTest::newRow("16") << repeat(16) + u' ' << QList<int>{8, 8};
    // One character more than two full tiles can hold, so a third piece is needed: 6 + 6 + 5 = 17.
    QTest::newRow("17") << repeat(17) << QList<int>{6, 6, 5};
    QTest::newRow("24") << repeat(24) << QList<int>{8, 8, 8};
}

void TestWrongBookLayout::typedTiles()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, lengths);
    const QStringList words = L::FunHandleAddWords(text);
    QList<int> got;
    for (const QString &word : words)
        got.append(int(word.size()));
    // Lengths alone would miss swapped or lost characters, so the rows without an A are also
    // joined again below. The AB rows are left out because joining several words drops the blanks
    // between them.
    QCOMPARE(got, lengths);
    // The pieces of a cut word give the word back.
    if (!text.contains(u'A'))
        QCOMPARE(words.join(QString()), text.trimmed());
}

void TestWrongBookLayout::bookTiles_data()
{
    QTest::addColumn<QList<Entry>>("book");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("showPass");
    QTest::addColumn<QString>("expected");

    const QList<Entry> pair = {{1, u"A"_s, u"AB"_s, 0}, {2, u"B"_s, u"AB"_s, 0}, {3, u"C"_s, u"CD"_s, 0}};
    QTest::newRow("character mode: one tile a target") << pair << QString() << 1 << 0
                                                       << u"1:A/AB:0 2:B/AB:0 3:C/CD:0"_s;
    // The first entry of a phrase supplies the tile's id and target, so entry 2 leaves no trace.
    QTest::newRow("phrase mode: one tile a phrase") << pair << QString() << 2 << 0 << u"1:A/AB:0 3:C/CD:0"_s;
    QTest::newRow("typing AB moves it out, phrase mode") << pair << u"AB "_s << 2 << 0 << u"3:C/CD:0"_s;
    // Typed words are matched by phrase in this mode too: AB takes out both target tiles, ids 1
    // and 2.
    QTest::newRow("typing AB moves it out, character mode") << pair << u"AB "_s << 1 << 0 << u"3:C/CD:0"_s;

    const QList<Entry> passed = {{1, u"A"_s, u"AB"_s, 1}, {2, u"A"_s, u"AB"_s, 0}, {3, u"C"_s, u"CD"_s, 1}};
    // Entry 1 is skipped before tiles are merged, so the tile for A in AB carries id 2, the
    // unpassed entry.
    QTest::newRow("hidden: passed entries add nothing") << passed << QString() << 1 << 0 << u"2:A/AB:0"_s;
    // Entries 1 and 2 share the key A/AB and become one tile. It keeps the first id, 1, but shows
    // 0 because entry 2 is not passed.
    QTest::newRow("shown: a key passed only when all are") << passed << QString() << 1 << 1
                                                           << u"1:A/AB:0 3:C/CD:1"_s;
    const QList<Entry> allPassed = {{1, u"A"_s, u"AB"_s, 1}, {3, u"C"_s, u"CD"_s, 1}};
    QTest::newRow("hidden, all passed") << allPassed << QString() << 1 << 0 << QString();
    QTest::newRow("shown, all passed") << allPassed << QString() << 2 << 1 << u"1:A/AB:1 3:C/CD:1"_s;
}

void TestWrongBookLayout::bookTiles()
{
    QFETCH(QList<Entry>, book);
    QFETCH(QString, typed);
    QFETCH(int, mode);
    QFETCH(int, showPass);
    QFETCH(QString, expected);
    setBook(book);
    QCOMPARE(tiles(L::FunAssExamData(L::FunHandleAddWords(typed), mode, showPass)), expected);
}

void TestWrongBookLayout::runButtons_data()
{
    QTest::addColumn<QList<Entry>>("book");
    QTest::addColumn<int>("showPass");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("empty book") << QList<Entry>{} << 1 << false;
    // With passed words hidden, a book of passed entries has nothing left to run and acts like an
    // empty one.
    QTest::newRow("hidden, all passed") << QList<Entry>{{1, u"A"_s, u"A"_s, 1}} << 0 << false;
    QTest::newRow("shown, all passed") << QList<Entry>{{1, u"A"_s, u"A"_s, 1}} << 1 << true;
    QTest::newRow("hidden, one unpassed") << QList<Entry>{{1, u"A"_s, u"A"_s, 1}, {2, u"B"_s, u"B"_s, 0}} << 0 << true;
}

void TestWrongBookLayout::runButtons()
{
    QFETCH(QList<Entry>, book);
    QFETCH(int, showPass);
    QFETCH(bool, enabled);
    setBook(book);
    QCOMPARE(L::FunJugeCanDoExam(showPass), enabled);
}

void TestWrongBookLayout::grid_data()
{
    QTest::addColumn<QList<int>>("lengths");
    QTest::addColumn<QString>("places");
    QTest::addColumn<double>("height");

    QTest::newRow("none") << QList<int>{} << QString() << 72.0;
    // Columns start at 42 and lie 142 apart, rows at 72 and 67 apart. The long tile needs two
    // neighbouring columns, so it drops to the second row, and the last short one goes back to the
    // free place at 468,72. Height: 72 + 2 * 67 = 206.
    QTest::newRow("three short, a long, a short") << QList<int>{2, 2, 2, 5, 2}
                                                  << u"42,72 184,72 326,72 42,139 468,72"_s << 206.0;
    QTest::newRow("short, long, long, short") << QList<int>{1, 5, 5, 4} << u"42,72 184,72 42,139 468,72"_s << 206.0;
    QTest::newRow("a full row closes itself") << QList<int>{1, 1, 1, 1} << u"42,72 184,72 326,72 468,72"_s << 139.0;
    // The sixth word fills 468,72. The eighth finds that place taken and the second row full with
    // two long tiles, so it follows the third long one at 326,206.
    QTest::newRow("a free place is taken once") << QList<int>{1, 1, 1, 5, 5, 1, 5, 1}
                                                << u"42,72 184,72 326,72 42,139 326,139 468,72 42,206 326,206"_s
                                               << 273.0;
    QTest::newRow("nine characters are long") << QList<int>{9, 1} << u"42,72 326,72"_s << 139.0;
}

void TestWrongBookLayout::grid()
{
    QFETCH(QList<int>, lengths);
    QFETCH(QString, places);
    QFETCH(double, height);
    QStringList words;
    for (int length : lengths)
        words.append(repeat(length));
    const L::Grid grid = L::FunLayTiles(words);
    QStringList got;
    for (int i = 0; i < grid.places.size(); ++i) {
        got.append(u"%1,%2"_s.arg(grid.places.at(i).x()).arg(grid.places.at(i).y()));
        // Four characters still fit a single tile. A long one spans two columns and the gap
        // between them: 130 + 12 + 130 = 272.
        QCOMPARE(grid.widths.at(i), lengths.at(i) > 4 ? 272.0 : 130.0);
    }
    QCOMPARE(got.join(u' '), places);
    QCOMPARE(grid.height, height);
}

void TestWrongBookLayout::tappingWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("removed"); // without AB
    QTest::addColumn<QString>("added");   // with CD added, normalised

    QTest::newRow("first of two") << u"AB EF "_s << u"EF "_s << u"AB EF CD "_s;
    // AB has no closing blank here, yet adding CD must not run the two together into ABCD.
    QTest::newRow("the word being typed") << u"EF AB"_s << u"EF "_s << u"EF AB CD "_s;
    QTest::newRow("the only word") << u"AB "_s << QString() << u"AB CD "_s;
    QTest::newRow("empty") << QString() << QString() << u"CD "_s;
}

void TestWrongBookLayout::tappingWords()
{
    QFETCH(QString, text);
    QFETCH(QString, removed);
    QFETCH(QString, added);
    QCOMPARE(L::FunRemoveWord(text, u"AB"_s), removed);
    // Normalising first means spare blanks left by FunAppendWord do not count; the order of the
    // words and the closing blank do.
    QCOMPARE(L::FunHandleAddWordsText(L::FunAppendWord(text, u"CD"_s)), added);
}

QUELVA_TEST_MAIN(TestWrongBookLayout)
#include "tst_wrong_book_layout.moc"
