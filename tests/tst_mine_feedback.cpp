// The feedback thread against the stand-in service: its load and what it
// keeps, the requests on the wire, and the overlay: the thread's items, the
// marks on opening, the input box growing with its lines, sending, and a
// question the service does not take.
#include "Mine/Face/Face_M_Feedback.h"
#include "Mine/Net/Net_M_Feedback.h"
#include "Mine/Net/Net_M_FeedbackHasLook.h"
#include "Mine/Net/Net_M_UpFeedback.h"
#include "Mine/Var_Mine.h"
#include "Platform/BackKey.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Move.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Basic.h"
#include "Public/Var/Var_Net.h"
#include "standin/StandInService.h"
#include "support/RecordedFields.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QGraphicsView>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

using V = Var_Mine;

constexpr double ScreenHeight = 1136;
constexpr int WaitMs = 10000;
const QString Session = u"sess-7"_s;
const QString Today = u"2024-09-16"_s;
const QString GetTag = u"user.FB_Get"_s;
const QString AskTag = u"user.FB_Ask"_s;
const QString ReadTag = u"user.FB_UpdRead"_s;

// The valid entries of the thread, one line each.
QStringList entries()
{
    QStringList lines;
    // Stops at the stored count rather than at the list sizes, and value() gives 0 or an empty
    // string where a list is shorter. An open question thus reads "2|好|2024-09-01|||1", with
    // nothing between the bars for answer and answer date.
    for (int i = 0; i < V::Feedback_List_Num; ++i)
        lines << u"%1|%2|%3|%4|%5|%6"_s.arg(V::Feedback_List_Id.value(i))
                     .arg(V::Feedback_List_Ask.value(i), V::Feedback_List_AskDate.value(i),
                          V::Feedback_List_Answer.value(i), V::Feedback_List_AnswerDate.value(i))
                     .arg(V::Feedback_List_HasShow.value(i));
    return lines;
}

// One question as a test describes it: an empty answer means still open, and read is 0 for unread
// and 1 for read. The dates are not given here, as fillThread derives them from the id.
struct Entry
{
    int id;
    QString ask, answer;
    int read;
};

// A loaded thread of these entries, with stale ones beyond the count.
void fillThread(const QList<Entry> &entries)
{
    // The lists are parallel, with one index meaning the same entry in each, so they are cleared
    // and refilled together and the count and unread number are set to match.
    V::Feedback_List_Num = int(entries.size());
    V::Feedback_List_UnShowNum = 0;
    V::Feedback_List_Id.clear();
    V::Feedback_List_Ask.clear();
    V::Feedback_List_AskDate.clear();
    V::Feedback_List_Answer.clear();
    V::Feedback_List_AnswerDate.clear();
    V::Feedback_List_HasShow.clear();
    V::Feedback_List_Serial.clear();
    for (const Entry &e : entries) {
        V::Feedback_List_Id << e.id;
        V::Feedback_List_Ask << e.ask;
        // The dates follow from the last digit of the id: id 3 is asked on 2024-09-03 and, if it
        // has an answer, answered on 2024-09-13. Expected values in the tests rely on this.
        V::Feedback_List_AskDate << u"2024-09-0%1"_s.arg(e.id % 10);
        V::Feedback_List_Answer << e.answer;
        V::Feedback_List_AnswerDate << (e.answer.isEmpty() ? QString() : u"2024-09-1%1"_s.arg(e.id % 10));
        V::Feedback_List_HasShow << e.read;
        V::Feedback_List_Serial << 0;
        if (e.read == 0)
            ++V::Feedback_List_UnShowNum;
    }
    // These two lists end up one longer than the count. Code that went by list size instead of
    // Feedback_List_Num would bring up the entry 999.
    V::Feedback_List_Id << 999;
    V::Feedback_List_Ask << u"旧"_s;
    // Marks the thread as loaded, so a test that wants the load to send its request has to set the
    // flag back after calling this.
    Var_Net::Net_M_Feedback_Success = LoadState::Loaded;
}

StandInReply askReply(int id)
{
    return StandInReply::success(u"<id>%1</id>"_s.arg(id));
}

} // namespace

// Lets QList<Entry> be used as a test data column, which is carried in a QVariant.
Q_DECLARE_METATYPE(Entry)

class TestMineFeedback : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void load_data();
    void load();
    void loadStates_data();
    void loadStates();
    void requestsOnTheWire();

    void items_data();
    void items();
    void openingMarksRead_data();
    void openingMarksRead();
    void sendPutsInFront_data();
    void sendPutsInFront();
    void emptyFieldSendsNothing();
    void answersInReverseOrder();
    void questionNotSent_data();
    void questionNotSent();
    void notSentAfterClose();
    void thirdInputLine();

private:
    Face_M_Feedback *open();
    TextField *input() const { return m_view->part<TextField>(u"mc_Input.txt_Input"_s); }
    void ask(const QString &text);
    // The placed items from the top: "ask@date" or "ask@date/answer@date".
    QStringList shown() const;
    QList<RecordedRequest> sent(const QString &tag) const { return m_service->requests(tag); }

    QPointer<Face_M_Feedback> m_view;
};

void TestMineFeedback::initTestCase()
{
    initScreens(TestSupport::Device::AppState | TestSupport::Device::Keyboard | TestSupport::Device::Clock);
}

void TestMineFeedback::init()
{
    setUpStage(ScreenHeight);
    m_service = TestSupport::startService(2000, false);
    QVERIFY(m_service);
    Var_Basic::User_HasLoader_InOtherPlace = 0;
    Var_Basic::User_Session = Session;
    Var_Net flags;
    // Fixes the date that a newly asked question gets, so the expected lines can be written with
    // Today whatever day the tests run.
    V::M_TodayDate = Today;
    fillThread({});
    // Comes after fillThread, which leaves the flag at Loaded; in the other order each test would
    // start with an empty thread that counts as loaded.
    Var_Net::Net_M_Feedback_Success = LoadState::NotLoaded;
}

void TestMineFeedback::cleanup()
{
    // Lets replies still under way arrive while the view and the service exist; only then are the
    // stage and the service taken down.
    QVERIFY(TestSupport::endExchanges(WaitMs));
    tearDownStage(m_view);
    stopService();
}

Face_M_Feedback *TestMineFeedback::open()
{
    m_view = showScreen(new Face_M_Feedback);
    return m_view;
}

void TestMineFeedback::ask(const QString &text)
{
    TextField *field = input();
    // The field needs the focus before the typing starts. The tap on the send button then goes
    // through the same path as a user's tap.
    field->setFocus();
    TestSupport::typeText(field, text);
    tap(m_view->part(u"mc_Input.btn_Send"_s));
}

QStringList TestMineFeedback::shown() const
{
    QStringList placed;
    for (const QPointer<DisplayObject> &item : m_view->arr_Feedback_Movie) {
        // The array holds QPointers, so an item that has been deleted is null here and is passed
        // over instead of being counted as placed.
        if (!item)
            continue;
        const auto textOf = [&item](const QString &name) {
            const auto *field = item->child<TextField>(name);
            // A field that is not there yields a visible marker instead of a crash, so the
            // comparison fails with a text that shows which part is absent.
            return field ? field->text() : u"<missing>"_s;
        };
        QString line = textOf(u"txt_Ask"_s) + u"@"_s + textOf(u"txt_AskDate"_s);
        // An open question is recognised by its answer field being hidden, not by its text being
        // empty, so an answer field left visible shows up as an extra "/@" in the line.
        if (item->childByName(u"txt_Answer"_s)->isVisible())
            line += u"/"_s + textOf(u"txt_Answer"_s) + u"@"_s + textOf(u"txt_AnswerDate"_s);
        placed << line;
    }
    return placed;
}

// --- the requests --------------------------------------------------------------------

void TestMineFeedback::load_data()
{
    QTest::addColumn<QString>("items");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<int>("unread");

    // The escaped brackets in the reply must be stored as plain ones. Only the first of the two
    // entries has read 0, so the unread number is 1.
    QTest::newRow("answered and open")
        << u"<item><id>3</id><ask>为&lt;什么&gt;</ask><askdt>2024-09-10</askdt><answer>因为</answer>"
           "<replydt>2024-09-11</replydt><read>0</read></item>"
           "<item><id>2</id><ask>好</ask><askdt>2024-09-01</askdt><answer></answer><replydt></replydt>"
           "<read>1</read></item>"_s
        << QStringList{u"3|为<什么>|2024-09-10|因为|2024-09-11|0"_s, u"2|好|2024-09-01|||1"_s} << 1;
    // Missing fields read as empty; a missing read flag counts as unread.
    QTest::newRow("no answer, no read") << u"<item><id>5</id><ask>问</ask><askdt>2024-09-02</askdt></item>"
                                           "<item><ask>再问</ask></item>"_s
                                        << QStringList{u"5|问|2024-09-02|||0"_s, u"0|再问||||0"_s} << 2;
    // Fewer entries than before: only the count says what is valid.
    QTest::newRow("none") << QString() << QStringList{} << 0;
}

void TestMineFeedback::load()
{
    QFETCH(QString, items);
    QFETCH(QStringList, stored);
    QFETCH(int, unread);
    // Three unread entries are in place before the load, more than any row brings. If the load
    // added to the old count or unread number instead of replacing them, the last row would not
    // come out at 0.
    fillThread({{1, u"a"_s, u"b"_s, 0}, {2, u"c"_s, QString(), 0}, {4, u"d"_s, QString(), 0}});
    // With the flag still at Loaded the request would be served at once from the thread in memory
    // and nothing would reach the service.
    Var_Net::Net_M_Feedback_Success = LoadState::NotLoaded;
    m_service->script(GetTag, StandInReply::success(items));
    bool succeeded = false;
    new Net_M_Feedback([&] { succeeded = true; }, {}, this);
    QTRY_VERIFY_WITH_TIMEOUT(succeeded, WaitMs);
    QCOMPARE(Var_Net::Net_M_Feedback_Success, int(LoadState::Loaded));
    QCOMPARE(entries(), stored);
    QCOMPARE(V::Feedback_List_UnShowNum, unread);
    QCOMPARE(sent(GetTag).size(), 1);
    QCOMPARE(TestSupport::fieldLines(sent(GetTag).first()), QStringList{u"uid="_s + Session});
}

void TestMineFeedback::loadStates_data()
{
    QTest::addColumn<int>("state");
    // For the loading rows the test itself plays the other load, moving the flag to this value
    // after a few frames.
    QTest::addColumn<int>("settlesTo"); // -1: nobody moves the flag
    QTest::addColumn<int>("requests");

    QTest::newRow("loaded: served at once") << int(LoadState::Loaded) << -1 << 0;
    QTest::newRow("loading: waits, then served") << int(LoadState::Loading) << int(LoadState::Loaded) << 0;
    QTest::newRow("loading: waits, then sends") << int(LoadState::Loading) << int(LoadState::NotLoaded) << 1;
    QTest::newRow("not loaded: sends") << int(LoadState::NotLoaded) << -1 << 1;
}

void TestMineFeedback::loadStates()
{
    QFETCH(int, state);
    QFETCH(int, settlesTo);
    QFETCH(int, requests);
    // The entry in memory has id 1 and the scripted reply has id 8, so the first entry at the end
    // tells whether the caller was served from memory or by a request of its own.
    fillThread({{1, u"a"_s, QString(), 0}});
    Var_Net::Net_M_Feedback_Success = state;
    m_service->script(GetTag, StandInReply::success(u"<item><id>8</id><ask>新</ask><read>1</read></item>"_s));
    int succeeded = 0;
    int failed = 0;
    new Net_M_Feedback([&] { ++succeeded; }, [&] { ++failed; }, this);
    // A loaded thread is served inside the constructor, so the callback has already run here; in
    // the other states it must not have.
    QCOMPARE(succeeded, state == LoadState::Loaded ? 1 : 0);
    if (settlesTo >= 0) {
        // Still waiting for the load in flight, after some frames.
        TestSupport::frames(m_stage.get(), 3);
        QCOMPARE(succeeded, 0);
        // Stands for the earlier load ending. Loaded means its result is used without a request;
        // NotLoaded means it came to nothing, and the waiting one now sends its own.
        Var_Net::Net_M_Feedback_Success = settlesTo;
        TestSupport::frames(m_stage.get());
    }
    QTRY_COMPARE_WITH_TIMEOUT(succeeded, 1, WaitMs);
    QVERIFY(TestSupport::endExchanges(WaitMs));
    // Counted again once all exchanges are over, so that a second call of the success callback
    // would be noticed.
    QCOMPARE(succeeded, 1);
    QCOMPARE(failed, 0);
    QCOMPARE(sent(GetTag).size(), requests);
    QCOMPARE(entries().value(0), requests ? u"8|新||||1"_s : u"1|a|2024-09-01|||0"_s);
}

void TestMineFeedback::requestsOnTheWire()
{
    // Holds characters that XML has to escape and one outside the basic plane, which a QString
    // stores as two units.
    const QString typed = u"小&<b>😀"_s;
    new Net_M_UpFeedback(typed);
    new Net_M_FeedbackHasLook;
    QVERIFY(TestSupport::endExchanges(WaitMs));
    QCOMPARE(sent(AskTag).size(), 1);
    QCOMPARE(TestSupport::fieldLines(sent(AskTag).first()), (QStringList{u"uid="_s + Session, u"ask="_s + typed}));
    // The parsed field above equals what was typed, while the raw text shows it escaped exactly
    // once; escaping twice would put &amp;amp; on the wire.
    QVERIFY(sent(AskTag).first().rawXml.contains(u"小&amp;&lt;b&gt;😀"_s));
    QCOMPARE(sent(ReadTag).size(), 1);
    QCOMPARE(TestSupport::fieldLines(sent(ReadTag).first()), QStringList{u"uid="_s + Session});
}

// --- the overlay ---------------------------------------------------------------------

void TestMineFeedback::items_data()
{
    QTest::addColumn<QList<Entry>>("entries");
    QTest::addColumn<QStringList>("placed");

    QTest::newRow("answered, open") << QList<Entry>{{1, u"一"_s, u"答一"_s, 1}, {2, u"二"_s, QString(), 1}}
                                    << QStringList{u"一@2024-09-01/答一@2024-09-11"_s, u"二@2024-09-02"_s};
    QTest::newRow("long texts") << QList<Entry>{{3, QString(60, u'问'), QString(50, u'答'), 1}}
                                << QStringList{QString(60, u'问') + u"@2024-09-03/"_s + QString(50, u'答')
                                               + u"@2024-09-13"_s};
    QTest::newRow("empty thread") << QList<Entry>{} << QStringList{};
}

void TestMineFeedback::items()
{
    QFETCH(QList<Entry>, entries);
    QFETCH(QStringList, placed);
    fillThread(entries);
    open();
    QCOMPARE(shown(), placed);
    QCOMPARE(m_view->sprite_Top->str_Title_Name, u"意见反馈"_s);

    // Each text as tall as its wrapped lines plus 8 a line; an item 50 or
    // 90 more; 30 between items and above the first.
    double y = Face_M_Feedback::ItemGap;
    // Rebuilds the layout from the top down. If an ask text took 40 with its padding, an open item
    // would be 90 high and the next would start at 30 + 90 + 30 = 150; an answer of 40 more would
    // make the item 40 + 50 + 40 + 40 = 170.
    for (int i = 0; i < entries.size(); ++i) {
        DisplayObject *item = m_view->arr_Feedback_Movie.at(i);
        QCOMPARE(item->y(), y);
        const auto heightOf = [item](const QString &name, const QString &text) {
            const auto *field = item->child<TextField>(name);
            return Ass_Text::FunAssTextHeight(text, 26, field->fieldWidth()) + 8.0 * field->numLines();
        };
        double height = heightOf(u"txt_Ask"_s, entries.at(i).ask) + 50;
        if (!entries.at(i).answer.isEmpty())
            height += heightOf(u"txt_Answer"_s, entries.at(i).answer) + 40;
        QCOMPARE(item->childByName(u"mc_Back"_s)->height(), height);
        y += height + Face_M_Feedback::ItemGap;
    }
    // After the loop y includes the gap below the last item as well, so an empty thread has a list
    // height of one gap.
    QCOMPARE(m_view->num_List_Height, y);
    m_key->press();
    QCOMPARE(m_events, QStringList{u"FunExit"_s});
}

void TestMineFeedback::openingMarksRead_data()
{
    QTest::addColumn<QList<Entry>>("entries");
    QTest::addColumn<int>("requests");

    // Two unread entries still make one request: it carries only the uid and no entry ids, so it
    // speaks for the whole thread.
    QTest::newRow("two unread") << QList<Entry>{{1, u"a"_s, u"b"_s, 0}, {2, u"c"_s, QString(), 1},
                                                {3, u"d"_s, QString(), 0}}
                                << 1;
    QTest::newRow("all read") << QList<Entry>{{1, u"a"_s, u"b"_s, 1}} << 0;
}

void TestMineFeedback::openingMarksRead()
{
    QFETCH(QList<Entry>, entries);
    QFETCH(int, requests);
    fillThread(entries);
    m_service->script(ReadTag, StandInReply::success());
    open();
    // Checked before waiting for the exchanges: the local marks change on opening and do not
    // depend on the reply.
    QCOMPARE(V::Feedback_List_UnShowNum, 0);
    QCOMPARE(V::Feedback_List_HasShow.mid(0, V::Feedback_List_Num), QList<int>(entries.size(), 1));
    QVERIFY(TestSupport::endExchanges(WaitMs));
    QCOMPARE(sent(ReadTag).size(), requests);

    // Opened again in the same sign-in: nothing left to mark.
    m_view->FunRemove();
    m_view->destroyLater();
    // The second screen finds each entry already marked in Var_Mine, so the number of requests
    // must stay as it was, 1 or 0 depending on the row.
    open();
    QVERIFY(TestSupport::endExchanges(WaitMs));
    QCOMPARE(sent(ReadTag).size(), requests);
}

void TestMineFeedback::sendPutsInFront_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("words") << u"为什么&<b>"_s;
    // Blanks count as text and are sent unchanged; only a truly empty field holds the question
    // back, as emptyFieldSendsNothing checks.
    QTest::newRow("blanks only") << u"   "_s;
}

void TestMineFeedback::sendPutsInFront()
{
    QFETCH(QString, typed);
    fillThread({{1, u"旧问"_s, u"旧答"_s, 1}});
    // The delay leaves time to look at the thread between the tap and the reply.
    m_service->script(AskTag, askReply(41).delayed(200));
    open();
    ask(typed);
    // Shown at once, before the reply, the field emptied.
    QCOMPARE(input()->text(), QString());
    QCOMPARE(shown(), (QStringList{typed + u"@"_s + Today, u"旧问@2024-09-01/旧答@2024-09-11"_s}));
    // Until the reply comes, the new entry has id 0, no answer, and read 1, so a user's own
    // question does not count as unread. The reply then replaces the 0 with 41.
    QCOMPARE(entries().first(), u"0|"_s + typed + u"|"_s + Today + u"|||1"_s);
    QTRY_COMPARE_WITH_TIMEOUT(V::Feedback_List_Id.value(0), 41, WaitMs);
    QCOMPARE(sent(AskTag).size(), 1);
    QCOMPARE(TestSupport::field(sent(AskTag).first(), u"ask"_s), typed);
    QCOMPARE(entries().value(1), u"1|旧问|2024-09-01|旧答|2024-09-11|1"_s);
    QCOMPARE(V::Feedback_List_Num, 2);
    QCOMPARE(ScreenFixture::shownTips(m_view), nullptr);
}

void TestMineFeedback::emptyFieldSendsNothing()
{
    fillThread({{1, u"旧问"_s, QString(), 1}});
    open();
    // Taken after opening, so the comparison below covers only what the tap on the send button
    // does.
    const QStringList before = entries();
    tap(m_view->part(u"mc_Input.btn_Send"_s));
    QVERIFY(TestSupport::endExchanges(WaitMs));
    QCOMPARE(sent(AskTag).size(), 0);
    QCOMPARE(entries(), before);
    QCOMPARE(shown(), QStringList{u"旧问@2024-09-01"_s});
}

void TestMineFeedback::answersInReverseOrder()
{
    // The first question's reply comes after the second's.
    fillThread({{1, u"旧问"_s, QString(), 1}});
    m_service->scriptOnce(AskTag, askReply(51).delayed(400));
    m_service->scriptOnce(AskTag, askReply(52));
    open();
    ask(u"一"_s);
    // Waits until the first question has reached the service, so that it takes the first scripted
    // reply, the slow one with 51, and leaves 52 for the second.
    QTRY_COMPARE_WITH_TIMEOUT(sent(AskTag).size(), 1, WaitMs);
    ask(u"二"_s);
    QTRY_COMPARE_WITH_TIMEOUT(V::Feedback_List_Id.value(0), 52, WaitMs);
    // The first question has moved to index 1 and still waits for its id. Its late reply must find
    // it there; writing to the front would overwrite the 52.
    QCOMPARE(V::Feedback_List_Id.value(1), 0);
    QVERIFY(TestSupport::endExchanges(WaitMs));
    QCOMPARE(entries(), (QStringList{u"52|二|"_s + Today + u"|||1"_s, u"51|一|"_s + Today + u"|||1"_s,
                                    u"1|旧问|2024-09-01|||1"_s}));
}

void TestMineFeedback::questionNotSent_data()
{
    QTest::addColumn<bool>("behindAnother");
    QTest::addColumn<QStringList>("left");

    QTest::newRow("alone") << false << QStringList{u"1|旧问|2024-09-01|||1"_s};
    // A later question, taken, stays in front with its own id.
    QTest::newRow("behind a later one") << true
                                        << QStringList{u"62|二|"_s + Today + u"|||1"_s, u"1|旧问|2024-09-01|||1"_s};
}

void TestMineFeedback::questionNotSent()
{
    QFETCH(bool, behindAnother);
    QFETCH(QStringList, left);
    fillThread({{1, u"旧问"_s, QString(), 1}});
    // The replies are used up in order: the first question gets the slow refusal, and a second
    // one, if asked, is taken at once with id 62.
    m_service->scriptOnce(AskTag, StandInReply::refused(u"no"_s).delayed(400));
    m_service->scriptOnce(AskTag, askReply(62));
    open();
    ask(u"没送到"_s);
    QCOMPARE(shown().first(), u"没送到@"_s + Today);
    if (behindAnother) {
        QTRY_COMPARE_WITH_TIMEOUT(sent(AskTag).size(), 1, WaitMs);
        ask(u"二"_s);
        // Makes sure the later question has its id before the refusal of the earlier one arrives,
        // so the entry to be removed is then in the middle, at index 1, and not at the front.
        QTRY_COMPARE_WITH_TIMEOUT(V::Feedback_List_Id.value(0), 62, WaitMs);
    }
    QTRY_VERIFY_WITH_TIMEOUT(ScreenFixture::shownTips(m_view), WaitMs);
    Face_Tips *tips = ScreenFixture::shownTips(m_view);
    QCOMPARE(tips->str_Tips, u"发送失败"_s);
    // Exactly the refused entry is gone. In the second row, removing the front entry instead would
    // have lost question 62.
    QCOMPARE(entries(), left);
    QCOMPARE(shown().size(), left.size());
    QVERIFY(!shown().contains(u"没送到@"_s + Today));
    // Sending had emptied the field; the failure puts the refused text back so that it can be sent
    // again.
    QCOMPARE(input()->text(), u"没送到"_s);

    // The message is closed before the back key is pressed, and the one FunExit afterwards shows
    // that closing it reported no event of its own.
    pressTipsButton(tips, 0);
    QTRY_COMPARE_WITH_TIMEOUT(ScreenFixture::shownTips(m_view), nullptr, WaitMs);
    m_key->press();
    QCOMPARE(m_events, QStringList{u"FunExit"_s});
}

void TestMineFeedback::notSentAfterClose()
{
    // Closed while the question is out: it still leaves the thread.
    fillThread({{1, u"旧问"_s, QString(), 1}});
    m_service->script(AskTag, StandInReply::refused(u"no"_s).delayed(300));
    // Kept apart from m_view so that this very screen can be taken down while its question is
    // still out.
    Face_M_Feedback *first = open();
    ask(u"没送到"_s);
    QTRY_COMPARE_WITH_TIMEOUT(sent(AskTag).size(), 1, WaitMs);
    first->FunRemove();
    first->destroyLater();
    // Carries out the pending deletion now, so the refusal, delayed by 300 ms, is meant to arrive
    // with the screen already gone. The entry must then be removed from the lists in Var_Mine
    // without any view to help.
    TestSupport::flushDeletes();
    QVERIFY(TestSupport::endExchanges(WaitMs));
    QCOMPARE(entries(), QStringList{u"1|旧问|2024-09-01|||1"_s});
}

void TestMineFeedback::thirdInputLine()
{
    // Seven one-line questions: the list fits under a two-line box and no
    // longer under a three-line one.
    QList<Entry> entries;
    for (int i = 1; i <= 7; ++i)
        entries.append({i, u"问题"_s, QString(), 1});
    fillThread(entries);
    // An active window, so that the field takes the focus.
    m_stage->show();
    m_stage->view()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_stage->view()));
    open();
    DisplayObject *area = m_view->part(u"mc_Feedback"_s);
    DisplayObject *panel = m_view->part(u"mc_Input.mc_Back"_s);
    DisplayObject *send = m_view->part(u"mc_Input.btn_Send"_s);
    TextField *field = input();
    field->setFocus();
    int typed = 0;
    // Types one character at a time until the text wraps to the wanted number of lines, so no
    // character width has to be known. The limit of 200 is shared by both calls and ends the loop
    // if the field never wraps.
    const auto typeUntil = [&](int lines) {
        while (field->numLines() < lines && typed < 200) {
            TestSupport::typeText(field, u"长"_s);
            ++typed;
        }
    };
    typeUntil(2);
    QCOMPARE(field->numLines(), 2);
    const double areaTop = area->y();
    const double panelHeight = panel->height();
    QCOMPARE(areaTop, Face_M_Feedback::PanelTop + panelHeight);
    // A range of 0 means that the list fits in the visible area and cannot be dragged.
    QCOMPARE(m_view->move_Feedback->num_Move_Range, 0.0);

    typeUntil(3);
    QCOMPARE(field->numLines(), 3);
    // The third line makes the panel one InputLine taller and pushes the list area down by the
    // same amount, so the area still starts right under the panel.
    QCOMPARE(panel->height(), panelHeight + Face_M_Feedback::InputLine);
    QCOMPARE(area->y(), areaTop + Face_M_Feedback::InputLine);
    // The button moves with the lower edge of the panel and keeps a distance of 22 from it.
    QCOMPARE(send->y() + send->height(), panel->height() - 22);
    const double visible = ScreenHeight - area->y();
    QVERIFY(m_view->num_List_Height > visible);
    // The range is the lowest y the list may take, hence negative: with 800 visible and a list of
    // 830 it would be -30. It has to be worked out again when the box grows, or the last entry
    // could not be reached.
    QCOMPARE(m_view->move_Feedback->num_Move_Range, visible - m_view->num_List_Height);
    QVERIFY(field->hasFocus());

    // Now it can be dragged up.
    DisplayObject *list = m_view->part(u"mc_Feedback.mc_Show"_s);
    const QPointF at = list->localToStage(QPointF(320, 300));
    m_stage->pointerDown(at);
    // Each position is measured from the starting point, so the five moves go up by 4, 8, 12, 16
    // and 20 in small steps like a finger, and the release comes at the last of them.
    for (int step = 1; step <= 5; ++step)
        m_stage->pointerMove(at - QPointF(0, 4 * step));
    QVERIFY(list->y() < 0);
    m_stage->pointerUp(at - QPointF(0, 20));
}

// The moc output included below belongs to the Q_OBJECT class defined in this file and has to
// follow its definition.
QUELVA_TEST_MAIN(TestMineFeedback)
#include "tst_mine_feedback.moc"
