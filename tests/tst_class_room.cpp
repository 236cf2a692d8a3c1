// The class room: the rights table, ages of conversations, the notice
// storing rule, the member groups, the opening of a room over the class
// list's state, its tabs and texts, the request button moving in and out,
// quitting and leaving with the write-back.
#include "Class/Face/Face_C_Information.h"
#include "Class/Net/Net_C_Get_Placard.h"
#include "Class/Face/Face_C_JoinClass_Lister.h"
#include "Class/Face/Face_C_Member_Information.h"
#include "Class/Face/Face_C_Member_Process.h"
#include "Class/Face/Face_C_Message_Detail.h"
#include "Class/Face/Face_C_PutOut_Placard.h"
#include "Class/Show/Show_C_Information.h"
#include "Class/Var_Class.h"
#include "Platform/AppState.h"
#include "Platform/BackKey.h"
#include "Platform/MovieClip.h"
#include "Platform/TextField.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Net/ReplyEnvelope.h"
#include "Public/Show/Show_Face.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Basic.h"
#include "Public/Var/Var_Net.h"
#include "standin/StandInService.h"
#include "support/ScreenFixture.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <memory>

namespace {
using V = Var_Class;
using Room = Face_C_Information;
using Fields = QList<QPair<QString, QString>>;

// The height has to agree with numbers written out in the tests: a 1136-high stage gives the
// notice box its expected height of 412.
constexpr double ScreenHeight = 1136;
// One id plays the user throughout: addClass() takes the user's role and rights from the member
// carrying it, init() puts it into Var_Basic, and the quit request is expected to send it as
// memberid.
constexpr int UserId = 7;

// Filled by position, so the order of the fields matters to each brace list below. Roles are 0 for
// a student, 1 for a teacher and 2 for a parent; purview is 0 for the founder, 1 for an
// administrator and 2 for an ordinary member.
struct Member
{
    int id;
    QString name;
    int sex;
    int role;
    int purview;
};

// The class list is static state that outlives a test, kept as parallel lists plus a separate
// count. Count and lists must be emptied together, since addClass() raises the count by one
// instead of reading a list's size. A new parallel list in Var_Class that addClass() fills must be
// cleared here too.
void clearClasses()
{
    V::C_JoinClass_Num = 0;
    for (QList<int> *list : {&V::C_JoinClass_Id, &V::C_JoinClass_CreateDate, &V::C_JoinClass_SchoolId,
                             &V::C_JoinClass_ProvinceId, &V::C_JoinClass_CityId, &V::C_JoinClass_CountyId,
                             &V::C_JoinClass_UserRole, &V::C_JoinClass_UserPurview})
        list->clear();
    for (QStringList *list : {&V::C_JoinClass_Name, &V::C_JoinClass_InvitationCode, &V::C_JoinClass_SchoolName,
                              &V::C_JoinClass_ProvinceName, &V::C_JoinClass_CityName, &V::C_JoinClass_CountyName})
        list->clear();
    V::C_JoinClass_MemberData.clear();
}

// A class of the user's, the user's own identity and rights taken from the
// entry with the user's id.
void addClass(int id, const QString &name, const QList<Member> &members)
{
    const int n = V::C_JoinClass_Num++;
    // One entry goes into each parallel list per call, so that an index means the same class in
    // all of them. The code and school id are derived from the id: class 502 gets the code K502
    // and the school 5020.
    V::C_JoinClass_Id.append(id);
    V::C_JoinClass_Name.append(name);
    V::C_JoinClass_CreateDate.append(2024);
    V::C_JoinClass_InvitationCode.append(QStringLiteral("K%1").arg(id));
    V::C_JoinClass_SchoolId.append(id * 10);
    V::C_JoinClass_SchoolName.append(QStringLiteral("实验小学"));
    V::C_JoinClass_ProvinceId.append(1);
    V::C_JoinClass_ProvinceName.append(QStringLiteral("江苏省"));
    V::C_JoinClass_CityId.append(2);
    V::C_JoinClass_CityName.append(QStringLiteral("南京市"));
    V::C_JoinClass_CountyId.append(3);
    V::C_JoinClass_CountyName.append(QStringLiteral("玄武区"));
    // The record is held by shared pointer, which lets tests tell by comparing pointers whether a
    // class still has its own record or was given another one.
    auto record = std::make_shared<ClassMemberRecord>();
    // Without a member carrying the user's id the class counts the user as an ordinary student,
    // role 0 and purview 2.
    int role = 0;
    int purview = 2;
    for (const Member &m : members) {
        record->append(m.id, m.name, m.sex, m.role, m.purview);
        if (m.id == UserId) {
            role = m.role;
            purview = m.purview;
        }
    }
    V::C_JoinClass_UserRole.append(role);
    V::C_JoinClass_UserPurview.append(purview);
    V::C_JoinClass_MemberData.append(record);
    Q_UNUSED(n);
}

// The body goes into the envelope as raw XML, so the caller must escape text itself;
// placardBadInput() relies on this to send entities and incomplete items.
ReplyEnvelope reply(const QString &body)
{
    return ReplyEnvelope::fromXml(QStringLiteral("<r><success>1</success>%1</r>").arg(body).toUtf8());
}

// Builds one page of notices with ids from `from` upwards and the marker telling whether another
// page follows. items(5, 5, 1) yields ids 5 to 9 with the texts N5 to N9 and next 1. The day is 10
// + i % 10, which stays within 10 to 19 and so has two digits: notice 7 is dated 2026-03-17.
QString items(int from, int count, int next)
{
    QString body;
    for (int i = from; i < from + count; ++i)
        body += QStringLiteral("<item><id>%1</id><message>N%1</message><dt>2026-03-%2 08:00:00</dt></item>")
                    .arg(i)
                    .arg(10 + i % 10);
    return body + QStringLiteral("<next>%1</next>").arg(next);
}

// Turns the buttons into readable captions, so that a failed comparison shows names instead of
// enum numbers.
QStringList captions(const QList<Room::ManageButton> &buttons)
{
    // The enum value is the index into this list, so the captions must stand in the order of
    // Room::ManageButton. A button added to the enum needs its caption here, or at() is asked for
    // an index past the end.
    static const QStringList names{QStringLiteral("发布公告"), QStringLiteral("申请加入班级信息"),
                                   QStringLiteral("删除成员"), QStringLiteral("任命管理员"),
                                   QStringLiteral("转让创始人"), QStringLiteral("删除班级"),
                                   QStringLiteral("退出班级")};
    QStringList out;
    for (Room::ManageButton b : buttons)
        out.append(names.at(b));
    return out;
}

// The user is founder and teacher here, with a second teacher, two students and one parent. The
// order is mixed on purpose of the tests: the student at index 1 comes before the teacher at index
// 2, so rows shown in plain list order would fail roomTexts().
const QList<Member> FounderClass{
    {UserId, QStringLiteral("我"), 1, 1, 0},
    {21, QStringLiteral("小明"), 1, 0, 2},
    {22, QStringLiteral("王老师"), 2, 1, 1},
    {23, QStringLiteral("小红"), 2, 0, 2},
    {24, QStringLiteral("小红妈妈"), 2, 2, 2},
};
// The user stands second and is an ordinary student, and there is no parent, which gives tabs() an
// empty group to look at.
const QList<Member> StudentClass{
    {31, QStringLiteral("李老师"), 2, 1, 0},
    {UserId, QStringLiteral("我"), 1, 0, 2},
};

} // namespace

class TestClassRoom : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // plain rules
    void manageButtons_data();
    void manageButtons();
    void messageAge_data();
    void messageAge();
    void placardHeight_data();
    void placardHeight();
    void memberLayout_data();
    void memberLayout();
    void placardPages();
    void placardBadInput();
    void quitSecondOfThree();

    // the room
    void openingTakesTheClass();
    void roomTexts();
    void tabs();
    void managementOnScreen_data();
    void managementOnScreen();
    void requestButtonMovesInAndOut();
    void newestNoticeAfterNotices();
    void memberCardOpensConversation();
    void conversationRows();
    void messagesTabLoadFails();
    void failedQuitChangesNothing_data();
    void failedQuitChangesNothing();
    void cancelledQuitSendsNothing();
    void quitSucceeds_data();
    void quitSucceeds();
    void requestsFromTheService();
    void leavingWritesBack();

private:
    Room *openRoom(int index);
    QList<MovieClip *> shownButtons() const;
    QList<MovieClip *> memberRows() const;
    // The text of the room's field at that path; "<missing>" without one.
    QString textOf(const QString &path) const;
    // Lets the room's opening loads end.
    void settleLoads();

    TestAppState *m_app = nullptr;
    // A QPointer, because the controller may be deleted while a test runs; cleanup() then finds
    // null instead of a dangling pointer.
    QPointer<Show_C_Information> m_controller;
    QPointer<Room> m_room;
    // Set by the callback given to the controller, which stands for taking down the screen shown
    // before; roomTexts() checks that opening a room has called it.
    bool m_previousRemoved = false;
};

// Runs once for all tests. The application state is kept because conversationRows() sets its
// clock.
void TestClassRoom::initTestCase()
{
    m_app = initScreens(TestSupport::Device::AppState).appState;
    QVERIFY(m_app);
}

// Puts the stage, the service and the static state back to a known start before each test, so that
// tests don't depend on their order. The replies are scripted before any room exists, since
// opening one starts loads at once; a test wanting other answers scripts them before openRoom().
void TestClassRoom::init()
{
    setUpStage(ScreenHeight);
    QVERIFY(startService());
    // The room's own loads answer nothing here unless a test says so.
    for (const char *tag : {"user.CG_GetInvitation", "user.CG_GetClassTips", "user.CG_ClassMsgList"})
        m_service->script(QLatin1String(tag), StandInReply::refused(QStringLiteral("no")));
    m_previousRemoved = false;
    Show_Loading::FunInit(ScreenHeight);
    Var_Basic::User_Session = QStringLiteral("sess-32");
    Var_Basic::User_Id = UserId;
    Var_Net();
    clearClasses();
    // Indexes 0, 1 and 2 are what the tests pass to openRoom(): the user as an ordinary student,
    // as founder among others, and as founder alone. The differing rights and member counts select
    // the different management buttons.
    addClass(501, QStringLiteral("二年级（3）班"), StudentClass);
    addClass(502, QStringLiteral("一年级（1）班"), FounderClass);
    addClass(503, QStringLiteral("三年级（2）班"), {{UserId, QStringLiteral("我"), 1, 1, 0}});
}

// The order matters: loads and exchanges end first, while room and service still exist to receive
// them, then the controller is removed, then the stage it stood on, and the service stops last.
void TestClassRoom::cleanup()
{
    QTRY_VERIFY(!Show_Loading::isShown());
    QVERIFY(TestSupport::endExchanges(5000));
    if (m_controller)
        m_controller->FunRemove();
    m_room = nullptr;
    tearDownStage();
    // This callback is static, so one left set would carry over into the next test.
    Show_Face::fun_Show_Remove = nullptr;
    stopService();
}

// Opens the class at that index of the class list and returns its room, or null if the controller
// made none; callers wrap it in QVERIFY for that reason. The room's exit events go into m_events,
// where tests read whether the room asked to be closed.
Room *TestClassRoom::openRoom(int index)
{
    // The index must be set before the controller is built, because opening takes the class from
    // C_NowShow_Class.
    V::C_NowShow_Class = index;
    m_controller = new Show_C_Information([this] { m_previousRemoved = true; }, this);
    m_room = m_controller->sprite_Information;
    if (m_room)
        m_room->addEventListener(FaceEvent::FunExit, [this](Event &) { m_events << FaceEvent::FunExit; });
    return m_room;
}

// Tests call this before they write list state by hand, as a load still running could overwrite
// their values when it ends. A failed check in here marks the test as failed but returns only from
// this helper, not from the calling test.
void TestClassRoom::settleLoads()
{
    QVERIFY(TestSupport::endExchanges(5000));
    // The end of the exchanges is not enough by itself; both states must also have left Loading. A
    // refused load satisfies this as well as a successful one.
    QTRY_VERIFY(Var_Net::Net_C_Get_JoinClassLister_Success != LoadState::Loading
                && Var_Net::Net_C_Get_MessageLister_Success != LoadState::Loading);
}

QString TestClassRoom::textOf(const QString &path) const
{
    const TextField *field = m_room ? m_room->part<TextField>(path) : nullptr;
    // The marker keeps an absent field apart from an empty one: newestNoticeAfterNotices() expects
    // an empty text, which a missing field must not satisfy.
    return field ? field->text() : QStringLiteral("<missing>");
}

// Returns the management buttons from top to bottom, or an empty list without a room or panel. The
// pointers describe one layout, so callers fetch the list again after anything that lays the tab
// out anew.
QList<MovieClip *> TestClassRoom::shownButtons() const
{
    QList<MovieClip *> out;
    DisplayObject *clip = m_room ? m_room->part(QStringLiteral("mc_Management.mc_Show")) : nullptr;
    if (!clip)
        return out;
    for (DisplayObject *child : clip->children()) {
        if (auto *button = qobject_cast<MovieClip *>(child))
            out.append(button);
    }
    // Child order is not taken as screen order; sorting by y lets tests address a button by its
    // place, index 1 being the second from the top.
    std::sort(out.begin(), out.end(), [](MovieClip *a, MovieClip *b) { return a->y() < b->y(); });
    return out;
}

// Returns the member rows from top to bottom. An empty list is a meaningful result, too: tests use
// it to see that the rows are taken down while another screen lies over the room.
QList<MovieClip *> TestClassRoom::memberRows() const
{
    QList<MovieClip *> out;
    DisplayObject *clip = m_room ? m_room->part(QStringLiteral("mc_Member.mc_Show")) : nullptr;
    if (!clip)
        return out;
    for (DisplayObject *child : clip->children()) {
        auto *row = qobject_cast<MovieClip *>(child);
        // The group titles mc_Title0 to mc_Title2 are children of the same clip. A row is told
        // from them by its txt_Tag field, without which titles could be counted as members.
        if (row && row->child<TextField>(QStringLiteral("txt_Tag")))
            out.append(row);
    }
    std::sort(out.begin(), out.end(), [](MovieClip *a, MovieClip *b) { return a->y() < b->y(); });
    return out;
}

// --- plain rules --------------------------------------------------------------

void TestClassRoom::manageButtons_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("purview");
    QTest::addColumn<int>("members");
    QTest::addColumn<int>("pending");
    QTest::addColumn<QStringList>("expected");

    const QString put = QStringLiteral("发布公告"), req = QStringLiteral("申请加入班级信息"),
                  del = QStringLiteral("删除成员"), adm = QStringLiteral("任命管理员"),
                  turn = QStringLiteral("转让创始人"), delClass = QStringLiteral("删除班级"),
                  quit = QStringLiteral("退出班级");
    // Two rows that differ in the member count alone: with 1 member the founder gets the button
    // for deleting the class, with 4 members not. In neither case does the founder get the quit
    // button.
    QTest::newRow("founder, only member") << 1 << 0 << 1 << 0 << QStringList{put, del, adm, turn, delClass};
    QTest::newRow("founder, others present") << 1 << 0 << 4 << 0 << QStringList{put, del, adm, turn};
    // The administrator has role 0, a student, and still may put out notices: either teacher role
    // or founder's or administrator's rights is enough for that button.
    QTest::newRow("administrator") << 0 << 1 << 4 << 0 << QStringList{put, del, quit};
    QTest::newRow("ordinary teacher") << 1 << 2 << 4 << 0 << QStringList{put, quit};
    QTest::newRow("ordinary student") << 0 << 2 << 4 << 0 << QStringList{quit};
    QTest::newRow("ordinary parent") << 2 << 2 << 4 << 0 << QStringList{quit};
    // Pending requests add one button in second place and push the others down. Their number
    // doesn't change the buttons: 3 here and 1 in the next row have the same effect.
    QTest::newRow("founder, three pending: request second")
        << 1 << 0 << 4 << 3 << QStringList{put, req, del, adm, turn};
    QTest::newRow("administrator, pending") << 0 << 1 << 4 << 1 << QStringList{put, req, del, quit};
    // Pending requests alone are not enough; with purview 2 the request button stays away even
    // with 3 waiting.
    QTest::newRow("ordinary member never sees requests") << 1 << 2 << 4 << 3 << QStringList{put, quit};
    QTest::newRow("after a hand-over, teacher") << 1 << 2 << 2 << 0 << QStringList{put, quit};
    QTest::newRow("after a hand-over, parent") << 2 << 2 << 2 << 0 << QStringList{quit};
    // Purview 7 is none of the known values. Such a member must end up with the fewest rights, so
    // neither notices nor the 2 pending requests are offered.
    QTest::newRow("rights not known read as ordinary") << 0 << 7 << 4 << 2 << QStringList{quit};
}

void TestClassRoom::manageButtons()
{
    QFETCH(int, role);
    QFETCH(int, purview);
    QFETCH(int, members);
    QFETCH(int, pending);
    QFETCH(QStringList, expected);
    // The function is called without a room, so the rights table is checked apart from stage and
    // service; managementOnScreen() covers the same rule through the built panel.
    QCOMPARE(captions(Room::FunManageButtons(role, purview, members, pending)), expected);
}

void TestClassRoom::messageAge_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("expected");

    const QDateTime mid(QDate(2026, 6, 15), QTime(9, 30));
    QTest::newRow("today") << mid << QStringLiteral("2026-06-15") << QStringLiteral("08:05");
    QTest::newRow("yesterday") << mid << QStringLiteral("2026-06-14") << QStringLiteral("1天前");
    // Ages count calendar days, not spans of 24 hours. From 08:05 on the 14th to 00:01 on the 15th
    // less than 16 hours have passed, yet the result is one day.
    QTest::newRow("yesterday, a minute after midnight")
        << QDateTime(QDate(2026, 6, 15), QTime(0, 1)) << QStringLiteral("2026-06-14") << QStringLiteral("1天前");
    // Guards against subtracting day numbers: 1 minus 28 would give -27, while the dates lie one
    // day apart. The next row does the same across a change of year.
    QTest::newRow("yesterday across a month's end")
        << QDateTime(QDate(2026, 3, 1), QTime(7, 0)) << QStringLiteral("2026-02-28") << QStringLiteral("1天前");
    QTest::newRow("yesterday across a year's end")
        << QDateTime(QDate(2027, 1, 1), QTime(7, 0)) << QStringLiteral("2026-12-31") << QStringLiteral("1天前");
    QTest::newRow("three days") << mid << QStringLiteral("2026-06-12") << QStringLiteral("3天前");
    // A date after today would give a negative age, so the time is shown instead. Unreadable and
    // empty dates fall back to the time in the same way.
    QTest::newRow("a later date shows its time") << mid << QStringLiteral("2026-06-16") << QStringLiteral("08:05");
    QTest::newRow("a date that cannot be read") << mid << QStringLiteral("2026-6") << QStringLiteral("08:05");
    QTest::newRow("no date") << mid << QString() << QStringLiteral("08:05");
}

void TestClassRoom::messageAge()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, date);
    QFETCH(QString, expected);
    // The present moment is an argument, which keeps these rows independent of the day on which
    // the tests run.
    QCOMPARE(Room::FunMessageAge(date, QStringLiteral("08:05"), now), expected);
}

void TestClassRoom::placardHeight_data()
{
    QTest::addColumn<double>("screen");
    QTest::addColumn<double>("expected");
    // The box is at least 146 high and takes up the height above 870: for 1136 that is 146 + (1136
    // - 870) = 412. The row at 870 itself fixes the point at which both rules meet.
    QTest::newRow("short screen keeps the box") << 800.0 << 146.0;
    QTest::newRow("where the box starts to grow") << 870.0 << 146.0;
    QTest::newRow("tall screen") << 1136.0 << 412.0;
}

void TestClassRoom::placardHeight()
{
    QFETCH(double, screen);
    QFETCH(double, expected);
    QCOMPARE(Room::FunPlacardHeight(screen), expected);
}

// Columns: roles in list order, then the member index for each row, the y of the teacher, student
// and parent titles, the y of each row, and the total height. The titles follow the order on
// screen, not the role values, as students have role 0 but stand second.
void TestClassRoom::memberLayout_data()
{
    QTest::addColumn<QList<int>>("roles");
    QTest::addColumn<QList<int>>("order");
    QTest::addColumn<QList<double>>("titles");
    QTest::addColumn<QList<double>>("rows");
    QTest::addColumn<double>("height");

    // One teacher, two students, one parent, given out of group order.
    QTest::newRow("every group") << QList<int>{0, 1, 2, 0} << QList<int>{1, 0, 3, 2}
                                 << QList<double>{0, 161, 423} << QList<double>{60, 221, 322, 483} << 584.0;
    // An empty group has -1 as its title position and takes no space, so the students begin at 0:
    // 60 + 2 * 101 = 262.
    QTest::newRow("an empty group's title is hidden")
        << QList<int>{0, 0} << QList<int>{0, 1} << QList<double>{-1, 0, -1} << QList<double>{60, 161} << 262.0;
    QTest::newRow("no members") << QList<int>{} << QList<int>{} << QList<double>{-1, -1, -1} << QList<double>{}
                                << 0.0;
}

void TestClassRoom::memberLayout()
{
    QFETCH(QList<int>, roles);
    QFETCH(QList<int>, order);
    QFETCH(QList<double>, titles);
    QFETCH(QList<double>, rows);
    QFETCH(double, height);
    const Room::MemberLayout layout = Room::FunMemberLayout(roles, int(roles.size()));
    QCOMPARE(layout.index, order);
    QCOMPARE((QList<double>{layout.titleY[0], layout.titleY[1], layout.titleY[2]}), titles);
    QCOMPARE(layout.rowY, rows);
    QCOMPARE(layout.height, height);
    // A count beyond the arrays reads nothing past their end.
    QCOMPARE(Room::FunMemberLayout(roles, int(roles.size()) + 3).index, order);
}

// A page is stored when its number equals C_Placard_GetPage and its opening number equals the
// room's present one. Page 0 replaces what was there and later pages append, each stored page
// raising the expected number by one.
void TestClassRoom::placardPages()
{
    V::C_Placard_GetPage = 0;
    V::C_Placard_MessageNum = 2;
    V::C_Placard_MessageDetail = {QStringLiteral("another class"), QStringLiteral("old")};

    QVERIFY(Net_C_Get_Placard::FunStorePage(0, V::C_NowShow_Opening, reply(items(0, 5, 1))));
    // The count is 5 and not 7: the two notices left from before are replaced by the first page.
    QCOMPARE(V::C_Placard_MessageNum, 5);
    QCOMPARE(V::C_Placard_MessageDetail.first(), QStringLiteral("N0"));
    // Despite its name, this is 1 while another page follows and 0 after the last one, in step
    // with the reply's next element.
    QCOMPARE(V::C_Placard_GetFinish, 1);
    QCOMPARE(V::C_Placard_GetPage, 1);

    // The first page again, as a second request for it answers: dropped.
    QVERIFY(!Net_C_Get_Placard::FunStorePage(0, V::C_NowShow_Opening, reply(items(0, 5, 1))));
    QCOMPARE(V::C_Placard_MessageNum, 5);
    QCOMPARE(V::C_Placard_GetPage, 1);

    QVERIFY(Net_C_Get_Placard::FunStorePage(1, V::C_NowShow_Opening, reply(items(5, 5, 1))));
    // The third page brings two notices and next 0, which makes 5 + 5 + 2 = 12 in all.
    QVERIFY(Net_C_Get_Placard::FunStorePage(2, V::C_NowShow_Opening, reply(items(10, 2, 0))));
    QCOMPARE(V::C_Placard_MessageNum, 12);
    QCOMPARE(V::C_Placard_GetFinish, 0);
    QCOMPARE(V::C_Placard_GetPage, 3);
    QCOMPARE(V::C_Placard_MessageId.size(), 12);
    // The last index checks that appending kept the order across pages: notice 11 must stand at
    // index 11.
    QCOMPARE(V::C_Placard_MessageId.at(11), 11);
    QCOMPARE(V::C_Placard_MessageDetail.at(7), QStringLiteral("N7"));
    // The service sends date and time together; only the date part ends up in this list.
    QCOMPARE(V::C_Placard_MessageDate.at(7), QStringLiteral("2026-03-17"));

    // The next page for a room left since: dropped.
    const int left = V::C_NowShow_Opening;
    Show_C_Information::FunOpenClass();
    // Opening a class has set the page back to 0. Setting it to 3 again makes the page number
    // match, so that the old opening number is the one reason left for dropping the reply.
    V::C_Placard_GetPage = 3;
    QVERIFY(!Net_C_Get_Placard::FunStorePage(3, left, reply(items(12, 5, 0))));
    QCOMPARE(V::C_Placard_MessageNum, 0);
    QCOMPARE(V::C_Placard_GetPage, 3);
}

// Incomplete items are kept, not skipped: a missing id reads as 0 and missing texts as empty. Each
// of the three items thus fills one place in each list, and the lists stay parallel.
void TestClassRoom::placardBadInput()
{
    V::C_Placard_GetPage = 0;
    const QString body = QStringLiteral("<item><id>4</id><message>&amp;&lt;b&gt; 😀</message><dt>2026-3-1</dt></item>"
                                        "<item><message>no id</message></item><item/>");
    QVERIFY(Net_C_Get_Placard::FunStorePage(0, V::C_NowShow_Opening, reply(body)));
    QCOMPARE(V::C_Placard_MessageNum, 3);
    // The entities arrive decoded, and the emoji comes through whole.
    QCOMPARE(V::C_Placard_MessageDetail, (QStringList{QStringLiteral("&<b> 😀"), QStringLiteral("no id"), QString()}));
    QCOMPARE(V::C_Placard_MessageDate, (QStringList{QStringLiteral("2026-3-1"), QString(), QString()}));
    QCOMPARE(V::C_Placard_MessageId, (QList<int>{4, 0, 0}));
    // No `next`: no page follows.
    QCOMPARE(V::C_Placard_GetFinish, 0);
    QCOMPARE(V::C_Placard_GetPage, 1);
}

// Takes out the middle class to show that both neighbours keep their entries: 503 moves from index
// 2 to index 1 and its record moves with it.
void TestClassRoom::quitSecondOfThree()
{
    const auto first = V::C_JoinClass_MemberData.at(0);
    const auto third = V::C_JoinClass_MemberData.at(2);
    Room::FunRemoveJoinClass(1);
    QCOMPARE(V::C_JoinClass_Num, 2);
    QCOMPARE(V::C_JoinClass_Id, (QList<int>{501, 503}));
    QCOMPARE(V::C_JoinClass_Name.size(), 2);
    QCOMPARE(V::C_JoinClass_CountyName.size(), 2);
    QCOMPARE(V::C_JoinClass_UserPurview, (QList<int>{2, 0}));
    // These compare shared pointers, so a record copied with equal contents would fail.
    QCOMPARE(V::C_JoinClass_MemberData.at(0), first);
    QCOMPARE(V::C_JoinClass_MemberData.at(1), third);
    QCOMPARE(third->membernum, 1);
    // An index no class has changes nothing.
    Room::FunRemoveJoinClass(5);
    QCOMPARE(V::C_JoinClass_Num, 2);
}

// --- the room -----------------------------------------------------------------

void TestClassRoom::openingTakesTheClass()
{
    // What a room shown before left behind.
    V::C_JoinClassLister_Num = 2;
    V::C_JoinClassLister_Id = {1, 2};
    V::C_Placard_GetPage = 3;
    V::C_Placard_MessageNum = 1;
    V::C_Placard_MessageDetail = {QStringLiteral("another class")};
    V::C_MessageLister_Num = 1;
    V::C_MessageLister_Read = {0};
    V::C_Message_SendMemberId = 99;
    V::C_Message_Num = 4;
    Var_Net::Net_C_Get_JoinClassLister_Success = LoadState::Loaded;
    Var_Net::Net_C_Get_MessageLister_Success = LoadState::Loaded;
    // Read as a starting value because the number keeps rising across the whole run; only the
    // difference can be checked.
    const int opening = V::C_NowShow_Opening;

    Show_C_Information::FunOpenClass();
    V::C_NowShow_Class = 1;
    Show_C_Information::FunOpenClass();

    // Each call counts as an opening of its own. This number is what lets a late reply be
    // recognised as belonging to a room already left.
    QCOMPARE(V::C_NowShow_Opening, opening + 2);
    QCOMPARE(V::C_NowShow_Id, 502);
    QCOMPARE(V::C_NowShow_Name, QStringLiteral("一年级（1）班"));
    QCOMPARE(V::C_NowShow_InvitationCode, QStringLiteral("K502"));
    QCOMPARE(V::C_NowShow_UserRole, 1);
    QCOMPARE(V::C_NowShow_UserPurview, 0);
    QCOMPARE(V::C_NowShow_Member_Num, 5);
    // The class's own record, not a copy.
    QCOMPARE(V::C_NowShow_Member, V::C_JoinClass_MemberData.at(1));
    // Writes through the shown class's accessor and reads through the class list. The student at
    // index 1 goes from role 0 to 1 in both places, since there is one record behind them.
    V::C_NowShow_Member_Role()[1] = 1;
    QCOMPARE(V::C_JoinClass_MemberData.at(1)->memberrole.at(1), 1);

    // The states had been set to Loaded above. Were they left so, the lists of the class shown
    // before would pass for this one's.
    QCOMPARE(Var_Net::Net_C_Get_JoinClassLister_Success, 0);
    QCOMPARE(Var_Net::Net_C_Get_MessageLister_Success, 0);
    QCOMPARE(V::C_JoinClassLister_Num, 0);
    QCOMPARE(V::C_Placard_GetPage, 0);
    QCOMPARE(V::C_Placard_MessageNum, 0);
    QVERIFY(V::C_Placard_MessageDetail.isEmpty());
    QCOMPARE(V::C_MessageLister_Num, 0);
    QCOMPARE(V::C_Message_SendMemberId, 0);
    QCOMPARE(V::C_Message_Num, 0);
}

void TestClassRoom::roomTexts()
{
    QVERIFY(openRoom(1));
    QVERIFY(m_previousRemoved);
    QVERIFY(m_room->sprite_Top);
    // The title joins the school's name and the class's name without a separator.
    QCOMPARE(m_room->sprite_Top->str_Title_Name, QStringLiteral("实验小学一年级（1）班"));
    QCOMPARE(textOf(QStringLiteral("mc_Information.txt_Place")), QStringLiteral("江苏省南京市玄武区"));
    QCOMPARE(textOf(QStringLiteral("mc_Information.txt_CreateDate")), QStringLiteral("2024"));
    // The founder counts among the teachers, so the user and one other teacher make 2.
    QCOMPARE(textOf(QStringLiteral("mc_Information.txt_Teacher")), QStringLiteral("2"));
    QCOMPARE(textOf(QStringLiteral("mc_Information.txt_Student")), QStringLiteral("2"));
    QCOMPARE(textOf(QStringLiteral("mc_Information.txt_Code")), QStringLiteral("K502"));
    QCOMPARE(textOf(QStringLiteral("mc_Management.txt_Code")), QStringLiteral("本班邀请码为：K502"));
    QCOMPARE(m_room->int_Parents_Num, 1);
    QCOMPARE(m_room->part(QStringLiteral("mc_Information.txt_Placard"))->height(), 412.0);

    // Teachers, then students, then parents, 101 apart under 60-high titles.
    tap(m_room->part(QStringLiteral("mc_Down.mc_Tab2")));
    const QList<MovieClip *> rows = memberRows();
    QCOMPARE(rows.size(), 5);
    QCOMPARE(m_room->int_Show_Member_Num, 5);
    QStringList names, tags;
    for (MovieClip *row : rows) {
        names << row->child<TextField>(QStringLiteral("txt_Name"))->text();
        tags << row->child<TextField>(QStringLiteral("txt_Tag"))->text();
    }
    QCOMPARE(names, (QStringList{QStringLiteral("我"), QStringLiteral("王老师"), QStringLiteral("小明"),
                                 QStringLiteral("小红"), QStringLiteral("小红妈妈")}));
    // Tags come from the purview, not the role: 0 and 1 have a caption, 2 leaves the field empty.
    QCOMPARE(tags, (QStringList{QStringLiteral("创始人"), QStringLiteral("管理员"), QString(), QString(), QString()}));
    QCOMPARE(rows.at(1)->y() - rows.at(0)->y(), 101.0);
    // Between the last teacher and the first student lies the student title: 101 + 60 = 161.
    QCOMPARE(rows.at(2)->y() - rows.at(1)->y(), 161.0);
    // Row 3 is a member with sex 2, which selects frame 2 of the clip.
    QCOMPARE(rows.at(3)->child<MovieClip>(QStringLiteral("mc_Sex"))->currentFrame(), 2);
    for (int g = 0; g < 3; ++g)
        QVERIFY(m_room->part(QStringLiteral("mc_Member.mc_Show.mc_Title%1").arg(g))->isVisible());
}

void TestClassRoom::tabs()
{
    QVERIFY(openRoom(0));
    settleLoads();
    const QStringList panels{QStringLiteral("mc_Information"), QStringLiteral("mc_Member"),
                             QStringLiteral("mc_Message"), QStringLiteral("mc_Management")};
    // The room begins on another tab than the first one tapped, and each tap goes to a different
    // tab, so each round has a real change to show. Tab 3 is left to the conversation tests
    // because it can start a load.
    for (int shown : {2, 4, 1}) {
        tap(m_room->part(QStringLiteral("mc_Down.mc_Tab%1").arg(shown)));
        QCOMPARE(m_room->int_ShowType, shown);
        for (int i = 1; i <= 4; ++i) {
            QCOMPARE(m_room->part(panels.at(i - 1))->isVisible(), i == shown);
            // Frame 2 is the selected look of a tab, frame 1 the ordinary one.
            QCOMPARE(m_room->part<MovieClip>(QStringLiteral("mc_Down.mc_Tab%1").arg(i))->currentFrame(),
                     i == shown ? 2 : 1);
        }
    }
    // Both badges stay hidden here because init() has the request and conversation loads refused.
    QVERIFY(!m_room->part(QStringLiteral("mc_Down.mc_Tips"))->isVisible());
    QVERIFY(!m_room->part(QStringLiteral("mc_Down.mc_Tips1"))->isVisible());
    // The student's class has no parent: that group's title is hidden.
    tap(m_room->part(QStringLiteral("mc_Down.mc_Tab2")));
    QVERIFY(m_room->part(QStringLiteral("mc_Member.mc_Show.mc_Title1"))->isVisible());
    QVERIFY(!m_room->part(QStringLiteral("mc_Member.mc_Show.mc_Title2"))->isVisible());
}

void TestClassRoom::managementOnScreen_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("student") << 0 << QStringList{QStringLiteral("退出班级")};
    QTest::newRow("founder with members")
        << 1
        << QStringList{QStringLiteral("发布公告"), QStringLiteral("删除成员"), QStringLiteral("任命管理员"),
                       QStringLiteral("转让创始人")};
    QTest::newRow("founder alone")
        << 2
        << QStringList{QStringLiteral("发布公告"), QStringLiteral("删除成员"), QStringLiteral("任命管理员"),
                       QStringLiteral("转让创始人"), QStringLiteral("删除班级")};
}

// The buttons are read without tapping the fourth tab, so the panel must have been laid out along
// with the room.
void TestClassRoom::managementOnScreen()
{
    QFETCH(int, index);
    QFETCH(QStringList, expected);
    QVERIFY(openRoom(index));
    settleLoads();
    QStringList shown;
    const QList<MovieClip *> buttons = shownButtons();
    for (int i = 0; i < buttons.size(); ++i) {
        shown << buttons.at(i)->child<TextField>(QStringLiteral("txt_Name"))->text();
        // Buttons stand 110 apart from 25 downwards: 25, 135, 245, 355, 465.
        QCOMPARE(buttons.at(i)->y(), 25.0 + 110 * i);
    }
    QCOMPARE(shown, expected);
}

// The request count is static state that the room reads when it lays the management tab out. The
// test changes the count and then closes a screen over the room to bring about that layout, once
// with requests and once without.
void TestClassRoom::requestButtonMovesInAndOut()
{
    QVERIFY(openRoom(1));
    settleLoads();
    // Three requests pending, as the room's load stores them.
    V::C_JoinClassLister_Num = 3;
    Var_Net::Net_C_Get_JoinClassLister_Success = LoadState::Loaded;

    // Member administration closing lays the tab out again.
    tap(m_room->part(QStringLiteral("mc_Down.mc_Tab4")));
    // With no request button in place yet, the second button is the one for deleting members,
    // which opens member administration.
    tap(shownButtons().at(1));
    QVERIFY(m_room->sprite_Member_Process);
    m_room->sprite_Member_Process->dispatchEvent(FaceEvent::FunExit);
    QVERIFY(!m_room->sprite_Member_Process);

    QList<MovieClip *> buttons = shownButtons();
    QCOMPARE(buttons.size(), 5);
    QCOMPARE(buttons.at(1)->child<TextField>(QStringLiteral("txt_Name"))->text(), QStringLiteral("申请加入班级信息"));
    // The new button takes the second place at 25 + 110 = 135, and the last of now five stands at
    // 25 + 4 * 110 = 465.
    QCOMPARE(buttons.at(1)->y(), 135.0);
    QCOMPARE(buttons.at(4)->y(), 465.0);
    auto *badge = buttons.at(1)->childByName(QStringLiteral("mc_Tips"));
    QVERIFY(badge);
    QCOMPARE(badge->child<TextField>(QStringLiteral("txt_Num"))->text(), QStringLiteral("3"));
    DisplayObject *tabBadge = m_room->part(QStringLiteral("mc_Down.mc_Tips"));
    QVERIFY(tabBadge->isVisible());
    QCOMPARE(tabBadge->child<TextField>(QStringLiteral("txt_Num"))->text(), QStringLiteral("3"));

    // The last request handled in the list: button and badge go, the rest move up.
    tap(buttons.at(1));
    QVERIFY(m_room->sprite_JoinClass_Lister);
    QCOMPARE(memberRows().size(), 0);
    // The count must be 0 before the exit event is sent, because the room lays its buttons out in
    // answer to that event.
    V::C_JoinClassLister_Num = 0;
    m_room->sprite_JoinClass_Lister->dispatchEvent(FaceEvent::FunExit);
    buttons = shownButtons();
    QCOMPARE(buttons.size(), 4);
    QCOMPARE(buttons.at(1)->child<TextField>(QStringLiteral("txt_Name"))->text(), QStringLiteral("删除成员"));
    QCOMPARE(buttons.at(3)->y(), 355.0);
    QVERIFY(!tabBadge->isVisible());
    QCOMPARE(memberRows().size(), 5);
}

void TestClassRoom::newestNoticeAfterNotices()
{
    QVERIFY(openRoom(0));
    settleLoads();
    QCOMPARE(textOf(QStringLiteral("mc_Information.txt_Placard")), QString());
    // The notice screen stored its first page.
    QVERIFY(Net_C_Get_Placard::FunStorePage(0, V::C_NowShow_Opening, reply(items(0, 2, 0))));
    // "显示所有公告" stands 330 above the bottom.
    MovieClip *show = nullptr;
    // Keeps the last movie clip among the children. The position check below makes sure that this
    // really is the button meant.
    for (DisplayObject *child : m_room->part(QStringLiteral("mc_Information"))->children()) {
        if (auto *clip = qobject_cast<MovieClip *>(child))
            show = clip;
    }
    QVERIFY(show);
    // On this stage that is 1136 - 330 = 806.
    QCOMPARE(show->localToStage(QPointF()).y(), ScreenHeight - 330);
    tap(show);
    QVERIFY(m_room->sprite_PutOut_Placard);
    m_room->sprite_PutOut_Placard->dispatchEvent(FaceEvent::FunExit);
    QVERIFY(!m_room->sprite_PutOut_Placard);
    // The first stored notice is taken for the newest, so closing the notice screen shows N0
    // without another request.
    QCOMPARE(textOf(QStringLiteral("mc_Information.txt_Placard")), QStringLiteral("N0"));
}

void TestClassRoom::memberCardOpensConversation()
{
    QVERIFY(openRoom(1));
    settleLoads();
    tap(m_room->part(QStringLiteral("mc_Down.mc_Tab2")));
    // Rows are grouped, so index 2 is the first student, the member with id 21, and not the third
    // member of the class record.
    tap(memberRows().at(2));
    QPointer<Face_C_Member_Information> card = m_room->sprite_Member_Information;
    QVERIFY(card);
    QCOMPARE(memberRows().size(), 0);
    // While a screen lies over the room the back key closes that screen,
    // not the room.
    m_key->press();
    QVERIFY(m_events.isEmpty());
    QVERIFY(!m_room->sprite_Member_Information);
    QCOMPARE(memberRows().size(), 5);
    tap(memberRows().at(2));
    card = m_room->sprite_Member_Information;
    QVERIFY(card);

    // The card's fields are what the room passes on: they must be set before the event, as the
    // room reads them when it handles it.
    card->int_ShowMember_Id = 21;
    card->str_ShowMember_Name = QStringLiteral("小明");
    // The event's name is matched as a string and must keep this spelling.
    card->dispatchEvent(QStringLiteral("FunSendMassage"));
    QVERIFY(!m_room->sprite_Member_Information);
    QCOMPARE(V::C_Message_SendMemberId, 21);
    QCOMPARE(V::C_Message_SendMemberName, QStringLiteral("小明"));
    QVERIFY(m_room->sprite_Message_Detail);
    QCOMPARE(memberRows().size(), 5);

    // The conversations were never loaded: no rows are built on its close.
    m_room->sprite_Message_Detail->dispatchEvent(FaceEvent::FunExit);
    QVERIFY(!m_room->sprite_Message_Detail);
    QCOMPARE(m_room->int_HasShow_MessageLister, 0);
    // The conversation's page request holds the back key off until it ends.
    settleLoads();
    m_key->press();
    QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
}

void TestClassRoom::conversationRows()
{
    // Set before the room opens, so that the ages of the rows below are reckoned from a fixed day.
    m_app->setNow(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    QVERIFY(openRoom(1));
    settleLoads();
    // The conversations as their load stores them: one unread, one from
    // the day before (across a month's end), one dated after today.
    V::C_MessageLister_Num = 3;
    V::C_MessageLister_MemberId = {21, 22, 23};
    V::C_MessageLister_MemberName = {QStringLiteral("小明"), QStringLiteral("王老师"), QStringLiteral("小红")};
    V::C_MessageLister_LastMessage = {QStringLiteral("a & b < c 😀"), QStringLiteral("好"), QStringLiteral("嗯")};
    V::C_MessageLister_Read = {0, 1, 1};
    V::C_MessageLister_Date = {QStringLiteral("2026-03-01"), QStringLiteral("2026-02-28"), QStringLiteral("2026-03-02")};
    V::C_MessageLister_Time = {QStringLiteral("08:15"), QStringLiteral("21:40"), QStringLiteral("07:00")};
    Var_Net::Net_C_Get_MessageLister_Success = LoadState::Loaded;

    // A conversation opened from a member card closes over the loaded list.
    tap(m_room->part(QStringLiteral("mc_Down.mc_Tab2")));
    // Any member will do here; the point is to have a conversation close while the list's state is
    // Loaded, which builds the rows.
    tap(memberRows().at(0));
    QVERIFY(m_room->sprite_Member_Information);
    m_room->sprite_Member_Information->dispatchEvent(QStringLiteral("FunSendMassage"));
    QVERIFY(m_room->sprite_Message_Detail);
    m_room->sprite_Message_Detail->dispatchEvent(FaceEvent::FunExit);
    QCOMPARE(m_room->int_HasShow_MessageLister, 1);
    QVERIFY(m_room->part(QStringLiteral("mc_Down.mc_Tips1"))->isVisible());

    tap(m_room->part(QStringLiteral("mc_Down.mc_Tab3")));
    // The list is already loaded, so visiting the tab must not start another load.
    QVERIFY(!Show_Loading::isShown());
    QVERIFY(!m_room->part(QStringLiteral("mc_Message.mc_Tips"))->isVisible());
    QList<MovieClip *> rows;
    for (DisplayObject *child : m_room->part(QStringLiteral("mc_Message.mc_Show"))->children()) {
        if (auto *row = qobject_cast<MovieClip *>(child))
            rows.append(row);
    }
    std::sort(rows.begin(), rows.end(), [](MovieClip *a, MovieClip *b) { return a->y() < b->y(); });
    QCOMPARE(rows.size(), 3);
    QStringList ages, names;
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(rows.at(i)->y(), 120.0 * i);
        ages << rows.at(i)->child<TextField>(QStringLiteral("txt_Time"))->text();
        names << rows.at(i)->child<TextField>(QStringLiteral("txt_Name"))->text();
        QCOMPARE(rows.at(i)->childByName(QStringLiteral("mc_Tips"))->isVisible(), i == 0);
    }
    // Reckoned from 1 March: a conversation of the same day shows its time, 28 February gives one
    // day, and 2 March lies ahead and shows its time too.
    QCOMPARE(ages, (QStringList{QStringLiteral("08:15"), QStringLiteral("1天前"), QStringLiteral("07:00")}));
    QCOMPARE(names, (QStringList{QStringLiteral("小明"), QStringLiteral("王老师"), QStringLiteral("小红")}));
    // The characters & and < must appear as typed; a field reading its text as markup would lose
    // or change them.
    QCOMPARE(rows.at(0)->child<TextField>(QStringLiteral("txt_Message"))->text(), QStringLiteral("a & b < c 😀"));

    // A row opens its conversation, taking the rows down.
    V::C_MessageLister_Read[0] = 1;
    // The one unread conversation was marked read just before, so the rebuild after closing finds
    // nothing unread and can hide the tab's mark.
    tap(rows.at(1));
    QVERIFY(m_room->sprite_Message_Detail);
    QCOMPARE(V::C_Message_SendMemberId, 22);
    QCOMPARE(V::C_Message_SendMemberName, QStringLiteral("王老师"));
    QCOMPARE(m_room->int_HasShow_MessageLister, 0);
    m_room->sprite_Message_Detail->dispatchEvent(FaceEvent::FunExit);
    QCOMPARE(m_room->int_HasShow_MessageLister, 1);
    // Nothing unread is left: the mark goes.
    QVERIFY(!m_room->part(QStringLiteral("mc_Down.mc_Tips1"))->isVisible());
}

void TestClassRoom::messagesTabLoadFails()
{
    m_service->script(QStringLiteral("user.CG_ClassMsgList"), StandInReply::refused(QStringLiteral("no")));
    QVERIFY(openRoom(0));
    settleLoads();
    // The load made on opening has failed, so this tap starts a new one, which is refused as well.
    tap(m_room->part(QStringLiteral("mc_Down.mc_Tab3")));
    QTRY_VERIFY(!Show_Loading::isShown());
    QCOMPARE(m_room->int_HasShow_MessageLister, 0);
    QVERIFY(!m_room->part(QStringLiteral("mc_Down.mc_Tips1"))->isVisible());
    // The next visit of the tab tries again.
    tap(m_room->part(QStringLiteral("mc_Down.mc_Tab1")));
    tap(m_room->part(QStringLiteral("mc_Down.mc_Tab3")));
    // Read straight after the tap, while the request is still under way; the caption shows that a
    // load was started again.
    QCOMPARE(Show_Loading::caption(), QStringLiteral("加载信息列表..."));
    QTRY_VERIFY(!Show_Loading::isShown());
}

void TestClassRoom::failedQuitChangesNothing_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("failure");
    QTest::newRow("quit") << 0 << QStringLiteral("退出班级") << QStringLiteral("确定退出班级吗?")
                          << QStringLiteral("退出班级失败");
    QTest::newRow("delete, the founder alone") << 2 << QStringLiteral("删除班级") << QStringLiteral("确定删除班级吗?")
                                               << QStringLiteral("删除班级失败");
}

// Quitting and deleting send the same service call and differ in their texts, which is why one
// test body serves both. A refusal must leave the class list, the member count and the open room
// as they were.
void TestClassRoom::failedQuitChangesNothing()
{
    QFETCH(int, index);
    QFETCH(QString, button);
    QFETCH(QString, question);
    QFETCH(QString, failure);
    m_service->script(QStringLiteral("user.CG_DelClsMember"), StandInReply::refused(QStringLiteral("no")));
    QVERIFY(openRoom(index));
    settleLoads();
    const int members = V::C_NowShow_Member_Num;
    tap(m_room->part(QStringLiteral("mc_Down.mc_Tab4")));
    MovieClip *action = nullptr;
    // The button is looked up by caption, as its place depends on the user's rights: quit is first
    // for the student, delete is last for the founder alone.
    for (MovieClip *b : shownButtons()) {
        if (b->child<TextField>(QStringLiteral("txt_Name"))->text() == button)
            action = b;
    }
    QVERIFY(action);
    tap(action);
    Face_Tips *confirm = shownTips(m_room);
    QVERIFY(confirm);
    QCOMPARE(confirm->str_Tips, question);
    // Button 0 of the tip confirms and button 1 cancels.
    pressTipsButton(confirm, 0);
    QTRY_VERIFY(shownTips(m_room) && shownTips(m_room)->str_Tips == failure);
    QVERIFY(!Show_Loading::isShown());
    QCOMPARE(V::C_JoinClass_Num, 3);
    QCOMPARE(V::C_JoinClass_Id, (QList<int>{501, 502, 503}));
    QCOMPARE(V::C_NowShow_Member_Num, members);

    pressTipsButton(shownTips(m_room), 0);
    QVERIFY(!shownTips(m_room));
    // Closing the failure tip keeps the room open; contrast the success tip in quitSucceeds(),
    // whose closing leaves it.
    QVERIFY(m_events.isEmpty());
    // The back key belongs to the room's exit again.
    m_key->press();
    QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
}

void TestClassRoom::cancelledQuitSendsNothing()
{
    QVERIFY(openRoom(0));
    settleLoads();
    // Forgets the requests made by opening the room, so that an empty record at the end speaks for
    // the cancel alone.
    m_service->clear();
    tap(m_room->part(QStringLiteral("mc_Down.mc_Tab4")));
    tap(shownButtons().at(0));
    QVERIFY(shownTips(m_room));
    pressTipsButton(shownTips(m_room), 1);
    QVERIFY(!shownTips(m_room));
    QVERIFY(!Show_Loading::isShown());
    // Gives a request that was sent after all the time to reach the service before the record is
    // checked.
    QVERIFY(TestSupport::endExchanges(5000));
    QVERIFY(m_service->requests().isEmpty());
    QVERIFY(m_events.isEmpty());
}

// Covers the first and the last class of the list; quitSecondOfThree() covers the middle one.
void TestClassRoom::quitSucceeds_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("success");
    QTest::addColumn<QList<int>>("left");
    QTest::newRow("quit the first") << 0 << QStringLiteral("退出班级") << QStringLiteral("退出班级成功")
                                    << QList<int>{502, 503};
    QTest::newRow("delete the last, the founder alone")
        << 2 << QStringLiteral("删除班级") << QStringLiteral("删除班级成功") << QList<int>{501, 502};
}

void TestClassRoom::quitSucceeds()
{
    QFETCH(int, index);
    QFETCH(QString, button);
    QFETCH(QString, success);
    QFETCH(QList<int>, left);
    m_service->script(QStringLiteral("user.CG_DelClsMember"), StandInReply::success());
    // Pointers and member counts of the other classes are noted before the room opens. Both are
    // needed: an equal pointer shows that the record wasn't exchanged, the count that its contents
    // weren't overwritten in place.
    QList<std::shared_ptr<ClassMemberRecord>> kept;
    QList<int> keptMembers;
    for (int i = 0; i < V::C_JoinClass_Num; ++i) {
        if (i != index) {
            kept << V::C_JoinClass_MemberData.at(i);
            keptMembers << V::C_JoinClass_MemberData.at(i)->membernum;
        }
    }
    QVERIFY(openRoom(index));
    settleLoads();
    m_service->clear();
    tap(m_room->part(QStringLiteral("mc_Down.mc_Tab4")));
    MovieClip *action = nullptr;
    for (MovieClip *b : shownButtons()) {
        if (b->child<TextField>(QStringLiteral("txt_Name"))->text() == button)
            action = b;
    }
    QVERIFY(action);
    tap(action);
    pressTipsButton(shownTips(m_room), 0);
    QTRY_VERIFY(shownTips(m_room) && shownTips(m_room)->str_Tips == success);
    QVERIFY(!Show_Loading::isShown());
    const QList<RecordedRequest> sent = m_service->requests(QStringLiteral("user.CG_DelClsMember"));
    QCOMPARE(sent.size(), 1);
    // The shown class's id is still that of the class just left, although its entry is already
    // gone from the list.
    QCOMPARE(sent.at(0).fields, (Fields{{"clsid", QString::number(V::C_NowShow_Id)}, {"memberid", QString::number(UserId)}}));
    // The class leaves the list at once, before the tip is closed.
    QCOMPARE(V::C_JoinClass_Id, left);
    QCOMPARE(V::C_JoinClass_Num, 2);
    QVERIFY(m_events.isEmpty());

    pressTipsButton(shownTips(m_room), 0);
    QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
    // Nothing of the room is written back over the class that took its
    // place: the remaining classes keep their own records.
    QCOMPARE(V::C_JoinClass_Id, left);
    QCOMPARE(V::C_JoinClass_Name.size(), 2);
    QCOMPARE(V::C_JoinClass_UserPurview.size(), 2);
    QCOMPARE(V::C_JoinClass_MemberData.size(), 2);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(V::C_JoinClass_MemberData.at(i), kept.at(i));
        QCOMPARE(V::C_JoinClass_MemberData.at(i)->membernum, keptMembers.at(i));
    }
}

void TestClassRoom::requestsFromTheService()
{
    // Builds one join request as the service sends it; the nick appears twice, as the name and
    // within the message.
    const auto invitation = [](int id, int uid, const QString &nick) {
        return QStringLiteral("<invitation><inviid>%1</inviid><invidt>2026-03-01 08:00:00</invidt>"
                              "<inviuid>%2</inviuid><invisex>1</invisex><invinick>%3</invinick>"
                              "<invimsg>申请人：%3</invimsg></invitation>")
            .arg(id)
            .arg(uid)
            .arg(nick);
    };
    m_service->script(QStringLiteral("user.CG_GetInvitation"),
                      StandInReply::success(invitation(61, 91, QStringLiteral("甲")) + invitation(62, 92, QStringLiteral("乙"))
                                            + invitation(63, 93, QStringLiteral("丙"))));
    QVERIFY(openRoom(1));
    settleLoads();
    QCOMPARE(Var_Net::Net_C_Get_JoinClassLister_Success, int(LoadState::Loaded));
    QCOMPARE(V::C_JoinClassLister_Num, 3);
    // The tab's badge shows before the tab is opened.
    DisplayObject *tabBadge = m_room->part(QStringLiteral("mc_Down.mc_Tips"));
    // The badge may follow a moment after the load's state changes, hence the waiting check.
    QTRY_VERIFY(tabBadge->isVisible());
    QCOMPARE(tabBadge->child<TextField>(QStringLiteral("txt_Num"))->text(), QStringLiteral("3"));
    tap(m_room->part(QStringLiteral("mc_Down.mc_Tab4")));
    const QList<MovieClip *> buttons = shownButtons();
    QStringList names;
    for (MovieClip *b : buttons)
        names << b->child<TextField>(QStringLiteral("txt_Name"))->text();
    QCOMPARE(names, (QStringList{QStringLiteral("发布公告"), QStringLiteral("申请加入班级信息"), QStringLiteral("删除成员"),
                                 QStringLiteral("任命管理员"), QStringLiteral("转让创始人")}));
    QCOMPARE(buttons.at(1)->y(), 135.0);
    DisplayObject *badge = buttons.at(1)->childByName(QStringLiteral("mc_Tips"));
    QVERIFY(badge && badge->isVisible());
    QCOMPARE(badge->child<TextField>(QStringLiteral("txt_Num"))->text(), QStringLiteral("3"));
    // The list opens on the requests as received.
    tap(buttons.at(1));
    QVERIFY(m_room->sprite_JoinClass_Lister);
    // One entry is built for each of the three requests.
    QCOMPARE(m_room->sprite_JoinClass_Lister->arr_Movie.size(), 3);
    QCOMPARE(V::C_JoinClassLister_Id.mid(0, 3), (QList<int>{61, 62, 63}));
}

// Leaving by the top bar stores the shown class's members back into the class list as a new
// record, at that class's index alone.
void TestClassRoom::leavingWritesBack()
{
    QVERIFY(openRoom(1));
    settleLoads();
    // Holding the old record keeps it alive, so a new one can't land at the same address and the
    // comparison of pointers below means something.
    const auto before = V::C_JoinClass_MemberData.at(1);
    const auto other = V::C_JoinClass_MemberData.at(0);
    // Member administration removed a member: new arrays and count.
    V::C_NowShow_Member_Id() = {UserId, 21, 22, 23};
    V::C_NowShow_Member_Name() = {QStringLiteral("我"), QStringLiteral("小明"), QStringLiteral("王老师"),
                                  QStringLiteral("小红")};
    V::C_NowShow_Member_Sex() = {1, 1, 2, 2};
    V::C_NowShow_Member_Role() = {1, 0, 1, 0};
    V::C_NowShow_Member_Purview() = {0, 2, 1, 2};
    V::C_NowShow_Member_Num = 4;
    m_room->sprite_Top->dispatchEvent(FaceEvent::FunLeftBtn);
    QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
    const auto after = V::C_JoinClass_MemberData.at(1);
    QVERIFY(after != before);
    QCOMPARE(after->membernum, 4);
    QCOMPARE(after->memberid, (QList<int>{UserId, 21, 22, 23}));
    QCOMPARE(after->memberpurview, (QList<int>{0, 2, 1, 2}));
    QCOMPARE(V::C_JoinClass_MemberData.at(0), other);
    // The user's own rights are not written back here.
    QCOMPARE(V::C_JoinClass_UserPurview.at(1), 0);
}

// The moc file included below is needed because the class with Q_OBJECT is declared in a source
// file and not in a header.
QUELVA_TEST_MAIN(TestClassRoom)
#include "tst_class_room.moc"
