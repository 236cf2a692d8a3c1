// Conversations in a class room against the stand-in service: the
// conversation list's load and what it keeps, the page and send requests on
// the wire, and the conversation screen: runs of one date with their stamps,
// paging by a pull past the end, sending with what it does to the list, and
// a send the service refuses.
#include "Class/Face/Face_C_Message_Detail.h"
#include "Class/Net/Net_C_Get_Message.h"
#include "Class/Net/Net_C_Get_MessageLister.h"
#include "Class/Net/Net_C_Send_Message.h"
#include "Class/Var_Class.h"
#include "Platform/AppState.h"
#include "Platform/BackKey.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Move.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Basic.h"
#include "Public/Var/Var_Net.h"
#include "standin/StandInService.h"
#include "support/RecordedFields.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

using V = Var_Class;

constexpr double ScreenHeight = 1136;
// Upper bound for every wait here, in milliseconds. The longest scripted reply delay is 600, so a
// wait that runs out means the awaited state never came.
constexpr int WaitMs = 10000;
constexpr int ClassId = 77;
// The uid of the second entry that fillLister stores, so tests on this member look at index 1 of
// the lists.
constexpr int Member = 5002;
const QString Session = u"sess-1"_s;
// A tag names one kind of request: replies are scripted under it, and the recorded requests are
// looked up by it.
const QString ListTag = u"user.CG_ClassMsgList"_s;
const QString PageTag = u"user.CG_ClassMsgPage"_s;
const QString SendTag = u"user.CG_ClassSendMsg"_s;

struct Message
{
    // 1 is a message the user sent, shown on the right; the tests expect any other value on the
    // left.
    int type;
    QString text, dt;
};

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// Builds the reply for one page of a conversation, newest message first as the tests pass them. A
// null `next` leaves the element out altogether, while u"0"_s writes it with the value 0.
StandInReply page(const QList<Message> &messages, const QString &next)
{
    QString body;
    // Text and stamp are escaped so that a message with & or < keeps the body well formed. Both go
    // into one two-argument arg() call, so a %3 inside a message is not taken for a placeholder.
    for (const Message &m : messages)
        body += u"<item><type>%1</type><message>%2</message><dt>%3</dt></item>"_s.arg(m.type)
                    .arg(escaped(m.text), escaped(m.dt));
    if (!next.isNull())
        body += u"<next>"_s + next + u"</next>"_s;
    return StandInReply::success(body);
}

// The valid entries of the conversation list, one line each.
QStringList lister()
{
    // Reads only up to the count, since the lists may be longer than what is valid. value(i) gives
    // 0 or an empty string where a list is too short, so a missing part shows in the comparison
    // instead of stopping the test.
    QStringList lines;
    for (int i = 0; i < V::C_MessageLister_Num; ++i)
        lines << u"%1|%2|%3|%4|%5|%6"_s.arg(V::C_MessageLister_MemberId.value(i))
                     .arg(V::C_MessageLister_MemberName.value(i), V::C_MessageLister_LastMessage.value(i))
                     .arg(V::C_MessageLister_Read.value(i))
                     .arg(V::C_MessageLister_Date.value(i), V::C_MessageLister_Time.value(i));
    return lines;
}

// Two conversations, the second unread and with the member of the tests.
void fillLister()
{
    // The lists hold three entries but the count says two. The entry of 9999 is a leftover behind
    // the count, and it would turn up in lister() if code took the list's size for the number of
    // valid entries.
    V::C_MessageLister_Num = 2;
    V::C_MessageLister_MemberId = {5001, Member, 9999};
    V::C_MessageLister_MemberName = {u"王老师"_s, u"李明"_s, u"旧"_s};
    V::C_MessageLister_LastMessage = {u"好"_s, u"明天见"_s, u"旧"_s};
    V::C_MessageLister_Read = {1, 0, 0};
    V::C_MessageLister_Date = {u"2026-03-01"_s, u"2026-03-02"_s, u"2000-01-01"_s};
    V::C_MessageLister_Time = {u"08:00"_s, u"09:30"_s, u"00:00"_s};
}

} // namespace

// Needed for the QList<Message> column in runsOfDates_data. It has to stand at global scope, after
// the type and before that first use.
Q_DECLARE_METATYPE(Message)

class TestClassMessages : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    // QtTest runs init and cleanup around each test function, and around each row of one with
    // data, so no row sees the lists as another left them.
    void init();
    void cleanup();

    void listerLoad_data();
    void listerLoad();
    void listerOnceAndForAnotherRoom();
    void requestsOnTheWire();

    void opensMarkedRead();
    void runsOfDates_data();
    void runsOfDates();
    void pagesByPull();
    void pageOfAnotherRoomDropped();
    void send_data();
    void send();
    void emptySendSendsNothing();
    void failedSend_data();
    void failedSend();
    void failedSendBehindAnother_data();
    void failedSendBehindAnother();
    void refusedAfterClose();
    void secondInputLine();

private:
    Face_C_Message_Detail *open(int memberId = Member, const QString &name = u"李明"_s);
    // The placed boxes and stamps from the top: "R:text", "L:text", "@date".
    QStringList shown() const;
    QList<RecordedRequest> sent(const QString &tag) const { return m_service->requests(tag); }

    // Becomes null by itself if the screen is destroyed. It holds the screen opened last, so a
    // test that opens two must keep the first one itself.
    QPointer<Face_C_Message_Detail> m_view;
    TestAppState *m_appState = nullptr;
};

void TestClassMessages::initTestCase()
{
    const TestSupport::TestDevices devices =
        initScreens(TestSupport::Device::AppState | TestSupport::Device::Keyboard | TestSupport::Device::Clock);
    m_appState = devices.appState;
    QVERIFY(m_appState);
}

void TestClassMessages::init()
{
    setUpStage(ScreenHeight);
    m_service = TestSupport::startService(2000, false);
    QVERIFY(m_service);
    Var_Basic::User_HasLoader_InOtherPlace = 0;
    Var_Basic::User_Session = Session;
    Var_Net flags;
    V::C_NowShow_Id = ClassId;
    // Marks a new opening of a room. Tests raise it again in the middle of a request to act as if
    // another room had opened, upon which the pending reply must be dropped.
    ++V::C_NowShow_Opening;
    fillLister();
    // Fixes the clock, so a message sent in a test is dated 2026-03-09 and 07:05 in the expected
    // lists. No scripted message has this date, so a sent one starts a run of its own.
    m_appState->setNow(QDateTime(QDate(2026, 3, 9), QTime(7, 5)));
}

void TestClassMessages::cleanup()
{
    // Loading and open exchanges must end before the stage and the service go, so that no reply is
    // still on its way when the next test sets up the shared statics.
    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
    QVERIFY(TestSupport::endExchanges(WaitMs));
    tearDownStage(m_view);
    stopService();
}

Face_C_Message_Detail *TestClassMessages::open(int memberId, const QString &name)
{
    // The screen's constructor gets no member; the conversation is chosen through these statics,
    // so they must be set before it is built.
    V::C_Message_SendMemberId = memberId;
    V::C_Message_SendMemberName = name;
    m_view = showScreen(new Face_C_Message_Detail);
    return m_view;
}

// Turns the placed movies into short strings that a test can compare in one go. A misplaced movie
// gives a marker that no expected list contains, so the comparison also checks positions.
QStringList TestClassMessages::shown() const
{
    QStringList placed;
    // Below any valid position, so a first movie at y 0 passes the check for strictly growing y.
    double lastY = -1;
    for (const QPointer<DisplayObject> &movie : m_view->arr_Message_Movie) {
        if (!movie)
            continue;
        if (movie->y() <= lastY)
            placed << u"<not below the one before>"_s;
        lastY = movie->y();
        // A stamp is told from a message box by having a txt_Date child; whatever lacks one is
        // read as a box.
        if (auto *date = movie->child<TextField>(u"txt_Date"_s)) {
            placed << (movie->x() == Face_C_Message_Detail::StampX ? u"@"_s : u"@?"_s) + date->text();
            continue;
        }
        const auto *text = movie->child<TextField>(u"txt_Message"_s);
        // The column tells the sender: right for sent, left for received. A box at any other x
        // gets "?:" and fails the comparison.
        const QString side = movie->x() == Face_C_Message_Detail::RightBoxX  ? u"R:"_s
                             : movie->x() == Face_C_Message_Detail::LeftBoxX ? u"L:"_s
                                                                             : u"?:"_s;
        placed << side + (text ? text->text() : u"<no text>"_s);
    }
    return placed;
}

// --- the conversation list -----------------------------------------------------------

void TestClassMessages::listerLoad_data()
{
    QTest::addColumn<QString>("entries");
    // The expected entries, in the format that lister() builds.
    QTest::addColumn<QStringList>("stored");

    // Entities come out decoded, &amp; as & and &lt;b&gt; as <b>. The stamp is split and loses its
    // seconds: 2026-03-08 17:42:10 becomes 2026-03-08 and 17:42.
    QTest::newRow("two") << u"<membermsg><uid>8</uid><nickname>张&amp;三</nickname><msg>&lt;b&gt;😀</msg>"
                            "<read>0</read><dt>2026-03-08 17:42:10</dt></membermsg>"
                            "<membermsg><uid>9</uid><nickname>李四</nickname><msg>hi</msg>"
                            "<read>1</read><dt>2026-01-31 06:05:00</dt></membermsg>"_s
                         << QStringList{u"8|张&三|<b>😀|0|2026-03-08|17:42"_s, u"9|李四|hi|1|2026-01-31|06:05"_s};
    // A stamp too short for its parts and missing fields are read as far
    // as they go; a missing read flag counts as unread.
    QTest::newRow("short and missing") << u"<membermsg><uid>8</uid><dt>2026-03-08 1</dt></membermsg>"
                                          "<membermsg><nickname>x</nickname><dt>2026</dt></membermsg>"_s
                                       << QStringList{u"8|||0|2026-03-08|1"_s, u"0|x||0|2026|"_s};
    // Fewer entries than before: only the count says what is valid.
    QTest::newRow("none") << QString() << QStringList{};
}

void TestClassMessages::listerLoad()
{
    QFETCH(QString, entries);
    QFETCH(QStringList, stored);
    m_service->script(ListTag, StandInReply::success(entries));
    bool succeeded = false;
    new Net_C_Get_MessageLister([&] { succeeded = true; }, {}, this);
    QTRY_VERIFY_WITH_TIMEOUT(succeeded, WaitMs);
    QCOMPARE(Var_Net::Net_C_Get_MessageLister_Success, int(LoadState::Loaded));
    // In the row without entries the fixture's two must no longer count, so lister() is empty
    // whatever the lists still hold.
    QCOMPARE(lister(), stored);
    const QList<RecordedRequest> requests = sent(ListTag);
    QCOMPARE(requests.size(), 1);
    QCOMPARE(TestSupport::fieldLines(requests.first()),
             (QStringList{u"uid="_s + Session, u"clsid=%1"_s.arg(ClassId)}));
}

void TestClassMessages::listerOnceAndForAnotherRoom()
{
    // A load answered after another room has opened stores nothing.
    m_service->script(ListTag, StandInReply::success(u"<membermsg><uid>8</uid></membermsg>"_s).delayed(300));
    bool failed = false;
    new Net_C_Get_MessageLister({}, [&] { failed = true; }, this);
    // The request must have arrived before the opening number changes, so that the load clearly
    // belongs to the earlier room. The 300 ms delay keeps its reply pending meanwhile.
    QTRY_COMPARE_WITH_TIMEOUT(sent(ListTag).size(), 1, WaitMs);
    ++V::C_NowShow_Opening;
    // Set back as for a newly opened room. The check further down shows that the late reply does
    // not turn it to Loaded, which would keep the new room from loading its own list.
    Var_Net::Net_C_Get_MessageLister_Success = LoadState::NotLoaded;
    // A dropped reply is reported through the failure callback, so the caller is not left waiting.
    QTRY_VERIFY_WITH_TIMEOUT(failed, WaitMs);
    QCOMPARE(lister(), (QStringList{u"5001|王老师|好|1|2026-03-01|08:00"_s, u"5002|李明|明天见|0|2026-03-02|09:30"_s}));
    QCOMPARE(Var_Net::Net_C_Get_MessageLister_Success, int(LoadState::NotLoaded));

    // The room's own load stores; a second call is served from memory.
    m_service->script(ListTag, StandInReply::success(u"<membermsg><uid>8</uid></membermsg>"_s));
    int succeeded = 0;
    new Net_C_Get_MessageLister([&] { ++succeeded; }, {}, this);
    QTRY_COMPARE_WITH_TIMEOUT(succeeded, 1, WaitMs);
    new Net_C_Get_MessageLister([&] { ++succeeded; }, {}, this);
    // Checked without a wait: with the list loaded, the success callback has already run when the
    // constructor returns.
    QCOMPARE(succeeded, 2);
    QCOMPARE(V::C_MessageLister_Num, 1);
    QVERIFY(TestSupport::endExchanges(WaitMs));
    // Two requests for three loads: the dropped one and the stored one. Exchanges are ended first
    // so that a request just begun would be counted too.
    QCOMPARE(sent(ListTag).size(), 2);
}

void TestClassMessages::requestsOnTheWire()
{
    // Holds the characters XML reserves and one outside the basic plane, so both the escaping and
    // the encoding are put to the test.
    const QString typed = u"小&<b>😀"_s;
    new Net_C_Send_Message(typed, Member, {}, {}, this);
    new Net_C_Get_Message(3, Member, {}, {}, this);
    QVERIFY(TestSupport::endExchanges(WaitMs));
    QCOMPARE(sent(SendTag).size(), 1);
    QCOMPARE(TestSupport::fieldLines(sent(SendTag).first()),
             (QStringList{u"uid="_s + Session, u"to=%1"_s.arg(Member), u"msg="_s + typed, u"clsid=%1"_s.arg(ClassId)}));
    // The field comparison sees decoded text; only the raw XML shows that & went out as &amp;,
    // escaped exactly once.
    QVERIFY(sent(SendTag).first().rawXml.contains(u"小&amp;&lt;b&gt;😀"_s));
    QCOMPARE(TestSupport::fieldLines(sent(PageTag).first()),
             (QStringList{u"uid="_s + Session, u"memberuid=%1"_s.arg(Member), u"clsid=%1"_s.arg(ClassId), u"page=3"_s}));
}

// --- the conversation screen ---------------------------------------------------------

void TestClassMessages::opensMarkedRead()
{
    m_service->script(PageTag, page({}, u"0"_s));
    open();
    // Stored as 0 by fillLister, and checked without waiting for the page: opening alone marks the
    // entry read.
    QCOMPARE(V::C_MessageLister_Read.value(1), 1);
    QCOMPARE(V::C_MessageLister_Read.value(0), 1);
    QVERIFY(m_view->sprite_Top);
    QCOMPARE(m_view->part<TextField>(u"txt_Title"_s)->text(), u"与 李明 的谈话"_s);
    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
    QVERIFY(!m_view->part<TextField>(u"mc_Input.txt_Input"_s)->hasFocus());
    QVERIFY(TestSupport::endExchanges(WaitMs));
    // The list of events must hold FunExit alone, so one press of the back key asks to leave once
    // and does nothing else.
    m_key->press();
    QCOMPARE(m_events, QStringList{u"FunExit"_s});
}

void TestClassMessages::runsOfDates_data()
{
    QTest::addColumn<QList<Message>>("messages");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QStringList>("placed");

    // The stamp stands below its run, not above: the two messages of 8 March come first, then
    // their date, then the older run with its own.
    QTest::newRow("two dates") << QList<Message>{{1, u"晚上好"_s, u"2026-03-08 20:00:00"_s},
                                                 {0, u"你好"_s, u"2026-03-08 19:00:00"_s},
                                                 {0, u"昨天"_s, u"2026-03-07 08:00:00"_s}}
                               << u"0"_s << QStringList{u"R:晚上好"_s, u"L:你好"_s, u"@2026-03-08"_s, u"L:昨天"_s,
                                              u"@2026-03-07"_s};
    QTest::newRow("one") << QList<Message>{{1, u"一"_s, u"2026-03-08 20:00"_s}} << u"2"_s
                         << QStringList{u"R:一"_s, u"@2026-03-08"_s};
    // A type of neither kind shows as received; a short stamp as it came.
    // No `next` ends the paging as any value but 1.
    QTest::newRow("odd type, short dt") << QList<Message>{{7, u"?"_s, u"2026-3"_s}} << QString()
                                        << QStringList{u"L:?"_s, u"@2026-3"_s};
    QTest::newRow("none") << QList<Message>{} << u"0"_s << QStringList{};
}

void TestClassMessages::runsOfDates()
{
    QFETCH(QList<Message>, messages);
    QFETCH(QString, next);
    QFETCH(QStringList, placed);
    m_service->script(PageTag, page(messages, next));
    open();
    // The page counter goes from 0 to 1 once the first page is stored, which makes it the sign to
    // wait for. A dropped page leaves it at 0.
    QTRY_COMPARE_WITH_TIMEOUT(V::C_Message_GetPage, 1, WaitMs);
    QCOMPARE(shown(), placed);
    QCOMPARE(V::C_Message_Num, int(messages.size()));
    // No row has 1 as its `next`, so each ends the paging. There may be no mover at all, but if
    // there is one, it must have no pull handler.
    QVERIFY(!m_view->move_Message || !m_view->move_Message->fun_PullPastEnd);
}

void TestClassMessages::pagesByPull()
{
    // Each scriptOnce reply serves one request, in the order given, so the three pages answer page
    // 0, 1 and 2.
    m_service->scriptOnce(PageTag, page({{0, u"p0"_s, u"2026-03-08 10:00"_s}}, u"1"_s));
    m_service->scriptOnce(PageTag, page({{1, u"p1"_s, u"2026-03-07 10:00"_s}}, u"1"_s));
    m_service->scriptOnce(PageTag, page({{0, u"p2"_s, u"2026-03-07 09:00"_s}}, u"0"_s));
    open();
    // Drags the list upwards past its end. A failed check inside the lambda returns only from the
    // lambda, so the waits after each call are what stops the test.
    const auto pull = [this] {
        QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
        DisplayObject *area = m_view->part(u"mc_Message.mc_Show"_s);
        QVERIFY(area);
        const QPointF at = area->localToStage(QPointF(320, 40));
        m_stage->pointerDown(at);
        // Ten moves of 30 make a drag of 300, and the last one ends where the pointer is released.
        for (int step = 1; step <= 10; ++step)
            m_stage->pointerMove(at - QPointF(0, 30 * step));
        m_stage->pointerUp(at - QPointF(0, 300));
    };
    QTRY_COMPARE_WITH_TIMEOUT(V::C_Message_GetPage, 1, WaitMs);
    pull();
    QTRY_COMPARE_WITH_TIMEOUT(V::C_Message_GetPage, 2, WaitMs);
    pull();
    QTRY_COMPARE_WITH_TIMEOUT(V::C_Message_GetPage, 3, WaitMs);
    QCOMPARE(V::C_Message_GetFinish, 0);
    // p1 and p2 came on different pages but share 2026-03-07. They form one run, so the date
    // stands once, below p2, and not also between them.
    QCOMPARE(shown(), (QStringList{u"L:p0"_s, u"@2026-03-08"_s, u"R:p1"_s, u"L:p2"_s, u"@2026-03-07"_s}));
    // The last page said no more: a further pull fetches nothing.
    pull();
    QVERIFY(TestSupport::endExchanges(WaitMs));
    QStringList pages;
    for (const RecordedRequest &request : sent(PageTag))
        pages << TestSupport::field(request.fields, u"page"_s);
    // Pages count from 0. Opening fetched page 0 and the first two pulls fetched 1 and 2; the
    // third pull added no request.
    QCOMPARE(pages, (QStringList{u"0"_s, u"1"_s, u"2"_s}));
}

void TestClassMessages::pageOfAnotherRoomDropped()
{
    // Left over from a conversation shown before.
    V::C_Message_Num = 1;
    V::C_Message_Type = {1};
    V::C_Message_Detail = {u"旧的"_s};
    V::C_Message_Date = {u"2026-01-01"_s};
    m_service->script(PageTag, page({{0, u"别的班"_s, u"2026-03-08 10:00"_s}}, u"1"_s).delayed(300));
    open();
    QTRY_COMPARE_WITH_TIMEOUT(sent(PageTag).size(), 1, WaitMs);
    ++V::C_NowShow_Opening;
    QVERIFY(TestSupport::endExchanges(WaitMs));
    // The loading display must go even though the page it waited for was dropped.
    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
    QCOMPARE(V::C_Message_GetPage, 0);
    // The leftover message is gone too: opening empties the conversation, so a dropped page leaves
    // nothing rather than the old text.
    QCOMPARE(V::C_Message_Num, 0);
    QCOMPARE(shown(), QStringList{});
}

void TestClassMessages::send_data()
{
    QTest::addColumn<int>("memberId");
    QTest::addColumn<int>("listerState");
    QTest::addColumn<QStringList>("after");

    const QString first = u"5001|王老师|好|1|2026-03-01|08:00"_s;
    const QString second = u"5002|李明|明天见|0|2026-03-02|09:30"_s;
    // The entry keeps its index and name; text, date and time are replaced and it counts as read.
    QTest::newRow("listed: in place") << Member << int(LoadState::Loaded)
                                      << QStringList{first, u"5002|李明|a&<b>😀|1|2026-03-09|07:05"_s};
    // Member 6000 has no entry, so one is put in front, named after the open conversation. The
    // count grows to 3, yet the leftover behind the old count must not appear.
    QTest::newRow("unlisted: read, in front")
        << 6000 << int(LoadState::Loaded)
        << QStringList{u"6000|李明|a&<b>😀|1|2026-03-09|07:05"_s, first, second};
    // With the list not loaded, sending leaves it alone, although entries from before are still
    // there.
    QTest::newRow("list not loaded") << 6000 << int(LoadState::NotLoaded) << QStringList{first, second};
}

void TestClassMessages::send()
{
    QFETCH(int, memberId);
    QFETCH(int, listerState);
    QFETCH(QStringList, after);
    const QString typed = u"a&<b>😀"_s;
    m_service->script(SendTag, StandInReply::success());
    m_service->script(PageTag, page({{0, u"早"_s, u"2026-03-08 10:00"_s}}, u"0"_s));
    Var_Net::Net_C_Get_MessageLister_Success = listerState;
    open(memberId);
    QTRY_COMPARE_WITH_TIMEOUT(V::C_Message_GetPage, 1, WaitMs);
    TextField *field = m_view->part<TextField>(u"mc_Input.txt_Input"_s);
    field->setFocus();
    TestSupport::typeText(field, typed);
    tap(m_view->part(u"mc_Input.btn_Send"_s));
    // Checked straight after the tap: the field is emptied, the box placed and the list changed
    // without waiting for the service.
    QCOMPARE(field->text(), QString());
    QCOMPARE(shown(), (QStringList{u"R:"_s + typed, u"@2026-03-09"_s, u"L:早"_s, u"@2026-03-08"_s}));
    QCOMPARE(lister(), after);
    QTRY_COMPARE_WITH_TIMEOUT(sent(SendTag).size(), 1, WaitMs);
    QCOMPARE(TestSupport::field(sent(SendTag).first().fields, u"to"_s),
             QString::number(memberId));
    QVERIFY(TestSupport::endExchanges(WaitMs));
    QCOMPARE(shown().first(), u"R:"_s + typed);
    QCOMPARE(ScreenFixture::shownTips(m_view), nullptr);
}

void TestClassMessages::emptySendSendsNothing()
{
    m_service->script(PageTag, page({}, u"0"_s));
    Var_Net::Net_C_Get_MessageLister_Success = LoadState::Loaded;
    open();
    QTRY_COMPARE_WITH_TIMEOUT(V::C_Message_GetPage, 1, WaitMs);
    // Taken after opening, which itself changes the read flag; the comparison is to catch only
    // what the tap does.
    const QStringList before = lister();
    tap(m_view->part(u"mc_Input.btn_Send"_s));
    QVERIFY(TestSupport::endExchanges(WaitMs));
    QCOMPARE(sent(SendTag).size(), 0);
    QCOMPARE(V::C_Message_Num, 0);
    QCOMPARE(lister(), before);
}

void TestClassMessages::failedSend_data()
{
    QTest::addColumn<int>("memberId");
    QTest::newRow("listed") << Member;
    // Sending here adds an entry, so undoing it means taking the entry out again, not just
    // restoring its text.
    QTest::newRow("unlisted") << 6000;
}

void TestClassMessages::failedSend()
{
    QFETCH(int, memberId);
    // The delay leaves time to check the message as shown before the refusal takes it back.
    m_service->script(SendTag, StandInReply::refused(u"no"_s).delayed(200));
    m_service->script(PageTag, page({{0, u"早"_s, u"2026-03-08 10:00"_s}}, u"0"_s));
    Var_Net::Net_C_Get_MessageLister_Success = LoadState::Loaded;
    open(memberId);
    QTRY_COMPARE_WITH_TIMEOUT(V::C_Message_GetPage, 1, WaitMs);
    const QStringList before = lister();
    TextField *field = m_view->part<TextField>(u"mc_Input.txt_Input"_s);
    field->setFocus();
    TestSupport::typeText(field, u"没送到"_s);
    tap(m_view->part(u"mc_Input.btn_Send"_s));
    // Shown at once, as any message sent.
    QCOMPARE(shown().first(), u"R:没送到"_s);
    QVERIFY(lister() != before);

    QTRY_VERIFY_WITH_TIMEOUT(ScreenFixture::shownTips(m_view), WaitMs);
    Face_Tips *tips = ScreenFixture::shownTips(m_view);
    QCOMPARE(tips->str_Tips, u"发送失败"_s);
    QCOMPARE(tips->arr_Btn_Name, QStringList{u"确  定"_s});
    // The refused box is gone, and so is the 2026-03-09 stamp, as it was the only message of that
    // date.
    QCOMPARE(shown(), (QStringList{u"L:早"_s, u"@2026-03-08"_s}));
    QCOMPARE(V::C_Message_Num, 1);
    // The text goes back into the field, so the user need not type it again.
    QCOMPARE(field->text(), u"没送到"_s);
    QCOMPARE(lister(), before);

    pressTipsButton(tips, 0);
    QTRY_COMPARE_WITH_TIMEOUT(ScreenFixture::shownTips(m_view), nullptr, WaitMs);
    m_key->press();
    QCOMPARE(m_events, QStringList{u"FunExit"_s});
}

void TestClassMessages::failedSendBehindAnother_data()
{
    QTest::addColumn<bool>("secondTaken");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QString>("entry");

    // The second send now owns the entry, so the refusal of the first takes away only its own
    // message and leaves the entry at 二.
    QTest::newRow("second taken") << true << QStringList{u"二"_s, u"早"_s} << u"5002|李明|二|1|2026-03-09|07:05"_s;
    // The entry must return to what it was before the first send. When the second went out it
    // already said 一, so restoring that state would leave a refused message in the list.
    QTest::newRow("second refused too") << false << QStringList{u"早"_s} << u"5002|李明|明天见|0|2026-03-02|09:30"_s;
}

void TestClassMessages::failedSendBehindAnother()
{
    // The first of two sends is refused after the second went out.
    QFETCH(bool, secondTaken);
    QFETCH(QStringList, left);
    QFETCH(QString, entry);
    m_service->scriptOnce(SendTag, StandInReply::refused(u"no"_s).delayed(300));
    m_service->scriptOnce(SendTag, secondTaken ? StandInReply::success() : StandInReply::refused(u"no"_s).delayed(600));
    m_service->script(PageTag, page({{0, u"早"_s, u"2026-03-08 10:00"_s}}, u"0"_s));
    Var_Net::Net_C_Get_MessageLister_Success = LoadState::Loaded;
    open();
    QTRY_COMPARE_WITH_TIMEOUT(V::C_Message_GetPage, 1, WaitMs);
    // Opening marked it read; the entry as it was before the sends.
    V::C_MessageLister_Read[1] = 0;
    TextField *field = m_view->part<TextField>(u"mc_Input.txt_Input"_s);
    field->setFocus();
    TestSupport::typeText(field, u"一"_s);
    tap(m_view->part(u"mc_Input.btn_Send"_s));
    // Replies are handed out in order of arrival, so the first message must have arrived before
    // the second is sent; otherwise the two could swap replies.
    QTRY_COMPARE_WITH_TIMEOUT(sent(SendTag).size(), 1, WaitMs);
    TestSupport::typeText(field, u"二"_s);
    tap(m_view->part(u"mc_Input.btn_Send"_s));
    // Both sends have the same date, so they share one stamp, with the newer message on top.
    QCOMPARE(shown(), (QStringList{u"R:二"_s, u"R:一"_s, u"@2026-03-09"_s, u"L:早"_s, u"@2026-03-08"_s}));
    QVERIFY(TestSupport::endExchanges(WaitMs));
    QTRY_VERIFY_WITH_TIMEOUT(ScreenFixture::shownTips(m_view), WaitMs);
    QCOMPARE(V::C_Message_Detail.mid(0, V::C_Message_Num), left);
    QCOMPARE(lister().value(1), entry);
    QCOMPARE(V::C_MessageLister_Num, 2);
    // Holds for both rows: when both sends are refused, the field still has the first text, 一, and
    // not 二.
    QCOMPARE(field->text(), u"一"_s);
}

void TestClassMessages::refusedAfterClose()
{
    // A refusal that comes once the screen is closed and another
    // conversation is open touches neither.
    m_service->script(SendTag, StandInReply::refused(u"no"_s).delayed(300));
    m_service->script(PageTag, page({{0, u"早"_s, u"2026-03-08 10:00"_s}}, u"0"_s));
    Var_Net::Net_C_Get_MessageLister_Success = LoadState::Loaded;
    // Kept apart because the second open() puts the new screen into m_view.
    Face_C_Message_Detail *first = open();
    QTRY_COMPARE_WITH_TIMEOUT(V::C_Message_GetPage, 1, WaitMs);
    TextField *field = first->part<TextField>(u"mc_Input.txt_Input"_s);
    field->setFocus();
    TestSupport::typeText(field, u"一"_s);
    tap(first->part(u"mc_Input.btn_Send"_s));
    QTRY_COMPARE_WITH_TIMEOUT(sent(SendTag).size(), 1, WaitMs);
    first->FunRemove();
    // Taken with the closed conversation's entry already at 一, which the late refusal must leave
    // so. Opening 5001 changes nothing here, as fillLister stores it as read.
    const QStringList listed = lister();
    open(5001, u"王老师"_s);
    QTRY_COMPARE_WITH_TIMEOUT(V::C_Message_GetPage, 1, WaitMs);
    QVERIFY(TestSupport::endExchanges(WaitMs));
    QCOMPARE(V::C_Message_Detail.mid(0, V::C_Message_Num), QStringList{u"早"_s});
    QCOMPARE(lister(), listed);
    QCOMPARE(ScreenFixture::shownTips(first), nullptr);
    QCOMPARE(ScreenFixture::shownTips(m_view), nullptr);
    // cleanup tears down only the screen in m_view, so the first one is disposed of here.
    first->destroyLater();
}

void TestClassMessages::secondInputLine()
{
    m_service->script(PageTag, page({{0, u"早"_s, u"2026-03-08 10:00"_s}}, u"0"_s));
    open();
    QTRY_COMPARE_WITH_TIMEOUT(V::C_Message_GetPage, 1, WaitMs);
    DisplayObject *area = m_view->part(u"mc_Message"_s);
    DisplayObject *panel = m_view->part(u"mc_Input.mc_Back"_s);
    // Measured before typing, as the checks below compare against the panel with one line.
    const double areaTop = area->y();
    const double panelHeight = panel->height();
    TextField *field = m_view->part<TextField>(u"mc_Input.txt_Input"_s);
    field->setFocus();
    TestSupport::typeText(field, u"一"_s);
    QCOMPARE(area->y(), areaTop);
    QCOMPARE(field->numLines(), 1);
    // Nineteen characters added to the one already there make twenty, enough to wrap onto a second
    // line.
    TestSupport::typeText(field, u"二三四五六七八九十一二三四五六七八九十"_s);
    QCOMPARE(field->numLines(), 2);
    // The message area moves down by one line and the panel grows by the same amount, so the
    // taller input does not cover the messages.
    QCOMPARE(area->y(), areaTop + Face_C_Message_Detail::InputLine);
    QCOMPARE(panel->height(), panelHeight + Face_C_Message_Detail::InputLine);
}

QUELVA_TEST_MAIN(TestClassMessages)
#include "tst_class_messages.moc"
