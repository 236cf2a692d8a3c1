/*
 * Checks three static text helpers: one turns tone-marked pinyin into letters with a trailing tone
 * digit, one draws a random order of the numbers below n, and one pulls candidate characters out
 * of a JSON-like reply. Most tests are table driven, with a data slot supplying rows of input and
 * expected output that the matching test fetches by column name. The random helper has no fixed
 * output, so its tests look at properties gathered over many draws instead.
 */
#include "Public/Ass/Ass_Random.h"
#include "Public/Ass/Ass_Tools_23.h"
#include "Public/Ass/Ass_TurnPinyin.h"

#include <QSet>
#include <QtTest>

#include <algorithm>

class TestTextTools : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with its rows by the _data suffix, so both names must change together.
    void turnPinyin_data();
    void turnPinyin();

    void randomHoldsEveryNumberOnce_data();
    void randomHoldsEveryNumberOnce();
    void randomReachesEveryOrder();

    void candidatesFromReply_data();
    void candidatesFromReply();
};

// The expected form has the tone mark removed, ü written as v, and one digit at the end: 1 to 4
// for a marked tone, 5 when no mark is found.
void TestTextTools::turnPinyin_data()
{
    QTest::addColumn<QString>("pinyin");
    QTest::addColumn<QString>("numbered");

    QTest::newRow("tone 3 on a") << QStringLiteral("hǎo") << QStringLiteral("hao3");
    QTest::newRow("tone 4 on ü") << QStringLiteral("lǜ") << QStringLiteral("lv4");
    QTest::newRow("no tone") << QStringLiteral("ma") << QStringLiteral("ma5");
    QTest::newRow("no tone, de") << QStringLiteral("de") << QStringLiteral("de5");
    // The digit is appended even when there are no letters.
    QTest::newRow("empty") << QString() << QStringLiteral("5");
    // The toned e sets the digit, yet the unmarked ü must still become v.
    QTest::newRow("plain ü beside a toned e") << QStringLiteral("lüè") << QStringLiteral("lve4");
    QTest::newRow("plain ü beside a toned e, tone 3") << QStringLiteral("nüě") << QStringLiteral("nve3");
    QTest::newRow("plain ü, no tone") << QStringLiteral("lü") << QStringLiteral("lv5");
    // The script g is a different code point from the ASCII letter and must come out as plain g.
    QTest::newRow("script g") << QStringLiteral("ɡē") << QStringLiteral("ge1");
    QTest::newRow("alpha beside a toned i") << QStringLiteral("kɑì") << QStringLiteral("kai4");
    QTest::newRow("alpha and script g, no tone") << QStringLiteral("ɡɑ") << QStringLiteral("ga5");
    QTest::newRow("ü row, tone 1") << QStringLiteral("lǖ") << QStringLiteral("lv1");
    QTest::newRow("ü row, tone 2") << QStringLiteral("lǘ") << QStringLiteral("lv2");
    QTest::newRow("ü row, tone 3") << QStringLiteral("nǚ") << QStringLiteral("nv3");
    QTest::newRow("o row") << QStringLiteral("guó") << QStringLiteral("guo2");
    QTest::newRow("u row") << QStringLiteral("shū") << QStringLiteral("shu1");
    // The table's order decides, not the position in the text.
    QTest::newRow("a row before i row") << QStringLiteral("nǐhǎo") << QStringLiteral("nǐhao3");
    // Only one vowel is converted: ó matches first and gives 2, while ě keeps its mark although it
    // stands earlier.
    QTest::newRow("o row before e row") << QStringLiteral("ěó") << QStringLiteral("ěo2");
    // Within a row the lower tone is tried first, so ā wins and à stays marked.
    QTest::newRow("tone 1 before tone 4 in a row") << QStringLiteral("màmā") << QStringLiteral("màma1");
    // All copies of the matched vowel lose their mark, but the digit is still added once.
    QTest::newRow("every occurrence replaced") << QStringLiteral("hǎohǎo") << QStringLiteral("haohao3");
    // The syllabic nasals of 嗯 and 呣 (m̀ is m and a combining grave).
    QTest::newRow("ń") << QStringLiteral("ń") << QStringLiteral("n2");
    QTest::newRow("ň") << QStringLiteral("ň") << QStringLiteral("n3");
    QTest::newRow("ǹ") << QStringLiteral("ǹ") << QStringLiteral("n4");
    QTest::newRow("ḿ") << QStringLiteral("ḿ") << QStringLiteral("m2");
    // The match spans two code units; replacing just the letter would leave the combining mark in
    // the result.
    QTest::newRow("m̀") << QStringLiteral("m\u0300") << QStringLiteral("m4");
    QTest::newRow("ńg") << QStringLiteral("ńg") << QStringLiteral("ng2");
    QTest::newRow("ňg, script g") << QStringLiteral("ňɡ") << QStringLiteral("ng3");
    QTest::newRow("plain n and m, no tone") << QStringLiteral("nm") << QStringLiteral("nm5");
    QTest::newRow("vowels before the nasals") << QStringLiteral("ńǎ") << QStringLiteral("ńa3");
}

void TestTextTools::turnPinyin()
{
    QFETCH(QString, pinyin);
    QFETCH(QString, numbered);
    QCOMPARE(Ass_TurnPinyin::FunTurn(pinyin), numbered);
}

void TestTextTools::randomHoldsEveryNumberOnce_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QList<int>>("sorted");
    // Zero and negative counts give an empty list.
    QTest::newRow("negative") << -3 << QList<int>();
    QTest::newRow("0") << 0 << QList<int>();
    QTest::newRow("1") << 1 << QList<int>{0};
    QTest::newRow("4") << 4 << QList<int>{0, 1, 2, 3};
    QTest::newRow("9") << 9 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8};
}

void TestTextTools::randomHoldsEveryNumberOnce()
{
    QFETCH(int, n);
    QFETCH(QList<int>, sorted);
    // A single draw could be right by chance, so it is repeated. Sorting removes the order,
    // leaving a missing, repeated or out-of-range number to show as a difference.
    for (int draw = 0; draw < 50; ++draw) {
        QList<int> order = Ass_Random::FunAssRandom(n);
        std::sort(order.begin(), order.end());
        QCOMPARE(order, sorted);
    }
}

void TestTextTools::randomReachesEveryOrder()
{
    // Each of the six orders of three numbers is missed by 600 fair draws
    // with a chance below 1e-46; a fixed or rotating order misses some.
    QSet<QList<int>> seen;
    // The set ignores repeats, so the loop stops once all six orders have been seen, and the cap
    // ends it if one never appears.
    for (int draw = 0; draw < 600 && seen.size() < 6; ++draw)
        seen.insert(Ass_Random::FunAssRandom(3));
    QCOMPARE(seen.size(), 6);
}

// The raw literals keep each escape as a backslash, a u and its digits, so the decoding is done by
// the function under test and not by the compiler.
void TestTextTools::candidatesFromReply_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QStringList>("candidates");

    QTest::newRow("three in order") << QStringLiteral(R"({"result":"\u4e00\u4e8c\u4e09"})") << QStringList{QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")};
    QTest::newRow("upper-case digits") << QStringLiteral(R"({"result":"\u4E8C\u5341"})") << QStringList{QStringLiteral("二"), QStringLiteral("十")};
    // The first quoted string is passed over even when it holds an escape; only the second one
    // yields candidates.
    QTest::newRow("first string skipped") << QStringLiteral(R"({"\u4e09":"\u4e00"})") << QStringList{QStringLiteral("一")};
    QTest::newRow("later strings ignored") << QStringLiteral(R"({"a":"\u4e00","b":"\u4e8c"})") << QStringList{QStringLiteral("一")};
    QTest::newRow("text before the first escape dropped") << QStringLiteral(R"({"r":"ok\u4e00"})") << QStringList{QStringLiteral("一")};
    QTest::newRow("no escape") << QStringLiteral(R"({"result":"4e00"})") << QStringList();
    QTest::newRow("empty second string") << QStringLiteral(R"({"result":""})") << QStringList();
    // The second string is never closed, so nothing is taken from it, not even the complete
    // escape.
    QTest::newRow("three quotes") << QStringLiteral(R"({"result":"\u4e00)") << QStringList();
    QTest::newRow("no quotes") << QStringLiteral("error") << QStringList();
    QTest::newRow("empty reply") << QString() << QStringList();
    // One candidate per escape, whatever follows it.
    QTest::newRow("non-hex piece") << QStringLiteral(R"({"result":"\u4e00\uzzzz\u4e8c"})")
                                   << QStringList{QStringLiteral("一"), QString(QChar(0)), QStringLiteral("二")};
    QTest::newRow("empty piece") << QStringLiteral(R"({"result":"\u\u4e00"})") << QStringList{QString(QChar(0)), QStringLiteral("一")};
    // Outside the basic plane: the pair is one character, a lone half none.
    QTest::newRow("surrogate pair") << QStringLiteral(R"({"result":"\ud840\udc0b"})") << QStringList{QStringLiteral("\U0002000B")};
    // The halves combine as 0x10000 + (0x40 << 10) + 0x0B = 0x2000B, and the neighbours on both
    // sides are unaffected.
    QTest::newRow("pair between others") << QStringLiteral(R"({"result":"\u4e00\uD840\uDC0B\u4e8c"})")
                                         << QStringList{QStringLiteral("一"), QStringLiteral("\U0002000B"), QStringLiteral("二")};
    // A high half not followed by a low one is dropped, but the character after it must survive.
    QTest::newRow("lone high half") << QStringLiteral(R"({"result":"\ud840\u4e00"})") << QStringList{QStringLiteral("一")};
    QTest::newRow("lone high half last") << QStringLiteral(R"({"result":"\u4e00\ud840"})") << QStringList{QStringLiteral("一")};
    QTest::newRow("lone low half") << QStringLiteral(R"({"result":"\udc0b\u4e00"})") << QStringList{QStringLiteral("一")};
    // The low half has no high before it and the high has no low after it, so both go.
    QTest::newRow("halves in the wrong order") << QStringLiteral(R"({"result":"\udc0b\ud840"})") << QStringList();
    // The second high replaces the first as the one waiting for a partner, and the low half joins
    // it.
    QTest::newRow("two highs, then a low") << QStringLiteral(R"({"result":"\ud840\ud840\udc0b"})")
                                           << QStringList{QStringLiteral("\U0002000B")};
}

void TestTextTools::candidatesFromReply()
{
    QFETCH(QString, reply);
    QFETCH(QStringList, candidates);
    const QStringList found = Ass_Tools_23::getStrFromJsonStr(reply);
    QCOMPARE(found, candidates);
    // A surrogate half that slipped through would make its string invalid UTF-16; the failure
    // message prints that candidate.
    for (const QString &candidate : found)
        QVERIFY2(candidate.isValidUtf16(), qPrintable(candidate));
}

// Runs with a core application only, so tests added here must not need fonts or widgets.
QTEST_GUILESS_MAIN(TestTextTools)
#include "tst_text_tools.moc"
