// The chooser: rows, tick, window and initial scroll; the window's clipping;
// the ways out and what each answers; drags that must not choose; the rows'
// pressed look; removal.
#include "Platform/BackKey.h"
#include "Platform/Clock.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "Platform/SymbolLibrary.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Ass/Ass_Move.h"
#include "Public/Face/Face_Choose.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Face/Face_Top.h"
#include "Public/Var/Var_Basic.h"
#include "support/SceneDump.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QGraphicsView>
#include <QPointingDevice>
#include <QtTest>

#include <memory>

namespace {

// The chooser dispatches this one event whichever way it is left, by arrow, back key or row. What
// was chosen has to be read from int_Now.
const QString Exit = QStringLiteral("FunExit");
const QString Title = QStringLiteral("选择年级");
const QStringList Grades = {
    QStringLiteral("一年级上学期"), QStringLiteral("一年级下学期"), QStringLiteral("二年级上学期"),
    QStringLiteral("二年级下学期"), QStringLiteral("三年级上学期"), QStringLiteral("三年级下学期"),
    QStringLiteral("四年级上学期"), QStringLiteral("四年级下学期"), QStringLiteral("五年级上学期"),
    QStringLiteral("五年级下学期"), QStringLiteral("六年级上学期"), QStringLiteral("六年级下学期"),
};
// The distance from one row to the next in canvas units. Twelve rows are 12 * 101 = 1212 units
// tall, so with Short the window is 1212 - 352 = 860 units high.
constexpr double Row = 101;
// Twelve rows in a window 352 units shorter than they are (a 960-high
// screen): the list can travel 352 units.
constexpr int Long = 12;
// Used as the spare of show(). A negative spare is also the lowest offset the list may rest at,
// measured from the window's top.
constexpr double Short = -352;

// Where the list opens.
enum Placement { AtTop, RowAtTop, EndAtBottom };

// An absolute tolerance, because many expected values here are 0 or have passed through the
// half-scale transform. QCOMPARE on doubles is relative and would reject a tiny rounding error
// against 0.
bool near(double a, double b)
{
    return qAbs(a - b) < 1e-6;
}

} // namespace

// Each test gets a fresh stage and an empty chooser from init() and opens it with show(). It then
// drives the chooser through the stage's pointer calls, real touch events or the fake back key.
// Results are read from the chooser's own fields, from m_events, which collects its exit events,
// and from m_ownerBack, which counts the key presses that got past it to the owner.
class TestChoose : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void layout_data();
    void layout();
    void windowClipsList();
    void leaveAnswers_data();
    void leaveAnswers();
    void dragDoesNotChoose_data();
    void dragDoesNotChoose();
    void dragRange_data();
    void dragRange();
    void rowPressFeedback();
    void removeLeavesNothing();
    void scene();

private:
    // Opens the chooser on num rows with a window `spare` units taller than
    // the rows (negative: shorter).
    void show(int num, double spare, int now);
    // The screen height handed to FunShow: the window's top, then the rows, then the spare. For
    // twelve rows and -352 this is m_top + 1212 - 352 = m_top + 860.
    double showHeight(int num, double spare) const { return m_top + num * Row + spare; }
    MovieClip *row(int i) const { return m_chooser->arr_Movie.value(i); }
    // Dereferences the row, so the chooser must be open and i below the number of rows shown.
    MovieClip *hook(int i) const { return row(i)->child<MovieClip>(QStringLiteral("mc_Hook")); }
    // A point of an object in canvas units (the root view's), and back to
    // the stage's device pixels.
    QPointF canvas(const DisplayObject *object, const QPointF &local) const
    {
        // Goes through stage pixels, so the scale and the list's scroll are both accounted for.
        // The result can be compared with the design's own measures.
        return Face_Parents::sprite_Parents->stageToLocal(object->localToStage(local));
    }
    QPointF stageAt(const QPointF &canvasPoint) const
    {
        return Face_Parents::sprite_Parents->localToStage(canvasPoint);
    }
    // Computed from the row's present place, so the same call gives another point once the list
    // has scrolled. Take it before a drag or a removal if the old point is wanted.
    QPointF rowCentre(int i) const { return canvas(row(i), QPointF(320, Row / 2)); }
    void tapCanvas(const QPointF &at);
    // Presses at `from`, drags by `travel` and holds there long enough that
    // the release has no speed.
    void dragAndHold(const QPointF &from, double travel);
    bool rootListens() const;

    // Set once in initTestCase() and shared by all the tests, unlike the members from m_stage on,
    // which init() sets up anew.
    TestBackKey *m_key = nullptr;
    TestClock *m_clock = nullptr;
    std::unique_ptr<Stage> m_stage;
    DisplayObject *m_owner = nullptr;
    // A plain pointer that does not notice the chooser's deletion. leaveAnswers() destroys the
    // chooser and therefore works through a QPointer of its own.
    Face_Choose *m_chooser = nullptr;
    QStringList m_events;
    int m_ownerBack = 0;
    double m_top = 0;   // the window's top as designed
};

void TestChoose::initTestCase()
{
    using TestSupport::Device;
    const TestSupport::TestDevices devices = TestSupport::setUpDevices(Device::BackKey | Device::Clock);
    m_key = devices.backKey;
    m_clock = devices.clock;
    // The window's top is read from a throwaway copy of the symbol, before a chooser has touched
    // it. The layout tests then measure against the design and not against what the chooser itself
    // computed.
    const std::unique_ptr<DisplayObject> design(SymbolLibrary::instance().create(QStringLiteral("public_Choose")));
    DisplayObject *window = design->childByName(QStringLiteral("mc_Mask"));
    QVERIFY(window);
    m_top = window->y();
    QVERIFY(m_top >= 80);
}

void TestChoose::init()
{
    TestSupport::failOnMissingParts();
    Var_Basic::System_Type = 1;
    // Puts the clock back to the same start for each test, since the drags advance it.
    m_clock->set(1000);
    // The stage is half the canvas, so stage and canvas units differ; no
    // frame timer runs, the tests step frames themselves.
    m_stage = std::make_unique<Stage>(QSize(320, 569), 0);
    // The canvas is 640 by 1138 and the stage 320 by 569, hence the scale of 0.5. The static
    // sprite_Parents and hostLayer() are used from here on, so this object has to exist before the
    // background and the owner are set up.
    auto *face = new Face_Parents;
    m_stage->root()->addChild(face);
    face->setScaleXY(0.5);
    DisplayObject *back = Face_Parents::sprite_Parents->childByName(QStringLiteral("mc_Back"));
    back->setWidth(640);
    back->setHeight(1138);
    m_owner = new DisplayObject;
    Face_Parents::hostLayer()->addChild(m_owner);

    Var_Basic::System_Android_Back = nullptr;
    Ass_Android_Back::FunRegister();
    m_ownerBack = 0;
    // The owner takes the back key first, as a screen below the chooser would. A press that
    // reaches this counter while the chooser is open means the chooser did not take the key over.
    Ass_Android_Back::FunAss([this] { ++m_ownerBack; });

    m_chooser = new Face_Choose;
    m_owner->addChild(m_chooser);
    m_events.clear();
    // Registered before a test adds its own listener and never removed, so m_events also shows an
    // exit event sent twice.
    m_chooser->addEventListener(Exit, [this](Event &) { m_events << Exit; });
}

void TestChoose::cleanup()
{
    // The stage goes first, then the deletions still queued are carried out, and only then is the
    // static back-key state cleared. The next init() starts with nothing left over from this test.
    m_stage.reset();
    TestSupport::flushDeletes();
    Var_Basic::System_Android_Back = nullptr;
}

void TestChoose::show(int num, double spare, int now)
{
    // The names are cut to num entries, so num must not exceed the twelve in Grades if every row
    // is to have a name. A now of -1 opens the chooser with nothing ticked.
    m_chooser->FunShow({Title, now, num, Grades.mid(0, num), showHeight(num, spare)});
}

void TestChoose::tapCanvas(const QPointF &at)
{
    // Both calls get the same point and the clock does not move between them, so there is no
    // travel that could turn the tap into a drag.
    m_stage->pointerDown(stageAt(at));
    m_stage->pointerUp(stageAt(at));
}

void TestChoose::dragAndHold(const QPointF &from, double travel)
{
    // Start and travel are in canvas units. The pointer is still down when this returns, and the
    // caller has to release it, at from plus travel if the release is to add no movement.
    const QPointF to = from + QPointF(0, travel);
    m_stage->pointerDown(stageAt(from));
    m_clock->advance(60);
    m_stage->pointerMove(stageAt(to));
    // The second move finds the list already moved: only from there on are
    // the rows' touches away.
    m_clock->advance(60);
    m_stage->pointerMove(stageAt(to));
}

bool TestChoose::rootListens() const
{
    // A running drag listens on one of these two roots so that it can follow the pointer outside
    // the list. A listener left here after the release or the removal would keep reacting to later
    // touches.
    for (DisplayObject *root : {Face_Parents::sprite_Parents, m_stage->root()}) {
        if (root->hasEventListener(EventType::PointerMove) || root->hasEventListener(EventType::PointerUp))
            return true;
    }
    return false;
}

void TestChoose::layout_data()
{
    QTest::addColumn<int>("num");
    QTest::addColumn<double>("spare");
    QTest::addColumn<int>("now");
    QTest::addColumn<int>("placement");
    QTest::addColumn<bool>("draggable");
    // The limit between the two scrolled placements is 352 / 101, about 3.5 rows. Entry 3 needs
    // 303 units of scroll and reaches the top, while entry 4 would need 404, so the list stops at
    // 352 with its end at the bottom.
    QTest::newRow("no entry") << Long << Short << -1 << int(AtTop) << true;
    QTest::newRow("first entry") << Long << Short << 0 << int(RowAtTop) << true;
    QTest::newRow("middle entry comes to the top") << Long << Short << 3 << int(RowAtTop) << true;
    QTest::newRow("entry near the end: end at the bottom") << Long << Short << 4 << int(EndAtBottom) << true;
    QTest::newRow("last entry: end at the bottom") << Long << Short << 11 << int(EndAtBottom) << true;
    // This row and the next sit on either side of the limit: one unit of overhang already makes
    // the list draggable, an exact fit does not.
    QTest::newRow("one unit too tall") << Long << -1.0 << 11 << int(EndAtBottom) << true;
    QTest::newRow("exactly fitting") << Long << 0.0 << 11 << int(AtTop) << false;
    // Five rows are 505 units and 355 are spare, which gives the same 860-unit window as the long
    // list. The list stays at the top although its last entry is ticked.
    QTest::newRow("short list") << 5 << 355.0 << 4 << int(AtTop) << false;
    QTest::newRow("no rows") << 0 << 860.0 << -1 << int(AtTop) << false;
}

void TestChoose::layout()
{
    QFETCH(int, num);
    QFETCH(double, spare);
    QFETCH(int, now);
    QFETCH(int, placement);
    QFETCH(bool, draggable);
    const double screen = showHeight(num, spare);
    // Equal to num * Row + spare. For the empty list it is the spare alone, 860.
    const double window = screen - m_top;
    show(num, spare, now);

    QCOMPARE(m_chooser->int_Now, now);
    QVERIFY(near(m_chooser->num_ShowMask_Height, window));
    QVERIFY(near(m_chooser->num_ShowDetail_Height, num * Row));
    QCOMPARE(m_chooser->arr_Movie.size(), num);
    for (int i = 0; i < num; ++i) {
        QCOMPARE(row(i)->parentObject(), m_chooser->list());
        QCOMPARE(row(i)->pos(), QPointF(0, Row * i));
        QCOMPARE(row(i)->child<TextField>(QStringLiteral("txt_Name"))->text(), Grades.at(i));
        // Frame 1 shows the tick and frame 2 does not. With now at -1 no index matches, so every
        // row must be unticked.
        QCOMPARE(hook(i)->currentFrame(), i == now ? 1 : 2);
    }

    DisplayObject *bar = m_chooser->sprite_Top->sprite_Top;
    QCOMPARE(bar->child<TextField>(QStringLiteral("txt_Title"))->text(), Title);
    auto *icon = bar->child<MovieClip>(QStringLiteral("mc_Exit"));
    QVERIFY(icon->isVisible());
    QCOMPARE(icon->currentFrame(), 2);
    QVERIFY(!bar->childByName(QStringLiteral("mc_OtherBtn"))->isVisible());

    // The window reaches the screen's bottom, as do the background and the
    // second panel.
    DisplayObject *frame = m_chooser->window();
    QCOMPARE(m_chooser->list()->mask(), frame);
    QVERIFY(near(canvas(frame, {}).y(), m_top));
    QVERIFY(near(frame->height(), window));
    DisplayObject *symbol = m_chooser->sprite_Choose;
    // The background is expected to be as tall as the screen itself. The second panel starts lower
    // down, so its own y is added before the comparison.
    QVERIFY(near(symbol->findByPath(QStringLiteral("mc_Back.mc_Mask"))->height(), screen));
    DisplayObject *panel = symbol->childByName(QStringLiteral("mc_Back_Second"));
    QVERIFY(near(panel->y() + panel->height(), screen));

    Ass_Move *move = m_chooser->move_Detail;
    QVERIFY(move);
    QCOMPARE(move->movie_Move.data(), m_chooser->list());
    QCOMPARE(move->movie_Parent.data(), symbol);
    QCOMPARE(move->int_Move_Type, 2);
    QVERIFY(near(move->num_Move_Start_Y, m_top));
    // The range runs from 0 to the negative spare, so -352 lets the list's y go from m_top to
    // m_top - 352. A list that fits gets 0 and, as the next check shows, does not listen for
    // presses either.
    QVERIFY(near(move->num_Move_Range, draggable ? spare : 0));
    QCOMPARE(m_chooser->list()->hasEventListener(EventType::PointerDown), draggable);

    switch (placement) {
    case AtTop:
        QVERIFY(near(m_chooser->list()->y(), m_top));
        break;
    case RowAtTop:
        QVERIFY(near(canvas(row(now), {}).y(), m_top));
        break;
    case EndAtBottom:
        // Checked twice, against the window's lower edge and against the screen height, so that a
        // window of the wrong height cannot hide a wrongly placed list.
        QVERIFY(near(canvas(row(num - 1), QPointF(0, Row)).y(), canvas(frame, frame->bounds().bottomLeft()).y()));
        QVERIFY(near(canvas(row(num - 1), QPointF(0, Row)).y(), screen));
        break;
    }
}

void TestChoose::windowClipsList()
{
    // Entry 2 at the top: row 10 crosses the screen's bottom.
    show(Long, Short, 2);
    const double screen = showHeight(Long, Short);
    const QPointF below(600, screen + 40);
    const QPointF inside(600, screen - 40);
    // Guards the test's own geometry. With entry 2 at the top the list is scrolled by 202, so row
    // 10 runs from m_top + 808 to m_top + 909. The points lie at 820 and 900, on either side of
    // the window's end at 860.
    QVERIFY(canvas(row(10), {}).y() < inside.y() && canvas(row(10), QPointF(0, Row)).y() > below.y());

    DisplayObject *hit = m_stage->root()->hitTest(stageAt(below));
    QVERIFY(hit);
    QVERIFY(!m_chooser->isAncestorOf(hit));
    // Only the chooser is drawn, so a clipped place stays fully transparent instead of showing the
    // background behind it.
    const QImage image = m_chooser->drawToImage(QRectF(0, 0, 640, 1138));
    QCOMPARE(qAlpha(image.pixel(below.toPoint())), 0);
    // Inside the window the same row is drawn and takes the touch.
    QCOMPARE(m_stage->root()->hitTest(stageAt(inside)), row(10));
    QCOMPARE(image.pixel(inside.toPoint()), QColor(Qt::white).rgb());
}

void TestChoose::leaveAnswers_data()
{
    // A tapped of -1 means that no row is touched. Leaving by arrow or key must then answer with
    // the entry the chooser was opened on, including -1 for none.
    QTest::addColumn<int>("now");
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("tapped");
    QTest::addColumn<int>("answer");
    QTest::newRow("back arrow, no entry") << -1 << QStringLiteral("arrow") << -1 << -1;
    QTest::newRow("back key, no entry") << -1 << QStringLiteral("key") << -1 << -1;
    QTest::newRow("back arrow keeps the entry") << 3 << QStringLiteral("arrow") << -1 << 3;
    QTest::newRow("back key keeps the entry") << 3 << QStringLiteral("key") << -1 << 3;
    QTest::newRow("tap on the ticked row") << 3 << QStringLiteral("row") << 3 << 3;
    QTest::newRow("tap on another row") << 3 << QStringLiteral("row") << 7 << 7;
    QTest::newRow("tap with no entry") << -1 << QStringLiteral("row") << 0 << 0;
}

void TestChoose::leaveAnswers()
{
    QFETCH(int, now);
    QFETCH(QString, how);
    QFETCH(int, tapped);
    QFETCH(int, answer);
    show(Long, Short, now);

    // The owner's closing, inside the event.
    QPointer<Face_Choose> chooser = m_chooser;
    QList<int> answers;
    int listener = 0;
    // The listener removes itself, closes the chooser and takes the key back while the event is
    // still being dispatched. Reading int_Now after destroyLater() works because the deletion
    // waits for flushDeletes(), and FunRemove() must leave the answer in place.
    listener = chooser->addEventListener(Exit, [&](Event &) {
        chooser->removeEventListener(listener);
        chooser->FunRemove();
        chooser->destroyLater();
        Ass_Android_Back::FunAss([this] { ++m_ownerBack; });
        answers << chooser->int_Now;
    });

    if (how == QLatin1String("arrow")) {
        DisplayObject *arrow = chooser->sprite_Top->sprite_Top->childByName(QStringLiteral("btn_Exit"));
        tapCanvas(canvas(arrow, arrow->bounds().center()));
    } else if (how == QLatin1String("key")) {
        m_key->press();
    } else {
        const QPointF at = rowCentre(tapped);
        // Makes sure the tap lands inside the window. With entry 3 at the top, the centre of row 7
        // is 4 * 101 + 50.5 = 454.5 units below it.
        QVERIFY(at.y() > m_top && at.y() < showHeight(Long, Short));
        tapCanvas(at);
    }
    QCOMPARE(m_events, QStringList{Exit});
    QCOMPARE(answers, QList<int>{answer});
    // The owner has taken the key back inside the event, yet the press that closed the chooser
    // must not be delivered to it as well.
    QCOMPARE(m_ownerBack, 0);

    TestSupport::flushDeletes();
    QVERIFY(chooser.isNull());
    QCOMPARE(m_owner->numChildren(), 0);
    m_key->press();
    QCOMPARE(m_ownerBack, 1);
    QCOMPARE(m_events, QStringList{Exit});
}

void TestChoose::dragDoesNotChoose_data()
{
    QTest::addColumn<double>("travel");
    QTest::addColumn<bool>("chooses");
    // The limit between tap and drag lies between 3 and 6 canvas units. At half scale that is
    // between 1.5 and 3 stage pixels.
    QTest::newRow("6 units down") << 6.0 << false;
    QTest::newRow("40 units up") << -40.0 << false;
    QTest::newRow("200 units down") << 200.0 << false;
    QTest::newRow("3 units: still a tap") << 3.0 << true;
}

void TestChoose::dragDoesNotChoose()
{
    QFETCH(double, travel);
    QFETCH(bool, chooses);
    // Entry 2 at the top leaves room to drag both ways within the bounds.
    show(Long, Short, 2);
    // Entry 2 at the top puts the list 202 units above its start, with 150 left to its end. The
    // longest pulls, 200 down and 40 up, therefore stay in range and the list follows the finger
    // exactly.
    const double before = m_chooser->list()->y();
    const QPointF from = rowCentre(5);
    dragAndHold(from, travel);
    QVERIFY(near(m_chooser->list()->y(), before + travel));
    // The finger is still over row 5, which has moved with it.
    const QPointF to = from + QPointF(0, travel);
    // The release happens over the pressed row, so only the distance travelled can keep the row
    // from being chosen.
    QVERIFY(near(rowCentre(5).y(), to.y()));
    m_stage->pointerUp(stageAt(to));

    QCOMPARE(m_events, chooses ? QStringList{Exit} : QStringList());
    QCOMPARE(m_chooser->int_Now, chooses ? 5 : 2);
}

void TestChoose::dragRange_data()
{
    QTest::addColumn<int>("num");
    QTest::addColumn<double>("spare");
    QTest::addColumn<double>("pull");
    QTest::addColumn<double>("rest");   // the list's y at rest, from the window's top
    QTest::newRow("long list pulled up rests at its end") << Long << Short << -600.0 << Short;
    QTest::newRow("long list pulled down comes back to its top") << Long << Short << 300.0 << 0.0;
    QTest::newRow("one unit too tall") << Long << -1.0 << -600.0 << -1.0;
    QTest::newRow("exactly fitting") << Long << 0.0 << -600.0 << 0.0;
    QTest::newRow("short list") << 5 << 355.0 << -600.0 << 0.0;
}

void TestChoose::dragRange()
{
    QFETCH(int, num);
    QFETCH(double, spare);
    QFETCH(double, pull);
    QFETCH(double, rest);
    show(num, spare, -1);
    const bool draggable = spare < 0;
    // Starts low for a pull up and high for a pull down, which keeps the pointer inside the
    // window: 750 - 600 = 150 and 150 + 300 = 450 units below its top. In the exactly fitting list
    // the press is on row 7 and the release on row 1, which must not count as a tap.
    const QPointF from(320, pull < 0 ? m_top + 750 : m_top + 150);
    dragAndHold(from, pull);
    QCOMPARE(rootListens(), draggable);
    QCOMPARE(m_chooser->list()->y() != m_top, draggable);
    m_stage->pointerUp(stageAt(from + QPointF(0, pull)));

    Ass_Move *move = m_chooser->move_Detail;
    // No frame timer runs, so the glide and the return to the bounds advance only when frames are
    // stepped. The limit of 200 turns an animation that never ends into a failed check below
    // instead of a hang.
    for (int n = 0; (move->int_EaseMove || move->int_ReturnLocation) && n < 200; ++n)
        TestSupport::frames(m_stage.get());
    QVERIFY(near(m_chooser->list()->y(), m_top + rest));
    QCOMPARE(m_events, QStringList());
}

void TestChoose::rowPressFeedback()
{
    // Real touches through the window: a row looks pressed while held, with
    // its name and tick kept, and a drag of the list drops the look.
    show(Long, Short, 2);
    QGraphicsView *view = m_stage->view();
    m_stage->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    const std::unique_ptr<QPointingDevice> touchScreen(QTest::createTouchDevice());
    QPointingDevice *screen = touchScreen.get();

    // A tap on the ticked row.
    const QPoint onRow = stageAt(canvas(row(2), QPointF(620, Row / 2))).toPoint();
    // The colour at rest is sampled before the press, so the test needs no fixed colour and can
    // also check that the release restores it.
    const QColor normal = m_stage->grab().pixelColor(onRow);
    QTest::touchEvent(view->viewport(), screen).press(1, onRow);
    QCOMPARE(row(2)->currentFrame(), 2);
    QVERIFY(m_stage->grab().pixelColor(onRow) != normal);
    QCOMPARE(row(2)->child<TextField>(QStringLiteral("txt_Name"))->text(), Grades.at(2));
    QVERIFY(row(2)->child<TextField>(QStringLiteral("txt_Name"))->isVisibleTo(row(2)));
    QCOMPARE(hook(2)->currentFrame(), 1);
    QCOMPARE(row(3)->currentFrame(), 1);
    QTest::touchEvent(view->viewport(), screen).release(1, onRow);
    QCOMPARE(row(2)->currentFrame(), 1);
    QCOMPARE(m_stage->grab().pixelColor(onRow), normal);
    // No listener here closes the chooser on its exit event, so the same rows can be used for the
    // drag that follows.
    QCOMPARE(m_events, QStringList{Exit});
    QCOMPARE(m_chooser->int_Now, 2);

    // A drag of the list.
    const double listY = m_chooser->list()->y();
    // In stage pixels, so each step of 10 moves the list by 20 canvas units. The first step is
    // already past a tap, and the pressed look must be gone from then on.
    QPoint finger = stageAt(rowCentre(5)).toPoint();
    QTest::touchEvent(view->viewport(), screen).press(2, finger);
    QCOMPARE(row(5)->currentFrame(), 2);
    for (int i = 0; i < 3; ++i) {
        m_clock->advance(60);
        finger -= QPoint(0, 10);
        QTest::touchEvent(view->viewport(), screen).move(2, finger);
        QCOMPARE(row(5)->currentFrame(), 1);
    }
    QVERIFY(m_chooser->list()->y() < listY);
    QTest::touchEvent(view->viewport(), screen).release(2, finger);
    QCOMPARE(row(5)->currentFrame(), 1);
    QCOMPARE(m_events, QStringList{Exit});
    QCOMPARE(m_chooser->int_Now, 2);
}

void TestChoose::removeLeavesNothing()
{
    show(Long, Short, 2);
    // Both points are taken while the row and the arrow still exist, because FunRemove() takes
    // them away.
    const QPointF onRow = rowCentre(5);
    DisplayObject *arrow = m_chooser->sprite_Top->sprite_Top->childByName(QStringLiteral("btn_Exit"));
    const QPointF onArrow = canvas(arrow, arrow->bounds().center());
    // Removed in the middle of a drag.
    dragAndHold(onRow, 40);
    QVERIFY(rootListens());

    m_chooser->FunRemove();
    QVERIFY(!m_chooser->sprite_Choose);
    QVERIFY(!m_chooser->sprite_Top);
    QVERIFY(!m_chooser->move_Detail);
    QVERIFY(m_chooser->arr_Movie.isEmpty());
    QVERIFY(!rootListens());
    TestSupport::flushDeletes();
    QCOMPARE(m_chooser->numChildren(), 0);
    QVERIFY(m_chooser->findChildren<QObject *>().isEmpty());

    // Ends the drag that the removal cut short, then taps where a row and the arrow used to be.
    // None of it may produce an event or change int_Now.
    m_stage->pointerUp(stageAt(onRow + QPointF(0, 40)));
    tapCanvas(onRow);
    tapCanvas(onArrow);
    QCOMPARE(m_events, QStringList());
    QCOMPARE(m_chooser->int_Now, 2);
    // The key stays with the chooser until its owner takes it back.
    m_key->press();
    QCOMPARE(m_events, QStringList{Exit});
    QCOMPARE(m_ownerBack, 0);
}

void TestChoose::scene()
{
    // Four rows with 100 units to spare and the second ticked: the list fits, so no scroll offset
    // enters the compared scene.
    show(4, 100, 1);
    COMPARE_SCENE("chooser", m_chooser);
}

QUELVA_TEST_MAIN(TestChoose)
#include "tst_choose.moc"
