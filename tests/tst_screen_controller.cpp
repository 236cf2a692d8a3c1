// The controller skeleton every screen shares: the previous screen goes once
// the view is on show, the view's doors reach the controller, and the remove
// function handed on is safe to call twice or after the controller is gone.
#include "Platform/Stage.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Show/ScreenController.h"
#include "Public/Show/Show_Face.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

class CountingView : public DisplayObject
{
public:
    int shown = 0;
    int removed = 0;
    void FunShow() { ++shown; }
    void FunRemove() { ++removed; }
};

class Controller : public ScreenController
{
public:
    Controller(RemoveFunction removePrevious, QObject *parent, bool previousFirst = false)
        : ScreenController(std::move(removePrevious), parent)
    {
        view = new CountingView;
        if (previousFirst)
            FunRemovePrevious();
        FunHost(view.data(), {u"FunExit"_s, u"FunTurn"_s});
    }
    QPointer<CountingView> view;
    QStringList opened;
    RemoveFunction handedOn() { return FunGuardedRemove(); }

protected:
    void FunOpen(const QString &door) override { opened << door; }
};

} // namespace

class TestScreenController : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void hostsThenRemovesPrevious_data();
    void hostsThenRemovesPrevious();
    void doorsReachTheController();
    void removeOnceAndAfterGone();

private:
    std::unique_ptr<Stage> m_stage;
    QObject m_owner;
};

void TestScreenController::init()
{
    m_stage = std::make_unique<Stage>(QSize(360, 480), 0);
    new Face_Parents(m_stage->root());
}

void TestScreenController::cleanup()
{
    TestSupport::flushDeletes();
    m_stage.reset();
    TestSupport::flushDeletes();
}

void TestScreenController::hostsThenRemovesPrevious_data()
{
    QTest::addColumn<bool>("previousFirst");
    QTest::newRow("after the view shows") << false;
    QTest::newRow("before, for loaded data") << true;
}

void TestScreenController::hostsThenRemovesPrevious()
{
    QFETCH(bool, previousFirst);
    int previousGone = 0;
    int shownWhenPreviousWent = -1;
    Controller *controller = nullptr;
    controller = new Controller(
        [&] {
            ++previousGone;
            shownWhenPreviousWent = Show_Face::sprite_Show ? 1 : 0;
        },
        &m_owner, previousFirst);
    QCOMPARE(previousGone, 1);
    // Loaded data lets the previous screen go first; else the new view is
    // on show before it goes.
    QCOMPARE(shownWhenPreviousWent, previousFirst ? 0 : 1);
    QCOMPARE(controller->view->shown, 1);
    QCOMPARE(Show_Face::sprite_Show.data(), static_cast<DisplayObject *>(controller->view.data()));
    controller->FunRemove();
}

void TestScreenController::doorsReachTheController()
{
    auto *controller = new Controller({}, &m_owner);
    controller->view->dispatchEvent(u"FunTurn"_s);
    controller->view->dispatchEvent(u"FunOther"_s);
    QCOMPARE(controller->opened, QStringList{u"FunTurn"_s});
    const QPointer<CountingView> view = controller->view;
    controller->FunRemove();
    // Taken down: no door reaches the controller any more.
    QVERIFY(!view || !view->hasEventListener(u"FunTurn"_s));
}

void TestScreenController::removeOnceAndAfterGone()
{
    auto *controller = new Controller({}, &m_owner);
    const QPointer<CountingView> view = controller->view;
    // What the next screen keeps: the guarded remove function.
    const RemoveFunction handedOn = controller->handedOn();
    handedOn();
    QCOMPARE(view->removed, 1);
    handedOn();
    QCOMPARE(view->removed, 1);
    const QPointer<ScreenController> gone(controller);
    TestSupport::flushDeletes();
    QVERIFY(gone.isNull());
    QVERIFY(view.isNull());
    handedOn(); // the controller is gone: nothing happens
}

QUELVA_TEST_MAIN(TestScreenController)
#include "tst_screen_controller.moc"
