// Colour ranges of a text field: which characters take which colour, what a
// new text does to them, and that the drawing follows them.
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Text.h"
#include "support/TestMain.h"

#include <QImage>
#include <QtTest>

namespace {

const QColor Base(0x00, 0x00, 0xFF);
const QColor Mark(0xFF, 0x00, 0x00);

// Pixels of the image area mostly of that colour.
int countLike(const QImage &image, const QRect &area, const QColor &colour)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() > 200 && qAbs(c.red() - colour.red()) < 40 && qAbs(c.green() - colour.green()) < 40
                && qAbs(c.blue() - colour.blue()) < 40)
                ++n;
        }
    }
    return n;
}

} // namespace

class TestTextFieldColors : public QObject
{
    Q_OBJECT

private slots:
    void colours_data();
    void colours();
    void newTextDropsRanges();
    void drawnInRangeColours();
};

void TestTextFieldColors::colours_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("marked"); // per character: m in the range colour, b in the base one
    QTest::newRow("middle") << QStringLiteral("同心同德") << 1 << 2 << QStringLiteral("bmmb");
    QTest::newRow("past the end, cut") << QStringLiteral("同心") << 1 << 9 << QStringLiteral("bm");
    QTest::newRow("before the start, cut") << QStringLiteral("同心同") << -1 << 2 << QStringLiteral("mbb");
    QTest::newRow("empty range") << QStringLiteral("同心") << 1 << 0 << QStringLiteral("bb");
    QTest::newRow("beyond the text") << QStringLiteral("同心") << 5 << 1 << QStringLiteral("bb");
}

void TestTextFieldColors::colours()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, marked);
    TextField field;
    field.setColor(Base);
    Ass_Text::FunAss(&field, text);
    field.setRangeColor(start, length, Mark);
    QString seen;
    for (int i = 0; i < text.size(); ++i)
        seen += field.colorAt(i) == Mark ? u'm' : (field.colorAt(i) == Base ? u'b' : u'?');
    QCOMPARE(seen, marked);
    // The base colour changes under the ranges, not the ranges.
    field.setColor(Qt::green);
    for (int i = 0; i < text.size(); ++i)
        QCOMPARE(field.colorAt(i), marked.at(i) == u'm' ? Mark : QColor(Qt::green));
}

void TestTextFieldColors::newTextDropsRanges()
{
    TextField field;
    field.setColor(Base);
    Ass_Text::FunAss(&field, QStringLiteral("同心"));
    field.setRangeColor(0, 1, Mark);
    field.setRangeColor(0, 2, Qt::green);
    // The later range wins where they overlap.
    QCOMPARE(field.colorAt(0), QColor(Qt::green));
    Ass_Text::FunAss(&field, QStringLiteral("同心"));
    QCOMPARE(field.colorAt(0), Base);
    QCOMPARE(field.colorAt(1), Base);
}

void TestTextFieldColors::drawnInRangeColours()
{
    TextField field;
    field.setFontSize(60);
    field.setFieldSize(200, 80);
    field.setColor(Base);
    Ass_Text::FunAss(&field, QStringLiteral("同同"));
    field.setRangeColor(1, 1, Mark);
    const QImage image = field.drawToImage(QRectF(0, 0, 200, 80));
    // Each glyph about 60 wide from the 2-unit margin: the first on the left.
    const QRect first(0, 0, 62, 80);
    const QRect second(62, 0, 70, 80);
    QVERIFY(countLike(image, first, Base) > 50);
    QCOMPARE(countLike(image, first, Mark), 0);
    QVERIFY(countLike(image, second, Mark) > 50);
    QCOMPARE(countLike(image, second, Base), 0);
}

QUELVA_TEST_MAIN(TestTextFieldColors)
#include "tst_textfield_colors.moc"
