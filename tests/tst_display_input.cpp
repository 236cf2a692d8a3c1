// Touches on the display tree: hit testing, pointer events, clicks and
// buttons.
#include "Platform/DisplayObject.h"
#include "Platform/Shape.h"
#include "Platform/SimpleButton.h"
#include "Platform/Stage.h"
#include "support/TestMain.h"

#include <QCoreApplication>
#include <QGraphicsView>
#include <QPointingDevice>
#include <QTest>
#include <QTouchEvent>

#include <memory>
#include <vector>

namespace {

// The rectangle is drawn at r while the shape itself stays at the origin, so r is in the parent's
// coordinates. The fill matters: it gives the hit test something to find.
Shape *box(const QString &name, const QRectF &r, DisplayObject *parent)
{
    auto *s = new Shape(parent);
    s->setName(name);
    s->beginFill(Qt::gray);
    s->drawRect(r.x(), r.y(), r.width(), r.height());
    s->endFill();
    return s;
}

} // namespace

// Each test gets the scene that init() builds. Most feed it a script through run(), which calls
// the stage's pointer functions directly, and compare what listeners wrote down; those whose names
// begin with view send real window events instead, to check the path from the view to the stage.
class TestDisplayInput : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void clicks_data();
    void clicks();
    void pointerEventsBubble();
    void hoverOverAndOut();
    void hoverHandlerChangesTarget_data();
    void hoverHandlerChangesTarget();
    void viewFeedsMouseAndTouch();
    void pressHolds_data();
    void pressHolds();
    void viewTouchHoldsButton();
    void cursorOfObjectUnderMouse_data();
    void cursorOfObjectUnderMouse();
    void viewKeepsCursorOfHitObject();

    void buttonLooks();
    void buttonLookFallsBackToUp();
    void disabledButtonTakesNoTouches();
    void buttonFindsChildrenOfItsLook();

private:
    // Runs a script of steps "down <id> <spot>", "up <id> <spot>",
    // "move <id> <spot>", "cancel <id>", "remove <obj>", "hide <obj>",
    // "mask <obj>", "noMouse <obj>" and "noChildren <obj>".
    void run(const QString &script);
    // Gives a named spot in stage coordinates, which are also the scene's own, as nothing in it is
    // moved or scaled.
    QPointF at(const QString &spot) const;
    DisplayObject *object(const QString &name) const;

    Stage *m_stage = nullptr;
    // The names of the click targets in order, heard at the root, where clicks from the whole tree
    // arrive by bubbling.
    QStringList m_clicks;
    // What a script took off the tree, deleted after the case.
    std::vector<std::unique_ptr<DisplayObject>> m_removed;
};

// A fixed scene:
//   root
//     C (container)
//       Bg  0,0 400x100   background under A and B
//       A   0,0 50x50
//       B   100,0 50x50
//       G   (mouseChildren off) with parts P1 200,0 and P2 250,0, 50x50 each
//     M   (mask on A: its left half, 0,0 25x50)
void TestDisplayInput::init()
{
    m_stage = new Stage(QSize(400, 400), 30);
    auto *c = new DisplayObject(m_stage->root());
    c->setName("C");
    // Added first, so it lies under A, B and G and takes the touches that they let through.
    box("Bg", QRectF(0, 0, 400, 100), c);
    box("A", QRectF(0, 0, 50, 50), c);
    box("B", QRectF(100, 0, 50, 50), c);
    auto *g = new DisplayObject(c);
    g->setName("G");
    // With this off, a touch on P1 or P2 counts as one on G, and the parts are never targets
    // themselves.
    g->setMouseChildren(false);
    box("P1", QRectF(200, 0, 50, 50), g);
    box("P2", QRectF(250, 0, 50, 50), g);
    m_clicks.clear();
    m_stage->root()->addEventListener(EventType::Click, [this](Event &e) {
        m_clicks << e.target->name();
    });
}

void TestDisplayInput::cleanup()
{
    // These objects are off the tree, so deleting the stage would not delete them.
    m_removed.clear();
    delete m_stage;
    m_stage = nullptr;
}

QPointF TestDisplayInput::at(const QString &spot) const
{
    // A.left and A.right lie on either side of the mask's edge at x 25. P1.below, at y 75, is
    // under P1 but still on Bg; C.below, at y 150, is past everything C draws.
    static const QHash<QString, QPointF> spots = {
        {"A", {25, 25}}, {"A.left", {10, 25}}, {"A.right", {40, 25}}, {"B", {125, 25}},
        {"P1", {225, 25}}, {"P2", {275, 25}}, {"Bg", {350, 75}}, {"none", {200, 300}},
        {"P1.below", {225, 75}}, {"C.below", {200, 150}},
    };
    // A name that is not in the table gives 0,0, which is the corner of A.
    return spots.value(spot);
}

DisplayObject *TestDisplayInput::object(const QString &name) const
{
    if (name == "C")
        return m_stage->root()->childByName(name);
    // Names that start with P are taken as parts of G: P1 becomes C.G.P1, while A becomes C.A. An
    // object already removed from the tree can no longer be looked up here.
    const QString prefix = name.startsWith('P') ? QStringLiteral("C.G.") : QStringLiteral("C.");
    return m_stage->root()->findByPath(prefix + name);
}

void TestDisplayInput::clicks_data()
{
    // A script of steps (see run()) and the click targets expected, in order.
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("press and release on one object")
        << "down 0 A; up 0 A" << QStringList{"A"};
    // A click goes to the nearest object that holds both the press and the release; for A and B
    // that is C.
    QTest::newRow("release on a sibling clicks the common parent")
        << "down 0 A; up 0 B" << QStringList{"C"};
    QTest::newRow("release on empty stage clicks the root")
        << "down 0 A; up 0 none" << QStringList{"root"};
    // What counts is where the press began and ended, not what the pointer crossed in between.
    QTest::newRow("moving away and back still clicks")
        << "down 0 A; move 0 B; move 0 A; up 0 A" << QStringList{"A"};
    // An object taken off the tree loses its press, and the click is not passed on to Bg, which
    // now lies under the pointer.
    QTest::newRow("pressed object removed before release")
        << "down 0 A; remove A; up 0 A" << QStringList{};
    QTest::newRow("pressed object's parent removed before release")
        << "down 0 P1; remove G; up 0 P1" << QStringList{};
    // Presses are kept by pointer id, so pointer 2 has none to complete.
    QTest::newRow("other pointer's release does not click")
        << "down 1 A; up 2 A" << QStringList{};
    // The clicks follow the order of the releases, B before A.
    QTest::newRow("two fingers each click their own")
        << "down 1 A; down 2 B; up 2 B; up 1 A" << QStringList{"B", "A"};
    QTest::newRow("mouseChildren off: parts click the parent")
        << "down 0 P1; up 0 P2" << QStringList{"G"};
    QTest::newRow("mouseEnabled off passes through")
        << "noMouse A; down 0 A; up 0 A" << QStringList{"Bg"};
    // Turning C off affects only C as a target; its children still take touches.
    QTest::newRow("mouseEnabled off container still has touchable children")
        << "noMouse C; down 0 A; up 0 A" << QStringList{"A"};
    QTest::newRow("invisible object is not hit")
        << "hide A; down 0 A; up 0 A" << QStringList{"Bg"};
    // The mask covers x 0 to 25, so x 40 falls through A to Bg.
    QTest::newRow("masked-out part is not hit")
        << "mask A; down 0 A.right; up 0 A.right" << QStringList{"Bg"};
    QTest::newRow("masked-in part is hit")
        << "mask A; down 0 A.left; up 0 A.left" << QStringList{"A"};
    // The area reaches down to y 100, so y 75 counts as G although G draws nothing below y 50.
    QTest::newRow("hit area takes touches beyond the drawing")
        << "hitArea G 200,0,50,100; down 0 P1.below; up 0 P1.below" << QStringList{"G"};
    // P2's spot at x 275 is outside the area, which ends at x 250, so G's drawing there no longer
    // counts.
    QTest::newRow("hit area replaces the drawing")
        << "hitArea G 200,0,50,100; down 0 P2; up 0 P2" << QStringList{"Bg"};
    // Where A lies it still wins; C's area takes only what no child does, such as y 150.
    QTest::newRow("container's hit area lies under its children")
        << "hitArea C 0,0,400,200; down 0 A; up 0 A; down 0 C.below; up 0 C.below" << QStringList{"A", "C"};
    QTest::newRow("hidden object's hit area takes nothing")
        << "hitArea G 200,0,50,100; hide G; down 0 P1.below; up 0 P1.below" << QStringList{"Bg"};
}

void TestDisplayInput::clicks()
{
    QFETCH(QString, script);
    QFETCH(QStringList, expected);

    run(script);
    QCOMPARE(m_clicks, expected);
}

void TestDisplayInput::run(const QString &script)
{
    // The first word of a step names the action, the second a pointer id or an object, the third a
    // spot or rectangle. An unknown word marks the test as failed and leaves run(), but the
    // calling test goes on to its own checks.
    for (const QString &step : script.split(';', Qt::SkipEmptyParts)) {
        const QStringList w = step.trimmed().split(' ');
        const QString op = w.at(0);
        if (op == "down")
            m_stage->pointerDown(at(w.at(2)), w.at(1).toInt());
        else if (op == "up")
            m_stage->pointerUp(at(w.at(2)), w.at(1).toInt());
        else if (op == "move")
            m_stage->pointerMove(at(w.at(2)), w.at(1).toInt());
        else if (op == "cancel")
            m_stage->cancelPress(w.at(1).toInt());
        else if (op == "remove") {
            // Ownership moves here before the object leaves the tree, as object() finds it only
            // while it is still there. It stays alive until cleanup(), so later steps run against
            // an object that is off the stage but not destroyed.
            m_removed.emplace_back(object(w.at(1)));
            m_removed.back()->removeFromParent();
        }
        else if (op == "hide")
            object(w.at(1))->setVisible(false);
        else if (op == "noMouse")
            object(w.at(1))->setMouseEnabled(false);
        else if (op == "noChildren")
            object(w.at(1))->setMouseChildren(false);
        else if (op == "mask")
            object(w.at(1))->setMask(box("M", QRectF(0, 0, 25, 50), m_stage->root()));
        else if (op == "hitArea") {
            // x, y, width and height, in the object's own coordinates. They are written without
            // spaces, as the step has already been split on those.
            const QStringList r = w.at(2).split(',');
            object(w.at(1))->setHitArea(QRectF(r.at(0).toDouble(), r.at(1).toDouble(), r.at(2).toDouble(), r.at(3).toDouble()));
        }
        else
            QFAIL(qPrintable("bad step " + step));
    }
}

void TestDisplayInput::pointerEventsBubble()
{
    QStringList seen;
    // Listening on both C and A shows the order of bubbling: each entry reads
    // type@listener:target, then the pointer id and the stage position.
    for (const QString n : {"C", "A"}) {
        DisplayObject *o = object(n);
        for (const QString &type : {EventType::PointerDown, EventType::PointerMove, EventType::PointerUp}) {
            o->addEventListener(type, [&seen, n, type](Event &e) {
                QVERIFY(e.bubbles);
                seen << QString("%1@%2:%3 id%4 %5,%6").arg(type, n, e.target->name()).arg(e.pointerId)
                            .arg(e.stagePos.x()).arg(e.stagePos.y());
            });
        }
    }
    m_stage->pointerDown(at("A"), 3);
    // The press target is kept from press to release, however the pointer moves, and is null
    // afterwards.
    QCOMPARE(m_stage->pressTarget(3), object("A"));
    // The move goes to what is under the pointer, not to the object pressed, so A hears nothing
    // more and C hears B as the target.
    m_stage->pointerMove(at("B"), 3);
    m_stage->pointerUp(at("B"), 3);
    QCOMPARE(m_stage->pressTarget(3), nullptr);
    QCOMPARE(seen, QStringList({
        "pointerDown@A:A id3 25,25", "pointerDown@C:A id3 25,25",
        "pointerMove@C:B id3 125,25",
        "pointerUp@C:B id3 125,25",
    }));
    QCOMPARE(m_stage->lastPointerPos(), at("B"));
}

void TestDisplayInput::hoverOverAndOut()
{
    QStringList seen;
    for (const QString n : {"A", "B"}) {
        object(n)->addEventListener(EventType::PointerOver, [&seen, n](Event &) { seen << "over " + n; });
        object(n)->addEventListener(EventType::PointerOut, [&seen, n](Event &) { seen << "out " + n; });
    }
    m_stage->pointerMove(at("A"));
    // Still on A, so no second over event; the next move leaves A before it enters B.
    m_stage->pointerMove(at("A") + QPointF(1, 1));
    m_stage->pointerMove(at("B"));
    m_stage->pointerMove(at("B"), 5);   // touches do not hover
    m_stage->pointerMove(at("A"), 5);
    QCOMPARE(seen, QStringList({"over A", "out A", "over B"}));
}

// A hover handler may change the tree: the event that hovered goes to what
// lies under the pointer once it has run, not to what was there before.
void TestDisplayInput::hoverHandlerChangesTarget_data()
{
    QTest::addColumn<QString>("event");
    QTest::newRow("move") << EventType::PointerMove;
    QTest::newRow("press") << EventType::PointerDown;
}

void TestDisplayInput::hoverHandlerChangesTarget()
{
    QFETCH(QString, event);
    // Hides A while the event that hovered is still on its way. In the press row no move has come
    // before, so the press itself has to hover first and then look again for its target.
    object("A")->addEventListener(EventType::PointerOver, [this](Event &) { object("A")->setVisible(false); });
    QStringList seen;
    m_stage->root()->addEventListener(event, [&seen](Event &e) { seen << e.target->name(); });
    if (event == EventType::PointerMove)
        m_stage->pointerMove(at("A"));
    else
        m_stage->pointerDown(at("A"));
    QCOMPARE(seen, QStringList{QStringLiteral("Bg")});
    // The press must belong to Bg as well, or the release would look for its click on the hidden
    // A.
    if (event == EventType::PointerDown)
        QCOMPARE(m_stage->pressTarget(0), object("Bg"));
}

void TestDisplayInput::viewFeedsMouseAndTouch()
{
    QList<int> ids;
    object("A")->addEventListener(EventType::Click, [&](Event &e) { ids << e.pointerId; });
    QGraphicsView *view = m_stage->view();
    // The view is as large as the stage, so stage positions can be used as view positions in the
    // checks below.
    QCOMPARE(view->size(), QSize(400, 400));
    m_stage->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));

    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at("A").toPoint());
    QCOMPARE(ids, QList<int>({0}));

    // A whole touch stream arrives: press on A, slide to B, back, lift.
    const std::unique_ptr<QPointingDevice> screen(QTest::createTouchDevice());
    // Each statement sends its own touch event, as the temporary sequence is delivered when it is
    // destroyed at the end of the line.
    QTest::touchEvent(view->viewport(), screen.get()).press(4, at("A").toPoint());
    QTest::touchEvent(view->viewport(), screen.get()).move(4, at("B").toPoint());
    QTest::touchEvent(view->viewport(), screen.get()).move(4, at("A").toPoint());
    QTest::touchEvent(view->viewport(), screen.get()).release(4, at("A").toPoint());
    // Touch 4 arrives as pointer 5: touch ids are moved up by one, leaving 0 to the mouse.
    QCOMPARE(ids, QList<int>({0, 5}));
    QCOMPARE(m_clicks, QStringList({"A", "A"}));   // no extra click from mouse copies
}

// A holds the text cursor on its own drawing; G the pointing hand for its
// parts, which it takes whole.
void TestDisplayInput::cursorOfObjectUnderMouse_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("shape");
    QTest::newRow("own cursor") << "move 0 A" << int(Qt::IBeamCursor);
    // P2 has no cursor of its own, but with mouseChildren off the object hit is G.
    QTest::newRow("a group's cursor over its part") << "move 0 P2" << int(Qt::PointingHandCursor);
    // Neither B nor anything above it has a cursor, so G's must not linger.
    QTest::newRow("none on the way up") << "move 0 P1; move 0 B" << int(Qt::ArrowCursor);
    QTest::newRow("outside every object") << "move 0 A; move 0 none" << int(Qt::ArrowCursor);
    // No move follows the removal, so the stage has to renew the cursor on its own.
    QTest::newRow("group taken off under the mouse") << "move 0 P1; remove G" << int(Qt::ArrowCursor);
    QTest::newRow("touches leave it") << "move 0 A; move 3 P1" << int(Qt::IBeamCursor);
}

void TestDisplayInput::cursorOfObjectUnderMouse()
{
    QFETCH(QString, script);
    QFETCH(int, shape);
    object("A")->setCursor(Qt::IBeamCursor);
    object("G")->setCursor(Qt::PointingHandCursor);
    QGraphicsView *view = m_stage->view();
    run(script);
    // run() calls the stage directly and the window is not shown here, so the shape read is the
    // one the stage set.
    QCOMPARE(int(view->viewport()->cursor().shape()), shape);
}

void TestDisplayInput::viewKeepsCursorOfHitObject()
{
    // The view looks drawn items with a cursor up by itself and, leaving
    // one, puts back the cursor it found on arriving: A's own.
    object("A")->setCursor(Qt::IBeamCursor);
    object("G")->setCursor(Qt::PointingHandCursor);
    QGraphicsView *view = m_stage->view();
    m_stage->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QTest::mouseMove(view->viewport(), at("A").toPoint());
    QCOMPARE(view->viewport()->cursor().shape(), Qt::IBeamCursor);
    QTest::mouseMove(view->viewport(), at("B").toPoint());
    // B has no cursor, so the view would put back the text cursor it found when the mouse came
    // onto A; the stage's arrow has to win.
    QCOMPARE(view->viewport()->cursor().shape(), Qt::ArrowCursor);
    // P1 draws and has no cursor; G, which takes it whole, has.
    QTest::mouseMove(view->viewport(), at("P1").toPoint());
    QCOMPARE(view->viewport()->cursor().shape(), Qt::PointingHandCursor);
}

// A button with a named grey box for each look and a count of its clicks. The button belongs to
// its parent and is not deleted here. The click listener captures this, so the fixture has to be
// alive whenever the button can be clicked.
class ButtonFixture
{
public:
    explicit ButtonFixture(DisplayObject *parent, bool allLooks = true)
    {
        button = new SimpleButton(parent);
        button->setName("btn");
        // With looks of 100x50 the button covers 0,200 to 100,250 on the stage, so 50,225 is on it
        // and 50,300 below it.
        button->setPos(0, 200);
        // Indexed by state, so the order has to match the State enum from Up to Disabled.
        const char *names[] = {"up", "over", "down", "disabled"};
        for (int s = SimpleButton::Up; s <= SimpleButton::Disabled; ++s) {
            // Without allLooks only the up look is set, leaving the other states to fall back on
            // it.
            if (!allLooks && s != SimpleButton::Up)
                break;
            auto *look = new Shape;
            look->setName(names[s]);
            look->beginFill(Qt::gray);
            look->drawRect(0, 0, 100, 50);
            look->endFill();
            button->setStateLook(SimpleButton::State(s), look);
        }
        button->addEventListener(EventType::Click, [this](Event &) { ++clicks; });
    }
    // Joins the names of the visible looks, so two showing at once would read as up,over and fail
    // a comparison with one name.
    QString shown() const
    {
        QStringList visible;
        for (DisplayObject *c : button->children()) {
            if (c->isVisible())
                visible << c->name();
        }
        return visible.join(',');
    }

    SimpleButton *button = nullptr;
    int clicks = 0;
};

void TestDisplayInput::buttonLooks()
{
    ButtonFixture f(m_stage->root());
    const QPointF on(50, 225);
    const QPointF off(50, 300);
    QCOMPARE(f.shown(), QString("up"));
    QCOMPARE(m_stage->root()->hitTest(on), f.button);   // never one of its looks

    m_stage->pointerMove(on);
    QCOMPARE(f.button->state(), SimpleButton::Over);
    QCOMPARE(f.shown(), QString("over"));
    m_stage->pointerDown(on);
    QCOMPARE(f.shown(), QString("down"));
    // The press outlives the slide off the button: the look goes back to up, and sliding on again
    // shows down without a new press.
    m_stage->pointerMove(off);
    QCOMPARE(f.shown(), QString("up"));
    m_stage->pointerMove(on);
    QCOMPARE(f.shown(), QString("down"));
    m_stage->pointerUp(on);
    QCOMPARE(f.clicks, 1);
    // The mouse is still over the button after the release, so it shows over and not up.
    QCOMPARE(f.shown(), QString("over"));
    m_stage->pointerMove(off);
    QCOMPARE(f.shown(), QString("up"));

    // A finger shows the down look while on the button only.
    m_stage->pointerDown(on, 7);
    QCOMPARE(f.shown(), QString("down"));
    // The release is off the button, so the click goes to the root and the count stays at 1.
    m_stage->pointerUp(off, 7);
    QCOMPARE(f.shown(), QString("up"));
    QCOMPARE(f.clicks, 1);

    // Leaving the stage mid-press resets the look and drops the press.
    m_stage->pointerDown(on, 7);
    // Off the tree the button has no owner until addChild() takes it back. The release after that
    // finds no press left, so there is no click.
    f.button->removeFromParent();
    QCOMPARE(f.shown(), QString("up"));
    m_stage->root()->addChild(f.button);
    m_stage->pointerUp(on, 7);
    QCOMPARE(f.clicks, 1);
}

void TestDisplayInput::buttonLookFallsBackToUp()
{
    ButtonFixture f(m_stage->root(), false);
    // The look handed out for a missing state is the up look itself, not null.
    QCOMPARE(f.button->stateLook(SimpleButton::Down)->name(), QString("up"));
    m_stage->pointerDown(QPointF(50, 225));
    // Only the look falls back; the state still says Down.
    QCOMPARE(f.button->state(), SimpleButton::Down);
    QCOMPARE(f.shown(), QString("up"));
    f.button->setEnabled(false);
    QCOMPARE(f.shown(), QString("up"));
}

void TestDisplayInput::disabledButtonTakesNoTouches()
{
    ButtonFixture f(m_stage->root());
    const QPointF on(50, 225);
    m_stage->pointerDown(on);
    // Disabled in mid-press: the release finds the button out of reach, and it gets no click.
    f.button->setEnabled(false);
    QCOMPARE(f.shown(), QString("disabled"));
    m_stage->pointerUp(on);
    QCOMPARE(f.clicks, 0);

    m_stage->pointerDown(on);
    QCOMPARE(f.shown(), QString("disabled"));
    m_stage->pointerUp(on);
    QCOMPARE(f.clicks, 0);
    // Both releases clicked the root. The button lets touches through when disabled, and nothing
    // else lies under it.
    QCOMPARE(m_clicks, QStringList({"root", "root"}));

    f.button->setEnabled(true);
    QCOMPARE(f.shown(), QString("up"));
    m_stage->pointerDown(on);
    m_stage->pointerUp(on);
    QCOMPARE(f.clicks, 1);

    // A hit area replaces the up look's box.
    f.button->setHitArea(QRectF(0, 0, 10, 10));
    // 50,225 is 50,25 in the button's own coordinates, outside the 10x10 area.
    m_stage->pointerDown(on);
    m_stage->pointerUp(on);
    QCOMPARE(f.clicks, 1);
    // This is 5,5 in the button's coordinates, inside the area.
    m_stage->pointerDown(QPointF(5, 205));
    m_stage->pointerUp(QPointF(5, 205));
    QCOMPARE(f.clicks, 2);
}

void TestDisplayInput::buttonFindsChildrenOfItsLook()
{
    ButtonFixture f(m_stage->root());
    auto *label = new DisplayObject(f.button->stateLook(SimpleButton::Up));
    label->setName("txt_Label");
    // The label is a child of the up look, yet neither the name search nor the path has to mention
    // that look.
    QCOMPARE(f.button->childByName("txt_Label"), label);
    QCOMPARE(m_stage->root()->findByPath("btn.txt_Label"), label);
}

void TestDisplayInput::pressHolds_data()
{
    // A script (see run()), then what the objects heard and the clicks.
    QTest::addColumn<QString>("script");
    // Starts run from the outermost object inwards, ends from the innermost outwards.
    QTest::addColumn<QStringList>("heard");
    QTest::addColumn<QStringList>("expectedClicks");

    QTest::newRow("press and release")
        << "down 0 A; up 0 A" << QStringList{"start C", "start A", "end A", "end C"} << QStringList{"A"};
    // B lies in C, so C stays held throughout while A ends and starts again. B hears nothing, as
    // only objects that were under the press can be held.
    QTest::newRow("off and back on")
        << "down 3 A; move 3 B; move 3 A; up 3 A"
        << QStringList{"start C", "start A", "end A", "start A", "end A", "end C"} << QStringList{"A"};
    QTest::newRow("released off the stage's objects")
        << "down 3 A; move 3 none; up 3 none" << QStringList{"start C", "start A", "end A", "end C"}
        << QStringList{"root"};
    // P1 is listened to as well but hears nothing, because G takes its touches.
    QTest::newRow("a group taken whole")
        << "down 0 P1; move 0 P2; up 0 P2" << QStringList{"start C", "start G", "end G", "end C"}
        << QStringList{"G"};
    // A is held until the last finger lifts, so it starts and ends once, though each release still
    // clicks.
    QTest::newRow("two fingers on one object")
        << "down 1 A; down 2 A; up 1 A; up 2 A" << QStringList{"start C", "start A", "end A", "end C"}
        << QStringList{"A", "A"};
    // Cancelling ends the hold for good: coming back to A does not start it again. The press
    // itself is kept, which is why the release clicks.
    QTest::newRow("cancelled: not held again, the release still clicks")
        << "down 1 A; cancel 1; move 1 B; move 1 A; up 1 A" << QStringList{"start C", "start A", "end A", "end C"}
        << QStringList{"A"};
    // Once C takes its children's touches, A is no longer hit and its hold ends. The release lands
    // on C, so C gets the click.
    QTest::newRow("a drag takes the touches from the children")
        << "down 1 A; noChildren C; move 1 A; up 1 A" << QStringList{"start C", "start A", "end A", "end C"}
        << QStringList{"C"};
    // Leaving the stage ends the hold, and with the pressed object gone there is no click.
    QTest::newRow("held object leaves the stage")
        << "down 1 A; remove A; up 1 A" << QStringList{"start C", "start A", "end A", "end C"} << QStringList{};
}

void TestDisplayInput::pressHolds()
{
    QFETCH(QString, script);
    QFETCH(QStringList, heard);
    QFETCH(QStringList, expectedClicks);
    QStringList seen;
    for (const QString n : {"C", "A", "B", "G", "P1"}) {
        DisplayObject *o = object(n);
        o->addEventListener(EventType::PressStart, [this, &seen, n, o](Event &e) {
            // The event goes to each held object by itself. If it bubbled, C would also hear A's
            // start and write it down twice.
            QVERIFY(!e.bubbles);
            QCOMPARE(e.target, o);
            // The stage already counts the object as held when its listener runs.
            QVERIFY(m_stage->isHeld(o));
            seen << "start " + n;
        });
        o->addEventListener(EventType::PressEnd, [&seen, n](Event &) { seen << "end " + n; });
    }
    run(script);
    QCOMPARE(seen, heard);
    QCOMPARE(m_clicks, expectedClicks);
    // Whatever the script did, nothing may stay held once its pointers are up.
    QVERIFY(!m_stage->isHeld(m_stage->root()));
}

void TestDisplayInput::viewTouchHoldsButton()
{
    // Real touches through the window: the down look while the finger is on
    // the button, none once the system cancels the touch.
    ButtonFixture f(m_stage->root());
    QGraphicsView *view = m_stage->view();
    m_stage->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    const QPoint on(50, 225);
    const QPoint off(50, 300);
    const std::unique_ptr<QPointingDevice> touchScreen(QTest::createTouchDevice());
    QPointingDevice *screen = touchScreen.get();

    QTest::touchEvent(view->viewport(), screen).press(1, on);
    QCOMPARE(f.shown(), QString("down"));
    QTest::touchEvent(view->viewport(), screen).move(1, off);
    QCOMPARE(f.shown(), QString("up"));
    QTest::touchEvent(view->viewport(), screen).move(1, on);
    QCOMPARE(f.shown(), QString("down"));
    QTest::touchEvent(view->viewport(), screen).release(1, on);
    // A finger does not hover, so after the lift the button shows up, not over.
    QCOMPARE(f.shown(), QString("up"));
    QCOMPARE(f.clicks, 1);

    QTest::touchEvent(view->viewport(), screen).press(2, on);
    QCOMPARE(f.shown(), QString("down"));
    // The cancel event is built and sent by hand, as the touch sequence used above offers presses,
    // moves and releases.
    QTouchEvent cancel(QEvent::TouchCancel, screen);
    QCoreApplication::sendEvent(view->viewport(), &cancel);
    QCOMPARE(f.shown(), QString("up"));
    // Touch 2 is pointer 3 on the stage. A system cancel drops the press altogether, unlike
    // cancelPress(), after which a release still clicks.
    QCOMPARE(m_stage->pressTarget(3), nullptr);
    QCOMPARE(f.clicks, 1);

    // The mouse holds it alike.
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, on);
    QCOMPARE(f.shown(), QString("down"));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, on);
    QCOMPARE(f.clicks, 2);
    // The mouse does hover, so here the release leaves the over look.
    QCOMPARE(f.shown(), QString("over"));
}

QUELVA_TEST_MAIN(TestDisplayInput)
#include "tst_display_input.moc"
