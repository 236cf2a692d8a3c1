// The introduction slides: swiping, flicking, settling, page points, the two
// modes and their endings, and the layout by screen height.
#include "Platform/BackKey.h"
#include "Platform/Clock.h"
#include "Platform/MovieClip.h"
#include "Platform/SimpleButton.h"
#include "Platform/Stage.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Face/Face_Introduction.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Var/Var_Basic.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <cmath>
#include <memory>

namespace {

const QString Exit = QStringLiteral("FunExit");
// Well clear of the start button and the page points.
constexpr double PressY = 300;

// Settling moves by thirds, so positions such as -533.333 in the test rows are rounded to three
// decimals; a tolerance of 0.001 absorbs that rounding.
bool near(double a, double b)
{
    return std::abs(a - b) < 1e-3;
}

} // namespace

// Drives a real Face_Introduction on a Stage through pointer, frame and back key calls. A test
// calls show, usually restOn to reach a page, then makes a gesture and steps the settling frame by
// frame. It checks the strip's x, which is -640 times the page at rest, the page points, and the
// exit events collected in m_events. Time moves only through m_clock, so the speed of a gesture is
// exact.
class TestIntroduction : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test runs this after each test function and each data row, so a row starts without the
    // stage, view or events of the one before.
    void cleanup();

    // Qt Test calls a slot ending in _data first and then runs the slot of the same name once for
    // each row it added.
    void slowDrag_data();
    void slowDrag();
    void flick_data();
    void flick();
    void tapSettlesBack_data();
    void tapSettlesBack();
    void settleSteps_data();
    void settleSteps();
    void pressWhileSettling();
    void lastPage_data();
    void lastPage();
    void modeTwoEnds_data();
    void modeTwoEnds();
    void backKey_data();
    void backKey();
    void startCopyTakesNoTap();
    void ownerCloses_data();
    void ownerCloses();
    void layout_data();
    void layout();

private:
    // A stage of scale pixels to the canvas unit.
    void show(int mode, double height = 960, double scale = 1);
    // In canvas units: 0 on the first page, -640 on the second, down to -3200 on page 5.
    double stripX() const { return m_view->movie_Introduction->x(); }
    // A press at x, then moves of dx in steps, each after ms milliseconds.
    void drag(double fromX, double dx, int steps, quint32 msPerStep);
    void release(quint32 afterMs = 0);
    // Slowly enough (5 units each 60 ms) never to count as a flick.
    void slowDrag(double dx);
    void flickBy(double dx, quint32 ms = 10);
    void settleAll();
    void restOn(int page);
    void checkPoints(int page) const;

    // The two devices are set once in initTestCase and shared by all tests; cleanup leaves them
    // alone.
    TestBackKey *m_key = nullptr;
    TestClock *m_clock = nullptr;
    std::unique_ptr<Stage> m_stage;
    // Added to the host layer of the stage, so it must not be used once m_stage is gone.
    Face_Introduction *m_view = nullptr;
    // The last pointer position in device pixels, kept so that release lifts where the last move
    // ended.
    QPointF m_pointer;
    double m_scale = 1;
    // One entry for each exit event. Comparing the whole list catches a second exit as well as a
    // missing one.
    QStringList m_events;
};

void TestIntroduction::initTestCase()
{
    using TestSupport::Device;
    const TestSupport::TestDevices devices = TestSupport::setUpDevices(Device::BackKey | Device::Clock);
    m_key = devices.backKey;
    m_clock = devices.clock;
}

void TestIntroduction::cleanup()
{
    // The stage goes first, then objects waiting for deletion are flushed, and only then is the
    // pointer to the view cleared.
    m_stage.reset();
    TestSupport::flushDeletes();
    m_view = nullptr;
    m_events.clear();
    // This is static and would otherwise carry a back key handler from one test into the next.
    Var_Basic::System_Android_Back = nullptr;
}

// Builds the scene in dependency order: the static screen settings, the stage, the Face_Parents
// root that supplies sprite_Parents and the host layer, and last the slides. Mode 1 carries the
// copy of the start screen and ends by itself on the last page; mode 2 stays there until the
// button or the back key.
void TestIntroduction::show(int mode, double height, double scale)
{
    Var_Basic::System_Type = 1;
    Var_Basic::Screen_Show_Height = height;
    m_scale = scale;
    m_stage = std::make_unique<Stage>(QSize(int(640 * scale), int(height * scale)), 30);
    // The tests step frames themselves with advanceFrame, so the number of frames between two
    // checks is exact.
    m_stage->setFrameRate(0);
    auto *root = new Face_Parents;
    root->setScaleXY(scale);
    m_stage->root()->addChild(root);
    Face_Parents::sprite_Parents->childByName(QStringLiteral("mc_Back"))->setHeight(height);
    Ass_Android_Back::FunRegister();
    m_view = new Face_Introduction;
    Face_Parents::hostLayer()->addChild(m_view);
    // Listening starts before FunShow, so an exit sent while the slides open would be recorded
    // too.
    m_view->addEventListener(Exit, [this](Event &) { m_events << Exit; });
    m_view->FunShow(mode);
}

// Takes canvas units and multiplies by m_scale to get device pixels. With steps at 0 it only
// presses, which the tap tests rely on; dx is then never divided.
void TestIntroduction::drag(double fromX, double dx, int steps, quint32 msPerStep)
{
    m_pointer = QPointF(fromX, PressY) * m_scale;
    m_stage->pointerDown(m_pointer);
    for (int i = 1; i <= steps; ++i) {
        // The clock moves before the pointer, so each move is seen with msPerStep elapsed since
        // the previous event.
        m_clock->advance(msPerStep);
        m_pointer = QPointF(fromX + dx * i / steps, PressY) * m_scale;
        m_stage->pointerMove(m_pointer);
    }
}

// A nonzero afterMs holds the pointer still for that long before it lifts.
void TestIntroduction::release(quint32 afterMs)
{
    m_clock->advance(afterMs);
    m_stage->pointerUp(m_pointer);
}

void TestIntroduction::slowDrag(double dx)
{
    // Starting at 620 or 20 keeps even a 600 unit drag within the 640 unit width. For -330 this
    // makes 66 moves of 5 units, each in 60 ms, or about 83 units a second, below the limit of
    // 100.
    drag(dx < 0 ? 620 : 20, dx, int(std::abs(dx) / 5), 60);
    release();
}

// One single move, so by default 60 units in 10 ms gives 6000 units a second.
void TestIntroduction::flickBy(double dx, quint32 ms)
{
    drag(dx < 0 ? 500 : 140, dx, 1, ms);
    release();
}

void TestIntroduction::settleAll()
{
    // The cap of 100 frames turns a strip that never comes to rest into a failed comparison and
    // not an endless loop.
    for (int i = 0; i < 100 && m_view->int_ReturnLocation == 1; ++i)
        m_stage->advanceFrame();
    QCOMPARE(m_view->int_ReturnLocation, 0);
}

// Counts from the first page, so it must follow show directly. It flicks one page at a time and
// lets the strip settle after each. In mode 1 use it only up to page 4, because coming to rest on
// page 5 sends the exit event.
void TestIntroduction::restOn(int page)
{
    for (int i = 0; i < page; ++i) {
        m_clock->advance(1000);
        flickBy(-60);
        settleAll();
    }
    QCOMPARE(m_view->int_Now_Page, page);
    QCOMPARE(stripX(), -640.0 * page);
}

void TestIntroduction::checkPoints(int page) const
{
    QCOMPARE(m_view->arr_Point_Movie.size(), 6);
    for (int i = 0; i < 6; ++i) {
        MovieClip *point = m_view->arr_Point_Movie.at(i);
        // All six points are hidden on the last page, but their frames are still checked: the
        // hidden sixth point must be on frame 2.
        QCOMPARE(point->isVisible(), page != 5);
        QCOMPARE(point->currentFrame(), i == page ? 2 : 1);
    }
}

void TestIntroduction::slowDrag_data()
{
    QTest::addColumn<int>("startPage");
    QTest::addColumn<double>("dx");
    QTest::addColumn<int>("page");
    QTest::addColumn<double>("scale");
    // The pages are 640 wide, so a slow drag turns the page past 320: 330 does and 310 does not.
    QTest::newRow("past half a page on") << 0 << -330.0 << 1 << 1.0;
    QTest::newRow("short of half a page") << 0 << -310.0 << 0 << 1.0;
    QTest::newRow("past half a page back") << 2 << 330.0 << 1 << 1.0;
    QTest::newRow("most of a page on") << 1 << -500.0 << 2 << 1.0;
    QTest::newRow("far right of the first") << 0 << 600.0 << 0 << 1.0;
    QTest::newRow("far left of the last") << 5 << -600.0 << 5 << 1.0;
    // Measured in canvas units, not in the device's pixels.
    QTest::newRow("short of half a page, two pixels a unit") << 0 << -310.0 << 0 << 2.0;
    // Together with the row above this pins the unit: a drag of 310 units is 620 pixels here,
    // which would wrongly turn the page if pixels were compared with 320.
    QTest::newRow("past half a page, two pixels a unit") << 0 << -330.0 << 1 << 2.0;
}

void TestIntroduction::slowDrag()
{
    QFETCH(int, startPage);
    QFETCH(double, dx);
    QFETCH(int, page);
    QFETCH(double, scale);
    show(2, 960, scale);
    restOn(startPage);
    slowDrag(dx);
    // The strip follows the pointer without bounds.
    QCOMPARE(stripX(), -640.0 * startPage + dx);
    // Confirms that the drag really was slow, so the page below is chosen by distance and not by
    // speed.
    QVERIFY(std::abs(m_view->num_Speed) <= 100);
    settleAll();
    QCOMPARE(m_view->int_Now_Page, page);
    QCOMPARE(stripX(), -640.0 * page);
    checkPoints(page);
}

// A flick needs both more than 40 units from the page's rest position and more than 100 units a
// second. The rows sit on the edges: 40 units fails where 41 passes, and 50 units in 500 ms is
// exactly 100 a second and fails.
void TestIntroduction::flick_data()
{
    QTest::addColumn<int>("startPage");
    QTest::addColumn<double>("lead");   // a slow drag before the flick
    QTest::addColumn<double>("dx");
    QTest::addColumn<int>("ms");
    QTest::addColumn<int>("page");
    QTest::newRow("quick left") << 0 << 0.0 << -60.0 << 10 << 1;
    QTest::newRow("quick right") << 2 << 0.0 << 60.0 << 10 << 1;
    QTest::newRow("only 40 from rest") << 2 << 0.0 << -40.0 << 10 << 2;
    // With no time elapsed a speed cannot be had by plain division, yet the move must still count
    // as a flick.
    QTest::newRow("no time passed, left") << 2 << 0.0 << -41.0 << 0 << 3;
    QTest::newRow("no time passed, right") << 2 << 0.0 << 41.0 << 0 << 1;
    QTest::newRow("100 units a second") << 2 << 0.0 << -50.0 << 500 << 2;
    QTest::newRow("far enough but slow") << 2 << 0.0 << -60.0 << 1000 << 2;
    // The whole drag is 260 units, short of half a page, so only the speed of the last move can
    // turn it.
    QTest::newRow("flick ends a slow drag") << 2 << -200.0 << -60.0 << 10 << 3;
    // A valid flick outward from either end leaves the page number within 0 to 5.
    QTest::newRow("past the last") << 5 << 0.0 << -100.0 << 10 << 5;
    QTest::newRow("before the first") << 0 << 0.0 << 100.0 << 10 << 0;
}

void TestIntroduction::flick()
{
    QFETCH(int, startPage);
    QFETCH(double, lead);
    QFETCH(double, dx);
    QFETCH(int, ms);
    QFETCH(int, page);
    show(2);
    restOn(startPage);
    // Leaves room for the lead and the flick: 600 - 200 - 60 ends at 340, still on the canvas.
    const double start = dx < 0 ? 600 : 40;
    drag(start, lead, int(std::abs(lead) / 5), 60);
    m_clock->advance(quint32(ms));
    m_pointer = QPointF(start + lead + dx, PressY) * m_scale;
    m_stage->pointerMove(m_pointer);
    release();
    settleAll();
    QCOMPARE(m_view->int_Now_Page, page);
    QCOMPARE(stripX(), -640.0 * page);
    checkPoints(page);
}

void TestIntroduction::tapSettlesBack_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("holdMs");
    QTest::newRow("first page, at once") << 0 << 0;
    QTest::newRow("middle page, at once") << 2 << 0;
    QTest::newRow("middle page, held") << 2 << 300;
    QTest::newRow("last page") << 5 << 0;
}

void TestIntroduction::tapSettlesBack()
{
    QFETCH(int, page);
    QFETCH(int, holdMs);
    show(2);
    restOn(page);
    drag(320, 0, 0, 0);
    release(quint32(holdMs));
    // No frame has been advanced since the release, so a tap on a resting strip must leave no
    // settling pending.
    QCOMPARE(m_view->int_ReturnLocation, 0);
    QCOMPARE(m_view->int_Now_Page, page);
    QCOMPARE(stripX(), -640.0 * page);
    checkPoints(page);
    QCOMPARE(m_events, QStringList());
}

void TestIntroduction::settleSteps_data()
{
    QTest::addColumn<int>("startPage");
    QTest::addColumn<double>("dx");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QList<double>>("steps");
    // Each frame moves by max(40, a third of what is left) and lands exactly.
    QTest::newRow("leftwards onto the next page") << 0 << -400.0 << 1 << 2
        << QList<double>{-480, -533.333, -573.333, -613.333, -640};
    // The strip starts at -790 with 150 to go. A third is 50, giving -740; after that a third is
    // below 40, so it moves by 40 to -700 and -660, and the last 20 lands on -640.
    QTest::newRow("rightwards back to its page") << 1 << -150.0 << 1 << 1
        << QList<double>{-740, -700, -660, -640};
    QTest::newRow("rightwards back to the first") << 0 << -300.0 << 0 << 1
        << QList<double>{-200, -133.333, -88.889, -48.889, -8.889, 0};
}

void TestIntroduction::settleSteps()
{
    QFETCH(int, startPage);
    QFETCH(double, dx);
    QFETCH(int, page);
    QFETCH(int, direction);
    QFETCH(QList<double>, steps);
    show(2);
    restOn(startPage);
    slowDrag(dx);
    // The page number and target are set at the release, before any frame moves the strip.
    // Direction 2 means x is falling and 1 means it is rising.
    QCOMPARE(m_view->int_Now_Page, page);
    QCOMPARE(m_view->num_ReturnLocation_Place, -640.0 * page);
    QCOMPARE(m_view->int_ReturnMove_Direction, direction);
    for (int i = 0; i < steps.size(); ++i) {
        QCOMPARE(m_view->int_ReturnLocation, 1);
        // The points show the old page until the strip is at rest.
        checkPoints(startPage);
        m_stage->advanceFrame();
        QVERIFY2(near(stripX(), steps.at(i)), qPrintable(QString::number(stripX())));
    }
    QCOMPARE(m_view->int_ReturnLocation, 0);
    QCOMPARE(stripX(), -640.0 * page);
    checkPoints(page);
    // Further frames must not push a strip that has arrived.
    TestSupport::frames(m_stage.get(), 3);
    QCOMPARE(stripX(), -640.0 * page);
}

// A press during settling must stop the strip where it is and hand it to the new drag, while the
// page number keeps the one chosen by the first release.
void TestIntroduction::pressWhileSettling()
{
    show(2);
    slowDrag(-400);
    TestSupport::frames(m_stage.get(), 2);
    // From -400 the first frame moves 80 to -480 and the second 53.333, a third of the remaining
    // 160.
    QVERIFY(near(stripX(), -533.333));
    QCOMPARE(m_view->int_Now_Page, 1);

    drag(300, 0, 0, 0);
    QCOMPARE(m_view->int_ReturnLocation, 0);
    TestSupport::frames(m_stage.get(), 3);
    QVERIFY(near(stripX(), -533.333));
    // The drag goes on from where the strip stopped, and is measured against
    // the page it was settling to: 206 units right of it, quickly, goes back.
    m_clock->advance(10);
    m_pointer = QPointF(400, PressY);
    m_stage->pointerMove(m_pointer);
    QVERIFY(near(stripX(), -433.333));
    release();
    settleAll();
    QCOMPARE(m_view->int_Now_Page, 0);
    QCOMPARE(stripX(), 0.0);
    checkPoints(0);
}

void TestIntroduction::lastPage_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("from the start screen") << 1;
    QTest::newRow("from the settings") << 2;
}

void TestIntroduction::lastPage()
{
    QFETCH(int, mode);
    show(mode);
    restOn(4);
    QCOMPARE(m_events, QStringList());
    flickBy(-60);
    // The page number is already 5 while the strip moves, so the exit must wait for rest and not
    // for the page number.
    QCOMPARE(m_view->int_Now_Page, 5);
    // Not while the strip is still moving.
    while (m_view->int_ReturnLocation == 1) {
        QCOMPARE(m_events, QStringList());
        checkPoints(4);
        m_stage->advanceFrame();
    }
    QCOMPARE(stripX(), -3200.0);
    checkPoints(5);
    QCOMPARE(m_events, mode == 1 ? QStringList{Exit} : QStringList());

    // In mode 2 the last page is no dead end: a flick back works and the points show again.
    if (mode == 2) {
        flickBy(60);
        settleAll();
        checkPoints(4);
    }
}

void TestIntroduction::modeTwoEnds_data()
{
    QTest::addColumn<bool>("byButton");
    QTest::newRow("start button") << true;
    QTest::newRow("back key") << false;
}

void TestIntroduction::modeTwoEnds()
{
    QFETCH(bool, byButton);
    show(2);
    QVERIFY(!m_view->sprite_Start);
    restOn(5);
    // Neither waiting nor a tap away from the button may end mode 2.
    TestSupport::frames(m_stage.get(), 20);
    drag(320, 0, 0, 0);
    release(200);
    QCOMPARE(m_events, QStringList());

    if (byButton) {
        auto *button = m_view->sprite_Introduction->child<SimpleButton>(QStringLiteral("btn_Start"));
        QVERIFY(button->isVisible());
        // Taken through localToStage so the tap follows the button wherever the layout puts it;
        // the check below makes sure a user could reach it.
        const QPointF centre = button->localToStage(button->bounds().center());
        QVERIFY(QRectF(0, 0, 640, 960).contains(centre));
        m_stage->pointerDown(centre);
        m_stage->pointerUp(centre);
    } else {
        m_key->press();
    }
    QCOMPARE(m_events, QStringList{Exit});
    QCOMPARE(m_view->int_Now_Page, 5);
}

void TestIntroduction::backKey_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("settling");
    QTest::newRow("mode 1, first page") << 1 << 0 << false;
    QTest::newRow("mode 1, middle page") << 1 << 2 << false;
    QTest::newRow("mode 1, page before the last") << 1 << 4 << false;
    QTest::newRow("mode 1, while settling") << 1 << 3 << true;
    QTest::newRow("mode 2, middle page") << 2 << 3 << false;
}

void TestIntroduction::backKey()
{
    QFETCH(int, mode);
    QFETCH(int, page);
    QFETCH(bool, settling);
    // The owner's handler is in place before the slides open. It must stay at 0, since the slides
    // take the key while they are shown.
    int owner = 0;
    Ass_Android_Back::FunAss([&owner] { ++owner; });
    show(mode);
    restOn(page);
    if (settling) {
        // From page 3 this heads for page 4, which is not the last, so the exit can come only from
        // the key.
        flickBy(-60);
        m_stage->advanceFrame();
        QCOMPARE(m_view->int_ReturnLocation, 1);
    }
    m_key->press();
    QCOMPARE(m_events, QStringList{Exit});
    QCOMPARE(owner, 0);
}

void TestIntroduction::startCopyTakesNoTap()
{
    show(1);
    DisplayObject *copy = m_view->sprite_Start;
    QVERIFY(copy);
    // Five pages of 640 along the strip, so the copy fills the last page.
    QCOMPARE(copy->x(), 3200.0);
    QVERIFY(!copy->childByName(QStringLiteral("mc_Login"))->isVisible());
    auto *login = qobject_cast<SimpleButton *>(copy->findByPath(QStringLiteral("mc_Choose.btn_Login")));
    QVERIFY(login);
    int clicks = 0;
    login->addEventListener(EventType::Click, [&clicks](Event &) { ++clicks; });

    // Catch the copy on its way in, with its sign-in button on the screen.
    restOn(4);
    flickBy(-60);
    // The strip goes from -2620 by 193.333 and then 128.889 to about -2942.2, which puts the left
    // edge of the copy near 257.8 on the canvas.
    TestSupport::frames(m_stage.get(), 2);
    QCOMPARE(m_view->int_ReturnLocation, 1);
    const QPointF on = login->localToStage(login->bounds().center());
    QVERIFY2(on.x() > 0 && on.x() < 640, qPrintable(QString::number(on.x())));

    DisplayObject *hit = m_stage->root()->hitTest(on);
    // The shield lies over the copy's buttons and is what the pointer meets, so the sign-in button
    // stays up and gets no click, while the press still stops the strip.
    QCOMPARE(hit, copy->childByName(QStringLiteral("mc_Isolation")));
    const double x = stripX();
    m_stage->pointerMove(on);
    m_stage->pointerDown(on);
    QCOMPARE(login->state(), SimpleButton::Up);
    QCOMPARE(m_view->int_ReturnLocation, 0);
    m_stage->pointerUp(on);
    QCOMPARE(clicks, 0);
    QCOMPARE(stripX(), x);
    QCOMPARE(m_events, QStringList());
    // The slides end before the copy is at rest.
    settleAll();
    QCOMPARE(m_events, QStringList{Exit});
}

void TestIntroduction::ownerCloses_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("how");
    QTest::newRow("last page") << 1 << QStringLiteral("last page");
    QTest::newRow("back key") << 1 << QStringLiteral("back key");
    QTest::newRow("start button") << 2 << QStringLiteral("start button");
}

// The owner tears the slides down from inside their own exit event, by each of the three ways out.
// The view, strip and points must then be gone, and the owner must have the back key again.
void TestIntroduction::ownerCloses()
{
    QFETCH(int, mode);
    QFETCH(QString, how);
    int ownerKey = 0;
    Callback ownerExit = [&ownerKey] { ++ownerKey; };
    show(mode);
    // QPointer turns null when its object is deleted, which lets the test see the deletion itself.
    QPointer<Face_Introduction> view = m_view;
    QPointer<DisplayObject> strip = view->movie_Introduction;
    QPointer<MovieClip> point = view->arr_Point_Movie.value(0);
    view->addEventListener(Exit, [&](Event &) {
        view->FunRemove();
        // Deletion has to be deferred: the event is still being sent by this view, and settleAll
        // reads int_ReturnLocation through m_view afterwards.
        view->destroyLater();
        Ass_Android_Back::FunAss(ownerExit);
    });
    if (how == QLatin1String("last page")) {
        restOn(4);
        flickBy(-60);
        settleAll();
    } else if (how == QLatin1String("back key")) {
        restOn(2);
        m_key->press();
    } else {
        restOn(5);
        auto *button = view->sprite_Introduction->child<SimpleButton>(QStringLiteral("btn_Start"));
        const QPointF centre = button->localToStage(button->bounds().center());
        m_stage->pointerDown(centre);
        m_stage->pointerUp(centre);
    }
    QCOMPARE(m_events, QStringList{Exit});
    // Cleared before the flush, which deletes the view.
    m_view = nullptr;
    TestSupport::flushDeletes();
    QVERIFY(view.isNull());
    QVERIFY(strip.isNull());
    QVERIFY(point.isNull());
    QCOMPARE(Face_Parents::hostLayer()->numChildren(), 0);
    // Nothing of the slides is left listening on the root view.
    m_stage->pointerDown(QPointF(320, PressY));
    m_stage->pointerMove(QPointF(100, PressY));
    m_stage->pointerUp(QPointF(100, PressY));
    TestSupport::frames(m_stage.get(), 3);
    m_key->press();
    // Exactly one, from the press just above. In the back key row this also shows that the press
    // that closed the slides was not passed on to the handler set during it.
    QCOMPARE(ownerKey, 1);
    QCOMPARE(m_events, QStringList{Exit});
}

void TestIntroduction::layout_data()
{
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("textY");
    QTest::addColumn<double>("faceY");
    QTest::newRow("960") << 960.0 << 250.2817 << 650.1408;
    QTest::newRow("1136") << 1136.0 << 320.0 << 773.0;
}

// Uses mode 1 because the copy of the start screen, checked at the end, is not made in mode 2.
void TestIntroduction::layout()
{
    QFETCH(double, height);
    QFETCH(double, textY);
    QFETCH(double, faceY);
    show(1, height);
    DisplayObject *pages = m_view->sprite_Introduction;
    for (int i = 0; i < 8; ++i)
        QVERIFY(near(pages->childByName(QStringLiteral("mc_Back%1").arg(i))->height(), height));
    DisplayObject *picture = pages->childByName(QStringLiteral("mc_Show"));
    QVERIFY(picture->height() > 0);
    // Centred in the upper two thirds of the screen: at height 960 that is a band of 640.
    QVERIFY(near(picture->y(), (height * 2 / 3 - picture->height()) / 2));
    DisplayObject *start = pages->childByName(QStringLiteral("btn_Start"));
    // Centred in the lower half, which begins at 480 when the height is 960.
    QVERIFY(near(start->y(), (height / 2 - start->height()) / 2 + height / 2));
    QVERIFY(near(pages->childByName(QStringLiteral("mc_Text"))->y(), textY));
    QVERIFY(near(pages->childByName(QStringLiteral("mc_ShowFace"))->y(), faceY));

    // The points lie over the strip and stay put while it moves.
    for (int i = 0; i < 6; ++i) {
        MovieClip *point = m_view->arr_Point_Movie.at(i);
        QCOMPARE(point->parentObject(), static_cast<DisplayObject *>(m_view));
        // The six points run from 260 to 380, so their x positions are even about 320, the middle
        // of the canvas.
        QCOMPARE(point->x(), 260.0 + 24 * i);
        QCOMPARE(point->y(), height - 50);
    }
    // A higher child index is drawn later, so the points are not covered by the strip.
    QVERIFY(m_view->childIndex(m_view->arr_Point_Movie.at(0)) > m_view->childIndex(m_view->movie_Introduction));
    checkPoints(0);

    // The copy repeats the start screen's layout of its choices.
    DisplayObject *copy = m_view->sprite_Start;
    QCOMPARE(copy->parentObject(), m_view->movie_Introduction.data());
    QVERIFY(near(copy->childByName(QStringLiteral("mc_Back"))->height(), height));
    DisplayObject *shield = copy->childByName(QStringLiteral("mc_Isolation"));
    QVERIFY(near(shield->height(), height));
    QVERIFY(shield->isVisible());
    // Fully transparent but still visible, since it has to take the pointer without hiding the
    // copy beneath it.
    QCOMPARE(shield->alpha(), 0.0);
    DisplayObject *choose = copy->childByName(QStringLiteral("mc_Choose"));
    QVERIFY(near(choose->y(), height / 2 + 50));
    DisplayObject *other = copy->childByName(QStringLiteral("mc_Other_Login"));
    QVERIFY(near(other->y(), height - other->height()));
    DisplayObject *logo = copy->childByName(QStringLiteral("mc_Logo"));
    // Centred in half of the height left over by the choices, then moved down by 25.
    QVERIFY(near(logo->y(), ((height - choose->height()) / 2 - logo->height()) / 2 + 25));
    QVERIFY(!copy->childByName(QStringLiteral("mc_Login"))->isVisible());
}

// The moc include below is needed because the Q_OBJECT class is defined in this source file and
// not in a header.
QUELVA_TEST_MAIN(TestIntroduction)
#include "tst_introduction.moc"
