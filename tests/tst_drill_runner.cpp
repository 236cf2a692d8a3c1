// The drill runner: which drill each exercise type opens, the relay of the
// drill's two events (none while the drill is still showing itself), the
// removal of the drill, and the no-template tip over its backdrop.
#include "Language/Face_Language_Answer.h"
#include "Language/Var_Language.h"
#include "Platform/BackKey.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Var/Var_Basic.h"
#include "support/TestDevices.h"
#include "support/TestDrill.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <memory>

namespace {
using Drill = Var_Language::Drill;
// Used for the stage as well as for the application's screen height, so that the backdrop of the
// tip can be checked against it.
constexpr double ShowHeight = 1100;
}

// Lets the test tables hold Drill values as they are. The macro has to stand outside any
// namespace, so it comes after the anonymous one.
Q_DECLARE_METATYPE(Var_Language::Drill)

class TestDrillRunner : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensDrillOfType_data();
    void opensDrillOfType();
    void removeTakesDrillAway_data();
    void removeTakesDrillAway();
    void relaysDrillsOwnRecord();
    void eventsDuringDrillShowNotRelayed();
    void noTemplateTip_data();
    void noTemplateTip();

private:
    Face_Language_Answer *show(int doType, int shiCiDoType = 1);
    // Null if the runner has no drill open or the open one is not a test double. It reads through
    // m_runner, so a runner must exist.
    TestDrill *drill() const { return qobject_cast<TestDrill *>(m_runner->sprite_Drill.data()); }
    void tap(DisplayObject *object);

    TestBackKey *m_key = nullptr;
    std::unique_ptr<Stage> m_stage;
    // Becomes null by itself when the runner is deleted, since this class does not own it.
    QPointer<Face_Language_Answer> m_runner;
    QStringList m_events;
};

void TestDrillRunner::initTestCase()
{
    using TestSupport::Device;
    // Puts test doubles in place of the settings and the back key, once for the whole run. The
    // back key's pointer is kept so that tests can press it.
    const TestSupport::TestDevices devices = TestSupport::setUpDevices(Device::Settings | Device::BackKey);
    m_key = devices.backKey;
}

void TestDrillRunner::init()
{
    Var_Basic::System_Type = 1;
    Var_Basic::Screen_Show_Height = ShowHeight;
    // Every test and every table row gets its own stage. Face_Parents has to be on it before
    // show() runs, because it supplies the host layer into which runners are put.
    m_stage = std::make_unique<Stage>(QSize(640, int(ShowHeight)), 0);
    m_stage->root()->addChild(new Face_Parents);
    Ass_Android_Back::FunRegister();
    m_events.clear();
}

void TestDrillRunner::cleanup()
{
    m_runner = nullptr;
    // Destroying the stage may leave objects waiting for deferred deletion. Flushing them here
    // keeps leftovers of one test out of the next.
    m_stage.reset();
    TestSupport::flushDeletes();
    Var_Basic::System_Android_Back = nullptr;
}

// As a host does: into the host layer, shown, listened to afterwards.
Face_Language_Answer *TestDrillRunner::show(int doType, int shiCiDoType)
{
    // The exercise type has to be set before the runner is created and shown, since it keeps its
    // own copy and ignores later changes.
    Var_Language::L_DoType = doType;
    Var_Language::L_ShiCi_DoType = shiCiDoType;
    m_runner = new Face_Language_Answer;
    Face_Parents::hostLayer()->addChild(m_runner);
    m_runner->FunShow();
    // The lambda copies the event name: the loop variable refers into a temporary list that is
    // gone when the event arrives.
    for (const QString &event : {QStringLiteral("FunUpData"), QStringLiteral("FunExit")})
        m_runner->addEventListener(event, [this, event](Event &) { m_events << event; });
    return m_runner;
}

void TestDrillRunner::tap(DisplayObject *object)
{
    // A failed QVERIFY leaves just this helper; the calling test goes on, though it is already
    // marked as failed.
    QVERIFY(object);
    // Pointer events take stage coordinates, so the centre of the object's own bounds is converted
    // first. Down and up at the same spot make a tap.
    const QPointF at = object->localToStage(object->bounds().center());
    m_stage->pointerDown(at);
    m_stage->pointerUp(at);
}

void TestDrillRunner::opensDrillOfType_data()
{
    QTest::addColumn<int>("doType");
    QTest::addColumn<int>("shiCiDoType");
    QTest::addColumn<Drill>("expected");
    QTest::addColumn<int>("shownShiCi"); // int_Now_ShiCi_DoType afterwards

    // The poem mode is read for type 2 only; 3 elsewhere must not reach the copy.
    QTest::newRow("0 homophones") << 0 << 3 << Drill::TongYin << 0;
    QTest::newRow("1 polyphones") << 1 << 3 << Drill::DuoYin << 0;
    QTest::newRow("2 mode 1 recitation") << 2 << 1 << Drill::ShiCiRecitei << 1;
    QTest::newRow("2 mode 2 knowledge") << 2 << 2 << Drill::ShiCiWrite << 2;
    QTest::newRow("2 mode 3 writing") << 2 << 3 << Drill::ShiCiWrite << 3;
    // Just mode 1 opens the recitation. The other modes tried here, even 0 and 7, lead to the
    // writing drill, and the runner keeps the number unchanged.
    QTest::newRow("2 mode 0") << 2 << 0 << Drill::ShiCiWrite << 0;
    QTest::newRow("2 mode 7") << 2 << 7 << Drill::ShiCiWrite << 7;
    QTest::newRow("3 idioms") << 3 << 3 << Drill::ChengYu << 0;
    QTest::newRow("4 antonyms") << 4 << 3 << Drill::FanYi << 0;
    QTest::newRow("5 synonyms") << 5 << 3 << Drill::JinYi << 0;
    QTest::newRow("7 words") << 7 << 3 << Drill::CiYu << 0;
    QTest::newRow("9 words") << 9 << 3 << Drill::CiYu << 0;
}

void TestDrillRunner::opensDrillOfType()
{
    QFETCH(int, doType);
    QFETCH(int, shiCiDoType);
    QFETCH(Drill, expected);
    QFETCH(int, shownShiCi);
    // Supplies the drill doubles and must exist before show(), which opens one of them.
    TestDrills drills;

    show(doType, shiCiDoType);
    // Later changes of the state do not reach the run.
    Var_Language::L_DoType = 6;
    // No row uses 6 as its type or 9 as its poem mode, so a runner that read the state late would
    // be caught by the checks on its two copies below.
    Var_Language::L_ShiCi_DoType = 9;

    QVERIFY(drill());
    QCOMPARE(drill()->kind, expected);
    QCOMPARE(drill()->int_Shows, 1);
    QCOMPARE(drill()->parentObject(), m_runner.data());
    QCOMPARE(m_runner->int_Now_DoType, doType);
    QCOMPARE(m_runner->int_Now_ShiCi_DoType, shownShiCi);
    QVERIFY(!m_runner->sprite_Tips);
    // One drill and nothing else.
    QCOMPARE(m_runner->numChildren(), 1);
}

void TestDrillRunner::removeTakesDrillAway_data()
{
    QTest::addColumn<int>("doType");
    QTest::addColumn<int>("shiCiDoType");
    QTest::newRow("7 words") << 7 << 0;
    QTest::newRow("9 words") << 9 << 0;
    QTest::newRow("2 mode 1") << 2 << 1;
    QTest::newRow("0 homophones") << 0 << 0;
}

void TestDrillRunner::removeTakesDrillAway()
{
    QFETCH(int, doType);
    QFETCH(int, shiCiDoType);
    TestDrills drills;
    show(doType, shiCiDoType);
    // Held separately because FunRemove() clears the runner's own pointer. It also tells later
    // whether the drill was really deleted.
    const QPointer<TestDrill> opened = drill();
    QVERIFY(opened);

    m_runner->FunRemove();
    QCOMPARE(opened->int_Removes, 1);
    QCOMPARE(m_runner->numChildren(), 0);
    QVERIFY(!m_runner->sprite_Drill);
    // No longer listened to.
    opened->handUp(makeResult(1));
    opened->exit();
    QVERIFY(m_events.isEmpty());

    // A second removal has nothing left to remove.
    m_runner->FunRemove();
    QCOMPARE(opened->int_Removes, 1);
    TestSupport::flushDeletes();
    // The drill is gone only after the flush, so the checks that read it have to come before.
    QVERIFY(!opened);
}

void TestDrillRunner::relaysDrillsOwnRecord()
{
    TestDrills drills;
    show(0);
    // A result exists even before the drill has handed one up: an empty one with examnum 0, so a
    // host need not expect null.
    QVERIFY(m_runner->obj_AnswerResult);
    QCOMPARE(m_runner->obj_AnswerResult->examnum, 0);

    const std::shared_ptr<AnswerResultRecord> record = makeResult(3);
    drill()->handUp(record);
    QCOMPARE(m_events, QStringList{QStringLiteral("FunUpData")});
    // The same object: a later turned mark on the card would show in it.
    QCOMPARE(m_runner->obj_AnswerResult.get(), record.get());
    // Relaying must not touch the record: its funsuccess mark is still unset after the runner has
    // passed the event on.
    QVERIFY(!record->funsuccess);

    drill()->exit();
    QCOMPARE(m_events, (QStringList{QStringLiteral("FunUpData"), QStringLiteral("FunExit")}));
    // Leaving is the host's business: the drill stays until the runner is removed.
    QVERIFY(drill());
    QCOMPARE(drill()->parentObject(), m_runner.data());
    QCOMPARE(drill()->int_Removes, 0);
}

void TestDrillRunner::eventsDuringDrillShowNotRelayed()
{
    TestDrills drills;
    const std::shared_ptr<AnswerResultRecord> early = makeResult(2);
    // Makes the drill send both events from within its own show call, while the runner's FunShow()
    // is still under way. The lambda holds a share of the record, which keeps it alive until then.
    TestDrill::s_onShow = [early](TestDrill *d) {
        d->handUp(early);
        d->exit();
    };
    Var_Language::L_DoType = 0;
    auto *runner = new Face_Language_Answer;
    // show() is not used here because it adds its listeners too late for this test. m_runner is
    // still set, since drill() reads it.
    m_runner = runner;
    Face_Parents::hostLayer()->addChild(runner);
    // Listening before FunShow, unlike a host: even so nothing arrives.
    runner->addEventListener(QStringLiteral("FunUpData"), [this](Event &) { m_events << QStringLiteral("FunUpData"); });
    runner->addEventListener(QStringLiteral("FunExit"), [this](Event &) { m_events << QStringLiteral("FunExit"); });
    runner->FunShow();
    QVERIFY(m_events.isEmpty());
    // The early record must not be stored silently either, not just go unannounced.
    QVERIFY(runner->obj_AnswerResult.get() != early.get());

    // Once shown, the same drill is heard.
    const std::shared_ptr<AnswerResultRecord> later = makeResult(1);
    drill()->handUp(later);
    QCOMPARE(m_events, QStringList{QStringLiteral("FunUpData")});
    QCOMPARE(runner->obj_AnswerResult.get(), later.get());
}

void TestDrillRunner::noTemplateTip_data()
{
    QTest::addColumn<int>("doType");
    QTest::addColumn<bool>("byBackKey");
    QTest::addColumn<bool>("homophonesMissing");
    // Types 6, 8 and -1 have no drill at all. The tip can be closed by its button or by the back
    // key, and both ways must end alike.
    QTest::newRow("6, button") << 6 << false << false;
    QTest::newRow("6, back key") << 6 << true << false;
    QTest::newRow("8, button") << 8 << false << false;
    QTest::newRow("-1, back key") << -1 << true << false;
    // A kind this version has no drill for.
    QTest::newRow("0 without its drill") << 0 << false << true;
}

void TestDrillRunner::noTemplateTip()
{
    QFETCH(int, doType);
    QFETCH(bool, byBackKey);
    QFETCH(bool, homophonesMissing);
    // In the last row the doubles offer the polyphone drill and list the homophone one as missing.
    // Type 0 is valid then but cannot be opened, and must end in the same tip as an unknown type.
    const TestDrills drills(homophonesMissing ? QList<Drill>{Drill::DuoYin} : TestDrills::allKinds(),
                            homophonesMissing ? QList<Drill>{Drill::TongYin} : QList<Drill>{});

    show(doType);
    QVERIFY(!m_runner->sprite_Drill);
    // Taken before the tip is closed, because the runner clears its own pointers then. They also
    // show at the end that both objects were deleted.
    const QPointer<Face_Tips> tips = m_runner->sprite_Tips;
    const QPointer<DisplayObject> back = m_runner->sprite_Back;
    QVERIFY(tips && tips->sprite_Tips);
    QVERIFY(back);
    QCOMPARE(tips->str_Tips, QStringLiteral("当前版本没有相应模板，请更新程序。"));
    QCOMPARE(tips->int_Btn_Num, 1);
    QCOMPARE(tips->arr_Btn_Name, QStringList{QStringLiteral("确  定")});
    // The backdrop covers the screen's height, under the tip.
    QCOMPARE(back->parentObject(), m_runner.data());
    QCOMPARE(tips->parentObject(), m_runner.data());
    // Children with a higher index are drawn later, so the tip lies above its backdrop.
    QVERIFY(m_runner->childIndex(back) < m_runner->childIndex(tips));
    QVERIFY(qAbs(back->height() - ShowHeight) < 0.5);

    // The path leads to the tip's single button. Whichever way is taken, the tip has to close and
    // the runner to report FunExit, without FunUpData, as there is no result.
    if (byBackKey)
        m_key->press();
    else
        tap(tips->sprite_Tips->findByPath(QStringLiteral("mc_Show.mc_Choose0")));
    QCOMPARE(m_events, QStringList{QStringLiteral("FunExit")});
    QCOMPARE(m_runner->numChildren(), 0);
    QVERIFY(!m_runner->sprite_Tips);

    // Closed once: the key and a removal do nothing more.
    m_key->press();
    // Neither the second key press nor this removal may add another FunExit, or the host would be
    // told to leave twice.
    m_runner->FunRemove();
    QCOMPARE(m_events, QStringList{QStringLiteral("FunExit")});
    TestSupport::flushDeletes();
    QVERIFY(!tips);
    QVERIFY(!back);
}

QUELVA_TEST_MAIN(TestDrillRunner)
#include "tst_drill_runner.moc"
