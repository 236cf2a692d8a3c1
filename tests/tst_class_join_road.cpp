// A new guest account along joining and founding with real taps against the
// demo service: a join request by invitation code from the hub's class tab,
// the finder down to a county without schools, a school and a class founded,
// the summary and the new class's room; the demo founder then finds the
// request. Also the finder to an existing class, a class name that exists
// already, and the finder's back moves between its real steps.
#include "Class/Face/Face_C_Choose_City.h"
#include "Class/Face/Face_C_Choose_Class.h"
#include "Class/Face/Face_C_Choose_County.h"
#include "Class/Face/Face_C_Choose_CreateDate.h"
#include "Class/Face/Face_C_Choose_Province.h"
#include "Class/Face/Face_C_Choose_School.h"
#include "Class/Face/Face_C_Create.h"
#include "Class/Face/Face_C_CreateClass_Over.h"
#include "Class/Face/Face_C_Create_Class.h"
#include "Class/Face/Face_C_Create_School.h"
#include "Class/Face/Face_C_Detail.h"
#include "Class/Face/Face_C_Enter_ClassName.h"
#include "Class/Face/Face_C_Information.h"
#include "Class/Face/Face_C_JoinClass.h"
#include "Class/Face/Face_C_JoinClass_Captcha.h"
#include "Class/Face/Face_C_JoinClass_Lister.h"
#include "Class/Var_Class.h"
#include "HomePage/Face/Face_HomePage.h"
#include "HomePage/Show/Show_HomePage.h"
#include "HomePage/Var_HomePage.h"
#include "Platform/BackKey.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Net/Net_Stroll.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Basic.h"
#include "Public/Var/Var_Net.h"
#include "standin/StandInService.h"
#include "support/DemoRoadFixture.h"
#include "support/RoadParts.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <memory>

namespace {

using namespace Qt::StringLiterals;
using V = Var_Class;

// These four constants describe one class as the demo service holds it, plus the name the guest
// gives. The class name finds a card or row, the code is typed into the join screen, and the id is
// kept as text and turned into a number for each comparison. A change in the demo data has to be
// followed here.
const QString FounderClass = u"三年级（2）班"_s;
const QString FounderCode = u"HT4N8P"_s;
const QString FounderClassId = u"3088"_s;
const QString Applicant = u"王小乐"_s;

using TestSupport::gone;
using TestSupport::rowsOf;
using TestSupport::textOf;
using TestSupport::tipsOver;

// Gives the names in card order, which guestJoinsThenFounds relies on when it expects the new
// class last. A null list gives no names, so a comparison fails instead of crashing.
QStringList classNames(const Face_C_Detail *list)
{
    QStringList names;
    // One branch of the conditional is a temporary, so the loop runs over its own copy of the
    // list, which lives until the loop ends.
    for (const QPointer<MovieClip> &card : list ? list->arr_Class_Movie : QList<QPointer<MovieClip>>{})
        names << textOf(card, u"txt_ClassName"_s);
    return names;
}

} // namespace

// QObject has to stay the first base, as moc requires it. The screen helpers return null on a
// timeout, and the void helpers check with QVERIFY, which leaves only the helper itself. A test
// therefore checks again what a helper should have brought about before it builds on it.
class TestClassJoinRoad : public QObject, public DemoRoadFixture
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase once, and init and cleanup around each test function and each
    // data row, so every row of the back-key tests starts with a fresh road and a new guest.
    void initTestCase();
    void init();
    void cleanup();

    void guestJoinsThenFounds();
    void existingClassFound();
    void existingNameOffersJoining();
    void backThroughTheSteps_data();
    void backThroughTheSteps();
    void joinScreenTakesTheKeyBack_data();
    void joinScreenTakesTheKeyBack();
    void summaryLeftByTheKey();
    void ownClassesTurnedAway();

private:
    // A new guest account on the hub, its class tab tapped; the class list.
    Face_C_Detail *openGuestList();
    // From the class list, the join screen.
    Face_C_JoinClass *openJoin();
    // From the class list, through the join screen, the finder's province step.
    Face_C_Create *openWizard();
    // Taps the row of that name and waits for the overlay to go.
    void chooseRow(CreateChooseList *list, const QString &name);
    // Types a name into the confirmation, confirms and closes the success tip.
    void confirmJoin(Face_C_JoinClass_Captcha *captcha);
    // Founds a school in the create-school step; the create-class step follows.
    void foundSchool(const QString &name);
    // In the create-class step: the newest year and a preset name.
    void chooseYearAndPreset(Face_C_Create_Class *step, int preset);
    void tapCreateClass(Face_C_Create_Class *step);
    // The class list once the wizard or join screen left for it.
    Face_C_Detail *waitList();
    void closeTips(DisplayObject *view, const QString &text);
    MovieClip *button(Face_C_Information *room, const QString &caption) const;
};

void TestClassJoinRoad::initTestCase()
{
    initRoad(TestSupport::Device::Clock | TestSupport::Device::Keyboard);
}

void TestClassJoinRoad::init()
{
    // A failed check in init makes Qt Test skip the test function, so no test runs on a road that
    // was not set up.
    QVERIFY(setUpRoad());
    // A guest has no nickname until it gives one.
    Var_Basic::User_NickName.clear();
}

void TestClassJoinRoad::cleanup()
{
    tearDownRoad();
}

// Goes from sign-in through the hub to the class list, each stage waited for before the next tap.
// It returns null as soon as one stage runs out of time.
Face_C_Detail *TestClassJoinRoad::openGuestList()
{
    // The flag is shared with the callback, not a plain local: a sign-in that ends after the wait
    // has given up would otherwise write to a variable that no longer exists.
    const auto signedIn = std::make_shared<bool>(false);
    // Only the first callback is given. A sign-in that does not call it shows simply as the wait
    // running out.
    new Net_Stroll([signedIn] { *signedIn = true; }, {});
    if (!QTest::qWaitFor([signedIn] { return *signedIn; }, WaitMs))
        return nullptr;
    new Show_HomePage(Show_Face::fun_Show_Remove, Face_Parents::sprite_Parents);
    // Both are needed: the load state says that the hub's data has come, the face that there is
    // something to tap. The idle wait is last, so that the tap below does not fall into a
    // transition.
    if (!QTest::qWaitFor([this] {
            return Var_Net::Net_HomePage_Success == int(LoadState::Loaded) && shown<Face_HomePage>() != nullptr;
        }, WaitMs) || !waitIdle())
        return nullptr;
    // A guarded pointer, because the hub goes away while the wait below still asks about it; it
    // then reads as null instead of dangling.
    QPointer<Face_HomePage> home = shown<Face_HomePage>();
    tap(home->part(u"mc_Down.mc_Class"_s));
    if (!QTest::qWaitFor([this, home] { return shown<Face_C_Detail>() != nullptr && gone(home.data()); }, WaitMs)
        || !waitIdle())
        return nullptr;
    return shown<Face_C_Detail>();
}

// Works from either state of the list, so tests can call it again after a class has been joined or
// founded, as ownClassesTurnedAway does.
Face_C_JoinClass *TestClassJoinRoad::openJoin()
{
    Face_C_Detail *list = shown<Face_C_Detail>();
    if (!list)
        return nullptr;
    // The big button while the list is empty, the top bar's "加入" after.
    DisplayObject *opener = list->btn_AddClass && list->btn_AddClass->isVisible()
                                ? static_cast<DisplayObject *>(list->btn_AddClass.data())
                                : TestSupport::findShown(list, u"mc_OtherBtn"_s);
    if (!opener)
        return nullptr;
    tap(opener);
    if (!QTest::qWaitFor([this] { return shown<Face_C_JoinClass>() != nullptr; }, WaitMs) || !waitIdle())
        return nullptr;
    return shown<Face_C_JoinClass>();
}

// The finder has no opener of its own on the class list here; it is reached by the search button
// of the join screen. The wait asks for the province step as well as the wizard, since callers
// pass that step to chooseRow at once.
Face_C_Create *TestClassJoinRoad::openWizard()
{
    Face_C_JoinClass *join = openJoin();
    if (!join)
        return nullptr;
    tap(join->btn_Search);
    if (!QTest::qWaitFor([this] { return shown<Face_C_Create>() && shown<Face_C_Create>()->sprite_ChooseProvince; },
                         WaitMs)
        || !waitIdle())
        return nullptr;
    return shown<Face_C_Create>();
}

// A missing row fails with the wanted name in the message. The next step is not checked here,
// because it depends on the row: a county leads to its schools or straight to founding one.
void TestClassJoinRoad::chooseRow(CreateChooseList *list, const QString &name)
{
    QVERIFY(list);
    MovieClip *row = nullptr;
    // The loop does not stop at a match, so of two rows with the same name the last would be
    // tapped. The const view keeps the shared list from detaching.
    for (const QPointer<MovieClip> &r : std::as_const(list->arr_Movie)) {
        if (textOf(r, u"txt_Name"_s) == name)
            row = r;
    }
    QVERIFY2(row, qPrintable(name));
    tap(row);
    QVERIFY(waitIdle());
}

// Serves the confirmation wherever it opened: over the join screen, the class step or the name
// step. Any tip ends the wait and its text is not compared, so the callers prove the join by the
// waiting request in the class list.
void TestClassJoinRoad::confirmJoin(Face_C_JoinClass_Captcha *captcha)
{
    QVERIFY(captcha);
    captcha->part<TextField>(u"mc_Panel.txt_Name"_s)->setText(Applicant);
    tap(captcha->btn_Confirm);
    QTRY_VERIFY_WITH_TIMEOUT(captcha->sprite_Tips, WaitMs);
    QVERIFY(waitIdle());
    // Closing the tip may take the confirmation with it, so nothing reads the captcha after this
    // tap.
    tap(captcha->sprite_Tips->sprite_Tips->findByPath(u"mc_Show.mc_Choose0"_s));
}

// The wizard must already stand on its create-school step. Reaching the create-class step is the
// sign that the service has answered.
void TestClassJoinRoad::foundSchool(const QString &name)
{
    Face_C_Create *wizard = shown<Face_C_Create>();
    QVERIFY(wizard && wizard->sprite_CreateSchool);
    wizard->sprite_CreateSchool->part<TextField>(u"txt_SchoolName"_s)->setText(name);
    tap(wizard->sprite_CreateSchool->btn_Create);
    QTRY_VERIFY_WITH_TIMEOUT(wizard->sprite_CreateClass, WaitMs);
    QVERIFY(waitIdle());
}

// The preset is the number at the end of the button's name: 0 gives a name ending in 一班, 1 one
// ending in 二班. The chosen year can be read from the step afterwards and goes in front of it.
void TestClassJoinRoad::chooseYearAndPreset(Face_C_Create_Class *step, int preset)
{
    QVERIFY(step);
    // A new form begins with the year list; a year chosen, the name step.
    QVERIFY(step->sprite_CreateDate);
    // The first child is the newest year. There is no wait after the tap: the year list has to be
    // gone and the name step up by the time the tap returns.
    tap(step->sprite_CreateDate->part(u"mc_Show"_s)->children().value(0));
    QVERIFY(!step->sprite_CreateDate);
    QVERIFY(step->sprite_ClassName);
    tap(step->sprite_ClassName->part(u"btn_ClassName%1"_s.arg(preset)));
}

// Kept apart from the choice of year and name, so that a test can read the chosen year from the
// step before founding may take the step away.
void TestClassJoinRoad::tapCreateClass(Face_C_Create_Class *step)
{
    QVERIFY(step);
    QVERIFY(step->btn_Create);
    tap(step->btn_Create);
}

// Waits only for the list to be up and idle. The screen that was left may still be waiting for its
// deletion, which is why the callers ask for gone() separately.
Face_C_Detail *TestClassJoinRoad::waitList()
{
    if (!QTest::qWaitFor([this] { return shown<Face_C_Detail>() != nullptr; }, WaitMs) || !waitIdle())
        return nullptr;
    return shown<Face_C_Detail>();
}

void TestClassJoinRoad::closeTips(DisplayObject *view, const QString &text)
{
    QVERIFY(view);
    QTRY_VERIFY_WITH_TIMEOUT(tipsOver(view) && tipsOver(view)->str_Tips == text, WaitMs);
    QVERIFY(waitIdle());
    tap(tipsOver(view)->sprite_Tips->findByPath(u"mc_Show.mc_Choose0"_s));
}

// The buttons of the management tab depend on who looks at the room, so the tests use their
// captions as proof of the user's rights. Returns null when no button has the caption, also
// without a room.
MovieClip *TestClassJoinRoad::button(Face_C_Information *room, const QString &caption) const
{
    for (MovieClip *b : rowsOf(room ? room->part(u"mc_Management.mc_Show"_s) : nullptr, u"txt_Name"_s)) {
        if (textOf(b, u"txt_Name"_s) == caption)
            return b;
    }
    return nullptr;
}

// --- the road -------------------------------------------------------------------

void TestClassJoinRoad::guestJoinsThenFounds()
{
    QPointer<Face_C_Detail> list = openGuestList();
    QVERIFY(list);
    QVERIFY(list->arr_Class_Movie.isEmpty());
    // Taken now because the second half of the test signs in as the founder, after which User_Id
    // is no longer the guest's. It is looked for at the end among the applicants' ids.
    const QString guestId = QString::number(Var_Basic::User_Id);

    // A code typed: the class it names, in the confirmation.
    QPointer<Face_C_JoinClass> join = openJoin();
    QVERIFY(join);
    join->part<TextField>(u"mc_Code.txt_Code"_s)->setText(FounderCode);
    tap(join->btn_Apply);
    QTRY_VERIFY_WITH_TIMEOUT(join->sprite_Captcha, WaitMs);
    QVERIFY(waitIdle());
    // Only the code was typed; the name and the id must have come from looking it up.
    QCOMPARE(join->sprite_Captcha->str_Class_Name, FounderClass);
    QCOMPARE(join->sprite_Captcha->int_Class_Id, FounderClassId.toInt());
    confirmJoin(join->sprite_Captcha);
    list = waitList();
    QVERIFY(list);
    // The old screen may be deleted a little after the list appears, so this is retried instead of
    // checked once.
    QTRY_VERIFY(gone(join.data()));
    // Until the founder approves it, the class stands among the waiting requests and not among the
    // guest's classes.
    QCOMPARE(list->arr_UnJoin_Movie.size(), 1);
    QVERIFY(list->arr_Class_Movie.isEmpty());

    // The finder down to a county without schools: founding one at once.
    QPointer<Face_C_Create> wizard = openWizard();
    QVERIFY(wizard);
    chooseRow(wizard->sprite_ChooseProvince, u"北京市"_s);
    QVERIFY(wizard->sprite_ChooseCity);
    // The city's name is not fixed here, its first row is taken. With no rows the empty name makes
    // chooseRow fail with a message, where first() on an empty list would assert.
    chooseRow(wizard->sprite_ChooseCity, wizard->sprite_ChooseCity->arr_Movie.isEmpty()
                                             ? QString()
                                             : textOf(wizard->sprite_ChooseCity->arr_Movie.first(), u"txt_Name"_s));
    QVERIFY(wizard->sprite_ChooseCounty);
    chooseRow(wizard->sprite_ChooseCounty, u"丰台区"_s);
    QVERIFY(wizard->sprite_CreateSchool);
    // The name holds characters that mean something in markup, spaces, and an emoji that takes two
    // UTF-16 units. It has to come back unchanged in the wizard and again in the summary.
    const QString school = u"丰台区 <新苗> & 小学 🌱"_s;
    // Forgets the requests recorded so far, so that the count of one below belongs to this step
    // alone.
    m_service->clear();
    foundSchool(school);
    QCOMPARE(m_service->requests(u"user.CG_CreateSchool"_s).size(), 1);
    QCOMPARE(wizard->str_Choose_SchoolName, school);

    // A class of the newest year named by the first preset.
    QPointer<Face_C_Create_Class> step = wizard->sprite_CreateClass;
    chooseYearAndPreset(step, 0);
    // Read before the class is founded, while the step is sure to exist. It then gives the
    // expected name, for example 2025级一班 for 2025.
    const int year = step->int_Choose_ClassCreateDate;
    QVERIFY(year > 0);
    tapCreateClass(step);
    QTRY_VERIFY_WITH_TIMEOUT(wizard->sprite_CreateClassOver, WaitMs);
    QVERIFY(waitIdle());
    QPointer<Face_C_CreateClass_Over> over = wizard->sprite_CreateClassOver;
    const QString className = u"%1级一班"_s.arg(year);
    QCOMPARE(textOf(over->screen(), u"txt_ClassName"_s), className);
    QCOMPARE(textOf(over->screen(), u"txt_SchoolName"_s), school);
    QCOMPARE(textOf(over->screen(), u"txt_Year"_s), QString::number(year));
    // Held for the room below, which has to show the very same code; here only its length of six
    // characters is known.
    const QString code = textOf(over->screen(), u"txt_InvitationCode"_s);
    QCOMPARE(code.size(), 6);
    // Taken from the wizard before the tap that leaves it; the room opened next must carry this
    // id.
    const int newId = wizard->int_Choose_ClassId;
    QVERIFY(newId > 0);

    // Its room, the guest its founder.
    tap(over->btn_EnterClass);
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_C_Information>(), WaitMs);
    QPointer<Face_C_Information> room = shown<Face_C_Information>();
    // The room is on show before its own exchanges are done, so they are waited out before its
    // code is compared.
    QVERIFY(TestSupport::endExchanges(WaitMs));
    QVERIFY(waitIdle());
    QTRY_VERIFY(gone(wizard.data()));
    QCOMPARE(V::C_NowShow_Id, newId);
    QCOMPARE(textOf(room->part(u"mc_Information"_s), u"txt_Code"_s), code);
    tap(room->part(u"mc_Down.mc_Tab4"_s));
    QCOMPARE(room->int_ShowType, 4);
    // The delete button stands for the founder's rights: it shows that the guest came into the
    // room as its founder and not as a plain member.
    QVERIFY(button(room, u"删除班级"_s));

    // Back on the list, the new class last and the request still waiting.
    QVERIFY(waitIdle());
    m_key->press();
    list = waitList();
    QVERIFY(list);
    QTRY_VERIFY(gone(room.data()));
    // With no classes the index is -1, for which value() gives an empty string, so the comparison
    // fails cleanly.
    QCOMPARE(classNames(list).value(classNames(list).size() - 1), className);
    QCOMPARE(list->arr_UnJoin_Movie.size(), 1);

    // The demo founder finds the guest's request in his class: signed in
    // afresh, as after a sign-out, with nothing of the guest's loaded.
    QVERIFY(waitIdle());
    // Constructed for its effect alone. The load states are static, so what the constructor sets
    // outlasts the temporary.
    Var_Net();
    QVERIFY(openHub());
    QVERIFY(waitIdle());
    QPointer<Face_HomePage> home = shown<Face_HomePage>();
    tap(home->part(u"mc_Down.mc_Class"_s));
    list = waitList();
    QVERIFY(list);
    // Found by name and not by position, as the founder may have other classes. A missing card
    // stays null and fails the check below.
    MovieClip *card = nullptr;
    for (const QPointer<MovieClip> &c : std::as_const(list->arr_Class_Movie)) {
        if (textOf(c, u"txt_ClassName"_s) == FounderClass)
            card = c;
    }
    QVERIFY(card);
    tap(card);
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_C_Information>(), WaitMs);
    room = shown<Face_C_Information>();
    QVERIFY(TestSupport::endExchanges(WaitMs));
    QVERIFY(waitIdle());
    tap(room->part(u"mc_Down.mc_Tab4"_s));
    tap(button(room, u"申请加入班级信息"_s));
    QPointer<Face_C_JoinClass_Lister> lister = room->sprite_JoinClass_Lister;
    QVERIFY(lister);
    QStringList applicants;
    for (const QPointer<MovieClip> &row : std::as_const(lister->arr_Movie))
        applicants << textOf(row, u"txt_Name"_s);
    // Asks only whether the applicant is among the rows, since the class may hold other requests
    // too.
    QVERIFY2(applicants.contains(Applicant), qPrintable(applicants.join(u',')));
    // One name for each row, so nothing left over from an earlier, longer list is counted. The id
    // below then ties the request to the guest's account, as a name alone could belong to someone
    // else.
    QCOMPARE(V::C_JoinClassLister_MemberName.size(), applicants.size());
    QVERIFY(V::C_JoinClassLister_MemberId.contains(guestId.toInt()));
}

// The same join as by typed code, but reached through province, city, county, school and class.
// The request must look the same in the list afterwards.
void TestClassJoinRoad::existingClassFound()
{
    QVERIFY(openGuestList());
    QPointer<Face_C_Create> wizard = openWizard();
    QVERIFY(wizard);
    chooseRow(wizard->sprite_ChooseProvince, u"北京市"_s);
    chooseRow(wizard->sprite_ChooseCity, textOf(wizard->sprite_ChooseCity->arr_Movie.value(0), u"txt_Name"_s));
    chooseRow(wizard->sprite_ChooseCounty, u"海淀区"_s);
    QVERIFY(wizard->sprite_ChooseSchool);
    chooseRow(wizard->sprite_ChooseSchool, u"海淀区实验小学"_s);
    QPointer<Face_C_Choose_Class> classes = wizard->sprite_ChooseClass;
    QVERIFY(classes);
    chooseRow(classes, FounderClass);
    QPointer<Face_C_JoinClass_Captcha> captcha = classes->sprite_Captcha;
    QVERIFY(captcha);
    // Type 0 is the confirmation opened from the class rows; the one offered for a name that
    // exists already has type 1.
    QCOMPARE(captcha->int_Type, 0);
    QCOMPARE(captcha->int_Class_Id, FounderClassId.toInt());
    // Nobody typed a code on this way, so the class step must have handed it over with the id and
    // the name.
    QCOMPARE(captcha->str_InvitationCode, FounderCode);
    confirmJoin(captcha);
    QPointer<Face_C_Detail> list = waitList();
    QVERIFY(list);
    QTRY_VERIFY(gone(wizard.data()));
    QCOMPARE(list->arr_UnJoin_Movie.size(), 1);
    QVERIFY(list->arr_Class_Movie.isEmpty());
    // Nothing was cleared since the start of the test, so this count covers all of it: one tap on
    // confirm, one join request.
    QCOMPARE(m_service->requests(u"user.CG_InvitationCode"_s).size(), 1);
}

void TestClassJoinRoad::existingNameOffersJoining()
{
    QVERIFY(openGuestList());
    QPointer<Face_C_Create> wizard = openWizard();
    QVERIFY(wizard);
    chooseRow(wizard->sprite_ChooseProvince, u"北京市"_s);
    chooseRow(wizard->sprite_ChooseCity, textOf(wizard->sprite_ChooseCity->arr_Movie.value(0), u"txt_Name"_s));
    chooseRow(wizard->sprite_ChooseCounty, u"朝阳区"_s);
    chooseRow(wizard->sprite_ChooseSchool, u"朝阳区芳草地小学"_s);
    // Its class list has 2022级一班: founding another under that name is
    // offered as joining it.
    QVERIFY(wizard->sprite_ChooseClass);
    tap(wizard->sprite_ChooseClass->sprite_CreateBtn);
    QPointer<Face_C_Create_Class> step = wizard->sprite_CreateClass;
    QVERIFY(step);
    QVERIFY(step->sprite_CreateDate);
    // The years and the children on show run in the same order, so the index found here also picks
    // the row to tap. A year that is not offered gives -1 and stops the test.
    const int row = step->sprite_CreateDate->arr_CreateDate.indexOf(2022);
    QVERIFY(row >= 0);
    tap(step->sprite_CreateDate->part(u"mc_Show"_s)->children().value(row));
    QPointer<Face_C_Enter_ClassName> names = step->sprite_ClassName;
    QVERIFY(names);
    // Year 2022 with preset 0 makes 2022级一班, a class this school already has, so the tap opens the
    // confirmation in place of setting the name.
    tap(names->part(u"btn_ClassName0"_s));
    QPointer<Face_C_JoinClass_Captcha> captcha = names->sprite_Captcha;
    QVERIFY(captcha);
    QCOMPARE(captcha->int_Type, 1);
    QCOMPARE(captcha->str_Class_Name, u"2022级一班"_s);
    QCOMPARE(captcha->int_Class_Id, 3103);

    // Cancelled, the name step has the key again; then joined after all.
    QVERIFY(waitIdle());
    // The key must close only the confirmation. The name step under it stays, and the same preset
    // has to bring the offer up a second time.
    m_key->press();
    QVERIFY(!names->sprite_Captcha);
    QVERIFY(step->sprite_ClassName);
    tap(names->part(u"btn_ClassName0"_s));
    QVERIFY(names->sprite_Captcha);
    // From here on only what the second confirmation sends is counted: one join request and no
    // founding of a class.
    m_service->clear();
    confirmJoin(names->sprite_Captcha);
    QPointer<Face_C_Detail> list = waitList();
    QVERIFY(list);
    QTRY_VERIFY(gone(wizard.data()));
    QCOMPARE(list->arr_UnJoin_Movie.size(), 1);
    QVERIFY(m_service->requests(u"user.CG_CreateClass"_s).isEmpty());
    const QList<RecordedRequest> sent = m_service->requests(u"user.CG_InvitationCode"_s);
    QCOMPARE(sent.size(), 1);
}

// Each path names the rows to tap from the province down, and an empty string takes the first row.
// The length of the path decides the depth reached, except where a county has no schools or a
// school no classes: there the wizard goes on to founding by itself.
void TestClassJoinRoad::backThroughTheSteps_data()
{
    QTest::addColumn<QStringList>("path"); // province, city, county, school: the rows tapped
    QTest::addColumn<QString>("at");       // the step reached
    QTest::addColumn<QString>("back");     // the step the back key leads to, "list" for the class list
    QTest::newRow("city to province") << QStringList{u"北京市"_s} << u"city"_s << u"province"_s;
    QTest::newRow("county to city") << QStringList{u"北京市"_s, u""_s} << u"county"_s << u"city"_s;
    QTest::newRow("school to county") << QStringList{u"北京市"_s, u""_s, u"海淀区"_s} << u"school"_s << u"county"_s;
    QTest::newRow("class to school") << QStringList{u"北京市"_s, u""_s, u"海淀区"_s, u"中关村第一小学"_s}
                                     << u"class"_s << u"school"_s;
    QTest::newRow("new school to county") << QStringList{u"北京市"_s, u""_s, u"丰台区"_s} << u"createSchool"_s
                                          << u"county"_s;
    // A school without classes skips the class step, and from the founding form the key leaves the
    // wizard instead of going back to the schools.
    QTest::newRow("new class leaves") << QStringList{u"北京市"_s, u""_s, u"海淀区"_s, u"海淀区育新小学"_s}
                                      << u"createClass"_s << u"list"_s;
    QTest::newRow("province leaves") << QStringList{} << u"province"_s << u"list"_s;
}

void TestClassJoinRoad::backThroughTheSteps()
{
    QFETCH(QStringList, path);
    QFETCH(QString, at);
    QFETCH(QString, back);
    QVERIFY(openGuestList());
    QPointer<Face_C_Create> wizard = openWizard();
    QVERIFY(wizard);
    // Maps a step's name to its overlay, which is null when the step is not up. Every name that is
    // not one of the first four falls through to the class step. The return type is spelled out so
    // that all branches convert to the common list type.
    const auto step = [&wizard](const QString &name) -> CreateChooseList * {
        if (name == u"province"_s)
            return wizard->sprite_ChooseProvince;
        if (name == u"city"_s)
            return wizard->sprite_ChooseCity;
        if (name == u"county"_s)
            return wizard->sprite_ChooseCounty;
        if (name == u"school"_s)
            return wizard->sprite_ChooseSchool;
        return wizard->sprite_ChooseClass;
    };
    // Matched to the path by index, so a path can have at most four entries; the class step is
    // only ever reached, never tapped.
    const QStringList levels{u"province"_s, u"city"_s, u"county"_s, u"school"_s};
    for (int i = 0; i < path.size(); ++i) {
        CreateChooseList *list = step(levels.at(i));
        QVERIFY2(list, qPrintable(levels.at(i)));
        // An empty name: the first row.
        chooseRow(list, path.at(i).isEmpty() ? textOf(list->arr_Movie.value(0), u"txt_Name"_s) : path.at(i));
    }
    // Reports the first step found. Founding wins over any list, and the lists are asked from the
    // province down, so an earlier step that was not closed would be reported in place of the
    // expected one.
    const auto shownStep = [&wizard, &step]() -> QString {
        if (wizard->sprite_CreateSchool)
            return u"createSchool"_s;
        if (wizard->sprite_CreateClass)
            return u"createClass"_s;
        for (const QString &name : {u"province"_s, u"city"_s, u"county"_s, u"school"_s, u"class"_s}) {
            if (step(name))
                return name;
        }
        return QString();
    };
    QCOMPARE(shownStep(), at);
    if (wizard->sprite_CreateClass) {
        // A new form opens on its year list, which takes the key first.
        QVERIFY(wizard->sprite_CreateClass->sprite_CreateDate);
        QVERIFY(waitIdle());
        m_key->press();
        QVERIFY(!wizard->sprite_CreateClass->sprite_CreateDate);
        QCOMPARE(shownStep(), at);
    }
    QVERIFY(waitIdle());
    m_key->press();
    // Leaving the wizard is judged by the class list coming up and the wizard being deleted, since
    // no step is left to ask for.
    if (back == u"list"_s) {
        QVERIFY(waitList());
        QTRY_VERIFY(gone(wizard.data()));
        return;
    }
    QCOMPARE(shownStep(), back);
    // The step back on show has the key: once more leads further back.
    QVERIFY(waitIdle());
    m_key->press();
    QVERIFY(shownStep() != back || !wizard);
}

// The two rows put different things over the join screen, the confirmation and a failure tip, and
// both must give the key back in the same way.
void TestClassJoinRoad::joinScreenTakesTheKeyBack_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("tip"); // the failure shown, "" for the confirmation
    QTest::newRow("confirmation cancelled") << FounderCode << QString();
    QTest::newRow("unknown code") << u"ZZ9ZZ9"_s << u"邀请码不存在"_s;
}

void TestClassJoinRoad::joinScreenTakesTheKeyBack()
{
    QFETCH(QString, code);
    QFETCH(QString, tip);
    QVERIFY(openGuestList());
    QPointer<Face_C_JoinClass> join = openJoin();
    QVERIFY(join);
    join->part<TextField>(u"mc_Code.txt_Code"_s)->setText(code);
    tap(join->btn_Apply);
    // An empty tip stands for the code that is found. The failure tip belongs to the join screen
    // itself, not to a confirmation.
    if (tip.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(join->sprite_Captcha, WaitMs);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(join->sprite_Tips, WaitMs);
        QCOMPARE(join->sprite_Tips->str_Tips, tip);
    }
    // The key closes what lies over the screen, then leaves the screen.
    QVERIFY(waitIdle());
    m_key->press();
    QVERIFY(!join->sprite_Captcha && !join->sprite_Tips);
    // Still the same screen object, so the first press closed the overlay and did not leave or
    // rebuild the screen.
    QCOMPARE(shown<Face_C_JoinClass>(), join.data());
    QVERIFY(waitIdle());
    m_key->press();
    QPointer<Face_C_Detail> list = waitList();
    QVERIFY(list);
    QTRY_VERIFY(gone(join.data()));
    QVERIFY(list->arr_UnJoin_Movie.isEmpty());
    // Looking a code up is not a join request: neither cancelling nor an unknown code may send
    // one.
    QVERIFY(m_service->requests(u"user.CG_InvitationCode"_s).isEmpty());
}

void TestClassJoinRoad::summaryLeftByTheKey()
{
    QVERIFY(openGuestList());
    QPointer<Face_C_Create> wizard = openWizard();
    QVERIFY(wizard);
    chooseRow(wizard->sprite_ChooseProvince, u"北京市"_s);
    chooseRow(wizard->sprite_ChooseCity, textOf(wizard->sprite_ChooseCity->arr_Movie.value(0), u"txt_Name"_s));
    chooseRow(wizard->sprite_ChooseCounty, u"海淀区"_s);
    chooseRow(wizard->sprite_ChooseSchool, u"海淀区育新小学"_s);
    // A school without classes: founding one at once.
    QPointer<Face_C_Create_Class> step = wizard->sprite_CreateClass;
    chooseYearAndPreset(step, 1);
    const QString className = u"%1级二班"_s.arg(step->int_Choose_ClassCreateDate);
    tapCreateClass(step);
    QTRY_VERIFY_WITH_TIMEOUT(wizard->sprite_CreateClassOver, WaitMs);
    // Checked while the summary is still up: the founded class must already be the last valid
    // entry of the local list, whose length is the count and not the size of the array.
    QCOMPARE(V::C_JoinClass_Name.value(V::C_JoinClass_Num - 1), className);

    // Left by the key, the class stands in the list; its card opens its
    // room with the guest as founder.
    QVERIFY(waitIdle());
    m_key->press();
    QPointer<Face_C_Detail> list = waitList();
    QVERIFY(list);
    QTRY_VERIFY(gone(wizard.data()));
    // The guest is new, so the whole list can be compared and not just its last entry.
    QCOMPARE(classNames(list), QStringList{className});
    tap(list->arr_Class_Movie.value(0));
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_C_Information>(), WaitMs);
    QPointer<Face_C_Information> room = shown<Face_C_Information>();
    QVERIFY(TestSupport::endExchanges(WaitMs));
    QVERIFY(waitIdle());
    tap(room->part(u"mc_Down.mc_Tab4"_s));
    QVERIFY(button(room, u"删除班级"_s));
}

void TestClassJoinRoad::ownClassesTurnedAway()
{
    // A request waiting in the founder class, and a class of the guest's own.
    QVERIFY(openGuestList());
    QPointer<Face_C_JoinClass> join = openJoin();
    QVERIFY(join);
    join->part<TextField>(u"mc_Code.txt_Code"_s)->setText(FounderCode);
    tap(join->btn_Apply);
    QTRY_VERIFY_WITH_TIMEOUT(join->sprite_Captcha, WaitMs);
    confirmJoin(join->sprite_Captcha);
    QVERIFY(waitList());
    QPointer<Face_C_Create> wizard = openWizard();
    QVERIFY(wizard);
    chooseRow(wizard->sprite_ChooseProvince, u"北京市"_s);
    chooseRow(wizard->sprite_ChooseCity, textOf(wizard->sprite_ChooseCity->arr_Movie.value(0), u"txt_Name"_s));
    chooseRow(wizard->sprite_ChooseCounty, u"海淀区"_s);
    chooseRow(wizard->sprite_ChooseSchool, u"海淀区育新小学"_s);
    chooseYearAndPreset(wizard->sprite_CreateClass, 0);
    tapCreateClass(wizard->sprite_CreateClass);
    QTRY_VERIFY_WITH_TIMEOUT(wizard->sprite_CreateClassOver, WaitMs);
    // Read from the wizard before the key leaves it; it serves as the first case below.
    const QString ownCode = wizard->str_Choose_ClassInvitationCode;
    QVERIFY(waitIdle());
    m_key->press();
    QVERIFY(waitList());
    // The setup has sent a real join request. It is forgotten here so that the empty check at the
    // end speaks only of the two attempts that are turned away.
    m_service->clear();

    const QList<QPair<QString, QString>> cases{{ownCode, u"您已经加入此班级"_s},
                                               {FounderCode, u"您已经申请加入班级"_s}};
    for (const auto &[code, text] : cases) {
        join = openJoin();
        QVERIFY(join);
        join->part<TextField>(u"mc_Code.txt_Code"_s)->setText(code);
        tap(join->btn_Apply);
        // No confirm button is tapped: the confirmation must raise the tip on its own. Both
        // pointers are tested in each poll because the confirmation comes first.
        QTRY_VERIFY_WITH_TIMEOUT(join->sprite_Captcha && join->sprite_Captcha->sprite_Tips, WaitMs);
        QCOMPARE(join->sprite_Captcha->sprite_Tips->str_Tips, text);
        // Closed by the key: the join screen again, and the key is its own.
        QVERIFY(waitIdle());
        m_key->press();
        // One press takes the tip and the confirmation together. Were only the tip closed, the
        // next press would not leave the join screen.
        QVERIFY(!join->sprite_Captcha);
        QVERIFY(waitIdle());
        m_key->press();
        QPointer<Face_C_Detail> list = waitList();
        QVERIFY(list);
        QTRY_VERIFY(gone(join.data()));
        // One waiting request and one own class, as before the loop: neither attempt may add an
        // entry a second time.
        QCOMPARE(list->arr_UnJoin_Movie.size(), 1);
        QCOMPARE(list->arr_Class_Movie.size(), 1);
    }
    QVERIFY(m_service->requests(u"user.CG_InvitationCode"_s).isEmpty());
}

// The moc output is included below because the Q_OBJECT class is declared in this source file;
// without it the class's meta-object code would be missing at link time.
QUELVA_TEST_MAIN(TestClassJoinRoad)
#include "tst_class_join_road.moc"
