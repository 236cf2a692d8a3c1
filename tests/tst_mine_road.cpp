// The personal area through the real screens against the stand-in service's
// demo: from the hub's tab the dashboard with its badge and its prefetch,
// each statistics screen opened from what is loaded and left back to a new
// dashboard, the month stepping and the year calendar, study time with
// today's record, the feedback thread read and a question sent, the tab bar,
// and an exercise's statistics again after a drill's upload.
#include "Class/Face/Face_C_Detail.h"
#include "HomePage/Face/Face_HP_Exercise_Detail.h"
#include "HomePage/Face/Face_HomePage.h"
#include "HomePage/Var_HomePage.h"
#include "Language/AnswerResultRecord.h"
#include "Language/Face_Language_Answer.h"
#include "Language/Var_Language.h"
#include "Mine/Face/Face_M_Calendar.h"
#include "Mine/Face/Face_M_Calendar_Item.h"
#include "Mine/Face/Face_M_Detail.h"
#include "Mine/Face/Face_M_Feedback.h"
#include "Mine/Face/Face_M_Statistics.h"
#include "Mine/Face/Face_M_Statistics_StudyTime.h"
#include "Mine/Net/Net_M_Feedback.h"
#include "Mine/Var_Mine.h"
#include "Platform/BackKey.h"
#include "Platform/MovieClip.h"
#include "Platform/TextField.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/LoadState.h"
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

using H = Var_HomePage;
using V = Var_Mine;

const QString ListenTag = QStringLiteral("user.ST_GetTx");
const QString CountTag = QStringLiteral("user.ST_GetKs");
const QString StudyTimeTag = QStringLiteral("user.ST_GetUsedtime");
const QString ExerciseTag = QStringLiteral("user.ST_GetModel");
const QString ThreadTag = QStringLiteral("user.FB_Get");
const QString AskTag = QStringLiteral("user.FB_Ask");
const QString ReadTag = QStringLiteral("user.FB_UpdRead");
const QString HubDate = QStringLiteral("2024-09-16");
// The demo's homophone exercise, first on the hub.
constexpr int HomophoneId = 101;

// Every load the dashboard starts has ended.
bool prefetched()
{
    const int loaded = int(LoadState::Loaded);
    return Var_Net::Net_M_StatisticsListen_Success == loaded && Var_Net::Net_M_StatisticsCount_Success == loaded
           && Var_Net::Net_M_StatisticsStudyTime_Success == loaded && Var_Net::Net_M_Feedback_Success == loaded
           && H::HP_Exercise_StatisticsLoader.size() == H::HP_Exercise_Num
           && H::HP_Exercise_StatisticsLoader.count(loaded) == H::HP_Exercise_Num;
}

QString textOf(const DisplayObject *parent, const QString &path)
{
    auto *field = parent ? qobject_cast<TextField *>(parent->findByPath(path)) : nullptr;
    return field ? field->text() : QStringLiteral("<missing %1>").arg(path);
}

DisplayObject *topButton(const SymbolScreen *view)
{
    return view && view->sprite_Top && view->sprite_Top->sprite_Top
               ? view->sprite_Top->sprite_Top->findByPath(QStringLiteral("btn_Exit"))
               : nullptr;
}

Face_M_Feedback *overlayOf(const Face_M_Detail *view)
{
    for (DisplayObject *child : view->children()) {
        if (auto *overlay = qobject_cast<Face_M_Feedback *>(child))
            return overlay;
    }
    return nullptr;
}

// The done count of the exercise's record of that date, 0 for none.
int doneOn(int exercise, const QString &date)
{
    const std::shared_ptr<StatisticsRecordSet> set = V::M_Exercise_StatisticsData->value(exercise);
    if (!set)
        return -1;
    const int at = int(set->recorddate.lastIndexOf(date));
    return at >= 0 ? set->recorddonum.value(at) : 0;
}

// The run's items, every one answered once, right, and passed.
std::shared_ptr<AnswerResultRecord> allPassed()
{
    auto record = std::make_shared<AnswerResultRecord>();
    record->usertime = 30;
    record->examnum = Var_Language::L_Exam_Num;
    for (int i = 0; i < Var_Language::L_Exam_Num; ++i) {
        record->examid << Var_Language::L_Exam_Id.at(i);
        record->examsys << Var_Language::L_Exam_Sys.at(i);
        record->examdonum << 1;
        record->examwrongnum << 0;
        record->exampass << 1;
    }
    return record;
}

enum class Door { Listen, Count, StudyTime, Tile };

} // namespace

Q_DECLARE_METATYPE(Door)

class TestMineRoad : public QObject, public DemoRoadFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void road();
    void openings_data();
    void openings();
    void openingDuringPrefetch_data();
    void openingDuringPrefetch();
    void unansweredPrefetch_data();
    void unansweredPrefetch();
    void calendarGivesBackKey_data();
    void calendarGivesBackKey();
    void uploadThenStatistics();

private:
    // Signs in, opens the hub and from its tab the dashboard, and waits for
    // the prefetch; null when the dashboard does not show.
    Face_M_Detail *openMine(bool waitForPrefetch = true);
    // From the dashboard on show into a statistics screen; null when none shows.
    SymbolScreen *openStatistics(Door door, int tile = 0);
    // Taps the door on the dashboard on show.
    void tapDoor(Door door, int tile = 0);
    // Back from a statistics screen by the key; the new dashboard.
    Face_M_Detail *backToDashboard();
    void stepThroughDictation();
    void readAndAsk();
    // The API requests since the service was last cleared (the hub's own
    // media preloads may still be coming in).
    QStringList sent() const { return m_service->tags(); }

    std::optional<TestDrills> m_drills;
};

void TestMineRoad::initTestCase()
{
    initRoad(TestSupport::Device::Keyboard);
}

void TestMineRoad::init()
{
    QVERIFY(setUpRoad());
    m_drills.emplace();
}

void TestMineRoad::cleanup()
{
    m_drills.reset();
    tearDownRoad();
}

Face_M_Detail *TestMineRoad::openMine(bool waitForPrefetch)
{
    if (!openHub() || !waitIdle())
        return nullptr;
    tap(shown<Face_HomePage>()->part(QStringLiteral("mc_Down.mc_Mine")));
    if (!QTest::qWaitFor([this] { return shown<Face_M_Detail>() != nullptr; }, WaitMs))
        return nullptr;
    if (waitForPrefetch && (!QTest::qWaitFor(prefetched, WaitMs) || !waitIdle()))
        return nullptr;
    return shown<Face_M_Detail>();
}

void TestMineRoad::tapDoor(Door door, int tile)
{
    auto *view = shown<Face_M_Detail>();
    QVERIFY(view);
    switch (door) {
    case Door::Listen:
        tap(view->part(QStringLiteral("mc_Show.mc_ListenBtn")));
        break;
    case Door::Count:
        tap(view->part(QStringLiteral("mc_Show.mc_CountBtn")));
        break;
    case Door::StudyTime:
        tap(view->part(QStringLiteral("mc_Show.mc_StudyTimeBtn")));
        break;
    case Door::Tile:
        tap(view->arr_Exercise_Movie.value(tile));
        break;
    }
}

SymbolScreen *TestMineRoad::openStatistics(Door door, int tile)
{
    tapDoor(door, tile);
    if (door == Door::StudyTime) {
        if (!QTest::qWaitFor([this] { return shown<Face_M_Statistics_StudyTime>() != nullptr; }, WaitMs))
            return nullptr;
        return shown<Face_M_Statistics_StudyTime>();
    }
    if (!QTest::qWaitFor([this] { return shown<Face_M_Statistics>() != nullptr; }, WaitMs))
        return nullptr;
    return shown<Face_M_Statistics>();
}

Face_M_Detail *TestMineRoad::backToDashboard()
{
    if (!waitIdle())
        return nullptr;
    m_key->press();
    if (!QTest::qWaitFor([this] { return shown<Face_M_Detail>() != nullptr; }, WaitMs))
        return nullptr;
    return shown<Face_M_Detail>();
}

// --- the road -------------------------------------------------------------------------

void TestMineRoad::road()
{
    QPointer<Face_M_Detail> dashboard = openMine();
    QVERIFY(dashboard);
    QVERIFY(H::HP_Exercise_Num > 0);
    // The prefetch asked for each series once, each exercise by its own id.
    for (const QString &tag : {ListenTag, CountTag, StudyTimeTag, ThreadTag})
        QCOMPARE(m_service->requests(tag).size(), 1);
    QStringList asked;
    for (const RecordedRequest &request : m_service->requests(ExerciseTag))
        asked << TestSupport::field(request, QStringLiteral("id"));
    QStringList ids;
    for (int i = 0; i < H::HP_Exercise_Num; ++i)
        ids << QString::number(H::HP_Exercise_Id.at(i));
    asked.sort();
    ids.sort();
    QCOMPARE(asked, ids);
    // The silent thread load gives the badge: two unread.
    DisplayObject *badge = dashboard->part(QStringLiteral("mc_FeedbackTips"));
    QVERIFY(badge && badge->isVisible());
    QCOMPARE(textOf(badge, QStringLiteral("txt_Num")), QStringLiteral("2"));

    stepThroughDictation();
    if (QTest::currentTestFailed())
        return;

    // An exercise's tile: its own series, named and iconned after it.
    dashboard = shown<Face_M_Detail>();
    m_service->clear();
    auto *exercise = qobject_cast<Face_M_Statistics *>(openStatistics(Door::Tile, 0));
    QVERIFY(exercise);
    QCOMPARE(exercise->str_TitleName, H::HP_Exercise_Name.at(0));
    QCOMPARE(exercise->int_IconNum, H::HP_Exercise_Type.at(0) + 2);
    QVERIFY(exercise->arr_Record_Date.contains(QStringLiteral("2024-02-29")));
    QCOMPARE(sent().join(u','), QString());
    QVERIFY(backToDashboard());

    // Study time: the service's days, today's merged from the sign-in's count.
    auto *studyTime = qobject_cast<Face_M_Statistics_StudyTime *>(openStatistics(Door::StudyTime));
    QVERIFY(studyTime);
    QCOMPARE(studyTime->int_Show_Month, 9);
    QCOMPARE(studyTime->FunJugeHasRecord(2024, 9, 16) >= 0, Var_Basic::User_StudyTime > 0);
    QVERIFY(studyTime->FunJugeHasRecord(2024, 9, 13) >= 0);
    QCOMPARE(sent().join(u','), QString());
    dashboard = backToDashboard();
    QVERIFY(dashboard);

    readAndAsk();
    if (QTest::currentTestFailed())
        return;

    // The class list by its tab, and home by the class list's.
    dashboard = shown<Face_M_Detail>();
    QVERIFY(dashboard);
    QVERIFY(waitIdle());
    tap(dashboard->part(QStringLiteral("mc_Down.mc_Class")));
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_C_Detail>(), WaitMs);
    QVERIFY(!dashboard || !dashboard->screen());
    QVERIFY(waitIdle());
    tap(shown<Face_C_Detail>()->part(QStringLiteral("mc_Down.mc_HomePage")));
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_HomePage>(), WaitMs);
    QCOMPARE(shown<Face_HomePage>()->arr_Exercise_Movie.size(), H::HP_Exercise_Num);
}

void TestMineRoad::stepThroughDictation()
{
    m_service->clear();
    auto *view = qobject_cast<Face_M_Statistics *>(openStatistics(Door::Listen));
    QVERIFY(view);
    QCOMPARE(view->int_IconNum, 1);
    QCOMPARE(view->int_Show_Year, 2024);
    QCOMPARE(view->int_Show_Month, 9);
    // August has no record: one step back lands in July.
    tap(view->part(QStringLiteral("mc_Show.btn_UpMonth")));
    QCOMPARE(view->int_Show_Month, 7);
    QVERIFY(view->arr_Day_DoNum.value(1) > 0); // 2 July

    tap(view->part(QStringLiteral("mc_Show.btn_Calendar")));
    QPointer<Face_M_Calendar> calendar = view->sprite_Calendar;
    QVERIFY(calendar);
    QCOMPARE(calendar->int_Show_Year, 2024);
    // 29 February is the only record early in the year.
    QVERIFY(calendar->arr_Calendar_Item.value(2)->boo_HasRecord);
    QVERIFY(!calendar->arr_Calendar_Item.value(1)->boo_HasRecord);
    QVERIFY(!calendar->arr_Calendar_Item.value(8)->boo_HasRecord);
    // A month without a record takes no tap.
    tap(calendar->arr_Calendar_Item.value(3));
    QVERIFY(calendar && view->sprite_Calendar);
    tap(calendar->arr_Calendar_Item.value(2));
    TestSupport::flushDeletes();
    QVERIFY(!view->sprite_Calendar);
    QCOMPARE(view->int_Show_Year, 2024);
    QCOMPARE(view->int_Show_Month, 2);
    QVERIFY(view->arr_Day_DoNum.value(28) > 0);
    QCOMPARE(sent().join(u','), QString());

    // The back key is the statistics screen's again: it leaves for a new
    // dashboard that asks for nothing.
    QPointer<Face_M_Statistics> left = view;
    Face_M_Detail *dashboard = backToDashboard();
    QVERIFY(dashboard);
    QTRY_VERIFY(!left || !left->screen());
    QVERIFY(waitIdle());
    QCOMPARE(sent().join(u','), QString());
}

void TestMineRoad::readAndAsk()
{
    QPointer<Face_M_Detail> dashboard = shown<Face_M_Detail>();
    m_service->clear();
    tap(dashboard->part(QStringLiteral("mc_Feedback")));
    QTRY_VERIFY_WITH_TIMEOUT(overlayOf(dashboard), WaitMs);
    QPointer<Face_M_Feedback> overlay = overlayOf(dashboard);
    // The thread came with the badge; opening it marks it read, once.
    QVERIFY(m_service->requests(ThreadTag).isEmpty());
    QTRY_COMPARE(m_service->requests(ReadTag).size(), 1);
    QVERIFY(!dashboard->part(QStringLiteral("mc_FeedbackTips"))->isVisible());
    QCOMPARE(V::Feedback_List_UnShowNum, 0);
    const int before = V::Feedback_List_Num;

    const QString question = QStringLiteral("统计页能不能放大一点？");
    TextField *field = overlay->part<TextField>(QStringLiteral("mc_Input.txt_Input"));
    QVERIFY(field);
    field->setFocus();
    TestSupport::typeText(field, question);
    tap(overlay->part(QStringLiteral("mc_Input.btn_Send")));
    QTRY_COMPARE(m_service->requests(AskTag).size(), 1);
    QCOMPARE(TestSupport::field(m_service->requests(AskTag).first(), QStringLiteral("ask")), question);
    QCOMPARE(V::Feedback_List_Num, before + 1);
    const int own = int(V::Feedback_List_Ask.indexOf(question));
    QVERIFY(own >= 0);
    QTRY_VERIFY_WITH_TIMEOUT(V::Feedback_List_Id.value(own) > 0, WaitMs);
    const int id = V::Feedback_List_Id.at(own);
    QVERIFY(!V::Feedback_List_Id.mid(0, V::Feedback_List_Num).mid(own + 1).contains(id));

    // Closed by the back key, the dashboard holds it again.
    QVERIFY(waitIdle());
    m_key->press();
    TestSupport::flushDeletes();
    QVERIFY(!overlay);
    QVERIFY(!dashboard->sprite_Feedback);
    QVERIFY(waitIdle());
    m_key->press();
    QVERIFY(dashboard->sprite_Exit_Tips);
    m_key->press();
    QVERIFY(!dashboard->sprite_Exit_Tips);

    // The service filed the question under the id the client keeps.
    Var_Net::Net_M_Feedback_Success = int(LoadState::NotLoaded);
    const auto reloaded = std::make_shared<bool>(false);
    new Net_M_Feedback([reloaded] { *reloaded = true; }, {});
    QTRY_VERIFY_WITH_TIMEOUT(*reloaded, WaitMs);
    const int filed = int(V::Feedback_List_Ask.mid(0, V::Feedback_List_Num).indexOf(question));
    QVERIFY(filed >= 0);
    QCOMPARE(V::Feedback_List_Id.at(filed), id);
    QCOMPARE(V::Feedback_List_UnShowNum, 0);
    // Opened again, nothing is unread: no second mark.
    QVERIFY(waitIdle());
    tap(dashboard->part(QStringLiteral("mc_Feedback")));
    QTRY_VERIFY_WITH_TIMEOUT(overlayOf(dashboard), WaitMs);
    QVERIFY(waitIdle());
    QCOMPARE(m_service->requests(ReadTag).size(), 1);
    m_key->press();
    TestSupport::flushDeletes();
    QVERIFY(!overlayOf(dashboard));
}

// --- the joins between the screens ---------------------------------------------------

void TestMineRoad::openings_data()
{
    QTest::addColumn<Door>("door");
    QTest::addColumn<bool>("byArrow");
    QTest::newRow("dictation, back key") << Door::Listen << false;
    QTest::newRow("arithmetic, back arrow") << Door::Count << true;
    QTest::newRow("study time, back key") << Door::StudyTime << false;
    QTest::newRow("study time, back arrow") << Door::StudyTime << true;
    QTest::newRow("exercise tile, back arrow") << Door::Tile << true;
}

void TestMineRoad::openings()
{
    QFETCH(Door, door);
    QFETCH(bool, byArrow);
    QPointer<Face_M_Detail> dashboard = openMine();
    QVERIFY(dashboard);
    // What the prefetch loaded opens at once and sends nothing more.
    m_service->clear();
    // The last tile of the first row.
    const int last = std::min(2, H::HP_Exercise_Num - 1);
    QPointer<SymbolScreen> view = openStatistics(door, last);
    QVERIFY(view);
    QCOMPARE(sent().join(u','), QString());
    QVERIFY(!Show_Loading::isShown());
    QTRY_VERIFY(!dashboard);
    if (door == Door::Tile)
        QCOMPARE(qobject_cast<Face_M_Statistics *>(view.data())->str_TitleName, H::HP_Exercise_Name.at(last));

    // Back to a new dashboard, which asks for nothing either.
    QVERIFY(waitIdle());
    if (byArrow)
        tap(topButton(view));
    else
        m_key->press();
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_M_Detail>(), WaitMs);
    dashboard = shown<Face_M_Detail>();
    QTRY_VERIFY(!view || !view->screen());
    QVERIFY(waitIdle());
    QCOMPARE(sent().join(u','), QString());
    QCOMPARE(dashboard->arr_Exercise_Movie.size(), H::HP_Exercise_Num);
    QVERIFY(dashboard->part(QStringLiteral("mc_FeedbackTips"))->isVisible());
    // And it holds the back key.
    m_key->press();
    QVERIFY(dashboard->sprite_Exit_Tips);
}

void TestMineRoad::openingDuringPrefetch_data()
{
    QTest::addColumn<Door>("door");
    QTest::addColumn<QString>("tag");
    QTest::newRow("dictation") << Door::Listen << ListenTag;
    QTest::newRow("arithmetic") << Door::Count << CountTag;
    QTest::newRow("study time") << Door::StudyTime << StudyTimeTag;
    QTest::newRow("exercise tile") << Door::Tile << ExerciseTag;
}

void TestMineRoad::openingDuringPrefetch()
{
    QFETCH(Door, door);
    QFETCH(QString, tag);
    // Opened while the dashboard's own load of the series is out, the screen
    // waits for that load and sends none of its own.
    QPointer<Face_M_Detail> dashboard = openMine(false);
    QVERIFY(dashboard);
    QVERIFY(!prefetched());
    QPointer<SymbolScreen> view = openStatistics(door, 1);
    QVERIFY(view);
    QTRY_VERIFY_WITH_TIMEOUT(prefetched(), WaitMs);
    QVERIFY(waitIdle());
    const qsizetype expected = door == Door::Tile ? H::HP_Exercise_Num : 1;
    QCOMPARE(m_service->requests(tag).size(), expected);
    if (door == Door::Tile) {
        QCOMPARE(qobject_cast<Face_M_Statistics *>(view.data())->str_TitleName, H::HP_Exercise_Name.at(1));
    }
    QTRY_VERIFY(!dashboard);
    QVERIFY(backToDashboard());
}

void TestMineRoad::unansweredPrefetch_data()
{
    QTest::addColumn<Door>("door");
    QTest::addColumn<QString>("tag");
    QTest::newRow("dictation") << Door::Listen << ListenTag;
    QTest::newRow("study time") << Door::StudyTime << StudyTimeTag;
    QTest::newRow("exercise tile") << Door::Tile << ExerciseTag;
}

void TestMineRoad::unansweredPrefetch()
{
    QFETCH(Door, door);
    QFETCH(QString, tag);
    // The service never answers the dashboard's load: an opening that waits
    // for it under the overlay gets the dashboard back when the load gives up.
    m_service->script(tag, StandInReply::neverAnswer());
    QPointer<Face_M_Detail> dashboard = openMine(false);
    QVERIFY(dashboard);
    tapDoor(door);
    QVERIFY(Show_Loading::isShown());
    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
    QCOMPARE(shown<Face_M_Detail>(), dashboard.data());
    QVERIFY(dashboard->screen());
    // The dashboard is in use again: the next opening asks once more.
    const qsizetype asked = m_service->requests(tag).size();
    m_service->script(tag, StandInReply::refused(QStringLiteral("不行")));
    QVERIFY(waitIdle());
    tapDoor(door);
    QVERIFY(Show_Loading::isShown());
    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
    QCOMPARE(m_service->requests(tag).size(), asked + 1);
    QCOMPARE(shown<Face_M_Detail>(), dashboard.data());
}

void TestMineRoad::calendarGivesBackKey_data()
{
    QTest::addColumn<Door>("door");
    QTest::addColumn<QString>("close");
    QTest::newRow("dictation, back key") << Door::Listen << QStringLiteral("key");
    QTest::newRow("arithmetic, back arrow") << Door::Count << QStringLiteral("arrow");
    QTest::newRow("exercise, a month chosen") << Door::Tile << QStringLiteral("month");
    QTest::newRow("study time, a month chosen") << Door::StudyTime << QStringLiteral("month");
    QTest::newRow("study time, back key") << Door::StudyTime << QStringLiteral("key");
}

void TestMineRoad::calendarGivesBackKey()
{
    QFETCH(Door, door);
    QFETCH(QString, close);
    QVERIFY(openMine());
    auto *view = qobject_cast<StatisticsMonthScreen *>(openStatistics(door));
    QVERIFY(view);
    tap(view->part(QStringLiteral("mc_Show.btn_Calendar")));
    QPointer<Face_M_Calendar> calendar = view->sprite_Calendar;
    QVERIFY(calendar);
    QVERIFY(waitIdle());
    if (close == QStringLiteral("key"))
        m_key->press();
    else if (close == QStringLiteral("arrow"))
        tap(topButton(calendar));
    else
        tap(calendar->arr_Calendar_Item.value(2));
    TestSupport::flushDeletes();
    QVERIFY(!calendar);
    QVERIFY(!view->sprite_Calendar);
    QCOMPARE(shown<StatisticsMonthScreen>(), view);
    QCOMPARE(view->int_Show_Month, close == QStringLiteral("month") ? 2 : 9);

    // The next press is the statistics screen's: back to the dashboard.
    QPointer<StatisticsMonthScreen> left = view;
    QVERIFY(backToDashboard());
    QTRY_VERIFY(!left || !left->screen());
}

// --- after a drill -------------------------------------------------------------------

void TestMineRoad::uploadThenStatistics()
{
    QVERIFY(openMine());
    const int at = H::FunFindExercise(HomophoneId, 0);
    QVERIFY(at >= 0);
    QCOMPARE(m_service->requests(ExerciseTag).size(), H::HP_Exercise_Num);
    const int doneBefore = doneOn(at, HubDate);
    QVERIFY(doneBefore >= 0);

    // Home by the tab bar, a group of the exercise run and handed up.
    tap(shown<Face_M_Detail>()->part(QStringLiteral("mc_Down.mc_HomePage")));
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_HomePage>(), WaitMs);
    QVERIFY(waitIdle());
    Face_HP_Exercise_Detail *detail = openDetail(HomophoneId);
    QVERIFY(detail);
    tap(detail->arr_List_Movie.value(1));
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_Language_Answer>(), WaitMs);
    auto *drill = qobject_cast<TestDrill *>(shown<Face_Language_Answer>()->sprite_Drill.data());
    QVERIFY(drill);
    QVERIFY(Var_Language::L_Exam_Num > 0);
    const int items = Var_Language::L_Exam_Num;
    drill->handUp(allPassed());
    drill->exit();
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_HP_Exercise_Detail>(), WaitMs);
    QCOMPARE(m_service->requests(Upload).size(), 1);
    QVERIFY(waitIdle());
    m_key->press();
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_HomePage>(), WaitMs);

    // The dashboard loads that exercise again, and only that one.
    QVERIFY(waitIdle());
    m_service->clear();
    tap(shown<Face_HomePage>()->part(QStringLiteral("mc_Down.mc_Mine")));
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_M_Detail>() && prefetched(), WaitMs);
    const QList<RecordedRequest> again = m_service->requests(ExerciseTag);
    QCOMPARE(again.size(), 1);
    QCOMPARE(TestSupport::field(again.first(), QStringLiteral("id")), QString::number(HomophoneId));
    QCOMPARE(doneOn(at, HubDate), doneBefore + items);

    QVERIFY(waitIdle());
    auto *view = qobject_cast<Face_M_Statistics *>(openStatistics(Door::Tile, at));
    QVERIFY(view);
    QCOMPARE(view->str_TitleName, H::HP_Exercise_Name.at(at));
    QCOMPARE(view->int_Show_Month, 9);
    QCOMPARE(view->arr_Day_DoNum.value(15), qint64(doneBefore + items));
    QVERIFY(backToDashboard());

    // The upload's reply carried today's study time; the study-time view
    // shows it as today's record.
    QVERIFY(Var_Basic::User_StudyTime > 0);
    auto *studyTime = qobject_cast<Face_M_Statistics_StudyTime *>(openStatistics(Door::StudyTime));
    QVERIFY(studyTime);
    const int today = studyTime->FunJugeHasRecord(2024, 9, 16);
    QVERIFY(today >= 0);
    QCOMPARE(V::S_StudyTime_Record_UseTime.value(today), Var_Basic::User_StudyTime);
    QCOMPARE(studyTime->arr_Day_UseTime.value(15), qint64(Var_Basic::User_StudyTime));
}

QUELVA_TEST_MAIN(TestMineRoad)
#include "tst_mine_road.moc"
