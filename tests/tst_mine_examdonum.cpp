// The practice settings screen against the stand-in service: the frame that
// marks the stored number, what a tap changes and sends, a failed store, and
// leaving.
#include "Mine/Face/Face_M_SetExamDoNum.h"
#include "Mine/Show/Show_M_SetExamDoNum.h"
#include "Platform/BackKey.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "Public/Face/Face_Top.h"
#include "Public/Var/Var_Basic.h"
#include "Public/Var/Var_Net.h"
#include "standin/StandInService.h"
#include "support/RecordedFields.h"
#include "support/ScreenFixture.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

constexpr double ScreenHeight = 1136;
constexpr int WaitMs = 10000;
const QString Session = u"sess-25"_s;
const QString Tag = u"user.DX_UpdCntpertime"_s;

enum class Way { BackKey, BackButton };

} // namespace

// Test data columns travel as QVariant, so the enum has to be a known metatype before addColumn
// and QFETCH can carry it from a data function to its test.
Q_DECLARE_METATYPE(Way)

class TestMineExamDoNum : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void marksStoredNumber_data();
    void marksStoredNumber();
    void tapChangesAndSends_data();
    void tapChangesAndSends();
    void failedStoreKeepsNumber();
    void leaving_data();
    void leaving();
    void controllerHostsView();

private:
    Face_M_SetExamDoNum *open();
    void choose(int index);
    // Asks the service afresh on each call and counts only requests under Tag, so traffic of
    // another kind would not disturb the checks.
    QList<RecordedRequest> sent() const { return m_service->requests(Tag); }

    // A QPointer turns null by itself when the view is deleted, so cleanup never hands a dangling
    // pointer to tearDownStage.
    QPointer<Face_M_SetExamDoNum> m_view;
};

void TestMineExamDoNum::initTestCase()
{
    initScreens(TestSupport::Device::AppState);
}

void TestMineExamDoNum::init()
{
    setUpStage(ScreenHeight);
    m_service = TestSupport::startService(2000, false);
    QVERIFY(m_service);
    Var_Basic::User_HasLoader_InOtherPlace = 0;
    Var_Basic::User_Session = Session;
    Var_Net flags;
}

void TestMineExamDoNum::cleanup()
{
    // Waits first, while the view and the service both still exist, so that no exchange is under
    // way when they are taken down.
    QVERIFY(TestSupport::endExchanges(WaitMs));
    tearDownStage(m_view);
    stopService();
}

Face_M_SetExamDoNum *TestMineExamDoNum::open()
{
    m_view = showScreen(new Face_M_SetExamDoNum);
    return m_view;
}

void TestMineExamDoNum::choose(int index)
{
    // The index counts from zero in steps of five from 10: index 0 is the choice 10, index 3 is 25
    // and index 4 is 30.
    tap(m_view->part(u"mc_ExamDoNum.btn_Num%1"_s.arg(index)));
}

void TestMineExamDoNum::marksStoredNumber_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("frame");
    // From 10 to 34 the frame is the number divided by five without remainder: 10 gives 2, 14 also
    // gives 2, and 34 gives 6. Frame 1 is the state with no mark, so 9 and 35 both expect it.
    QTest::newRow("10") << 10 << 2;
    QTest::newRow("15") << 15 << 3;
    QTest::newRow("20") << 20 << 4;
    QTest::newRow("25") << 25 << 5;
    QTest::newRow("30") << 30 << 6;
    // Between the choices: the largest one not above the number.
    QTest::newRow("14") << 14 << 2;
    QTest::newRow("34") << 34 << 6;
    // Outside 10 to 34 no choice is marked.
    QTest::newRow("9") << 9 << 1;
    QTest::newRow("35") << 35 << 1;
    QTest::newRow("0") << 0 << 1;
    QTest::newRow("-10") << -10 << 1;
}

void TestMineExamDoNum::marksStoredNumber()
{
    QFETCH(int, stored);
    QFETCH(int, frame);
    // Has to be set before open(), since the test checks the mark that the screen shows on
    // opening.
    Var_Basic::Set_Exam_DoNum = stored;
    open();
    QVERIFY(m_view->mc_ExamDoNum);
    QCOMPARE(m_view->mc_ExamDoNum->currentFrame(), frame);
    QVERIFY(m_view->sprite_Top);
    QCOMPARE(m_view->sprite_Top->str_Title_Name, u"设置"_s);
    QCOMPARE(m_view->sprite_Top->int_Left_BtnType, TopBarOptions::BackArrow);
    // Opening sends nothing.
    QVERIFY(TestSupport::endExchanges(WaitMs));
    // Checked only after the exchanges have ended; read any earlier, a request still on its way
    // would be missed and the list would look empty.
    QVERIFY(sent().isEmpty());
}

void TestMineExamDoNum::tapChangesAndSends_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("frame");
    QTest::addColumn<bool>("sends");
    // Index 3 stands for 10 + 3 * 5 = 25, and 25 / 5 gives frame 5. Whether a tap sends depends on
    // the number changing, not the frame: the row with 12 stays on frame 2 and still sends.
    QTest::newRow("10, fourth choice") << 10 << 3 << 25 << 5 << true;
    QTest::newRow("the marked choice") << 10 << 0 << 10 << 2 << false;
    QTest::newRow("the marked 30") << 30 << 4 << 30 << 6 << false;
    // Marked as 10 yet not 10: the tap stores 10.
    QTest::newRow("12, first choice") << 12 << 0 << 10 << 2 << true;
    QTest::newRow("none marked, last choice") << 50 << 4 << 30 << 6 << true;
}

void TestMineExamDoNum::tapChangesAndSends()
{
    QFETCH(int, stored);
    QFETCH(int, choice);
    QFETCH(int, number);
    QFETCH(int, frame);
    QFETCH(bool, sends);
    Var_Basic::Set_Exam_DoNum = stored;
    open();
    choose(choice);
    // At once, before any answer.
    QCOMPARE(Var_Basic::Set_Exam_DoNum, number);
    QCOMPARE(m_view->mc_ExamDoNum->currentFrame(), frame);
    QVERIFY(TestSupport::endExchanges(WaitMs));
    const QList<RecordedRequest> requests = sent();
    // Leaves before the checks below, because first() must not be called on an empty list.
    if (!sends) {
        QVERIFY(requests.isEmpty());
        return;
    }
    QCOMPARE(requests.size(), 1);
    // Compares names, values and order together, so an extra field fails as well. The parentheses
    // keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(TestSupport::fieldLines(requests.first()),
             (QStringList{u"uid="_s + Session, u"cntpertime=%1"_s.arg(number)}));
    // The screen stays, with no message over it.
    QVERIFY(m_view->screen());
    QVERIFY(!shownTips(m_view));
    QVERIFY(m_events.isEmpty());
}

void TestMineExamDoNum::failedStoreKeepsNumber()
{
    Var_Basic::Set_Exam_DoNum = 10;
    m_service->script(Tag, StandInReply::refused(u"不行"_s));
    open();
    choose(2);
    QVERIFY(TestSupport::endExchanges(WaitMs));
    QCOMPARE(sent().size(), 1);
    // The refusal does not bring the old 10 back: index 2 stored 20 at the tap, and the number
    // stays there without a message.
    QCOMPARE(Var_Basic::Set_Exam_DoNum, 20);
    QVERIFY(!shownTips(m_view));

    // Entered again, the screen shows the number last tapped; each tap on
    // another choice sends again.
    m_view->FunRemove();
    open();
    // The reopened screen takes its mark from the number kept in Var_Basic, although the service
    // refused it: 20 / 5 is frame 4.
    QCOMPARE(m_view->mc_ExamDoNum->currentFrame(), 4);
    choose(1);
    QVERIFY(TestSupport::endExchanges(WaitMs));
    QCOMPARE(sent().size(), 2);
    QCOMPARE(TestSupport::field(sent().last().fields, u"cntpertime"_s), u"15"_s);
}

void TestMineExamDoNum::leaving_data()
{
    QTest::addColumn<Way>("way");
    QTest::newRow("back key") << Way::BackKey;
    QTest::newRow("back button") << Way::BackButton;
}

void TestMineExamDoNum::leaving()
{
    QFETCH(Way, way);
    Var_Basic::Set_Exam_DoNum = 15;
    open();
    if (way == Way::BackKey)
        m_key->press();
    else
        tap(m_view->sprite_Top->sprite_Top->childByName(u"btn_Exit"_s));
    // Both ways out only report FunExit; the screen is still there afterwards, and the test takes
    // it apart itself with FunRemove.
    QCOMPARE(m_events, QStringList{u"FunExit"_s});

    // Taken apart, it no longer holds the key and its choices are gone.
    m_view->FunRemove();
    QVERIFY(!m_view->screen());
    QVERIFY(!m_view->mc_ExamDoNum);
    // A second press must add nothing, so the list below still holds the single FunExit from
    // before.
    m_key->press();
    QCOMPARE(m_events, QStringList{u"FunExit"_s});
    QCOMPARE(Var_Basic::Set_Exam_DoNum, 15);
}

void TestMineExamDoNum::controllerHostsView()
{
    Var_Basic::Set_Exam_DoNum = 25;
    // The callback holds this counter by reference. Being declared before owner, it is destroyed
    // after it. The callback runs once while the controller is being built, well before FunRemove.
    int removed = 0;
    QObject owner;
    auto *controller = new Show_M_SetExamDoNum([&removed] { ++removed; }, &owner);
    QCOMPARE(removed, 1);
    QVERIFY(controller->sprite_SetExamDoNum);
    QVERIFY(controller->sprite_SetExamDoNum->onStage());
    QCOMPARE(controller->sprite_SetExamDoNum->mc_ExamDoNum->currentFrame(), 5);
    controller->FunRemove();
    // Either result counts as removed: the controller has dropped its pointer, or the view is left
    // without a screen. The null test comes first so that the second half never goes through a
    // null pointer.
    QVERIFY(!controller->sprite_SetExamDoNum || !controller->sprite_SetExamDoNum->screen());
}

// The Q_OBJECT class is defined in this .cpp file rather than in a header, so its moc output has
// to be included after it.
QUELVA_TEST_MAIN(TestMineExamDoNum)
#include "tst_mine_examdonum.moc"
