// The find-or-create wizard against the stand-in's regions: the five lookups
// on the wire and what they keep, the moves between the steps, the overlay
// over each lookup, a failed or empty lookup, the class tap's confirmation
// and the controller's province list, loaded once per sign-in.
#include "Class/Face/Face_C_Choose_City.h"
#include "Class/Face/Face_C_Choose_Class.h"
#include "Class/Face/Face_C_Choose_County.h"
#include "Class/Face/Face_C_Choose_Province.h"
#include "Class/Face/Face_C_Choose_School.h"
#include "Class/Face/Face_C_Create.h"
#include "Class/Face/Face_C_Detail.h"
#include "Class/Face/Face_C_CreateClass_Over.h"
#include "Class/Face/Face_C_Create_Class.h"
#include "Class/Face/Face_C_Create_School.h"
#include "Class/Face/Face_C_JoinClass_Captcha.h"
#include "Class/Net/Net_C_Get_City.h"
#include "Class/Net/Net_C_Get_Class.h"
#include "Class/Net/Net_C_Get_County.h"
#include "Class/Net/Net_C_Get_Province.h"
#include "Class/Net/Net_C_Get_School.h"
#include "Class/Show/Show_C_Create.h"
#include "Class/Var_Class.h"
#include "Platform/BackKey.h"
#include "Platform/MovieClip.h"
#include "Platform/TextField.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Top.h"
#include "Public/Show/Show_Face.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Basic.h"
#include "Public/Var/Var_Net.h"
#include "standin/StandInService.h"
#include "support/ScreenFixture.h"
#include "support/Settle.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <functional>
#include <memory>

namespace {

using V = Var_Class;
using Fields = QList<QPair<QString, QString>>;

// Stage height handed to both the stage and the loading overlay. The layout checks in
// countyWithSchoolsListsThem derive their expected positions from it, for instance 960 minus
// ButtonRise for the create button.
constexpr double ShowHeight = 960;
// An upper bound for waits that depend on a lookup or on the controller. The QTRY macros return as
// soon as the condition holds, so a passing run doesn't spend this time.
constexpr int WaitMs = 10000;
const QString ProvinceTag = QStringLiteral("user.CG_GetProvince");
const QString CityTag = QStringLiteral("user.CG_GetCity");
const QString AreaTag = QStringLiteral("user.CG_GetArea");
const QString SchoolTag = QStringLiteral("user.CG_GetSchool");
const QString ClassTag = QStringLiteral("user.CG_GetClass");
// The position in this list is the level number used throughout: 0 province, 1 city, 2 county, 3
// school, 4 class. listOf, lookUp and overlayTexts count the same way, so the order here can't
// change on its own. A step of level n sends the lookup at n + 1.
const QStringList LookupTags = {ProvinceTag, CityTag, AreaTag, SchoolTag, ClassTag};

// The demo's regions as the wizard walks them: 北京市 first, its one city,
// its counties 海淀区 (three schools), 朝阳区 (one) and 丰台区 (none); 海淀区's
// schools 海淀区实验小学 (two classes), 中关村第一小学 (one) and
// 海淀区育新小学 (none).
constexpr int Beijing = 0;
// These constants are row positions as choose() takes them, not ids. Haidian is row 0 with id
// 110108, while Fengtai is row 2 with id 110106.
constexpr int Haidian = 0;
constexpr int Fengtai = 2;
constexpr int Shiyan = 0;
constexpr int Yuxin = 2;

// Tally raised by the callbacks that lookUp hands to a request. They hold a plain pointer to it,
// so it has to outlive the exchange. Tests wait for one counter to reach 1 and then check that the
// other is still 0.
struct Outcome
{
    int successes = 0;
    int failures = 0;
};

// A level's list as "id/name" lines, classes with "/year/code".
QStringList listOf(int level)
{
    // The count variable bounds the loop, not the list's size, because the count says how many
    // entries are valid. value(i) gives 0 or an empty string past the end, so a count larger than
    // its list shows up as a row like "0/" instead of an out-of-range access. After fillLists,
    // level 0 yields "1/甲" and "2/乙", and level 4 starts with "1/甲/2020/AAAAAA".
    QStringList rows;
    switch (level) {
    case 0:
        for (int i = 0; i < V::C_Province_Num; ++i)
            rows << QStringLiteral("%1/%2").arg(V::C_Province_Id.value(i)).arg(V::C_Province_Name.value(i));
        break;
    case 1:
        for (int i = 0; i < V::C_City_Num; ++i)
            rows << QStringLiteral("%1/%2").arg(V::C_City_Id.value(i)).arg(V::C_City_Name.value(i));
        break;
    case 2:
        for (int i = 0; i < V::C_County_Num; ++i)
            rows << QStringLiteral("%1/%2").arg(V::C_County_Id.value(i)).arg(V::C_County_Name.value(i));
        break;
    case 3:
        for (int i = 0; i < V::C_School_Num; ++i)
            rows << QStringLiteral("%1/%2").arg(V::C_School_Id.value(i)).arg(V::C_School_Name.value(i));
        break;
    default:
        for (int i = 0; i < V::C_Class_Num; ++i)
            rows << QStringLiteral("%1/%2/%3/%4")
                        .arg(V::C_Class_Id.value(i))
                        .arg(V::C_Class_Name.value(i))
                        .arg(V::C_Class_CreateDate.value(i))
                        .arg(V::C_Class_InvitationCode.value(i));
        break;
    }
    return rows;
}

// Sends the lookup of that level with `argument`.
void lookUp(int level, int argument, Outcome *outcome)
{
    // The callbacks are the sole report of how the request ended, as no handle to it is kept here.
    // The result itself lands in the static lists of Var_Class, where listOf reads it. Level 0
    // takes no argument and ignores the one given; the other levels pass on the id of the parent
    // region or school.
    Callback success = [outcome] { ++outcome->successes; };
    Callback failure = [outcome] { ++outcome->failures; };
    switch (level) {
    case 0:
        new Net_C_Get_Province(success, failure);
        break;
    case 1:
        new Net_C_Get_City(argument, success, failure);
        break;
    case 2:
        new Net_C_Get_County(argument, success, failure);
        break;
    case 3:
        new Net_C_Get_School(argument, success, failure);
        break;
    default:
        new Net_C_Get_Class(argument, success, failure);
        break;
    }
}

// Every list filled with two stale entries.
void fillLists()
{
    // Two entries make leftovers visible. A reply with one city or with no schools has to shrink
    // the list, and a failed lookup has to leave exactly these two rows. Counts and lists are set
    // together because readers go by the count.
    V::C_Province_Num = V::C_City_Num = V::C_County_Num = V::C_School_Num = V::C_Class_Num = 2;
    V::C_Province_Id = V::C_City_Id = V::C_County_Id = V::C_School_Id = V::C_Class_Id = {1, 2};
    V::C_Province_Name = V::C_City_Name = V::C_County_Name = V::C_School_Name = V::C_Class_Name = {"甲", "乙"};
    V::C_Class_CreateDate = {2020, 2021};
    V::C_Class_InvitationCode = {"AAAAAA", "BBBBBB"};
}

QString area(int id, const QString &name)
{
    // Builds one county record, in which the outer element and the name inside it share the tag
    // "area". Records are simply joined to make a longer reply. The name goes in unescaped, so a
    // name with markup characters would have to be passed already escaped.
    return QStringLiteral("<area><areaID>%1</areaID><area>%2</area></area>").arg(id).arg(name);
}

QString rowText(MovieClip *row)
{
    // A position past the end of arr_Movie gives a null row, which ends here as "<missing>". That
    // keeps a missing row or text field apart from a row whose text is empty.
    auto *text = row ? row->child<TextField>(QStringLiteral("txt_Name")) : nullptr;
    return text ? text->text() : QStringLiteral("<missing>");
}

} // namespace

// Qt Test calls the private slots in the order declared, runs a test once for each row of its
// _data slot, and puts init and cleanup around each of those runs. No test may therefore rely on
// what an earlier one left behind. QObject has to stay the first base, since moc requires it.
class TestClassWizard : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void lookupsOfTheDemo_data();
    void lookupsOfTheDemo();
    void lookupFailureKeepsList_data();
    void lookupFailureKeepsList();
    void lookupsCapEntries();
    void escapedNamesArriveWhole();

    void provinceStepRows();
    void countyWithoutSchoolsCreatesSchool();
    void countyWithSchoolsListsThem();
    void schoolWithoutClassesCreatesClass();
    void createClassChooses_data();
    void createClassChooses();
    void createdSchoolGoesToCreateClass();
    void createdClassGoesToSummary();
    void sameProvinceAgainSendsAgain();
    void shorterReplyShowsOnlyItsRows();
    void overlayTexts_data();
    void overlayTexts();
    void failedLookupKeepsStep_data();
    void failedLookupKeepsStep();
    void emptyListStepUsable();
    void goingBackSendsNothing();
    void classTapOpensConfirmation();
    void joinedClassEndsWizard();

    void provinceListOncePerSignIn();
    void provinceFailureKeepsPreviousScreen();
    void exitEndsInClassList();

private:
    Face_C_Create *openWizard();
    // Taps row `index` of the list step on show and waits for its lookup to end.
    void choose(CreateChooseList *step, int index);
    // Walks the demo to the school step of 海淀区.
    void walkToSchools();
    // Gives the list step on show, or null when there is no wizard or when it stands on one of the
    // create steps or the summary. createClassChooses uses that null as proof that no list is
    // open.
    CreateChooseList *shownList() const;
    // Counts requests of every tag. Comparing the number before and after a move therefore shows
    // that the move sent nothing at all, not just none of one kind.
    int sent() const { return int(m_service->requests().size()); }

    // Stays null in the tests that go through Show_C_Create, where the controller makes the
    // wizard. cleanup then passes a null pointer to tearDownStage.
    QPointer<Face_C_Create> m_wizard;
    // Set by the tests that start from the controller. It is a QPointer because a controller can
    // be deleted during the test, and cleanup calls FunRemove just on one that is still alive.
    QPointer<Show_C_Create> m_controller;
    // Raised by the callback given to Show_C_Create, which stands for taking down the screen shown
    // before. Its timing is what matters: not before the province list is there, and not at all
    // when that lookup fails.
    bool m_previousRemoved = false;
    // Names of the FunExit and FunShowClass events the wizard itself sends out, in order of
    // arrival. An empty list means the wizard handled a step's event internally.
    QStringList m_wizardEvents;
};

void TestClassWizard::initTestCase()
{
    // A failed check here makes Qt Test skip the test functions, so none of them runs without its
    // screens.
    QVERIFY(initScreens().ok);
}

void TestClassWizard::init()
{
    // The stage and the overlay come first, and the service has to be running with the demo loaded
    // before a test sends its first lookup.
    setUpStage(ShowHeight);
    Show_Loading::FunInit(ShowHeight);
    QVERIFY(startService());
    QVERIFY(m_service->loadDemo());
    Var_Basic::User_Session = QStringLiteral("sess-wizard");
    Var_Basic::User_HasLoader_InOtherPlace = 0;
    // The temporary is made for its effect on static state: it puts the load marks back as a new
    // sign-in does. Without it, a province list loaded by an earlier test would count as loaded
    // and the controller would send no request.
    Var_Net();
    fillLists();
    m_previousRemoved = false;
    m_wizardEvents.clear();
}

void TestClassWizard::cleanup()
{
    // Open exchanges are ended first, so that no late callback reaches a screen that is already
    // gone. The controller and the stage follow, then the service, and the deferred deletes run
    // last.
    QVERIFY(TestSupport::endExchanges(5000));
    QTRY_VERIFY(!Show_Loading::isShown());
    if (m_controller)
        m_controller->FunRemove();
    tearDownStage(m_wizard);
    // This callback is static and would otherwise outlive the test that set it, together with
    // whatever it captured.
    Show_Face::fun_Show_Remove = nullptr;
    stopService();
    TestSupport::flushDeletes();
}

Face_C_Create *TestClassWizard::openWizard()
{
    // The wizard draws its first step from the lists in Var_Class, so the provinces have to be
    // loaded before it is built. Otherwise the step would show the two stale entries of fillLists.
    Outcome outcome;
    lookUp(0, 0, &outcome);
    // On failure the macro runs a bare return, which doesn't compile in a function that returns a
    // pointer, hence the lambda. The failure is recorded, but the code after it still runs.
    [&] { QTRY_COMPARE_WITH_TIMEOUT(outcome.successes, 1, WaitMs); }();
    m_wizard = new Face_C_Create;
    // Listeners go on before the wizard is shown, so nothing it sends from then on is missed.
    for (const QString &event : {FaceEvent::FunExit, FaceEvent::FunShowClass})
        m_wizard->addEventListener(event, [this, event](Event &) { m_wizardEvents << event; });
    showScreen(m_wizard.data());
    return m_wizard;
}

CreateChooseList *TestClassWizard::shownList() const
{
    if (!m_wizard)
        return nullptr;
    // The element type is spelled out to bring the members, among them a Face_C_Choose_Class, to
    // their common base; a bare braced list of different types could not be deduced. Should two
    // steps exist at once, the one nearer the province wins.
    for (CreateChooseList *step : std::initializer_list<CreateChooseList *>{
             m_wizard->sprite_ChooseProvince, m_wizard->sprite_ChooseCity, m_wizard->sprite_ChooseCounty,
             m_wizard->sprite_ChooseSchool, m_wizard->sprite_ChooseClass}) {
        if (step)
            return step;
    }
    return nullptr;
}

void TestClassWizard::choose(CreateChooseList *step, int index)
{
    // A failed check leaves choose() but not its caller. Callers therefore wait for the expected
    // next step themselves, which also covers a step that appears slightly after the overlay has
    // gone.
    QVERIFY(step);
    QVERIFY(index < step->arr_Movie.size());
    tap(step->arr_Movie.value(index));
    // This wait works because the tap puts the overlay up at once, as overlayTexts checks. If the
    // overlay came up later, the condition could hold before the lookup had even started.
    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
}

// Takes province 11, city 1101 and county 110108, which sends the province, city, county and
// school lookups. Tests that count requests must read their starting number after this call.
void TestClassWizard::walkToSchools()
{
    openWizard();
    choose(m_wizard->sprite_ChooseProvince, Beijing);
    QTRY_VERIFY(m_wizard->sprite_ChooseCity);
    choose(m_wizard->sprite_ChooseCity, 0);
    QTRY_VERIFY(m_wizard->sprite_ChooseCounty);
    choose(m_wizard->sprite_ChooseCounty, Haidian);
    QTRY_VERIFY(m_wizard->sprite_ChooseSchool);
}

void TestClassWizard::lookupsOfTheDemo_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("argument");
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<QStringList>("expected");
    // The argument is the parent's id, and the same number is expected as the single field on the
    // wire. Provinces have no row here; provinceListOncePerSignIn checks their request.
    QTest::newRow("cities of a province") << 1 << 11 << Fields{{"province", "11"}} << QStringList{"1101/北京市"};
    QTest::newRow("counties of a city") << 2 << 1101 << Fields{{"city", "1101"}}
                                        << QStringList{"110108/海淀区", "110105/朝阳区", "110106/丰台区"};
    QTest::newRow("schools of a county")
        << 3 << 110108 << Fields{{"area", "110108"}}
        << QStringList{"1108/海淀区实验小学", "1203/中关村第一小学", "1215/海淀区育新小学"};
    QTest::newRow("classes of a school, years and codes")
        << 4 << 1108 << Fields{{"schoolid", "1108"}}
        << QStringList{"3021/二年级（3）班/2023/QX7K2M", "3088/三年级（2）班/2024/HT4N8P"};
    // In this row and the next two an empty reply is a success with a count of 0, not a failure.
    // Both stale entries have to disappear.
    QTest::newRow("a county without schools") << 3 << 110106 << Fields{{"area", "110106"}} << QStringList{};
    QTest::newRow("a school without classes") << 4 << 1215 << Fields{{"schoolid", "1215"}} << QStringList{};
    QTest::newRow("a province without cities") << 1 << 12 << Fields{{"province", "12"}} << QStringList{};
}

void TestClassWizard::lookupsOfTheDemo()
{
    QFETCH(int, level);
    QFETCH(int, argument);
    QFETCH(Fields, fields);
    QFETCH(QStringList, expected);
    Outcome outcome;
    lookUp(level, argument, &outcome);
    QTRY_COMPARE_WITH_TIMEOUT(outcome.successes, 1, WaitMs);
    QCOMPARE(outcome.failures, 0);
    // Nothing of the longer list before remains.
    QCOMPARE(listOf(level), expected);
    const QList<RecordedRequest> requests = m_service->requests(LookupTags.at(level));
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.at(0).fields, fields);
}

void TestClassWizard::lookupFailureKeepsList_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<StandInReply>("reply");
    // Each level gets one kind of failure: a refusal for provinces and schools, an unreadable
    // reply for cities and classes, a dropped connection for counties.
    QTest::newRow("provinces refused") << 0 << StandInReply::refused(QStringLiteral("no"));
    QTest::newRow("cities unreadable") << 1 << StandInReply::garbage();
    QTest::newRow("counties without a connection") << 2 << StandInReply::dropConnection();
    QTest::newRow("schools refused") << 3 << StandInReply::refused(QStringLiteral("no"));
    QTest::newRow("classes unreadable") << 4 << StandInReply::garbage();
}

void TestClassWizard::lookupFailureKeepsList()
{
    QFETCH(int, level);
    QFETCH(StandInReply, reply);
    // A reply set with script() answers repeated exchanges too, whereas scriptOnce() covers a
    // single one. A request that is sent again after a dropped connection therefore fails again.
    m_service->script(LookupTags.at(level), reply);
    // The snapshot holds the two entries from fillLists, so a lookup that emptied its list before
    // failing would be noticed.
    const QStringList before = listOf(level);
    Outcome outcome;
    lookUp(level, 1, &outcome);
    QTRY_COMPARE_WITH_TIMEOUT(outcome.failures, 1, WaitMs);
    QCOMPARE(outcome.successes, 0);
    QCOMPARE(listOf(level), before);
    // The mark must not stay at a loading or loaded state, or the controller would not ask for the
    // provinces again.
    if (level == 0)
        QCOMPARE(Var_Net::Net_C_Province_Success, int(LoadState::NotLoaded));
}

void TestClassWizard::lookupsCapEntries()
{
    QString many;
    // Five records more than the limit arrive, and the surplus is dropped while the lookup still
    // succeeds. Both the count and the list size are checked, since a capped count alone could
    // hide a longer list behind it.
    for (int i = 0; i < Net_C_Get_County::MaxEntries + 5; ++i)
        many += area(i + 1, QStringLiteral("县"));
    m_service->script(AreaTag, StandInReply::success(many));
    Outcome outcome;
    lookUp(2, 1, &outcome);
    QTRY_COMPARE_WITH_TIMEOUT(outcome.successes, 1, WaitMs);
    QCOMPARE(V::C_County_Num, Net_C_Get_County::MaxEntries);
    QCOMPARE(V::C_County_Id.size(), Net_C_Get_County::MaxEntries);
}

void TestClassWizard::escapedNamesArriveWhole()
{
    // The first name carries two entities and a character outside the basic plane, which takes two
    // UTF-16 units. The second record has no id: it is kept with id 0 instead of being dropped.
    // The reply is set before the walk because tapping the county is what sends this lookup.
    m_service->script(SchoolTag, StandInReply::success(QStringLiteral(
                                     "<school><schoolID>5</schoolID><school>A&amp;B&lt;小学😀</school></school>"
                                     "<school><school>无编号</school></school>")));
    walkToSchools();
    QCOMPARE(listOf(3), (QStringList{"5/A&B<小学😀", "0/无编号"}));
    QCOMPARE(rowText(m_wizard->sprite_ChooseSchool->arr_Movie.value(0)), QStringLiteral("A&B<小学😀"));
}

void TestClassWizard::provinceStepRows()
{
    openWizard();
    CreateChooseList *step = m_wizard->sprite_ChooseProvince;
    QVERIFY(step);
    QCOMPARE(step->arr_Movie.size(), 34);
    QCOMPARE(rowText(step->arr_Movie.value(0)), QStringLiteral("北京市"));
    QCOMPARE(rowText(step->arr_Movie.value(33)), QStringLiteral("澳门特别行政区"));
    QCOMPARE(step->arr_Movie.value(1)->y() - step->arr_Movie.value(0)->y(), CreateChooseList::RowHeight);
    QVERIFY(step->sprite_Top);
    QCOMPARE(step->sprite_Top->str_Title_Name, QStringLiteral("选择省"));
    // Provinces can't be founded, so this step has no create button, unlike the school and class
    // steps.
    QVERIFY(!step->sprite_CreateBtn);
}

void TestClassWizard::countyWithoutSchoolsCreatesSchool()
{
    walkToSchools();
    m_wizard->sprite_ChooseSchool->dispatchEvent(FaceEvent::FunExit);
    QTRY_VERIFY(m_wizard->sprite_ChooseCounty);
    choose(m_wizard->sprite_ChooseCounty, Fengtai);
    QTRY_VERIFY(m_wizard->sprite_CreateSchool);
    QVERIFY(!m_wizard->sprite_ChooseSchool);
    QCOMPARE(m_wizard->int_Choose_CountyId, 110106);
    // The empty school list is what sends the wizard to the create step instead of an empty list
    // step. The chosen county is recorded all the same.
    QCOMPARE(V::C_School_Num, 0);

    const int before = sent();
    m_wizard->sprite_CreateSchool->dispatchEvent(FaceEvent::FunExit);
    // With no school to list, leaving the create step goes back to the counties, which are redrawn
    // from the list already held. createdSchoolGoesToCreateClass shows the other way out, once a
    // school exists.
    QTRY_VERIFY(m_wizard->sprite_ChooseCounty);
    QVERIFY(!m_wizard->sprite_CreateSchool);
    QCOMPARE(m_wizard->sprite_ChooseCounty->arr_Movie.size(), 3);
    // Settling gives a request sent by mistake time to be recorded before the counts are compared.
    QVERIFY(TestSupport::settle());
    QCOMPARE(sent(), before);
}

void TestClassWizard::countyWithSchoolsListsThem()
{
    walkToSchools();
    CreateChooseList *step = m_wizard->sprite_ChooseSchool;
    QCOMPARE(step->arr_Movie.size(), 3);
    QCOMPARE(rowText(step->arr_Movie.value(1)), QStringLiteral("中关村第一小学"));
    QCOMPARE(step->sprite_Top->str_Title_Name, QStringLiteral("选择学校"));
    QVERIFY(step->sprite_CreateBtn);
    QCOMPARE(step->sprite_CreateBtn->y(), ShowHeight - CreateChooseList::ButtonRise);
    // The rows' window leaves the button clear.
    QCOMPARE(step->num_ShowMask_Height, ShowHeight - 80 - CreateChooseList::ButtonClearance);
    QCOMPARE(m_service->requests(SchoolTag).size(), 1);

    // Its create button founds a school without a request.
    const int before = sent();
    tap(step->sprite_CreateBtn);
    QTRY_VERIFY(m_wizard->sprite_CreateSchool);
    QVERIFY(!m_wizard->sprite_ChooseSchool);
    QCOMPARE(sent(), before);
}

void TestClassWizard::schoolWithoutClassesCreatesClass()
{
    walkToSchools();
    choose(m_wizard->sprite_ChooseSchool, Yuxin);
    QTRY_VERIFY(m_wizard->sprite_CreateClass);
    QVERIFY(!m_wizard->sprite_ChooseClass);
    // The school's id and name are taken over even though its class list is empty, because the
    // class to be created needs them.
    QCOMPARE(m_wizard->int_Choose_SchoolId, 1215);
    QCOMPARE(m_wizard->str_Choose_SchoolName, QStringLiteral("海淀区育新小学"));

    // Leaving the create-class step ends the wizard instead of going one step back. Listeners run
    // inside dispatchEvent, so the event can be checked without waiting.
    m_wizard->sprite_CreateClass->dispatchEvent(FaceEvent::FunExit);
    QCOMPARE(m_wizardEvents, QStringList{FaceEvent::FunExit});
}

void TestClassWizard::createClassChooses_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("rows"); // of the list step shown, -1 for create-school
    // The number chosen on the create-class step is 1 to 4 from province to school. The first
    // three reopen a list step with the rows loaded earlier: 34 provinces, 1 city, 3 counties.
    QTest::newRow("province") << 1 << 34;
    QTest::newRow("city") << 2 << 1;
    QTest::newRow("county") << 3 << 3;
    QTest::newRow("school: founds another") << 4 << -1;
}

void TestClassWizard::createClassChooses()
{
    QFETCH(int, row);
    QFETCH(int, rows);
    walkToSchools();
    choose(m_wizard->sprite_ChooseSchool, Yuxin);
    QTRY_VERIFY(m_wizard->sprite_CreateClass);
    const int before = sent();
    m_wizard->sprite_CreateClass->int_Choose_Num = row;
    m_wizard->sprite_CreateClass->dispatchEvent(FaceEvent::FunChoose);
    QTRY_VERIFY(!m_wizard->sprite_CreateClass);
    if (rows < 0) {
        QVERIFY(m_wizard->sprite_CreateSchool);
        QVERIFY(!shownList());
    } else {
        QVERIFY(!m_wizard->sprite_CreateSchool);
        QVERIFY(shownList());
        QCOMPARE(shownList()->arr_Movie.size(), rows);
    }
    QVERIFY(TestSupport::settle());
    QCOMPARE(sent(), before);
}

void TestClassWizard::createdSchoolGoesToCreateClass()
{
    // 丰台区 has no schools; one is founded there.
    walkToSchools();
    m_wizard->sprite_ChooseSchool->dispatchEvent(FaceEvent::FunExit);
    QTRY_VERIFY(m_wizard->sprite_ChooseCounty);
    choose(m_wizard->sprite_ChooseCounty, Fengtai);
    QTRY_VERIFY(m_wizard->sprite_CreateSchool);
    // Plays the part of the create-school step: the new school is appended to the empty list and
    // its position, 0, is handed over in int_Choose_Num. The wizard then looks up id 7001 and the
    // name at that position, so the list must be filled before FunNext.
    V::C_School_Id.append(7001);
    V::C_School_Name.append(QStringLiteral("丰台区新星小学"));
    V::C_School_Num = 1;
    V::C_Class_Num = 2; // what the school looked at before left
    m_wizard->sprite_CreateSchool->int_Choose_Num = 0;
    m_wizard->sprite_CreateSchool->dispatchEvent(FaceEvent::FunNext);
    QTRY_VERIFY(m_wizard->sprite_CreateClass);
    // A school just founded has no classes, so the wizard has to clear the count of 2 left from
    // before.
    QCOMPARE(V::C_Class_Num, 0);
    const ClassPlaceRecord record = m_wizard->FunRecord(false);
    QCOMPARE(record.chooseschoolid, 7001);
    QCOMPARE(record.chooseschoolname, QStringLiteral("丰台区新星小学"));
    // The line joins province, city and county without separators. 北京市 appears twice because
    // province and city share that name.
    QCOMPARE(record.placeLine(), QStringLiteral("北京市北京市丰台区"));

    // The school row founds again; leaving that lists the school founded.
    m_wizard->sprite_CreateClass->int_Choose_Num = 4;
    m_wizard->sprite_CreateClass->dispatchEvent(FaceEvent::FunChoose);
    QTRY_VERIFY(m_wizard->sprite_CreateSchool);
    // The same exit as in countyWithoutSchoolsCreatesSchool leads elsewhere here: C_School_Num is
    // now 1, so the school list opens instead of the counties.
    m_wizard->sprite_CreateSchool->dispatchEvent(FaceEvent::FunExit);
    QTRY_VERIFY(m_wizard->sprite_ChooseSchool);
    QCOMPARE(m_wizard->sprite_ChooseSchool->arr_Movie.size(), 1);
    QCOMPARE(rowText(m_wizard->sprite_ChooseSchool->arr_Movie.value(0)), QStringLiteral("丰台区新星小学"));
}

void TestClassWizard::createdClassGoesToSummary()
{
    walkToSchools();
    choose(m_wizard->sprite_ChooseSchool, Yuxin);
    QTRY_VERIFY(m_wizard->sprite_CreateClass);
    Face_C_Create_Class *step = m_wizard->sprite_CreateClass;
    // These fields stand for what the create-class step holds after a successful creation. The
    // wizard takes them over on FunNext, so they must be set before the event.
    step->int_Choose_ClassId = 90002;
    step->str_Choose_ClassName = QStringLiteral("2024级一班");
    step->int_Choose_ClassCreateDate = 2024;
    step->str_Choose_ClassInvitationCode = QStringLiteral("K8D2QW");
    step->dispatchEvent(FaceEvent::FunNext);
    QTRY_VERIFY(m_wizard->sprite_CreateClassOver);
    QVERIFY(!m_wizard->sprite_CreateClass);
    const ClassPlaceRecord record = m_wizard->FunRecord(true);
    QCOMPARE(record.chooseprovinceid, 11);
    QCOMPARE(record.schoosecityname, QStringLiteral("北京市"));
    QCOMPARE(record.choosecountyid, 110108);
    QCOMPARE(record.chooseschoolid, 1215);
    QCOMPARE(record.chooseclassid, 90002);
    QCOMPARE(record.chooseclassname, QStringLiteral("2024级一班"));
    QCOMPARE(record.chooseclasscreatedate, 2024);
    QCOMPARE(record.chooseclassinvitationcode, QStringLiteral("K8D2QW"));

    // The summary's two ways out are passed on as different events: entering the class becomes
    // FunShowClass, while leaving becomes FunExit.
    m_wizard->sprite_CreateClassOver->dispatchEvent(FaceEvent::FunEnterClass);
    QCOMPARE(m_wizardEvents, QStringList{FaceEvent::FunShowClass});
    m_wizard->sprite_CreateClassOver->dispatchEvent(FaceEvent::FunExit);
    QCOMPARE(m_wizardEvents, (QStringList{FaceEvent::FunShowClass, FaceEvent::FunExit}));
}

void TestClassWizard::sameProvinceAgainSendsAgain()
{
    openWizard();
    choose(m_wizard->sprite_ChooseProvince, Beijing);
    QTRY_VERIFY(m_wizard->sprite_ChooseCity);
    m_wizard->sprite_ChooseCity->dispatchEvent(FaceEvent::FunExit);
    QTRY_VERIFY(m_wizard->sprite_ChooseProvince);
    choose(m_wizard->sprite_ChooseProvince, Beijing);
    QTRY_VERIFY(m_wizard->sprite_ChooseCity);
    const QList<RecordedRequest> requests = m_service->requests(CityTag);
    // Unlike the province list, the cities are not kept for reuse by province: choosing the same
    // row again sends the same request with province 11.
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests.at(1).fields, (Fields{{"province", "11"}}));
}

void TestClassWizard::shorterReplyShowsOnlyItsRows()
{
    // The two single replies are used up in order, three counties for the first visit and one for
    // the second. Rows or entries left from the first would make the last checks see more than 北区.
    m_service->scriptOnce(AreaTag, StandInReply::success(area(1, "东区") + area(2, "西区") + area(3, "南区")));
    m_service->scriptOnce(AreaTag, StandInReply::success(area(4, "北区")));
    openWizard();
    choose(m_wizard->sprite_ChooseProvince, Beijing);
    QTRY_VERIFY(m_wizard->sprite_ChooseCity);
    choose(m_wizard->sprite_ChooseCity, 0);
    QTRY_VERIFY(m_wizard->sprite_ChooseCounty);
    QCOMPARE(m_wizard->sprite_ChooseCounty->arr_Movie.size(), 3);
    m_wizard->sprite_ChooseCounty->dispatchEvent(FaceEvent::FunExit);
    QTRY_VERIFY(m_wizard->sprite_ChooseCity);
    choose(m_wizard->sprite_ChooseCity, 0);
    QTRY_VERIFY(m_wizard->sprite_ChooseCounty);
    QCOMPARE(m_wizard->sprite_ChooseCounty->arr_Movie.size(), 1);
    QCOMPARE(rowText(m_wizard->sprite_ChooseCounty->arr_Movie.value(0)), QStringLiteral("北区"));
    QCOMPARE(listOf(2), QStringList{"4/北区"});
}

void TestClassWizard::overlayTexts_data()
{
    QTest::addColumn<int>("level"); // the step tapped
    QTest::addColumn<QString>("text");
    QTest::newRow("province") << 0 << QStringLiteral("加载市数据...");
    QTest::newRow("city") << 1 << QStringLiteral("加载县数据...");
    QTest::newRow("county") << 2 << QStringLiteral("加载学校数据...");
    QTest::newRow("school") << 3 << QStringLiteral("加载班级数据...");
}

void TestClassWizard::overlayTexts()
{
    QFETCH(int, level);
    QFETCH(QString, text);
    walkToSchools();
    // Back to the step of that level, drawn from the lists as loaded.
    for (int up = 3; up > level; --up) {
        shownList()->dispatchEvent(FaceEvent::FunExit);
        QTRY_VERIFY(shownList());
    }
    CreateChooseList *step = shownList();
    const QString next = LookupTags.at(level + 1);
    const qsizetype before = m_service->requests(next).size();
    // The 200 ms delay keeps the lookup open long enough to read the overlay and its text. The
    // refusal then leaves the wizard on the same step, which the last check compares by pointer.
    m_service->scriptOnce(next, StandInReply::refused(QStringLiteral("no")).delayed(200));
    tap(step->arr_Movie.value(0));
    QVERIFY(Show_Loading::isShown());
    QCOMPARE(Show_Loading::caption(), text);
    // The step stays on show under the overlay while the lookup is out.
    QVERIFY(shownList() == step);
    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
    QCOMPARE(m_service->requests(next).size(), before + 1);
    QVERIFY(shownList() == step);
}

void TestClassWizard::failedLookupKeepsStep_data()
{
    QTest::addColumn<StandInReply>("reply");
    QTest::newRow("refused") << StandInReply::refused(QStringLiteral("no"));
    QTest::newRow("unreadable") << StandInReply::garbage();
    QTest::newRow("no connection") << StandInReply::dropConnection();
}

void TestClassWizard::failedLookupKeepsStep()
{
    QFETCH(StandInReply, reply);
    openWizard();
    // For every exchange: a dropped connection may be tried again.
    m_service->script(CityTag, reply);
    CreateChooseList *step = m_wizard->sprite_ChooseProvince;
    choose(step, Beijing);
    QVERIFY(TestSupport::settle());
    QVERIFY(shownList() == step);
    QVERIFY(!m_wizard->sprite_ChooseCity);
    // The failed lookup opens no tips box; the step just becomes usable again.
    QVERIFY(!shownTips(m_wizard));
    // A new tap sends again.
    const qsizetype before = m_service->requests(CityTag).size();
    m_service->script(CityTag, StandInReply::success(QStringLiteral("<city><cityID>1101</cityID><city>北京市</city></city>")));
    choose(step, Beijing);
    QTRY_VERIFY(m_wizard->sprite_ChooseCity);
    QCOMPARE(m_service->requests(CityTag).size(), before + 1);
    QCOMPARE(m_wizard->sprite_ChooseCity->arr_Movie.size(), 1);
}

void TestClassWizard::emptyListStepUsable()
{
    openWizard();
    // 天津市 has no cities.
    choose(m_wizard->sprite_ChooseProvince, 1);
    // An empty city list still opens its step, in contrast to empty school and class lists, which
    // lead to a create step.
    QTRY_VERIFY(m_wizard->sprite_ChooseCity);
    QCOMPARE(m_wizard->int_Choose_ProvinceId, 12);
    QCOMPARE(m_wizard->sprite_ChooseCity->arr_Movie.size(), 0);
    QVERIFY(!shownTips(m_wizard));
    // The back key still leads back.
    m_key->press();
    QTRY_VERIFY(m_wizard->sprite_ChooseProvince);
    QVERIFY(!m_wizard->sprite_ChooseCity);
    // On the first step there is nothing to go back to, so the key ends the wizard with FunExit.
    m_key->press();
    QCOMPARE(m_wizardEvents, QStringList{FaceEvent::FunExit});
}

void TestClassWizard::goingBackSendsNothing()
{
    walkToSchools();
    choose(m_wizard->sprite_ChooseSchool, Shiyan);
    QTRY_VERIFY(m_wizard->sprite_ChooseClass);
    QCOMPARE(m_wizard->sprite_ChooseClass->arr_Movie.size(), 2);
    const int before = sent();
    // Row counts met on the way up from the classes: 3 schools, 3 counties, 1 city, 34 provinces.
    const QList<int> rows = {3, 3, 1, 34};
    for (int expected : rows) {
        CreateChooseList *step = shownList();
        QVERIFY(step->sprite_Top);
        step->sprite_Top->dispatchEvent(FaceEvent::FunLeftBtn);
        // Waiting for a different pointer matters, since the old step could still be on show and
        // would satisfy a plain check for a list.
        QTRY_VERIFY(shownList() && shownList() != step);
        QCOMPARE(shownList()->arr_Movie.size(), expected);
    }
    QVERIFY(m_wizard->sprite_ChooseProvince);
    QVERIFY(m_wizardEvents.isEmpty());
    m_wizard->sprite_ChooseProvince->dispatchEvent(FaceEvent::FunExit);
    QCOMPARE(m_wizardEvents, QStringList{FaceEvent::FunExit});
    QVERIFY(TestSupport::settle());
    QCOMPARE(sent(), before);
    // The choices stay as they were made.
    QCOMPARE(m_wizard->int_Choose_SchoolId, 1108);
}

void TestClassWizard::classTapOpensConfirmation()
{
    walkToSchools();
    choose(m_wizard->sprite_ChooseSchool, Shiyan);
    QTRY_VERIFY(m_wizard->sprite_ChooseClass);
    Face_C_Choose_Class *step = m_wizard->sprite_ChooseClass;
    QCOMPARE(step->sprite_Top->str_Title_Name, QStringLiteral("选择班级"));
    const int before = sent();
    // Row 1 is class 3088, so its id, name and code must reach the confirmation together with the
    // place and school chosen on the way. No request is needed, because the class lookup already
    // delivered the code.
    tap(step->arr_Movie.value(1));
    QVERIFY(step->sprite_Captcha);
    Face_C_JoinClass_Captcha *captcha = step->sprite_Captcha;
    QCOMPARE(captcha->int_Type, 0);
    QCOMPARE(captcha->int_Class_Id, 3088);
    QCOMPARE(captcha->str_InvitationCode, QStringLiteral("HT4N8P"));
    QCOMPARE(captcha->str_School_Information, QStringLiteral("北京市北京市海淀区"));
    QCOMPARE(captcha->str_School_Name, QStringLiteral("海淀区实验小学"));
    QCOMPARE(captcha->str_Class_Name, QStringLiteral("三年级（2）班"));
    // A class tap never goes on in the wizard.
    QVERIFY(!m_wizard->sprite_CreateClass);
    QCOMPARE(sent(), before);

    // Cancelled: the list stays and takes the back key again.
    captcha->dispatchEvent(FaceEvent::FunExit);
    QVERIFY(!step->sprite_Captcha);
    QCOMPARE(m_wizard->sprite_ChooseClass.data(), step);
    QVERIFY(m_wizardEvents.isEmpty());
    m_key->press();
    QTRY_VERIFY(m_wizard->sprite_ChooseSchool);

    // The school step's create button is not the class step's.
    choose(m_wizard->sprite_ChooseSchool, Shiyan);
    QTRY_VERIFY(m_wizard->sprite_ChooseClass);
    tap(m_wizard->sprite_ChooseClass->sprite_CreateBtn);
    QTRY_VERIFY(m_wizard->sprite_CreateClass);
}

void TestClassWizard::joinedClassEndsWizard()
{
    walkToSchools();
    choose(m_wizard->sprite_ChooseSchool, Shiyan);
    QTRY_VERIFY(m_wizard->sprite_ChooseClass);
    tap(m_wizard->sprite_ChooseClass->arr_Movie.value(0));
    // Held in a QPointer because a completed join ends with the confirmation's deletion, which the
    // last check waits for.
    QPointer<Face_C_JoinClass_Captcha> captcha = m_wizard->sprite_ChooseClass->sprite_Captcha;
    QVERIFY(captcha);
    captcha->dispatchEvent(FaceEvent::FunOver);
    QCOMPARE(m_wizardEvents, QStringList{FaceEvent::FunExit});
    QTRY_VERIFY(!captcha);
}

void TestClassWizard::provinceListOncePerSignIn()
{
    m_controller = new Show_C_Create([this] { m_previousRemoved = true; }, this);
    // The overlay is up as soon as the constructor returns, and the previous screen is left in
    // place until the provinces have arrived.
    QVERIFY(Show_Loading::isShown());
    QCOMPARE(Show_Loading::caption(), QStringLiteral("加载全国省数据..."));
    QVERIFY(!m_previousRemoved);
    QTRY_VERIFY_WITH_TIMEOUT(m_controller->sprite_Create, WaitMs);
    QVERIFY(m_previousRemoved);
    QVERIFY(!Show_Loading::isShown());
    QVERIFY(m_controller->sprite_Create->sprite_ChooseProvince);
    QCOMPARE(m_service->requests(ProvinceTag).size(), 1);
    QCOMPARE(m_service->requests(ProvinceTag).at(0).fields, (Fields{{"success", "1"}}));

    // Again without a new sign-in: at once, nothing sent.
    m_controller->FunRemove();
    m_previousRemoved = false;
    m_controller = new Show_C_Create([this] { m_previousRemoved = true; }, this);
    // No waiting here: with the list already loaded, the constructor itself builds the wizard and
    // has the previous screen removed.
    QVERIFY(m_controller->sprite_Create);
    QVERIFY(m_previousRemoved);
    QCOMPARE(m_controller->sprite_Create->sprite_ChooseProvince->arr_Movie.size(), 34);
    QVERIFY(TestSupport::settle());
    QCOMPARE(m_service->requests(ProvinceTag).size(), 1);

    // After a sign-in it is asked for again.
    m_controller->FunRemove();
    Var_Net();
    m_controller = new Show_C_Create({}, this);
    QTRY_VERIFY_WITH_TIMEOUT(m_controller->sprite_Create, WaitMs);
    QCOMPARE(m_service->requests(ProvinceTag).size(), 2);
}

void TestClassWizard::provinceFailureKeepsPreviousScreen()
{
    m_service->scriptOnce(ProvinceTag, StandInReply::refused(QStringLiteral("no")));
    // Kept apart from m_controller because a controller whose lookup fails deletes itself, which
    // the wait for a null pointer confirms.
    QPointer<Show_C_Create> failed = new Show_C_Create([this] { m_previousRemoved = true; }, this);
    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
    QVERIFY(!m_previousRemoved);
    QCOMPARE(Var_Net::Net_C_Province_Success, int(LoadState::NotLoaded));
    QTRY_VERIFY(!failed);

    // The next try sends again.
    m_controller = new Show_C_Create([this] { m_previousRemoved = true; }, this);
    QTRY_VERIFY_WITH_TIMEOUT(m_controller->sprite_Create, WaitMs);
    QVERIFY(m_previousRemoved);
    QCOMPARE(m_service->requests(ProvinceTag).size(), 2);
}

void TestClassWizard::exitEndsInClassList()
{
    // Presets an empty class list that counts as loaded, the state in which the class list opens
    // after the exit.
    V::C_JoinClass_Num = 0;
    V::C_UnJoinClass_Num = 0;
    Var_Net::Net_Class_Success = LoadState::Loaded;
    m_controller = new Show_C_Create({}, this);
    QTRY_VERIFY_WITH_TIMEOUT(m_controller->sprite_Create, WaitMs);
    // The wizard is destroyed by the exit, so it is followed through a QPointer, which turns null
    // at that moment.
    QPointer<Face_C_Create> wizard = m_controller->sprite_Create.data();
    wizard->sprite_ChooseProvince->dispatchEvent(FaceEvent::FunExit);
    // The class list is on show and has taken the wizard down.
    QTRY_VERIFY(!wizard);
    QVERIFY(qobject_cast<Face_C_Detail *>(Show_Face::sprite_Show.data()));
}

// The .moc include below is needed because the Q_OBJECT class is defined in a .cpp file; without
// it the meta-object code would be missing at link time.
QUELVA_TEST_MAIN(TestClassWizard)
#include "tst_class_wizard.moc"
