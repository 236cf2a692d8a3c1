// A pupil's day, twice, through the real screens against the stand-in's
// demo: every screen that opens also closes, and no display object outlives
// the screen that made it, also when the service stops answering for a while.
#include "Platform/DisplayObject.h"
#include "standin/StandInService.h"
#include "support/DayWalk.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <optional>

namespace {

using Step = DayWalk::Step;

// Short bounds, so a wait on the silent service gives up soon.
constexpr int BoundMs = 1500;

const char *const Screens[] = {
    "Face_HomePage", "Face_HP_Exercise_Detail", "Face_Language_Answer", "Face_L_TongYin", "Face_L_DuoYin",
    "Face_L_ShiCi_Recitei", "Face_L_ShiCi_Write", "Face_L_ChengYu", "Face_L_CiYu", "Face_LL_Detail",
    "Face_LL_Course_WordsList", "Face_LL_Dictation", "Face_MC_Detail", "Face_MC_Answer", "Face_WK_Detail",
    "Face_C_Detail", "Face_C_Information", "Face_M_Detail", "Face_M_Set", "Face_Start",
};

} // namespace

class TestLongDay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void lapsLeaveNothing_data();
    void lapsLeaveNothing();

private:
    std::optional<DayWalk> m_walk;
};

void TestLongDay::initTestCase()
{
    DayWalk::setUpDevices();
}

void TestLongDay::init()
{
    TestSupport::failOnMissingParts();
    m_walk.emplace();
    QVERIFY2(m_walk->start(BoundMs), qPrintable(m_walk->failure()));
}

void TestLongDay::cleanup()
{
    if (m_walk)
        QVERIFY2(m_walk->stop(), qPrintable(m_walk->failure()));
    m_walk.reset();
}

void TestLongDay::lapsLeaveNothing_data()
{
    QTest::addColumn<QList<Step>>("silentSteps"); // of the second lap
    QTest::addColumn<int>("replyDelayMs");        // of the second lap

    QTest::newRow("service answering") << QList<Step>{} << 0;
    QTest::newRow("service silent at times")
        << QList<Step>{Step::SignIn, Step::Drills, Step::Dictations, Step::Arithmetic, Step::Book, Step::ClassRoom,
                       Step::PersonalArea}
        << 0;
    QTest::newRow("service slow") << QList<Step>{} << BoundMs / 5;
}

void TestLongDay::lapsLeaveNothing()
{
    QFETCH(QList<Step>, silentSteps);
    QFETCH(int, replyDelayMs);

    DayWalk::Lap lap;
    lap.drillRuns = 2;
    lap.dictations = 2;
    lap.arithmeticRuns = 2;
    QVERIFY2(m_walk->walk(lap), qPrintable(m_walk->failure()));
    const qsizetype afterFirst = DayWalk::liveDisplayObjects();

    lap.silentSteps = silentSteps;
    m_walk->setReplyDelay(replyDelayMs);
    QVERIFY2(m_walk->walk(lap), qPrintable(m_walk->failure()));
    m_walk->setReplyDelay(0);
    // The same screens are up as after the first lap, and nothing more.
    QCOMPARE(DayWalk::liveDisplayObjects(), afterFirst);
    // Every screen of the day opened (the walk fails when one it left was
    // not deleted).
    const QStringList opened = m_walk->opened();
    for (const char *screen : Screens)
        QVERIFY2(opened.contains(QLatin1String(screen)), screen);
}

QUELVA_TEST_MAIN(TestLongDay)
#include "tst_long_day.moc"
