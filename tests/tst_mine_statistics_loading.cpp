// The personal area's statistics loads against the stand-in service: the
// four requests on the wire and what they keep, the load-once rule through
// the controllers (cached, waiting for the dashboard's background load,
// reloaded after an upload, failed), an exercise's load that stays with its
// exercise when the hub's list shifts, and what each view is given.
#include "HomePage/MainDataRecord.h"
#include "HomePage/Net/Net_HP_Exercise_Situation.h"
#include "HomePage/Var_HomePage.h"
#include "Language/AnswerResultRecord.h"
#include "Mine/Face/Face_M_Statistics.h"
#include "Mine/Face/Face_M_Statistics_StudyTime.h"
#include "Mine/Net/Net_M_Statistics_Count.h"
#include "Mine/Net/Net_M_Statistics_Exercise.h"
#include "Mine/Net/Net_M_Statistics_Listen.h"
#include "Mine/Net/Net_M_Statistics_StudyTime.h"
#include "Mine/Net/StatisticsItems.h"
#include "Mine/Show/Show_M_Statistics_Count.h"
#include "Mine/Show/Show_M_Statistics_Exercise.h"
#include "Mine/Show/Show_M_Statistics_Listen.h"
#include "Mine/Show/Show_M_Statistics_StudyTime.h"
#include "Mine/Var_Mine.h"
#include "Platform/Stage.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Show/Show_Face.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Basic.h"
#include "Public/Var/Var_Net.h"
#include "standin/StandInService.h"
#include "support/Settle.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QPointer>
#include <QtTest>

#include <memory>

namespace {

// Handed to the service in init(). It bounds the wait for a reply that never comes, and has to
// stay well above the 150 ms delays used below.
constexpr int TimeoutMs = 600;
constexpr int WaitMs = TimeoutMs * 5;
constexpr double ScreenHeight = 960;
// Holds characters with a special meaning in markup and in form data, so wire() notices if the
// session id is not encoded and decoded back unchanged.
const QString Session = QStringLiteral("s&<1>");
const QString Upload = QStringLiteral("user.DX_UplStudyTopics");

enum class Series { Listen, Count, StudyTime, Exercise };

// The subscribed exercises: ids 11 to 14, types 0, 2, 7, 9, sys 1 and 2 in turn.
constexpr int Types[] = {0, 2, 7, 9};
// A position in the exercise lists, not an id: the id there is 11 + 2 = 13.
constexpr int Opened = 2; // id 13, type 7, sys 1

// The exercise case breaks out to the last return, so the function returns a value on every path;
// the helpers below are built the same way.
QString tagOf(Series series)
{
    switch (series) {
    case Series::Listen:
        return QStringLiteral("user.ST_GetTx");
    case Series::Count:
        return QStringLiteral("user.ST_GetKs");
    case Series::StudyTime:
        return QStringLiteral("user.ST_GetUsedtime");
    case Series::Exercise:
        break;
    }
    return QStringLiteral("user.ST_GetModel");
}

// Returns a reference, so a test can also set the flag. For exercises it follows M_Exercise_Now at
// the moment of the call, which must be a valid position in the loader list.
int &flagOf(Series series)
{
    switch (series) {
    case Series::Listen:
        return Var_Net::Net_M_StatisticsListen_Success;
    case Series::Count:
        return Var_Net::Net_M_StatisticsCount_Success;
    case Series::StudyTime:
        return Var_Net::Net_M_StatisticsStudyTime_Success;
    case Series::Exercise:
        break;
    }
    return (*Var_Mine::M_Exercise_StatisticsLoader)[Var_Mine::M_Exercise_Now];
}

// The percentage is passed as text, so a test can send a fraction such as "57.5" exactly as
// written.
QString item(const QString &date, int done, int wrong, int seconds, int times, const QString &percent)
{
    return QStringLiteral("<item><dt>%1</dt><docnt>%2</docnt><wrongcnt>%3</wrongcnt><usedtime>%4</usedtime>"
                          "<times>%5</times><percent>%6</percent></item>")
        .arg(date)
        .arg(done)
        .arg(wrong)
        .arg(seconds)
        .arg(times)
        .arg(percent);
}

// The fields of a day differ from one another, so a value stored in the wrong list shows up. The
// rates agree with the counts: 2 wrong of 10 is 80, 1 of 20 is 95.
StandInReply threeDays()
{
    return StandInReply::success(item(QStringLiteral("2024-09-14"), 10, 2, 300, 1, QStringLiteral("80"))
                                 + item(QStringLiteral("2024-09-15"), 20, 1, 600, 2, QStringLiteral("95"))
                                 + item(QStringLiteral("2024-09-16"), 5, 0, 125, 1, QStringLiteral("100")));
}

StandInReply oneDay()
{
    return StandInReply::success(item(QStringLiteral("2024-07-01"), 7, 3, 60, 4, QStringLiteral("57.5")));
}

// What a series holds now, as a record set.
StatisticsRecordSet held(Series series)
{
    using V = Var_Mine;
    // Fields a series does not have stay at their defaults. Dictation, arithmetic and study time
    // are gathered from separate static lists, while an exercise has a complete set of its own.
    StatisticsRecordSet set;
    switch (series) {
    case Series::Listen:
        set.recordnum = V::S_Listen_Record_Num;
        set.recorddate = V::S_Listen_Record_Date;
        set.recorddonum = V::S_Listen_Record_DoNum;
        set.recordwrongnun = V::S_Listen_Record_WrongNun;
        set.recordusetime = V::S_Listen_Record_UseTime;
        set.recorddotimes = V::S_Listen_Record_DoTimes;
        set.recordcorrectrate = V::S_Listen_Record_CorrectRate;
        break;
    case Series::Count:
        set.recordnum = V::S_Count_Record_Num;
        set.recorddate = V::S_Count_Record_Date;
        set.recorddonum = V::S_Count_Record_DoNum;
        set.recordwrongnun = V::S_Count_Record_WrongNun;
        set.recordusetime = V::S_Count_Record_UseTime;
        set.recorddotimes = V::S_Count_Record_DoTimes;
        set.recordcorrectrate = V::S_Count_Record_CorrectRate;
        break;
    // Study time has a date and a duration per day, so counts, times and rate are left unset here.
    case Series::StudyTime:
        set.recordnum = V::S_StudyTime_Record_Num;
        set.recorddate = V::S_StudyTime_Record_Date;
        set.recordusetime = V::S_StudyTime_Record_UseTime;
        break;
    case Series::Exercise:
        // value() gives a null pointer for a position outside the list, so an exercise without a
        // cached set comes back as an empty set, not a crash.
        if (const auto cached = V::M_Exercise_StatisticsData->value(V::M_Exercise_Now))
            set = *cached;
        break;
    }
    return set;
}

} // namespace

// Each test scripts the service's replies, then starts a load through prefetch() or a controller
// through open(), and compares the flags, the stored records and the screen on show. Everything
// under test lives in static variables, so init() has to rebuild it all.
class TestMineStatisticsLoading : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void wire_data();
    void wire();
    void oneRequestForTwoOpenings_data();
    void oneRequestForTwoOpenings();
    void openingDuringPrefetch_data();
    void openingDuringPrefetch();
    void failureLeavesScreen_data();
    void failureLeavesScreen();
    void uploadLoadsExerciseAgain();
    void followsItsExercise_data();
    void followsItsExercise();
    void fewerItemsLowerCount_data();
    void fewerItemsLowerCount();
    void iconAndTitle_data();
    void iconAndTitle();
    void values_data();
    void values();
    void itemsCapped();
    void exitBuildsDashboard();

private:
    static void addSeries();
    // The controller may delete itself when its load fails, so callers keep the result in a
    // QPointer.
    StatisticsController *open(Series series);
    QObject *prefetch(Series series);
    // Counts by class name, since an exit leaves the test no pointer to the controller it creates.
    int controllers(const char *className) const;
    void waitIdle();

    std::unique_ptr<StandInService> m_service;
    std::unique_ptr<Stage> m_stage;
    // Stands for the dashboard. The stage tree can delete it while the test still looks at it,
    // hence the QPointer.
    QPointer<DisplayObject> m_previous;
    // Counts calls of the dashboard's remove function: 1 after a successful opening, 0 while the
    // dashboard must stay.
    int m_previousRemoved = 0;
};

void TestMineStatisticsLoading::initTestCase()
{
    using TestSupport::Device;
    TestSupport::setUpDevices(Device::Settings | Device::BackKey | Device::AppState | Device::Clock);
}

void TestMineStatisticsLoading::init()
{
    TestSupport::failOnMissingParts();
    m_service = TestSupport::startService(TimeoutMs);
    QVERIFY(m_service);
    // Set before a request goes out, as wire() expects it in the "uid" field.
    Var_Basic::User_Session = Session;
    Var_Basic::User_HasLoader_InOtherPlace = 0;
    Var_Basic::Net_Failure_Type = 0;
    Var_Basic::Screen_Show_Height = ScreenHeight;
    Var_Net();

    // The lists are static, so entries from the previous test would otherwise shift the positions
    // the tests rely on.
    Var_HomePage::FunClearLists();
    for (int i = 0; i < 4; ++i)
        Var_HomePage::FunAppendExercise(11 + i, QStringLiteral("练习%1").arg(11 + i), Types[i], 1 + i % 2, 0, 0,
                                        QString());
    // The catalogue's single entry gives followsItsExercise() something to subscribe to.
    Var_HomePage::FunAppendCatalogue(31, QStringLiteral("新练习"), 3, 1, QString());
    // Comes after the lists are filled, because this record hands the exercises over to Var_Mine.
    MainDataRecord record;
    record.FunFill();
    Var_Mine::FunTakeHandOver(record);
    // flagOf(), held(), prefetch() and open() work on this position for the exercise series, so a
    // test that changes it changes what they all refer to.
    Var_Mine::M_Exercise_Now = Opened;
    m_previousRemoved = 0;

    // Frames are stepped by the tests.
    m_stage = std::make_unique<Stage>(QSize(320, 480), 0);
    auto *root = new Face_Parents;
    // At half scale the 480 pixels of stage height hold the 960 units of ScreenHeight.
    root->setScaleXY(0.5);
    m_stage->root()->addChild(root);
    Show_Loading::FunInit(ScreenHeight);

    // The dashboard the statistics open from.
    m_previous = new DisplayObject;
    // The function counts even when the dashboard is already gone, so a second call would show as
    // 2. The object is destroyed only while it still exists.
    Show_Face::FunShow(m_previous, [this] {
        ++m_previousRemoved;
        if (m_previous) {
            Show_Face::FunRemove(m_previous);
            m_previous->destroyLater();
        }
    });
}

void TestMineStatisticsLoading::cleanup()
{
    // Outstanding requests finish first, so no late reply arrives once the stage and the service
    // are gone.
    waitIdle();
    Show_Loading::FunRemove();
    m_stage.reset();
    // Deferred deletions run while the service still exists, since objects waiting for deletion
    // may belong to a request.
    TestSupport::flushDeletes();
    m_service.reset();
    // The stored function captures this test and its dashboard, so it must not stay behind for the
    // next test.
    Show_Face::fun_Show_Remove = nullptr;
    TestSupport::useCommittedSettings();
}

// Shared by the data functions that run a test once for each of the four series.
void TestMineStatisticsLoading::addSeries()
{
    QTest::addColumn<Series>("series");
    QTest::newRow("dictation") << Series::Listen;
    QTest::newRow("arithmetic") << Series::Count;
    QTest::newRow("study time") << Series::StudyTime;
    QTest::newRow("exercise") << Series::Exercise;
}

// Opened from the dashboard on show, with its remove function.
StatisticsController *TestMineStatisticsLoading::open(Series series)
{
    // Each controller gets the remove function of whatever is on show at this moment. On a second
    // opening that is no longer the dashboard's, so m_previousRemoved stays at 1.
    DisplayObject *host = Face_Parents::sprite_Parents;
    switch (series) {
    case Series::Listen:
        return new Show_M_Statistics_Listen(Show_Face::fun_Show_Remove, host);
    case Series::Count:
        return new Show_M_Statistics_Count(Show_Face::fun_Show_Remove, host);
    case Series::StudyTime:
        return new Show_M_Statistics_StudyTime(Show_Face::fun_Show_Remove, host);
    case Series::Exercise:
        break;
    }
    return new Show_M_Statistics_Exercise(Show_Face::fun_Show_Remove, host);
}

// The dashboard's background load: callbacks that do nothing, no context.
QObject *TestMineStatisticsLoading::prefetch(Series series)
{
    // Started for its effect on the flags and lists; the tests watch those and ignore the returned
    // object.
    switch (series) {
    case Series::Listen:
        return new Net_M_Statistics_Listen({}, {});
    case Series::Count:
        return new Net_M_Statistics_Count({}, {});
    case Series::StudyTime:
        return new Net_M_Statistics_StudyTime({}, {});
    case Series::Exercise:
        break;
    }
    // The position is read here, when the load starts, so changing M_Exercise_Now later does not
    // change which exercise was asked for.
    return new Net_M_Statistics_Exercise(Var_Mine::M_Exercise_Now, {}, {});
}

int TestMineStatisticsLoading::controllers(const char *className) const
{
    int n = 0;
    // Looks at direct children alone and compares the exact class name, so an object of a derived
    // class with its own meta-object is not counted.
    for (QObject *child : Face_Parents::sprite_Parents->QObject::children()) {
        if (qstrcmp(child->metaObject()->className(), className) == 0)
            ++n;
    }
    return n;
}

void TestMineStatisticsLoading::waitIdle()
{
    // A failed check returns from this helper alone: the test is marked as failed, but the caller
    // carries on, so cleanup() still takes everything down.
    QVERIFY(TestSupport::settle());
}

void TestMineStatisticsLoading::wire_data()
{
    addSeries();
}

void TestMineStatisticsLoading::wire()
{
    QFETCH(Series, series);
    // The reply has to be scripted before the load starts, or the request could arrive with
    // nothing set up for it.
    m_service->script(tagOf(series), threeDays());
    prefetch(series);
    QTRY_COMPARE(flagOf(series), int(LoadState::Loaded));
    const QList<RecordedRequest> sent = m_service->requests();
    // Counts requests of every tag, so an extra request of another kind fails too.
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().tag, tagOf(series));
    // Compared as an ordered list: "uid" comes first, and an exercise adds its id 13 and sys 1
    // after it.
    QList<QPair<QString, QString>> fields{{QStringLiteral("uid"), Session}};
    if (series == Series::Exercise)
        fields << qMakePair(QStringLiteral("id"), QStringLiteral("13"))
               << qMakePair(QStringLiteral("sys"), QStringLiteral("1"));
    QCOMPARE(sent.first().fields, fields);

    // Kept in reply order; study time keeps dates and seconds alone.
    const StatisticsRecordSet set = held(series);
    QCOMPARE(set.recordnum, 3);
    // Looks at the first recordnum entries, which are the ones that count, and leaves the full
    // length of the lists open.
    QCOMPARE(set.recorddate.mid(0, 3),
             (QStringList{QStringLiteral("2024-09-14"), QStringLiteral("2024-09-15"), QStringLiteral("2024-09-16")}));
    QCOMPARE(set.recordusetime.mid(0, 3), (QList<int>{300, 600, 125}));
    if (series == Series::StudyTime)
        return;
    QCOMPARE(set.recorddonum.mid(0, 3), (QList<int>{10, 20, 5}));
    QCOMPARE(set.recordwrongnun.mid(0, 3), (QList<int>{2, 1, 0}));
    QCOMPARE(set.recorddotimes.mid(0, 3), (QList<int>{1, 2, 1}));
    QCOMPARE(set.recordcorrectrate.mid(0, 3), (QList<double>{80, 95, 100}));
    if (series == Series::Exercise) {
        // Cached for this exercise alone.
        for (int i = 0; i < Var_Mine::M_Exercise_StatisticsData->size(); ++i) {
            // The neighbours must have neither a cached set nor a raised flag; 2 is the value of a
            // loaded exercise's flag.
            QCOMPARE(bool(Var_Mine::M_Exercise_StatisticsData->at(i)), i == Opened);
            QCOMPARE(Var_Mine::M_Exercise_StatisticsLoader->at(i), i == Opened ? 2 : 0);
        }
    }
}

void TestMineStatisticsLoading::oneRequestForTwoOpenings_data()
{
    addSeries();
}

void TestMineStatisticsLoading::oneRequestForTwoOpenings()
{
    QFETCH(Series, series);
    m_service->script(tagOf(series), threeDays());
    QPointer<StatisticsController> first = open(series);
    // The reply can't have arrived yet, because the event loop has not run since the constructor
    // returned.
    QVERIFY(Show_Loading::isShown());
    QTRY_VERIFY(first->sprite_Statistics);
    QVERIFY(!Show_Loading::isShown());
    QCOMPARE(Show_Face::sprite_Show.data(), first->sprite_Statistics.data());
    // The dashboard is removed once, when the new screen takes its place.
    QCOMPARE(m_previousRemoved, 1);
    if (series == Series::StudyTime)
        QVERIFY(qobject_cast<Face_M_Statistics_StudyTime *>(first->sprite_Statistics.data()));
    else
        QVERIFY(qobject_cast<Face_M_Statistics *>(first->sprite_Statistics.data()));

    // Opened again from the cache, before the constructor returns.
    QPointer<StatisticsController> second = open(series);
    // Checked without waiting: with the data in the cache the view must exist as soon as the
    // constructor is done.
    QVERIFY(second->sprite_Statistics);
    QVERIFY(!Show_Loading::isShown());
    QCOMPARE(Show_Face::sprite_Show.data(), second->sprite_Statistics.data());
    // Lets a wrongly sent second request reach the service before the requests are counted.
    waitIdle();
    QCOMPARE(m_service->requests(tagOf(series)).size(), 1);
    // Study time passes nothing through obj_Records, so its count stays 0 there although three
    // days are stored.
    QCOMPARE(second->obj_Records.recordnum, series == Series::StudyTime ? 0 : 3);
}

void TestMineStatisticsLoading::openingDuringPrefetch_data()
{
    addSeries();
}

void TestMineStatisticsLoading::openingDuringPrefetch()
{
    QFETCH(Series, series);
    // The delay leaves room to open the screen while the reply is still on its way, and stays far
    // below TimeoutMs.
    m_service->script(tagOf(series), threeDays().delayed(150));
    prefetch(series);
    // Waits until the request is on the wire, so the opening meets a load already in progress.
    QTRY_COMPARE(m_service->requests(tagOf(series)).size(), 1);
    QPointer<StatisticsController> controller = open(series);
    QVERIFY(Show_Loading::isShown());
    // Frames alone must not end the wait; the view has to hold back until the data is there.
    TestSupport::frames(m_stage.get(), 2);
    QVERIFY(!controller->sprite_Statistics);

    QTRY_COMPARE(flagOf(series), int(LoadState::Loaded));
    // The stage moves only when the test steps it, so the controller can't have noticed the loaded
    // flag yet.
    QVERIFY(!controller->sprite_Statistics);
    // The wait sees the copied reply on the next frame.
    TestSupport::frames(m_stage.get());
    QVERIFY(controller->sprite_Statistics);
    QVERIFY(!Show_Loading::isShown());
    QCOMPARE(m_previousRemoved, 1);
    if (series != Series::StudyTime)
        QCOMPARE(controller->obj_Records.recordnum, 3);
    waitIdle();
    // One request in all means the opening joined the background load instead of sending its own.
    QCOMPARE(m_service->requests(tagOf(series)).size(), 1);
}

void TestMineStatisticsLoading::failureLeavesScreen_data()
{
    // Each series gets one kind of failure, and between them the rows cover a refusal, a reply
    // that can't be parsed and no reply at all.
    QTest::addColumn<Series>("series");
    QTest::addColumn<StandInReply>("reply");
    QTest::newRow("dictation refused") << Series::Listen << StandInReply::refused(QStringLiteral("no"));
    QTest::newRow("arithmetic unreadable") << Series::Count << StandInReply::garbage();
    QTest::newRow("study time time-out") << Series::StudyTime << StandInReply::neverAnswer();
    QTest::newRow("exercise refused") << Series::Exercise << StandInReply::refused(QStringLiteral("no"));
}

void TestMineStatisticsLoading::failureLeavesScreen()
{
    QFETCH(Series, series);
    QFETCH(StandInReply, reply);
    // The first request gets the failure and the later ones get threeDays(), so one test covers
    // both the failure and the retry.
    m_service->scriptOnce(tagOf(series), reply);
    m_service->script(tagOf(series), threeDays());
    QPointer<StatisticsController> controller = open(series);
    // The pointer turning null shows that the controller deleted itself after the failed load.
    QTRY_VERIFY(!controller);
    QVERIFY(!Show_Loading::isShown());
    QCOMPARE(m_previousRemoved, 0);
    // The dashboard is still the screen on show and its remove function was not called, so the
    // user stays where they were.
    QCOMPARE(Show_Face::sprite_Show.data(), m_previous.data());
    QCOMPARE(flagOf(series), int(LoadState::NotLoaded));

    // The next opening sends again.
    controller = open(series);
    QTRY_VERIFY(controller && controller->sprite_Statistics);
    QCOMPARE(m_previousRemoved, 1);
    // Two requests, the failed one and the retry: with the flag back at NotLoaded the failure is
    // not cached.
    QCOMPARE(m_service->requests(tagOf(series)).size(), 2);
}

void TestMineStatisticsLoading::uploadLoadsExerciseAgain()
{
    const QString tag = tagOf(Series::Exercise);
    m_service->script(tag, threeDays());
    // Two exercises are loaded, so the test can tell dropping one cache from dropping them all.
    for (int i : {Opened, 0})
        new Net_M_Statistics_Exercise(i, {}, {});
    QTRY_COMPARE(Var_Mine::M_Exercise_StatisticsLoader->at(0), int(LoadState::Loaded));
    QTRY_COMPARE(Var_Mine::M_Exercise_StatisticsLoader->at(Opened), int(LoadState::Loaded));

    // A drill of the opened exercise is uploaded from the hub.
    Var_HomePage::Exercise_Now = Opened;
    Var_HomePage::FunOpenExercise();
    Var_HomePage::Exercise_DoDetail = 1;
    m_service->script(Upload, StandInReply::success());
    bool uploaded = false;
    auto result = std::make_shared<AnswerResultRecord>();
    // Captures a local variable by reference, so the test waits for the upload below before going
    // on.
    result->funsuccess = [&uploaded] { uploaded = true; };
    new Net_HP_Exercise_Situation(result);
    QTRY_VERIFY(uploaded);
    // The upload resets the flag of the uploaded exercise and leaves exercise 11 loaded.
    QCOMPARE(Var_Mine::M_Exercise_StatisticsLoader->at(Opened), int(LoadState::NotLoaded));
    QCOMPARE(Var_Mine::M_Exercise_StatisticsLoader->at(0), int(LoadState::Loaded));

    // Drops the requests recorded so far, so the counts below cover the two openings alone.
    m_service->clear();
    QPointer<StatisticsController> controller = open(Series::Exercise);
    QTRY_VERIFY(controller && controller->sprite_Statistics);
    const QList<RecordedRequest> sent = m_service->requests(tag);
    QCOMPARE(sent.size(), 1);
    // The second field, after "uid", is the exercise id.
    QCOMPARE(sent.first().fields.value(1).second, QStringLiteral("13"));
    // The other exercise is served from its cache.
    Var_Mine::M_Exercise_Now = 0;
    controller = open(Series::Exercise);
    // No waiting here: exercise 11 must come from its cache inside the constructor.
    QVERIFY(controller->sprite_Statistics);
    waitIdle();
    QCOMPARE(m_service->requests(tag).size(), 1);
}

void TestMineStatisticsLoading::followsItsExercise_data()
{
    QTest::addColumn<bool>("removed"); // else a subscription goes in front of it
    QTest::newRow("subscription in front") << false;
    QTest::newRow("removed meanwhile") << true;
}

void TestMineStatisticsLoading::followsItsExercise()
{
    QFETCH(bool, removed);
    // The delay keeps the reply on its way while the list changes under it.
    m_service->script(tagOf(Series::Exercise), threeDays().delayed(150));
    QPointer<StatisticsController> controller = open(Series::Exercise);
    // The request has to be out before the list shifts, since the point is a reply whose exercise
    // has moved.
    QTRY_COMPARE(m_service->requests(tagOf(Series::Exercise)).size(), 1);
    if (removed)
        Var_HomePage::FunRemoveExercise(Opened);
    else
        Var_HomePage::FunSubscribeExercise(0, 0, 0, 0, 0);
    // Lets the reply come in, then one frame lets the waiting controller act on it.
    waitIdle();
    TestSupport::frames(m_stage.get());

    const QList<std::shared_ptr<StatisticsRecordSet>> &data = *Var_Mine::M_Exercise_StatisticsData;
    const QList<int> &loaders = *Var_Mine::M_Exercise_StatisticsLoader;
    if (removed) {
        // Filed under no other exercise; the dashboard stays.
        QTRY_VERIFY(!controller);
        QVERIFY(!Show_Loading::isShown());
        QCOMPARE(m_previousRemoved, 0);
        // Removing position 2 moves exercise 14 into it, so a reply filed by the old position
        // would land there.
        for (int i = 0; i < data.size(); ++i) {
            QVERIFY(!data.at(i));
            QCOMPARE(loaders.at(i), int(LoadState::NotLoaded));
        }
        return;
    }
    // Exercise 13 stands at 3 now, behind the new subscription.
    QCOMPARE(Var_Mine::M_Exercise_Id->at(Opened + 1), 13);
    QVERIFY(controller && controller->sprite_Statistics);
    // Title and icon must belong to exercise 13 too, not to exercise 12, which now stands at the
    // old position 2.
    QCOMPARE(controller->obj_Records.titlename, QStringLiteral("练习13"));
    QCOMPARE(controller->obj_Records.iconnum, 9);
    QCOMPARE(controller->obj_Records.recordnum, 3);
    // Position 3 alone is loaded; the old position 2 and the new entry in front hold nothing.
    for (int i = 0; i < data.size(); ++i) {
        QCOMPARE(bool(data.at(i)), i == Opened + 1);
        QCOMPARE(loaders.at(i), i == Opened + 1 ? 2 : 0);
    }
}

void TestMineStatisticsLoading::fewerItemsLowerCount_data()
{
    addSeries();
}

void TestMineStatisticsLoading::fewerItemsLowerCount()
{
    QFETCH(Series, series);
    // The two replies are used up in order: three days for the first load, one day for the second.
    m_service->scriptOnce(tagOf(series), threeDays());
    m_service->scriptOnce(tagOf(series), oneDay());
    prefetch(series);
    QTRY_COMPARE(flagOf(series), int(LoadState::Loaded));
    flagOf(series) = LoadState::NotLoaded; // as an upload of the series leaves it
    // With the flag reset, this opening sends a request instead of showing the three days it
    // already has.
    QPointer<StatisticsController> controller = open(series);
    QTRY_VERIFY(controller && controller->sprite_Statistics);

    const StatisticsRecordSet set = held(series);
    // The count must fall from 3 to 1, or two days of the first reply would still be shown.
    QCOMPARE(set.recordnum, 1);
    QCOMPARE(set.recorddate.value(0), QStringLiteral("2024-07-01"));
    QCOMPARE(set.recordusetime.value(0), 60);
    // An exercise's set is checked for its exact length, while for the shared lists the count and
    // the first entry are checked.
    if (series == Series::Exercise) {
        // A new set of exactly the new records.
        QCOMPARE(set.recorddate.size(), 1);
        QCOMPARE(set.recordcorrectrate, QList<double>{57.5});
    } else if (series != Series::StudyTime) {
        QCOMPARE(set.recordcorrectrate.value(0), 57.5);
        QCOMPARE(controller->obj_Records.recordnum, 1);
    }
}

void TestMineStatisticsLoading::iconAndTitle_data()
{
    QTest::addColumn<Series>("series");
    // The position for M_Exercise_Now. Dictation and arithmetic have a fixed icon and title, so
    // theirs is just 0.
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("title");
    QTest::newRow("dictation") << Series::Listen << 0 << 1 << QStringLiteral("听写");
    QTest::newRow("arithmetic") << Series::Count << 0 << 8 << QStringLiteral("口算");
    // For the exercise rows the icon is the type plus 2: types 0, 2, 7 and 9 give 2, 4, 9 and 11.
    QTest::newRow("homophones") << Series::Exercise << 0 << 2 << QStringLiteral("练习11");
    QTest::newRow("poems") << Series::Exercise << 1 << 4 << QStringLiteral("练习12");
    QTest::newRow("words 7") << Series::Exercise << 2 << 9 << QStringLiteral("练习13");
    QTest::newRow("words 9") << Series::Exercise << 3 << 11 << QStringLiteral("练习14");
}

void TestMineStatisticsLoading::iconAndTitle()
{
    QFETCH(Series, series);
    QFETCH(int, at);
    QFETCH(int, icon);
    QFETCH(QString, title);
    m_service->script(tagOf(series), threeDays());
    // Set before opening, because the controller picks its exercise from it.
    Var_Mine::M_Exercise_Now = at;
    QPointer<StatisticsController> controller = open(series);
    QTRY_VERIFY(controller && controller->sprite_Statistics);
    QCOMPARE(controller->obj_Records.iconnum, icon);
    QCOMPARE(controller->obj_Records.titlename, title);
    if (series == Series::Exercise) {
        // Written into the cached set too.
        QCOMPARE(Var_Mine::M_Exercise_StatisticsData->at(at)->iconnum, icon);
        QCOMPARE(Var_Mine::M_Exercise_StatisticsData->at(at)->titlename, title);
    }
}

void TestMineStatisticsLoading::values_data()
{
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("done");
    QTest::addColumn<double>("rate");
    // The rows fix what is kept and what is replaced: numbers out of range and odd dates stay as
    // sent, while text that is not a usable number becomes 0.
    QTest::newRow("fraction") << "<dt>2024-02-29</dt><docnt>12</docnt><percent>85.5</percent>" << "2024-02-29" << 12
                              << 85.5;
    QTest::newRow("below 0") << "<dt>2024-09-01</dt><docnt>-3</docnt><percent>-5</percent>" << "2024-09-01" << -3
                             << -5.0;
    QTest::newRow("over 100") << "<dt>2024-09-01</dt><docnt>7</docnt><percent>150</percent>" << "2024-09-01" << 7
                              << 150.0;
    QTest::newRow("date not a date") << "<dt>yesterday</dt><docnt>1</docnt><percent>50</percent>" << "yesterday" << 1
                                     << 50.0;
    // The date is kept as plain text, so an impossible month and day pass through unchanged.
    QTest::newRow("not numbers") << "<dt>2024-13-45</dt><docnt>x</docnt><percent>abc</percent>" << "2024-13-45" << 0
                                 << 0.0;
    // "1e20" is no valid int and gives 0. "nan" does parse as a double in Qt, as does "inf" in the
    // next row, so a successful conversion alone is not enough to accept a rate.
    QTest::newRow("not finite") << "<dt></dt><docnt>1e20</docnt><percent>nan</percent>" << "" << 0 << 0.0;
    QTest::newRow("infinite rate") << "<dt>2024-09-01</dt><percent>inf</percent>" << "2024-09-01" << 0 << 0.0;
    // An item without any fields still counts as a record, with an empty date and zeros.
    QTest::newRow("missing") << "" << "" << 0 << 0.0;
}

void TestMineStatisticsLoading::values()
{
    QFETCH(QString, fields);
    QFETCH(QString, date);
    QFETCH(int, done);
    QFETCH(double, rate);
    m_service->script(tagOf(Series::Listen), StandInReply::success(QStringLiteral("<item>%1</item>").arg(fields)));
    prefetch(Series::Listen);
    QTRY_COMPARE(Var_Net::Net_M_StatisticsListen_Success, int(LoadState::Loaded));
    // One record in every row: a bad value is replaced, and its item is not dropped.
    QCOMPARE(Var_Mine::S_Listen_Record_Num, 1);
    QCOMPARE(Var_Mine::S_Listen_Record_Date.value(0), date);
    QCOMPARE(Var_Mine::S_Listen_Record_DoNum.value(0), done);
    QCOMPARE(Var_Mine::S_Listen_Record_CorrectRate.value(0), rate);
}

void TestMineStatisticsLoading::itemsCapped()
{
    QString items;
    // The loop includes MaxItems itself, so the reply holds exactly one item more than is allowed.
    for (int i = 0; i <= StatisticsItems::MaxItems; ++i)
        items += QStringLiteral("<item><dt>d%1</dt></item>").arg(i);
    m_service->script(tagOf(Series::Exercise), StandInReply::success(items));
    prefetch(Series::Exercise);
    QTRY_COMPARE(flagOf(Series::Exercise), int(LoadState::Loaded));
    const StatisticsRecordSet set = held(Series::Exercise);
    QCOMPARE(set.recordnum, StatisticsItems::MaxItems);
    QCOMPARE(set.recorddate.size(), StatisticsItems::MaxItems);
    // The items are numbered from 0, so the last one kept is MaxItems - 1: the surplus is cut from
    // the end and the first items stay.
    QCOMPARE(set.recorddate.last(), QStringLiteral("d%1").arg(StatisticsItems::MaxItems - 1));
}

void TestMineStatisticsLoading::exitBuildsDashboard()
{
    m_service->script(tagOf(Series::Listen), threeDays());
    QPointer<StatisticsController> controller = open(Series::Listen);
    QTRY_VERIFY(controller && controller->sprite_Statistics);
    // Counted before the exit and compared as a difference, so controllers already under the host
    // don't matter.
    const int before = controllers("Show_M_Detail");
    controller->sprite_Statistics->dispatchEvent(QStringLiteral("FunExit"));
    // No waiting: the dashboard's controller must be there as soon as the exit event has been
    // handled.
    QCOMPARE(controllers("Show_M_Detail"), before + 1);
}

QUELVA_TEST_MAIN(TestMineStatisticsLoading)

#include "tst_mine_statistics_loading.moc"
