/*
 * Drives the demo's class requests over HTTP and checks the status and elements of the replies,
 * then feeds damaged class files to the reader and to the service. The tests send a session, a tag
 * and fields through one call() overload and flatten the XML with rows() and members() into
 * slash-joined strings that compare in one step. Changes are checked by asking again, often from a
 * second account. init() starts a service and signs in when none is running, and cleanup() decides
 * whether the next case may go on with the same one, so m_demo is valid only for the current
 * service.
 */
#include "Public/Net/ReplyEnvelope.h"
#include "Public/Net/RequestEnvelope.h"
#include "standin/DemoClasses.h"
#include "standin/StandInService.h"
#include "support/DemoCallFixture.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <functional>

// The demo's school classes over real HTTP, as the class screens ask them:
// one world that the demo account and the QQ account 小红 share.
namespace {

using namespace Qt::StringLiterals;
using Fields = QList<QPair<QString, QString>>;
using Status = ReplyEnvelope::Status;

// These ids have to agree with the demo's class file. refused_data() and several expected rows
// spell the same numbers out, so a change of data has to be made there too.
const QString DemoUid = u"10001"_s;
const QString RedUid = u"10002"_s; // the QQ account, a pupil of the founder class
const QString PupilClass = u"3021"_s;
const QString FounderClass = u"3088"_s;

// Each element of that name as "field/field/...", in reply order.
QStringList rows(const ReplyEnvelope &reply, const QString &name, const QStringList &keys)
{
    // With the keys clsid and createdt, the pupil's class becomes "3021/2023". Values are not
    // escaped, so a text containing a slash would look like two fields; the messages used in these
    // tests have none.
    QStringList found;
    for (const QDomElement &element : ReplyEnvelope::childrenOf(reply.root(), name)) {
        QStringList values;
        for (const QString &key : keys)
            values << ReplyEnvelope::textOf(element, key);
        found << values.join(u'/');
    }
    return found;
}

// The members of one class of a class list as "id/identity/purview".
QStringList members(const ReplyEnvelope &list, const QString &classId)
{
    // A member reads like "10001/1/0". The middle number is the identity, 0 pupil, 1 teacher, 2
    // parent; the last is the role, 0 founder, 1 administrator, 2 ordinary member. An unknown
    // class gives an empty list, just as a class without members would.
    for (const QDomElement &cls : ReplyEnvelope::childrenOf(list.root(), u"cls"_s)) {
        if (ReplyEnvelope::textOf(cls, u"clsid"_s) != classId)
            continue;
        QStringList found;
        for (const QDomElement &member : ReplyEnvelope::childrenOf(cls, u"member"_s))
            found << QStringLiteral("%1/%2/%3")
                         .arg(ReplyEnvelope::textOf(member, u"memberid"_s),
                              ReplyEnvelope::textOf(member, u"memberidentity"_s),
                              ReplyEnvelope::textOf(member, u"memberrole"_s));
        return found;
    }
    return {};
}

// Has the form of the first ten characters of a reply's time stamp, which the tests cut off with
// left(10) to compare the day alone.
QString today()
{
    return QDate::currentDate().toString(u"yyyy-MM-dd"_s);
}

} // namespace

// The demo account is a pupil in one class and the founder of the other, and the second account is
// a pupil in the latter. Between them they cover the rights of founder, ordinary member and
// outsider without further set-up.
class TestStandInClasses : public QObject, private DemoCallFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void classListOfTheDemoAccount();
    void noticesInPagesOfFive();
    void publishedNoticeReachesEveryMember();
    void conversationsAndTheirPages();
    void messageReachesAnotherAccount();
    void joinRequestsApprovedAndDeleted();
    void classFoundByItsExactCode();
    void joinByCodeReachesTheManagers();
    void rightsMoveWithAppointmentAndHandOver();
    void membersLeaveAndTheLastDissolves();
    void refused_data();
    void refused();
    void brokenFileRefused_data();
    void brokenFileRefused();
    void brokenFileFailsTheDemo();

private:
    using DemoCallFixture::call;
    // Declaring this overload would hide the fixture's call() that takes a finished envelope. The
    // using line above keeps that one visible, and this overload ends by calling it.
    ReplyEnvelope call(const QString &ssid, const QString &tag, const Fields &fields);
    ReplyEnvelope classList(const QString &ssid) { return call(ssid, u"user.CG_GetClassInfo"_s, {}); }
    QString signInRed();

    // The demo account's session, renewed by init() together with the service. It is sent as the
    // uid field and is not the account's number, DemoUid.
    QString m_demo;
};

void TestStandInClasses::initTestCase()
{
    TestSupport::setUpDevices({});
}

void TestStandInClasses::init()
{
    // Runs before each data row too. A service left over from the previous row of refused() is
    // kept, and with it the session that belongs to it.
    if (m_service)
        return;
    QVERIFY(startDemo());
    m_demo = signIn();
    // Stops the case at once if the sign-in failed, since an empty session would make the later
    // refusals look right for the wrong reason.
    QVERIFY(!m_demo.isEmpty());
}

// Runs after each data row. The function name is wrapped in a view so that its characters are
// compared and not two pointers. A failed row of refused() also ends the service, so whatever it
// changed cannot spoil the rows after it.
void TestStandInClasses::cleanup()
{
    // The refusals change nothing, which each row checks, so their rows share
    // one world; every other case starts from the file.
    if (QByteArrayView(QTest::currentTestFunction()) != "refused" || QTest::currentTestFailed())
        stopDemo();
}

// uid first when a session is given, as the session's requests send it.
ReplyEnvelope TestStandInClasses::call(const QString &ssid, const QString &tag, const Fields &fields)
{
    // A null session means that no uid is added at all, while an empty but non-null one would be
    // sent as an empty field. Requests that carry their own uid field, such as CG_AddIdentity,
    // depend on this: they pass QString() so that the field appears once.
    RequestEnvelope envelope(tag);
    if (!ssid.isNull())
        envelope.add(u"uid"_s, ssid);
    for (const auto &[name, value] : fields)
        envelope.add(name, value);
    return call(envelope);
}

// Signs in by open id alone, without name or password, and returns the session. It makes a new
// sign-in at each call, so a test keeps the result when it needs it more than once.
QString TestStandInClasses::signInRed()
{
    RequestEnvelope openId(u"user.CG_Openidck"_s);
    openId.add(u"openid"_s, u"qq-demo-openid-0001"_s);
    return call(openId).text(u"ssid"_s);
}

void TestStandInClasses::classListOfTheDemoAccount()
{
    const ReplyEnvelope list = classList(m_demo);
    QCOMPARE(list.status(), Status::Done);
    QCOMPARE(rows(list, u"cls"_s, {u"clsid"_s, u"clsname"_s, u"createdt"_s, u"code"_s, u"schoolname"_s, u"areaname"_s}),
             (QStringList{u"3021/二年级（3）班/2023/QX7K2M/海淀区实验小学/海淀区"_s,
                          u"3088/三年级（2）班/2024/HT4N8P/海淀区实验小学/海淀区"_s}));
    // A pupil in one class, the founding teacher of the other.
    QVERIFY(members(list, PupilClass).contains(DemoUid + u"/0/2"_s));
    const QStringList founded = members(list, FounderClass);
    // The founder is expected at the head of the member list, which the order of the reply has to
    // keep.
    QCOMPARE(founded.first(), DemoUid + u"/1/0"_s);
    QSet<QString> identities;
    int administrators = 0;
    // Takes each member string apart again: "10001/1/0" adds identity 1 to the set and does not
    // count as an administrator, because its last field is 0. Testing the end with the slash keeps
    // the identity from being mistaken for the role.
    for (const QString &member : founded) {
        identities.insert(member.section(u'/', 1, 1));
        administrators += member.endsWith(u"/1"_s) ? 1 : 0;
    }
    QCOMPARE(identities, (QSet<QString>{u"0"_s, u"1"_s, u"2"_s}));
    QCOMPARE(administrators, 1);
    // The waiting request names the class's founder and administrator.
    QCOMPARE(rows(list, u"unpasscls"_s, {u"clsid"_s, u"clsname"_s, u"schoolname"_s, u"managernames"_s, u"inviid"_s}),
             QStringList{u"3057/二年级（1）班/中关村第一小学/张老师,刘老师/7702"_s});
}

void TestStandInClasses::noticesInPagesOfFive()
{
    QStringList stamps;
    QStringList nexts;
    QList<qsizetype> sizes;
    // Asks one page more than there are. Twelve notices fill pages 0 to 2 with 5, 5 and 2, and
    // page 3 is still answered as done, with no items.
    for (int page = 0; page <= 3; ++page) {
        const ReplyEnvelope reply
            = call(m_demo, u"user.CG_GetClassTips"_s, {{"clsid", FounderClass}, {"page", QString::number(page)}});
        QCOMPARE(reply.status(), Status::Done);
        sizes << reply.items().size();
        nexts << reply.text(u"next"_s);
        for (const QDomElement &item : reply.items()) {
            QVERIFY(!ReplyEnvelope::textOf(item, u"message"_s).isEmpty());
            stamps << ReplyEnvelope::textOf(item, u"dt"_s);
        }
    }
    QCOMPARE(sizes, (QList<qsizetype>{5, 5, 2, 0}));
    // A next of 1 says that another page follows. It turns 0 on page 2, the last with items, and
    // stays 0 beyond the end, so a client that follows it stops in time.
    QCOMPARE(nexts, (QStringList{u"1"_s, u"1"_s, u"0"_s, u"0"_s}));
    // Newest first across the pages, several dates, two of them today.
    QStringList sorted = stamps;
    // The stamps are compared as text. That gives time order because they run from year to second
    // at a fixed width, which the length check of 19 below guards.
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    QCOMPARE(stamps, sorted);
    QSet<QString> dates;
    for (const QString &stamp : stamps) {
        QCOMPARE(stamp.size(), 19);
        dates.insert(stamp.left(10));
    }
    QVERIFY(dates.size() >= 5);
    // The list is in descending order, so if the second stamp is of today, the first cannot be
    // from an earlier day.
    QCOMPARE(stamps.at(1).left(10), today());
}

void TestStandInClasses::publishedNoticeReachesEveryMember()
{
    // The ampersand and the angle brackets have to survive XML escaping both ways, and the emoji
    // takes two UTF-16 units, so a path that handles single units would damage it.
    const QString text = u"周五 & 周六 <放假> 😀"_s;
    QCOMPARE(call(m_demo, u"user.CG_ClassSendMss"_s, {{"clsid", FounderClass}, {"msg", text}}).status(), Status::Done);

    // Reading back as the other account shows that the notice went into the shared class and not
    // just into the founder's own view.
    const QString red = signInRed();
    QVERIFY(!red.isEmpty());
    const ReplyEnvelope first = call(red, u"user.CG_GetClassTips"_s, {{"clsid", FounderClass}, {"page", "0"}});
    QCOMPARE(first.items().size(), 5);
    QCOMPARE(ReplyEnvelope::textOf(first.items().first(), u"message"_s), text);
    QCOMPARE(ReplyEnvelope::textOf(first.items().first(), u"dt"_s).left(10), today());
    // Thirteen now: the last page holds three.
    const ReplyEnvelope last = call(red, u"user.CG_GetClassTips"_s, {{"clsid", FounderClass}, {"page", "2"}});
    // One notice more than the twelve of the demo file moves all others down by one, which makes
    // this page 3 long where it was 2.
    QCOMPARE(last.items().size(), 3);
    // A pupil may read but not publish.
    const ReplyEnvelope refused = call(red, u"user.CG_ClassSendMss"_s, {{"clsid", FounderClass}, {"msg", "x"}});
    // The second account is in the class, so membership is not what is missing here; its identity
    // as a pupil is.
    QCOMPARE(refused.status(), Status::Refused);
}

void TestStandInClasses::conversationsAndTheirPages()
{
    const QStringList keys = {u"uid"_s, u"nickname"_s, u"read"_s};
    const Fields list = {{"clsid", FounderClass}};
    const ReplyEnvelope before = call(m_demo, u"user.CG_ClassMsgList"_s, list);
    QCOMPARE(before.status(), Status::Done);
    // The list alone must not mark anything as read: the 0 of the second row has to last until its
    // page is opened further down.
    QCOMPARE(rows(before, u"membermsg"_s, keys),
             (QStringList{u"20011/李老师/1"_s, u"20016/陈小雨爸爸/0"_s, u"20015/张浩然/1"_s}));
    for (const QString &stamp : rows(before, u"membermsg"_s, {u"dt"_s}))
        QCOMPARE(stamp.size(), 19);

    // The long conversation over three pages, newest first, both sides in it.
    QList<qsizetype> sizes;
    QStringList nexts;
    QStringList stamps;
    QSet<QString> types;
    // Twelve messages again, read through to the page whose next is 0. Stamps and types are
    // gathered over all three pages, so the order is also checked across the page borders.
    for (int page = 0; page < 3; ++page) {
        const ReplyEnvelope reply = call(m_demo, u"user.CG_ClassMsgPage"_s,
                                         {{"memberuid", "20011"}, {"clsid", FounderClass}, {"page", QString::number(page)}});
        QCOMPARE(reply.status(), Status::Done);
        sizes << reply.items().size();
        nexts << reply.text(u"next"_s);
        for (const QDomElement &item : reply.items()) {
            types.insert(ReplyEnvelope::textOf(item, u"type"_s));
            stamps << ReplyEnvelope::textOf(item, u"dt"_s);
        }
    }
    QCOMPARE(sizes, (QList<qsizetype>{5, 5, 2}));
    QCOMPARE(nexts, (QStringList{u"1"_s, u"1"_s, u"0"_s}));
    // Type 0 is a message received from the other member and type 1 one sent by the account that
    // asks. Both must occur, or the conversation would show one side only.
    QCOMPARE(types, (QSet<QString>{u"0"_s, u"1"_s}));
    QStringList sorted = stamps;
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    QCOMPARE(stamps, sorted);

    // Opening the unread one reads it.
    const ReplyEnvelope unread
        = call(m_demo, u"user.CG_ClassMsgPage"_s, {{"memberuid", "20016"}, {"clsid", FounderClass}, {"page", "0"}});
    QCOMPARE(rows(unread, u"item"_s, {u"type"_s}), QStringList{u"0"_s});
    // Asked for a second time, the list differs from the first in one place, the flag of 20016.
    // Order and the other flags stay as they were.
    QCOMPARE(rows(call(m_demo, u"user.CG_ClassMsgList"_s, list), u"membermsg"_s, keys),
             (QStringList{u"20011/李老师/1"_s, u"20016/陈小雨爸爸/1"_s, u"20015/张浩然/1"_s}));
}

void TestStandInClasses::messageReachesAnotherAccount()
{
    const QString red = signInRed();
    QVERIFY(!red.isEmpty());
    const Fields list = {{"clsid", FounderClass}};
    // Starting from an empty list makes the single row found later the message sent below and
    // nothing older.
    QVERIFY(rows(call(red, u"user.CG_ClassMsgList"_s, list), u"membermsg"_s, {u"uid"_s}).isEmpty());

    const QString text = u"小红，明天记得带 <尺子> & 铅笔"_s;
    QCOMPARE(call(m_demo, u"user.CG_ClassSendMsg"_s, {{"to", RedUid}, {"msg", text}, {"clsid", FounderClass}}).status(),
             Status::Done);

    // The sender's list has it read in front, the other's unread.
    const QStringList keys = {u"uid"_s, u"msg"_s, u"read"_s};
    // Each side sees the other's id: the sender's row carries the recipient, the recipient's row
    // the sender. The same message counts as read for the one who wrote it.
    QCOMPARE(rows(call(m_demo, u"user.CG_ClassMsgList"_s, list), u"membermsg"_s, keys).first(),
             RedUid + u"/"_s + text + u"/1"_s);
    // This has to come before the page is opened, because opening it turns the flag to 1, as the
    // last line of the test confirms.
    QCOMPARE(rows(call(red, u"user.CG_ClassMsgList"_s, list), u"membermsg"_s, keys),
             QStringList{DemoUid + u"/"_s + text + u"/0"_s});
    const ReplyEnvelope page = call(red, u"user.CG_ClassMsgPage"_s, {{"memberuid", DemoUid}, {"clsid", FounderClass}, {"page", "0"}});
    QCOMPARE(rows(page, u"item"_s, {u"type"_s, u"message"_s}), QStringList{u"0/"_s + text});
    QCOMPARE(page.text(u"next"_s), u"0"_s);
    QCOMPARE(ReplyEnvelope::textOf(page.items().first(), u"dt"_s).left(10), today());
    QCOMPARE(rows(call(red, u"user.CG_ClassMsgList"_s, list), u"membermsg"_s, {u"read"_s}), QStringList{u"1"_s});
}

void TestStandInClasses::joinRequestsApprovedAndDeleted()
{
    const Fields ofClass = {{"clsid", FounderClass}};
    const QStringList keys = {u"inviid"_s, u"inviuid"_s, u"invisex"_s, u"invinick"_s, u"invimsg"_s};
    // Three requests are waiting, from two applicants of different sex and a teacher. Taking the
    // middle one first shows that removal goes by id and not by position.
    const ReplyEnvelope waiting = call(m_demo, u"user.CG_GetInvitation"_s, ofClass);
    QCOMPARE(rows(waiting, u"invitation"_s, keys),
             (QStringList{u"8801/20021/1/周一鸣/申请人：周一鸣"_s, u"8802/20022/2/吴佳怡/申请人：吴佳怡"_s,
                          u"8803/20023/2/郑老师/申请人：郑老师"_s}));
    for (const QString &stamp : rows(waiting, u"invitation"_s, {u"invidt"_s}))
        QCOMPARE(stamp.size(), 19);

    // The second of three, as a teacher: the first and third stay, in order.
    QCOMPARE(call(QString(), u"user.CG_AddIdentity"_s,
                  {{"id", "8802"}, {"uid", "20022"}, {"clsid", FounderClass}, {"identity", "1"}})
                 .status(),
             Status::Done);
    QCOMPARE(rows(call(m_demo, u"user.CG_GetInvitation"_s, ofClass), u"invitation"_s, {u"inviid"_s}),
             (QStringList{u"8801"_s, u"8803"_s}));
    // The new member is appended at the end. Approval sets the identity asked for, 1, and always
    // the ordinary role 2 here, so a teacher let in gets no say over the class.
    QCOMPARE(members(classList(m_demo), FounderClass).last(), u"20022/1/2"_s);

    QCOMPARE(call(QString(), u"user.CG_DelRequest"_s, {{"id", "8801"}}).status(), Status::Done);
    // Repeating the deletion is refused, since the id is gone after the first time. A client
    // cannot treat it as harmless to send twice.
    QCOMPARE(call(QString(), u"user.CG_DelRequest"_s, {{"id", "8801"}}).status(), Status::Refused);
    QCOMPARE(rows(call(m_demo, u"user.CG_GetInvitation"_s, ofClass), u"invitation"_s, {u"inviid"_s}),
             QStringList{u"8803"_s});

    // The demo account withdraws its own request to the third class.
    QCOMPARE(call(QString(), u"user.CG_DelRequest"_s, {{"id", "7702"}}).status(), Status::Done);
    // The request is removed by its id alone, without a session, and must vanish from the
    // applicant's own class list as well.
    QVERIFY(rows(classList(m_demo), u"unpasscls"_s, {u"inviid"_s}).isEmpty());
}

// Follows one class through an appointment, a change of identity and a hand-over. The steps build
// on each other: 20012 has to be an administrator before the founder role can pass to it.
void TestStandInClasses::rightsMoveWithAppointmentAndHandOver()
{
    const Fields ofClass = {{"clsid", FounderClass}};
    QCOMPARE(call(QString(), u"user.CG_EditManageRole"_s, {{"uid", "20012"}, {"clsid", FounderClass}, {"role", "1"}})
                 .status(),
             Status::Done);
    QVERIFY(members(classList(m_demo), FounderClass).contains(u"20012/1/1"_s));
    QCOMPARE(call(QString(), u"user.CG_UpdIdentity"_s, {{"memberuid", "20013"}, {"clsid", FounderClass}, {"identity", "1"}})
                 .status(),
             Status::Done);
    // Identity and role are separate: 20013 is now a teacher, but its role is still 2. That makes
    // it the right target for the refused hand-over below, which shows that being a teacher is not
    // enough.
    QVERIFY(members(classList(m_demo), FounderClass).contains(u"20013/1/2"_s));

    // The founder role goes to an administrator only.
    QCOMPARE(call(m_demo, u"user.CG_TransferFounder"_s, {{"touid", "20013"}, {"clsid", FounderClass}}).status(),
             Status::Refused);
    QCOMPARE(call(m_demo, u"user.CG_TransferFounder"_s, {{"touid", "20012"}, {"clsid", FounderClass}}).status(),
             Status::Done);
    const QStringList after = members(classList(m_demo), FounderClass);
    // The old founder falls to an ordinary member and not to administrator, while the identity
    // stays teacher. The swap leaves the class with one founder, as the file reader also demands.
    QVERIFY(after.contains(DemoUid + u"/1/2"_s));
    QVERIFY(after.contains(u"20012/1/0"_s));
    // An ordinary member again: no join requests, no second hand-over.
    QCOMPARE(call(m_demo, u"user.CG_GetInvitation"_s, ofClass).status(), Status::Refused);
    // The target 20011 is an administrator of this class, so the role of the target would allow
    // it; the refusal comes from the asker no longer being the founder.
    QCOMPARE(call(m_demo, u"user.CG_TransferFounder"_s, {{"touid", "20011"}, {"clsid", FounderClass}}).status(),
             Status::Refused);
    // Still a teacher, so still allowed to publish.
    QCOMPARE(call(m_demo, u"user.CG_ClassSendMss"_s, {{"clsid", FounderClass}, {"msg", "x"}}).status(), Status::Done);
}

void TestStandInClasses::membersLeaveAndTheLastDissolves()
{
    // Quitting the pupil's class.
    QCOMPARE(call(QString(), u"user.CG_DelClsMember"_s, {{"clsid", PupilClass}, {"memberid", DemoUid}}).status(),
             Status::Done);
    // Leaving one class must not touch the other, and the notices of the class left are closed to
    // the former member at once.
    QCOMPARE(rows(classList(m_demo), u"cls"_s, {u"clsid"_s}), QStringList{FounderClass});
    QCOMPARE(call(m_demo, u"user.CG_GetClassTips"_s, {{"clsid", PupilClass}, {"page", "0"}}).status(), Status::Refused);

    // The founder stays while others remain, then dissolves the class.
    const QStringList others = {u"20011"_s, u"20012"_s, u"10002"_s, u"20013"_s, u"20014"_s, u"20015"_s, u"20016"_s};
    // Were this let through, the class would have seven members and no founder, a state that the
    // rest of the rules do not allow for.
    QCOMPARE(call(QString(), u"user.CG_DelClsMember"_s, {{"clsid", FounderClass}, {"memberid", DemoUid}}).status(),
             Status::Refused);
    // Removes all seven others, administrator included, so that the founder is alone. Each removal
    // is checked, because one left over would make the final step fail.
    for (const QString &other : others)
        QCOMPARE(call(QString(), u"user.CG_DelClsMember"_s, {{"clsid", FounderClass}, {"memberid", other}}).status(),
                 Status::Done);
    QCOMPARE(members(classList(m_demo), FounderClass), QStringList{DemoUid + u"/1/0"_s});
    // The same request that was refused above now succeeds, as nobody else is left.
    QCOMPARE(call(QString(), u"user.CG_DelClsMember"_s, {{"clsid", FounderClass}, {"memberid", DemoUid}}).status(),
             Status::Done);
    const ReplyEnvelope none = classList(m_demo);
    // An account without classes gets a successful reply with an empty list, which a client has to
    // tell apart from a refusal.
    QCOMPARE(none.status(), Status::Done);
    QVERIFY(rows(none, u"cls"_s, {u"clsid"_s}).isEmpty());
    // This request was waiting for the dissolved class. It has to disappear with it, or it would
    // point to a class that is no longer there.
    QCOMPARE(call(QString(), u"user.CG_DelRequest"_s, {{"id", "8803"}}).status(), Status::Refused);
}

void TestStandInClasses::classFoundByItsExactCode()
{
    // The look-up names no signed-in user.
    const ReplyEnvelope found = call(QString(), u"user.CG_GetClassFullname"_s, {{"code", "ZG2W6R"}});
    QCOMPARE(found.status(), Status::Done);
    QStringList values;
    // The details stand directly under the reply's root here, not inside a cls element as in the
    // class list, so they are read from the envelope itself.
    for (const char *name : {"clsid", "clsname", "schoolname", "provincename", "cityname", "areaname"})
        values << found.text(QLatin1String(name));
    QCOMPARE(values, (QStringList{u"3057"_s, u"二年级（1）班"_s, u"中关村第一小学"_s, u"北京市"_s, u"北京市"_s, u"海淀区"_s}));
}

void TestStandInClasses::joinByCodeReachesTheManagers()
{
    // Registers a fresh guest account with empty name and password. The two known accounts are
    // already in the class with this code and would be refused as members.
    RequestEnvelope guest(u"user.PCReg"_s);
    guest.add(u"autoreg"_s, 1).add(u"username"_s, QString()).add(u"password"_s, QString());
    const ReplyEnvelope registered = call(guest);
    const QString ssid = registered.text(u"ssid"_s);
    QVERIFY(!ssid.isEmpty());
    const QString message = u"申请人：小&<明>😀"_s;

    const ReplyEnvelope joined
        = call(ssid, u"user.CG_InvitationCode"_s, {{"invitationcode", "HT4N8P"}, {"message", message}});
    QCOMPARE(joined.status(), Status::Done);
    // The names come founder first, then administrator, joined by a comma. It is the same form the
    // class list uses for a waiting request.
    QCOMPARE(joined.text(u"managernames"_s), u"王小明,李老师"_s);
    bool ok = false;
    // The id has to be a real positive number, because it is what the applicant later sends to
    // withdraw.
    const int requestId = joined.number(u"inviid"_s, &ok);
    QVERIFY(ok && requestId > 0);

    // The applicant's list shows it waiting, under the managers' names.
    QCOMPARE(rows(classList(ssid), u"unpasscls"_s, {u"clsid"_s, u"clsname"_s, u"managernames"_s, u"inviid"_s}),
             QStringList{QStringLiteral("3088/三年级（2）班/王小明,李老师/%1").arg(requestId)});
    // The founder finds it first among the class's requests, by the name applied under.
    const ReplyEnvelope requests = call(m_demo, u"user.CG_GetInvitation"_s, {{"clsid", FounderClass}});
    const QStringList listed
        = rows(requests, u"invitation"_s, {u"inviid"_s, u"inviuid"_s, u"invinick"_s, u"invimsg"_s, u"invidt"_s});
    // The three requests of the demo file plus this one make four, and the newest stands in front.
    QCOMPARE(listed.size(), 4);
    QCOMPARE(listed.first().section(u'/', 0, 0), QString::number(requestId));
    QCOMPARE(listed.first().section(u'/', 1, 1), registered.text(u"uid"_s));
    // The nickname shown is what follows the prefix in the message: the text after the colon
    // becomes the name, special characters and emoji included. It does not come from the guest's
    // registration.
    QCOMPARE(listed.first().section(u'/', 2, 2), u"小&<明>😀"_s);
    QCOMPARE(listed.first().section(u'/', 3, 3), message);
    // Without an end, section() returns everything from the fifth field on, so the stamp comes out
    // whole before the day is cut from it.
    QCOMPARE(listed.first().section(u'/', 4).left(10), today());

    // A second request is refused; withdrawn, it may be made again.
    QCOMPARE(call(ssid, u"user.CG_InvitationCode"_s, {{"invitationcode", "HT4N8P"}, {"message", message}}).status(),
             Status::Refused);
    QCOMPARE(call(QString(), u"user.CG_DelRequest"_s, {{"id", QString::number(requestId)}}).status(), Status::Done);
    const ReplyEnvelope again
        = call(ssid, u"user.CG_InvitationCode"_s, {{"invitationcode", "HT4N8P"}, {"message", message}});
    QCOMPARE(again.status(), Status::Done);
    // The withdrawn id is not handed out again, so an old id held by a client cannot hit the new
    // request.
    QVERIFY(again.number(u"inviid"_s) != requestId);
}

void TestStandInClasses::refused_data()
{
    // The word picks the session in refused(): the demo account, the second account, or none, in
    // which case no uid is sent for it.
    QTest::addColumn<QString>("who"); // "demo", "red" or "none"
    QTest::addColumn<QString>("tag");
    QTest::addColumn<Fields>("fields");

    const Fields founder = {{"clsid", FounderClass}};
    QTest::newRow("class list without a session") << "none" << "user.CG_GetClassInfo" << Fields{};
    QTest::newRow("notices without a session") << "none" << "user.CG_GetClassTips" << Fields{{"clsid", "3088"}, {"page", "0"}};
    QTest::newRow("conversations without a session") << "none" << "user.CG_ClassMsgList" << founder;
    QTest::newRow("requests of an unknown class") << "demo" << "user.CG_GetInvitation" << Fields{{"clsid", "9999"}};
    // Being in the class does not suffice; the same request from its founder is answered in other
    // tests.
    QTest::newRow("requests asked by a pupil") << "red" << "user.CG_GetInvitation" << founder;
    QTest::newRow("notices of a class not joined") << "red" << "user.CG_GetClassTips"
                                                   << Fields{{"clsid", "3021"}, {"page", "0"}};
    // Page numbers start at 0, and a minus sign is not taken as part of a number.
    QTest::newRow("notice page not a number") << "demo" << "user.CG_GetClassTips" << Fields{{"clsid", "3088"}, {"page", "-1"}};
    QTest::newRow("publishing by a pupil") << "red" << "user.CG_ClassSendMss" << Fields{{"clsid", "3088"}, {"msg", "x"}};
    // A single blank counts as empty, so a length check alone would not do.
    QTest::newRow("empty notice") << "demo" << "user.CG_ClassSendMss" << Fields{{"clsid", "3088"}, {"msg", " "}};
    // One character above the limit. The character takes one UTF-16 unit but three bytes in UTF-8.
    QTest::newRow("notice too long") << "demo" << "user.CG_ClassSendMss"
                                     << Fields{{"clsid", "3088"}, {"msg", QString(DemoClasses::MaxTextLength + 1, u'字')}};
    // In this class the demo account is a pupil without office, so it cannot give away a role that
    // it does not hold.
    QTest::newRow("hand-over by a pupil") << "demo" << "user.CG_TransferFounder"
                                          << Fields{{"touid", "20002"}, {"clsid", "3021"}};
    QTest::newRow("message to a non-member") << "demo" << "user.CG_ClassSendMsg"
                                             << Fields{{"to", "20001"}, {"msg", "x"}, {"clsid", "3088"}};
    QTest::newRow("message to oneself") << "demo" << "user.CG_ClassSendMsg"
                                        << Fields{{"to", "10001"}, {"msg", "x"}, {"clsid", "3088"}};
    QTest::newRow("page of a non-member") << "demo" << "user.CG_ClassMsgPage"
                                          << Fields{{"memberuid", "20001"}, {"clsid", "3088"}, {"page", "0"}};
    QTest::newRow("unknown request") << "none" << "user.CG_DelRequest" << Fields{{"id", "1"}};
    // QString::toInt() would accept the trailing blank and find the existing request 8801. The
    // service has to be stricter than that.
    QTest::newRow("request id not a number") << "none" << "user.CG_DelRequest" << Fields{{"id", "8801 "}};
    // Request 8801 was made by 20021. Account 20022 is waiting for the same class, but under 8802,
    // so the id and the applicant have to belong together.
    QTest::newRow("approval of another's request") << "none" << "user.CG_AddIdentity"
                                                   << Fields{{"id", "8801"}, {"uid", "20022"}, {"clsid", "3088"}, {"identity", "0"}};
    // The request and the applicant match here; just the class is another one than the request was
    // made for.
    QTest::newRow("approval into another class") << "none" << "user.CG_AddIdentity"
                                                 << Fields{{"id", "8801"}, {"uid", "20021"}, {"clsid", "3021"}, {"identity", "0"}};
    // The class does have members with identity 2, yet approving a request cannot give it.
    QTest::newRow("approval as a parent") << "none" << "user.CG_AddIdentity"
                                          << Fields{{"id", "8801"}, {"uid", "20021"}, {"clsid", "3088"}, {"identity", "2"}};
    QTest::newRow("identity of an unknown member") << "none" << "user.CG_UpdIdentity"
                                                   << Fields{{"memberuid", "20001"}, {"clsid", "3088"}, {"identity", "1"}};
    // Making the founder an administrator would leave the class without a founder.
    QTest::newRow("appointing the founder") << "none" << "user.CG_EditManageRole"
                                            << Fields{{"uid", "10001"}, {"clsid", "3088"}, {"role", "1"}};
    // Role 0 would create a second founder. That role moves by CG_TransferFounder, which takes it
    // from the old holder in the same step.
    QTest::newRow("appointing another role") << "none" << "user.CG_EditManageRole"
                                             << Fields{{"uid", "20012"}, {"clsid", "3088"}, {"role", "0"}};
    QTest::newRow("removing an unknown member") << "none" << "user.CG_DelClsMember"
                                                << Fields{{"clsid", "3088"}, {"memberid", "20001"}};
    QTest::newRow("removing from an unknown class") << "none" << "user.CG_DelClsMember"
                                                    << Fields{{"clsid", "1"}, {"memberid", "10001"}};
    // The code is that of an existing class, so the blanks alone cause the refusal; the next row
    // does the same with lower case.
    QTest::newRow("code with blanks") << "none" << "user.CG_GetClassFullname" << Fields{{"code", " QX7K2M "}};
    QTest::newRow("code in another case") << "none" << "user.CG_GetClassFullname" << Fields{{"code", "qx7k2m"}};
    QTest::newRow("empty code") << "none" << "user.CG_GetClassFullname" << Fields{{"code", ""}};
    const QString applying = u"申请人：王小明"_s;
    QTest::newRow("joining without a session") << "none" << "user.CG_InvitationCode"
                                               << Fields{{"invitationcode", "QX7K2M"}, {"message", applying}};
    QTest::newRow("joining by an unknown code") << "demo" << "user.CG_InvitationCode"
                                                << Fields{{"invitationcode", "NOSUCH"}, {"message", applying}};
    QTest::newRow("joining as a member") << "demo" << "user.CG_InvitationCode"
                                         << Fields{{"invitationcode", "QX7K2M"}, {"message", applying}};
    QTest::newRow("joining as a founder") << "demo" << "user.CG_InvitationCode"
                                          << Fields{{"invitationcode", "HT4N8P"}, {"message", applying}};
    // This is the code of class 3057, where the demo file already has the account's request 7702
    // waiting. A second one is refused although the account is not a member.
    QTest::newRow("applying a second time") << "demo" << "user.CG_InvitationCode"
                                            << Fields{{"invitationcode", "ZG2W6R"}, {"message", applying}};
}

void TestStandInClasses::refused()
{
    QFETCH(QString, who);
    QFETCH(QString, tag);
    QFETCH(Fields, fields);

    // The second account signs in before the first picture of the world is taken, so that the
    // sign-in itself cannot count as a change.
    const QString ssid = who == QLatin1String("demo") ? m_demo : who == QLatin1String("red") ? signInRed() : QString();
    QVERIFY(who == QLatin1String("none") || !ssid.isEmpty());
    // Joins the text of the class list, the requests, the conversation list and the first notice
    // page into one string. All are asked as the founder, who may see them all. No conversation
    // page is opened, since that would mark it as read and change the very thing compared.
    auto world = [this]() -> QString {
        QString seen = classList(m_demo).root().text();
        for (const char *name : {"user.CG_GetInvitation", "user.CG_ClassMsgList"})
            seen += call(m_demo, QLatin1String(name), {{"clsid", FounderClass}}).root().text();
        return seen + call(m_demo, u"user.CG_GetClassTips"_s, {{"clsid", FounderClass}, {"page", "0"}}).root().text();
    };
    const QString before = world();

    const ReplyEnvelope reply = call(ssid, tag, fields);
    QCOMPARE(reply.status(), Status::Refused);
    // A refusal has to bring a message, so that a client has something to show.
    QVERIFY(!reply.text(u"msg"_s).isEmpty());
    // Comparing everything at once catches a request that is refused but has already changed part
    // of the data. It is also what allows the rows to share one service.
    QCOMPARE(world(), before);
}

void TestStandInClasses::brokenFileRefused_data()
{
    QTest::addColumn<QByteArray>("file");

    // A member that is right in itself and, with purview 0, the founder. Rows built on it meet the
    // founder rule, so their own defect is what has to be found.
    const QByteArray member = R"(<member uid="1" nick="甲" sex="1" identity="1" purview="0"/>)";
    // Wraps the children in one class. The attributes have a good default and are replaced only by
    // the row that leaves out the id.
    auto cls = [](const QByteArray &children, const QByteArray &attributes = R"(clsid="1" name="一班")") -> QByteArray {
        return "<classes><class " + attributes + ">" + children + "</class></classes>";
    };
    QTest::newRow("not XML") << QByteArray("<classes><class");
    QTest::newRow("another root") << QByteArray("<book/>");
    QTest::newRow("no founder") << cls(R"(<member uid="1" nick="甲" sex="1" identity="1" purview="1"/>)");
    QTest::newRow("two founders") << cls(member + R"(<member uid="2" nick="乙" sex="1" identity="1" purview="0"/>)");
    // The second entry has another name and the ordinary role, so there is still one founder and
    // just the uid is repeated.
    QTest::newRow("a member twice") << cls(member + R"(<member uid="1" nick="乙" sex="1" identity="0" purview="2"/>)");
    QTest::newRow("a sex of 3") << cls(R"(<member uid="1" nick="甲" sex="3" identity="1" purview="0"/>)");
    QTest::newRow("no class id") << cls(member, R"(name="一班")");
    // Both classes are complete with a founder of their own; the shared id is the defect.
    // Different names do not make up for it.
    QTest::newRow("a class twice") << QByteArray("<classes><class clsid=\"1\" name=\"a\">" + member + "</class><class clsid=\"1\" name=\"b\">"
                                                 + member + "</class></classes>");
    // The applicant has the uid of the member above, the state that joining as a member is refused
    // for over HTTP.
    QTest::newRow("a request of a member") << cls(member + R"(<request id="5" uid="1" nick="甲" sex="1">x</request>)");
    QTest::newRow("a time of day out of range") << cls(member + R"(<notice id="5" ago="1" at="25:00">x</notice>)");
    QTest::newRow("days back not a number") << cls(member + R"(<notice id="5" ago="-1" at="08:00">x</notice>)");
    QTest::newRow("a message from a stranger") << cls(member + R"(<message from="9" to="1">x</message>)");
    QTest::newRow("a notice too long") << cls(member + "<notice id=\"5\">" + QByteArray(DemoClasses::MaxTextLength + 1, 'x')
                                              + "</notice>");
    // The padding sits in an XML comment and adds no data, so the size of the file is the one
    // thing wrong with it.
    QTest::newRow("larger than the cap") << cls(member + "<!--" + QByteArray(DemoClasses::MaxFileBytes, ' ') + "-->");
    auto regions = [](const QByteArray &places) -> QByteArray { return "<classes><regions>" + places + "</regions></classes>"; };
    QTest::newRow("a province twice") << regions(R"(<province id="11" name="a"/><province id="11" name="b"/>)");
    QTest::newRow("a school without a name")
        << regions(R"(<province id="11" name="a"><city id="1" name="b"><area id="2" name="c"><school id="3"/></area></city></province>)");
    QTest::newRow("a city id not a number") << regions(R"(<province id="11" name="a"><city id="x" name="b"/></province>)");
    // Provinces numbered from 1 to one above the limit. The ids differ, so the count and not a
    // duplicate has to stop the reader.
    QByteArray many;
    for (int i = 1; i <= DemoClasses::MaxPlaces + 1; ++i)
        many += "<province id=\"" + QByteArray::number(i) + "\" name=\"p\"/>";
    QTest::newRow("more places than the cap") << regions(many);
}

void TestStandInClasses::brokenFileRefused()
{
    QFETCH(QByteArray, file);

    // A reader of its own, apart from the running service, so that the damaged files do not reach
    // the world behind the HTTP tests.
    DemoClasses classes;
    QFile demo(QStringLiteral(QUELVA_DEMO_DIR "/") + DemoClasses::classesFile());
    QVERIFY(demo.open(QIODevice::ReadOnly));
    // Loads the real demo file first, as the test is about what is left of a good state after a
    // bad read.
    QVERIFY(classes.read(demo.readAll(), u"demo"_s));
    // Has to be set before the read. It also makes the warning a requirement, because Qt Test
    // fails the case if the expected message does not come. The name given to read() appears in
    // the text.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^demo classes fuzz: "_s));
    QVERIFY(!classes.read(file, u"fuzz"_s));
    // The world read before still answers.
    const ReplyEnvelope list = ReplyEnvelope::fromXml(classes.reply(u"user.CG_GetClassInfo"_s, {}, 10001).replyXml().toUtf8());
    // Asks the reader directly for account 10001, without HTTP. Both classes in their order show
    // that the failed read replaced nothing, not even in part.
    QCOMPARE(rows(list, u"cls"_s, {u"clsid"_s}), (QStringList{PupilClass, FounderClass}));
}

void TestStandInClasses::brokenFileFailsTheDemo()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(DemoClasses::classesFile()));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Well-formed XML with an id and a name but no members, so the class has zero founders where
    // exactly one is required.
    file.write(R"(<classes><class clsid="1" name="一班"/></classes>)");
    // Closing writes the buffered bytes to disk; without it the service could find an empty file
    // and fail for another reason.
    file.close();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^demo classes .*: class 1 does not have exactly one founder$"_s));
    // The service from init() is already running with good data. Loading a folder with a bad class
    // file has to report failure to the caller, besides the warning.
    QVERIFY(!m_service->loadDemo(dir.path()));
}

QUELVA_TEST_MAIN(TestStandInClasses)
#include "tst_standin_classes.moc"
