// The white-out strokes over a question picture: read from their text, drawn
// at the picture's size now, and what a broken text leaves (nothing drawn
// for the broken stroke, the others as they are).
#include "Platform/MovieClip.h"
#include "Platform/Shape.h"
#include "Public/Ass/Ass_ApplyMovie.h"
#include "support/TestMain.h"

#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The canvas the strokes are drawn on, black so the white shows.
const QRectF Area(0, 0, 700, 300);

// A pen of 10 across (20, 50)-(120, 50), recorded on a picture 300 wide.
const QString Stroke = u"10*300*20,50,120,50"_s;

// Reading the text and building the clip are one step here, since showWidth already has to be
// known when the text is read. The clip is owned only until the return. The image is a value of
// its own, so it outlives the clip.
QImage draw(const QString &gestures, double showWidth)
{
    std::unique_ptr<MovieClip> clip(Ass_ApplyMovie::FunAssMovie(Ass_ApplyMovie::FunReadGestures(gestures, showWidth)));
    return clip->drawToImage(Area, 1.0, Qt::black);
}

// The clip's drawing layers, in order.
QList<Shape *> strokes(const MovieClip *clip)
{
    // Only direct children that are shapes count, and their order is kept, which
    // strokesInOrderOnTheirOwnLayers relies on when it asks for layer 0 and layer 1.
    QList<Shape *> layers;
    for (DisplayObject *child : clip->children())
        if (auto *shape = qobject_cast<Shape *>(child))
            layers.append(shape);
    return layers;
}

int layers(const QString &gestures, double showWidth)
{
    std::unique_ptr<MovieClip> clip(Ass_ApplyMovie::FunAssMovie(Ass_ApplyMovie::FunReadGestures(gestures, showWidth)));
    return int(strokes(clip.get()).size());
}

bool near(const QRectF &a, const QRectF &b)
{
    // Adds the horizontal and vertical distance, so both together must stay under half a pixel.
    // Scaled bounds such as 500/3 have no exact value, and an exact comparison would fail on
    // rounding.
    const auto close = [](const QPointF &p, const QPointF &q) { return (p - q).manhattanLength() < 0.5; };
    if (close(a.topLeft(), b.topLeft()) && close(a.bottomRight(), b.bottomRight()))
        return true;
    qWarning() << a << "is not" << b;
    return false;
}

// Compares against the black that draw fills the canvas with; another fill colour there would make
// this fail for an empty clip.
bool blank(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::black))
                return false;
    return true;
}

} // namespace

// QtTest runs each private slot as a test and first calls the slot of the same name ending in
// _data, if there is one, for its rows. Renaming one of a pair without the other leaves QFETCH
// without its columns.
class TestApplyMovie : public QObject
{
    Q_OBJECT

private slots:
    void scaledToTheShownWidth_data();
    void scaledToTheShownWidth();
    void strokesInOrderOnTheirOwnLayers();
    void nothingToDraw_data();
    void nothingToDraw();
    void brokenStrokeSkipped_data();
    void brokenStrokeSkipped();
    void recordShorterThanItsCount();
    void overlongTextDrawsNothing();
};

// The black points lie just past the pen's edge or where a wrongly scaled stroke would fall.
// Doubled, the pen covers y 90 to 110, so 92 and 108 are white while 87 and 113 stay black. The
// round end reaches x 250, so 255 is black, and (70, 50) would be white if the stroke had not been
// scaled.
void TestApplyMovie::scaledToTheShownWidth_data()
{
    QTest::addColumn<double>("showWidth");
    QTest::addColumn<QList<QPoint>>("white");
    QTest::addColumn<QList<QPoint>>("black");

    // Doubled: (40, 100)-(240, 100), 20 across.
    QTest::newRow("recorded at 300, shown at 600")
        << 600.0 << QList<QPoint>{{40, 100}, {140, 100}, {140, 108}, {140, 92}, {238, 100}}
        << QList<QPoint>{{70, 50}, {140, 113}, {140, 87}, {255, 100}};
    // As recorded: (20, 50)-(120, 50), 10 across.
    QTest::newRow("shown at the recorded width")
        << 300.0 << QList<QPoint>{{20, 50}, {70, 50}, {70, 53}, {118, 50}}
        << QList<QPoint>{{70, 58}, {140, 100}, {130, 50}};
    // Halved: (10, 25)-(60, 25), 5 across.
    QTest::newRow("shown at half") << 150.0 << QList<QPoint>{{35, 25}, {58, 25}}
                                   << QList<QPoint>{{35, 30}, {70, 50}, {66, 25}};
}

void TestApplyMovie::scaledToTheShownWidth()
{
    QFETCH(double, showWidth);
    QFETCH(QList<QPoint>, white);
    QFETCH(QList<QPoint>, black);
    const QImage image = draw(Stroke, showWidth);
    for (const QPoint &point : white)
        QVERIFY2(image.pixelColor(point) == QColor(255, 255, 255),
                 qPrintable(u"(%1, %2) not white"_s.arg(point.x()).arg(point.y())));
    for (const QPoint &point : black)
        QVERIFY2(image.pixelColor(point) == QColor(Qt::black),
                 qPrintable(u"(%1, %2) drawn"_s.arg(point.x()).arg(point.y())));
}

void TestApplyMovie::strokesInOrderOnTheirOwnLayers()
{
    std::unique_ptr<MovieClip> clip(
        Ass_ApplyMovie::FunAssMovie(Ass_ApplyMovie::FunReadGestures(Stroke + u"|4*200*10,10,10,90,50,90"_s, 400)));
    const QList<Shape *> layers = strokes(clip.get());
    // Checked before the layers are used, because a failed QCOMPARE leaves the function and at()
    // must not be given an index past the end.
    QCOMPARE(layers.size(), 2);
    // Shown at 400: the first scaled by 4/3, the second, recorded at 200, by
    // 2; round ends reach half the pen past the end points.
    QVERIFY(near(layers.at(0)->bounds(), QRectF(QPointF(20, 60), QPointF(500.0 / 3, 220.0 / 3))));
    // Doubled, the points run from (20, 20) to (100, 180) and the pen is 8 across, so half of it
    // adds 4 on each side: 16 to 104 and 16 to 184.
    QVERIFY(near(layers.at(1)->bounds(), QRectF(QPointF(16, 16), QPointF(104, 184))));
}

void TestApplyMovie::nothingToDraw_data()
{
    QTest::addColumn<QString>("gestures");
    QTest::newRow("no stroke drawn") << QString();
    QTest::newRow("a single point") << u"10*300*20,50"_s;
    QTest::newRow("no point") << u"10*300*"_s;
    QTest::newRow("only separators") << u"||*|**"_s;
}

void TestApplyMovie::nothingToDraw()
{
    QFETCH(QString, gestures);
    QCOMPARE(layers(gestures, 600), 0);
    QVERIFY(blank(draw(gestures, 600)));
}

void TestApplyMovie::brokenStrokeSkipped_data()
{
    QTest::addColumn<QString>("broken");
    QTest::newRow("two parts") << u"10*300"_s;
    QTest::newRow("one part") << u"10"_s;
    QTest::newRow("unreadable pen width") << u"x*300*20,150,120,150"_s;
    QTest::newRow("unreadable recorded width") << u"10*wide*20,150,120,150"_s;
    // The second coordinate ends in the letter o, not a zero, so the text looks right but is no
    // number.
    QTest::newRow("unreadable point") << u"10*300*20,15o,120,150"_s;
    // The list still has four fields, an even count, so only the empty field itself can give the
    // stroke away.
    QTest::newRow("empty point") << u"10*300*20,,120,150"_s;
    QTest::newRow("recorded width 0") << u"10*0*20,150,120,150"_s;
    QTest::newRow("recorded width below 0") << u"10*-300*20,150,120,150"_s;
    QTest::newRow("pen width 0") << u"0*300*20,150,120,150"_s;
    QTest::newRow("odd point list") << u"10*300*20,150,120,150,70"_s;
    // This reads as a valid double, so a check for readable numbers alone would let it through.
    // The next row does the same with the scale: 600 / 1e-300 is huge but still finite.
    QTest::newRow("coordinate no picture has") << u"10*300*1e300,150,120,150"_s;
    QTest::newRow("a scale no picture has") << u"10*1e-300*20,150,120,150"_s;
    // NaN compares false with everything, so a test such as width <= 0 does not catch it.
    QTest::newRow("not a number") << u"10*nan*20,150,120,150"_s;
}

void TestApplyMovie::brokenStrokeSkipped()
{
    QFETCH(QString, broken);
    const QImage alone = draw(Stroke, 600);
    // The broken stroke stands once before and once after the good one, so neither stopping at the
    // first fault nor dropping what was already read would pass.
    for (const QString &gestures : QStringList{broken + u'|' + Stroke, Stroke + u'|' + broken}) {
        QCOMPARE(layers(gestures, 600), 1);
        QCOMPARE(draw(gestures, 600), alone);
    }
}

void TestApplyMovie::recordShorterThanItsCount()
{
    ApplyMovieOptions options = Ass_ApplyMovie::FunReadGestures(Stroke, 600);
    // The count now claims three strokes and one list has an extra entry, while the text gave a
    // single stroke. Building the clip has to go by what the lists really hold and draw just that
    // one.
    options.gesturesnum = 3;
    options.gesturessize.append(u"10"_s);
    std::unique_ptr<MovieClip> clip(Ass_ApplyMovie::FunAssMovie(options));
    QCOMPARE(strokes(clip.get()).size(), 1);
}

void TestApplyMovie::overlongTextDrawsNothing()
{
    // One is taken off for the separator already added, so the text is exactly MaxGesturesChars
    // long. The run of separators holds only empty strokes, which leaves one layer. One character
    // more and the whole text is refused, the good first stroke included.
    const QString longest = Stroke + u'|' + QString(Ass_ApplyMovie::MaxGesturesChars - Stroke.size() - 1, u'|');
    QCOMPARE(layers(longest, 600), 1);
    QCOMPARE(layers(longest + u'|', 600), 0);
}

QUELVA_TEST_MAIN(TestApplyMovie)
#include "tst_apply_movie.moc"
