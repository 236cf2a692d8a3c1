// The hub controller against the stand-in service: loading under the
// overlay, the hand-over from the screen left, the restart when the hub
// cannot be loaded, the background preloads after every display, and the
// exercise-detail load that stays with its exercise when the list shifts.
#include "HomePage/ExerciseDetailRecord.h"
#include "HomePage/Face/Face_HomePage.h"
#include "HomePage/Net/Net_HP_Exercise_Detail.h"
#include "HomePage/Net/Net_HomePage.h"
#include "HomePage/Show/Show_HomePage.h"
#include "HomePage/Var_HomePage.h"
#include "Mine/Face/Face_M_Detail.h"
#include "Platform/AppState.h"
#include "Platform/BackKey.h"
#include "Platform/ProtectedStore.h"
#include "Platform/Stage.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Face/Face_Start.h"
#include "Public/Local/Local_Get_Data.h"
#include "Public/Local/Local_Save_UserLister.h"
#include "Public/Show/Show_Face.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Basic.h"
#include "Public/Var/Var_Net.h"
#include "Varnek_Phone.h"
#include "common/Settings.h"
#include "standin/StandInService.h"
#include "support/Settle.h"
#include "support/ShellFixture.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// Requests time out this soon only where the time-out is the case under test;
// elsewhere an answer may take as long as a loaded machine needs.
constexpr int TimeoutMs = 600;
constexpr int PatientTimeoutMs = 10000;
// The user.* tags name the requests: replies are scripted under them and recorded requests are
// looked up by them. Login gets no reply here; it is only counted, to show that no sign-in went
// out.
const QString Version = QStringLiteral("user.GetVersionSS");
const QString Hub = QStringLiteral("user.DX_GetHomePage");
const QString Classes = QStringLiteral("user.CG_GetClassInfo");
const QString Dictation = QStringLiteral("user.DX_GetStudyList24Tx");
const QString Book = QStringLiteral("user.CT_GetFirstPage");
const QString Arithmetic = QStringLiteral("user.DX_GetStudyList24Ks");
const QString Detail = QStringLiteral("user.DX_GetStudyList3");
const QString Login = QStringLiteral("user.PCLogin");

// Builds one exercise of the hub reply. Marker %2 stands twice, so one id fills both the identity
// and the name: hubItem(1, 12, 2, 1, 1) gives id 12, name 练习12, type 2, sys 1 and redshow 1. The
// chained arg calls fill the lowest marker left, so their order must match the numbering.
QString hubItem(int add, int id, int type, int sys, int badge = 0)
{
    return QStringLiteral("<item><add>%1</add><id>%2</id><name>练习%2</name><type>%3</type><sys>%4</sys>"
                          "<ptype>1</ptype><redshow>%5</redshow><dcrb>说明</dcrb></item>")
        .arg(add)
        .arg(id)
        .arg(type)
        .arg(sys)
        .arg(badge);
}

// Three subscribed exercises (a poem exercise in the middle) and one in the catalogue.
StandInReply hubReply()
{
    // The items with add 1 take positions 0, 1 and 2 in this order, so position 1 is exercise 12,
    // the one of type 2 that the poem cases rely on. Item 21 has add 0 and is not counted in
    // HP_Exercise_Num, which therefore reads 3.
    return StandInReply::success(QStringLiteral("<dt>2026-12-26</dt><ctongyin>0</ctongyin><cciyu>1</cciyu>")
                                 + hubItem(1, 11, 0, 1) + hubItem(1, 12, 2, 1, 1) + hubItem(1, 13, 4, 2)
                                 + hubItem(0, 21, 3, 1));
}

// One answer serves every exercise, whatever its type. Only the first group carries the poem keys
// and the second leaves them out, so a single reply covers both a value read and a value missing.
// The escaped ampersand in the custom list's name checks that entities are decoded.
StandInReply detailReply()
{
    return StandInReply::success(QStringLiteral(
        "<wrongcnt>3</wrongcnt><totalcnt>10</totalcnt>"
        "<firstletter><firstletterid>5</firstletterid><name>第一组</name><totalcnt>20</totalcnt><passcnt>8</passcnt>"
        "<poetrypasscnt>2</poetrypasscnt><poetrycnt>5</poetrycnt><poetryflag>3</poetryflag></firstletter>"
        "<firstletter><firstletterid>6</firstletterid><name>第二组</name><totalcnt>0</totalcnt><passcnt>0</passcnt>"
        "</firstletter>"
        "<custom><customid>77</customid><prjname>我的&amp;列表</prjname><cnt>4</cnt><passcnt>1</passcnt></custom>"));
}

// Counters rather than flags, so that a callback run twice shows up as 2. The callbacks capture an
// Outcome by reference, so it has to outlive the load it is handed to.
struct Outcome
{
    int successes = 0;
    int failures = 0;
};

} // namespace

// The service and the shell come from the fixture as m_service and m_phone. Qt Test runs init and
// cleanup around every data row as well as every plain test, so each row starts with a fresh start
// screen.
class TestHomePage : public QObject, private ShellFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showsHubThenRemovesPrevious();
    void preloadsAfterShow();
    void returnSendsOnlyWhatIsMissing_data();
    void returnSendsOnlyWhatIsMissing();
    void newSignInLoadsAgain();
    void noExerciseNoDetailPreload();
    void failedHubRestarts_data();
    void failedHubRestarts();

    void detailFill_data();
    void detailFill();
    void detailLoadedAnswersAtOnce();
    void detailFollowsItsExercise_data();
    void detailFollowsItsExercise();
    void detailWaiterSendsAfterFailure();
    void detailOfEarlierSignInDropped();
    void detailDroppedWithItsContext();

private:
    // Returns at once, while the hub may still be loading. Wait on hub() before using the screen,
    // unless the hub's data is loaded already.
    Show_HomePage *openHub();
    // Null while another screen is on show, so a waiting check on it ends just when the hub has
    // taken over.
    Face_HomePage *hub() const { return qobject_cast<Face_HomePage *>(Show_Face::sprite_Show.data()); }
    void scriptAreas();
    void waitSettled();
    QList<int> detailIds() const;

    // How often the callback given by openHub has run; init sets it back to 0. One means a
    // finished hand-over, 0 that the screen left was not taken down through it.
    int m_previousRemoved = 0;
};

void TestHomePage::initTestCase()
{
    using TestSupport::Device;
    TestSupport::setUpDevices(Device::Settings | Device::BackKey | Device::AppState);
}

void TestHomePage::init()
{
    TestSupport::failOnMissingParts();
    QVERIFY(setUp(PatientTimeoutMs));
    // Scripted before the shell is placed, because the start screen asks for the version as soon
    // as it comes up.
    m_service->script(Version, StandInReply::success(QStringLiteral("<version>1V1</version>")));

    // These are statics and outlive a test: failedHubRestarts, for one, leaves a remembered
    // account in them. Version_Net is emptied too, or the wait for 1V1 below could pass on the
    // value of an earlier test.
    Var_Basic::User_HasLoader_InOtherPlace = 0;
    Var_Basic::Login_Type = 0;
    Var_Basic::Login_OpenId.clear();
    Var_Basic::User_Lister_Num = 0;
    Var_Basic::User_Lister_Type.clear();
    Var_Basic::User_Lister_Name.clear();
    Var_Basic::User_Lister_Password.clear();
    Var_Basic::User_Information_TipsChange = 0;
    Var_Basic::Version_Net.clear();

    // The shell with the start screen on show, as right after a sign-in.
    place();
    QVERIFY(waitForStart());
    // The start screen's version exchange answered, so it is on the record
    // before the record is cleared, never after.
    QTRY_COMPARE_WITH_TIMEOUT(Var_Basic::Version_Net, QStringLiteral("1V1"), PatientTimeoutMs);
    waitIdle();
    // From here on the record holds only what the test itself causes, which is why tests can
    // compare whole tag lists and exact counts.
    m_service->clear();
    // The session is what the requests carry as uid; the tests look for sess-1 there. Var_Net()
    // then makes the load flags afresh, so nothing counts as loaded from the test before.
    Var_Basic::User_Session = QStringLiteral("sess-1");
    Var_Net();
    m_previousRemoved = 0;
}

void TestHomePage::cleanup()
{
    // Preloads outlive the hub; let them end before the service goes.
    waitSettled();
    // A time-out inside waitSettled leaves only that helper, so the stage is closed and the
    // fixture torn down even when a load hangs.
    closeStage();
    tearDown();
}

// Every load started by the hub has answered.
void TestHomePage::waitSettled()
{
    // The flags are read again on each poll. A failed load counts as settled, because only Loading
    // holds the wait up, and so does one that has not begun. Call this only after the loads have
    // started, or it returns too early.
    const auto settled = [] {
        const QList<int> flags{Var_Net::Net_HomePage_Success, Var_Net::Net_Class_Success,
                               Var_Net::Net_LL_Detail_Success, Var_Net::Net_WK_Detail_Success,
                               Var_Net::Net_MC_Detail_Success};
        return !flags.contains(LoadState::Loading) && !Var_HomePage::HP_Exercise_Loader.contains(LoadState::Loading);
    };
    QTRY_VERIFY_WITH_TIMEOUT(settled(), PatientTimeoutMs);
}

// A reply for each of the six tags that an opened hub sends. An empty success is enough for the
// four areas to count as loaded. A test that wants something else scripts that tag again
// afterwards, and the later script holds.
void TestHomePage::scriptAreas()
{
    m_service->script(Hub, hubReply());
    m_service->script(Classes, StandInReply::success());
    m_service->script(Dictation, StandInReply::success());
    m_service->script(Book, StandInReply::success());
    m_service->script(Arithmetic, StandInReply::success());
    m_service->script(Detail, detailReply());
}

// The hub opened from whatever is on show, as the shell's next-screen
// callback does.
Show_HomePage *TestHomePage::openHub()
{
    // Copied before the controller exists, so the callback removes the screen on show at this
    // moment, even if the static has been given another screen's remover by the time it runs.
    const RemoveFunction removeShown = Show_Face::fun_Show_Remove;
    return new Show_HomePage(
        [this, removeShown] {
            // Counted before the test for a remover, so the hand-over is recorded even when there
            // was nothing to take down.
            ++m_previousRemoved;
            if (removeShown)
                removeShown();
        },
        Face_Parents::sprite_Parents);
}

// The ids in order of arrival. Detail requests are in flight together, so a caller that expects
// several has to sort them first.
QList<int> TestHomePage::detailIds() const
{
    QList<int> ids;
    for (const RecordedRequest &request : m_service->requests(Detail))
        ids << TestSupport::field(request, QStringLiteral("id")).toInt();
    return ids;
}

void TestHomePage::showsHubThenRemovesPrevious()
{
    scriptAreas();
    // Replaces the immediate reply just scripted. The 150 ms keep the hub in its loading state
    // long enough for the checks on the overlay and the old screen.
    m_service->script(Hub, hubReply().delayed(150));
    QPointer<DisplayObject> start(Show_Face::sprite_Show);
    openHub();
    // A plain check, not a waiting one: the overlay must be up by the time the constructor
    // returns, before any event is handled.
    QVERIFY(Show_Loading::isShown());
    QCOMPARE(Show_Loading::caption(), QStringLiteral("加载练习数据..."));
    // The screen left stays on show, under the overlay, until the hub is up.
    QCOMPARE(m_previousRemoved, 0);
    QCOMPARE(Show_Face::sprite_Show.data(), start.data());

    QTRY_VERIFY(hub());
    QVERIFY(!Show_Loading::isShown());
    QCOMPARE(m_previousRemoved, 1);
    // The old screen may still be waiting for its deferred deletion here; once that has been
    // carried out, the guarded pointer must read null.
    TestSupport::flushDeletes();
    QVERIFY(!start);
    QCOMPARE(Var_HomePage::HP_Exercise_Num, 3);
    QCOMPARE(Var_Net::Net_HomePage_Success, int(LoadState::Loaded));
    QCOMPARE(m_service->requests(Hub).size(), 1);
    QCOMPARE(TestSupport::field(m_service->requests(Hub).first(), QStringLiteral("uid")), QStringLiteral("sess-1"));
    // The personal area's door puts the dashboard in the hub's place.
    QPointer<Face_HomePage> left = hub();
    left->dispatchEvent(QStringLiteral("FunShowMine"));
    QVERIFY(qobject_cast<Face_M_Detail *>(Show_Face::sprite_Show.data()));
    TestSupport::flushDeletes();
    // Either outcome will do: the hub has been deleted, or it still exists but hangs under no
    // parent and so is off the stage.
    QVERIFY(!left || !left->parentObject());
}

void TestHomePage::preloadsAfterShow()
{
    scriptAreas();
    openHub();
    QTRY_VERIFY(hub());
    // Every preload starts as the hub shows; once all have answered, all
    // their requests are on the record.
    waitSettled();
    const QStringList tags = m_service->tags();
    // The preloads begin only once the hub shows, so the hub's own request must come first. The
    // order among the preloads is left open, and they are counted instead.
    QCOMPARE(tags.first(), Hub);
    for (const QString &tag : {Classes, Dictation, Book, Arithmetic})
        QCOMPARE(tags.count(tag), 1);
    // Every subscribed exercise by its identity and type (the requests are
    // in flight together, so they may arrive in any order).
    QList<int> ids = detailIds();
    std::sort(ids.begin(), ids.end());
    QCOMPARE(ids, (QList<int>{11, 12, 13}));
    // Picked by id, since its place in the record is not fixed. The comparison below covers the
    // order of the fields as well as their values: uid, id, sys, type.
    RecordedRequest poem;
    for (const RecordedRequest &request : m_service->requests(Detail)) {
        if (TestSupport::field(request, QStringLiteral("id")) == QLatin1String("12"))
            poem = request;
    }
    QCOMPARE(poem.fields, (QList<QPair<QString, QString>>{{"uid", "sess-1"}, {"id", "12"}, {"sys", "1"}, {"type", "2"}}));
    QTRY_COMPARE(Var_HomePage::HP_Exercise_Loader, (QList<int>{2, 2, 2}));
    QTRY_COMPARE(Var_Net::Net_Class_Success, int(LoadState::Loaded));
    QTRY_COMPARE(Var_Net::Net_LL_Detail_Success, int(LoadState::Loaded));
    QTRY_COMPARE(Var_Net::Net_WK_Detail_Success, int(LoadState::Loaded));
    QTRY_COMPARE(Var_Net::Net_MC_Detail_Success, int(LoadState::Loaded));
}

void TestHomePage::returnSendsOnlyWhatIsMissing_data()
{
    QTest::addColumn<QString>("failing"); // the preload refused at the first display; "" none
    // The tags expected at the second display, in full: an empty list means that nothing at all
    // may be sent.
    QTest::addColumn<QStringList>("again");
    QTest::newRow("all loaded") << QString() << QStringList();
    QTest::newRow("classes failed") << Classes << QStringList{Classes};
    QTest::newRow("dictation failed") << Dictation << QStringList{Dictation};
    QTest::newRow("book failed") << Book << QStringList{Book};
    QTest::newRow("arithmetic failed") << Arithmetic << QStringList{Arithmetic};
    QTest::newRow("one detail failed") << Detail << QStringList{Detail};
}

void TestHomePage::returnSendsOnlyWhatIsMissing()
{
    QFETCH(QString, failing);
    QFETCH(QStringList, again);
    scriptAreas();
    if (!failing.isEmpty())
        m_service->scriptOnce(failing, StandInReply::refused(QStringLiteral("busy")));
    openHub();
    QTRY_VERIFY(hub());
    // The details are waited for by count before the idle wait, so the test cannot move on while
    // some have yet to be sent.
    QTRY_COMPARE(m_service->requests(Detail).size(), 3);
    waitIdle();
    // Eight requests make up a full first display: one for the hub, four for the areas and three
    // for the details. A refused one counts too, since it was still sent.
    QTRY_VERIFY(m_service->tags().size() == 8);
    waitSettled();
    // The refused detail is whichever arrived first.
    const int unloaded = int(Var_HomePage::HP_Exercise_Loader.indexOf(LoadState::NotLoaded));
    m_service->clear();

    // Back to the hub from an area: a new controller, the data at once.
    QPointer<Face_HomePage> first(hub());
    // The hub's data is loaded by now, so the new controller must show its screen before the
    // constructor returns. The checks that follow therefore do not wait.
    openHub();
    QVERIFY(hub());
    QVERIFY(hub() != first.data());
    QVERIFY(!Show_Loading::isShown());
    waitIdle();
    // Gives a request that should not be sent the time to arrive; without this the comparison
    // could pass too early.
    QVERIFY(TestSupport::settle());
    QCOMPARE(m_service->tags(), again);
    // The tag alone does not tell which exercise was asked for again. If position 1 was the one
    // refused, for example, the single id must be 12.
    if (failing == Detail)
        QCOMPARE(detailIds(), QList<int>{Var_HomePage::HP_Exercise_Id.value(unloaded)});
}

void TestHomePage::newSignInLoadsAgain()
{
    scriptAreas();
    openHub();
    QTRY_COMPARE(m_service->requests(Detail).size(), 3);
    waitSettled();
    m_service->clear();

    // A sign-in makes the load flags afresh: everything is sent again.
    Var_Net();
    openHub();
    QTRY_VERIFY(hub());
    waitSettled();
    QStringList tags = m_service->tags();
    // Both lists are sorted because the arrival order varies. Repeats survive the sort, so a
    // missing detail or a fourth one still makes the lists differ.
    tags.sort();
    QStringList expected{Hub, Classes, Dictation, Book, Arithmetic, Detail, Detail, Detail};
    expected.sort();
    QCOMPARE(tags, expected);
}

void TestHomePage::noExerciseNoDetailPreload()
{
    scriptAreas();
    // Only a catalogue item is left, so there is a hub to show but no subscribed exercise to load
    // details for.
    m_service->script(Hub, StandInReply::success(QStringLiteral("<dt>2026-12-26</dt>") + hubItem(0, 21, 3, 1)));
    openHub();
    QTRY_VERIFY(hub());
    // Five is the hub plus the four areas. The waits after it leave time for a sixth request,
    // which would be a detail sent for no exercise.
    QTRY_COMPARE(m_service->tags().size(), 5);
    waitIdle();
    QVERIFY(TestSupport::settle());
    QCOMPARE(m_service->requests(Detail).size(), 0);
    QCOMPARE(Var_HomePage::HP_Exercise_Num, 0);
}

// The hub load can fail by an answer that says no, by one that cannot be read, by a lost
// connection or by silence. Every one of them must lead to the same restart.
void TestHomePage::failedHubRestarts_data()
{
    QTest::addColumn<StandInReply>("reply");
    QTest::newRow("refused") << StandInReply::refused(QStringLiteral("no"));
    QTest::newRow("unreadable") << StandInReply::garbage();
    QTest::newRow("no connection") << StandInReply::dropConnection();
    QTest::newRow("time-out") << StandInReply::neverAnswer();
}

void TestHomePage::failedHubRestarts()
{
    QFETCH(StandInReply, reply);
    // An account is remembered: the restarted start screen must offer it,
    // not sign in with it.
    Var_Basic::Login_Type = 1;
    Var_Basic::User_Lister_Num = 1;
    Var_Basic::User_Lister_Type = {1};
    Var_Basic::User_Lister_Name = {QStringLiteral("demo")};
    Var_Basic::User_Lister_Password = {QStringLiteral("123456")};
    // Saved as well as set in memory, so the account is there for the restarted start screen from
    // either place.
    Local_Save_UserLister();
    m_service->script(Hub, reply);
    Settings settings = Settings::current();
    // Must be current before the hub opens, so that its request runs under the short limit. Only
    // the row that is never answered needs it; the waits below allow five times as long, 3000 ms.
    settings.requestTimeoutMs = TimeoutMs;
    Settings::setCurrent(settings);
    // Taken as a starting value, so the check asks for exactly one more restart, whatever the
    // count was before.
    const int restarts = m_phone->restartCount();
    openHub();
    QTRY_COMPARE_WITH_TIMEOUT(m_phone->restartCount(), restarts + 1, TimeoutMs * 5);
    QVERIFY(!Show_Loading::isShown());
    // The hand-over callback belongs to a successful load. After a failure it must not run, and
    // the restart replaces the screen instead.
    QCOMPARE(m_previousRemoved, 0);
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<Face_Start *>(Show_Face::sprite_Show.data()), TimeoutMs * 5);
    auto *start = qobject_cast<Face_Start *>(Show_Face::sprite_Show.data());
    QTRY_VERIFY(start->part(QStringLiteral("mc_Login"))->isVisible());
    waitIdle();
    // Checked after the idle wait, so that an automatic sign-in sent late would be on the record.
    QCOMPARE(m_service->requests(Login).size(), 0);
    QCOMPARE(Var_Basic::User_HasLoader_InOtherPlace, 0);
    // A failed load must leave the flag at NotLoaded, not Loading, so that the next hub opened
    // sends its request again.
    QCOMPARE(Var_Net::Net_HomePage_Success, int(LoadState::NotLoaded));
}

void TestHomePage::detailFill_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("poem");
    QTest::newRow("homophones") << 0 << false;
    QTest::newRow("poems") << 1 << true;
}

// Loads the hub first, because a detail is stored by position in the lists that the hub reply sets
// up. Both rows get the same detail reply, so any difference in the record comes from the
// exercise's type.
void TestHomePage::detailFill()
{
    QFETCH(int, position);
    QFETCH(bool, poem);
    m_service->script(Hub, hubReply());
    m_service->script(Detail, detailReply());
    Outcome hubOutcome;
    new Net_HomePage([&hubOutcome] { ++hubOutcome.successes; }, {});
    QTRY_COMPARE(hubOutcome.successes, 1);

    Outcome outcome;
    new Net_HP_Exercise_Detail(position, [&outcome] { ++outcome.successes; }, [&outcome] { ++outcome.failures; });
    // The entry is marked before the constructor returns. A second load for the same exercise can
    // thus see that one is already out.
    QCOMPARE(Var_HomePage::HP_Exercise_Loader.at(position), int(LoadState::Loading));
    QTRY_COMPARE(outcome.successes, 1);
    QCOMPARE(outcome.failures, 0);
    QCOMPARE(Var_HomePage::HP_Exercise_Loader.at(position), int(LoadState::Loaded));
    const std::shared_ptr<ExerciseDetailRecord> record = Var_HomePage::HP_Exercise_Data.at(position);
    QVERIFY(record);
    QCOMPARE(record->listnum, 2);
    QCOMPARE(record->listid, (QList<int>{5, 6}));
    QCOMPARE(record->listname, (QStringList{QStringLiteral("第一组"), QStringLiteral("第二组")}));
    QCOMPARE(record->listtotalnum, (QList<int>{20, 0}));
    QCOMPARE(record->listpassnum, (QList<int>{8, 0}));
    // The poem keys exist for poem exercises only; a missing one reads 0.
    QCOMPARE(record->listshicipassnum, poem ? (QList<int>{2, 0}) : QList<int>());
    QCOMPARE(record->listshicitotalnum, poem ? (QList<int>{5, 0}) : QList<int>());
    QCOMPARE(record->listshicidotype, poem ? (QList<int>{3, 0}) : QList<int>());
    QCOMPARE(record->addlistnum, 1);
    QCOMPARE(record->addlistid, QList<int>{77});
    QCOMPARE(record->addlistname, QStringList{QStringLiteral("我的&列表")});
    QCOMPARE(record->addlisttotalnum, QList<int>{4});
    QCOMPARE(record->addlistpassnum, QList<int>{1});
    // The reply brings only the custom list's name and counts. Its questions have no record yet,
    // but the entry must exist, so that this array stays in step with addlistid and the others.
    QCOMPARE(record->addlistdata.size(), 1);
    QVERIFY(!record->addlistdata.first());
    QCOMPARE(record->addlistloader, QList<int>{0});
    QCOMPARE(Var_HomePage::HP_Exercise_WrongUnPassNum.at(position), 3);
    QCOMPARE(Var_HomePage::HP_Exercise_WrongTotalNum.at(position), 10);
    // Derived, not sent: wrongcnt 3 is what is still to be passed out of totalcnt 10, which leaves
    // 10 - 3 = 7 passed.
    QCOMPARE(Var_HomePage::HP_Exercise_WrongPassNum.at(position), 7);
    // The other exercises are untouched.
    QVERIFY(!Var_HomePage::HP_Exercise_Data.at(2));
}

void TestHomePage::detailLoadedAnswersAtOnce()
{
    m_service->script(Hub, hubReply());
    Outcome hubOutcome;
    new Net_HomePage([&hubOutcome] { ++hubOutcome.successes; }, {});
    QTRY_COMPARE(hubOutcome.successes, 1);
    m_service->clear();
    // Set by hand with no data behind it, which shows that the flag alone decides whether a
    // request is sent.
    Var_HomePage::HP_Exercise_Loader[2] = LoadState::Loaded;
    Outcome outcome;
    new Net_HP_Exercise_Detail(2, [&outcome] { ++outcome.successes; }, [&outcome] { ++outcome.failures; });
    // Not a waiting check: success has to be reported inside the constructor. Callers must be
    // ready for a callback that runs before new returns.
    QCOMPARE(outcome.successes, 1);
    // Out of range answers a failure, also at once.
    new Net_HP_Exercise_Detail(3, [&outcome] { ++outcome.successes; }, [&outcome] { ++outcome.failures; });
    // Three exercises make 0 to 2 the valid positions, so 3 is the first one outside.
    QCOMPARE(outcome.failures, 1);
    QVERIFY(TestSupport::settle());
    QCOMPARE(outcome.successes, 1);
    QVERIFY(m_service->tags().isEmpty());
}

void TestHomePage::detailFollowsItsExercise_data()
{
    QTest::addColumn<bool>("removed"); // else a subscription shifts it back by one
    QTest::newRow("shifted by a subscription") << false;
    QTest::newRow("removed meanwhile") << true;
}

void TestHomePage::detailFollowsItsExercise()
{
    QFETCH(bool, removed);
    m_service->script(Hub, hubReply());
    // The delay leaves room to change the list between the request's arrival and its answer.
    m_service->script(Detail, detailReply().delayed(150));
    Outcome hubOutcome;
    new Net_HomePage([&hubOutcome] { ++hubOutcome.successes; }, {});
    QTRY_COMPARE(hubOutcome.successes, 1);

    Outcome outcome;
    new Net_HP_Exercise_Detail(2, [&outcome] { ++outcome.successes; }, [&outcome] { ++outcome.failures; });
    // The request must have reached the service before the list changes; otherwise the case would
    // not test an answer already on its way.
    QTRY_COMPARE(m_service->requests(Detail).size(), 1);
    if (removed)
        Var_HomePage::FunRemoveExercise(2);
    else
        Var_HomePage::FunSubscribeExercise(0, 1, 0, 0, 0);
    // Waits for either result, so a wrong one fails at the checks below rather than as a time-out.
    // The second count, after settling, shows that the callback came once only.
    QTRY_COMPARE(outcome.successes + outcome.failures, 1);
    QVERIFY(TestSupport::settle());
    QCOMPARE(outcome.successes + outcome.failures, 1);
    if (removed) {
        QCOMPARE(outcome.failures, 1);
        QCOMPARE(Var_HomePage::HP_Exercise_Num, 2);
        // With its exercise gone the answer has no home. Neither of the two left may receive it,
        // and both must still be free to load.
        for (int i = 0; i < Var_HomePage::HP_Exercise_Num; ++i) {
            QVERIFY(!Var_HomePage::HP_Exercise_Data.at(i));
            QCOMPARE(Var_HomePage::HP_Exercise_Loader.at(i), int(LoadState::NotLoaded));
        }
        return;
    }
    // Exercise 13 now stands at 3, behind the new subscription.
    QCOMPARE(outcome.successes, 1);
    QCOMPARE(Var_HomePage::HP_Exercise_Id.at(3), 13);
    QVERIFY(Var_HomePage::HP_Exercise_Data.at(3));
    QCOMPARE(Var_HomePage::HP_Exercise_Loader.at(3), int(LoadState::Loaded));
    QCOMPARE(Var_HomePage::HP_Exercise_WrongPassNum.at(3), 7);
    // The old position 2 now belongs to another exercise. Data found here would mean that the
    // answer was stored by the position asked for and not by the exercise.
    QVERIFY(!Var_HomePage::HP_Exercise_Data.at(2));
    QCOMPARE(Var_HomePage::HP_Exercise_Loader.at(2), int(LoadState::NotLoaded));
}

void TestHomePage::detailWaiterSendsAfterFailure()
{
    m_service->script(Hub, hubReply());
    Outcome hubOutcome;
    new Net_HomePage([&hubOutcome] { ++hubOutcome.successes; }, {});
    QTRY_COMPARE(hubOutcome.successes, 1);
    // The refusal is used up by the first request, and the standing script answers the next one.
    // Its 100 ms delay keeps the first load out while the second is created.
    m_service->scriptOnce(Detail, StandInReply::refused(QStringLiteral("busy")).delayed(100));
    m_service->script(Detail, detailReply());

    Outcome first;
    Outcome second;
    new Net_HP_Exercise_Detail(0, [&first] { ++first.successes; }, [&first] { ++first.failures; });
    // Finds the entry already Loading, so it waits instead of sending a request of its own
    // straight away.
    new Net_HP_Exercise_Detail(0, [&second] { ++second.successes; }, [&second] { ++second.failures; });
    QTRY_COMPARE(first.failures, 1);
    // The waiting one sends its own request and reports its own result.
    QTRY_COMPARE(second.successes, 1);
    QCOMPARE(first.successes, 0);
    QCOMPARE(second.failures, 0);
    // Two in all: the first load's and the one the waiting load sent after the failure. The
    // waiting load neither gave up with the first nor sent in parallel.
    QCOMPARE(m_service->requests(Detail).size(), 2);
    QCOMPARE(Var_HomePage::HP_Exercise_Loader.at(0), int(LoadState::Loaded));
}

void TestHomePage::detailOfEarlierSignInDropped()
{
    m_service->script(Hub, hubReply());
    m_service->script(Detail, detailReply().delayed(200));
    Outcome hubOutcome;
    new Net_HomePage([&hubOutcome] { ++hubOutcome.successes; }, {});
    QTRY_COMPARE(hubOutcome.successes, 1);
    Outcome outcome;
    new Net_HP_Exercise_Detail(0, [&outcome] { ++outcome.successes; }, [&outcome] { ++outcome.failures; });
    QTRY_COMPARE(m_service->requests(Detail).size(), 1);

    // Another sign-in loads the hub again before the old detail answers.
    Var_Net();
    // The same hub reply puts exercise 11 back at position 0. The old answer would match by id and
    // position, so only the change of sign-in can tell that it is out of date.
    new Net_HomePage([&hubOutcome] { ++hubOutcome.successes; }, {});
    QTRY_COMPARE(hubOutcome.successes, 2);
    // The caller is still told, with a failure, even though the answer itself was good. The entry
    // of the new sign-in stays empty and free to load.
    QTRY_COMPARE(outcome.failures, 1);
    QCOMPARE(outcome.successes, 0);
    QVERIFY(!Var_HomePage::HP_Exercise_Data.at(0));
    QCOMPARE(Var_HomePage::HP_Exercise_Loader.at(0), int(LoadState::NotLoaded));
    QCOMPARE(Var_HomePage::HP_Exercise_WrongTotalNum.at(0), 0);
}

void TestHomePage::detailDroppedWithItsContext()
{
    // The screen that asked goes while the detail is out: nobody is left to
    // store it, so its entry is free for the next load, and nobody is called.
    m_service->script(Hub, hubReply());
    // With no answer coming, only the deletion of the context can end the load.
    m_service->script(Detail, StandInReply::neverAnswer());
    Outcome hubOutcome;
    new Net_HomePage([&hubOutcome] { ++hubOutcome.successes; }, {});
    QTRY_COMPARE(hubOutcome.successes, 1);
    auto *context = new QObject;
    Outcome outcome;
    // Watched through a guarded pointer, because the load is expected to go with its context and
    // the test must not touch it afterwards.
    QPointer<Net_HP_Exercise_Detail> request = new Net_HP_Exercise_Detail(
        1, [&outcome] { ++outcome.successes; }, [&outcome] { ++outcome.failures; }, context);
    QTRY_COMPARE(m_service->requests(Detail).size(), 1);
    QCOMPARE(Var_HomePage::HP_Exercise_Loader.at(1), int(LoadState::Loading));
    delete context;
    TestSupport::flushDeletes();
    QVERIFY(!request);
    // An entry left at Loading would make later loads of this exercise wait for an answer nobody
    // handles, and would also hold up waitSettled in cleanup.
    QCOMPARE(Var_HomePage::HP_Exercise_Loader.at(1), int(LoadState::NotLoaded));
    QCOMPARE(outcome.successes + outcome.failures, 0);
    // The exchange itself still ends, here with the service going away.
    m_service.reset();
    waitIdle();
    QCOMPARE(outcome.successes + outcome.failures, 0);
}

QUELVA_TEST_MAIN(TestHomePage)
#include "tst_homepage.moc"
