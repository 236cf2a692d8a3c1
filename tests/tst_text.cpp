// The text helper: the measures layouts rely on.
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Text.h"
#include "support/TestMain.h"

#include <QtTest>

// Widths and heights measured here include a constant 4, which even empty text has, so the
// expected values add it or subtract it before scaling.
class TestText : public QObject
{
    Q_OBJECT

private slots:
    void assSetsFamilyAndKeepsFormat()
    {
        TextField field;
        field.setFontSize(30);
        field.setAlign(TextField::Align::Center);
        field.setColor(QColor(10, 20, 30));
        // The setters run first so that a call which reset size, alignment or colour would fail
        // the comparisons; only the text and the family may change.
        Ass_Text::FunAss(&field, QStringLiteral("你好"));
        QCOMPARE(field.text(), QStringLiteral("你好"));
        QCOMPARE(field.fontFamily(), QStringLiteral("手机字体"));
        QCOMPARE(field.align(), TextField::Align::Center);
        QCOMPARE(field.fontSize(), 30);
        QCOMPARE(field.color(), QColor(10, 20, 30));
    }

    // Nothing is compared: the test passes if the call returns with a null field.
    void assWithoutField() { Ass_Text::FunAss(nullptr, QStringLiteral("x")); }

    void widthOfEmptyTextIsMargins() { QCOMPARE(Ass_Text::FunAssTextWidth(QString(), 24), 4.0); }

    void widthGrowsWithText()
    {
        const double one = Ass_Text::FunAssTextWidth(QStringLiteral("字"), 24);
        const double two = Ass_Text::FunAssTextWidth(QStringLiteral("字字"), 24);
        const double big = Ass_Text::FunAssTextWidth(QStringLiteral("字"), 48);
        QVERIFY(one > 4);
        // Taking the 4 off each width leaves the glyphs alone, and two equal glyphs must take
        // twice the room of one, within 1.0 for rounding.
        QVERIFY(qAbs((two - 4) - 2 * (one - 4)) < 1.0);
        QVERIFY(big > one);
    }

    void height_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("size");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("lines");
        QTest::newRow("one line at 36") << QStringLiteral("一行字") << 36 << 500.0 << 1;
        QTest::newRow("empty is one line") << QString() << 36 << 500.0 << 1;
        QTest::newRow("line breaks") << QStringLiteral("一\n二\n三") << 20 << 500.0 << 3;
        // With glyphs about as wide as the size, ten take some 200, so five fit on each line of
        // 110.
        QTest::newRow("wraps at width") << QStringLiteral("一二三四五六七八九十") << 20 << 110.0 << 2;
    }
    void height()
    {
        QFETCH(QString, text);
        QFETCH(int, size);
        QFETCH(double, width);
        QFETCH(int, lines);
        // Height depends on the line count, not on the glyphs: three lines at 20 give 1.1575 * 60
        // + 4 = 73.45.
        QCOMPARE(Ass_Text::FunAssTextHeight(text, size, width), 1.1575 * size * lines + 4);
    }

    void oneLineAt36IsExact() { QCOMPARE(Ass_Text::FunAssTextHeight(QStringLiteral("短句"), 36, 600), 45.67); }

    void fittingPrefix_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("expected"); // -1: strictly between 0 and the length
        QTest::newRow("fits whole") << QStringLiteral("春眠不觉晓") << 600.0 << 5;
        // Below the 4 that empty text already measures, so not even one character fits.
        QTest::newRow("width 3 fits nothing") << QStringLiteral("春眠不觉晓") << 3.0 << 0;
        QTest::newRow("empty text") << QString() << 100.0 << 0;
        QTest::newRow("cut") << QStringLiteral("春眠不觉晓处处闻啼鸟夜来风雨声花落知多少") << 150.0 << -1;
        // As long as a reply's field may be.
        QTest::newRow("long text cut") << QString(20000, QChar(0x6625)) << 610.0 << -1;
        QTest::newRow("mixed widths cut") << QStringLiteral("a春bb眠ccc不觉晓😀处处闻啼鸟") << 200.0 << -1;
    }
    void fittingPrefix()
    {
        QFETCH(QString, text);
        QFETCH(double, width);
        QFETCH(int, expected);
        const int n = Ass_Text::FunAssShowTextNum(text, 24, width);
        if (expected >= 0) {
            QCOMPARE(n, expected);
            return;
        }
        QVERIFY(n > 0 && n < text.size());
        // Together these two checks prove n is the longest fitting prefix: n characters fit and
        // one more does not.
        QVERIFY(Ass_Text::FunAssTextWidth(text.left(n), 24) <= width);
        QVERIFY(Ass_Text::FunAssTextWidth(text.left(n + 1), 24) > width);
    }

    void fittingPrefixKeepsSurrogatePairs()
    {
        const QString text = QStringLiteral("好😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀");
        const int n = Ass_Text::FunAssShowTextNum(text, 24, 120);
        QVERIFY(n > 0);
        // The first character is one code unit and each emoji two, so a whole prefix has odd
        // length; an even n would end on a high surrogate and split an emoji.
        QVERIFY(!text.at(n - 1).isHighSurrogate());
    }
};

QUELVA_TEST_MAIN(TestText)
#include "tst_text.moc"
