// The class notices against the stand-in service: the page request and its
// storing rule (replace, append, repeats and other rooms dropped, bad
// replies), publishing on the wire, and the notice screen: who sees the
// entry, the first page, the stored list, groups by date, paging on a pull,
// the entry growing by lines, and a notice that could not be sent.
#include "Class/Face/Face_C_PutOut_Placard.h"
#include "Class/Net/Net_C_Get_Placard.h"
#include "Class/Net/Net_C_PutOut_Placard.h"
#include "Class/Var_Class.h"
#include "Platform/AppState.h"
#include "Platform/BackKey.h"
#include "Platform/Clock.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Move.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Net/ReplyEnvelope.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/Var_Basic.h"
#include "standin/StandInService.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QGraphicsView>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

using V = Var_Class;
using Fields = QList<QPair<QString, QString>>;

// The stage is set up at this height and the loading layer is given it too. The layout tests
// subtract the list's top from it: with the entry shown, 960 - 188.45 leaves a mask 771.55 high.
constexpr double ScreenHeight = 960;
// An upper bound only: the QTRY waits return as soon as their condition holds, so a passing run
// does not spend it.
constexpr int WaitMs = 5000;
// The wire tests spell this id out as "4107" in the expected clsid field, so both have to change
// together.
constexpr int ClassId = 4107;
const QString GetTips = u"user.CG_GetClassTips"_s;
const QString SendTips = u"user.CG_ClassSendMss"_s;

// One notice as a reply carries it. dt may hold a time after the date, but the store keeps the
// date alone: "2026-02-27 09:00:00" is read back as "2026-02-27".
struct Notice
{
    int id;
    QString message;
    QString dt;
};

// Builds the part of a reply that follows its success field. The id is filled in first, then
// message and dt in a single call, so a message that holds a marker such as %3 is not filled in
// again. Escaping keeps & and < in a message from breaking the XML.
QString itemsXml(const QList<Notice> &notices, const QString &next)
{
    QString xml;
    for (const Notice &n : notices)
        xml += u"<item><id>%1</id><message>%2</message><dt>%3</dt></item>"_s.arg(n.id).arg(n.message.toHtmlEscaped(),
                                                                                          n.dt);
    // Null and empty differ here: QString() leaves the next element out altogether, which the "no
    // next" row needs, while "0" states that no page follows.
    if (!next.isNull())
        xml += u"<next>%1</next>"_s.arg(next);
    return xml;
}

// Parses a reply in place, so the storing rule can be tested without the service or any waiting.
// It reports success each time; refusals are scripted on the service instead.
ReplyEnvelope reply(const QString &fieldsXml)
{
    return ReplyEnvelope::fromXml(u"<root><success>1</success>%1</root>"_s.arg(fieldsXml).toUtf8());
}

// A page of `count` notices with ids from `first`, all on one day.
QList<Notice> page(int first, int count, const QString &day)
{
    // Ids and texts run together: page(20, 2, day) gives 20 and 21 with the texts 通知20 and 通知21,
    // so either one tells which page a notice came from.
    QList<Notice> notices;
    for (int i = 0; i < count; ++i)
        notices.append({first + i, u"通知%1"_s.arg(first + i), day + u" 09:00:00"_s});
    return notices;
}

// A room just opened on the class: nothing of it stored yet.
void openRoom(int role, int purview)
{
    // Each opening of a room gets a new number, and FunStorePage() is handed the number its page
    // was asked under. That is how a page meant for a room already left is recognised.
    ++V::C_NowShow_Opening;
    V::C_NowShow_Id = ClassId;
    V::C_NowShow_UserRole = role;
    V::C_NowShow_UserPurview = purview;
    V::C_Placard_GetPage = 0;
    V::C_Placard_GetFinish = 0;
    // This count says how many entries of the three lists are in use. The lists may be longer, so
    // the tests cut them with mid(0, count) before comparing.
    V::C_Placard_MessageNum = 0;
    V::C_Placard_MessageId.clear();
    V::C_Placard_MessageDetail.clear();
    V::C_Placard_MessageDate.clear();
}

// Passes the page and opening the store is waiting for, so the reply has to be accepted. A failed
// check in a helper ends only the helper: the calling test is marked failed but runs on.
void storeNow(const QList<Notice> &notices, const QString &next)
{
    QVERIFY(Net_C_Get_Placard::FunStorePage(V::C_Placard_GetPage, V::C_NowShow_Opening, reply(itemsXml(notices, next))));
}

QList<int> storedIds()
{
    return V::C_Placard_MessageId.mid(0, V::C_Placard_MessageNum);
}

} // namespace

// QObject has to be the first base for moc. Qt Test calls init() and cleanup() around each data
// row as well as each plain test, so a row does not start with the notices another row stored.
class TestClassNotices : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // storing pages
    void pagesAppendInOrder();
    void droppedPages_data();
    void droppedPages();
    void badReplies_data();
    void badReplies();

    // the wire
    void pageRequestFields();
    void publishedAsOneEscapedValue_data();
    void publishedAsOneEscapedValue();

    // the screen
    void entryFollowsRights_data();
    void entryFollowsRights();
    void firstPageOnOpen();
    void firstPageFails();
    void pageAfterLeaving();
    void storedListShownAtOnce();
    void groupsByDate();
    void boxFollowsItsLines();
    void pullLoadsNextPage();
    void entryGrowsByLines();
    void publishHeadsTodaysGroup();
    void emptyEntrySendsNothing();
    void failedSendGivesTextBack();
    void failedSendAfterLeaving_data();
    void failedSendAfterLeaving();
    void dragPastTheEndLoads();
    void laterPageFails();
    void backKeyLeaves();

private:
    Face_C_PutOut_Placard *open();
    TextField *entry() const { return m_view->part<TextField>(u"mc_EnterText.txt_Enter"_s); }
    QStringList labels() const;
    // The list's items from the top: "n<id>" for a notice box, "d<date>" for a label.
    QStringList items() const;

    // Falls back to null when the screen is deleted, so cleanup() after a test that opened no
    // screen does not hand on a dangling pointer to an earlier one.
    QPointer<Face_C_PutOut_Placard> m_view;
    TestAppState *m_app = nullptr;
};

void TestClassNotices::initTestCase()
{
    using TestSupport::Device;
    // The app state sets the day for the tests through setNow(). If it is missing, the check below
    // fails inside initTestCase() and Qt Test runs none of the tests.
    m_app = initScreens(Device::AppState | Device::Clock | Device::Keyboard).appState;
    QVERIFY(m_app);
}

void TestClassNotices::init()
{
    setUpStage(ScreenHeight);
    QVERIFY(startService());
    Show_Loading::FunInit(ScreenHeight);
    // The angle brackets need escaping in a request. The wire tests compare uid with this same
    // text and so also show that it arrives unchanged.
    Var_Basic::User_Session = u"sess-<5>"_s;
    // A fixed day makes the date label of a notice published during a test predictable:
    // 2026-03-09.
    m_app->setNow(QDateTime(QDate(2026, 3, 9), QTime(10, 30)));
    // Role 1 with rights 2 is an ordinary teacher, who gets the entry. A test that needs other
    // rights calls openRoom() again before storing anything, because it empties the store.
    openRoom(1, 2);
}

void TestClassNotices::cleanup()
{
    // Loading and open exchanges come to an end first, while the screen and the service still
    // exist for a late reply to meet.
    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
    QVERIFY(TestSupport::endExchanges(WaitMs));
    tearDownStage(m_view);
    stopService();
}

Face_C_PutOut_Placard *TestClassNotices::open()
{
    m_view = showScreen(new Face_C_PutOut_Placard);
    return m_view;
}

QStringList TestClassNotices::labels() const
{
    QStringList texts;
    for (const QPointer<DisplayObject> &label : m_view->arr_Date_Movie)
        texts << label->child<TextField>(u"txt_Date"_s)->text();
    return texts;
}

// Reads the order from the positions on the screen, not from the order of building. A label
// follows its boxes in the result because it is drawn below the group it dates.
QStringList TestClassNotices::items() const
{
    QList<QPair<double, QString>> placed;
    // Box i and stored id i belong together by index alone. value() gives 0 where no id is stored,
    // so a surplus box shows up as "n0" in the comparison.
    for (int i = 0; i < m_view->arr_Box_Movie.size(); ++i)
        placed.append({m_view->arr_Box_Movie.at(i)->y(), u"n%1"_s.arg(V::C_Placard_MessageId.value(i))});
    for (const QPointer<DisplayObject> &label : m_view->arr_Date_Movie)
        placed.append({label->y(), u"d"_s + label->child<TextField>(u"txt_Date"_s)->text()});
    std::sort(placed.begin(), placed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList out;
    for (const auto &item : placed)
        out << item.second;
    return out;
}

// --- storing pages -----------------------------------------------------------------

void TestClassNotices::pagesAppendInOrder()
{
    // Leftovers of a class shown earlier go with the first page.
    V::C_Placard_MessageNum = 2;
    // Three entries with a count of 2, so one lies beyond those in use. Page 0 has to clear that
    // one too, or 902 could end up among the new ids.
    V::C_Placard_MessageId = {900, 901, 902};
    V::C_Placard_MessageDetail = {u"a"_s, u"b"_s, u"c"_s};
    V::C_Placard_MessageDate = {u"x"_s, u"y"_s, u"z"_s};
    storeNow(page(10, 3, u"2026-03-08"_s), u"1"_s);
    QCOMPARE(storedIds(), (QList<int>{10, 11, 12}));
    QCOMPARE(V::C_Placard_GetFinish, 1);
    storeNow(page(20, 2, u"2026-03-01"_s), u"1"_s);
    // GetFinish takes over next: 1 while another page follows, 0 after this last one. GetPage
    // counts the stored pages, so it reaches 3 and would be the number of the next request.
    storeNow(page(30, 1, u"2026-02-27"_s), u"0"_s);
    QCOMPARE(storedIds(), (QList<int>{10, 11, 12, 20, 21, 30}));
    QCOMPARE(V::C_Placard_MessageDetail.mid(0, 6).last(), u"通知30"_s);
    QCOMPARE(V::C_Placard_MessageDate.mid(0, 6).last(), u"2026-02-27"_s);
    QCOMPARE(V::C_Placard_GetPage, 3);
    QCOMPARE(V::C_Placard_GetFinish, 0);
}

void TestClassNotices::droppedPages_data()
{
    // Each row runs with page 0 stored, so only page 1 of the current opening would fit. The first
    // two rows miss the page number on either side; the third has the right page but an opening
    // one lower.
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("openingShift");
    QTest::newRow("page 0 again") << 0 << 0;
    QTest::newRow("a page further on") << 2 << 0;
    QTest::newRow("next page, room left") << 1 << -1;
}

void TestClassNotices::droppedPages()
{
    QFETCH(int, page);
    QFETCH(int, openingShift);
    // The fetched variable page hides the helper of the same name, hence the :: before it.
    storeNow(::page(10, 2, u"2026-03-08"_s), u"1"_s);
    // The reply carries next 0 and ids 50 and 51. Had any of it been taken, GetFinish would no
    // longer be 1 or the ids would differ.
    QVERIFY(!Net_C_Get_Placard::FunStorePage(page, V::C_NowShow_Opening + openingShift,
                                             reply(itemsXml(::page(50, 2, u"2026-03-01"_s), u"0"_s))));
    QCOMPARE(storedIds(), (QList<int>{10, 11}));
    QCOMPARE(V::C_Placard_GetPage, 1);
    QCOMPARE(V::C_Placard_GetFinish, 1);
}

void TestClassNotices::badReplies_data()
{
    // Each row is stored in spite of its gaps. Missing texts and dates become empty, and a missing
    // or non-numeric id or next becomes 0.
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("dates");
    QTest::addColumn<int>("finish");
    QTest::newRow("no next") << itemsXml(page(1, 1, u"2026-03-08"_s), QString()) << QList<int>{1}
                             << QStringList{u"通知1"_s} << QStringList{u"2026-03-08"_s} << 0;
    QTest::newRow("no item") << u"<next>0</next>"_s << QList<int>{} << QStringList{} << QStringList{} << 0;
    // An empty item still takes its place, with id 0 and empty text and date, so the three lists
    // stay equally long.
    QTest::newRow("item without fields") << u"<item/><next>1</next>"_s << QList<int>{0} << QStringList{QString()}
                                         << QStringList{QString()} << 1;
    QTest::newRow("short dt") << u"<item><id>4</id><message>m</message><dt>2026-3-8</dt></item>"_s << QList<int>{4}
                              << QStringList{u"m"_s} << QStringList{u"2026-3-8"_s} << 0;
    QTest::newRow("next not a number") << u"<item><id>x</id><message>m</message></item><next>yes</next>"_s
                                       << QList<int>{0} << QStringList{u"m"_s} << QStringList{QString()} << 0;
    QTest::newRow("escaped text") << u"<item><id>5</id><message>&amp;&lt;😀</message><dt>2026-03-08</dt></item>"_s
                                  << QList<int>{5} << QStringList{u"&<😀"_s} << QStringList{u"2026-03-08"_s} << 0;
}

void TestClassNotices::badReplies()
{
    QFETCH(QString, fields);
    QFETCH(QList<int>, ids);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, dates);
    QFETCH(int, finish);
    QVERIFY(Net_C_Get_Placard::FunStorePage(0, V::C_NowShow_Opening, reply(fields)));
    QCOMPARE(storedIds(), ids);
    QCOMPARE(V::C_Placard_MessageDetail.mid(0, V::C_Placard_MessageNum), texts);
    QCOMPARE(V::C_Placard_MessageDate.mid(0, V::C_Placard_MessageNum), dates);
    QCOMPARE(V::C_Placard_GetFinish, finish);
}

// --- the wire ----------------------------------------------------------------------

void TestClassNotices::pageRequestFields()
{
    int successes = 0;
    m_service->script(GetTips, StandInReply::success(itemsXml(page(1, 1, u"2026-03-08"_s), u"0"_s)));
    // Page 2 is asked for while nothing is stored, which shows that the number is sent as given
    // and not worked out from the store.
    auto *request = new Net_C_Get_Placard(2, [&successes] { ++successes; }, {});
    QTRY_COMPARE_WITH_TIMEOUT(successes, 1, WaitMs);
    Q_UNUSED(request);
    const QList<RecordedRequest> sent = m_service->requests(GetTips);
    QCOMPARE(sent.size(), 1);
    // A list of pairs is compared, so the order of the fields and the absence of others are
    // checked along with the values.
    QCOMPARE(sent.first().fields, (Fields{{u"uid"_s, u"sess-<5>"_s}, {u"clsid"_s, u"4107"_s}, {u"page"_s, u"2"_s}}));
    // Nothing stored by the request itself.
    QCOMPARE(V::C_Placard_MessageNum, 0);
    QCOMPARE(V::C_Placard_GetPage, 0);
}

void TestClassNotices::publishedAsOneEscapedValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("ampersand") << u"春游 & 秋游"_s;
    QTest::newRow("angle") << u"<b>明天</b> 带伞"_s;
    QTest::newRow("emoji") << u"放假啦😀🎉"_s;
}

// The recorded value has to equal the text handed in, so it must be escaped exactly once. Escaped
// twice, & would arrive as &amp;.
void TestClassNotices::publishedAsOneEscapedValue()
{
    QFETCH(QString, text);
    int successes = 0;
    m_service->script(SendTips, StandInReply::success());
    new Net_C_PutOut_Placard(text, [&successes] { ++successes; }, {});
    QTRY_COMPARE_WITH_TIMEOUT(successes, 1, WaitMs);
    const QList<RecordedRequest> sent = m_service->requests(SendTips);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().fields, (Fields{{u"uid"_s, u"sess-<5>"_s}, {u"clsid"_s, u"4107"_s}, {u"msg"_s, text}}));
}

// --- the screen ----------------------------------------------------------------------

void TestClassNotices::entryFollowsRights_data()
{
    // Role 1 or rights below 2 is enough for the entry: a teacher needs no special rights, and a
    // founder (0) or administrator (1) may have another role.
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("purview");
    QTest::addColumn<bool>("shown");
    QTest::newRow("teacher, ordinary member") << 1 << 2 << true;
    QTest::newRow("student, founder") << 2 << 0 << true;
    QTest::newRow("parent, administrator") << 3 << 1 << true;
    QTest::newRow("student, ordinary member") << 2 << 2 << false;
    QTest::newRow("parent, ordinary member") << 3 << 2 << false;
}

void TestClassNotices::entryFollowsRights()
{
    QFETCH(int, role);
    QFETCH(int, purview);
    QFETCH(bool, shown);
    openRoom(role, purview);
    storeNow(page(1, 1, u"2026-03-08"_s), u"0"_s);
    open();
    QCOMPARE(m_view->part(u"mc_EnterText"_s)->isVisible(), shown);
    const double top = m_view->window()->y();
    // With the entry shown the list starts at 80 + 40.45 + 4 + 64 = 188.45. Without it the list
    // moves up to 80 and has 880 of the height.
    QCOMPARE(top, shown ? 80 + 40.45 + 4 + 64 : 80.0);
    QCOMPARE(m_view->list()->y(), top);
    QCOMPARE(m_view->num_ShowMask_Height, ScreenHeight - top);
    if (shown)
        return;
    // Nothing to send from: a tap where the button would be adds nothing.
    entry()->setText(u"试试"_s);
    // The field was filled first because an empty one sends nothing for anybody, and the tap would
    // then prove nothing about rights.
    tap(m_view->part(u"mc_EnterText.btn_Send"_s));
    QCOMPARE(V::C_Placard_MessageNum, 1);
    QVERIFY(m_service->requests(SendTips).isEmpty());
}

void TestClassNotices::firstPageOnOpen()
{
    // Scripted before open(), since a screen opened with no page stored asks for page 0 straight
    // away.
    m_service->script(GetTips, StandInReply::success(itemsXml(page(1, 2, u"2026-03-08"_s), u"1"_s)));
    open();
    QVERIFY(Show_Loading::isShown());
    QCOMPARE(Show_Loading::caption(), u"获取公告信息"_s);
    QTRY_COMPARE_WITH_TIMEOUT(m_view->arr_Box_Movie.size(), 2, WaitMs);
    QVERIFY(!Show_Loading::isShown());
    QCOMPARE(m_service->requests(GetTips).first().fields.last(), (QPair<QString, QString>{u"page"_s, u"0"_s}));
    QCOMPARE(V::C_Placard_GetPage, 1);
    QVERIFY(m_view->move_Detail && m_view->move_Detail->fun_PullPastEnd);
}

void TestClassNotices::firstPageFails()
{
    // Notices of a class shown earlier are still stored.
    V::C_Placard_MessageNum = 2;
    // A count of 2 with GetPage still 0 is the state between two classes. The count alone
    // therefore does not make the list this class's.
    V::C_Placard_MessageId = {900, 901};
    V::C_Placard_MessageDetail = {u"别班"_s, u"别班"_s};
    V::C_Placard_MessageDate = {u"2026-01-01"_s, u"2026-01-01"_s};
    m_service->script(GetTips, StandInReply::refused(u"no"_s));
    m_service->script(SendTips, StandInReply::success());
    open();
    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
    QVERIFY(m_view->arr_Box_Movie.isEmpty());
    QCOMPARE(V::C_Placard_GetPage, 0);
    QVERIFY(!shownTips(m_view));
    // A notice published now stands alone, not among the other class's.
    entry()->setText(u"新公告"_s);
    tap(m_view->part(u"mc_EnterText.btn_Send"_s));
    // A published notice gets the id 123 on the device, before the service has answered, and the
    // day set in init().
    QCOMPARE(items(), (QStringList{u"n123"_s, u"d2026-03-09"_s}));
    QVERIFY(TestSupport::endExchanges(WaitMs));
    // Still usable: the back key leaves.
    m_key->press();
    QCOMPARE(m_events, QStringList{u"FunExit"_s});
}

void TestClassNotices::pageAfterLeaving()
{
    m_service->script(GetTips, StandInReply::success(itemsXml(page(1, 2, u"2026-03-08"_s), u"0"_s)).delayed(200));
    open();
    // Waits until the service holds the request, so the screen is left during the 200 ms delay and
    // not before anything was sent.
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests(GetTips).size(), 1, WaitMs);
    m_view->FunRemove();
    QVERIFY(!Show_Loading::isShown());
    QVERIFY(TestSupport::endExchanges(WaitMs));
    // Stored for the room all the same; nothing built on the screen taken down.
    QCOMPARE(storedIds(), (QList<int>{1, 2}));
    QVERIFY(m_view->arr_Box_Movie.isEmpty());
}

void TestClassNotices::storedListShownAtOnce()
{
    storeNow(page(1, 3, u"2026-03-08"_s), u"0"_s);
    open();
    QVERIFY(!Show_Loading::isShown());
    QCOMPARE(m_view->arr_Box_Movie.size(), 3);
    QVERIFY(m_view->move_Detail);
    QVERIFY(!m_view->move_Detail->fun_PullPastEnd);
    // Ends whatever may be on its way, so that a request sent by mistake would be recorded before
    // the check.
    QVERIFY(TestSupport::endExchanges(WaitMs));
    QVERIFY(m_service->requests(GetTips).isEmpty());
}

void TestClassNotices::groupsByDate()
{
    // Notice 4 shares its date with 1 and 2 but comes after 3. Groups are made of neighbours in
    // stored order, so 08, 08, 02, 08 gives three groups, not two.
    storeNow({{1, u"a"_s, u"2026-03-08 09:00:00"_s},
              {2, u"b"_s, u"2026-03-08 08:00:00"_s},
              {3, u"c"_s, u"2026-03-02 10:00:00"_s},
              {4, u"d"_s, u"2026-03-08 07:00:00"_s}},
             u"0"_s);
    open();
    // A date coming back after another gets its own label again.
    QCOMPARE(items(), (QStringList{u"n1"_s, u"n2"_s, u"d2026-03-08"_s, u"n3"_s, u"d2026-03-02"_s, u"n4"_s,
                                   u"d2026-03-08"_s}));
    QCOMPARE(m_view->int_ShowDate_Num, 3);
    QCOMPARE(m_view->arr_Box_Movie.first()->y(), 30.0);
    const DisplayObject *last = m_view->arr_Date_Movie.last();
    QCOMPARE(m_view->num_ShowDetail_Height, last->y() + 76);
    QCOMPARE(m_view->list()->childByName(u"mc_Back"_s)->height(), m_view->num_ShowDetail_Height);
}

void TestClassNotices::boxFollowsItsLines()
{
    storeNow({{1, u"一行"_s, u"2026-03-08"_s}, {2, u"第一行\n第二行"_s, u"2026-03-08"_s}, {3, u"x"_s, u"2026-03-08"_s}},
             u"0"_s);
    open();
    const auto textOf = [this](int i) {
        return m_view->arr_Box_Movie.at(i)->child<TextField>(u"txt_Message"_s);
    };
    const double one = textOf(0)->fieldHeight();
    const double two = textOf(1)->fieldHeight();
    // One more wrapped line at size 26, and 8 more for the field's line.
    QCOMPARE(two - one, 1.1575 * 26 + 8);
    QCOMPARE(m_view->arr_Box_Movie.at(1)->childByName(u"mc_Back"_s)->height(), two + 30);
    // All three share one date, so no label stands between them. A box is its field plus 30 high
    // and the next starts 30 below it, which makes 60.
    QCOMPARE(m_view->arr_Box_Movie.at(2)->y() - m_view->arr_Box_Movie.at(1)->y(), two + 60);
}

void TestClassNotices::pullLoadsNextPage()
{
    storeNow(page(1, 2, u"2026-03-08"_s), u"1"_s);
    open();
    QVERIFY(m_view->move_Detail && m_view->move_Detail->fun_PullPastEnd);
    // Each scriptOnce() reply serves one request, in the order scripted: ids 20 and 21 answer the
    // first pull, id 30 the second.
    m_service->scriptOnce(GetTips, StandInReply::success(itemsXml(page(20, 2, u"2026-03-01"_s), u"1"_s)));
    m_service->scriptOnce(GetTips, StandInReply::success(itemsXml(page(30, 1, u"2026-02-20"_s), u"0"_s)));
    // The handler is called directly here; dragPastTheEndLoads() covers the way from the pointer
    // to it.
    m_view->move_Detail->fun_PullPastEnd();
    QVERIFY(Show_Loading::isShown());
    // No second page request while one is out.
    QVERIFY(!m_view->move_Detail || !m_view->move_Detail->fun_PullPastEnd);
    QTRY_COMPARE_WITH_TIMEOUT(m_view->arr_Box_Movie.size(), 4, WaitMs);
    QVERIFY(m_view->move_Detail && m_view->move_Detail->fun_PullPastEnd);
    m_view->move_Detail->fun_PullPastEnd();
    QTRY_COMPARE_WITH_TIMEOUT(m_view->arr_Box_Movie.size(), 5, WaitMs);
    QCOMPARE(items(), (QStringList{u"n1"_s, u"n2"_s, u"d2026-03-08"_s, u"n20"_s, u"n21"_s, u"d2026-03-01"_s,
                                   u"n30"_s, u"d2026-02-20"_s}));
    QVERIFY(m_view->move_Detail && !m_view->move_Detail->fun_PullPastEnd);
    const QList<RecordedRequest> sent = m_service->requests(GetTips);
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent.at(0).fields.last().second, u"1"_s);
    QCOMPARE(sent.at(1).fields.last().second, u"2"_s);
}

void TestClassNotices::entryGrowsByLines()
{
    // An active window, so that the field takes the focus.
    m_stage->show();
    m_stage->view()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_stage->view()));
    storeNow(page(1, 1, u"2026-03-08"_s), u"0"_s);
    open();
    DisplayObject *area = m_view->part(u"mc_EnterText"_s);
    const double areaOne = area->childByName(u"mc_Back"_s)->height();
    const double topOne = m_view->window()->y();
    const double sendOne = area->childByName(u"btn_Send"_s)->y();
    entry()->setFocus();
    TestSupport::typeText(entry(), u"第一行"_s);
    QCOMPARE(area->childByName(u"mc_Back"_s)->height(), areaOne);
    TestSupport::typeText(entry(), u"\n第二行"_s);
    QCOMPARE(entry()->text(), u"第一行\n第二行"_s);
    QCOMPARE(area->childByName(u"mc_Back"_s)->height(), areaOne + 40.45);
    QCOMPARE(area->childByName(u"mc_TextBack"_s)->height(), entry()->fieldHeight() + 20);
    QCOMPARE(area->childByName(u"btn_Send"_s)->y(), sendOne + 40.45);
    QCOMPARE(m_view->window()->y(), topOne + 40.45);
    QCOMPARE(m_view->list()->y(), topOne + 40.45);
    // With a second line the list starts at 188.45 + 40.45 = 228.9 and keeps 731.1 of the height.
    // The scroller's start has to move as well, or it would go on using the old top.
    QCOMPARE(m_view->num_ShowMask_Height, ScreenHeight - topOne - 40.45);
    QCOMPARE(m_view->move_Detail->num_Move_Start_Y, topOne + 40.45);
    // Typing inside the text keeps the caret where it was.
    entry()->setCaretIndex(1);
    // The caret stands between 第 and 一. Had it jumped to the end, the character would land in the
    // second line.
    TestSupport::typeText(entry(), u"二"_s);
    QCOMPARE(entry()->text(), u"第二一行\n第二行"_s);
    QCOMPARE(entry()->caretIndex(), 2);
    QVERIFY(entry()->hasFocus());
    // Emptied, the window grows back.
    entry()->setText(QString());
    TestSupport::typeText(entry(), u"a"_s);
    QCOMPARE(m_view->window()->y(), topOne);
}

void TestClassNotices::publishHeadsTodaysGroup()
{
    m_service->script(SendTips, StandInReply::success());
    storeNow(page(1, 1, u"2026-03-02"_s), u"0"_s);
    open();
    entry()->setText(u"第一条"_s);
    tap(m_view->part(u"mc_EnterText.btn_Send"_s));
    QCOMPARE(entry()->text(), QString());
    // Sent without waiting for the first reply, so two notices are out together and both have to
    // stay in the list.
    entry()->setText(u"第二条"_s);
    tap(m_view->part(u"mc_EnterText.btn_Send"_s));
    // Shown at once, before any reply.
    QCOMPARE(V::C_Placard_MessageDetail.mid(0, V::C_Placard_MessageNum),
             (QStringList{u"第二条"_s, u"第一条"_s, u"通知1"_s}));
    QCOMPARE(items(), (QStringList{u"n123"_s, u"n123"_s, u"d2026-03-09"_s, u"n1"_s, u"d2026-03-02"_s}));
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests(SendTips).size(), 2, WaitMs);
    QCOMPARE(m_service->requests(SendTips).at(1).fields.last().second, u"第二条"_s);
    QVERIFY(TestSupport::endExchanges(WaitMs));
    // One stored and two published make 3: the successful replies must not add the notices a
    // second time.
    QCOMPARE(V::C_Placard_MessageNum, 3);
    QVERIFY(!shownTips(m_view));
}

void TestClassNotices::emptyEntrySendsNothing()
{
    storeNow(page(1, 1, u"2026-03-02"_s), u"0"_s);
    open();
    tap(m_view->part(u"mc_EnterText.btn_Send"_s));
    QCOMPARE(V::C_Placard_MessageNum, 1);
    QVERIFY(TestSupport::endExchanges(WaitMs));
    QVERIFY(m_service->requests(SendTips).isEmpty());
}

void TestClassNotices::failedSendGivesTextBack()
{
    // A success and then a refusal: only the second notice may be taken back, and the delivered
    // one has to survive.
    m_service->scriptOnce(SendTips, StandInReply::success());
    m_service->scriptOnce(SendTips, StandInReply::refused(u"no"_s));
    storeNow(page(1, 1, u"2026-03-02"_s), u"0"_s);
    open();
    entry()->setText(u"会送到"_s);
    tap(m_view->part(u"mc_EnterText.btn_Send"_s));
    QVERIFY(TestSupport::endExchanges(WaitMs));
    entry()->setText(u"送不到"_s);
    tap(m_view->part(u"mc_EnterText.btn_Send"_s));
    QCOMPARE(items().first(), u"n123"_s);
    QTRY_VERIFY_WITH_TIMEOUT(shownTips(m_view), WaitMs);
    Face_Tips *tips = shownTips(m_view);
    QCOMPARE(tips->str_Tips, u"发送失败"_s);
    QCOMPARE(tips->arr_Btn_Name, QStringList{u"确  定"_s});
    QCOMPARE(entry()->text(), u"送不到"_s);
    QCOMPARE(V::C_Placard_MessageDetail.mid(0, V::C_Placard_MessageNum), (QStringList{u"会送到"_s, u"通知1"_s}));
    QCOMPARE(m_view->arr_Box_Movie.size(), 2);
    pressTipsButton(tips, 0);
    QTRY_VERIFY_WITH_TIMEOUT(!shownTips(m_view), WaitMs);
    // The back key is the screen's again.
    m_key->press();
    QCOMPARE(m_events, QStringList{u"FunExit"_s});
}

void TestClassNotices::failedSendAfterLeaving_data()
{
    QTest::addColumn<bool>("roomOpened");
    QTest::addColumn<QStringList>("stored");
    // The room is still the same one, so the failed notice is taken out of its store even though
    // the screen is gone.
    QTest::newRow("screen left") << false << QStringList{u"通知1"_s};
    // The notices are the earlier room's until the new room's first page.
    QTest::newRow("another room opened") << true << QStringList{u"送不到"_s, u"通知1"_s};
}

void TestClassNotices::failedSendAfterLeaving()
{
    QFETCH(bool, roomOpened);
    QFETCH(QStringList, stored);
    m_service->script(SendTips, StandInReply::refused(u"no"_s).delayed(200));
    storeNow(page(1, 1, u"2026-03-02"_s), u"0"_s);
    open();
    entry()->setText(u"送不到"_s);
    tap(m_view->part(u"mc_EnterText.btn_Send"_s));
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests(SendTips).size(), 1, WaitMs);
    m_view->FunRemove();
    // Only the number is raised. openRoom() would empty the lists too, and the test could not see
    // whether the notice was left alone.
    if (roomOpened)
        ++V::C_NowShow_Opening;
    QVERIFY(TestSupport::endExchanges(WaitMs));
    QCOMPARE(V::C_Placard_MessageDetail.mid(0, V::C_Placard_MessageNum), stored);
    QVERIFY(!shownTips(m_view));
}

void TestClassNotices::dragPastTheEndLoads()
{
    storeNow(page(1, 2, u"2026-03-08"_s), u"1"_s);
    open();
    m_service->script(GetTips, StandInReply::success(itemsXml(page(20, 1, u"2026-03-01"_s), u"0"_s)));
    // The list fits its window, yet a pull up past its end loads the next page.
    const QPointF from = m_view->arr_Box_Movie.first()->localToStage(m_view->arr_Box_Movie.first()->bounds().center());
    m_stage->pointerDown(from);
    for (int step = 1; step <= 6; ++step) {
        // Six moves of 60 make a pull of 360 upwards. The test clock goes on 60 ms before each, so
        // the drag's timing does not depend on the speed of the run.
        m_clock->advance(60);
        m_stage->pointerMove(from - QPointF(0, 60.0 * step));
    }
    m_stage->pointerUp(from - QPointF(0, 360));
    QTRY_COMPARE_WITH_TIMEOUT(m_view->arr_Box_Movie.size(), 3, WaitMs);
    QCOMPARE(m_service->requests(GetTips).size(), 1);
}

void TestClassNotices::laterPageFails()
{
    storeNow(page(1, 2, u"2026-03-08"_s), u"1"_s);
    open();
    m_service->scriptOnce(GetTips, StandInReply::garbage());
    m_view->move_Detail->fun_PullPastEnd();
    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
    QCOMPARE(storedIds(), (QList<int>{1, 2}));
    // A page counts only once it is stored, so GetPage stays at 1 and the next pull asks for page
    // 1 again.
    QCOMPARE(V::C_Placard_GetPage, 1);
    QCOMPARE(m_view->arr_Box_Movie.size(), 2);
    QVERIFY(!shownTips(m_view));
    // The same page is asked for again on the next pull.
    m_service->scriptOnce(GetTips, StandInReply::success(itemsXml(page(20, 1, u"2026-03-01"_s), u"0"_s)));
    QVERIFY(m_view->move_Detail && m_view->move_Detail->fun_PullPastEnd);
    m_view->move_Detail->fun_PullPastEnd();
    QTRY_COMPARE_WITH_TIMEOUT(m_view->arr_Box_Movie.size(), 3, WaitMs);
    QCOMPARE(m_service->requests(GetTips).last().fields.last().second, u"1"_s);
}

void TestClassNotices::backKeyLeaves()
{
    storeNow(page(1, 1, u"2026-03-02"_s), u"0"_s);
    open();
    m_key->press();
    // The key only reports the wish to leave. The screen stays up until FunRemove() is called,
    // which the test does itself.
    QCOMPARE(m_events, QStringList{u"FunExit"_s});
    m_view->FunRemove();
    QVERIFY(!m_view->screen());
    QVERIFY(!m_view->move_Detail);
}

// The .moc include below is needed because a Q_OBJECT class is declared in a .cpp file, and it has
// to follow that class.
QUELVA_TEST_MAIN(TestClassNotices)
#include "tst_class_notices.moc"
