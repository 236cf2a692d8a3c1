// Founding a school and a class in the wizard, each step alone against the
// stand-in service: the names refused and sent, the lists they extend, the
// year and name choices of a new class, the summary's entry among the
// user's classes and the room it opens, and the stand-in's own answers.
#include "Class/ClassMemberRecord.h"
#include "Class/ClassPlaceRecord.h"
#include "Class/Face/Face_C_Choose_CreateDate.h"
#include "Class/Face/Face_C_CreateClass_Over.h"
#include "Class/Face/Face_C_Create_Class.h"
#include "Class/Face/Face_C_Create_School.h"
#include "Class/Face/Face_C_Enter_ClassName.h"
#include "Class/Face/Face_C_Information.h"
#include "Class/Face/Face_C_JoinClass_Captcha.h"
#include "Class/Show/Show_C_Information.h"
#include "Class/Var_Class.h"
#include "Platform/AppState.h"
#include "Platform/BackKey.h"
#include "Platform/Keyboard.h"
#include "Platform/MovieClip.h"
#include "Platform/TextField.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Net/ReplyEnvelope.h"
#include "Public/Show/Show_Face.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/Var_Basic.h"
#include "Public/Var/Var_Net.h"
#include "standin/DemoClasses.h"
#include "standin/StandInService.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

using V = Var_Class;
using Fields = QList<QPair<QString, QString>>;

// Both the stage and Show_Loading are set up with this height in init, so a change here moves the
// two together.
constexpr double ScreenHeight = 960;
constexpr int WaitMs = 5000;
constexpr int UserId = 10001;
constexpr int CountyId = 110108;
constexpr int SchoolId = 1108;
// The angle brackets are deliberate load on the escaping: the tests compare the uid field of a
// sent request with this raw text, which holds only if the value survives its trip through XML.
const QString Session = u"sess-<7>"_s;
const QString CreateSchoolTag = u"user.CG_CreateSchool"_s;
const QString CreateClassTag = u"user.CG_CreateClass"_s;

// Province and city carry the same name, so screens that join province, city and county must show
// 北京市 twice: 北京市北京市海淀区. A screen that dropped one of the two would fail those compares.
ClassPlaceRecord place()
{
    ClassPlaceRecord record;
    record.chooseprovinceid = 11;
    record.chooseprovincename = u"北京市"_s;
    record.choosecityid = 1101;
    record.schoosecityname = u"北京市"_s;
    record.choosecountyid = CountyId;
    record.choosecountyname = u"海淀区"_s;
    record.chooseschoolid = SchoolId;
    record.chooseschoolname = u"海淀区实验小学"_s;
    return record;
}

// The name is the full one with the year in front, such as 2024级一班, while the year is passed again
// as a number. Nothing here ties the two together, so callers keep them in step.
ClassPlaceRecord created(int id, const QString &fullName, int year, const QString &code)
{
    ClassPlaceRecord record = place();
    record.chooseclassid = id;
    record.chooseclassname = fullName;
    record.chooseclasscreatedate = year;
    record.chooseclassinvitationcode = code;
    return record;
}

// The count is held apart from the two lists, so all three are set together. Ids are 500 plus the
// index: two names give 500 and 501, and a school created afterwards lands at index 2.
void setSchools(const QStringList &names)
{
    V::C_School_Num = int(names.size());
    V::C_School_Name = names;
    V::C_School_Id.clear();
    for (int i = 0; i < names.size(); ++i)
        V::C_School_Id.append(500 + i);
}

// The name has to start with the four digits of its year, because setClasses reads the creation
// year from there.
struct ListedClass
{
    int id;
    QString name;
    QString code;
};

// Fills parallel lists in which one index stands for one class across id, name, year and code. It
// must run before the form checks a name, since that check looks the name up here.
void setClasses(const QList<ListedClass> &classes)
{
    V::C_Class_Num = int(classes.size());
    V::C_Class_Id.clear();
    V::C_Class_Name.clear();
    V::C_Class_CreateDate.clear();
    V::C_Class_InvitationCode.clear();
    for (const ListedClass &cls : classes) {
        V::C_Class_Id.append(cls.id);
        V::C_Class_Name.append(cls.name);
        // 2022级一班 gives 2022. A name without four leading digits would give 0.
        V::C_Class_CreateDate.append(cls.name.left(4).toInt());
        V::C_Class_InvitationCode.append(cls.code);
    }
}

// These lists are static and outlive a test. A class left from an earlier one would shift the
// indexes that the summary tests count on, so the count and the parallel lists are emptied
// together.
void clearUserClasses()
{
    V::C_JoinClass_Num = 0;
    V::C_JoinClass_Id.clear();
    V::C_JoinClass_Name.clear();
    V::C_JoinClass_CreateDate.clear();
    V::C_JoinClass_InvitationCode.clear();
    V::C_JoinClass_SchoolId.clear();
    V::C_JoinClass_SchoolName.clear();
    V::C_JoinClass_ProvinceId.clear();
    V::C_JoinClass_ProvinceName.clear();
    V::C_JoinClass_CityId.clear();
    V::C_JoinClass_CityName.clear();
    V::C_JoinClass_CountyId.clear();
    V::C_JoinClass_CountyName.clear();
    V::C_JoinClass_UserRole.clear();
    V::C_JoinClass_UserPurview.clear();
    V::C_JoinClass_MemberData.clear();
}

QString demoXml()
{
    return u"<classes><class clsid=\"3021\" name=\"2023级一班\" createdt=\"2023\" code=\"QX7K2M\" schoolid=\"1108\" "
           "schoolname=\"海淀区实验小学\" provinceid=\"11\" provincename=\"北京市\" cityid=\"1101\" cityname=\"北京市\" "
           "areaid=\"110108\" areaname=\"海淀区\"><member uid=\"20001\" nick=\"王老师\" sex=\"2\" identity=\"1\" "
           "purview=\"0\"/><member uid=\"10001\" nick=\"王小明\" sex=\"1\" identity=\"0\" purview=\"2\"/></class>"
           "</classes>"_s;
}

} // namespace


// Each slot opens one step by itself through openSchool or openClass, or builds the summary, then
// drives it with taps and keys. What the step tells its wizard is read from m_events, what it
// sends from m_service, and what it leaves behind from the static lists of Var_Class.
class TestClassCreate : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // a new school
    void schoolNameSentAsTyped_data();
    void schoolNameSentAsTyped();
    void schoolNameRefused_data();
    void schoolNameRefused();
    void schoolCreatedEarlierRefused();
    void schoolFailureKeepsName_data();
    void schoolFailureKeepsName();
    void schoolBackKeyWaitsForCreation();

    // a new class
    void yearsFromTheDeviceClock();
    void presetNameCreatesClass();
    void classNameSentAsOneEscapedValue_data();
    void classNameSentAsOneEscapedValue();
    void existingNameOpensConfirmation();
    void confirmationSentLeavesWizard();
    void schoolCreatedInPassNeverMatches();
    void yearChangeClearsName();
    void missingYearOrName();
    void classFailureKeepsYearAndName_data();
    void classFailureKeepsYearAndName();

    // the summary
    void summaryAddsClassAtTheEnd();
    void enterClassOpensFounderRoom();

    // the stand-in
    void standInCreatesSchool();
    void standInCreatesClass();

private:
    void listen(DisplayObject *view, const QStringList &events);
    Face_C_Create_School *openSchool();
    Face_C_Create_Class *openClass();
    void chooseYear(int row);
    void choosePreset(int index);
    void tapCreateClass();
    QString fieldValue(const QString &field) const;
    void closeTips();
    QString tipsText() const;

    // A QPointer turns null when its object is destroyed, so cleanup can ask which screens a test
    // left standing, however far that test got.
    QPointer<Face_C_Create_School> m_school;
    QPointer<Face_C_Create_Class> m_class;
    QPointer<Face_C_CreateClass_Over> m_over;
    QPointer<Show_C_Information> m_room;
    // Handed out once for the whole run by initScreens; init sets the time on m_app anew before
    // each test.
    TestAppState *m_app = nullptr;
    TestKeyboard *m_keyboard = nullptr;
};

// The two devices asked for are the ones the tests steer or read: the app state supplies today's
// date and the keyboard tells which field raised it. Should this fail, Qt Test runs none of the
// slots.
void TestClassCreate::initTestCase()
{
    using TestSupport::Device;
    const TestSupport::TestDevices devices = initScreens(Device::AppState | Device::Keyboard);
    m_app = devices.appState;
    m_keyboard = devices.keyboard;
    QVERIFY(m_app);
    QVERIFY(m_keyboard);
}

// Var_Class and Var_Basic keep their values from test to test, so the starting point is laid down
// afresh: two schools, no classes in the school, and no classes of the user.
void TestClassCreate::init()
{
    setUpStage(ScreenHeight);
    QVERIFY(startService());
    // The room's own loads answer nothing here.
    for (const char *tag : {"user.CG_GetInvitation", "user.CG_GetClassTips", "user.CG_ClassMsgList"})
        m_service->script(QLatin1String(tag), StandInReply::refused(u"no"_s));
    Show_Loading::FunInit(ScreenHeight);
    Var_Basic::User_Session = Session;
    Var_Basic::User_Id = UserId;
    Var_Basic::User_NickName = u"王小明"_s;
    Var_Basic::User_Sex = 1;
    Var_Net();
    // The year list counts from this date, so row 0 is 2024, row 1 is 2023 and row 2 is 2022 in
    // chooseYear.
    m_app->setNow(QDateTime(QDate(2024, 9, 2), QTime(8, 0)));
    // One name has Latin letters so that a change of case can be tested against it.
    setSchools({u"海淀区实验小学"_s, u"ABC School"_s});
    setClasses({});
    clearUserClasses();
}

// The order matters: pending requests are let run out while the screens and the service still
// exist, then the screens go, then the stage, and the service last.
void TestClassCreate::cleanup()
{
    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
    QVERIFY(TestSupport::endExchanges(WaitMs));
    if (m_room)
        m_room->FunRemove();
    if (m_school)
        m_school->FunRemove();
    if (m_class)
        m_class->FunRemove();
    tearDownStage(m_over);
    // A static callback outlives the stage, so it is reset here to keep a later test from calling
    // into this one's screens.
    Show_Face::fun_Show_Remove = nullptr;
    stopService();
}

// The event name is captured by value because the loop variable is gone when the listener runs.
// Tests compare the whole of m_events, so an extra or repeated event fails as well. FunExit
// reaches m_events without being passed here; listing it too would risk recording it twice.
void TestClassCreate::listen(DisplayObject *view, const QStringList &events)
{
    for (const QString &event : events)
        view->addEventListener(event, [this, event](Event &) { m_events << event; });
}

// Hosting and listening come before FunShow so that nothing dispatched while showing is missed.
// The county given here is the one the request later carries as areaid.
Face_C_Create_School *TestClassCreate::openSchool()
{
    m_school = new Face_C_Create_School;
    host(m_school);
    listen(m_school, {FaceEvent::FunNext});
    m_school->FunShow(CountyId);
    return m_school;
}

// FunShow with a new form opens the year list by itself, which is why tests can call chooseYear
// straight after this.
Face_C_Create_Class *TestClassCreate::openClass()
{
    m_class = new Face_C_Create_Class;
    host(m_class);
    listen(m_class, {FaceEvent::FunNext, FaceEvent::FunChoose});
    m_class->FunShow(place());
    return m_class;
}

// Needs the year list to be open. The row is checked against the number of children before it is
// used as an index, and the list has to be gone as soon as the tap returns, without waiting.
void TestClassCreate::chooseYear(int row)
{
    QVERIFY(m_class->sprite_CreateDate);
    DisplayObject *rows = m_class->sprite_CreateDate->part(u"mc_Show"_s);
    QVERIFY(rows);
    QVERIFY(row < rows->children().size());
    tap(rows->children().at(row));
    QVERIFY(!m_class->sprite_CreateDate);
}

// Index 0 is 一班, 2 is 三班 and 4 is 五班. The outcome is left to the caller, because the tap either
// closes the name step or, when the class is already listed, opens the confirmation on top of it.
void TestClassCreate::choosePreset(int index)
{
    QVERIFY(m_class->sprite_ClassName);
    tap(m_class->sprite_ClassName->part(u"btn_ClassName%1"_s.arg(index)));
}

// The create button is found by its place, the movie clip at y 640 among the rows, rather than by
// a part name. If the form's layout moves it, this number has to follow.
void TestClassCreate::tapCreateClass()
{
    DisplayObject *rows = m_class->part(u"mc_Show"_s);
    QVERIFY(rows);
    MovieClip *button = nullptr;
    for (DisplayObject *child : rows->children()) {
        if (auto *clip = qobject_cast<MovieClip *>(child); clip && clip->y() == 640)
            button = clip;
    }
    QVERIFY(button);
    tap(button);
}

// A missing field gives a marker text instead of an empty one; otherwise the tests that expect an
// empty class name would also pass with the field gone.
QString TestClassCreate::fieldValue(const QString &field) const
{
    auto *text = m_class->part<TextField>(u"mc_Show.%1.txt_Value"_s.arg(field));
    return text ? text->text() : u"<missing>"_s;
}

// Gives an empty string while no tip is up, so it can be polled by QTRY_COMPARE until the tip
// appears.
QString TestClassCreate::tipsText() const
{
    const Face_Tips *tips = shownTips(m_class);
    return tips ? tips->str_Tips : QString();
}

// Closing a tip about a missing entry also makes the form open the step for that entry, so callers
// find the year list or the name step open afterwards.
void TestClassCreate::closeTips()
{
    Face_Tips *tips = shownTips(m_class);
    QVERIFY(tips);
    pressTipsButton(tips, 0);
}

// --- a new school --------------------------------------------------------------------

void TestClassCreate::schoolNameSentAsTyped_data()
{
    // Names that have to pass without trimming or folding. 'abc school' differs from the listed
    // ABC School by case alone, and the trailing blank row differs from the other listed school by
    // one space, so both count as new. Three blanks are not an empty name.
    QTest::addColumn<QString>("name");
    QTest::newRow("blanks only") << u"   "_s;
    QTest::newRow("other case") << u"abc school"_s;
    QTest::newRow("a space more") << u"海淀区 实验小学"_s;
    QTest::newRow("trailing blank") << u"海淀区实验小学 "_s;
    QTest::newRow("ampersand") << u"A & B 小学"_s;
    QTest::newRow("angle") << u"<b>小学</b>"_s;
    QTest::newRow("emoji") << u"阳光小学😀"_s;
}

void TestClassCreate::schoolNameSentAsTyped()
{
    QFETCH(QString, name);
    m_service->script(CreateSchoolTag, StandInReply::success(u"<schoolid>777</schoolid>"_s));
    openSchool();
    m_school->part<TextField>(u"txt_SchoolName"_s)->setText(name);
    tap(m_school->btn_Create);
    // FunNext is the signal that the reply has been handled; the request and the school lists are
    // examined only after it.
    QTRY_COMPARE_WITH_TIMEOUT(m_events, QStringList{FaceEvent::FunNext}, WaitMs);

    const QList<RecordedRequest> sent = m_service->requests(CreateSchoolTag);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().fields,
             (Fields{{u"uid"_s, Session}, {u"areaid"_s, QString::number(CountyId)}, {u"school"_s, name}}));
    // One escaped value: escaped once, never twice.
    QVERIFY(sent.first().rawXml.contains(u"<school>"_s + name.toHtmlEscaped() + u"</school>"_s));
    // Two schools were listed with ids 500 and 501, so the 777 of the reply becomes the third, and
    // int_Choose_Num is its index 2 rather than its id.
    QCOMPARE(V::C_School_Num, 3);
    QCOMPARE(V::C_School_Id.mid(0, 3), (QList<int>{500, 501, 777}));
    QCOMPARE(V::C_School_Name.value(2), name);
    QCOMPARE(m_school->int_Choose_Num, 2);
}

void TestClassCreate::schoolNameRefused_data()
{
    // Both names are turned down on the device, each with a tip of its own. The listed one matches
    // exactly, unlike the row above that differs by case.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tip");
    QTest::newRow("empty") << QString() << u"学校名不能为空"_s;
    QTest::newRow("listed") << u"ABC School"_s << u"此学校已存在，点击进入"_s;
}

void TestClassCreate::schoolNameRefused()
{
    QFETCH(QString, name);
    QFETCH(QString, tip);
    openSchool();
    auto *tips = m_school->part<TextField>(u"txt_Tips"_s);
    m_school->part<TextField>(u"txt_SchoolName"_s)->setText(name);
    tap(m_school->btn_Create);
    QCOMPARE(tips->text(), tip);
    // Tested at once with no waiting: a refusal on the device must not have started a request, so
    // the loading display cannot be up.
    QVERIFY(!Show_Loading::isShown());
    QCOMPARE(V::C_School_Num, 2);
    QVERIFY(m_events.isEmpty());
    // Each tap tests afresh: a name not listed goes out with the tip gone.
    m_service->script(CreateSchoolTag, StandInReply::neverAnswer());
    m_school->part<TextField>(u"txt_SchoolName"_s)->setText(u"新学校"_s);
    tap(m_school->btn_Create);
    QCOMPARE(tips->text(), QString());
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests(CreateSchoolTag).size(), 1, WaitMs);
    // The request is still unanswered at this point. Removing the step has to take the loading
    // display down with it, or cleanup would wait for a reply that does not come.
    m_school->FunRemove();
    QVERIFY(!Show_Loading::isShown());
}

// The second refusal comes from the list the first creation extended, not from the service: 新建小学
// was no listed name at the start and is one after the reply with 778.
void TestClassCreate::schoolCreatedEarlierRefused()
{
    m_service->script(CreateSchoolTag, StandInReply::success(u"<schoolid>778</schoolid>"_s));
    openSchool();
    m_school->part<TextField>(u"txt_SchoolName"_s)->setText(u"新建小学"_s);
    tap(m_school->btn_Create);
    QTRY_COMPARE_WITH_TIMEOUT(m_events, QStringList{FaceEvent::FunNext}, WaitMs);
    m_school->FunRemove();

    // The step shown again in the same pass, as the wizard shows it anew.
    m_events.clear();
    // The old step is removed and m_events emptied first, since the earlier FunNext would
    // otherwise still be there. The new step must start with an empty field and the keyboard
    // raised for it.
    openSchool();
    QCOMPARE(m_school->part<TextField>(u"txt_SchoolName"_s)->text(), QString());
    QCOMPARE(m_keyboard->raisedField(), m_school->part<TextField>(u"txt_SchoolName"_s));
    m_school->part<TextField>(u"txt_SchoolName"_s)->setText(u"新建小学"_s);
    tap(m_school->btn_Create);
    QCOMPARE(m_school->part<TextField>(u"txt_Tips"_s)->text(), u"此学校已存在，点击进入"_s);
    // Still one request, the one of the first creation, and still three schools: the second tap
    // neither sent nor added anything.
    QCOMPARE(m_service->requests(CreateSchoolTag).size(), 1);
    QCOMPARE(V::C_School_Num, 3);
}

void TestClassCreate::schoolFailureKeepsName_data()
{
    // Five ways to fail that must look alike to the user. The last two are replies marked as
    // successful that carry no usable id; taking them at their word would list a school without a
    // real id.
    QTest::addColumn<StandInReply>("reply");
    QTest::newRow("refused") << StandInReply::refused(u"学校已存在"_s);
    QTest::newRow("unreadable") << StandInReply::garbage();
    QTest::newRow("no connection") << StandInReply::dropConnection();
    QTest::newRow("no schoolid") << StandInReply::success(u"<school>x</school>"_s);
    QTest::newRow("schoolid not a number") << StandInReply::success(u"<schoolid>x</schoolid>"_s);
}

void TestClassCreate::schoolFailureKeepsName()
{
    QFETCH(StandInReply, reply);
    m_service->script(CreateSchoolTag, reply);
    openSchool();
    m_school->part<TextField>(u"txt_SchoolName"_s)->setText(u"新建小学"_s);
    tap(m_school->btn_Create);
    QTRY_COMPARE_WITH_TIMEOUT(m_school->part<TextField>(u"txt_Tips"_s)->text(), u"创建学校失败"_s, WaitMs);
    QVERIFY(!Show_Loading::isShown());
    QCOMPARE(m_school->part<TextField>(u"txt_SchoolName"_s)->text(), u"新建小学"_s);
    // The count and the list are checked separately because they are separate variables; a
    // half-done addition could change one and leave the other.
    QCOMPARE(V::C_School_Num, 2);
    QCOMPARE(V::C_School_Name.size(), 2);
    QVERIFY(m_events.isEmpty());
}

void TestClassCreate::schoolBackKeyWaitsForCreation()
{
    // The delay of 300 ms keeps the loading display up long enough for the back key to be pressed
    // while the creation is under way.
    m_service->script(CreateSchoolTag, StandInReply::success(u"<schoolid>779</schoolid>"_s).delayed(300));
    openSchool();
    m_school->part<TextField>(u"txt_SchoolName"_s)->setText(u"新建小学"_s);
    tap(m_school->btn_Create);
    QVERIFY(Show_Loading::isShown());
    m_key->press();
    QVERIFY(m_events.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(m_events, QStringList{FaceEvent::FunNext}, WaitMs);
    // With the reply in, the same key works again and adds FunExit after FunNext. The earlier
    // press was dropped, not stored, or FunExit would have appeared before this one.
    m_key->press();
    QCOMPARE(m_events, (QStringList{FaceEvent::FunNext, FaceEvent::FunExit}));
}

// --- a new class ---------------------------------------------------------------------

void TestClassCreate::yearsFromTheDeviceClock()
{
    openClass();
    // A new form begins with the year list.
    QVERIFY(m_class->sprite_CreateDate);
    // Eight years ending with the clock's own: 2024 down to 2024 - 7 = 2017. The array is compared
    // first, then the drawn rows, so a wrong year and a wrong label fail in different places.
    QCOMPARE(m_class->sprite_CreateDate->arr_CreateDate,
             (QList<int>{2024, 2023, 2022, 2021, 2020, 2019, 2018, 2017}));
    QStringList shown;
    for (DisplayObject *row : m_class->sprite_CreateDate->part(u"mc_Show"_s)->children())
        shown << row->child<TextField>(u"txt_Name"_s)->text();
    QCOMPARE(shown.first(), u"2024年"_s);
    QCOMPARE(shown.last(), u"2017年"_s);
    QCOMPARE(shown.size(), 8);
    QCOMPARE(fieldValue(u"mc_School"_s), u"海淀区实验小学"_s);
}

void TestClassCreate::presetNameCreatesClass()
{
    m_service->script(CreateClassTag, StandInReply::success(u"<clsid>4321</clsid><code>AB12CD</code>"_s));
    openClass();
    chooseYear(0);
    // A year and no name yet: the name step follows.
    QVERIFY(m_class->sprite_ClassName);
    choosePreset(0);
    QVERIFY(!m_class->sprite_ClassName);
    QCOMPARE(fieldValue(u"mc_CreateDate"_s), u"2024年"_s);
    QCOMPARE(fieldValue(u"mc_ClassName"_s), u"2024级一班"_s);

    tapCreateClass();
    QTRY_COMPARE_WITH_TIMEOUT(m_events, QStringList{FaceEvent::FunNext}, WaitMs);
    QVERIFY(!Show_Loading::isShown());
    const QList<RecordedRequest> sent = m_service->requests(CreateClassTag);
    QCOMPARE(sent.size(), 1);
    // The compare covers the order of the fields as well as their values. The year travels twice,
    // alone as yearm and again at the front of clsname.
    QCOMPARE(sent.first().fields, (Fields{{u"uid"_s, Session},
                                          {u"schoolid"_s, QString::number(SchoolId)},
                                          {u"yearm"_s, u"2024"_s},
                                          {u"clsname"_s, u"2024级一班"_s},
                                          {u"identity"_s, u"1"_s}}));
    QCOMPARE(m_class->int_Choose_ClassId, 4321);
    QCOMPARE(m_class->int_Choose_ClassCreateDate, 2024);
    // Until the class exists this member holds the short name, 一班; success replaces it with the
    // full name, which the summary then needs.
    QCOMPARE(m_class->str_Choose_ClassName, u"2024级一班"_s);
    QCOMPARE(m_class->str_Choose_ClassInvitationCode, u"AB12CD"_s);
    // Nothing enters the user's classes before the summary.
    QCOMPARE(V::C_JoinClass_Num, 0);
}

void TestClassCreate::classNameSentAsOneEscapedValue_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("ampersand") << u"A&B班"_s;
    QTest::newRow("angle") << u"<三>班"_s;
    QTest::newRow("emoji") << u"星星班⭐😀"_s;
    QTest::newRow("blanks kept") << u" 三班 "_s;
}

// Follows a typed name instead of a preset. The year is put in front and the rest goes out as
// typed: ' 三班 ' becomes '2024级 三班 ' with both blanks kept.
void TestClassCreate::classNameSentAsOneEscapedValue()
{
    QFETCH(QString, typed);
    m_service->script(CreateClassTag, StandInReply::success(u"<clsid>4322</clsid><code>ZZ99ZZ</code>"_s));
    openClass();
    chooseYear(0);
    m_class->sprite_ClassName->part<TextField>(u"txt_ClassName"_s)->setText(typed);
    tap(m_class->sprite_ClassName->btn_Confirm);
    QVERIFY(!m_class->sprite_ClassName);
    tapCreateClass();
    QTRY_COMPARE_WITH_TIMEOUT(m_events, QStringList{FaceEvent::FunNext}, WaitMs);
    const QList<RecordedRequest> sent = m_service->requests(CreateClassTag);
    QCOMPARE(sent.size(), 1);
    // Index 3 is clsname, after uid, schoolid and yearm.
    QCOMPARE(sent.first().fields.value(3), (QPair<QString, QString>{u"clsname"_s, u"2024级"_s + typed}));
    QVERIFY(sent.first().rawXml.contains(u"<clsname>2024级"_s + typed.toHtmlEscaped() + u"</clsname>"_s));
}

void TestClassCreate::existingNameOpensConfirmation()
{
    // Two listed classes, with the wanted one second, so that the confirmation must take id and
    // code from the matching index and not simply from the first entry.
    setClasses({{3021, u"2024级二班"_s, u"QX7K2M"_s}, {3022, u"2024级三班"_s, u"HT4N8P"_s}});
    openClass();
    chooseYear(0);
    Face_C_Enter_ClassName *names = m_class->sprite_ClassName;
    QVERIFY(names);
    // Typed or preset, the same name is the same class.
    names->part<TextField>(u"txt_ClassName"_s)->setText(u"三班"_s);
    // 三班 with the chosen year gives 2024级三班, which is listed as 3022, so confirming opens the
    // confirmation and leaves the name step open beneath it.
    tap(names->btn_Confirm);
    QVERIFY(names->sprite_Captcha);
    Face_C_JoinClass_Captcha *captcha = names->sprite_Captcha;
    QCOMPARE(captcha->int_Type, 1);
    QCOMPARE(captcha->int_Class_Id, 3022);
    QCOMPARE(captcha->str_InvitationCode, u"HT4N8P"_s);
    QCOMPARE(captcha->str_School_Information, u"北京市北京市海淀区"_s);
    QCOMPARE(captcha->str_School_Name, u"海淀区实验小学"_s);
    QCOMPARE(captcha->str_Class_Name, u"2024级三班"_s);
    QVERIFY(m_service->requests(CreateClassTag).isEmpty());

    // Cancelled: the name step stays with nothing chosen, and the back key is its own.
    captcha->dispatchEvent(FaceEvent::FunExit);
    QVERIFY(!names->sprite_Captcha);
    QVERIFY(m_class->sprite_ClassName);
    // Preset 2 is 三班 again, now reached by its button; the listed class has to be recognised on
    // this way too.
    choosePreset(2);
    QVERIFY(m_class->sprite_ClassName->sprite_Captcha);
    m_class->sprite_ClassName->sprite_Captcha->dispatchEvent(FaceEvent::FunExit);
    m_key->press();
    QVERIFY(!m_class->sprite_ClassName);
    QCOMPARE(m_class->str_Choose_ClassName, QString());
    QCOMPARE(fieldValue(u"mc_ClassName"_s), QString());
}

// The class exists already, so nothing is created: once the confirmation reports FunOver, the name
// step closes and the form ends with FunExit instead of FunNext, which would lead on to the
// summary.
void TestClassCreate::confirmationSentLeavesWizard()
{
    setClasses({{3022, u"2024级三班"_s, u"HT4N8P"_s}});
    openClass();
    chooseYear(0);
    choosePreset(2);
    QVERIFY(m_class->sprite_ClassName->sprite_Captcha);
    m_class->sprite_ClassName->sprite_Captcha->dispatchEvent(FaceEvent::FunOver);
    QVERIFY(!m_class->sprite_ClassName);
    QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
}

void TestClassCreate::schoolCreatedInPassNeverMatches()
{
    // The wizard empties the class list for a school created in this pass;
    // names left from the school looked at before must not count.
    setClasses({{3021, u"2024级一班"_s, u"QX7K2M"_s}});
    // Set after setClasses, so the name stays in the list while the count says there is none. A
    // search that ran over the list's size would find 2024级一班 and open the confirmation.
    V::C_Class_Num = 0;
    openClass();
    chooseYear(0);
    choosePreset(0);
    QVERIFY(!m_class->sprite_ClassName);
    QCOMPARE(m_class->str_Choose_ClassName, u"一班"_s);
}

void TestClassCreate::yearChangeClearsName()
{
    // The listed class is 一班 of 2022. The same preset is therefore free under 2024 and taken under
    // 2022, which shows that the check uses the full name with the year.
    setClasses({{3030, u"2022级一班"_s, u"OLD222"_s}});
    m_service->script(CreateClassTag, StandInReply::success(u"<clsid>4323</clsid><code>NEW333</code>"_s));
    openClass();
    chooseYear(0);
    choosePreset(0);
    QCOMPARE(fieldValue(u"mc_ClassName"_s), u"2024级一班"_s);

    // The same year again keeps the name.
    tap(m_class->part(u"mc_Show.mc_CreateDate"_s));
    chooseYear(0);
    QVERIFY(!m_class->sprite_ClassName);
    QCOMPARE(m_class->str_Choose_ClassName, u"一班"_s);

    // Another year: the name goes and is chosen, and checked, for that year.
    tap(m_class->part(u"mc_Show.mc_CreateDate"_s));
    // Row 2 is 2024 - 2 = 2022. Since the name was dropped with the old year, the name step opens
    // by itself, as it does on a new form.
    chooseYear(2);
    QCOMPARE(fieldValue(u"mc_CreateDate"_s), u"2022年"_s);
    QCOMPARE(fieldValue(u"mc_ClassName"_s), QString());
    QCOMPARE(m_class->str_Choose_ClassName, QString());
    QVERIFY(m_class->sprite_ClassName);
    choosePreset(0);
    QVERIFY(m_class->sprite_ClassName->sprite_Captcha);
    QCOMPARE(m_class->sprite_ClassName->sprite_Captcha->int_Class_Id, 3030);
    m_class->sprite_ClassName->sprite_Captcha->dispatchEvent(FaceEvent::FunExit);
    // 2022级二班 is not listed, so this preset is accepted without a confirmation.
    choosePreset(1);
    QCOMPARE(fieldValue(u"mc_ClassName"_s), u"2022级二班"_s);

    tapCreateClass();
    QTRY_COMPARE_WITH_TIMEOUT(m_events, QStringList{FaceEvent::FunNext}, WaitMs);
    const Fields fields = m_service->requests(CreateClassTag).value(0).fields;
    QCOMPARE(fields.value(2).second, u"2022"_s);
    QCOMPARE(fields.value(3).second, u"2022级二班"_s);
}

// Walks through the gaps in order: no year when the name is tapped, no year when creating, then a
// year but no name. Each tip leads back to the step that is missing.
void TestClassCreate::missingYearOrName()
{
    openClass();
    // The year list left without a choice.
    m_key->press();
    QVERIFY(!m_class->sprite_CreateDate);
    QCOMPARE(m_class->int_Choose_ClassCreateDate, 0);

    tap(m_class->part(u"mc_Show.mc_ClassName"_s));
    QCOMPARE(tipsText(), u"请先选择班级创建时间"_s);
    closeTips();
    QVERIFY(m_class->sprite_CreateDate);
    // Closing the tip reopened the year list. It is left again without a choice, so the create
    // button is tapped with the year still 0 and gives its own wording of the tip.
    m_key->press();

    tapCreateClass();
    QCOMPARE(tipsText(), u"请选择班级创建时间"_s);
    closeTips();
    QVERIFY(m_class->sprite_CreateDate);
    chooseYear(1);
    // Leaving the name step without a name leaves the form without one.
    QVERIFY(m_class->sprite_ClassName);
    m_key->press();
    QVERIFY(!m_class->sprite_ClassName);
    QCOMPARE(fieldValue(u"mc_ClassName"_s), QString());
    tapCreateClass();
    QCOMPARE(tipsText(), u"请输入班级名"_s);
    closeTips();
    QVERIFY(m_class->sprite_ClassName);
    QVERIFY(m_service->requests(CreateClassTag).isEmpty());
}

void TestClassCreate::classFailureKeepsYearAndName_data()
{
    // Besides refusals and broken replies, the rows show that a class needs both its id and a code
    // that is not empty; a reply with just one of them counts as a failure.
    QTest::addColumn<StandInReply>("reply");
    QTest::newRow("refused") << StandInReply::refused(u"班级已存在"_s);
    QTest::newRow("unreadable") << StandInReply::garbage();
    QTest::newRow("no connection") << StandInReply::dropConnection();
    QTest::newRow("no clsid") << StandInReply::success(u"<code>AB12CD</code>"_s);
    QTest::newRow("no code") << StandInReply::success(u"<clsid>4324</clsid>"_s);
    QTest::newRow("empty code") << StandInReply::success(u"<clsid>4324</clsid><code></code>"_s);
}

void TestClassCreate::classFailureKeepsYearAndName()
{
    QFETCH(StandInReply, reply);
    m_service->script(CreateClassTag, reply);
    openClass();
    chooseYear(0);
    choosePreset(4);
    tapCreateClass();
    QTRY_COMPARE_WITH_TIMEOUT(tipsText(), u"创建班级失败"_s, WaitMs);
    QVERIFY(!Show_Loading::isShown());
    closeTips();
    QVERIFY(m_events.isEmpty());
    QCOMPARE(fieldValue(u"mc_CreateDate"_s), u"2024年"_s);
    QCOMPARE(fieldValue(u"mc_ClassName"_s), u"2024级五班"_s);
    // The id stays 0 and the name stays the short 五班: the full name and the id are taken over on
    // success alone, so a second try starts from the same state as the first.
    QCOMPARE(m_class->int_Choose_ClassId, 0);
    QCOMPARE(m_class->str_Choose_ClassName, u"五班"_s);
    QCOMPARE(V::C_JoinClass_Num, 0);

    // Another tap tries again with the same year and name.
    const qsizetype before = m_service->requests(CreateClassTag).size();
    m_service->script(CreateClassTag, StandInReply::success(u"<clsid>4325</clsid><code>OK55OK</code>"_s));
    tapCreateClass();
    QTRY_COMPARE_WITH_TIMEOUT(m_events, QStringList{FaceEvent::FunNext}, WaitMs);
    const QList<RecordedRequest> sent = m_service->requests(CreateClassTag);
    // Counted from the number before the retry, so the check does not depend on how many requests
    // the failed try left behind.
    QCOMPARE(sent.size(), before + 1);
    QCOMPARE(sent.last().fields, sent.first().fields);
}

// --- the summary -----------------------------------------------------------------------

void TestClassCreate::summaryAddsClassAtTheEnd()
{
    // One class the user had before, with arrays longer than the count.
    Face_C_CreateClass_Over::FunAddClass(created(3021, u"2023级一班"_s, 2023, u"QX7K2M"_s));
    // Role 0 and purview 2 differ from the 1 and 0 a founder gets, so overwriting this entry would
    // show. The extra name makes that list two long while the count is 1; the next class must go
    // in at index 1 by the count and replace it there.
    V::C_JoinClass_UserRole[0] = 0;
    V::C_JoinClass_UserPurview[0] = 2;
    V::C_JoinClass_Name.append(u"left over"_s);

    // Showing a summary is what adds its class, so two summaries in turn take the count from 1 to
    // 3. The stage is rebuilt between them, and m_over ends up holding the second one, whose texts
    // are read below.
    for (const auto &[id, name] : QList<QPair<int, QString>>{{4321, u"2024级一班"_s}, {4322, u"2024级二班"_s}}) {
        tearDownStage(m_over);
        setUpStage(ScreenHeight);
        m_over = new Face_C_CreateClass_Over;
        host(m_over);
        m_over->FunShow(created(id, name, 2024, u"CODE%1"_s.arg(id)));
    }
    QCOMPARE(V::C_JoinClass_Num, 3);
    QCOMPARE(V::C_JoinClass_Id, (QList<int>{3021, 4321, 4322}));
    QCOMPARE(V::C_JoinClass_Name, (QStringList{u"2023级一班"_s, u"2024级一班"_s, u"2024级二班"_s}));
    QCOMPARE(V::C_JoinClass_CreateDate.value(2), 2024);
    QCOMPARE(V::C_JoinClass_InvitationCode.value(2), u"CODE4322"_s);
    QCOMPARE(V::C_JoinClass_SchoolId.value(2), SchoolId);
    QCOMPARE(V::C_JoinClass_CityName.value(2), u"北京市"_s);
    QCOMPARE(V::C_JoinClass_CountyId.value(2), CountyId);
    QCOMPARE(V::C_JoinClass_UserRole, (QList<int>{0, 1, 1}));
    QCOMPARE(V::C_JoinClass_UserPurview, (QList<int>{2, 0, 0}));
    // The new entry brings its member list with it: the creator alone, with the id and nickname
    // that init put into Var_Basic.
    const ClassMemberRecord &members = *V::C_JoinClass_MemberData.value(2);
    QCOMPARE(members.membernum, 1);
    QCOMPARE(members.memberid, QList<int>{UserId});
    QCOMPARE(members.membername, QStringList{u"王小明"_s});
    QCOMPARE(members.memberrole, QList<int>{1});
    QCOMPARE(members.memberpurview, QList<int>{0});

    const auto text = [this](const char *name) {
        const TextField *field = m_over->part<TextField>(QLatin1String(name));
        return field ? field->text() : u"<missing>"_s;
    };
    QCOMPARE(text("txt_SchoolInformation"), u"北京市北京市海淀区"_s);
    QCOMPARE(text("txt_SchoolName"), u"海淀区实验小学"_s);
    QCOMPARE(text("txt_ClassName"), u"2024级二班"_s);
    QCOMPARE(text("txt_Year"), u"2024"_s);
    QCOMPARE(text("txt_InvitationCode"), u"CODE4322"_s);
    QCOMPARE(m_over->btn_EnterClass->y(), 720.0);
}

void TestClassCreate::enterClassOpensFounderRoom()
{
    Face_C_CreateClass_Over::FunAddClass(created(3021, u"2023级一班"_s, 2023, u"QX7K2M"_s));
    m_over = new Face_C_CreateClass_Over;
    host(m_over);
    listen(m_over, {FaceEvent::FunEnterClass});
    m_over->FunShow(created(4321, u"2024级一班"_s, 2024, u"AB12CD"_s));
    tap(m_over->btn_EnterClass);
    QCOMPARE(m_events, QStringList{FaceEvent::FunEnterClass});
    // An index into the user's classes, not an id: 3021 was added first at 0, so the class of the
    // summary sits at 1.
    QCOMPARE(V::C_NowShow_Class, 1);

    // What the wizard's controller then builds, without a request.
    m_room = new Show_C_Information([] {}, this);
    QVERIFY(m_room->sprite_Information);
    // The room has turned the index 1 into the class at that place, 4321. Its role, purview and
    // member count, read next, come from the entry the summary added.
    QCOMPARE(V::C_NowShow_Id, 4321);
    QVERIFY(Face_C_Information::FunManageButtons(V::C_NowShow_UserRole, V::C_NowShow_UserPurview,
                                                 V::C_NowShow_Member_Num, 0)
                .contains(Face_C_Information::DeleteClass));
    QStringList captions;
    DisplayObject *buttons = m_room->sprite_Information->part(u"mc_Management.mc_Show"_s);
    QVERIFY(buttons);
    for (DisplayObject *child : buttons->children()) {
        if (auto *field = child->child<TextField>(u"txt_Name"_s))
            captions << field->text();
    }
    // On failure the captions found are printed, which tells an absent button from a changed
    // label.
    QVERIFY2(captions.contains(u"删除班级"_s), qPrintable(captions.join(u',')));
    // No class list was fetched: the entry made by the summary has to be complete enough for the
    // room to open from it.
    QVERIFY(m_service->requests(u"user.CG_GetClassInfo"_s).isEmpty());
}

// --- the stand-in ----------------------------------------------------------------------

void TestClassCreate::standInCreatesSchool()
{
    // Asked directly, with no service or screen between, and built anew here, so schools founded
    // in this test stay in it.
    DemoClasses world;
    QVERIFY(world.read(demoXml().toUtf8(), u"test"_s));
    // The world is captured by reference because each school founded must be known to the later
    // calls.
    const auto create = [&world](const QString &area, const QString &name) {
        return world.reply(CreateSchoolTag, {{u"uid"_s, u"s"_s}, {u"areaid"_s, area}, {u"school"_s, name}}, UserId);
    };
    const auto schoolId = [](const StandInReply &reply) {
        return ReplyEnvelope::fromXml(reply.replyXml().toUtf8()).number(u"schoolid"_s);
    };
    const StandInReply first = create(u"110108"_s, u"新建小学"_s);
    QVERIFY(schoolId(first) > 0);
    // The county's schools, its classes' and the one just founded, refuse their names.
    QCOMPARE(ReplyEnvelope::fromXml(create(u"110108"_s, u"新建小学"_s).replyXml().toUtf8()).status(),
             ReplyEnvelope::Status::Refused);
    // This name comes from the class in demoXml, whose areaid is the same county; no separate
    // school entry is needed for it to count as taken.
    QCOMPARE(ReplyEnvelope::fromXml(create(u"110108"_s, u"海淀区实验小学"_s).replyXml().toUtf8()).status(),
             ReplyEnvelope::Status::Refused);
    // Another county, a name differing by case or blanks: new schools.
    const StandInReply other = create(u"110105"_s, u"新建小学"_s);
    QVERIFY(schoolId(other) > 0);
    QVERIFY(schoolId(other) != schoolId(first));
    QVERIFY(schoolId(create(u"110108"_s, u"新建小学 "_s)) > 0);
    QVERIFY(schoolId(create(u"110108"_s, u"   "_s)) > 0);
    // The line between empty and blank is the one the wizard draws: an empty name is refused,
    // three blanks found a school.
    QCOMPARE(ReplyEnvelope::fromXml(create(u"110108"_s, QString()).replyXml().toUtf8()).status(), ReplyEnvelope::Status::Refused);
}

void TestClassCreate::standInCreatesClass()
{
    DemoClasses world;
    QVERIFY(world.read(demoXml().toUtf8(), u"test"_s));
    // The year is sent as 2024 even for a name of another year, so a refusal of 2023级一班 below can
    // rest on the full name alone.
    const auto create = [&world](const QString &school, const QString &name) {
        return ReplyEnvelope::fromXml(world.reply(CreateClassTag,
                                                  {{u"uid"_s, u"s"_s}, {u"schoolid"_s, school}, {u"yearm"_s, u"2024"_s},
                                                   {u"clsname"_s, name}, {u"identity"_s, u"1"_s}},
                                                  UserId)
                                          .replyXml().toUtf8());
    };
    const ReplyEnvelope made = create(u"1108"_s, u"2024级一班"_s);
    QCOMPARE(made.status(), ReplyEnvelope::Status::Done);
    const int id = made.number(u"clsid"_s);
    const QString code = made.text(u"code"_s);
    QVERIFY(id > 0);
    QCOMPARE(code.size(), 6);
    QVERIFY(code != u"QX7K2M"_s);
    // A full name the school holds is refused, the same name elsewhere is not.
    QCOMPARE(create(u"1108"_s, u"2024级一班"_s).status(), ReplyEnvelope::Status::Refused);
    QCOMPARE(create(u"1108"_s, u"2023级一班"_s).status(), ReplyEnvelope::Status::Refused);
    // School 1200 does not occur in demoXml, yet a class can be created in it. Its code must
    // differ from the first one's, since a code has to point to one class.
    const ReplyEnvelope elsewhere = create(u"1200"_s, u"2024级一班"_s);
    QCOMPARE(elsewhere.status(), ReplyEnvelope::Status::Done);
    QVERIFY(elsewhere.text(u"code"_s) != code);

    // The class list follows: the creator is its founder and teacher.
    const ReplyEnvelope list = ReplyEnvelope::fromXml(
        world.reply(u"user.CG_GetClassInfo"_s, {{u"uid"_s, u"s"_s}}, UserId).replyXml().toUtf8());
    QStringList found;
    for (const QDomElement &cls : ReplyEnvelope::childrenOf(list.root(), u"cls"_s)) {
        // The user now belongs to more than one class: the one in demoXml, the one made here and
        // the one elsewhere. The id picks out the one under test.
        if (ReplyEnvelope::numberOf(cls, u"clsid"_s) != id)
            continue;
        // Texts and members are flattened into one list, so the single compare below also fails on
        // a second member or a repeated class. The last entry reads id 10001, identity 1 as sent
        // on creation, role 0.
        found << ReplyEnvelope::textOf(cls, u"clsname"_s) << ReplyEnvelope::textOf(cls, u"createdt"_s)
              << ReplyEnvelope::textOf(cls, u"code"_s) << ReplyEnvelope::textOf(cls, u"schoolname"_s);
        for (const QDomElement &member : ReplyEnvelope::childrenOf(cls, u"member"_s))
            found << u"%1/%2/%3"_s.arg(ReplyEnvelope::textOf(member, u"memberid"_s),
                                       ReplyEnvelope::textOf(member, u"memberidentity"_s),
                                       ReplyEnvelope::textOf(member, u"memberrole"_s));
    }
    QCOMPARE(found, (QStringList{u"2024级一班"_s, u"2024"_s, code, u"海淀区实验小学"_s, u"10001/1/0"_s}));
}

QUELVA_TEST_MAIN(TestClassCreate)
#include "tst_class_create.moc"
