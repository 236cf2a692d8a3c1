// The duel pads: the mapping of a device position to each pad's own frame,
// and two fingers on one touch screen through the real view: each pad
// follows its own finger, its release ends the stroke wherever it happens,
// and a second finger on a drawing pad changes nothing.
#include "MathCount/Face/Face_MC_HandWriting_Against.h"
#include "Platform/Stage.h"
#include "Public/Var/Var_Basic.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QGraphicsView>
#include <QPointingDevice>
#include <QtTest>

#include <memory>

namespace {

constexpr double ScreenHeight = 960;
constexpr double NearTop = 480;  // canvas y of the near pad's top edge
constexpr double FarOffset = 330; // the far pad's origin: (640, FarOffset)

// Every point the pad recorded, in its own frame.
QList<QPoint> recorded(const Face_MC_HandWriting &pad)
{
    QList<QPoint> points;
    for (const StrokeList &digit : pad.arr_Write_NumberGestures) {
        for (const QList<int> &stroke : digit) {
            for (qsizetype i = 0; i + 1 < stroke.size(); i += 2)
                points.append(QPoint(stroke.at(i), stroke.at(i + 1)));
        }
    }
    return points;
}

} // namespace

class TestMcHandWritingAgainst : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void mapping_data();
    void mapping();
    void eachPadKeepsItsFinger();
    void releaseInOtherHalfEndsStroke();
    void secondFingerOnDrawingPad();

private:
    QWidget *viewport() const { return m_stage->view()->viewport(); }

    std::unique_ptr<Stage> m_stage;
    std::unique_ptr<QPointingDevice> m_screen;
    Face_MC_HandWriting_Against *m_near = nullptr;
    Face_MC_HandWriting_Against *m_far = nullptr;
};

void TestMcHandWritingAgainst::initTestCase()
{
    QVERIFY(TestSupport::setUpDevices(TestSupport::Device::Clock).clock);
    m_screen.reset(QTest::createTouchDevice());
}

// The device is as wide in pixels as the canvas, so device and canvas
// points agree; the far pad lies turned with its origin at (640, FarOffset).
void TestMcHandWritingAgainst::init()
{
    Var_Basic::Screen_Show_Width = 640;
    Var_Basic::Screen_Parents_Width = 640;
    Var_Basic::Screen_Show_Height = ScreenHeight;
    m_stage = std::make_unique<Stage>(QSize(640, int(ScreenHeight)), 30);
    m_near = new Face_MC_HandWriting_Against(m_stage->root());
    m_near->setY(NearTop);
    m_near->FunShow(0, NearTop);
    m_far = new Face_MC_HandWriting_Against(m_stage->root());
    m_far->setPos(640, FarOffset);
    m_far->setRotation(180);
    m_far->FunShow(1, FarOffset);
    for (Face_MC_HandWriting_Against *pad : {m_near, m_far})
        pad->FunAssAnswer(QStringLiteral("12"));
    m_stage->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_stage->view()));
}

void TestMcHandWritingAgainst::cleanup()
{
    m_near = nullptr;
    m_far = nullptr;
    m_stage.reset();
    TestSupport::flushDeletes();
}

void TestMcHandWritingAgainst::mapping_data()
{
    QTest::addColumn<int>("showType");
    QTest::addColumn<double>("offset");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QPointF>("device");
    QTest::addColumn<QPointF>("pad");

    QTest::newRow("far origin") << 1 << 300.0 << 1.0 << QPointF(640, 300) << QPointF(0, 0);
    QTest::newRow("far corner") << 1 << 300.0 << 1.0 << QPointF(0, 200) << QPointF(640, 100);
    QTest::newRow("near top") << 0 << 500.0 << 1.0 << QPointF(10, 500) << QPointF(10, 0);
    QTest::newRow("near, half ratio") << 0 << 500.0 << 0.5 << QPointF(640, 1100) << QPointF(320, 50);
    QTest::newRow("far, half ratio") << 1 << 300.0 << 0.5 << QPointF(640, 400) << QPointF(320, 100);
}

void TestMcHandWritingAgainst::mapping()
{
    QFETCH(int, showType);
    QFETCH(double, offset);
    QFETCH(double, ratio);
    QFETCH(QPointF, device);
    QFETCH(QPointF, pad);
    QCOMPARE(Face_MC_HandWriting_Against::FunPadPoint(showType, offset, ratio, device), pad);
}

// Both players draw at once, the touches interleaved in one stream.
void TestMcHandWritingAgainst::eachPadKeepsItsFinger()
{
    QWidget *vp = viewport();
    QTest::touchEvent(vp, m_screen.get()).press(0, QPoint(100, 600)).press(1, QPoint(500, 100));
    QTest::touchEvent(vp, m_screen.get()).move(0, QPoint(110, 650)).move(1, QPoint(490, 150));
    QTest::touchEvent(vp, m_screen.get()).move(0, QPoint(120, 700)).move(1, QPoint(480, 200));
    QTest::touchEvent(vp, m_screen.get()).release(0, QPoint(120, 700)).release(1, QPoint(480, 200));

    QCOMPARE(m_near->int_Gestures_Num, 1);
    QCOMPARE(m_far->int_Gestures_Num, 1);
    QCOMPARE(recorded(*m_near), QList<QPoint>({{110, 170}, {120, 220}}));
    // Upright for the far player: x from the right edge, y away from the centre.
    QCOMPARE(recorded(*m_far), QList<QPoint>({{150, 180}, {160, 130}}));
    QCOMPARE(m_near->int_TouchPointID, -1);
    QCOMPARE(m_far->int_TouchPointID, -1);
}

void TestMcHandWritingAgainst::releaseInOtherHalfEndsStroke()
{
    QWidget *vp = viewport();
    QTest::touchEvent(vp, m_screen.get()).press(3, QPoint(100, 600));
    QTest::touchEvent(vp, m_screen.get()).move(3, QPoint(110, 700));
    QVERIFY(m_near->int_TouchPointID != -1);
    // Slid into the far half and lifted there: over the far pad, which
    // followed no finger and draws nothing.
    QTest::touchEvent(vp, m_screen.get()).move(3, QPoint(110, 100));
    QTest::touchEvent(vp, m_screen.get()).release(3, QPoint(110, 100));
    QCOMPARE(m_near->int_TouchPointID, -1);
    QCOMPARE(m_near->int_Gestures_Num, 1);
    QCOMPARE(recorded(*m_near), QList<QPoint>({{110, 220}}));
    QCOMPARE(m_far->int_Gestures_Num, 0);

    // The near pad takes the next finger.
    QTest::touchEvent(vp, m_screen.get()).press(4, QPoint(300, 600));
    QTest::touchEvent(vp, m_screen.get()).move(4, QPoint(310, 700));
    QTest::touchEvent(vp, m_screen.get()).release(4, QPoint(310, 700));
    QCOMPARE(m_near->int_Gestures_Num, 2);
}

void TestMcHandWritingAgainst::secondFingerOnDrawingPad()
{
    QWidget *vp = viewport();
    QTest::touchEvent(vp, m_screen.get()).press(0, QPoint(100, 600));
    const int followed = m_near->int_TouchPointID;
    QTest::touchEvent(vp, m_screen.get()).move(0, QPoint(110, 700)).press(1, QPoint(400, 600));
    // A screen reports the held finger with every change of the other.
    QTest::touchEvent(vp, m_screen.get()).stationary(0).move(1, QPoint(420, 800));
    QTest::touchEvent(vp, m_screen.get()).stationary(0).release(1, QPoint(420, 800));
    QCOMPARE(m_near->int_TouchPointID, followed);
    QCOMPARE(m_near->int_Gestures_Num, 0);

    QTest::touchEvent(vp, m_screen.get()).move(0, QPoint(120, 750));
    QTest::touchEvent(vp, m_screen.get()).release(0, QPoint(120, 750));
    QCOMPARE(m_near->int_Gestures_Num, 1);
    QCOMPARE(recorded(*m_near), QList<QPoint>({{110, 220}, {120, 270}}));
}

QUELVA_TEST_MAIN(TestMcHandWritingAgainst)
#include "tst_mc_handwriting_against.moc"
