// The member card and member administration against the stand-in service:
// the four requests on the wire, who is listed in each mode (never a
// parent), the confirmations, the changes to the class state after each
// action, failures that change nothing, the empty lists, and the card's
// identity switch that is sent once, on closing, and only when it changed.
#include "Class/ClassMemberRecord.h"
#include "Class/Face/Face_C_Member_Information.h"
#include "Class/Face/Face_C_Member_Process.h"
#include "Class/Net/Net_C_Administrator.h"
#include "Class/Net/Net_C_ChangeMember_Role.h"
#include "Class/Net/Net_C_DeleteMember.h"
#include "Class/Net/Net_C_TurnFounder.h"
#include "Class/Var_Class.h"
#include "Platform/BackKey.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/Var_Basic.h"
#include "standin/StandInService.h"
#include "support/ScreenFixture.h"
#include "support/Settle.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <functional>
#include <memory>

namespace {

using V = Var_Class;
using Fields = QList<QPair<QString, QString>>;

// The stage, the loading display and the card's send button test all build on this height; the
// button is expected at 960 - 150 = 810.
constexpr double ShowHeight = 960;
// An upper bound, not a fixed delay: the QTRY macros poll and go on as soon as the condition
// holds, so a passing test rarely comes near ten seconds.
constexpr int WaitMs = 10000;
// The user is also the first entry of mixedClass(), so index 0 is the user's own row and card.
constexpr int UserId = 100;
constexpr int ClassId = 77;
// The class on show is the second of the user's classes.
constexpr int ShownClass = 1;
// The hand-over request carries this text as its uid, while the administrator request puts a
// member id in the field of the same name.
const QString Session = QStringLiteral("sess-cls");
const QString UpdIdentity = QStringLiteral("user.CG_UpdIdentity");
const QString EditManageRole = QStringLiteral("user.CG_EditManageRole");
const QString TransferFounder = QStringLiteral("user.CG_TransferFounder");
const QString DelClsMember = QStringLiteral("user.CG_DelClsMember");
// init() scripts a successful reply for each tag listed here, so a request added to these tests
// needs its tag here too or its own script in the test.
const QStringList AllTags{UpdIdentity, EditManageRole, TransferFounder, DelClsMember};

// One row of the test class. It is filled by brace lists, so the order of the fields is part of
// how mixedClass() reads; moving one would silently swap numbers of the same type.
struct Member
{
    int id;
    QString name;
    int sex;
    int identity; // 0 student, 1 teacher, 2 parent
    int purview;  // 0 founder, 1 administrator, 2 ordinary
};

// Every identity under every purview, mixed so that array order differs
// from the listed order.
const QList<Member> &mixedClass()
{
    // The tests refer to these entries by index and id, and the expected lists are written out by
    // hand, so new members belong at the end and even then change several results. The purviews in
    // order are 0, 1, 2, 2, 1, 2, 1, 2. Two names hold &, < and >, and one an emoji of two UTF-16
    // units, so a text field that treated them as markup or cut them would be noticed.
    static const QList<Member> members{
        {UserId, QStringLiteral("我"), 1, 1, 0},
        {201, QStringLiteral("王老师"), 2, 1, 1},
        {202, QStringLiteral("李&明"), 1, 0, 2},
        {203, QStringLiteral("张家长"), 2, 2, 2},
        {204, QStringLiteral("赵芳"), 2, 0, 1},
        {205, QStringLiteral("陈老师"), 1, 1, 2},
        {206, QStringLiteral("刘爸爸"), 1, 2, 1},
        {207, QStringLiteral("周<红>😀"), 2, 0, 2},
    };
    return members;
}

// The class on show holds these members; `leftover` more entries stand
// behind the count, as an older, longer list leaves them.
void showClass(const QList<Member> &members, int purview = 0, int leftover = 0)
{
    // One record is shared by the list of joined classes and the class on show, as both get the
    // same pointer below. A change made through one is seen through the other.
    auto record = std::make_shared<ClassMemberRecord>();
    for (const Member &m : members)
        record->append(m.id, m.name, m.sex, m.identity, m.purview);
    // The leftovers are written column by column, so each of the five lists has to grow by one per
    // pass to stay parallel. They are ordinary students, which modes 1 and 3 would list if a
    // screen walked the arrays instead of the count.
    for (int i = 0; i < leftover; ++i) {
        record->memberid.append(900 + i);
        record->membername.append(QStringLiteral("旧%1").arg(i));
        record->membersex.append(1);
        record->memberrole.append(0);
        record->memberpurview.append(2);
    }
    // The first class has an empty record and different rights, so a change written to the wrong
    // position shows up. With purview 0 the rights are {2, 0}, and a hand-over must turn exactly
    // the second entry into 2.
    V::C_JoinClass_Num = 2;
    V::C_JoinClass_Id = {76, ClassId};
    V::C_JoinClass_UserRole = {0, 1};
    V::C_JoinClass_UserPurview = {2, purview};
    V::C_JoinClass_MemberData = {std::make_shared<ClassMemberRecord>(), record};
    V::C_NowShow_Class = ShownClass;
    V::C_NowShow_Id = ClassId;
    V::C_NowShow_UserRole = 1;
    V::C_NowShow_UserPurview = purview;
    V::C_NowShow_Member = record;
    // The count covers the given members and not the leftovers: eight members with two leftovers
    // give a count of 8 over arrays of 10.
    V::C_NowShow_Member_Num = int(members.size());
}

// The list is taken by value, so removing the entry leaves the static list behind mixedClass() as
// it was for the next test.
QList<Member> without(QList<Member> members, int index)
{
    members.removeAt(index);
    return members;
}

// Fields is a list and not a map, so comparing it checks the order of the fields and catches a
// repeated one as well as the values.
Fields fieldsOf(const RecordedRequest &request)
{
    return request.fields;
}

} // namespace

// QObject has to stay the first base, as moc requires it under multiple inheritance. Qt Test runs
// the private slots as tests in the order they are declared, pairs each with the slot of the same
// name ending in _data, and calls init() and cleanup() around each data row.
class TestClassMembers : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Requests
    void wire_data();
    void wire();
    void requestFailure_data();
    void requestFailure();

    // Member administration
    void listed_data();
    void listed();
    void rowLayout();
    void emptyOnOpening_data();
    void emptyOnOpening();
    void act_data();
    void act();
    void removeLastListed();
    void appointThenRemove();
    void declined_data();
    void declined();
    void actionFailure_data();
    void actionFailure();
    void notAllowed_data();
    void notAllowed();
    void leave_data();
    void leave();

    // Member card
    void card_data();
    void card();
    void switching_data();
    void switching();
    void ownIdentity_data();
    void ownIdentity();
    void sendMessage();
    void unknownIndex();

private:
    Face_C_Member_Process *showProcess(int mode);
    Face_C_Member_Information *showCard(int index);
    // Gives an empty list when there is no process screen, so callers can use value() on it
    // without testing the pointer first.
    QList<QPointer<MovieClip>> rows() const { return m_process ? m_process->arr_Row_Movie : QList<QPointer<MovieClip>>{}; }
    QString rowText(int row, const QString &field) const;
    QString tipText() const;
    // Needs a tip on show, since the tip found under the process screen is handed straight on to
    // the button press.
    void pressTip(int index) { pressTipsButton(shownTips(m_process), index); }
    // The tests take status 1 as the sign that no request holds the back key any more.
    void waitIdle() { QTRY_COMPARE_WITH_TIMEOUT(Ass_Android_Back::int_Android_Status, 1, WaitMs); }
    void tapRowOf(int memberId);
    void back() { m_key->press(); }
    // Cut to the count, so entries behind it do not take part in comparisons made before and after
    // an action.
    QList<int> ids() const { return V::C_NowShow_Member_Id().mid(0, V::C_NowShow_Member_Num); }

    // These are guarded pointers: they turn null when the screen is destroyed, which is what lets
    // cleanup() and the helpers test them after a removal.
    QPointer<Face_C_Member_Process> m_process;
    QPointer<Face_C_Member_Information> m_card;
};

void TestClassMembers::initTestCase()
{
    QVERIFY(initScreens().ok);
}

// The service has to be started before the replies are scripted, because m_service is used right
// after. Each data row begins with the user as founder and teacher of the mixed class, and a test
// overrides just what it needs.
void TestClassMembers::init()
{
    setUpStage(ShowHeight);
    Show_Loading::FunInit(ShowHeight);
    QVERIFY(startService());
    for (const QString &tag : AllTags)
        m_service->script(tag, StandInReply::success());
    Var_Basic::User_Id = UserId;
    Var_Basic::User_Session = Session;
    Var_Basic::User_HasLoader_InOtherPlace = 0;
    showClass(mixedClass());
}

// Waits for the back key status first, so a request still under way ends before its screen goes.
// Removing a card can itself send an identity change, which is why the settling comes after the
// removal and before the service stops.
void TestClassMembers::cleanup()
{
    waitIdle();
    Show_Loading::FunRemove();
    if (m_card)
        m_card->FunRemove();
    tearDownStage(m_process);
    QVERIFY(TestSupport::settle());
    stopService();
    V::C_NowShow_Member = nullptr;
}

// Replaces the tracked pointer without taking the earlier screen down, so a test that opens a
// second screen calls FunRemove() on the first one beforehand.
Face_C_Member_Process *TestClassMembers::showProcess(int mode)
{
    m_process = new Face_C_Member_Process;
    return showScreen(m_process.data(), mode);
}

Face_C_Member_Information *TestClassMembers::showCard(int index)
{
    m_card = new Face_C_Member_Information;
    // Added before the card is shown. The event lands in the same list as the exit event, so a
    // test can compare the whole sequence at once.
    m_card->addEventListener(FaceEvent::FunSendMassage, [this](Event &) { m_events << FaceEvent::FunSendMassage; });
    return showScreen(m_card.data(), index);
}

// A missing row or text field gives a marker text instead of a null access, so the comparison
// fails with a readable value and the test run goes on.
QString TestClassMembers::rowText(int row, const QString &field) const
{
    const QList<QPointer<MovieClip>> all = rows();
    const TextField *text = row < all.size() && all.at(row) ? all.at(row)->child<TextField>(field) : nullptr;
    return text ? text->text() : QStringLiteral("<missing>");
}

// Empty when no tip is up, which lets the QTRY waits poll it while one tip is replaced by the
// next.
QString TestClassMembers::tipText() const
{
    const Face_Tips *tips = m_process ? shownTips(m_process) : nullptr;
    return tips ? tips->str_Tips : QString();
}

// Goes from row to member index to id, since arr_Row_Member holds indexes into the member arrays.
// In mode 1, row 0 holds index 5, which is member 205. A failed check here leaves only this
// helper; the calling test runs on with the failure recorded.
void TestClassMembers::tapRowOf(int memberId)
{
    QVERIFY(m_process);
    for (int row = 0; row < m_process->arr_Row_Member.size(); ++row) {
        if (V::C_NowShow_Member_Id().value(m_process->arr_Row_Member.at(row)) == memberId) {
            tap(rows().value(row));
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("member %1 is not listed").arg(memberId)));
}

// --- requests ------------------------------------------------------------------

void TestClassMembers::wire_data()
{
    QTest::addColumn<QString>("tag");
    // The fields are expected in exactly this order. The member is 205 and the class 77 in each
    // row, matching the constants passed in wire().
    QTest::addColumn<Fields>("fields");
    const QString member = QStringLiteral("205");
    const QString cls = QString::number(ClassId);
    QTest::newRow("delete member: no uid")
        << DelClsMember << Fields{{"clsid", cls}, {"memberid", member}};
    QTest::newRow("administrator: uid is the member")
        << EditManageRole << Fields{{"uid", member}, {"clsid", cls}, {"role", "1"}};
    // Here uid is the session and the receiver goes into touid. Putting the member into uid, as
    // the administrator request does, would name the wrong side of the hand-over.
    QTest::newRow("hand-over: uid is the session")
        << TransferFounder << Fields{{"uid", Session}, {"touid", member}, {"clsid", cls}};
    QTest::newRow("identity: no uid")
        << UpdIdentity << Fields{{"memberuid", member}, {"clsid", cls}, {"identity", "0"}};
}

// Creates one request object directly, with no screen around it, and compares what reached the
// service. The callbacks count in local variables held by reference, so the reply must be in
// before the function ends; the QTRY wait sees to that.
void TestClassMembers::wire()
{
    QFETCH(QString, tag);
    QFETCH(Fields, fields);
    int succeeded = 0;
    int failed = 0;
    const Callback success = [&succeeded] { ++succeeded; };
    const Callback failure = [&failed] { ++failed; };
    if (tag == DelClsMember)
        new Net_C_DeleteMember(205, success, failure);
    else if (tag == EditManageRole)
        new Net_C_Administrator(205, success, failure);
    else if (tag == TransferFounder)
        new Net_C_TurnFounder(205, success, failure);
    else
        new Net_C_ChangeMember_Role(205, 0, success, failure);
    QTRY_COMPARE_WITH_TIMEOUT(succeeded, 1, WaitMs);
    QCOMPARE(failed, 0);
    const QList<RecordedRequest> sent = m_service->requests(tag);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(fieldsOf(sent.at(0)), fields);
    // The list of tags covers requests of any kind, so this also shows that no second, different
    // request went out.
    QCOMPARE(m_service->tags(), QStringList{tag});
}

void TestClassMembers::requestFailure_data()
{
    QTest::addColumn<StandInReply>("reply");
    QTest::newRow("refused") << StandInReply::refused(QStringLiteral("no"));
    QTest::newRow("unreadable") << StandInReply::garbage();
    QTest::newRow("no connection") << StandInReply::dropConnection();
}

// A refusal, an unreadable answer and a lost connection must end in the same failure callback. The
// settling after the first failure gives a late second callback time to arrive before success is
// checked.
void TestClassMembers::requestFailure()
{
    QFETCH(StandInReply, reply);
    m_service->script(DelClsMember, reply);
    int succeeded = 0;
    int failed = 0;
    new Net_C_DeleteMember(205, [&succeeded] { ++succeeded; }, [&failed] { ++failed; });
    QTRY_COMPARE_WITH_TIMEOUT(failed, 1, WaitMs);
    QVERIFY(TestSupport::settle());
    QCOMPARE(succeeded, 0);
}

// --- member administration ------------------------------------------------------

void TestClassMembers::listed_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("title");
    // Worked through for mode 1: purview 2 leaves 202, 203, 205 and 207; the parent 203 drops out;
    // the teacher 205 moves ahead of the students 202 and 207.
    QTest::addColumn<QList<int>>("listed"); // member ids, in row order
    QTest::addColumn<QStringList>("tags");
    // Teachers first, each group in array order; parents never, whatever
    // their purview; a leftover behind the count never.
    QTest::newRow("appoint: ordinary members") << 1 << QStringLiteral("任命管理员") << QList<int>{205, 202, 207}
                                               << QStringList{QString(), QString(), QString()};
    QTest::newRow("hand over: administrators") << 2 << QStringLiteral("转让创始人") << QList<int>{201, 204}
                                               << QStringList{QStringLiteral("管理员"), QStringLiteral("管理员")};
    QTest::newRow("remove: ordinary members") << 3 << QStringLiteral("删除成员") << QList<int>{205, 202, 207}
                                              << QStringList{QString(), QString(), QString()};
}

void TestClassMembers::listed()
{
    QFETCH(int, mode);
    QFETCH(QString, title);
    QFETCH(QList<int>, listed);
    QFETCH(QStringList, tags);
    // Two leftovers, 900 and 901, stand behind the count. If they were read, modes 1 and 3 would
    // show five rows instead of three.
    showClass(mixedClass(), 0, 2);
    showProcess(mode);
    QCOMPARE(m_process->sprite_Top->str_Title_Name, title);
    QCOMPARE(m_process->sprite_Top->int_Left_BtnType, 2);
    QCOMPARE(m_process->sprite_Top->str_Right_BtnName, QString());
    QVERIFY(!shownTips(m_process));
    QCOMPARE(m_process->int_Row_Num, listed.size());
    QList<int> shown;
    // The entries are indexes into the member arrays, not ids, so they are translated before
    // comparing. The const view keeps the loop from detaching the screen's own list.
    for (int member : std::as_const(m_process->arr_Row_Member))
        shown.append(V::C_NowShow_Member_Id().at(member));
    QCOMPARE(shown, listed);
    QStringList shownTags;
    for (int row = 0; row < listed.size(); ++row) {
        shownTags.append(rowText(row, QStringLiteral("txt_Tag")));
        const int member = m_process->arr_Row_Member.at(row);
        QCOMPARE(rowText(row, QStringLiteral("txt_Name")), V::C_NowShow_Member_Name().at(member));
        // The sex value doubles as the frame number of the mark: 1 shows frame 1 and 2 shows frame
        // 2.
        QCOMPARE(rows().at(row)->child<MovieClip>(QStringLiteral("mc_Sex"))->currentFrame(),
                 V::C_NowShow_Member_Sex().at(member));
    }
    QCOMPARE(shownTags, tags);
    // The screen has a heading for parents too, but as parents are not listed in these modes it
    // has to stay hidden.
    QVERIFY(!m_process->part(QStringLiteral("mc_Show.mc_ParentTitle"))->isVisible());
    // Opening works from the class state alone. Settling first gives a stray request time to show
    // itself before the empty list is checked.
    QVERIFY(TestSupport::settle());
    QCOMPARE(m_service->tags(), QStringList());
}

void TestClassMembers::rowLayout()
{
    // One teacher, two students: heading, row, heading, two rows.
    showProcess(3);
    auto *teachers = m_process->part(QStringLiteral("mc_Show.mc_TeacherTitle"));
    auto *students = m_process->part(QStringLiteral("mc_Show.mc_StudentTitle"));
    QVERIFY(teachers->isVisible());
    QVERIFY(students->isVisible());
    // The positions add up from a heading of 60 and a row of 101: the teacher row starts at 60,
    // the student heading at 60 + 101 = 161, the student rows at 221 and 322, and the content ends
    // at 423. Changing either height moves each value below it.
    QCOMPARE(teachers->y(), 0.0);
    QCOMPARE(rows().at(0)->y(), 60.0);
    QCOMPARE(students->y(), 161.0);
    QCOMPARE(rows().at(1)->y(), 221.0);
    QCOMPARE(rows().at(2)->y(), 322.0);
    QCOMPARE(m_process->num_ShowDetail_Height, 423.0);

    // Students only: their heading moves to the top.
    showClass({mixedClass().at(0), mixedClass().at(2)});
    // The class was swapped while the first screen was still up. Rows are expected from the new
    // members only on the screen opened next, so the old one is taken down here.
    m_process->FunRemove();
    showProcess(3);
    QVERIFY(!m_process->part(QStringLiteral("mc_Show.mc_TeacherTitle"))->isVisible());
    QCOMPARE(m_process->part(QStringLiteral("mc_Show.mc_StudentTitle"))->y(), 0.0);
    QCOMPARE(rows().at(0)->y(), 60.0);

    // A row shows its press.
    m_stage->pointerDown(rows().at(0)->localToStage(rows().at(0)->bounds().center()));
    QCOMPARE(rows().at(0)->currentFrame(), 2);
    // The release lands far from the row, so the press must be undone without counting as a tap; a
    // confirmation tip here would mean it did.
    m_stage->pointerUp(QPointF(5, 5));
    QCOMPARE(rows().at(0)->currentFrame(), 1);
    QVERIFY(!shownTips(m_process));
}

void TestClassMembers::emptyOnOpening_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<Member>>("members");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("byKey");
    // The indexes pick the founder, a teacher administrator, an ordinary parent, a parent
    // administrator and an ordinary student out of mixedClass(). Each row below combines them so
    // that nobody passes the mode's filter.
    const Member founder = mixedClass().at(0);
    const Member admin = mixedClass().at(1);
    const Member parent = mixedClass().at(3);
    const Member parentAdmin = mixedClass().at(6);
    const Member student = mixedClass().at(2);
    QTest::newRow("appoint, only parents are ordinary")
        << 1 << QList<Member>{founder, admin, parent} << QStringLiteral("没有成员可以任命管理员。") << false;
    QTest::newRow("remove, only parents are ordinary")
        << 3 << QList<Member>{founder, parent, parentAdmin} << QStringLiteral("没有成员可以删除。") << true;
    QTest::newRow("hand over, no administrator")
        << 2 << QList<Member>{founder, student} << QStringLiteral("您无管理员可以转让成创始人") << false;
    // The parent has the purview the mode looks for and still does not count, so the list is empty
    // although an administrator exists.
    QTest::newRow("hand over, a parent administrator only")
        << 2 << QList<Member>{founder, parentAdmin, student} << QStringLiteral("您无管理员可以转让成创始人") << true;
}

// With nobody to list, the screen shows a tip with a single button, and closing it by button or
// key leaves the screen. The exit must come from the closing and not from the opening, so the
// event list is checked on both sides of it.
void TestClassMembers::emptyOnOpening()
{
    QFETCH(int, mode);
    QFETCH(QList<Member>, members);
    QFETCH(QString, message);
    QFETCH(bool, byKey);
    showClass(members);
    showProcess(mode);
    QCOMPARE(tipText(), message);
    QCOMPARE(shownTips(m_process)->int_Btn_Num, 1);
    // The button names hold two spaces between the characters, and the comparison is exact.
    QCOMPARE(shownTips(m_process)->arr_Btn_Name, QStringList{QStringLiteral("确  定")});
    QCOMPARE(m_process->int_Row_Num, 0);
    // Only the bar and the tip over the room.
    QVERIFY(!m_process->part(QStringLiteral("mc_Back"))->isVisible());
    QVERIFY(!m_process->part(QStringLiteral("mc_Show"))->isVisible());
    QVERIFY(m_process->sprite_Top->isVisible());
    QCOMPARE(m_events, QStringList());
    if (byKey)
        back();
    else
        pressTip(0);
    QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
    QVERIFY(!shownTips(m_process));
    QVERIFY(TestSupport::settle());
    QCOMPARE(m_service->tags(), QStringList());
}

void TestClassMembers::act_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("memberId");
    // The texts are compared character by character. The questions of modes 1 and 2 end in a
    // half-width question mark, the one of mode 3 in a full-width one.
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("loading");
    QTest::addColumn<QString>("success");
    QTest::addColumn<QString>("tag");
    QTest::newRow("appoint") << 1 << 202 << QStringLiteral("确定任命此成员为管理员?") << QStringLiteral("任命管理员...")
                             << QStringLiteral("任命管理员成功") << EditManageRole;
    QTest::newRow("hand over") << 2 << 204 << QStringLiteral("确定转让此成员为班级创始人?")
                               << QStringLiteral("转让创始人...") << QStringLiteral("转让创始人成功") << TransferFounder;
    QTest::newRow("remove") << 3 << 202 << QStringLiteral("确定删除此成员？") << QStringLiteral("删除成员...")
                            << QStringLiteral("删除成员成功") << DelClsMember;
}

// Follows one action from the tap on a row to the closed success tip. Mode 2 changes the state as
// soon as the answer is in and then leaves the screen; modes 1 and 3 change it when the tip closes
// and list the members again, so the checks part ways halfway.
void TestClassMembers::act()
{
    QFETCH(int, mode);
    QFETCH(int, memberId);
    QFETCH(QString, confirm);
    QFETCH(QString, loading);
    QFETCH(QString, success);
    QFETCH(QString, tag);
    // The delay keeps the answer back long enough for the loading display and its caption to be
    // seen between the button press and the result.
    m_service->script(tag, StandInReply::success().delayed(100));
    // Taken before the action, because a removal shifts the members behind it. It is 2 for member
    // 202 and 4 for member 204.
    const int index = int(V::C_NowShow_Member_Id().indexOf(memberId));
    showProcess(mode);
    tapRowOf(memberId);
    QCOMPARE(tipText(), confirm);
    QCOMPARE(shownTips(m_process)->arr_Btn_Name, (QStringList{QStringLiteral("确  定"), QStringLiteral("取  消")}));
    pressTip(0);
    QVERIFY(Show_Loading::isShown());
    QCOMPARE(Show_Loading::caption(), loading);
    QTRY_COMPARE_WITH_TIMEOUT(tipText(), success, WaitMs);
    QVERIFY(!Show_Loading::isShown());
    const QList<RecordedRequest> sent = m_service->requests(tag);
    QCOMPARE(sent.size(), 1);
    // Each request names the member in a field of its own, so the field to read depends on the
    // mode.
    QCOMPARE(TestSupport::field(sent.at(0), mode == 2 ? QStringLiteral("touid")
                                           : mode == 1 ? QStringLiteral("uid")
                                                       : QStringLiteral("memberid")),
             QString::number(memberId));
    QCOMPARE(m_service->tags(), QStringList{tag});

    const QList<int> idsBefore = ids();
    if (mode == 2) {
        // At once, before the tip closes: the user an ordinary member, in
        // both arrays, the administrator the founder.
        QCOMPARE(V::C_NowShow_UserPurview, 2);
        QCOMPARE(V::C_JoinClass_UserPurview, (QList<int>{2, 2}));
        // From 0, 1, 2, 2, 1, 2, 1, 2 the user at index 0 drops from 0 to 2 and member 204 at
        // index 4 rises from 1 to 0. The other administrators keep their 1.
        QCOMPARE(V::C_NowShow_Member_Purview().mid(0, 8), (QList<int>{2, 1, 2, 2, 0, 2, 1, 2}));
        pressTip(0);
        // The user is no longer the founder, so the screen closes instead of listing the members
        // again.
        QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
        QCOMPARE(ids(), idsBefore);
        return;
    }
    // Nothing changes until the tip closes.
    QCOMPARE(V::C_NowShow_Member_Purview().at(index), 2);
    QCOMPARE(V::C_NowShow_Member_Num, 8);
    pressTip(0);
    QCOMPARE(m_events, QStringList());
    if (mode == 1) {
        // Only index 2 differs from the start: member 202 goes from 2 to 1.
        QCOMPARE(V::C_NowShow_Member_Purview().mid(0, 8), (QList<int>{0, 1, 1, 2, 1, 2, 1, 2}));
        QCOMPARE(ids(), idsBefore);
        QCOMPARE(V::C_NowShow_UserPurview, 0);
    } else {
        // The others keep their order in every array.
        const QList<Member> left = without(mixedClass(), index);
        // The whole arrays are compared below, not just the part under the count, so the entry
        // must really be taken out of each of them. Lowering the count alone would leave eight ids
        // and fail.
        QCOMPARE(V::C_NowShow_Member_Num, 7);
        QList<int> leftIds, leftSex, leftRole, leftPurview;
        QStringList leftNames;
        for (const Member &m : left) {
            leftIds << m.id;
            leftNames << m.name;
            leftSex << m.sex;
            leftRole << m.identity;
            leftPurview << m.purview;
        }
        QCOMPARE(V::C_NowShow_Member_Id(), leftIds);
        QCOMPARE(V::C_NowShow_Member_Name(), leftNames);
        QCOMPARE(V::C_NowShow_Member_Sex(), leftSex);
        QCOMPARE(V::C_NowShow_Member_Role(), leftRole);
        QCOMPARE(V::C_NowShow_Member_Purview(), leftPurview);
    }
    // Listed again, without the member.
    QCOMPARE(m_process->int_Row_Num, 2);
    QList<int> shown;
    for (int member : std::as_const(m_process->arr_Row_Member))
        shown.append(V::C_NowShow_Member_Id().at(member));
    QCOMPARE(shown, (QList<int>{205, 207}));
    QCOMPARE(rows().size(), 2);
    QCOMPARE(rowText(1, QStringLiteral("txt_Name")), QStringLiteral("周<红>😀"));
    QVERIFY(!shownTips(m_process));
    // The back key is the screen's again.
    back();
    QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
}

// Of the user, a parent and one student, only the student can be removed. Closing the success tip
// must bring up the empty tip at once, with the screen still open, and only closing that second
// tip leaves it. The parent stays in the class, so the count goes from 3 to 2 and not to 1.
void TestClassMembers::removeLastListed()
{
    showClass({mixedClass().at(0), mixedClass().at(3), mixedClass().at(2)});
    showProcess(3);
    tapRowOf(202);
    pressTip(0);
    QTRY_COMPARE_WITH_TIMEOUT(tipText(), QStringLiteral("删除成员成功"), WaitMs);
    pressTip(0);
    QCOMPARE(tipText(), QStringLiteral("没有成员可以删除。"));
    QCOMPARE(V::C_NowShow_Member_Num, 2);
    QCOMPARE(V::C_NowShow_Member_Id(), (QList<int>{UserId, 203}));
    QCOMPARE(m_process->int_Row_Num, 0);
    QCOMPARE(m_events, QStringList());
    pressTip(0);
    QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
    QCOMPARE(m_service->requests(DelClsMember).size(), 1);
}

// Members 205 and 207 are appointed in turn, which leaves 202 as the one ordinary member who is
// not a parent. The second screen reads the same record, so it must list exactly that one.
void TestClassMembers::appointThenRemove()
{
    // Any number of actions on one opening; the new administrator is no
    // longer removable.
    showProcess(1);
    tapRowOf(205);
    pressTip(0);
    QTRY_COMPARE_WITH_TIMEOUT(tipText(), QStringLiteral("任命管理员成功"), WaitMs);
    pressTip(0);
    tapRowOf(207);
    pressTip(0);
    QTRY_COMPARE_WITH_TIMEOUT(tipText(), QStringLiteral("任命管理员成功"), WaitMs);
    pressTip(0);
    QCOMPARE(m_process->int_Row_Num, 1);
    m_process->FunRemove();
    showProcess(3);
    QCOMPARE(m_process->int_Row_Num, 1);
    QCOMPARE(V::C_NowShow_Member_Id().at(m_process->arr_Row_Member.at(0)), 202);
    // The two ids in order show that each tap sent its own member, although the rows moved up
    // after the first action.
    QList<QString> uids;
    for (const RecordedRequest &r : m_service->requests(EditManageRole))
        uids << TestSupport::field(r, QStringLiteral("uid"));
    QCOMPARE(uids, (QList<QString>{"205", "207"}));
}

void TestClassMembers::declined_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("取  消") << false;
    QTest::newRow("back key") << true;
}

// Declining closes the tip and nothing else. The back key therefore has to act twice in a row with
// different effects: the first press belongs to the tip, the next one to the screen.
void TestClassMembers::declined()
{
    QFETCH(bool, byKey);
    for (int mode : {1, 2, 3}) {
        showClass(mixedClass());
        showProcess(mode);
        tap(rows().value(0));
        QVERIFY(shownTips(m_process));
        if (byKey)
            back();
        else
            pressTip(1);
        QVERIFY(!shownTips(m_process));
        QVERIFY(!Show_Loading::isShown());
        QCOMPARE(m_events, QStringList());
        // The key is the screen's again.
        back();
        QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
        // Cleared in each round, as the exit event of one mode would otherwise spoil the empty
        // list expected in the next.
        m_events.clear();
        m_process->FunRemove();
    }
    QVERIFY(TestSupport::settle());
    QCOMPARE(m_service->tags(), QStringList());
    // Checked once after the three modes, against the purviews mixedClass() starts with.
    QCOMPARE(V::C_NowShow_Member_Purview().mid(0, 8), (QList<int>{0, 1, 2, 2, 1, 2, 1, 2}));
    QCOMPARE(V::C_NowShow_Member_Num, 8);
}

void TestClassMembers::actionFailure_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("tag");
    // The three kinds of failure are spread over the modes, since the screen is expected to show
    // the same message for a mode whatever the reason.
    QTest::addColumn<StandInReply>("reply");
    QTest::addColumn<QString>("message");
    QTest::newRow("appoint refused") << 1 << EditManageRole << StandInReply::refused(QStringLiteral("no"))
                                     << QStringLiteral("任命管理员失败");
    QTest::newRow("hand over unreadable") << 2 << TransferFounder << StandInReply::garbage()
                                          << QStringLiteral("转让创始人失败");
    QTest::newRow("hand over refused") << 2 << TransferFounder << StandInReply::refused(QStringLiteral("no"))
                                       << QStringLiteral("转让创始人失败");
    QTest::newRow("remove, no connection") << 3 << DelClsMember << StandInReply::dropConnection()
                                           << QStringLiteral("删除成员失败");
}

// After a failure the screen must be as it was before the tap: still open, with the same rows and
// rights, ready for another try. The rows are remembered as member indexes, so a change in their
// order would be seen too.
void TestClassMembers::actionFailure()
{
    QFETCH(int, mode);
    QFETCH(QString, tag);
    QFETCH(StandInReply, reply);
    QFETCH(QString, message);
    m_service->script(tag, reply);
    showProcess(mode);
    const QList<int> listedBefore = m_process->arr_Row_Member;
    tap(rows().value(0));
    pressTip(0);
    QTRY_COMPARE_WITH_TIMEOUT(tipText(), message, WaitMs);
    // The message can be up before the back key is free again, so the test waits for that before
    // looking at the loading display and closing the tip.
    waitIdle();
    QVERIFY(!Show_Loading::isShown());
    pressTip(0);
    QVERIFY(!shownTips(m_process));
    QCOMPARE(m_events, QStringList());
    QCOMPARE(m_process->arr_Row_Member, listedBefore);
    QCOMPARE(rows().size(), listedBefore.size());
    QCOMPARE(V::C_NowShow_UserPurview, 0);
    // The joined classes keep a second copy of the user's right, so it is checked as well; a
    // hand-over that changed state before the answer would leave {2, 2}.
    QCOMPARE(V::C_JoinClass_UserPurview, (QList<int>{2, 0}));
    QCOMPARE(V::C_NowShow_Member_Purview().mid(0, 8), (QList<int>{0, 1, 2, 2, 1, 2, 1, 2}));
    QCOMPARE(V::C_NowShow_Member_Num, 8);
    QCOMPARE(V::C_NowShow_Member_Id().size(), 8);
}

// Modes 1 and 2 call for the founder, purview 0. Mode 3 also lets an administrator through, so it
// is refused here just for purview 2.
void TestClassMembers::notAllowed_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("purview");
    QTest::newRow("appoint by an administrator") << 1 << 1;
    QTest::newRow("hand over by an administrator") << 2 << 1;
    QTest::newRow("appoint by an ordinary member") << 1 << 2;
    QTest::newRow("remove by an ordinary member") << 3 << 2;
}

void TestClassMembers::notAllowed()
{
    // The requests cannot carry the user's rights, so the screen judges them.
    QFETCH(int, mode);
    QFETCH(int, purview);
    // This changes the user's right in the class state, not the user's own entry in the member
    // list, which keeps purview 0. The refusal must follow the former.
    showClass(mixedClass(), purview);
    showProcess(mode);
    // The rows and the confirmation still appear for a user without the right; it is pressing the
    // first button that ends with no request and no loading display.
    tap(rows().value(0));
    pressTip(0);
    QVERIFY(!Show_Loading::isShown());
    QVERIFY(!shownTips(m_process));
    QVERIFY(TestSupport::settle());
    QCOMPARE(m_service->tags(), QStringList());
    QCOMPARE(V::C_NowShow_Member_Num, 8);

    // An administrator may remove.
    showClass(mixedClass(), 1);
    // The same data row then goes on with an administrator in mode 3, to show that the refusal is
    // not a general one.
    m_process->FunRemove();
    showProcess(3);
    tapRowOf(207);
    pressTip(0);
    QTRY_COMPARE_WITH_TIMEOUT(tipText(), QStringLiteral("删除成员成功"), WaitMs);
}

void TestClassMembers::leave_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("back key") << true;
    QTest::newRow("back arrow") << false;
}

// The key and the arrow must each give exactly one exit event. The screen only reports it and
// stays up until FunRemove() is called.
void TestClassMembers::leave()
{
    QFETCH(bool, byKey);
    showProcess(2);
    if (byKey)
        back();
    else
        tap(m_process->sprite_Top->sprite_Top->childByName(QStringLiteral("btn_Exit")));
    QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
    m_process->FunRemove();
    QVERIFY(!m_process->screen());
    // Once down, the key is no longer the screen's.
    back();
    // Still a single event: the press after the removal must not reach the old screen, which would
    // add a second one.
    QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
}

// --- member card ----------------------------------------------------------------

void TestClassMembers::card_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("purview"); // the user's
    // The choices show for purview 0 and 1 and are hidden for 2, whoever the card is about.
    QTest::addColumn<bool>("choices");
    QTest::addColumn<int>("teacherMark"); // 1 ticked, 2 not
    QTest::addColumn<int>("studentMark");
    // The frame is the member's sex, plus 2 for a teacher: boy student 1, girl student 2, boy
    // teacher 3, girl teacher 4. A parent has no frames of their own here; the parent at index 3
    // with sex 2 shows frame 2.
    QTest::addColumn<int>("avatar");
    QTest::addColumn<bool>("sendButton");
    QTest::newRow("founder on a girl student") << 7 << 0 << true << 2 << 1 << 2 << true;
    QTest::newRow("founder on a boy teacher") << 5 << 0 << true << 1 << 2 << 3 << true;
    QTest::newRow("administrator on a girl teacher") << 1 << 1 << true << 1 << 2 << 4 << true;
    QTest::newRow("administrator on a boy student") << 2 << 1 << true << 2 << 1 << 1 << true;
    QTest::newRow("ordinary member on their own card") << 0 << 2 << false << 1 << 2 << 3 << false;
    QTest::newRow("ordinary member on a student") << 2 << 2 << false << 2 << 1 << 1 << true;
    // A parent is neither of the two choices, so neither mark is ticked, yet the founder may still
    // pick one.
    QTest::newRow("founder on a parent") << 3 << 0 << true << 2 << 2 << 2 << true;
}

void TestClassMembers::card()
{
    QFETCH(int, index);
    QFETCH(int, purview);
    QFETCH(bool, choices);
    QFETCH(int, teacherMark);
    QFETCH(int, studentMark);
    QFETCH(int, avatar);
    QFETCH(bool, sendButton);
    showClass(mixedClass(), purview);
    showCard(index);
    QCOMPARE(m_card->sprite_Top->str_Title_Name, QStringLiteral("成员信息"));
    QCOMPARE(m_card->sprite_Top->int_Left_BtnType, 2);
    QCOMPARE(m_card->sprite_Top->str_Right_BtnName, QString());
    QCOMPARE(m_card->part<TextField>(QStringLiteral("txt_Name"))->text(), mixedClass().at(index).name);
    QCOMPARE(m_card->int_ShowMember_Id, mixedClass().at(index).id);
    QCOMPARE(m_card->str_ShowMember_Name, mixedClass().at(index).name);
    QCOMPARE(m_card->teacherChoice()->isVisible(), choices);
    QCOMPARE(m_card->studentChoice()->isVisible(), choices);
    // The marks are compared even when the choices are hidden, so they have to be set from the
    // member's identity in either case.
    QCOMPARE(m_card->teacherChoice()->child<MovieClip>(QStringLiteral("mc_Mark"))->currentFrame(), teacherMark);
    QCOMPARE(m_card->studentChoice()->child<MovieClip>(QStringLiteral("mc_Mark"))->currentFrame(), studentMark);
    QCOMPARE(m_card->avatar()->currentFrame(), avatar);
    // Never on the user's own card.
    QCOMPARE(bool(m_card->btn_SendMessage), sendButton);
    if (m_card->btn_SendMessage)
        QCOMPARE(m_card->btn_SendMessage->y(), ShowHeight - 150);
    // Closing a card on which nothing was tapped must send nothing.
    m_card->FunRemove();
    QVERIFY(TestSupport::settle());
    QCOMPARE(m_service->tags(), QStringList());
}

void TestClassMembers::switching_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("purview");
    // What counts is the last choice against the identity the card opened with, not the number of
    // taps. On a student, SST ends as teacher and sends 1; on a teacher, ST ends where it began
    // and sends nothing.
    QTest::addColumn<QString>("taps"); // T teacher, S student
    QTest::addColumn<int>("sent");     // the identity sent; -1 nothing
    QTest::addColumn<int>("avatar");   // after the taps
    QTest::newRow("nothing touched") << 5 << 0 << QString() << -1 << 3;
    QTest::newRow("teacher to student") << 5 << 0 << QStringLiteral("S") << 0 << 1;
    QTest::newRow("to student and back") << 5 << 0 << QStringLiteral("ST") << -1 << 3;
    QTest::newRow("the same choice again") << 5 << 1 << QStringLiteral("TT") << -1 << 3;
    QTest::newRow("student to teacher by an administrator") << 7 << 1 << QStringLiteral("SST") << 1 << 4;
    // A parent matches neither choice, so the first tap on either one is already a change.
    QTest::newRow("parent to teacher") << 3 << 0 << QStringLiteral("T") << 1 << 4;
    QTest::newRow("parent to student") << 6 << 0 << QStringLiteral("S") << 0 << 1;
    QTest::newRow("an administrator switched by the founder") << 1 << 0 << QStringLiteral("S") << 0 << 2;
    QTest::newRow("ordinary member taps where the choices were") << 5 << 2 << QStringLiteral("S") << -1 << 3;
}

// The avatar follows each tap at once, while the stored identity and the request wait for the card
// to be removed. The test looks at the state before the removal, right after it, and once the
// request has arrived.
void TestClassMembers::switching()
{
    QFETCH(int, index);
    QFETCH(int, purview);
    QFETCH(QString, taps);
    QFETCH(int, sent);
    QFETCH(int, avatar);
    showClass(mixedClass(), purview);
    // A copy of its own, so the store made on removal does not alter the list the result is
    // compared with.
    const QList<int> rolesBefore = V::C_NowShow_Member_Role();
    // With the answer held back for 300 ms, the check straight after FunRemove() can only pass if
    // the identity is stored without waiting for it.
    m_service->script(UpdIdentity, StandInReply::success().delayed(300));
    showCard(index);
    for (QChar c : taps)
        tap(c == u'T' ? m_card->teacherChoice() : m_card->studentChoice());
    QCOMPARE(m_card->avatar()->currentFrame(), avatar);
    // Nothing is sent or stored while the card is open.
    QVERIFY(TestSupport::settle());
    QCOMPARE(m_service->tags(), QStringList());
    QCOMPARE(V::C_NowShow_Member_Role(), rolesBefore);

    m_card->FunRemove();
    QList<int> roles = rolesBefore;
    // Only the switched member's entry is expected to differ. With -1 the list stays as it was,
    // which covers the rows that end on the original choice.
    if (sent >= 0)
        roles[index] = sent;
    // Stored at once, before any answer, and never waited for.
    QCOMPARE(V::C_NowShow_Member_Role(), roles);
    QVERIFY(!m_card->screen());
    QVERIFY(!Show_Loading::isShown());
    if (sent < 0) {
        QVERIFY(TestSupport::settle());
        QCOMPARE(m_service->tags(), QStringList());
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests(UpdIdentity).size(), 1, WaitMs);
    QCOMPARE(fieldsOf(m_service->requests(UpdIdentity).at(0)),
             (Fields{{"memberuid", QString::number(mixedClass().at(index).id)},
                     {"clsid", QString::number(ClassId)},
                     {"identity", QString::number(sent)}}));
    // Another member's identity leaves the user's own alone.
    QCOMPARE(V::C_NowShow_UserRole, 1);
    QCOMPARE(V::C_JoinClass_UserRole, (QList<int>{0, 1}));
    // A second removal sends nothing more.
    m_card->FunRemove();
    QVERIFY(TestSupport::settle());
    QCOMPARE(m_service->requests(UpdIdentity).size(), 1);
}

void TestClassMembers::ownIdentity_data()
{
    // Founder and administrator are used because an ordinary member gets no choices to tap.
    QTest::addColumn<int>("purview");
    QTest::addColumn<StandInReply>("reply");
    QTest::newRow("founder, accepted") << 0 << StandInReply::success();
    QTest::newRow("administrator, refused") << 1 << StandInReply::refused(QStringLiteral("no"));
}

void TestClassMembers::ownIdentity()
{
    // The user's own identity follows the switch, whatever the server says,
    // so the right to publish goes with it.
    QFETCH(int, purview);
    QFETCH(StandInReply, reply);
    m_service->script(UpdIdentity, reply);
    showClass(mixedClass(), purview);
    showCard(0);
    QVERIFY(!m_card->btn_SendMessage);
    QVERIFY(m_card->studentChoice()->isVisible());
    tap(m_card->studentChoice());
    m_card->FunRemove();
    QCOMPARE(V::C_NowShow_Member_Role().at(0), 0);
    QCOMPARE(V::C_NowShow_UserRole, 0);
    // The identity sits in three places: the member list, the class on show and the second entry
    // of the joined classes. Each must turn from 1 to 0, and the first class keeps the 0 it had.
    QCOMPARE(V::C_JoinClass_UserRole, (QList<int>{0, 0}));
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests(UpdIdentity).size(), 1, WaitMs);
    QCOMPARE(TestSupport::field(m_service->requests(UpdIdentity).at(0), QStringLiteral("memberuid")),
             QString::number(UserId));
    // Gives the answer, a refusal in one row, time to come in, so the checks after it show that
    // nothing is rolled back.
    QVERIFY(TestSupport::settle());
    QCOMPARE(V::C_NowShow_UserRole, 0);
    QCOMPARE(V::C_NowShow_Member_Role().at(0), 0);
}

void TestClassMembers::sendMessage()
{
    showCard(2);
    QVERIFY(m_card->btn_SendMessage);
    QCOMPARE(m_card->btn_SendMessage->child<TextField>(QStringLiteral("txt_Name"))->text(), QStringLiteral("发送信息"));
    // Leaves a change pending, student to teacher, so the test can tell whether sending a message
    // stores it too early.
    tap(m_card->teacherChoice());
    moveAndTap(m_card->btn_SendMessage);
    QCOMPARE(m_events, QStringList{FaceEvent::FunSendMassage});
    // Whoever handles the event reads the receiver from these two fields, so they must still hold
    // the member when it fires.
    QCOMPARE(m_card->int_ShowMember_Id, 202);
    QCOMPARE(m_card->str_ShowMember_Name, QStringLiteral("李&明"));
    // The event by itself does not close the card, so the old identity is still in place here.
    QCOMPARE(V::C_NowShow_Member_Role().at(2), 0);
    // The room removes the card first: the identity is stored then.
    m_card->FunRemove();
    QCOMPARE(V::C_NowShow_Member_Role().at(2), 1);
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests(UpdIdentity).size(), 1, WaitMs);
}

void TestClassMembers::unknownIndex()
{
    // An index the member arrays do not reach below the count: an empty card
    // that offers nothing and stores nothing.
    showClass(mixedClass(), 0, 1);
    // With one leftover the arrays hold nine entries under a count of 8. Index 8 exists but lies
    // behind the count, -1 lies before the start, and 40 is past both.
    for (int index : {8, -1, 40}) {
        showCard(index);
        QVERIFY(!m_card->teacherChoice()->isVisible());
        QVERIFY(!m_card->btn_SendMessage);
        // The tap goes to where the hidden choice is. Were it accepted, index 8 would turn from 0
        // to 1 on removal, which the check after the loop would catch.
        tap(m_card->teacherChoice());
        m_card->FunRemove();
    }
    QVERIFY(TestSupport::settle());
    QCOMPARE(m_service->tags(), QStringList());
    QCOMPARE(V::C_NowShow_Member_Role().size(), 9);
    QCOMPARE(V::C_NowShow_Member_Role().at(8), 0);

    // The back key leaves a card.
    showCard(2);
    // The card reports the exit just as the administration screen does and leaves its own removal
    // to whoever opened it; here cleanup() does that.
    back();
    QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
}

// The class with Q_OBJECT is defined in this source file and not in a header, so the moc output is
// included right after this line; without it the meta-object would be missing at link time.
QUELVA_TEST_MAIN(TestClassMembers)
#include "tst_class_members.moc"
