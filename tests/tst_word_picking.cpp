// Turning typed words into items: the boxes of a word tile, the reading
// chooser's rows and the reading text sent with an item.
#include "LanguageListen/Ass/WordPicking.h"
#include "support/TestMain.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using P = WordPicking;

namespace {
// The outer index is the word and the inner one the character, the same shape as the lists of
// readings, so both can be read with one pair of indices.
QList<QStringList> split(const QStringList &words)
{
    QList<QStringList> characters;
    for (const QString &word : words)
        characters << P::FunCharacters(word);
    return characters;
}
} // namespace

class TestWordPicking : public QObject
{
    Q_OBJECT

private slots:
    void boxes_data();
    void boxes();
    void rows_data();
    void rows();
    void choiceCoversTheWord();
    void readingText_data();
    void readingText();
};

// Up to four characters keep boxes of 90 by 100; from five on they shrink. The width is nine
// tenths of the height throughout, for example 67.5 to 75 for six.
void TestWordPicking::boxes_data()
{
    QTest::addColumn<int>("characters");
    QTest::addColumn<int>("k");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::newRow("one") << 1 << 0 << 70.0 << 90.0 << 100.0;
    QTest::newRow("four, last") << 4 << 3 << 340.0 << 90.0 << 100.0;
    QTest::newRow("five") << 5 << 4 << 407.5 << 81.0 << 90.0;
    QTest::newRow("six") << 6 << 1 << 130.0 << 67.5 << 75.0;
    QTest::newRow("seven") << 7 << 6 << 424.75 << 58.5 << 65.0;
    // With the first of the eight boxes at 52, as the next row shows, the last one stands at 52 +
    // 7 * 57 = 451: a width of 54 and a gap of 3.
    QTest::newRow("eight") << 8 << 7 << 451.0 << 54.0 << 60.0;
    QTest::newRow("longer words use the eight boxes") << 12 << 0 << 52.0 << 54.0 << 60.0;
}

void TestWordPicking::boxes()
{
    QFETCH(int, characters);
    QFETCH(int, k);
    QFETCH(double, left);
    QFETCH(double, width);
    QFETCH(double, height);
    const P::Box box = P::FunBox(characters, k);
    QCOMPARE(box.left, left);
    QCOMPARE(box.width, width);
    QCOMPARE(box.height, height);
}

void TestWordPicking::rows_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QList<QList<int>>>("readings");
    QTest::addColumn<QString>("rows");    // word:character ...
    QTest::addColumn<QString>("heights"); // per row
    // The second 行 gets no row of its own, as one choice serves both within a word. Five readings
    // make the row 160 high.
    QTest::newRow("a polyphone twice in one word")
        << QStringList{u"行行"_s} << QList<QList<int>>{{5, 5}} << u"0:0"_s << u"160"_s;
    // Across words the character is asked for again: once as character 0 of word 0 and once as
    // character 1 of word 1. Two readings need 100.
    QTest::newRow("in two words") << QStringList{u"行人"_s, u"银行"_s} << QList<QList<int>>{{2, 1}, {1, 2}}
                                  << u"0:0 1:1"_s << u"100 100"_s;
    QTest::newRow("single readings") << QStringList{u"人马"_s} << QList<QList<int>>{{1, 1}} << QString() << QString();
    // A count of 0, like a count of 1, leaves nothing to choose and so gives no row.
    QTest::newRow("no reading at all") << QStringList{u"x"_s} << QList<QList<int>>{{0}} << QString() << QString();
    QTest::newRow("three readings") << QStringList{u"吗"_s} << QList<QList<int>>{{3}} << u"0:0"_s << u"160"_s;
}

void TestWordPicking::rows()
{
    QFETCH(QStringList, words);
    QFETCH(QList<QList<int>>, readings);
    QFETCH(QString, rows);
    QFETCH(QString, heights);
    QStringList seenRows;
    QStringList seenHeights;
    for (const P::PinyinRow &row : P::FunPinyinRows(split(words), readings)) {
        seenRows << QStringLiteral("%1:%2").arg(row.word).arg(row.character);
        // The height depends on how many readings the row's character has, looked up by the row's
        // own two indices.
        seenHeights << QString::number(P::FunRowHeight(readings.at(row.word).at(row.character)));
    }
    QCOMPARE(seenRows.join(u' '), rows);
    QCOMPARE(seenHeights.join(u' '), heights);
}

// Choosing reading 2 for the first 行 also sets the second one in the same word, which has no row.
// 好 and the 行 of the other word keep 0.
void TestWordPicking::choiceCoversTheWord()
{
    const QList<QStringList> words = split({u"行行好"_s, u"行"_s});
    QList<QList<int>> chosen{{0, 0, 0}, {0}};
    P::FunChoosePinyin(chosen, words, {0, 0}, 2);
    QCOMPARE(chosen, (QList<QList<int>>{{2, 2, 0}, {0}}));
}

// The target's reading comes first, then a bar, then the others in their order with commas
// between. With target 1 of a, b, c this gives "b|a,c". A single character has no others and gets
// no bar.
void TestWordPicking::readingText_data()
{
    QTest::addColumn<QStringList>("readings");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("text");
    QTest::newRow("one character") << QStringList{u"rén"_s} << 0 << u"rén"_s;
    QTest::newRow("first of two") << QStringList{u"xínɡ"_s, u"rén"_s} << 0 << u"xínɡ|rén"_s;
    QTest::newRow("middle of three") << QStringList{u"a"_s, u"b"_s, u"c"_s} << 1 << u"b|a,c"_s;
    QTest::newRow("last of three") << QStringList{u"a"_s, u"b"_s, u"c"_s} << 2 << u"c|a,b"_s;
}

void TestWordPicking::readingText()
{
    QFETCH(QStringList, readings);
    QFETCH(int, target);
    QFETCH(QString, text);
    QCOMPARE(P::FunReadingText(readings, target), text);
}

// The moc output must follow the class, since Q_OBJECT is used inside this .cpp file.
QUELVA_TEST_MAIN(TestWordPicking)
#include "tst_word_picking.moc"
