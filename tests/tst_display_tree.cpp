// The display tree: child lists and stacking, listeners and dispatch, frame
// events, clips, tweens and drawing into images.
#include "Platform/Bitmap.h"
#include "Platform/DisplayObject.h"
#include "Platform/MovieClip.h"
#include "Platform/Shape.h"
#include "Platform/Stage.h"
#include "support/TestMain.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QTest>

namespace {

// With no parent the object belongs to no tree, so the calling test must add it somewhere or
// delete it itself.
DisplayObject *named(const QString &name, DisplayObject *parent = nullptr)
{
    auto *o = new DisplayObject(parent);
    o->setName(name);
    return o;
}

// The rectangle is drawn into the shape's own coordinates and the shape stays at position 0,0.
// box(QRectF(40, 40, 20, 20), ...) therefore covers 40..60 in the parent while its x and y are
// still 0, and a later setPos() shifts it from there.
Shape *box(const QRectF &r, const QColor &color, DisplayObject *parent = nullptr)
{
    auto *s = new Shape(parent);
    s->beginFill(color);
    s->drawRect(r.x(), r.y(), r.width(), r.height());
    s->endFill();
    return s;
}

QStringList names(const QList<DisplayObject *> &list)
{
    QStringList out;
    for (const DisplayObject *o : list)
        out << o->name();
    return out;
}

// Children in the order the scene stacks them, bottom first.
QStringList stacking(const DisplayObject *parent)
{
    // Reads the order from the graphics items, not from children(), so a test can compare the two.
    // The sort is stable because items with equal z keep the order they have in childItems(). The
    // cast below relies on each child item being a DisplayObject; toGraphicsObject() returns null
    // for a plain QGraphicsItem.
    QList<QGraphicsItem *> items = parent->childItems();
    std::stable_sort(items.begin(), items.end(),
                     [](QGraphicsItem *a, QGraphicsItem *b) { return a->zValue() < b->zValue(); });
    QStringList out;
    for (QGraphicsItem *i : items)
        out << static_cast<DisplayObject *>(i->toGraphicsObject())->name();
    return out;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills the
// table for the slot of the same name, which then runs once per row. Since Q_OBJECT is used in a
// .cpp file, the moc output has to be included at the end of it.
class TestDisplayTree : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and before each data row, so frame counts, listeners and
    // children never carry over from one to the next.
    void init() { m_stage = new Stage(QSize(200, 200), 30); }
    void cleanup()
    {
        // Tests leave what they put under the root to the stage, and delete by hand what they keep
        // outside it. The pointer may already be null if a test deleted the stage itself, which
        // delete accepts.
        delete m_stage;
        m_stage = nullptr;
    }

    void childOrderIsStacking();
    void addingMovesFromOtherParent();
    void removeChildDetachesWithoutDeleting();
    void deletionKeepsListsConsistent();
    void findsByNameAndPath();
    void geometry();

    void listenersChangedDuringDispatch_data();
    void listenersChangedDuringDispatch();
    void destroyLaterDuringDispatch();
    void contextDestructionDropsListeners();
    void bubblesToRoot();
    void stageEventsForSubtree();

    void frameListeners();
    void frameListenerBeforeStageExists();

    void clipFrames_data();
    void clipFrames();
    void clipPlaysAndLoops();
    void clipCompletes();
    void clipFindsFrameContent();
    void clipFramesStayBelowChildren();

    void tweenStopsWhenLeavingStage();

    void drawToImage();
    void maskClipsDrawingAndScene();
    void listRowsChangedAwayDrawAndTakeTouches_data();
    void listRowsChangedAwayDrawAndTakeTouches();

private:
    Stage *m_stage = nullptr;
};

void TestDisplayTree::childOrderIsStacking()
{
    // The child list goes from [a, b] to [c, a, b] by the insert at 0, to [b, c, a] by moving b to
    // 0, and back to [c, a, b] by adding b again. Each step is checked in the list and in the
    // scene, since the two could drift apart.
    DisplayObject *p = named("p", m_stage->root());
    named("a", p);
    DisplayObject *b = named("b", p);
    DisplayObject *c = named("c");
    p->addChildAt(c, 0);
    QCOMPARE(names(p->children()), QStringList({"c", "a", "b"}));
    QCOMPARE(stacking(p), names(p->children()));

    p->setChildIndex(b, 0);
    QCOMPARE(names(p->children()), QStringList({"b", "c", "a"}));
    QCOMPARE(stacking(p), names(p->children()));

    p->addChild(b);   // re-adding a child puts it on top
    QCOMPARE(names(p->children()), QStringList({"c", "a", "b"}));
    QCOMPARE(stacking(p), names(p->children()));

    // Removing c leaves [a, b], so the next child added must stack above b even though indexes
    // have shifted: [a, b, d], with b at 1.
    p->removeChild(c);
    delete c;   // a removed child is the remover's to delete
    p->addChild(named("d"));
    QCOMPARE(stacking(p), QStringList({"a", "b", "d"}));
    QCOMPARE(p->childIndex(b), 1);

    // A cycle is refused.
    p->childAt(0)->addChild(p);
    // childAt(0) is "a", a child of p. Had the call been obeyed, p would hang below itself and be
    // cut off from the root, so its parent must be unchanged.
    QCOMPARE(p->parentObject(), m_stage->root());
}

void TestDisplayTree::addingMovesFromOtherParent()
{
    DisplayObject *a = named("a", m_stage->root());
    DisplayObject *b = named("b", m_stage->root());
    DisplayObject *x = named("x", a);
    b->addChild(x);
    QCOMPARE(a->numChildren(), 0);
    QCOMPARE(b->numChildren(), 1);
    // parentObject() is the display tree's view and parentItem() the graphics scene's. A move has
    // to change both, or drawing and lookups would disagree.
    QCOMPARE(x->parentObject(), b);
    QCOMPARE(x->parentItem(), b);
}

void TestDisplayTree::removeChildDetachesWithoutDeleting()
{
    DisplayObject *p = named("p", m_stage->root());
    DisplayObject *x = named("x", p);
    DisplayObject *grandchild = named("g", x);
    // A QPointer turns null when its object is deleted, which makes it the way to tell "detached"
    // from "deleted" here.
    QPointer<DisplayObject> guard(x);
    QVERIFY(grandchild->onStage());

    p->removeChild(x);
    QVERIFY(guard);
    QCOMPARE(p->numChildren(), 0);
    QCOMPARE(x->parentObject(), nullptr);
    QCOMPARE(x->scene(), nullptr);
    // Only x was removed, but the grandchild has to lose the stage with it, while staying a child
    // of x.
    QVERIFY(!grandchild->onStage());
    QCOMPARE(x->numChildren(), 1);

    DisplayObject *other = named("other");
    p->removeChild(other);   // not a child: ignored
    delete other;
    delete x;
}

void TestDisplayTree::deletionKeepsListsConsistent()
{
    DisplayObject *p = named("p", m_stage->root());
    DisplayObject *a = named("a", p);
    DisplayObject *b = named("b", p);
    // bb sits two levels below p, so its guard shows that deleting p reaches the whole subtree and
    // not just direct children.
    QPointer<DisplayObject> bb = named("bb", b);
    delete a;
    QCOMPARE(names(p->children()), QStringList({"b"}));

    QPointer<DisplayObject> gb(b);
    delete p;
    QVERIFY(gb.isNull());
    QVERIFY(bb.isNull());
    QCOMPARE(m_stage->root()->numChildren(), 0);

    DisplayObject *q = named("q", m_stage->root());
    QPointer<DisplayObject> later = named("later", q);
    // destroyLater() works in two steps: the object leaves its parent's list at once, but stays
    // alive until the deferred delete is handled. Code still holding the pointer in the current
    // call can go on using it.
    later->destroyLater();
    QCOMPARE(q->numChildren(), 0);
    QVERIFY(later);
    // Deferred deletes normally wait for control to return to the event loop, which does not
    // happen inside a test function, so they are flushed explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(later.isNull());
}

void TestDisplayTree::findsByNameAndPath()
{
    DisplayObject *show = named("mc_Show", m_stage->root());
    DisplayObject *txt = named("txt_Name", show);
    QCOMPARE(m_stage->root()->childByName("mc_Show"), show);
    // A path is child names joined by dots and is followed one level at a time; a missing step
    // gives null. childByName() looks at direct children only, so the root does not find txt_Name,
    // which is its grandchild.
    QCOMPARE(m_stage->root()->findByPath("mc_Show.txt_Name"), txt);
    QCOMPARE(m_stage->root()->findByPath("mc_Show.nothing"), nullptr);
    QCOMPARE(m_stage->root()->childByName("txt_Name"), nullptr);
    QVERIFY(show->isAncestorOf(txt));
    QVERIFY(!txt->isAncestorOf(show));
}

void TestDisplayTree::geometry()
{
    DisplayObject *p = named("p", m_stage->root());
    p->setPos(10, 20);
    p->setScaleXY(2);
    Shape *s = box(QRectF(0, 0, 30, 10), Qt::red, p);
    s->setPos(5, 5);
    box(QRectF(0, 0, 10, 10), Qt::red, p)->setVisible(false);
    // bounds() is in p's own coordinates, before its scale, and leaves out the hidden box.
    // Counting that box would give (0, 0, 35, 15).
    QCOMPARE(p->bounds(), QRectF(5, 5, 30, 10));
    // Width and height include the object's own scale: 30 * 2 = 60 and 10 * 2 = 20.
    QCOMPARE(p->width(), 60.0);
    QCOMPARE(p->height(), 20.0);
    // The shape's origin is at 5,5 in p, which is scaled by 2 and placed at 10,20: 5 * 2 + 10 = 20
    // and 5 * 2 + 20 = 30.
    QCOMPARE(s->localToStage(QPointF(0, 0)), QPointF(20, 30));
    QCOMPARE(s->stageToLocal(QPointF(20, 30)), QPointF(0, 0));

    // Setting the width works by changing the scale: the content is 30 wide, so a width of 30
    // brings scaleX from 2 down to 1.
    p->setWidth(30);
    QCOMPARE(p->scaleX(), 1.0);
    QCOMPARE(p->width(), 30.0);

    DisplayObject *empty = named("e", m_stage->root());
    // An object without content has width 0, so no scale could reach 50. The scale must stay 1 and
    // not become infinite or NaN.
    empty->setWidth(50);   // nothing to size
    QCOMPARE(empty->scaleX(), 1.0);

    // The stage is given a position in its own coordinates, and pointerPos() maps it back into the
    // shape. With scaleX now 1, local x 3 is stage x 10 + 5 + 3 = 18.
    m_stage->pointerMove(s->localToStage(QPointF(3, 4)));
    QCOMPARE(s->pointerPos(), QPointF(3, 4));
}

void TestDisplayTree::listenersChangedDuringDispatch_data()
{
    // "action" is what listener A does while it runs; "first" and "second" are the listeners
    // expected to run in two dispatches in a row.
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");

    QTest::newRow("first removes itself") << "removeSelf" << QStringList{"A", "B", "C"} << QStringList{"B", "C"};
    // A removal counts at once: B was still waiting its turn in the running dispatch and must not
    // be called any more.
    QTest::newRow("first removes a later one") << "removeB" << QStringList{"A", "C"} << QStringList{"A", "C"};
    // An addition waits: D is registered while A runs but is first called by the next dispatch.
    QTest::newRow("first adds one") << "add" << QStringList{"A", "B", "C"} << QStringList{"A", "B", "C", "D"};
    QTest::newRow("first removes all") << "removeAll" << QStringList{"A"} << QStringList{};
}

void TestDisplayTree::listenersChangedDuringDispatch()
{
    QFETCH(QString, action);
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);

    DisplayObject *o = named("o", m_stage->root());
    QStringList ran;
    // The ids are captured by reference because they are only known after addEventListener()
    // returns. By the time "ping" is dispatched both hold their real values.
    int idA = 0;
    int idB = 0;
    // A runs again in the second dispatch; the flag keeps it from registering another D there.
    bool added = false;
    idA = o->addEventListener("ping", [&](Event &) {
        ran << "A";
        if (action == "removeSelf")
            o->removeEventListener(idA);
        else if (action == "removeB")
            o->removeEventListener(idB);
        else if (action == "removeAll")
            o->removeAllEventListeners();
        else if (action == "add" && !added) {
            added = true;
            o->addEventListener("ping", [&](Event &) { ran << "D"; });
        }
    });
    idB = o->addEventListener("ping", [&](Event &) { ran << "B"; });
    o->addEventListener("ping", [&](Event &) { ran << "C"; });
    // Listens for another type, so its name in the list would mean that dispatch does not filter
    // by type.
    o->addEventListener("other", [&](Event &) { ran << "other"; });

    o->dispatchEvent("ping");
    QCOMPARE(ran, first);
    ran.clear();
    o->dispatchEvent("ping");
    QCOMPARE(ran, second);
}

void TestDisplayTree::destroyLaterDuringDispatch()
{
    DisplayObject *p = named("p", m_stage->root());
    DisplayObject *o = named("o", p);
    QPointer<DisplayObject> guard(o);
    QStringList ran;
    o->addEventListener(EventType::Click, [&](Event &) {
        ran << "first";
        // Asking for destruction inside a listener ends the dispatch: neither the second listener
        // on o nor the bubbling step to p may run. The object itself must survive until the
        // dispatch has returned, which the guard checks.
        o->destroyLater();
    });
    o->addEventListener(EventType::Click, [&](Event &) { ran << "second"; });
    p->addEventListener(EventType::Click, [&](Event &) { ran << "parent"; });

    Event e;
    e.type = EventType::Click;
    e.bubbles = true;
    o->dispatchEvent(e);
    QCOMPARE(ran, QStringList{"first"});
    QVERIFY(guard);
    QCOMPARE(p->numChildren(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard.isNull());
}

void TestDisplayTree::contextDestructionDropsListeners()
{
    DisplayObject *o = named("o", m_stage->root());
    int calls = 0;
    auto *context = new QObject;
    // The last argument ties a listener to the lifetime of another object. Adding 1 for context
    // and 10 for other lets the total show which ones ran: 1 + 10 = 11 while both live.
    o->addEventListener("ping", [&](Event &) { ++calls; }, context);
    o->addEventListener(EventType::EnterFrame, [&](Event &) { ++calls; }, context);
    auto *other = new QObject;
    o->addEventListener("ping", [&](Event &) { calls += 10; }, other);

    o->dispatchEvent("ping");
    QCOMPARE(calls, 11);
    delete context;
    // Deleting context must drop both of its listeners, the EnterFrame one included, and leave the
    // one tied to other. The dispatch and the frame below then add just 10.
    QVERIFY(o->hasEventListener("ping"));
    QVERIFY(!o->hasEventListener(EventType::EnterFrame));
    calls = 0;
    o->dispatchEvent("ping");
    m_stage->advanceFrame();
    QCOMPARE(calls, 10);

    // Drops the listeners by their context while that context is still alive, the counterpart of
    // deleting it.
    o->removeEventListeners(other);
    QVERIFY(!o->hasEventListener("ping"));
    delete other;
}

void TestDisplayTree::bubblesToRoot()
{
    DisplayObject *a = named("a", m_stage->root());
    DisplayObject *b = named("b", a);
    DisplayObject *c = named("c", b);
    QStringList seen;
    // Each object records "currentTarget>target": the first part changes as the event climbs, the
    // second stays at c, where it was dispatched.
    for (DisplayObject *o : {m_stage->root(), a, b, c}) {
        o->addEventListener("ping", [&seen](Event &e) {
            seen << e.currentTarget->name() + ">" + e.target->name();
        });
    }
    Event e;
    e.type = "ping";
    e.bubbles = true;
    c->dispatchEvent(e);
    QCOMPARE(seen, QStringList({"c>c", "b>c", "a>c", "root>c"}));

    seen.clear();
    // Added after b's recording listener, so "b>c" is still noted. Stopping keeps the event from
    // climbing to a and the root.
    b->addEventListener("ping", [](Event &e) { e.stopPropagation(); });
    Event stopped;
    stopped.type = "ping";
    stopped.bubbles = true;
    c->dispatchEvent(stopped);
    QCOMPARE(seen, QStringList({"c>c", "b>c"}));

    seen.clear();
    c->dispatchEvent("ping");   // not bubbling
    QCOMPARE(seen, QStringList({"c>c"}));
}

void TestDisplayTree::stageEventsForSubtree()
{
    // p and c are joined off stage, so nothing is recorded until p is added to the root.
    DisplayObject *p = named("p");
    DisplayObject *c = named("c", p);
    QStringList seen;
    for (DisplayObject *o : {p, c}) {
        o->addEventListener(EventType::AddedToStage, [&seen, o](Event &e) {
            // An event bubbling up from c would reach p's listener with c as its target and fail
            // here. A failing QCOMPARE returns from the lambda only, so the "+" entry would be
            // missing as well.
            QCOMPARE(e.target.data(), o);   // does not bubble
            seen << "+" + o->name();
        });
        o->addEventListener(EventType::RemovedFromStage, [&seen, o](Event &) { seen << "-" + o->name(); });
    }
    m_stage->root()->addChild(p);
    QCOMPARE(seen.size(), 2);
    // The order between parent and child is left open; only one event for each is required.
    QVERIFY(seen.contains("+p") && seen.contains("+c"));
    seen.clear();
    p->removeFromParent();
    QCOMPARE(seen.size(), 2);
    QVERIFY(seen.contains("-p") && seen.contains("-c"));
    seen.clear();
    DisplayObject *other = named("other", m_stage->root());
    // The target parent is already on stage, so this single call must bring the whole subtree
    // back, with one event per object.
    other->addChild(p);
    QCOMPARE(seen.size(), 2);
    QCOMPARE(m_stage->root()->findByPath("other.p.c"), c);
}

void TestDisplayTree::frameListeners()
{
    QSignalSpy drawn(m_stage, &Stage::frameDrawn);
    DisplayObject *offStage = named("off");   // frame events need no stage
    DisplayObject *onStage = named("on", m_stage->root());
    int off = 0;
    int on = 0;
    const int id = offStage->addEventListener(EventType::EnterFrame, [&](Event &) { ++off; });
    onStage->addEventListener(EventType::EnterFrame, [&](Event &) {
        ++on;
        // The object asks for its destruction during the second frame. It must not be called in
        // the third, although its deferred delete has not been handled yet, so the count stays at
        // 2.
        if (on == 2)
            onStage->destroyLater();
    });
    m_stage->advanceFrame();
    m_stage->advanceFrame();
    m_stage->advanceFrame();
    QCOMPARE(off, 3);
    QCOMPARE(on, 2);
    QCOMPARE(drawn.size(), 3);
    QCOMPARE(m_stage->frameCount(), quint64(3));

    offStage->removeEventListener(id);
    m_stage->advanceFrame();
    QCOMPARE(off, 3);
    delete offStage;
    // Here the on-stage object is really deleted. The frame after it checks that advancing still
    // works once both listening objects are gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_stage->advanceFrame();
}

void TestDisplayTree::frameListenerBeforeStageExists()
{
    // The stage from init() has to go first, so that the listener is registered while there is
    // none. The stage created later must still deliver frames to it.
    delete m_stage;
    m_stage = nullptr;
    DisplayObject *early = named("early");
    int frames = 0;
    early->addEventListener(EventType::EnterFrame, [&](Event &) { ++frames; });
    m_stage = new Stage(QSize(100, 100), 30);
    m_stage->advanceFrame();
    QCOMPARE(frames, 1);
    delete early;
}

void TestDisplayTree::clipFrames_data()
{
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("go");
    QTest::addColumn<int>("expected");
    // Frame numbers start at 1, and a target outside 1..total is clamped to the nearest end: 0
    // becomes 1 and 9 becomes 5. A clip always has at least one frame, so with 0 set, going to 2
    // ends on 1.
    QTest::newRow("inside") << 5 << 3 << 3;
    QTest::newRow("below") << 5 << 0 << 1;
    QTest::newRow("above") << 5 << 9 << 5;
    QTest::newRow("no frames set") << 0 << 2 << 1;
}

void TestDisplayTree::clipFrames()
{
    QFETCH(int, frames);
    QFETCH(int, go);
    QFETCH(int, expected);
    auto *clip = new MovieClip(m_stage->root());
    clip->setTotalFrames(frames);
    QCOMPARE(clip->totalFrames(), qMax(1, frames));
    clip->gotoAndStop(go);
    QCOMPARE(clip->currentFrame(), expected);
    QVERIFY(!clip->isPlaying());
    for (int f = 1; f <= clip->totalFrames(); ++f)
        QCOMPARE(clip->frameLayer(f)->isVisible(), f == expected);
    // Unlike gotoAndStop(), frameLayer() does not clamp: a number outside 1..total gives null.
    QCOMPARE(clip->frameLayer(0), nullptr);
    QCOMPARE(clip->frameLayer(clip->totalFrames() + 1), nullptr);
}

void TestDisplayTree::clipPlaysAndLoops()
{
    auto *clip = new MovieClip;   // off stage: frames still advance
    clip->setTotalFrames(3);
    clip->play();
    QVERIFY(clip->isPlaying());
    QList<int> seen;
    for (int i = 0; i < 4; ++i) {
        m_stage->advanceFrame();
        seen << clip->currentFrame();
    }
    // The clip starts on frame 1 and moves before it is read, so the first value is 2. After frame
    // 3 it wraps to 1.
    QCOMPARE(seen, QList<int>({2, 3, 1, 2}));
    clip->stop();
    m_stage->advanceFrame();
    QCOMPARE(clip->currentFrame(), 2);
    // Stepping by hand does not wrap as playing does: nextFrame() on the last frame stays there.
    clip->nextFrame();
    QCOMPARE(clip->currentFrame(), 3);
    clip->nextFrame();
    QCOMPARE(clip->currentFrame(), 3);
    clip->prevFrame();
    QCOMPARE(clip->currentFrame(), 2);

    // A clip keeps playing after someone drops every listener and replays it.
    clip->removeAllEventListeners();
    clip->gotoAndPlay(1);
    m_stage->advanceFrame();
    QCOMPARE(clip->currentFrame(), 2);
    delete clip;
}

void TestDisplayTree::clipCompletes()
{
    auto *clip = new MovieClip(m_stage->root());
    clip->setTotalFrames(3);
    // Without looping, Complete comes when the last frame is reached, not one frame later: from 1,
    // the first advance gives 2 and the second gives 3 with the event. Playing stops there, so a
    // further advance neither moves the clip nor repeats the event.
    clip->setLoop(false);
    int completes = 0;
    clip->addEventListener(EventType::Complete, [&](Event &) { ++completes; });
    clip->gotoAndPlay(1);
    m_stage->advanceFrame();
    QCOMPARE(completes, 0);
    m_stage->advanceFrame();
    QCOMPARE(clip->currentFrame(), 3);
    QCOMPARE(completes, 1);
    QVERIFY(!clip->isPlaying());
    m_stage->advanceFrame();
    QCOMPARE(clip->currentFrame(), 3);
    QCOMPARE(completes, 1);
}

void TestDisplayTree::clipFindsFrameContent()
{
    auto *clip = new MovieClip(m_stage->root());
    // Added to the clip itself and not to a frame, so it belongs to every frame.
    named("btn_Close", clip);
    clip->addToFrame(1, named("txt_One"));
    // Adding to a frame beyond the current total extends the clip, here to 3 frames.
    clip->addToFrame(3, named("txt_Three"));
    QCOMPARE(clip->totalFrames(), 3);
    QCOMPARE(clip->childByName("btn_Close")->name(), QString("btn_Close"));
    QVERIFY(clip->childByName("txt_One"));
    // Lookup by name covers the clip's own children and the content of the current frame. The clip
    // is on frame 1, so the content of frame 3 is not found until the clip goes there.
    QCOMPARE(clip->childByName("txt_Three"), nullptr);
    clip->gotoAndStop(3);
    QCOMPARE(clip->childByName("txt_One"), nullptr);
    QVERIFY(clip->childByName("txt_Three"));
    QVERIFY(clip->childByName("txt_Three")->isVisible());
    // The object in frame 1 still exists but its layer is hidden, and isVisible() is false for an
    // item with a hidden parent.
    QVERIFY(!clip->frameLayer(1)->childByName("txt_One")->isVisible());
}

void TestDisplayTree::clipFramesStayBelowChildren()
{
    // A label shared by all frames, a frame added after it, more frames set
    // later and a child asked to go to the bottom: every frame stays below.
    auto *clip = new MovieClip(m_stage->root());
    Shape *label = box(QRectF(40, 40, 20, 20), Qt::blue, clip);
    label->setName("txt_Label");
    clip->addToFrame(2, box(QRectF(0, 0, 100, 100), Qt::green));
    clip->setTotalFrames(4);
    DisplayObject *under = named("mc_Under");
    clip->addChildAt(under, 0);
    // Index 0 here means the lowest place above the frames. The label therefore lands just below
    // mc_Under, and the list is four frame layers followed by two children, 6 in all.
    clip->setChildIndex(label, 0);
    const QList<DisplayObject *> &list = clip->children();
    QCOMPARE(list.size(), 6);
    for (int f = 1; f <= 4; ++f)
        QCOMPARE(list.at(f - 1), clip->frameLayer(f));
    QCOMPARE(names(list.mid(4)), QStringList({"txt_Label", "mc_Under"}));
    QCOMPARE(stacking(clip).mid(4), QStringList({"txt_Label", "mc_Under"}));

    clip->gotoAndStop(2);
    const QPointF mid(50, 50);
    // A one-pixel image taken at 50,50, where the label (40..60) overlaps the green content of
    // frame 2. Blue shows that the label is on top, and green at 10,10 below shows that the frame
    // really is drawn.
    QCOMPARE(clip->drawToImage(QRectF(mid, QSizeF(1, 1))).pixelColor(0, 0), QColor(Qt::blue));
    QCOMPARE(m_stage->grab().pixelColor(mid.toPoint()), QColor(Qt::blue));
    QCOMPARE(m_stage->grab().pixelColor(10, 10), QColor(Qt::green));
}

void TestDisplayTree::tweenStopsWhenLeavingStage()
{
    DisplayObject *p = named("p", m_stage->root());
    DisplayObject *o = named("o", p);
    // Held through QPointer because the animation is deleted by the object it moves, not by the
    // caller.
    QPointer<QPropertyAnimation> move = o->tween("x", 100, 1000);
    QPointer<QPropertyAnimation> fade = o->tween("alpha", 0.5, 1000, QEasingCurve::OutQuad);
    QVERIFY(move);
    QCOMPARE(move->state(), QAbstractAnimation::Running);
    QCOMPARE(move->parent(), o);

    p->removeFromParent();   // the grandparent chain leaves the stage
    // Both tweens must be gone as soon as the call returns, without help from the event loop. The
    // wait below gives a surviving one time to change x or alpha.
    QVERIFY(move.isNull());
    QVERIFY(fade.isNull());
    QTest::qWait(50);
    QCOMPARE(o->x(), 0.0);
    QCOMPARE(o->alpha(), 1.0);

    // A tween that runs out cleans up after itself.
    m_stage->root()->addChild(p);
    QPointer<QPropertyAnimation> quick = o->tween("scaleX", 2, 10);
    // Polls while running the event loop, which the animation needs to advance. The end value must
    // remain after the animation has deleted itself.
    QTRY_VERIFY(quick.isNull());
    QCOMPARE(o->scaleX(), 2.0);
}

void TestDisplayTree::drawToImage()
{
    DisplayObject *tree = named("tree");
    box(QRectF(0, 0, 10, 10), Qt::red, tree);
    Shape *blue = box(QRectF(0, 0, 5, 5), Qt::blue, tree);
    blue->setPos(10, 0);
    blue->setScaleXY(2);
    Shape *hidden = box(QRectF(0, 10, 20, 10), Qt::green, tree);
    hidden->setVisible(false);
    Shape *faint = box(QRectF(0, 0, 10, 10), Qt::black, tree);
    faint->setPos(0, 10);
    faint->setAlpha(0.5);

    // Red fills 0..10, blue is 5 * 2 = 10 wide starting at x 10, and the faint box lies below red,
    // which together gives 20 x 20. The tree is on no stage, so drawing to an image does not
    // depend on one.
    QCOMPARE(tree->bounds(), QRectF(0, 0, 20, 20));
    const QImage img = tree->drawToImage();
    QCOMPARE(img.size(), QSize(20, 20));
    QCOMPARE(img.pixelColor(5, 5), QColor(Qt::red));
    QCOMPARE(img.pixelColor(15, 5), QColor(Qt::blue));
    QCOMPARE(img.pixelColor(15, 15).alpha(), 0);   // hidden green not drawn
    // Half of 255 is 127.5, so the check allows for rounding in either direction.
    QVERIFY(qAbs(img.pixelColor(5, 15).alpha() - 128) <= 2);

    // An area of 10 x 10 at scale 2 gives 20 x 20 pixels. Pixel 10,10 is local 10 + 10 / 2 = 15
    // and 10 / 2 = 5, inside the blue box.
    const QImage twice = tree->drawToImage(QRectF(10, 0, 10, 10), 2.0, Qt::white);
    QCOMPARE(twice.size(), QSize(20, 20));
    QCOMPARE(twice.pixelColor(10, 10), QColor(Qt::blue));
    delete tree;
}

void TestDisplayTree::maskClipsDrawingAndScene()
{
    DisplayObject *tree = named("tree", m_stage->root());
    tree->setPos(20, 20);
    box(QRectF(0, 0, 40, 40), Qt::red, tree);
    Shape *mask = box(QRectF(0, 0, 20, 40), Qt::green, tree);
    tree->setMask(mask);
    // The mask limits the bounds too: the red box is 40 wide, but only the 20 under the mask
    // count.
    QCOMPARE(tree->bounds(), QRectF(0, 0, 20, 40));

    const QImage img = tree->drawToImage(QRectF(0, 0, 40, 40));
    QCOMPARE(img.pixelColor(10, 20), QColor(Qt::red));
    QCOMPARE(img.pixelColor(30, 20).alpha(), 0);

    // The scene draws the same: clipped content, no visible mask.
    QImage shot = m_stage->grab();
    // The tree is at 20,20, so stage 30,40 is local 10,20 under the mask, and stage 50,40 is local
    // 30,20 outside it. Red and not green shows that the mask itself is not painted.
    QCOMPARE(shot.pixelColor(30, 40), QColor(Qt::red));
    QCOMPARE(shot.pixelColor(50, 40), QColor(Qt::white));

    mask->setX(20);   // the clip follows the mask
    shot = m_stage->grab();
    QCOMPARE(shot.pixelColor(30, 40), QColor(Qt::white));
    QCOMPARE(shot.pixelColor(50, 40), QColor(Qt::red));

    // Without its role as mask the shape is drawn again, above the red box because it was added
    // later. It still stands at x 20, so it covers local 20..40.
    tree->setMask(nullptr);
    shot = m_stage->grab();
    QCOMPARE(shot.pixelColor(30, 40), QColor(Qt::red));
    QCOMPARE(shot.pixelColor(50, 40), QColor(Qt::green));   // a plain shape again
}

// What the window shows: the view paints only what reaches its area.
QImage viewShot(Stage *stage)
{
    QImage image(stage->pixelSize(), QImage::Format_ARGB32_Premultiplied);
    // Black is not a colour the checks expect, so a pixel the view never painted cannot pass for
    // the white background.
    image.fill(Qt::black);
    // QGraphicsView has its own render(), which hides the widget's and would draw the scene
    // directly. The qualified call paints the widget as on screen.
    stage->view()->QWidget::render(&image);
    return image;
}

void TestDisplayTree::listRowsChangedAwayDrawAndTakeTouches_data()
{
    // Each change brings the part of the away row into local (100..200,
    // 200..250), where the window shows it while the list is scrolled to the
    // other row.
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("whole"); // the list takes touches as a whole
    // Six kinds of change, each with the list taking touches as a whole or through its children,
    // make 12 rows.
    for (const char *change : {"moved", "redrawn", "added", "shown", "scaled", "picture"}) {
        QTest::addRow("%s", change) << QString::fromLatin1(change) << false;
        QTest::addRow("%s, list taken whole", change) << QString::fromLatin1(change) << true;
    }
}

void TestDisplayTree::listRowsChangedAwayDrawAndTakeTouches()
{
    QFETCH(QString, change);
    QFETCH(bool, whole);
    // A list in a 200x100 window: row A at the top, row B 200 below it.
    DisplayObject *window = named("window", m_stage->root());
    // The mask is a child of window, not of list, so it stays in place while the list scrolls
    // beneath it.
    Shape *mask = box(QRectF(0, 0, 200, 100), Qt::black, window);
    DisplayObject *list = named("list", window);
    list->setMask(mask);
    DisplayObject *rowA = named("rowA", list);
    DisplayObject *inner = named("inner", rowA);
    Shape *red = box(QRectF(0, 0, 100, 50), Qt::red, inner);
    DisplayObject *rowB = named("rowB", list);
    rowB->setY(200);
    box(QRectF(0, 0, 100, 50), Qt::blue, rowB);
    // Hidden parts count where the row takes touches, as a button's up look
    // does while it shows another: this one is there from the start.
    Shape *hidden = nullptr;
    if (change == "shown") {
        hidden = box(QRectF(100, 200, 100, 50), Qt::green, inner);
        hidden->setVisible(false);
    }
    // A bitmap without an image shows nothing yet. Only the "picture" row gives it one later.
    auto *picture = new Bitmap(QImage(), inner);
    picture->setX(100);
    // With mouseChildren off, a hit on any part of the list is reported as the list itself,
    // otherwise as the shape that was hit.
    list->setMouseChildren(!whole);

    // Painted once before the scroll, so that whatever is remembered about row A's extent dates
    // from before the change.
    QImage shot = viewShot(m_stage);
    QCOMPARE(shot.pixelColor(50, 25), QColor(Qt::red));
    QCOMPARE(m_stage->root()->hitTest(QPointF(50, 25)), whole ? list : red);

    // Row B comes into the window, row A goes out of it and changes there.
    list->setY(-200);
    shot = viewShot(m_stage);
    QCOMPARE(shot.pixelColor(50, 25), QColor(Qt::blue));
    QCOMPARE(shot.pixelColor(150, 25), QColor(Qt::white));
    QVERIFY(!m_stage->root()->hitTest(QPointF(150, 25)));

    DisplayObject *shows = red;
    if (change == "moved") {
        red->setPos(100, 200);
    } else if (change == "redrawn") {
        // The shape's position stays at 0,0; only its drawing changes, unlike in "moved".
        red->clear();
        red->beginFill(Qt::red);
        red->drawRect(100, 200, 100, 50);
        red->endFill();
    } else if (change == "added") {
        shows = box(QRectF(100, 200, 100, 50), Qt::red, inner);
    } else if (change == "shown") {
        hidden->setVisible(true);
        shows = hidden;
    } else if (change == "scaled") {
        // Two changes together: x moves the box to 100..200, and the scale on its parent stretches
        // 0..50 to 0..250, reaching the visible strip.
        red->setX(100);
        inner->setScaleY(5);
    } else if (change == "picture") {
        // At x 100 and 250 high, the picture covers 100..200 by 0..250, which includes the visible
        // strip.
        QImage image(100, 250, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::red);
        picture->setImage(image);
        shows = picture;
    }
    const QColor colour = change == "shown" ? QColor(Qt::green) : QColor(Qt::red);
    shot = viewShot(m_stage);
    QCOMPARE(shot.pixelColor(150, 25), colour);
    // Row B must still be drawn beside the part of row A that came into view.
    QCOMPARE(shot.pixelColor(50, 25), QColor(Qt::blue));
    QCOMPARE(m_stage->root()->hitTest(QPointF(150, 25)), whole ? list : shows);

    // Scrolled back, row A draws and takes touches where it is now.
    list->setY(0);
    // Local 50,75 is empty after each of the changes, so neither a stale area nor the list taken
    // as a whole may catch a touch there.
    shot = viewShot(m_stage);
    QCOMPARE(shot.pixelColor(50, 75), QColor(Qt::white));
    QVERIFY(!m_stage->root()->hitTest(QPointF(50, 75)));
    // Another scroll position without a further change: stage 150,15 is local 150,205, just inside
    // the strip that starts at 200.
    list->setY(-190);
    shot = viewShot(m_stage);
    QCOMPARE(shot.pixelColor(150, 15), colour);
    QCOMPARE(m_stage->root()->hitTest(QPointF(150, 15)), whole ? list : shows);
}

QUELVA_TEST_MAIN(TestDisplayTree)
#include "tst_display_tree.moc"
