// The book overview's reply as the book's state sees it, over loopback: the
// flags, the subject counts and the print tab they give, the wrong-item
// exercises, and what an earlier account or load must not leave behind.
#include "DivozOdedur/Net/Net_WK_Detail.h"
#include "DivozOdedur/Var_DivozOdedur.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Net.h"
#include "standin/StandInService.h"
#include "support/CallCounts.h"
#include "support/RequestFixture.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using V = Var_DivozOdedur;

namespace {
// The limit handed to the fixture in init. The tests wait up to 5000 ms, more than twelve times as
// long, so a request that runs into its limit still ends inside the wait.
constexpr int TimeoutMs = 400;
constexpr int WaitMs = 5000;
const QString Tag = u"user.CT_GetFirstPage"_s;

// Calls can be joined with + to make a reply of several subjects, and their order is then the
// reply order, on which the expected tab depends.
QString ct(int course, int pass, int total)
{
    return QStringLiteral("<ct><course>%1</course><passcnt>%2</passcnt><totalcnt>%3</totalcnt></ct>")
        .arg(course)
        .arg(pass)
        .arg(total);
}

// "pass/total over" per subject 1 to 4, then the print tab.
QString subjects()
{
    // One string lets a single comparison cover all subjects and the tab. With only subject 4
    // holding 5 questions, 2 of them passed, it reads "0/0 0;0/0 0;0/0 0;2/5 1 tab 4".
    QStringList parts;
    for (int subject = 1; subject <= WK_Subject::Count; ++subject)
        parts << QStringLiteral("%1/%2 %3")
                     .arg(V::FunPatPassNum(subject))
                     .arg(V::FunPatTotalNum(subject))
                     .arg(V::FunPrint(subject).LoaderOver);
    return parts.join(u';') + u" tab "_s + QString::number(V::Print_Show_Type);
}

// What an earlier account left.
void leaveOldState()
{
    // No reply in these tests carries a count of 9, so a 9/9 read back after a load is a leftover.
    // After a refused reply, 9/9 is exactly what must still be there.
    for (int subject = 1; subject <= WK_Subject::Count; ++subject) {
        V::FunPatPassNum(subject) = 9;
        V::FunPatTotalNum(subject) = 9;
        PrintCache &cache = V::FunPrint(subject);
        // Looks like a print list already read up to page 3. A successful load has to put the
        // page, the counts and the start date back to zero or empty, as flagsExercisesAndCaches
        // checks.
        cache.LoaderOver = 1;
        cache.LoaderPage = 3;
        cache.StartDate = u"2026-01-01"_s;
        cache.TotalNum = 4;
        cache.Exam_Num = 1;
        cache.Exam_Id = {77};
    }
    V::Print_Show_Type = 2;
    V::WK_Show_Y = -300;
    // Clearing first leaves exactly one entry. This runs before each test and each data row, so
    // without it entries would pile up and the count of 1 in failureKeepsState would not hold.
    V::FunClearExercises();
    V::FunInsertExercise(5, u"旧"_s, 0, 0, 1, 2);
}
} // namespace

// The fixture supplies the scripted service, the counted callbacks from outcome() and start<>(),
// which launches the request. Qt Test runs init and cleanup around each data row too, so no row
// sees the results of the one before.
class TestWkDetail : public QObject, private RequestFixture<CallCounts>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void subjectCounts_data();
    void subjectCounts();
    void flagsExercisesAndCaches();
    void failureKeepsState();
};

void TestWkDetail::initTestCase()
{
    using TestSupport::Device;
    TestSupport::setUpDevices(Device::Settings | Device::BackKey | Device::AppState | Device::Clock);
}

void TestWkDetail::init()
{
    // QVERIFY returns from init when the setup fails, so the sign-in and the old state are not
    // written without a working fixture.
    QVERIFY(setUp(TimeoutMs));
    signIn(u"ss-1"_s);
    leaveOldState();
}

void TestWkDetail::cleanup()
{
    // Requests have to end before tearDown, or a late reply would arrive while the fixture is
    // being taken apart.
    QVERIFY(waitEnded(WaitMs));
    tearDown();
}

void TestWkDetail::subjectCounts_data()
{
    // "cts" is the body of the reply in its order, "read" the expected string from subjects().
    QTest::addColumn<QString>("cts");
    QTest::addColumn<QString>("read");
    QTest::newRow("only other subjects' questions")
        << ct(1, 0, 0) << u"0/0 0;0/0 0;0/0 0;0/0 0 tab 0"_s;
    // A subject listed with a total of 0 gets LoaderOver 0 like one that is not listed, so the tab
    // goes to 4, the first subject with questions.
    QTest::newRow("only subject 4") << ct(1, 0, 0) + ct(2, 0, 0) + ct(3, 0, 0) + ct(4, 2, 5)
                                    << u"0/0 0;0/0 0;0/0 0;2/5 1 tab 4"_s;
    // Subject 1 has two questions as well, but subject 3 comes first in the reply and takes the
    // tab. Its 0/2 also shows that LoaderOver follows the total, not the passed count.
    QTest::newRow("the first in reply order gives the tab")
        << ct(3, 1, 1) + ct(1, 0, 2) << u"0/2 1;0/0 0;1/1 1;0/0 0 tab 3"_s;
    QTest::newRow("a missing subject has nothing") << ct(2, 1, 3) << u"0/0 0;1/3 1;0/0 0;0/0 0 tab 2"_s;
    // 7 and 0 lie on either side of the range 1 to WK_Subject::Count. The old 9/9 counts and tab 2
    // must go even though the reply names no usable subject.
    QTest::newRow("a stray course is skipped") << ct(7, 1, 3) + ct(0, 1, 3) << u"0/0 0;0/0 0;0/0 0;0/0 0 tab 0"_s;
}

void TestWkDetail::subjectCounts()
{
    QFETCH(QString, cts);
    QFETCH(QString, read);
    m_service->script(Tag, StandInReply::success(cts));
    CallCounts *result = outcome();
    start<Net_WK_Detail>(result->success(), result->failure());
    // Runs the event loop until the success callback has come. The shared state is read only after
    // that.
    QTRY_COMPARE_WITH_TIMEOUT(result->successes, 1, WaitMs);
    QCOMPARE(subjects(), read);
    QCOMPARE(Var_Net::Net_WK_Detail_Success, int(LoadState::Loaded));
}

void TestWkDetail::flagsExercisesAndCaches()
{
    // Both items carry the same dotype and firstletterid and differ in type, 0 against 2. The type
    // alone therefore decides which of them keeps the poem fields.
    m_service->script(Tag, StandInReply::success(
                               u"<screen>1</screen><getpass>1</getpass><undealcnt>4</undealcnt>"_s + ct(1, 1, 2)
                               + u"<item><id>31</id><name>同音字</name><type>0</type><sys>1</sys><passcnt>2</passcnt>"
                                 "<totalcnt>6</totalcnt><dotype>3</dotype><firstletterid>8</firstletterid></item>"
                                 "<item><id>32</id><name>古诗</name><type>2</type><sys>0</sys><passcnt>0</passcnt>"
                                 "<totalcnt>1</totalcnt><dotype>3</dotype><firstletterid>8</firstletterid></item>"_s));
    CallCounts *result = outcome();
    start<Net_WK_Detail>(result->success(), result->failure());
    QTRY_COMPARE_WITH_TIMEOUT(result->successes, 1, WaitMs);
    QCOMPARE(V::WK_HandlePat_ScreenType, 1);
    QCOMPARE(V::WK_DoPassExam, 1);
    QCOMPARE(V::WK_UnHandlePat_TotalNum, 4);
    QCOMPARE(V::WK_Show_Y, V::ListTopY);
    QCOMPARE(V::WK_Exercise_Num, 2);
    // Only the first WK_Exercise_Num entries count, here two, so the lists are cut to that length
    // before they are compared.
    QCOMPARE(V::WK_Exercise_Id.mid(0, 2), (QList<int>{31, 32}));
    QCOMPARE(V::WK_Exercise_Sys.at(0), 1);
    // The poem fields belong to poem entries only.
    QCOMPARE(V::WK_Exercise_ShiCi_Id.mid(0, 2), (QList<int>{-1, 8}));
    QCOMPARE(V::WK_Exercise_ShiCi_DoType.mid(0, 2), (QList<int>{-1, 3}));
    for (int subject = 1; subject <= WK_Subject::Count; ++subject) {
        const PrintCache &cache = V::FunPrint(subject);
        QCOMPARE(cache.LoaderPage, 0);
        QCOMPARE(cache.Exam_Num, 0);
        QCOMPARE(cache.TotalNum, 0);
        QVERIFY(cache.StartDate.isEmpty());
    }
    QCOMPARE(V::Print_Language.LoaderOver, 1);
}

void TestWkDetail::failureKeepsState()
{
    m_service->script(Tag, StandInReply::refused(u"busy"_s));
    CallCounts *result = outcome();
    start<Net_WK_Detail>(result->success(), result->failure());
    QTRY_COMPARE_WITH_TIMEOUT(result->failures, 1, WaitMs);
    QCOMPARE(result->successes, 0);
    // A refused reply leaves the counts, the tab and the one old exercise as leaveOldState set
    // them. Only the load state must say that nothing was loaded.
    QCOMPARE(subjects(), u"9/9 1;9/9 1;9/9 1;9/9 1 tab 2"_s);
    QCOMPARE(V::WK_Exercise_Num, 1);
    QCOMPARE(Var_Net::Net_WK_Detail_Success, int(LoadState::NotLoaded));
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here, after the class.
QUELVA_TEST_MAIN(TestWkDetail)
#include "tst_wk_detail.moc"
