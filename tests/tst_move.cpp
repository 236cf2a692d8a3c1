// The drag-scroll helper: bounds, the half-distance pull past an end, the
// glide and its decelerations, the return, the rest timer and the rows' tap
// suppression; every case runs for the vertical and the horizontal type.
#include "Platform/Clock.h"
#include "Platform/MovieClip.h"
#include "Platform/Shape.h"
#include "Platform/Stage.h"
#include "Public/Ass/Ass_Move.h"
#include "Public/Face/Face_Parents.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <memory>

namespace {

// The list: 20 rows of 100 units placed at 100 along the axis, behind a
// window of 800: the high bound is the start (100), the low bound -1100.
constexpr int Rows = 20;
constexpr double RowSize = 100;
constexpr double Start = 100;
// The range is negative, 800 - 2000 = -1200, because a list longer than its window scrolls toward
// smaller coordinates. A range of 0 stands for a list that fits.
constexpr double Range = 800 - Rows * RowSize;
constexpr double High = Start;
constexpr double Low = Start + Range;

// Absolute tolerance for places reached through fractions such as 600 / 18. Places and speeds that
// come out exact are checked with QCOMPARE instead.
bool near(double a, double b)
{
    return qAbs(a - b) < 1e-6;
}

QString axisName(int type)
{
    return type == 1 ? QStringLiteral("horizontal") : QStringLiteral("vertical");
}

} // namespace

// Drives one Ass_Move over a real list on a stage by pointer events, with both time and frames
// stepped by hand. init() makes the stage and the canvas, each case calls build() for its axis,
// moves the clip to a starting place if it needs one, then presses, moves, releases and steps
// frames, reading the helper's public fields after each stage. Coordinates are written as canvas
// units along the scroll axis, so the same numbers serve both types. A case must call build()
// before it uses pos(), press() or the other helpers, since these depend on m_type and m_list.
class TestMove : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Cases that vary only by axis share typeRows(); the others add their own columns but still
    // need "type", which build() fetches.
    void rangeZeroDoesNotListen_data() { typeRows(); }
    void rangeZeroDoesNotListen();
    void tapWithoutMovement_data();
    void tapWithoutMovement();
    void pullPastBound_data();
    void pullPastBound();
    void pullPastTheFarEnd_data();
    void pullPastTheFarEnd();
    void glideInsideRange_data();
    void glideInsideRange();
    void glideReachesBound_data();
    void glideReachesBound();
    void pressStopsMotion_data();
    void pressStopsMotion();
    void tapSuppression_data();
    void tapSuppression();
    void restTimerRestoresTouches_data() { typeRows(); }
    void restTimerRestoresTouches();
    void removeDuringDrag_data() { typeRows(); }
    void removeDuringDrag();
    void removeDuringGlide_data() { typeRows(); }
    void removeDuringGlide();
    void rewriteTakesEffect_data();
    void rewriteTakesEffect();
    void samplesAfter50ms_data();
    void samplesAfter50ms();
    void movesAnywhereOnScreen_data() { typeRows(); }
    void movesAnywhereOnScreen();
    void clipDestroyed_data();
    void clipDestroyed();

private:
    static void typeRows();
    // Builds the list for the current row's type and the helper over it.
    void build(double range = Range);
    double pos() const { return m_type == 1 ? m_list->x() : m_list->y(); }
    // Moves the clip behind the helper's back. The cases do this before the press, because the
    // press is what records the clip's place and the finger's offset from it.
    void setPos(double v) { m_type == 1 ? m_list->setX(v) : m_list->setY(v); }
    // A point of the canvas (the root view) at a coordinate along the axis,
    // across the middle of the rows; and where the stage has it.
    QPointF canvas(double along) const { return m_type == 1 ? QPointF(along, 150) : QPointF(320, along); }
    QPointF stageAt(double along) const { return Face_Parents::sprite_Parents->localToStage(canvas(along)); }
    // Beside the canvas and the rows, where nothing takes a touch.
    QPointF offCanvas(double along) const
    {
        return Face_Parents::sprite_Parents->localToStage(m_type == 1 ? QPointF(along, -100) : QPointF(-100, along));
    }
    // Leaves the clock alone, so a press followed by a release with no wait has both at the same
    // instant.
    void press(double along) { m_stage->pointerDown(stageAt(along)); }
    // The default 60 ms lies above the 50 ms a new speed sample needs, so each plain move takes
    // one. The time passes before the event is sent, and the event therefore sees the later clock.
    void move(double along, quint32 ms = 60, int id = 0)
    {
        m_clock->advance(ms);
        m_stage->pointerMove(stageAt(along), id);
    }
    // By default no time passes after the last move, so waiting does not lower the speed at
    // release.
    void release(double along, quint32 ms = 0)
    {
        m_clock->advance(ms);
        m_stage->pointerUp(stageAt(along));
    }
    void frame(int n = 1) { TestSupport::frames(m_stage.get(), n); }
    // True if either listener is left, so a negated check proves that both are gone.
    bool rootListens() const
    {
        return Face_Parents::sprite_Parents->hasEventListener(EventType::PointerMove)
            || Face_Parents::sprite_Parents->hasEventListener(EventType::PointerUp);
    }
    bool frameListens() const { return m_list->hasEventListener(EventType::EnterFrame); }
    // Presses at 300, drags the finger `distance` on and holds still long
    // enough for both samples to agree, so a release there has no speed.
    void dragAndHold(double distance);
    // Presses at 300, drags `distance` in 125 ms and releases at once: a
    // speed of exactly distance / 0.125 s.
    void flick(double distance);
    // Runs frames until the clip rests (bounded).
    int framesUntilRest();

    TestClock *m_clock = nullptr;
    std::unique_ptr<Stage> m_stage;
    // Not owned here: the clip lives in the stage's tree, and clipDestroyed() is the one case that
    // deletes it early.
    MovieClip *m_list = nullptr;
    DisplayObject *m_screen = nullptr;
    std::unique_ptr<Ass_Move> m_move;
    // Row numbers in the order their clicks arrive, which shows both whether a tap got through and
    // which row took it.
    QList<int> m_clicks;
    // 1 is horizontal, 2 vertical. build() sets it from the data row, and the coordinate helpers
    // read it.
    int m_type = 2;
};

void TestMove::typeRows()
{
    QTest::addColumn<int>("type");
    for (int type : {2, 1})
        QTest::newRow(qPrintable(axisName(type))) << type;
}

void TestMove::initTestCase()
{
    using TestSupport::Device;
    const TestSupport::TestDevices devices = TestSupport::setUpDevices(Device::Clock);
    m_clock = devices.clock;
}

void TestMove::init()
{
    // Cases that test the wrap of the 32-bit clock set their own start after build(); this keeps
    // such a value from carrying over into the next case.
    m_clock->set(1000);
    // The stage is half the canvas, so stage and canvas units differ; no
    // frame timer runs, the test steps frames itself.
    m_stage = std::make_unique<Stage>(QSize(320, 569), 0);
    // The face is made and put on the stage before anything below reaches its sprite_Parents and
    // hostLayer().
    auto *face = new Face_Parents;
    m_stage->root()->addChild(face);
    face->setScaleXY(0.5);
    DisplayObject *back = Face_Parents::sprite_Parents->childByName(QStringLiteral("mc_Back"));
    // At half scale 640 x 1138 covers the whole 320 x 569 stage, so a point beside the canvas is
    // also outside the background.
    back->setWidth(640);
    back->setHeight(1138);
    m_screen = new DisplayObject;
    Face_Parents::hostLayer()->addChild(m_screen);
    m_clicks.clear();
}

// The helper goes first, while the clip and the root it may still listen on exist; the stage then
// takes the clip with it, and deferred deletions run before the next case starts.
void TestMove::cleanup()
{
    m_move.reset();
    m_stage.reset();
    TestSupport::flushDeletes();
    m_list = nullptr;
    m_screen = nullptr;
}

// Fetches "type" itself, so a case whose data lacks that column cannot use it. On return the
// helper has already been told to listen, though with a range of 0 and no pull callback it does
// not.
void TestMove::build(double range)
{
    QFETCH(int, type);
    m_type = type;
    m_list = new MovieClip;
    m_list->setName(QStringLiteral("mc_Show"));
    for (int i = 0; i < Rows; ++i) {
        auto *row = new Shape;
        row->beginFill(i % 2 ? Qt::gray : Qt::white);
        if (type == 1) {
            row->drawRect(0, 0, RowSize, 100);
            row->setX(i * RowSize);
        } else {
            row->drawRect(0, 0, 640, RowSize);
            row->setY(i * RowSize);
        }
        row->endFill();
        // Each row reports its own number. A click that is suppressed, or that lands on the list
        // instead of a row, leaves m_clicks unchanged.
        row->addEventListener(EventType::Click, [this, i](Event &) { m_clicks << i; });
        m_list->addChild(row);
    }
    m_screen->addChild(m_list);
    // The cross axis: a vertical list at x 0, a horizontal one at y 100.
    m_list->setPos(type == 1 ? QPointF(Start, 100) : QPointF(0, Start));

    MoveOptions options;
    options.movie = m_list;
    options.parentmovie = m_screen;
    // Start is the place of the clip at its high bound, so it has to agree with the position set
    // above on both axes.
    options.startx = type == 1 ? Start : 0;
    options.starty = type == 1 ? 100 : Start;
    options.range = range;
    options.type = type;
    m_move = std::make_unique<Ass_Move>(options);
    QCOMPARE(m_move->movie_Move.data(), m_list);
    QCOMPARE(m_move->movie_Parent.data(), m_screen);
    QCOMPARE(m_move->int_Move_Type, type);
    QCOMPARE(m_move->num_Move_Range, range);
    // The four flags are 0 or 1, so a sum of 0 means that no drag, glide, return or rest is under
    // way.
    QCOMPARE(m_move->int_Has_Move + m_move->int_EaseMove + m_move->int_ReturnLocation + m_move->int_Has_Waiting, 0);
    // Construction only stores the options; the press listener comes with FunShowMove().
    QVERIFY(!m_list->hasEventListener(EventType::PointerDown));
    m_move->FunShowMove();
}

// The second move brings no distance, only 60 ms more. It also finds the clip already displaced,
// so for any distance over 5 units that the clip really travels the rows are untouchable
// afterwards.
void TestMove::dragAndHold(double distance)
{
    press(300);
    move(300 + distance);
    move(300 + distance);
}

// A single move of 125 ms, so the press remains the older sample: 75 units give 75 / 0.125 = 600,
// and 150 give 1200.
void TestMove::flick(double distance)
{
    press(300);
    move(300 + distance, 125);
    release(300 + distance);
}

// A glide can hand over to a return, so both flags keep the loop going. The limit of 200 frames
// lets a motion that never ends fail the caller's checks instead of hanging the run.
int TestMove::framesUntilRest()
{
    int n = 0;
    while ((m_move->int_EaseMove || m_move->int_ReturnLocation) && n < 200) {
        frame();
        ++n;
    }
    return n;
}

void TestMove::rangeZeroDoesNotListen()
{
    build(0);
    QVERIFY(!m_list->hasEventListener(EventType::PointerDown));
    press(300);
    QVERIFY(!rootListens());
    // Two moves, since a drag that had wrongly begun would show in the place as well as in the
    // flags.
    move(400);
    move(450);
    QCOMPARE(pos(), Start);
    release(450);
    frame(5);
    QCOMPARE(pos(), Start);
    QCOMPARE(m_move->int_Has_Move, 0);
    QVERIFY(!frameListens());
}

void TestMove::tapWithoutMovement_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("holdMs");
    for (int type : {2, 1}) {
        // With no time between press and release the elapsed time is 0, and the speed must still
        // come out as 0 rather than as a division by zero.
        QTest::addRow("%s, no time", qPrintable(axisName(type))) << type << 0;
        QTest::addRow("%s, held 300 ms", qPrintable(axisName(type))) << type << 300;
    }
}

void TestMove::tapWithoutMovement()
{
    QFETCH(int, holdMs);
    build();
    QVERIFY(m_list->hasEventListener(EventType::PointerDown));
    // Row 2 lies from 300 to 400 on the canvas.
    press(350);
    QCOMPARE(m_move->int_Has_Move, 1);
    QVERIFY(rootListens());
    QCOMPARE(m_move->num_StartMove_Place, Start);
    // 350 - 100 = 250 in canvas units. The same press is at 175 on the stage, so this also shows
    // that the offset is taken after conversion.
    QCOMPARE(m_type == 1 ? m_move->num_X_Off_Set : m_move->num_Y_Off_Set, 250.0);
    release(350, quint32(holdMs));
    QCOMPARE(m_move->int_Has_Move, 0);
    QVERIFY(!rootListens());
    QCOMPARE(m_move->num_Speed, 0.0);
    QCOMPARE(m_move->int_EaseMove, 0);
    QCOMPARE(m_move->int_ReturnLocation, 0);
    QVERIFY(!frameListens());
    // Even a tap that moved nothing goes through the rest state, but the rows stay touchable and
    // the click arrives.
    QCOMPARE(m_move->int_Has_Waiting, 1);
    QVERIFY(m_list->mouseChildren());
    QCOMPARE(m_clicks, QList<int>{2});
    QCOMPARE(pos(), Start);
}

void TestMove::pullPastBound_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("pull");
    QTest::addColumn<double>("bound");
    for (int type : {2, 1}) {
        QTest::addRow("%s, past the high bound", qPrintable(axisName(type))) << type << High << 100.0 << High;
        QTest::addRow("%s, past the low bound", qPrintable(axisName(type))) << type << Low << -100.0 << Low;
    }
}

void TestMove::pullPastBound()
{
    QFETCH(double, from);
    QFETCH(double, pull);
    QFETCH(double, bound);
    build();
    setPos(from);
    // The sign folds both ends into one set of checks: positive is past the high bound, negative
    // past the low one.
    const double sign = pull > 0 ? 1 : -1;
    dragAndHold(pull);
    // 100 units of finger past the end carry the clip 50 past it.
    QVERIFY(near(pos(), bound + sign * 50));
    release(300 + pull);
    QCOMPARE(m_move->num_Speed, 0.0);
    QCOMPARE(m_move->int_ReturnLocation, 1);
    // Direction 1 means the clip lies past the high bound, 2 past the low one, so it names the
    // side left and not the way back.
    QCOMPARE(m_move->int_ReturnMove_Direction, sign > 0 ? 1 : 2);
    QVERIFY(frameListens());
    // Back by the larger of 30 and 50 / 4, then onto the bound.
    frame();
    QVERIFY(near(pos(), bound + sign * 20));
    QCOMPARE(m_move->int_ReturnLocation, 1);
    frame();
    // Exact, because a remainder of 20 is less than the step of 30 and the clip is put on the
    // bound itself instead of stepping over it.
    QCOMPARE(pos(), bound);
    QCOMPARE(m_move->int_ReturnLocation, 0);
    QCOMPARE(m_move->int_Has_Waiting, 1);
    QVERIFY(!frameListens());
    frame(3);
    QCOMPARE(pos(), bound);
}

// The callback belongs to the far (low) end alone. A pull of -150 leaves the clip 75 past it and
// does not call, -200 leaves it 100 past and does; 100 past the near end does not call either.
void TestMove::pullPastTheFarEnd_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("range");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("pull");
    QTest::addColumn<bool>("called");
    for (int type : {2, 1}) {
        // The bytes are kept in a local because axis points into them for all four rows.
        const QByteArray name = axisName(type).toUtf8();
        const char *axis = name.constData();
        // The clip goes half as far as the finger past an end.
        QTest::addRow("%s, 75 past the far end", axis) << type << Range << Low << -150.0 << false;
        QTest::addRow("%s, 100 past the far end", axis) << type << Range << Low << -200.0 << true;
        QTest::addRow("%s, past the near end", axis) << type << Range << High << 200.0 << false;
        // With a range of 0 both bounds are 100, so the pull takes the clip to 100 - 200 / 2 = 0,
        // which is 100 past the far end.
        QTest::addRow("%s, a list that fits", axis) << type << 0.0 << Start << -200.0 << true;
    }
}

void TestMove::pullPastTheFarEnd()
{
    QFETCH(double, range);
    QFETCH(double, from);
    QFETCH(double, pull);
    QFETCH(bool, called);
    build(range);
    int pulls = 0;
    m_move->fun_PullPastEnd = [&pulls] { ++pulls; };
    // Whether to listen is settled in FunShowMove(). build() called it before the callback was
    // set, when a range of 0 did not listen, so it has to be called again for the list that fits.
    m_move->FunRemoveMove();
    m_move->FunShowMove();
    setPos(from);
    dragAndHold(pull);
    // The pull is judged at the release; dragging past the end must not call by itself.
    QCOMPARE(pulls, 0);
    release(300 + pull);
    QCOMPARE(pulls, called ? 1 : 0);
    // Back within the bounds as after any pull.
    framesUntilRest();
    QVERIFY(pos() >= std::min(Start, Start + range) - 0.5 && pos() <= Start + 0.5);
}

void TestMove::glideInsideRange_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("distance");
    QTest::addColumn<quint32>("clockStart");
    for (int type : {2, 1}) {
        QTest::addRow("%s, toward larger", qPrintable(axisName(type))) << type << 75.0 << quint32(1000);
        // The start sets the wrap 61 ms ahead: the clock reads 64 after the 125 ms of the flick,
        // and the unsigned difference is still 125.
        QTest::addRow("%s, toward smaller", qPrintable(axisName(type))) << type << -75.0 << quint32(1000);
        // The clock wraps between the press and the release.
        QTest::addRow("%s, clock wraps", qPrintable(axisName(type))) << type << 75.0 << quint32(0xFFFFFFFFu - 60);
    }
}

void TestMove::glideInsideRange()
{
    QFETCH(double, distance);
    QFETCH(quint32, clockStart);
    build();
    m_clock->set(clockStart);
    // Far enough from both bounds that the drag of 75 and the glide of about 183 stay inside: the
    // clip ends near -242 or -758.
    setPos(-500);
    flick(distance);
    // 75 units in 125 ms: exactly 600 units per second.
    const double sign = distance > 0 ? 1 : -1;
    QCOMPARE(m_move->num_Speed, sign * 600);
    QCOMPARE(m_move->int_EaseMove, 1);
    QCOMPARE(m_move->int_EaseMove_Direction, sign > 0 ? 1 : 2);
    QVERIFY(frameListens());
    const double released = pos();
    double expected = released;
    for (int k = 1; k <= 11; ++k) {
        // Each frame moves by the current speed / 18 and then takes 60 off it. Frame 1 moves 600 /
        // 18 = 33.3, frame 10 moves 60 / 18 = 3.3, and frame 11 has speed 0, moves nothing and
        // ends the glide.
        expected += sign * (600 - 60 * (k - 1)) / 18.0;
        frame();
        QVERIFY2(near(pos(), expected), qPrintable(QStringLiteral("frame %1: %2").arg(k).arg(pos())));
        QCOMPARE(m_move->int_EaseMove, k < 11 ? 1 : 0);
    }
    // The steps add up to (600 + 540 + ... + 60) / 18 = 3300 / 18 = 550 / 3.
    QVERIFY(near(pos() - released, sign * 550.0 / 3));
    QCOMPARE(m_move->int_ReturnLocation, 0);
    QCOMPARE(m_move->int_Has_Waiting, 1);
    QVERIFY(!frameListens());
    frame(3);
    QVERIFY(near(pos(), expected));
}

void TestMove::glideReachesBound_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("distance");
    QTest::addColumn<double>("bound");
    for (int type : {2, 1}) {
        // The flick ends at -50 with 150 left to the bound. Steps of 66.7, 63.3 and 60 carry the
        // clip to 16.7, 80 and 140, so the third frame crosses it. The low case is its mirror
        // image.
        QTest::addRow("%s, to the high bound", qPrintable(axisName(type))) << type << -200.0 << 150.0 << High;
        QTest::addRow("%s, to the low bound", qPrintable(axisName(type))) << type << -800.0 << -150.0 << Low;
    }
}

void TestMove::glideReachesBound()
{
    QFETCH(double, from);
    QFETCH(double, distance);
    QFETCH(double, bound);
    build();
    setPos(from);
    flick(distance);
    const double sign = distance > 0 ? 1 : -1;
    QCOMPARE(m_move->num_Speed, sign * 1200);
    // Reaching the bound exactly counts as past it.
    auto past = [&] { return sign * (pos() - bound) >= 0; };
    int framesPast = 0;
    int n = 0;
    while (m_move->int_EaseMove && n++ < 100) {
        const double before = m_move->num_Speed;
        frame();
        if (past()) {
            ++framesPast;
            // The heavier braking already applies in the frame that crosses the bound, since the
            // speed is compared after the move. Inside the range the loss is the plain 60.
            QVERIFY2(sign * (before - m_move->num_Speed) >= 200,
                     qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(m_move->num_Speed)));
        } else {
            QVERIFY(near(sign * (before - m_move->num_Speed), 60));
        }
    }
    // The clip must overshoot and slow down beyond the bound; stopping on it at the crossing would
    // give one frame at most.
    QVERIFY(framesPast >= 2);
    QVERIFY(past());
    QCOMPARE(m_move->int_ReturnLocation, 1);
    QCOMPARE(m_move->int_ReturnMove_Direction, sign > 0 ? 1 : 2);
    while (m_move->int_ReturnLocation && n++ < 200) {
        const double before = pos();
        frame();
        // The frame that ends the return is left out, because its last step onto the bound may be
        // shorter than 30.
        if (m_move->int_ReturnLocation)
            QVERIFY(sign * (before - pos()) >= 30);
    }
    QCOMPARE(pos(), bound);
    QCOMPARE(m_move->int_Has_Waiting, 1);
    QVERIFY(!frameListens());
}

void TestMove::pressStopsMotion_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("during");
    for (int type : {2, 1}) {
        for (const char *during : {"glide", "return", "rest"})
            QTest::addRow("%s, %s", qPrintable(axisName(type)), during) << type << QString::fromLatin1(during);
    }
}

void TestMove::pressStopsMotion()
{
    QFETCH(QString, during);
    build();
    if (during == QLatin1String("glide")) {
        setPos(-500);
        // The second move finds the clip 30 units off: the rows go untouchable.
        press(300);
        // Together the two moves take 125 ms for 75 units, so the speed is 600 as after a flick,
        // but the second move also switches the rows off, which one move alone would not do.
        move(330, 30);
        move(375, 95);
        QVERIFY(!m_list->mouseChildren());
        release(375);
        QCOMPARE(m_move->num_Speed, 600.0);
        frame(3);
        QCOMPARE(m_move->int_EaseMove, 1);
    } else if (during == QLatin1String("return")) {
        dragAndHold(100);
        QVERIFY(!m_list->mouseChildren());
        release(400);
        // One frame takes the clip from 150 to 120, still 20 past the bound, so the press below
        // catches it on its way back.
        frame();
        QCOMPARE(m_move->int_ReturnLocation, 1);
    } else {
        // 20 units toward the low end keep the clip inside the range at 80. With no speed and
        // nothing to return from, the release goes straight to rest.
        dragAndHold(-20);
        release(280);
        QCOMPARE(m_move->int_Has_Waiting, 1);
        QVERIFY(m_move->timer_Waiting->isActive());
    }
    QVERIFY(!m_list->mouseChildren());
    const double at = pos();

    // The rows are untouchable here, yet the press must still reach the list and start a drag. It
    // also cancels the rest timer, which could otherwise fire in the middle of the new drag.
    press(300);
    QCOMPARE(pos(), at);
    QCOMPARE(m_move->int_Has_Move, 1);
    QCOMPARE(m_move->int_EaseMove, 0);
    QCOMPARE(m_move->int_ReturnLocation, 0);
    QCOMPARE(m_move->int_Has_Waiting, 0);
    QVERIFY(!m_move->timer_Waiting->isActive());
    QVERIFY(!frameListens());
    QVERIFY(m_list->mouseChildren());
    // Measured from where the clip was caught, not from its start, so the 5-unit tap allowance
    // begins anew with each press.
    QCOMPARE(m_move->num_StartMove_Place, at);
    frame(3);
    QCOMPARE(pos(), at);

    // Released on the spot without time passing: no speed.
    release(300);
    QCOMPARE(m_move->num_Speed, 0.0);
    QVERIFY(m_list->mouseChildren());
    if (during == QLatin1String("return")) {
        // Still past the bound: it comes back from where it stopped.
        QCOMPARE(m_move->int_ReturnLocation, 1);
        framesUntilRest();
        QCOMPARE(pos(), High);
    } else {
        QCOMPARE(m_move->int_Has_Waiting, 1);
        frame(3);
        QCOMPARE(pos(), at);
    }
}

void TestMove::tapSuppression_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<double>>("moves");       // finger positions after the press at 350
    QTest::addColumn<QList<bool>>("touchable");     // the rows after each move
    QTest::addColumn<int>("clicked");               // the row clicked by the release, -1 none
    for (int type : {2, 1}) {
        const QString axis = axisName(type);
        // The three moves find the clip 0, 3 and 5 units from its place at the press, so the rows
        // stay touchable throughout.
        QTest::addRow("%s, within 5 units", qPrintable(axis))
            << type << QList<double>{353, 355, 352} << QList<bool>{true, true, true} << 8;
        // Each event judges where it finds the clip, before moving it.
        QTest::addRow("%s, out past 5 units", qPrintable(axis))
            << type << QList<double>{354, 360, 362} << QList<bool>{true, true, false} << -1;
        // The clip is found 0, 10, 20 and then 3 units off. Coming back within the allowance makes
        // the rows touchable again, and the release still clicks row 8.
        QTest::addRow("%s, out and back", qPrintable(axis))
            << type << QList<double>{340, 330, 353, 353} << QList<bool>{true, false, false, true} << 8;
        // The second move finds the clip exactly 5 off, which still counts as a tap.
        QTest::addRow("%s, exactly 5 units", qPrintable(axis))
            << type << QList<double>{345, 345} << QList<bool>{true, true} << 8;
    }
}

void TestMove::tapSuppression()
{
    QFETCH(QList<double>, moves);
    QFETCH(QList<bool>, touchable);
    QFETCH(int, clicked);
    build();
    setPos(-500);
    // With the clip at -500 the canvas point 350 lies on row 8.
    press(350);
    QVERIFY(m_list->mouseChildren());
    for (int i = 0; i < moves.size(); ++i) {
        move(moves.at(i));
        QVERIFY2(m_list->mouseChildren() == touchable.at(i), qPrintable(QString::number(i)));
    }
    // Sent at the last position, so the release adds no distance and the rows keep the state the
    // last move gave them.
    release(moves.last(), 200);
    QCOMPARE(m_list->mouseChildren(), touchable.last());
    QCOMPARE(m_clicks, clicked < 0 ? QList<int>{} : QList<int>{clicked});
}

void TestMove::restTimerRestoresTouches()
{
    build();
    dragAndHold(-20);
    QVERIFY(!m_list->mouseChildren());
    release(280);
    QCOMPARE(m_move->int_Has_Waiting, 1);
    QVERIFY(m_move->timer_Waiting->isActive());
    QVERIFY(m_move->timer_Waiting->isSingleShot());
    QCOMPARE(m_move->timer_Waiting->interval(), 500);
    // The timer runs on the clock: the rows stay untouchable, whatever the
    // event loop does, until the clock has moved the full 500 ms.
    QVERIFY(!m_list->mouseChildren());
    // The rest timer is the only one waiting on the test clock, so the advances below can fire
    // nothing else.
    QCOMPARE(m_clock->pendingTimers(), 1);
    m_clock->advance(499);
    QCoreApplication::processEvents();
    QVERIFY(!m_list->mouseChildren());
    QCOMPARE(m_move->int_Has_Waiting, 1);
    m_clock->advance(1);
    // No event processing in between: the timeout runs inside advance().
    QVERIFY(m_list->mouseChildren());
    QCOMPARE(m_move->int_Has_Waiting, 0);
    QCOMPARE(m_clock->pendingTimers(), 0);
    QVERIFY(!m_move->timer_Waiting->isActive());
    // A tap on a row now counts: row 2 is at 300 .. 400 with the clip at 80.
    press(350);
    release(350);
    QCOMPARE(m_clicks, QList<int>{2});
}

void TestMove::removeDuringDrag()
{
    build();
    dragAndHold(100);
    QVERIFY(near(pos(), High + 50));
    // Removal ends the drag on the spot. The clip stays 50 past its bound, because no release is
    // handled that would start the return.
    m_move->FunRemoveMove();
    QCOMPARE(m_move->int_Has_Move, 0);
    QVERIFY(!rootListens());
    QVERIFY(!m_list->hasEventListener(EventType::PointerDown));
    move(500);
    release(500);
    frame(5);
    QVERIFY(near(pos(), High + 50));
    QCOMPARE(m_move->int_ReturnLocation, 0);
    QCOMPARE(m_move->int_EaseMove, 0);
    QVERIFY(!frameListens());
    // No longer pressed either.
    press(300);
    QCOMPARE(m_move->int_Has_Move, 0);
    release(300);
    // Listening again starts afresh.
    m_move->FunShowMove();
    press(300);
    QCOMPARE(m_move->int_Has_Move, 1);
    release(300);
    // The clip was still 50 past the bound, so even a press and release on the spot sends it back.
    QCOMPARE(m_move->int_ReturnLocation, 1);
}

void TestMove::removeDuringGlide()
{
    build();
    setPos(-500);
    flick(75);
    frame(2);
    m_move->FunRemoveMove();
    QCOMPARE(m_move->int_EaseMove, 1);
    // Removal takes away the press listener but lets a glide run out: 11 frames in all, of which 2
    // had passed.
    QCOMPARE(framesUntilRest(), 9);
    QCOMPARE(m_move->int_Has_Waiting, 1);
}

void TestMove::rewriteTakesEffect_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("field");
    for (int type : {2, 1}) {
        QTest::addRow("%s, range", qPrintable(axisName(type))) << type << QStringLiteral("range");
        QTest::addRow("%s, start", qPrintable(axisName(type))) << type << QStringLiteral("start");
    }
}

void TestMove::rewriteTakesEffect()
{
    QFETCH(QString, field);
    build();
    if (field == QLatin1String("range")) {
        // The window grows to nearly the content: the low bound becomes -100.
        press(300);
        move(100);
        QCOMPARE(pos(), -100.0);
        m_move->num_Move_Range = -200;
        move(0);
        // The low bound is now 100 - 200 = -100. The finger asks for -200, and half of the 100
        // beyond the bound is kept, which gives -150.
        QCOMPARE(pos(), -150.0);
        // A second move at the same place, so that the release has no speed and leads to the
        // return instead of a glide.
        move(0);
        release(0);
        QCOMPARE(m_move->int_ReturnMove_Direction, 2);
        framesUntilRest();
        QCOMPARE(pos(), -100.0);
        // Rewriting the range to 0 does not stop the listening.
        m_move->num_Move_Range = 0;
        QVERIFY(m_list->hasEventListener(EventType::PointerDown));
    } else {
        // The window's top moves down by 200: so does the high bound.
        press(300);
        move(400);
        QCOMPARE(pos(), 150.0);
        if (m_type == 1)
            m_move->num_Move_Start_X = 300;
        else
            m_move->num_Move_Start_Y = 300;
        move(500);
        // The place is worked out anew from the finger and the press offset of 300 - 100 = 200,
        // not by adding to the damped 150: 500 - 200 = 300, just on the new bound. At 600 it asks
        // for 400 and gets 300 + 100 / 2 = 350.
        QCOMPARE(pos(), 300.0);
        move(600);
        QCOMPARE(pos(), 350.0);
        move(600);
        release(600);
        framesUntilRest();
        QCOMPARE(pos(), 300.0);
    }
}

void TestMove::samplesAfter50ms_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<quint32>("clockStart");
    QTest::addColumn<quint32>("gap");
    QTest::addColumn<bool>("sampled");
    for (int type : {2, 1}) {
        const QString axis = axisName(type);
        // A new sample needs strictly more than 50 ms. The wrap row passes zero within its 51 ms,
        // so comparing raw clock values instead of their unsigned difference would fail it.
        QTest::addRow("%s, 50 ms", qPrintable(axis)) << type << quint32(1000) << quint32(50) << false;
        QTest::addRow("%s, 51 ms", qPrintable(axis)) << type << quint32(1000) << quint32(51) << true;
        QTest::addRow("%s, 51 ms across the wrap", qPrintable(axis)) << type << quint32(0xFFFFFFFFu - 20) << quint32(51) << true;
    }
}

void TestMove::samplesAfter50ms()
{
    QFETCH(quint32, clockStart);
    QFETCH(quint32, gap);
    QFETCH(bool, sampled);
    build();
    setPos(-500);
    m_clock->set(clockStart);
    press(300);
    // A press sets both samples to the same time and place, leaving nothing of an earlier drag in
    // the speed.
    QCOMPARE(m_move->int_Time1, clockStart);
    QCOMPARE(m_move->int_Time2, clockStart);
    move(340, gap);
    const double latest = m_type == 1 ? m_move->num_X1 : m_move->num_Y1;
    const double older = m_type == 1 ? m_move->num_X2 : m_move->num_Y2;
    QCOMPARE(older, -500.0);
    QCOMPARE(m_move->int_Time2, clockStart);
    QCOMPARE(latest, sampled ? -460.0 : -500.0);
    QCOMPARE(m_move->int_Time1, sampled ? quint32(clockStart + gap) : clockStart);
    // Either way the older sample is the press: 40 units over the gap.
    release(340);
    // That is 800 for 50 ms and about 784.3 for 51 ms, so movement too recent to be sampled still
    // counts.
    QVERIFY(near(m_move->num_Speed, 40 / (gap / 1000.0)));
}

void TestMove::movesAnywhereOnScreen()
{
    build();
    setPos(-500);
    press(300);
    // Beside the canvas, where no object takes the touch.
    m_clock->advance(60);
    m_stage->pointerMove(offCanvas(-300));
    QCOMPARE(m_stage->root()->hitTest(offCanvas(-300)), nullptr);
    // The press offset is 800, so the finger at -300 asks for -1100, exactly the low bound, and no
    // damping applies.
    QCOMPARE(pos(), -1100.0);
    // Another finger does not drive the drag.
    move(200, 60, 1);
    QCOMPARE(pos(), -1100.0);
    move(-250);
    QCOMPARE(pos(), -1050.0);
    QVERIFY(rootListens());
    m_stage->pointerUp(offCanvas(-250));
    QCOMPARE(m_move->int_Has_Move, 0);
    QVERIFY(!rootListens());
    // Checks the stage's own root too, so that no pointer listener is left higher up than
    // rootListens() looks.
    QVERIFY(!m_stage->root()->hasEventListener(EventType::PointerMove));
    QVERIFY(!m_stage->root()->hasEventListener(EventType::PointerUp));
}

void TestMove::clipDestroyed_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("dragging");
    for (int type : {2, 1}) {
        QTest::addRow("%s, while dragged", qPrintable(axisName(type))) << type << true;
        QTest::addRow("%s, while gliding", qPrintable(axisName(type))) << type << false;
    }
}

void TestMove::clipDestroyed()
{
    QFETCH(bool, dragging);
    build();
    setPos(-500);
    if (dragging) {
        press(300);
        move(350);
    } else {
        flick(75);
    }
    // Deleted while the helper still works on it. Its movie_Move must turn null by itself, and
    // m_list is cleared because pos() and frameListens() would use it.
    delete m_list;
    m_list = nullptr;
    QVERIFY(m_move->movie_Move.isNull());
    move(400);
    release(400);
    // More frames than the 11 a glide of this speed lasts, so one still running would have had
    // time to touch the clip.
    frame(20);
    QCOMPARE(m_move->int_Has_Move, 0);
    QCOMPARE(m_move->int_EaseMove, 0);
    QCOMPARE(m_move->int_ReturnLocation, 0);
    QVERIFY(!rootListens());
    // Showing and removing must also cope with a clip that no longer exists.
    m_move->FunShowMove();
    m_move->FunRemoveMove();
}

QUELVA_TEST_MAIN(TestMove)
#include "tst_move.moc"
