// What the writing pads repaint while the pen moves: each move paints at
// once, and only a small box around its new segment; a touch-down paints
// nothing; such a partial repaint draws the ink there as a full one does;
// and cleared ink leaves the window.
#include "LanguageListen/Face/Face_LL_HandWriting.h"
#include "MathCount/Face/Face_MC_HandWriting.h"
#include "Platform/Stage.h"
#include "Public/Var/Var_Basic.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QGraphicsView>
#include <QPaintEvent>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

namespace {

constexpr QSize StageSize(360, 480);
constexpr double Scale = 360.0 / 640;
constexpr double PadHeight = 480 / Scale;
// Pixels a repaint may reach past the segment's box: rounding out to whole
// pixels, and the view's one-pixel margin for smoothed edges.
constexpr int Slack = 3;

// Records every region the window paints.
class PaintWatch : public QObject
{
public:
    QRegion painted;
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            painted += static_cast<QPaintEvent *>(event)->region();
        }
        return QObject::eventFilter(watched, event);
    }
};

// A loop of 80 moves 5 units apart that comes back across itself, so that
// later moves land on ink already written.
QList<QPointF> loop()
{
    QList<QPointF> points;
    for (int i = 0; i <= 80; ++i) {
        const double a = i * 2 * M_PI / 64;
        points.append(QPointF(320 + 60 * std::cos(a), 400 + 90 * std::sin(a)));
    }
    return points;
}

QImage render(QWidget *view, const QRegion &region)
{
    QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::magenta);
    // The region's corner lands at the offset.
    view->render(&image, region.boundingRect().topLeft(), region);
    return image;
}

} // namespace

class TestPadRepaint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void moveRepaintsItsSegment_data();
    void moveRepaintsItsSegment();
    void partialRepaintDrawsAllInk_data();
    void partialRepaintDrawsAllInk();
    void pressPaintsNothing_data();
    void pressPaintsNothing();
    void clearingTakesInkOff_data();
    void clearingTakesInkOff();

private:
    // The pad named by the row, shown on the stage; its surface and pen width.
    DisplayObject *showPad(const QString &kind, int *penWidth);
    QPointF toStage(const QPointF &padPos) const { return m_surface->localToStage(padPos); }
    // A finished stroke through the points, by pointer.
    void write(const QList<QPointF> &points);

    std::unique_ptr<Stage> m_stage;
    DisplayObject *m_canvas = nullptr;
    DisplayObject *m_surface = nullptr;
    std::function<void()> m_clear; // the shown pad's FunRemoveGestures
};

void TestPadRepaint::initTestCase()
{
    QVERIFY(TestSupport::setUpDevices(TestSupport::Device::Clock).clock);
}

void TestPadRepaint::init()
{
    TestSupport::failOnMissingParts();
    Var_Basic::Screen_Show_Height = PadHeight;
    m_stage = std::make_unique<Stage>(StageSize, 30);
    m_canvas = new DisplayObject(m_stage->root());
    m_canvas->setScaleXY(Scale);
}

void TestPadRepaint::cleanup()
{
    m_surface = nullptr;
    m_clear = nullptr;
    m_canvas = nullptr;
    m_stage.reset();
    TestSupport::flushDeletes();
}

DisplayObject *TestPadRepaint::showPad(const QString &kind, int *penWidth)
{
    if (kind == QLatin1String("chinese")) {
        auto *pad = new Face_LL_HandWriting(m_canvas);
        pad->FunShow(18, PadHeight);
        *penWidth = pad->int_Size;
        m_surface = pad->sprite_HandWriting;
        m_clear = [pad] { pad->FunRemoveGestures(); };
    } else {
        auto *pad = new Face_MC_HandWriting(m_canvas);
        pad->FunShow();
        pad->FunAssAnswer(QStringLiteral("12"));
        *penWidth = pad->int_Size;
        m_surface = pad->sprite_HandWriting;
        m_clear = [pad] { pad->FunRemoveGestures(); };
    }
    m_stage->show();
    if (!QTest::qWaitForWindowExposed(static_cast<QWidget *>(m_stage->view())))
        return nullptr;
    // Whatever the showing leaves to paint is out of the way.
    m_stage->redrawNow();
    return m_surface;
}

void TestPadRepaint::write(const QList<QPointF> &points)
{
    m_stage->pointerDown(toStage(points.first()));
    for (qsizetype i = 1; i < points.size(); ++i)
        m_stage->pointerMove(toStage(points.at(i)));
    m_stage->pointerUp(toStage(points.last()));
}

void TestPadRepaint::moveRepaintsItsSegment_data()
{
    QTest::addColumn<QString>("pad");
    QTest::newRow("chinese") << QStringLiteral("chinese");
    QTest::newRow("arithmetic") << QStringLiteral("arithmetic");
}

void TestPadRepaint::moveRepaintsItsSegment()
{
    QFETCH(QString, pad);
    int penWidth = 0;
    QVERIFY(showPad(pad, &penWidth));
    // A first stroke elsewhere on the pad, whose ink must not be repainted
    // by the second's moves.
    m_stage->pointerDown(toStage({100, 150}));
    for (int i = 1; i <= 20; ++i)
        m_stage->pointerMove(toStage({100 + 10.0 * i, 150 + 5.0 * i}));
    m_stage->pointerUp(toStage({300, 250}));

    PaintWatch watch;
    m_stage->view()->viewport()->installEventFilter(&watch);
    const QList<QPointF> points = loop();
    m_stage->pointerDown(toStage(points.first()));
    // The press's own repaint, of the new ink's area, is not a move's.
    m_stage->redrawNow();
    for (qsizetype i = 1; i < points.size(); ++i) {
        watch.painted = QRegion();
        watch.paints = 0;
        m_stage->pointerMove(toStage(points.at(i)));
        // Painted inside the move, before the event loop turns.
        QVERIFY2(watch.paints >= 1, qPrintable(QStringLiteral("move %1 painted nothing").arg(i)));
        const double h = penWidth / 2.0;
        const QRectF box = QRectF(points.at(i - 1), points.at(i)).normalized().adjusted(-h, -h, h, h);
        const QRect allowed = QRectF(toStage(box.topLeft()), toStage(box.bottomRight()))
                                  .toAlignedRect()
                                  .adjusted(-Slack, -Slack, Slack, Slack);
        QVERIFY2(QRegion(allowed).united(watch.painted) == QRegion(allowed),
                 qPrintable(QStringLiteral("move %1 painted %2 px2 beyond %3,%4 %5x%6")
                                .arg(i)
                                .arg(watch.painted.subtracted(allowed).boundingRect().width()
                                     * watch.painted.subtracted(allowed).boundingRect().height())
                                .arg(allowed.x())
                                .arg(allowed.y())
                                .arg(allowed.width())
                                .arg(allowed.height())));
    }
    m_stage->pointerUp(toStage(points.last()));
    m_stage->view()->viewport()->removeEventFilter(&watch);
}

void TestPadRepaint::partialRepaintDrawsAllInk_data()
{
    QTest::addColumn<QString>("pad");
    QTest::addColumn<bool>("tapFirst");
    QTest::newRow("chinese") << QStringLiteral("chinese") << false;
    QTest::newRow("arithmetic") << QStringLiteral("arithmetic") << false;
    // The loop is then not the pad's first ink.
    QTest::newRow("chinese, after a tap") << QStringLiteral("chinese") << true;
}

void TestPadRepaint::partialRepaintDrawsAllInk()
{
    QFETCH(QString, pad);
    QFETCH(bool, tapFirst);
    int penWidth = 0;
    QVERIFY(showPad(pad, &penWidth));
    if (tapFirst)
        write({QPointF(500, 100)});
    const QList<QPointF> points = loop();
    m_stage->pointerDown(toStage(points.first()));
    for (qsizetype i = 1; i < points.size(); ++i)
        m_stage->pointerMove(toStage(points.at(i)));
    m_stage->pointerUp(toStage(points.last()));

    QWidget *view = m_stage->view();
    const QImage full = render(view, QRegion(view->rect()));
    // Small boxes on the loop where it crosses itself, on its start and off
    // the ink: each drawn alone must match the whole picture there.
    for (const QPointF &at : {points.at(0), points.at(16), points.at(70), QPointF(500, 700)}) {
        const QPoint centre = toStage(at).toPoint();
        const QRect box(centre - QPoint(6, 6), QSize(12, 12));
        const QImage part = render(view, QRegion(box));
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                QVERIFY2(part.pixel(x, y) == full.pixel(x, y),
                         qPrintable(QStringLiteral("pixel %1,%2 differs: %3 %4").arg(x).arg(y).arg(part.pixel(x, y), 0, 16).arg(full.pixel(x, y), 0, 16)));
            }
        }
    }
    // The box at the start holds ink, or the comparison shows nothing.
    const QPoint start = toStage(points.at(0)).toPoint();
    QVERIFY(qGray(full.pixel(start)) < 80);
}

void TestPadRepaint::pressPaintsNothing_data()
{
    moveRepaintsItsSegment_data();
}

void TestPadRepaint::pressPaintsNothing()
{
    QFETCH(QString, pad);
    int penWidth = 0;
    QVERIFY(showPad(pad, &penWidth));
    PaintWatch watch;
    m_stage->view()->viewport()->installEventFilter(&watch);
    // On the empty pad, then beside ink already written: the new touch's
    // ink shows nothing before it is moved.
    for (const QPointF &at : {QPointF(200, 300), QPointF(420, 500)}) {
        m_stage->redrawNow();
        watch.painted = QRegion();
        m_stage->pointerDown(toStage(at));
        m_stage->redrawNow();
        // An empty box's repaint may round out to a pixel or two, but the
        // pad's area is not repainted.
        const QRect painted = watch.painted.boundingRect();
        QVERIFY2(painted.width() <= Slack && painted.height() <= Slack,
                 qPrintable(QStringLiteral("the press at %1,%2 painted %3x%4")
                                .arg(at.x())
                                .arg(at.y())
                                .arg(painted.width())
                                .arg(painted.height())));
        m_stage->pointerMove(toStage(at + QPointF(60, 40)));
        m_stage->pointerUp(toStage(at + QPointF(60, 40)));
        m_stage->redrawNow();
    }
    m_stage->view()->viewport()->removeEventFilter(&watch);
}

void TestPadRepaint::clearingTakesInkOff_data()
{
    QTest::addColumn<QString>("pad");
    QTest::addColumn<bool>("touchOpen");
    QTest::newRow("chinese") << QStringLiteral("chinese") << false;
    // Its open touch outlives the clearing, and goes on being written.
    QTest::newRow("chinese, touch open") << QStringLiteral("chinese") << true;
    QTest::newRow("arithmetic") << QStringLiteral("arithmetic") << false;
}

void TestPadRepaint::clearingTakesInkOff()
{
    QFETCH(QString, pad);
    QFETCH(bool, touchOpen);
    int penWidth = 0;
    QVERIFY(showPad(pad, &penWidth));
    const QList<QPointF> first{{100, 150}, {200, 200}, {300, 250}};
    write(first);
    write(loop());
    const QList<QPointF> open{{450, 700}, {500, 720}, {540, 780}};
    if (touchOpen) {
        m_stage->pointerDown(toStage(open.at(0)));
        m_stage->pointerMove(toStage(open.at(1)));
    }
    m_stage->redrawNow();

    m_clear();
    m_stage->redrawNow();
    if (touchOpen) {
        m_stage->pointerMove(toStage(open.at(2)));
        m_stage->redrawNow();
    }
    QWidget *view = m_stage->view();
    const QImage shown = render(view, QRegion(view->rect()));
    const QRgb paper = shown.pixel(toStage({600, 100}).toPoint());
    for (const QPointF &at : {first.at(0), first.at(1), loop().at(0), loop().at(40)})
        QCOMPARE(shown.pixel(toStage(at).toPoint()), paper);
    if (touchOpen) {
        // Both the part written before the clearing and the part after.
        for (const QPointF &at : {(open.at(0) + open.at(1)) / 2, (open.at(1) + open.at(2)) / 2})
            QVERIFY(qGray(shown.pixel(toStage(at).toPoint())) < 80);
        m_stage->pointerUp(toStage(open.at(2)));
    }
}

QUELVA_TEST_MAIN(TestPadRepaint)
#include "tst_pad_repaint.moc"
