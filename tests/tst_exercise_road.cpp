// The road of one exercise through the real screens, against the stand-in
// service's demo: the hub, the exercise detail, a drill run of a group, of a
// custom list and of the wrong items (through a test drill), the upload, and
// the screens shown again with the counts the service answered.
#include "HomePage/Face/Face_HP_Exercise_Custom.h"
#include "HomePage/Face/Face_HP_Exercise_Detail.h"
#include "HomePage/Face/Face_HomePage.h"
#include "HomePage/Var_HomePage.h"
#include "Language/Face_Language_Answer.h"
#include "Language/Var_Language.h"
#include "HomePage/CustomListRecord.h"
#include "HomePage/ExerciseDetailRecord.h"
#include "Platform/BackKey.h"
#include "Platform/MovieClip.h"
#include "Platform/TextField.h"
#include "Public/Show/Show_Face.h"
#include "Public/Var/Var_Basic.h"
#include "Public/Var/Var_Net.h"
#include "standin/StandInService.h"
#include "support/DemoRoadFixture.h"
#include "support/TestDrill.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <memory>
#include <optional>

namespace {

// The name the wrong-items upload is recorded under, so wrongItemsRun() can count it apart from
// the ordinary Upload.
const QString WrongUpload = QStringLiteral("user.K2E_UpdDxTopics");
// The demo's homophone exercise.
constexpr int HomophoneId = 101;

using V = Var_HomePage;

// A null parent, a path that finds nothing and a part that is not a TextField all give the
// "<missing ...>" text, so a comparison fails with the path in its message instead of crashing.
QString textOf(DisplayObject *parent, const QString &path)
{
    auto *field = parent ? qobject_cast<TextField *>(parent->findByPath(path)) : nullptr;
    return field ? field->text() : QStringLiteral("<missing %1>").arg(path);
}

// The run's items, every one answered once, right, and passed.
std::shared_ptr<AnswerResultRecord> allPassed()
{
    // Call this while the run is still loaded: ids, systems and the item count are read from
    // Var_Language's current run.
    auto record = std::make_shared<AnswerResultRecord>();
    record->usertime = 30;
    record->examnum = Var_Language::L_Exam_Num;
    for (int i = 0; i < Var_Language::L_Exam_Num; ++i) {
        // The five lists grow in step, so index i means the same item in each of them.
        record->examid << Var_Language::L_Exam_Id.at(i);
        record->examsys << Var_Language::L_Exam_Sys.at(i);
        record->examdonum << 1;
        record->examwrongnum << 0;
        record->exampass << 1;
    }
    return record;
}

} // namespace

// QtTest wraps each test in init() and cleanup(), so each run starts on a freshly set up road. The
// three tests share one shape: open the hub and the detail, start a run, finish it with
// runAllPassed(), then compare the shared counts, the texts on screen and the requests the service
// recorded.
class TestExerciseRoad : public QObject, public DemoRoadFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void groupRun();
    void customListRun();
    void wrongItemsRun();

private:
    // Opens the demo's homophone exercise from the hub.
    Face_HP_Exercise_Detail *openDetail() { return DemoRoadFixture::openDetail(HomophoneId); }
    // Waits for the runner, hands the run up as all passed and leaves it.
    void runAllPassed();

    // Optional so that the drills live for one test only, from the end of init() to the start of
    // cleanup().
    std::optional<TestDrills> m_drills;
};

void TestExerciseRoad::initTestCase()
{
    initRoad();
}

void TestExerciseRoad::init()
{
    // A failed setup returns here before any drill exists; the reset() in cleanup() then does
    // nothing.
    QVERIFY(setUpRoad());
    m_drills.emplace();
}

void TestExerciseRoad::cleanup()
{
    // Undone in the reverse order of init(), so the drills are gone before the road they were set
    // up on.
    m_drills.reset();
    tearDownRoad();
}

void TestExerciseRoad::runAllPassed()
{
    // The macros return from this helper only. After a failure here the calling test still goes on
    // to its next line.
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_Language_Answer>(), WaitMs);
    // The cast gives null unless the runner holds a TestDrill, which is the only drill that can be
    // driven from here.
    auto *drill = qobject_cast<TestDrill *>(shown<Face_Language_Answer>()->sprite_Drill.data());
    QVERIFY(drill);
    QCOMPARE(drill->kind, Var_Language::Drill::TongYin);
    QVERIFY(Var_Language::L_Exam_Num > 0);
    // The result goes up before the drill is left, and allPassed() is built while the run's items
    // are still there to read.
    drill->handUp(allPassed());
    drill->exit();
}

void TestExerciseRoad::groupRun()
{
    QVERIFY(openHub());
    // The checks below read the hub's parallel lists at index 0, which is right only while the
    // exercise is found there.
    QCOMPARE(V::FunFindExercise(HomophoneId, 0), 0);
    QVERIFY(V::HP_Exercise_ShowTips.at(0) != 0); // the demo marks it
    Face_HP_Exercise_Detail *detail = openDetail();
    QVERIFY(detail);
    // The test plays the second group, index 1, so one group is not enough.
    QVERIFY(V::Exercise_List_Num > 1);
    const int total = V::Exercise_List_TotalNum.at(1);
    // At least one item must be open, or the full count after the run would prove nothing.
    QVERIFY(V::Exercise_List_PassNum.at(1) < total);
    QCOMPARE(textOf(detail->arr_List_Movie.value(1), QStringLiteral("txt_Result")),
             QStringLiteral("%1/%2").arg(V::Exercise_List_PassNum.at(1)).arg(total));

    tap(detail->arr_List_Movie.value(1));
    runAllPassed();
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_HP_Exercise_Detail>(), WaitMs);
    // Exactly one upload, which also makes first() below valid.
    QCOMPARE(m_service->requests(Upload).size(), 1);
    const RecordedRequest upload = m_service->requests(Upload).first();
    QCOMPARE(TestSupport::field(upload, QStringLiteral("firstletterid")), QString::number(V::Exercise_List_Id.at(1)));
    QCOMPARE(upload.rawXml.count(QStringLiteral("<item>")), Var_Language::L_Exam_Num);

    // The group counts what the service counted; the record keeps it.
    detail = shown<Face_HP_Exercise_Detail>();
    // total was read before the run and was above the passed count, so equality here means the
    // count moved. The shared list, the row's text and the exercise's record must all agree.
    QCOMPARE(V::Exercise_List_PassNum.at(1), total);
    QCOMPARE(textOf(detail->arr_List_Movie.value(1), QStringLiteral("txt_Result")),
             QStringLiteral("%1/%2").arg(total).arg(total));
    QCOMPARE(V::HP_Exercise_Data.at(0)->listpassnum.at(1), total);
    QCOMPARE(V::HP_Exercise_ShowTips.at(0), 0);
    // A group run is not expected to give particular wrong-item counts; only the text has to match
    // the lists.
    const int wrongTotal = V::HP_Exercise_WrongTotalNum.at(0);
    QCOMPARE(textOf(detail->sprite_Detail, QStringLiteral("mc_Explanation.txt_Wrong")),
             QStringLiteral("%1/%2").arg(V::HP_Exercise_WrongPassNum.at(0)).arg(wrongTotal));

    // Back on the hub the badge has gone, and the service answers it so at
    // the next sign-in.
    m_key->press();
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_HomePage>(), WaitMs);
    auto *badge = shown<Face_HomePage>()->arr_Exercise_Movie.value(0)->child<MovieClip>(QStringLiteral("mc_Tips"));
    QVERIFY(badge && !badge->isVisible());
    QVERIFY(waitIdle());
    Var_Net();
    // Set back to 1 by hand, so the 0 below can only come from opening the hub again and not from
    // the run above.
    V::HP_Exercise_ShowTips[0] = 1;
    QVERIFY(openHub());
    QCOMPARE(V::HP_Exercise_ShowTips.at(0), 0);
}

void TestExerciseRoad::customListRun()
{
    QVERIFY(openHub());
    Face_HP_Exercise_Detail *detail = openDetail();
    QVERIFY(detail);
    QVERIFY(V::Exercise_AddList_Num > 0);
    tap(detail->arr_AddList_Movie.value(0));
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_HP_Exercise_Custom>(), WaitMs);
    // Holding the shared pointer keeps the record alive and allows the identity check after the
    // run.
    const std::shared_ptr<CustomListRecord> list = V::Exercise_AddList_Data.at(0);
    QVERIFY(list && list->examnum > 0);
    // With every mark already 1 the check for all passed would hold without any run.
    QVERIFY(list->exampass.contains(0));
    const int total = list->examnum;

    tap(shown<Face_HP_Exercise_Custom>()->startButton());
    runAllPassed();
    QCOMPARE(Var_Language::L_Exam_Num, total);
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_HP_Exercise_Custom>(), WaitMs);
    // value(0) gives an empty request where first() would assert, so a lost upload shows up in the
    // customid comparison.
    const RecordedRequest upload = m_service->requests(Upload).value(0);
    QCOMPARE(TestSupport::field(upload, QStringLiteral("customid")), QString::number(V::Exercise_AddList_Id.at(0)));

    // Every mark passed, in the shared record and on the tiles; the counts
    // are the service's.
    auto *screen = shown<Face_HP_Exercise_Custom>();
    // This compares pointers: the run must update the record already in use, not put a new one in
    // its place.
    QCOMPARE(V::Exercise_AddList_Data.at(0), list);
    // The expected list is total ones, for example {1, 1, 1} for three items, so a wrong length
    // fails too.
    QCOMPARE(list->exampass, QList<int>(total, 1));
    QCOMPARE(V::Exercise_AddList_PassNum.at(0), total);
    QCOMPARE(V::HP_Exercise_Data.at(0)->addlistpassnum.at(0), total);
    QCOMPARE(textOf(screen->sprite_Custom, QStringLiteral("mc_Explanation.txt_PassNum")), QString::number(total));
    QCOMPARE(screen->arr_Exam_Movie.size(), total);
    // The size check above keeps this loop from passing on an empty list; as_const stops the range
    // loop from detaching the shared list.
    for (const QPointer<MovieClip> &tile : std::as_const(screen->arr_Exam_Movie))
        QCOMPARE(tile->currentFrame(), 1);
}

void TestExerciseRoad::wrongItemsRun()
{
    QVERIFY(openHub());
    Face_HP_Exercise_Detail *detail = openDetail();
    QVERIFY(detail);
    const int passedBefore = V::HP_Exercise_WrongPassNum.at(0);
    const int total = V::HP_Exercise_WrongTotalNum.at(0);
    // There must be a wrong item left to run.
    QVERIFY(passedBefore < total);

    tap(detail->part(QStringLiteral("mc_Explanation.btn_Wrong")));
    runAllPassed();
    const int run = Var_Language::L_Exam_Num;
    // The run is capped, so it may not cover all the open items. The expected count is therefore
    // the old one plus the run: with 2 of 30 passed and a run of 10, the text is "12/30".
    QVERIFY(run <= Var_Basic::Set_Exam_DoNum);
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_HP_Exercise_Detail>(), WaitMs);
    QCOMPARE(m_service->requests(WrongUpload).size(), 1);
    // The wrong items must not also go up as an ordinary result.
    QVERIFY(m_service->requests(Upload).isEmpty());
    QCOMPARE(V::HP_Exercise_WrongPassNum.at(0), passedBefore + run);
    QCOMPARE(textOf(shown<Face_HP_Exercise_Detail>()->sprite_Detail, QStringLiteral("mc_Explanation.txt_Wrong")),
             QStringLiteral("%1/%2").arg(passedBefore + run).arg(total));
}

QUELVA_TEST_MAIN(TestExerciseRoad)
#include "tst_exercise_road.moc"
