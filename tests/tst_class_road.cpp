// The demo account along the class area with real taps against the demo
// service: from the hub's class tab into its founder class, through every
// tab, a member card, a conversation, the notices, the join requests and the
// member administration, each change checked where the service keeps it;
// then the student class, which offers only its notices and quitting, is
// quit, and the tab bar goes home.
#include "Class/Face/Face_C_Detail.h"
#include "Class/Face/Face_C_Information.h"
#include "Class/Face/Face_C_JoinClass_Lister.h"
#include "Class/Face/Face_C_JoinClass_Process.h"
#include "Class/Face/Face_C_Member_Information.h"
#include "Class/Face/Face_C_Member_Process.h"
#include "Class/Face/Face_C_Message_Detail.h"
#include "Class/Face/Face_C_PutOut_Placard.h"
#include "Class/Var_Class.h"
#include "HomePage/Face/Face_HomePage.h"
#include "Platform/BackKey.h"
#include "Platform/Clock.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Net/ReplyEnvelope.h"
#include "Public/Net/RequestEnvelope.h"
#include "Public/Var/Var_Basic.h"
#include "common/Scramble.h"
#include "common/Settings.h"
#include "standin/StandInService.h"
#include "support/DemoRoadFixture.h"
#include "support/RoadParts.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QtTest>

#include <algorithm>

namespace {

using namespace Qt::StringLiterals;
using V = Var_Class;
using Fields = QList<QPair<QString, QString>>;

// Cards are found by the exact text they show, full-width brackets included.
const QString FounderClass = u"三年级（2）班"_s;
const QString StudentClass = u"二年级（3）班"_s;
// Kept as text because requests and replies carry ids that way; comparisons with Var_Class go
// through toInt().
const QString FounderClassId = u"3088"_s;
const QString StudentClassId = u"3021"_s;
const QString DemoUid = u"10001"_s;
const QString RedUid = u"10002"_s; // the QQ account, a pupil of the founder class

using TestSupport::gone;
using TestSupport::rowsOf;
using TestSupport::textOf;
using TestSupport::tipsOver;

} // namespace

// The tests take the starting data for granted: eight members, three join requests and twelve
// notices in the founder class. setUpRoad() runs before each test and each data row, so none may
// count on what another one changed.
class TestClassRoad : public QObject, public DemoRoadFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void founderClassTabs();
    void memberCardSwitched();
    void conversationPagedAndSent();
    void noticesPagedAndPublished();
    void joinRequestsHandled();
    void administration_data();
    void administration();
    void handOver();
    void backKeyThroughEveryScreen_data();
    void backKeyThroughEveryScreen();
    void studentClassQuit();

private:
    // Signs in, opens the hub and taps its class tab; the class list.
    Face_C_Detail *openList();
    // From the class list, the room of the class of that name.
    Face_C_Information *openRoom(const QString &name);
    void showTab(int tab);
    QList<MovieClip *> memberRows() const;
    MovieClip *memberRow(const QString &name) const;
    QStringList buttonNames() const;
    MovieClip *button(const QString &caption) const;
    // Closes the tip over `view` that says `text` with its first button.
    void closeTips(DisplayObject *view, const QString &text);
    // The service's reply to a request of that session, as the client sends it.
    ReplyEnvelope ask(const QString &session, const QString &tag, const Fields &fields);
    QString signInRed();
    // The founder class's members on the service as "id/identity/rights".
    QStringList serviceMembers(const QString &classId);
    // A slow drag up from an item of the list that takes a press, far past
    // the list's end.
    void pull(const QList<QPointer<DisplayObject>> &items);

    // Becomes null once the room is deleted. openRoom() sets it, and the helpers that look for
    // rows and buttons read the room from here.
    QPointer<Face_C_Information> m_room;
    std::unique_ptr<QNetworkAccessManager> m_network;
};

void TestClassRoad::initTestCase()
{
    initRoad(TestSupport::Device::Clock | TestSupport::Device::Keyboard);
    QVERIFY(m_clock);
}

void TestClassRoad::init()
{
    QVERIFY(setUpRoad());
    // As the start request sets it: the user's own row shows it.
    Var_Basic::User_NickName = u"小明"_s;
    // ask() makes its replies children of this manager, so resetting it in cleanup() frees them as
    // well.
    m_network = std::make_unique<QNetworkAccessManager>();
}

void TestClassRoad::cleanup()
{
    tearDownRoad();
    m_network.reset();
}

Face_C_Detail *TestClassRoad::openList()
{
    if (!openHub() || !waitIdle())
        return nullptr;
    QPointer<Face_HomePage> home = shown<Face_HomePage>();
    tap(home->part(u"mc_Down.mc_Class"_s));
    if (!QTest::qWaitFor([this] { return shown<Face_C_Detail>() != nullptr; }, WaitMs))
        return nullptr;
    // The hub can still be there when the class list has appeared. Waiting until it is gone keeps
    // the next tap from reaching the outgoing screen. The lambda holds a QPointer, which may turn
    // null while it waits.
    if (!QTest::qWaitFor([home] { return gone(home.data()); }, WaitMs) || !waitIdle())
        return nullptr;
    return shown<Face_C_Detail>();
}

Face_C_Information *TestClassRoad::openRoom(const QString &name)
{
    Face_C_Detail *list = shown<Face_C_Detail>();
    MovieClip *card = nullptr;
    // With no class list on show the loop runs over an empty list and card stays null. A name that
    // no card bears ends the same way, and the caller gets null instead of a tap on nothing.
    for (const QPointer<MovieClip> &c : list ? list->arr_Class_Movie : QList<QPointer<MovieClip>>{}) {
        if (textOf(c, u"txt_ClassName"_s) == name)
            card = c;
    }
    if (!card)
        return nullptr;
    tap(card);
    if (!QTest::qWaitFor([this] { return shown<Face_C_Information>() != nullptr; }, WaitMs))
        return nullptr;
    // Set before the waits below. Tests read badges, counts and notices right after this method
    // returns, so the room's own requests have to be finished by then; noticesPagedAndPublished(),
    // for one, expects five notices at once.
    m_room = shown<Face_C_Information>();
    // The room's own loads: join requests, the first notices, conversations.
    if (!TestSupport::endExchanges(WaitMs) || !waitIdle())
        return nullptr;
    return m_room;
}

void TestClassRoad::showTab(int tab)
{
    QVERIFY(m_room);
    // The tabs have the same numbers, 1 to 4, in the part names and in int_ShowType: showTab(2)
    // taps mc_Tab2 and expects 2. A failed check ends only this helper, not the test that called
    // it.
    tap(m_room->part(u"mc_Down.mc_Tab%1"_s.arg(tab)));
    QCOMPARE(m_room->int_ShowType, tab);
    QVERIFY(waitIdle());
}

QList<MovieClip *> TestClassRoad::memberRows() const
{
    // The member list holds headings such as mc_Title1 beside its rows; txt_Tag names the field
    // that marks a row.
    return rowsOf(m_room ? m_room->part(u"mc_Member.mc_Show"_s) : nullptr, u"txt_Tag"_s);
}

MovieClip *TestClassRoad::memberRow(const QString &name) const
{
    // The first row with that name is taken. Null is a result the tests use: administration()
    // expects it for a member who was removed.
    for (MovieClip *row : memberRows()) {
        if (textOf(row, u"txt_Name"_s) == name)
            return row;
    }
    return nullptr;
}

QStringList TestClassRoad::buttonNames() const
{
    QStringList names;
    // The captions come in the order of the rows, and the tests compare that order together with
    // the set of buttons.
    for (MovieClip *b : rowsOf(m_room ? m_room->part(u"mc_Management.mc_Show"_s) : nullptr, u"txt_Name"_s))
        names << textOf(b, u"txt_Name"_s);
    return names;
}

MovieClip *TestClassRoad::button(const QString &caption) const
{
    for (MovieClip *b : rowsOf(m_room ? m_room->part(u"mc_Management.mc_Show"_s) : nullptr, u"txt_Name"_s)) {
        if (textOf(b, u"txt_Name"_s) == caption)
            return b;
    }
    return nullptr;
}

void TestClassRoad::closeTips(DisplayObject *view, const QString &text)
{
    QVERIFY(view);
    // Waits for this very text, because a different tip can still be up, such as the question that
    // comes before a success message. tipsOver() is asked again each time, so no pointer is kept
    // to a tip that has been replaced.
    QTRY_VERIFY_WITH_TIMEOUT(tipsOver(view) && tipsOver(view)->str_Tips == text, WaitMs);
    QVERIFY(waitIdle());
    tap(tipsOver(view)->sprite_Tips->findByPath(u"mc_Show.mc_Choose0"_s));
}

ReplyEnvelope TestClassRoad::ask(const QString &session, const QString &tag, const Fields &fields)
{
    RequestEnvelope envelope(tag);
    // Signing in happens before there is a session: a null one leaves the uid field out, as
    // signInRed() needs.
    if (!session.isNull())
        envelope.add(u"uid"_s, session);
    for (const auto &[name, value] : fields)
        envelope.add(name, value);
    const Settings settings;
    QNetworkRequest request(QUrl(m_service->apiUrl()));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded"_ba);
    // The body is wrapped with the shift and filler alphabet of a default Settings, and the reply
    // is unwrapped with the same shift. The service has to run on equal values, or neither side
    // could read the other.
    const QString body = Scramble::wrapRequest(envelope.toString(), settings.scrambleShift, settings.fillerAlphabet);
    QNetworkReply *reply = m_network->post(request, body.toLatin1());
    reply->setParent(m_network.get());
    // A reply that has already finished will not emit the signal again, so that is checked first.
    // wait() runs the event loop until the signal or the time limit; on a timeout the caller gets
    // an empty envelope.
    if (!reply->isFinished() && !QSignalSpy(reply, &QNetworkReply::finished).wait(WaitMs))
        return {};
    if (reply->error() != QNetworkReply::NoError)
        return {};
    return ReplyEnvelope::fromBody(reply->readAll(), settings.scrambleShift);
}

// Signs in as the second account and returns its session, which ask() then sends as uid. The tests
// use it to read the service's data the way another member gets them.
QString TestClassRoad::signInRed()
{
    return ask(QString(), u"user.CG_Openidck"_s, {{"openid", "qq-demo-openid-0001"}}).text(u"ssid"_s);
}

QStringList TestClassRoad::serviceMembers(const QString &classId)
{
    // The reply lists the classes of the demo account's own session. A class the account has quit
    // is not among them and gives an empty result, which studentClassQuit() counts on.
    const ReplyEnvelope list = ask(Var_Basic::User_Session, u"user.CG_GetClassInfo"_s, {});
    for (const QDomElement &cls : ReplyEnvelope::childrenOf(list.root(), u"cls"_s)) {
        if (ReplyEnvelope::textOf(cls, u"clsid"_s) != classId)
            continue;
        QStringList found;
        // An entry such as 20012/1/1 is a teacher (identity 1) with an administrator's rights (1).
        // Rights 0 mark the founder and 2 an ordinary member.
        for (const QDomElement &member : ReplyEnvelope::childrenOf(cls, u"member"_s))
            found << u"%1/%2/%3"_s.arg(ReplyEnvelope::textOf(member, u"memberid"_s),
                                      ReplyEnvelope::textOf(member, u"memberidentity"_s),
                                      ReplyEnvelope::textOf(member, u"memberrole"_s));
        return found;
    }
    return {};
}

void TestClassRoad::pull(const QList<QPointer<DisplayObject>> &items)
{
    QVERIFY(waitIdle());
    DisplayObject *grab = nullptr;
    // After earlier pulls an item may lie outside the window or under another part. The first one
    // whose centre takes a press is used, and items already deleted are null and skipped.
    for (const QPointer<DisplayObject> &item : items) {
        if (!item)
            continue;
        const QPointF at = item->localToStage(item->bounds().center());
        // The height is tested before hitTest(), so a centre above or below the stage counts as no
        // hit. The test returns the topmost object, which is why a covered item is passed over.
        DisplayObject *hit = at.y() > 0 && at.y() < ShowHeight ? m_stage->root()->hitTest(at) : nullptr;
        // The item itself, a part of it, or the list's own back under it.
        if (hit && (hit == item || item->isAncestorOf(hit) || hit == item->parentObject())) {
            grab = item;
            break;
        }
    }
    QVERIFY2(grab, "no item of the list takes a press");
    const QPointF from = grab->localToStage(grab->bounds().center());
    m_stage->pointerDown(from);
    // Sixty moves of 40 carry the pointer 2400 upwards in 3600 ms of test clock. The real time the
    // loop takes plays no part.
    for (int step = 1; step <= 60; ++step) {
        m_clock->advance(60);
        m_stage->pointerMove(from - QPointF(0, 40.0 * step));
    }
    m_clock->advance(60);
    m_stage->pointerUp(from - QPointF(0, 2400));
    // The list eases back into its window.
    for (int step = 0; step < 60; ++step)
        m_clock->advance(50);
}

// --- the founder class --------------------------------------------------------

void TestClassRoad::founderClassTabs()
{
    // Held in a QPointer to see, once the room is open, that the list was deleted and not just
    // covered.
    QPointer<Face_C_Detail> list = openList();
    QVERIFY(list);
    QStringList names;
    for (const QPointer<MovieClip> &card : std::as_const(list->arr_Class_Movie))
        names << textOf(card, u"txt_ClassName"_s);
    QCOMPARE(names, (QStringList{StudentClass, FounderClass}));
    // The request the demo account waits on in another class.
    QCOMPARE(list->arr_UnJoin_Movie.size(), 1);

    QVERIFY(openRoom(FounderClass));
    QTRY_VERIFY(gone(list.data()));
    // The information: counts, code and the newest notice.
    QCOMPARE(m_room->int_ShowType, 1);
    QVERIFY(m_room->part(u"mc_Information"_s)->isVisible());
    // The eight members are 3 teachers, 4 pupils and one parent, who is in neither of the two
    // counts.
    QCOMPARE(textOf(m_room->part(u"mc_Information"_s), u"txt_Teacher"_s), u"3"_s);
    QCOMPARE(textOf(m_room->part(u"mc_Information"_s), u"txt_Student"_s), u"4"_s);
    QCOMPARE(textOf(m_room->part(u"mc_Information"_s), u"txt_Code"_s), u"HT4N8P"_s);
    QCOMPARE(textOf(m_room->part(u"mc_Information"_s), u"txt_Placard"_s), u"今天的数学作业：练习册第 12 页。"_s);
    // Three requests wait: the tab's badge says so.
    DisplayObject *badge = m_room->part(u"mc_Down.mc_Tips"_s);
    QVERIFY(badge->isVisible());
    QCOMPARE(textOf(badge, u"txt_Num"_s), u"3"_s);
    // One conversation is unread.
    QVERIFY(m_room->part(u"mc_Down.mc_Tips1"_s)->isVisible());

    showTab(2);
    QVERIFY(m_room->part(u"mc_Member"_s)->isVisible());
    QVERIFY(!m_room->part(u"mc_Information"_s)->isVisible());
    QStringList members;
    for (MovieClip *row : memberRows())
        members << textOf(row, u"txt_Name"_s) + u"/"_s + textOf(row, u"txt_Tag"_s);
    // Teachers come first, then pupils, then the parent. The part after the slash is the tag,
    // which is empty for members without special rights.
    QCOMPARE(members, (QStringList{u"小明/创始人"_s, u"李老师/管理员"_s, u"赵老师/"_s, u"小红/"_s, u"陈小雨/"_s,
                                   u"刘子涵/"_s, u"张浩然/"_s, u"陈小雨爸爸/"_s}));

    showTab(3);
    QVERIFY(m_room->part(u"mc_Message"_s)->isVisible());
    const QList<MovieClip *> talks = rowsOf(m_room->part(u"mc_Message.mc_Show"_s), u"txt_Message"_s);
    QStringList talkNames;
    for (MovieClip *row : talks)
        talkNames << textOf(row, u"txt_Name"_s);
    QCOMPARE(talkNames.size(), 3);
    QCOMPARE(talkNames.first(), u"李老师"_s);
    QVERIFY(talkNames.contains(u"陈小雨爸爸"_s));
    // The mark has to be on this one row and missing from the others, so each row is compared and
    // not just the unread one.
    for (MovieClip *row : talks)
        QCOMPARE(row->childByName(u"mc_Tips"_s)->isVisible(), textOf(row, u"txt_Name"_s) == u"陈小雨爸爸"_s);

    showTab(4);
    QVERIFY(m_room->part(u"mc_Management"_s)->isVisible());
    // The founder's full set. handOver() shows the two buttons left to the same account once it
    // has given its rights away.
    QCOMPARE(buttonNames(), (QStringList{u"发布公告"_s, u"申请加入班级信息"_s, u"删除成员"_s, u"任命管理员"_s, u"转让创始人"_s}));
    QCOMPARE(textOf(button(u"申请加入班级信息"_s)->childByName(u"mc_Tips"_s), u"txt_Num"_s), u"3"_s);

    // Back to the list by the back key, home by its tab bar.
    m_key->press();
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_C_Detail>(), WaitMs);
    QTRY_VERIFY(gone(m_room.data()));
    QVERIFY(waitIdle());
    tap(shown<Face_C_Detail>()->part(u"mc_Down.mc_HomePage"_s));
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_HomePage>(), WaitMs);
}

void TestClassRoad::memberCardSwitched()
{
    QVERIFY(openList());
    QVERIFY(openRoom(FounderClass));
    showTab(2);
    tap(memberRow(u"赵老师"_s));
    QPointer<Face_C_Member_Information> card = m_room->sprite_Member_Information;
    QVERIFY(card);
    QCOMPARE(card->int_ShowMember_Id, 20012);
    QVERIFY(card->studentChoice()->isVisible());
    // Forgets the requests made so far, so that the checks below see only what the card sends.
    m_service->clear();
    // A switch and back again: nothing to send.
    tap(card->studentChoice());
    tap(card->teacherChoice());
    // He began as a teacher, so after the third tap there is a real change to pupil. It is held
    // back all the same while the card is open.
    tap(card->studentChoice());
    QVERIFY(TestSupport::endExchanges(WaitMs));
    QVERIFY(m_service->requests(u"user.CG_UpdIdentity"_s).isEmpty());
    // Sent once, on closing.
    m_key->press();
    QVERIFY(!m_room->sprite_Member_Information);
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests(u"user.CG_UpdIdentity"_s).size(), 1, WaitMs);
    QVERIFY(TestSupport::endExchanges(WaitMs));
    // The identity is now 0, that of a pupil, while the rights stay at 2.
    QVERIFY(serviceMembers(FounderClassId).contains(u"20012/0/2"_s));
    // The room counts him among the pupils now.
    QCOMPARE(textOf(m_room->part(u"mc_Information"_s), u"txt_Teacher"_s), u"2"_s);
    QCOMPARE(textOf(m_room->part(u"mc_Information"_s), u"txt_Student"_s), u"5"_s);
    QStringList order;
    for (MovieClip *row : memberRows())
        order << textOf(row, u"txt_Name"_s);
    // The names stand in the same order as before, because the last of the teachers became the
    // first of the pupils. Only his place below the pupils' heading, checked next, shows that he
    // moved.
    QCOMPARE(order, (QStringList{u"小明"_s, u"李老师"_s, u"赵老师"_s, u"小红"_s, u"陈小雨"_s, u"刘子涵"_s, u"张浩然"_s,
                                 u"陈小雨爸爸"_s}));
    DisplayObject *pupils = m_room->part(u"mc_Member.mc_Show.mc_Title1"_s);
    QVERIFY(pupils && memberRow(u"赵老师"_s)->y() > pupils->y());
    // The back key is the room's again, and its record reaches the list.
    QVERIFY(waitIdle());
    m_key->press();
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_C_Detail>(), WaitMs);
    const int at = int(V::C_JoinClass_Id.indexOf(FounderClassId.toInt()));
    QVERIFY(at >= 0);
    // Records and class ids are matched by index, so the position found in C_JoinClass_Id serves
    // for the member data as well.
    const auto &record = *V::C_JoinClass_MemberData.at(at);
    // The local memberrole holds what the service calls memberidentity: it is 0 here, while the
    // service's own memberrole for him is 2. Members are again matched by index, from memberid to
    // memberrole.
    QCOMPARE(record.memberrole.at(record.memberid.indexOf(20012)), 0);
}

void TestClassRoad::conversationPagedAndSent()
{
    QVERIFY(openList());
    QVERIFY(openRoom(FounderClass));
    showTab(3);
    MovieClip *withLi = nullptr;
    for (MovieClip *row : rowsOf(m_room->part(u"mc_Message.mc_Show"_s), u"txt_Message"_s)) {
        if (textOf(row, u"txt_Name"_s) == u"李老师"_s)
            withLi = row;
    }
    QVERIFY(withLi);
    tap(withLi);
    QPointer<Face_C_Message_Detail> talk = m_room->sprite_Message_Detail;
    QVERIFY(talk);
    // Twelve messages in pages of five: the pull fetches the rest.
    QTRY_COMPARE_WITH_TIMEOUT(V::C_Message_GetPage, 1, WaitMs);
    // The count goes 5, 10, 12 as pages 0, 1 and 2 arrive. The last page is a short one, and
    // GetFinish is 0 after it.
    QCOMPARE(V::C_Message_Num, 5);
    pull(talk->arr_Message_Movie);
    // pull() returns before the reply is there, so the test waits for the page counter and reads
    // the message count only afterwards.
    QTRY_COMPARE_WITH_TIMEOUT(V::C_Message_GetPage, 2, WaitMs);
    QCOMPARE(V::C_Message_Num, 10);
    pull(talk->arr_Message_Movie);
    QTRY_COMPARE_WITH_TIMEOUT(V::C_Message_GetPage, 3, WaitMs);
    QCOMPARE(V::C_Message_Num, 12);
    QCOMPARE(V::C_Message_GetFinish, 0);
    QStringList pages;
    for (const RecordedRequest &r : m_service->requests(u"user.CG_ClassMsgPage"_s))
        pages << TestSupport::field(r, u"page"_s);
    // The complete list of page numbers shows that no page was skipped or asked for twice during
    // the two long drags.
    QCOMPARE(pages, (QStringList{u"0"_s, u"1"_s, u"2"_s}));
    QVERIFY(waitIdle());
    m_key->press();
    QVERIFY(!m_room->sprite_Message_Detail);
    QVERIFY(waitIdle());

    // A message to 小红 from her card reaches her list on the service.
    showTab(2);
    tap(memberRow(u"小红"_s));
    QVERIFY(m_room->sprite_Member_Information);
    // The second way into a conversation: the member's card opens the same screen, and
    // C_Message_SendMemberId has to change to her id or the text would go to someone else.
    tap(m_room->sprite_Member_Information->btn_SendMessage);
    talk = m_room->sprite_Message_Detail;
    QVERIFY(talk);
    QCOMPARE(V::C_Message_SendMemberId, RedUid.toInt());
    QVERIFY(waitIdle());
    // Holds characters that need escaping and one outside the basic plane. The same text is
    // expected in the request, in her list on the service and in the sender's own list.
    const QString text = u"小红，明天带 <尺子> & 铅笔 😀"_s;
    talk->part<TextField>(u"mc_Input.txt_Input"_s)->setText(text);
    tap(talk->part(u"mc_Input.btn_Send"_s));
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests(u"user.CG_ClassSendMsg"_s).size(), 1, WaitMs);
    QVERIFY(TestSupport::endExchanges(WaitMs));
    QVERIFY(!tipsOver(talk));
    QCOMPARE(TestSupport::field(m_service->requests(u"user.CG_ClassSendMsg"_s).first(), u"msg"_s), text);

    // The message is read back in the receiver's session, so the service's copy is compared and
    // not what the sender's screen shows.
    const QString red = signInRed();
    QVERIFY(!red.isEmpty());
    const ReplyEnvelope theirs = ask(red, u"user.CG_ClassMsgList"_s, {{"clsid", FounderClassId}});
    const QList<QDomElement> entries = ReplyEnvelope::childrenOf(theirs.root(), u"membermsg"_s);
    QCOMPARE(entries.size(), 1);
    QCOMPARE(ReplyEnvelope::textOf(entries.first(), u"uid"_s), DemoUid);
    QCOMPARE(ReplyEnvelope::textOf(entries.first(), u"msg"_s), text);
    // She has not opened it, so it is unread for her. The sender's own row for the same
    // conversation shows no unread mark at the end of the test.
    QCOMPARE(ReplyEnvelope::textOf(entries.first(), u"read"_s), u"0"_s);

    // Back in the room, her conversation leads the list, read.
    m_key->press();
    QVERIFY(!m_room->sprite_Message_Detail);
    showTab(3);
    const QList<MovieClip *> rows = rowsOf(m_room->part(u"mc_Message.mc_Show"_s), u"txt_Message"_s);
    QVERIFY(!rows.isEmpty());
    QCOMPARE(textOf(rows.first(), u"txt_Name"_s), u"小红"_s);
    QCOMPARE(textOf(rows.first(), u"txt_Message"_s), text);
    QVERIFY(!rows.first()->childByName(u"mc_Tips"_s)->isVisible());
}

void TestClassRoad::noticesPagedAndPublished()
{
    QVERIFY(openList());
    QVERIFY(openRoom(FounderClass));
    // The room fetched the first page of five.
    QCOMPARE(V::C_Placard_MessageNum, 5);
    MovieClip *showAll = nullptr;
    // The button is searched for by its caption among the children. The cast passes over those
    // that are not clips, such as plain text fields.
    for (DisplayObject *child : m_room->part(u"mc_Information"_s)->children()) {
        if (auto *clip = qobject_cast<MovieClip *>(child); clip && textOf(clip, u"txt_Name"_s) == u"显示所有公告"_s)
            showAll = clip;
    }
    QVERIFY(showAll);
    tap(showAll);
    QPointer<Face_C_PutOut_Placard> notices = m_room->sprite_PutOut_Placard;
    QVERIFY(notices);
    QCOMPARE(notices->arr_Box_Movie.size(), 5);
    // The room fetched page 0 when it opened. With the record cleared, only the pages that the
    // pulls ask for are counted.
    m_service->clear();
    // Pulled past its end twice: pages 1 and 2, the last of them.
    for (const int shownAfter : {10, 12}) {
        // Each round waits for the new number of boxes and then for rest, so the next pull takes
        // hold of the list as it now stands: 5 + 5 = 10, then 10 + 2 = 12.
        pull(notices->arr_Box_Movie);
        QTRY_COMPARE_WITH_TIMEOUT(notices->arr_Box_Movie.size(), shownAfter, WaitMs);
        QVERIFY(waitIdle());
    }
    QCOMPARE(V::C_Placard_GetFinish, 0);
    // GetFinish is 0 now, so this third pull must send nothing. The exchanges are ended before the
    // record is read, or a late request could be overlooked.
    pull(notices->arr_Box_Movie);
    QVERIFY(TestSupport::endExchanges(WaitMs));
    QStringList pages;
    for (const RecordedRequest &r : m_service->requests(u"user.CG_GetClassTips"_s))
        pages << TestSupport::field(r, u"page"_s);
    QCOMPARE(pages, (QStringList{u"1"_s, u"2"_s}));
    QCOMPARE(textOf(notices->arr_Box_Movie.last(), u"txt_Message"_s), u"欢迎大家来到三年级（2）班！"_s);

    // One published: first in the list and on the service for the class.
    const QString text = u"周五 <运动会> & 家长开放日 😀"_s;
    notices->part<TextField>(u"mc_EnterText.txt_Enter"_s)->setText(text);
    tap(notices->part(u"mc_EnterText.btn_Send"_s));
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests(u"user.CG_ClassSendMss"_s).size(), 1, WaitMs);
    QVERIFY(TestSupport::endExchanges(WaitMs));
    QVERIFY(!tipsOver(notices));
    QCOMPARE(textOf(notices->arr_Box_Movie.first(), u"txt_Message"_s), text);
    const QString red = signInRed();
    // Page 0 is read in another member's session, which shows that the notice reached the class
    // and not just the sender's list.
    const ReplyEnvelope first = ask(red, u"user.CG_GetClassTips"_s, {{"clsid", FounderClassId}, {"page", "0"}});
    QVERIFY(!first.items().isEmpty());
    QCOMPARE(ReplyEnvelope::textOf(first.items().first(), u"message"_s), text);
    // Closed, the room's newest notice is the one just published.
    QVERIFY(waitIdle());
    m_key->press();
    QVERIFY(!m_room->sprite_PutOut_Placard);
    QCOMPARE(textOf(m_room->part(u"mc_Information"_s), u"txt_Placard"_s), text);
}

void TestClassRoad::joinRequestsHandled()
{
    QVERIFY(openList());
    QVERIFY(openRoom(FounderClass));
    showTab(4);
    tap(button(u"申请加入班级信息"_s));
    QPointer<Face_C_JoinClass_Lister> lister = m_room->sprite_JoinClass_Lister;
    QVERIFY(lister);
    // Reads the rows anew on each call, because a request that is approved or deleted takes its
    // row out of the list.
    const auto names = [&lister] {
        QStringList out;
        for (const QPointer<MovieClip> &row : std::as_const(lister->arr_Movie))
            out << textOf(row, u"txt_Name"_s);
        return out;
    };
    QCOMPARE(names(), (QStringList{u"周一鸣"_s, u"吴佳怡"_s, u"郑老师"_s}));

    // The first approved as a pupil, the choice the review starts with.
    tap(lister->arr_Movie.at(0));
    QVERIFY(lister->sprite_Process);
    tap(lister->sprite_Process->btn_Pass);
    closeTips(lister->sprite_Process, u"审核通过成功"_s);
    // The row can go some time after the tip is closed, hence the comparison that is tried again
    // until it holds.
    QTRY_COMPARE(names(), (QStringList{u"吴佳怡"_s, u"郑老师"_s}));
    // The next one deleted.
    QVERIFY(waitIdle());
    // Row 0 is now 吴佳怡, who moved up when the approved request left the list.
    tap(lister->arr_Movie.at(0));
    QVERIFY(lister->sprite_Process);
    tap(lister->sprite_Process->btn_Delete);
    closeTips(lister->sprite_Process, u"删除信息成功"_s);
    QTRY_COMPARE(names(), QStringList{u"郑老师"_s});

    // Asked straight from the service: one of three requests still waits, so the approval and the
    // deletion both took effect there and not only on the screen.
    const ReplyEnvelope waiting = ask(Var_Basic::User_Session, u"user.CG_GetInvitation"_s, {{"clsid", FounderClassId}});
    QStringList ids;
    for (const QDomElement &e : ReplyEnvelope::childrenOf(waiting.root(), u"invitation"_s))
        ids << ReplyEnvelope::textOf(e, u"inviid"_s);
    QCOMPARE(ids, QStringList{u"8803"_s});
    // The approved applicant is member 20021 with identity 0 and rights 2, an ordinary pupil.
    QVERIFY(serviceMembers(FounderClassId).contains(u"20021/0/2"_s));

    // Back in the room: one request left, the new pupil among the members.
    QVERIFY(waitIdle());
    m_key->press();
    QVERIFY(!m_room->sprite_JoinClass_Lister);
    // Three requests less the two handled leave 1, and the button and the tab have to agree on it.
    QCOMPARE(textOf(button(u"申请加入班级信息"_s)->childByName(u"mc_Tips"_s), u"txt_Num"_s), u"1"_s);
    QCOMPARE(textOf(m_room->part(u"mc_Down.mc_Tips"_s), u"txt_Num"_s), u"1"_s);
    QCOMPARE(textOf(m_room->part(u"mc_Information"_s), u"txt_Student"_s), u"5"_s);
    showTab(2);
    QVERIFY(memberRow(u"周一鸣"_s));
    // Eight members and the approved pupil make 9; the deleted request adds nobody.
    QCOMPARE(memberRows().size(), 9);

    // Left by the top bar: the class's card counts the new pupil.
    QVERIFY(waitIdle());
    // Leaves by the top bar, where most of the other tests use the back key; both ways have to
    // bring the changed counts to the class list.
    tap(TestSupport::findShown(m_room->sprite_Top, u"btn_Exit"_s));
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_C_Detail>(), WaitMs);
    MovieClip *card = nullptr;
    for (const QPointer<MovieClip> &c : std::as_const(shown<Face_C_Detail>()->arr_Class_Movie)) {
        if (textOf(c, u"txt_ClassName"_s) == FounderClass)
            card = c;
    }
    QVERIFY(card);
    QCOMPARE(textOf(card, u"txt_TeacherNum"_s), u"3"_s);
    QCOMPARE(textOf(card, u"txt_StudentNum"_s), u"5"_s);
}

void TestClassRoad::administration_data()
{
    // success is the text of the tip that ends the action. members is the size of the class
    // afterwards: still 8 after an appointment, 7 after a removal.
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("success");
    QTest::addColumn<QString>("onService"); // the member's entry after, "" when gone
    QTest::addColumn<int>("members");
    QTest::newRow("appoint an administrator") << u"任命管理员"_s << u"赵老师"_s << u"任命管理员成功"_s
                                              << u"20012/1/1"_s << 8;
    QTest::newRow("remove a member") << u"删除成员"_s << u"刘子涵"_s << u"删除成员成功"_s << QString() << 7;
}

void TestClassRoad::administration()
{
    QFETCH(QString, action);
    QFETCH(QString, member);
    QFETCH(QString, success);
    QFETCH(QString, onService);
    QFETCH(int, members);
    QVERIFY(openList());
    QVERIFY(openRoom(FounderClass));
    // Looked up before the action, because a removed member no longer has an entry to find the id
    // by.
    const int memberId = V::C_NowShow_Member_Id().at(V::C_NowShow_Member_Name().indexOf(member));
    showTab(4);
    tap(button(action));
    QPointer<Face_C_Member_Process> process = m_room->sprite_Member_Process;
    QVERIFY(process);
    MovieClip *row = nullptr;
    for (const QPointer<MovieClip> &r : std::as_const(process->arr_Row_Movie)) {
        if (textOf(r, u"txt_Name"_s) == member)
            row = r;
    }
    QVERIFY(row);
    tap(row);
    QVERIFY(tipsOver(process));
    // Two tips follow each other. This tap answers the question, and closeTips() then waits for
    // the success message.
    tap(tipsOver(process)->sprite_Tips->findByPath(u"mc_Show.mc_Choose0"_s));
    closeTips(process, success);
    QVERIFY(TestSupport::endExchanges(WaitMs));
    const QStringList after = serviceMembers(FounderClassId);
    QCOMPARE(after.size(), members);
    // The slash in the prefix keeps an id from matching a longer one with the same first digits,
    // as 2001 would match 20012.
    const auto entry = std::find_if(after.begin(), after.end(), [memberId](const QString &e) {
        return e.startsWith(QString::number(memberId) + u'/');
    });
    QCOMPARE(entry == after.end() ? QString() : *entry, onService);

    // The room shows what the service now holds.
    if (m_room->sprite_Member_Process) {
        // The screen may have closed by itself after the action. The key is pressed only while it
        // is open, since otherwise the press would leave the room.
        QVERIFY(waitIdle());
        m_key->press();
    }
    QTRY_VERIFY(!m_room->sprite_Member_Process);
    QVERIFY(waitIdle());
    showTab(2);
    QCOMPARE(memberRows().size(), members);
    if (onService.isEmpty())
        QVERIFY(!memberRow(member));
    else
        QCOMPARE(textOf(memberRow(member), u"txt_Tag"_s), u"管理员"_s);
}

void TestClassRoad::handOver()
{
    QVERIFY(openList());
    QVERIFY(openRoom(FounderClass));
    showTab(4);
    tap(button(u"转让创始人"_s));
    QPointer<Face_C_Member_Process> process = m_room->sprite_Member_Process;
    QVERIFY(process);
    // Only the administrator can take it over.
    QCOMPARE(process->arr_Row_Movie.size(), 1);
    QCOMPARE(textOf(process->arr_Row_Movie.first(), u"txt_Name"_s), u"李老师"_s);
    tap(process->arr_Row_Movie.first());
    tap(tipsOver(process)->sprite_Tips->findByPath(u"mc_Show.mc_Choose0"_s));
    closeTips(process, u"转让创始人成功"_s);
    QTRY_VERIFY(!m_room->sprite_Member_Process);
    QVERIFY(TestSupport::endExchanges(WaitMs));
    const QStringList after = serviceMembers(FounderClassId);
    // 李老师 now has the founder's rights, 0. The former founder drops to 2, an ordinary member, and
    // does not become an administrator.
    QVERIFY(after.contains(u"20011/1/0"_s));
    QVERIFY(after.contains(DemoUid + u"/1/2"_s));

    // An ordinary teacher now: publishing and quitting, no requests.
    QCOMPARE(buttonNames(), (QStringList{u"发布公告"_s, u"退出班级"_s}));
    // This badge counts join requests. None was handled in this test, so it has to be hidden
    // because of the lost rights and not because nothing waits.
    QVERIFY(!m_room->part(u"mc_Down.mc_Tips"_s)->isVisible());
    showTab(2);
    QCOMPARE(textOf(memberRow(u"李老师"_s), u"txt_Tag"_s), u"创始人"_s);
    QCOMPARE(textOf(memberRow(u"小明"_s), u"txt_Tag"_s), QString());
    tap(memberRow(u"赵老师"_s));
    QVERIFY(m_room->sprite_Member_Information);
    // The same card offered this choice in memberCardSwitched(); it went away with the founder's
    // rights.
    QVERIFY(!m_room->sprite_Member_Information->studentChoice()->isVisible());
    m_key->press();
    QVERIFY(!m_room->sprite_Member_Information);
    QVERIFY(waitIdle());
    m_key->press();
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_C_Detail>(), WaitMs);
}

void TestClassRoad::backKeyThroughEveryScreen_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("opener"); // a management button, "row" for the tab's first row, or a caption
    QTest::addColumn<bool>("review");    // a join request opened over the list
    QTest::newRow("all notices") << 1 << u"显示所有公告"_s << false;
    QTest::newRow("publishing") << 4 << u"发布公告"_s << false;
    QTest::newRow("join requests") << 4 << u"申请加入班级信息"_s << false;
    QTest::newRow("a join request") << 4 << u"申请加入班级信息"_s << true;
    QTest::newRow("removing") << 4 << u"删除成员"_s << false;
    QTest::newRow("appointing") << 4 << u"任命管理员"_s << false;
    QTest::newRow("handing over") << 4 << u"转让创始人"_s << false;
    QTest::newRow("a member card") << 2 << u"row"_s << false;
    QTest::newRow("a conversation") << 3 << u"row"_s << false;
}

void TestClassRoad::backKeyThroughEveryScreen()
{
    QFETCH(int, tab);
    QFETCH(QString, opener);
    QFETCH(bool, review);
    QVERIFY(openList());
    QVERIFY(openRoom(FounderClass));
    showTab(tab);
    // True while one of these five screens lies over the room. It is asked before and after the
    // key, so a screen that never opened cannot pass for one that was closed.
    const auto covered = [this] {
        return m_room->sprite_PutOut_Placard || m_room->sprite_JoinClass_Lister || m_room->sprite_Member_Process
               || m_room->sprite_Member_Information || m_room->sprite_Message_Detail;
    };
    if (opener == u"row"_s) {
        // Tab 2 lists members and tab 3 conversations. Each has its own container and its own
        // field that marks a row.
        const QList<MovieClip *> rows = rowsOf(m_room->part(tab == 2 ? u"mc_Member.mc_Show"_s : u"mc_Message.mc_Show"_s),
                                               tab == 2 ? u"txt_Tag"_s : u"txt_Message"_s);
        QVERIFY(!rows.isEmpty());
        tap(rows.at(1));
    } else if (tab == 1) {
        for (DisplayObject *child : m_room->part(u"mc_Information"_s)->children()) {
            if (auto *clip = qobject_cast<MovieClip *>(child); clip && textOf(clip, u"txt_Name"_s) == opener)
                tap(clip);
        }
    } else {
        tap(button(opener));
    }
    QVERIFY(covered());
    // Two layers lie over the room here. The first press may close only the review, and the list
    // under it has to take the next one.
    if (review) {
        tap(m_room->sprite_JoinClass_Lister->arr_Movie.at(1));
        QVERIFY(m_room->sprite_JoinClass_Lister->sprite_Process);
        QVERIFY(waitIdle());
        m_key->press();
        QVERIFY(!m_room->sprite_JoinClass_Lister->sprite_Process);
    }
    QVERIFY(waitIdle());
    m_key->press();
    QVERIFY(!covered());
    // The room has to be the same object as before, not one opened anew.
    QCOMPARE(shown<Face_C_Information>(), m_room.data());
    // The key is the room's again: it leaves for the list.
    QVERIFY(waitIdle());
    m_key->press();
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_C_Detail>(), WaitMs);
    QTRY_VERIFY(gone(m_room.data()));
}

// --- the student class --------------------------------------------------------

void TestClassRoad::studentClassQuit()
{
    QPointer<Face_C_Detail> list = openList();
    QVERIFY(list);
    QVERIFY(openRoom(StudentClass));
    // A pupil's room: the notices to read, and quitting; nothing else.
    QStringList offered;
    for (DisplayObject *child : m_room->part(u"mc_Information"_s)->children()) {
        // The caption field is looked for first, so clips without one do not add empty texts to
        // the list.
        if (auto *clip = qobject_cast<MovieClip *>(child); clip && clip->child<TextField>(u"txt_Name"_s))
            offered << textOf(clip, u"txt_Name"_s);
    }
    QCOMPARE(offered, QStringList{u"显示所有公告"_s});
    QVERIFY(!m_room->part(u"mc_Down.mc_Tips"_s)->isVisible());
    // Its notices to read, with nothing to publish them with.
    for (DisplayObject *child : m_room->part(u"mc_Information"_s)->children()) {
        if (auto *clip = qobject_cast<MovieClip *>(child); clip && textOf(clip, u"txt_Name"_s) == u"显示所有公告"_s)
            tap(clip);
    }
    QPointer<Face_C_PutOut_Placard> notices = m_room->sprite_PutOut_Placard;
    QVERIFY(notices);
    QCOMPARE(notices->arr_Box_Movie.size(), 2);
    QVERIFY(!notices->part(u"mc_EnterText"_s)->isVisible());
    m_key->press();
    QVERIFY(!m_room->sprite_PutOut_Placard);
    showTab(2);
    tap(memberRow(u"王老师"_s));
    QVERIFY(m_room->sprite_Member_Information);
    QVERIFY(!m_room->sprite_Member_Information->teacherChoice()->isVisible());
    QVERIFY(!m_room->sprite_Member_Information->studentChoice()->isVisible());
    m_key->press();
    QVERIFY(!m_room->sprite_Member_Information);
    showTab(4);
    QCOMPARE(buttonNames(), QStringList{u"退出班级"_s});

    // Drops the requests of signing in and of opening the room, so the record starts with the act
    // of quitting.
    m_service->clear();
    tap(button(u"退出班级"_s));
    QVERIFY(tipsOver(m_room));
    QCOMPARE(tipsOver(m_room)->str_Tips, u"确定退出班级吗?"_s);
    // Choice 0 confirms. The success message is a tip of its own and is closed next, before the
    // test looks for the class list.
    tap(tipsOver(m_room)->sprite_Tips->findByPath(u"mc_Show.mc_Choose0"_s));
    closeTips(m_room, u"退出班级成功"_s);
    const QList<RecordedRequest> sent = m_service->requests(u"user.CG_DelClsMember"_s);
    QCOMPARE(sent.size(), 1);
    // The whole field list is compared: quitting names the class and the account's own id as the
    // member to delete, and sends no uid.
    QCOMPARE(sent.first().fields, (Fields{{"clsid", StudentClassId}, {"memberid", DemoUid}}));
    QVERIFY(serviceMembers(StudentClassId).isEmpty());

    // The list again, without the class; the other keeps its members.
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_C_Detail>(), WaitMs);
    // The first list was deleted when the room opened, so the pointer has to be taken anew from
    // the screen now shown.
    list = shown<Face_C_Detail>();
    QTRY_VERIFY(gone(m_room.data()));
    QStringList names;
    for (const QPointer<MovieClip> &card : std::as_const(list->arr_Class_Movie))
        names << textOf(card, u"txt_ClassName"_s);
    QCOMPARE(names, QStringList{FounderClass});
    QCOMPARE(V::C_JoinClass_Num, 1);
    // The founder class stood second and has moved to index 0. Its 8 members have to move along
    // with it; a record left at the old index would pair the class with the wrong members.
    QCOMPARE(V::C_JoinClass_MemberData.at(0)->membernum, 8);
    // Its card, in the place the quit class left, opens that class.
    QVERIFY(waitIdle());
    QVERIFY(openRoom(FounderClass));
    QCOMPARE(V::C_NowShow_Id, FounderClassId.toInt());
    QCOMPARE(V::C_NowShow_Member_Num, 8);
    showTab(4);
    // value() gives an empty text when there are fewer buttons, so a wrong set fails the
    // comparison instead of reading past the end. The pupil's room had just one button, so a
    // second one shows that the rights are this class's own.
    QCOMPARE(buttonNames().value(1), u"申请加入班级信息"_s);
    m_key->press();
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_C_Detail>(), WaitMs);
    list = shown<Face_C_Detail>();

    // Home by the tab bar.
    QVERIFY(waitIdle());
    tap(list->part(u"mc_Down.mc_HomePage"_s));
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_HomePage>(), WaitMs);
    QTRY_VERIFY(gone(list.data()));
}

// The .moc include that follows is needed because the Q_OBJECT class stands in a .cpp file; it
// must come after the class.
QUELVA_TEST_MAIN(TestClassRoad)
#include "tst_class_road.moc"
