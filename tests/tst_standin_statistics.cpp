/*
 * Sends requests to a demo service over HTTP and checks that one upload shows up alike in a daily
 * series, the study time and the account's own data. init starts the service and signs in before
 * each test row, and cleanup stops it again, so a row can count on the starting data and not on
 * what an earlier row uploaded. Upload rows carry small functions that build a request once the
 * session is known, and the test body reads the same series before and after the upload to compare
 * the two. The broken-file test leaves HTTP aside and hands XML straight to DemoStatistics.
 */
#include "Public/Net/ReplyEnvelope.h"
#include "Public/Net/RequestEnvelope.h"
#include "standin/DemoStatistics.h"
#include "standin/StandInService.h"
#include "support/DemoCallFixture.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"

#include <QDate>
#include <QSet>
#include <QtTest>

#include <functional>

// The demo's personal area over real HTTP, as the statistics and feedback
// screens ask it: each account's daily records, the drill uploads that add
// to the hub's date, and the feedback thread.
namespace {

using namespace Qt::StringLiterals;
using Fields = QList<QPair<QString, QString>>;
using Status = ReplyEnvelope::Status;

// Fixed and not taken from the clock: uploads must land on this day and new questions must carry
// it whenever the tests run. It has to stay equal to the date the service's own data gives as
// today.
const QString HubDate = u"2024-09-16"_s;

// The child elements of an element as "name=value", in order.
QStringList childrenOf(const QDomElement &parent)
{
    // An element without text still yields an entry, such as "answer=", so a comparison with the
    // whole list catches a missing, extra or moved child as well as a wrong value.
    QStringList found;
    for (QDomElement child = parent.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        found << child.tagName() + u'=' + child.text();
    return found;
}

// Leaves the values out, so wire can compare the shape of a reply in a single step: a field that
// is absent, doubled or out of place changes the list.
QStringList names(const QDomElement &parent)
{
    QStringList found;
    for (QDomElement child = parent.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        found << child.tagName();
    return found;
}

// A request builder for a session, so table rows can name their request.
using Request = std::function<RequestEnvelope(const QString &ssid)>;

// The session id travels in the field named uid. It is not the account number, which the service
// has to work out from the session.
RequestEnvelope envelope(const QString &tag, const QString &ssid, const Fields &fields)
{
    RequestEnvelope made(tag);
    made.add(u"uid"_s, ssid);
    for (const auto &[name, value] : fields)
        made.add(name, value);
    return made;
}

// The returned function holds copies of tag and fields. QTest runs it only after the _data
// function has ended, when references to its locals would dangle.
Request plain(const QString &tag, const Fields &fields = {})
{
    return [tag, fields](const QString &ssid) { return envelope(tag, ssid, fields); };
}

// A run's upload with its items' topicid, wrongcnt and selpass (exercises)
// or pass (dictation).
Request run(const QString &tag, const Fields &fields, const QList<std::tuple<QString, int, QString>> &items,
            const QString &passName, const QString &sys)
{
    // Captures by copy for the same reason as plain. docnt is derived as one more than the wrong
    // tries, so an item with 2 wrong is sent with docnt 3 and one with none wrong with docnt 1.
    return [=](const QString &ssid) {
        RequestEnvelope made = envelope(tag, ssid, fields);
        for (const auto &[topicId, wrong, pass] : items)
            made.addGroup(u"item"_s, {{u"topicid"_s, topicId},
                                      {passName, pass},
                                      {u"docnt"_s, QString::number(wrong + 1)},
                                      {u"wrongcnt"_s, QString::number(wrong)},
                                      {u"sys"_s, sys}});
        return made;
    };
}

// The order of the members matters, since recordOf fills them by position. The zero defaults make
// Record{} a usable starting point for a day without a record, so sums of before plus upload need
// no special case.
struct Record
{
    int done = 0, wrong = 0, usedTime = 0, times = 0, percent = 0;
};

} // namespace

// QTest finds the tests as private slots and pairs each one with the slot of the same name ending
// in _data, so renaming one of a pair means renaming the other.
class TestStandInStatistics : public QObject, private DemoCallFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void wire_data();
    void wire();
    void demoSeries_data();
    void demoSeries();
    void uploadAddsToTheHubDate_data();
    void uploadAddsToTheHubDate();
    void refusedUploadAddsNothing();
    void feedbackThread();
    void askedQuestionsKeptAndRead();
    void refused_data();
    void refused();
    void brokenFileRefused_data();
    void brokenFileRefused();

private:
    using DemoCallFixture::call;
    // The using-declaration above is needed because this overload would otherwise hide the
    // fixture's call, which takes a finished envelope and is the one used in the body here.
    ReplyEnvelope call(const QString &ssid, const QString &tag, const Fields &fields = {})
    {
        return call(envelope(tag, ssid, fields));
    }
    QString signInRed();
    // The account's record of that day in a series, none when it has none.
    std::optional<Record> recordOf(const ReplyEnvelope &series, const QString &dt);
    QStringList datesOf(const ReplyEnvelope &series);

    // Session id of the demo account, renewed by init for each row. It belongs to the service
    // started for that row and must not be kept beyond it.
    QString m_demo;
};

void TestStandInStatistics::initTestCase()
{
    TestSupport::setUpDevices({});
}

void TestStandInStatistics::init()
{
    // A failed check in init makes QTest skip the test function, so no test runs against a service
    // that did not start or with an empty session.
    QVERIFY(startDemo());
    m_demo = signIn();
    QVERIFY(!m_demo.isEmpty());
}

void TestStandInStatistics::cleanup()
{
    stopDemo();
}

// Gives a session for a second account, signed in by open id instead of the fixture's signIn.
// Tests use it to show that data is kept per account, and as the account that already has a record
// on HubDate.
QString TestStandInStatistics::signInRed()
{
    RequestEnvelope openId(u"user.CG_Openidck"_s);
    openId.add(u"openid"_s, u"qq-demo-openid-0001"_s);
    return call(openId).text(u"ssid"_s);
}

std::optional<Record> TestStandInStatistics::recordOf(const ReplyEnvelope &series, const QString &dt)
{
    // Returns the first match, which is enough because demoSeries checks that a date occurs once
    // in a series. A day without a record gives nullopt, which callers can tell from a record full
    // of zeros.
    for (const QDomElement &item : series.items()) {
        if (ReplyEnvelope::textOf(item, u"dt"_s) != dt)
            continue;
        // Text that is not a number becomes 0 through toInt. For the study time series, whose
        // items hold just dt and usedtime, usedTime is therefore the one member worth reading.
        auto number = [&item](const char *name) { return ReplyEnvelope::textOf(item, QLatin1String(name)).toInt(); };
        return Record{number("docnt"), number("wrongcnt"), number("usedtime"), number("times"), number("percent")};
    }
    return std::nullopt;
}

// Keeps the order of the reply and any repeated date, because the callers check exactly these two
// things.
QStringList TestStandInStatistics::datesOf(const ReplyEnvelope &series)
{
    QStringList dates;
    for (const QDomElement &item : series.items())
        dates << ReplyEnvelope::textOf(item, u"dt"_s);
    return dates;
}

void TestStandInStatistics::wire_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<QStringList>("itemFields");

    // The order counts as well as the names, since wire compares the lists as they stand. The
    // study time row has a shorter list because its items carry no counts.
    const QStringList daily = {u"dt"_s, u"docnt"_s, u"wrongcnt"_s, u"usedtime"_s, u"times"_s, u"percent"_s};
    QTest::newRow("dictation") << u"user.ST_GetTx"_s << Fields{} << daily;
    QTest::newRow("arithmetic") << u"user.ST_GetKs"_s << Fields{} << daily;
    QTest::newRow("study time") << u"user.ST_GetUsedtime"_s << Fields{} << QStringList{u"dt"_s, u"usedtime"_s};
    QTest::newRow("exercise") << u"user.ST_GetModel"_s << Fields{{"id", "104"}, {"sys", "0"}} << daily;
    QTest::newRow("exercise of sys 1") << u"user.ST_GetModel"_s << Fields{{"id", "108"}, {"sys", "1"}} << daily;
    QTest::newRow("feedback") << u"user.FB_Get"_s << Fields{}
                              << QStringList{u"id"_s, u"ask"_s, u"askdt"_s, u"answer"_s, u"replydt"_s, u"read"_s};
}

void TestStandInStatistics::wire()
{
    QFETCH(QString, tag);
    QFETCH(Fields, fields);
    QFETCH(QStringList, itemFields);

    const ReplyEnvelope reply = call(m_demo, tag, fields);
    QCOMPARE(reply.status(), Status::Done);
    // The signed-in account's study time today rides along: none yet.
    QCOMPARE(reply.text(u"todaytime"_s), u"0"_s);
    // Without this check an empty reply would pass, as the loop below would have nothing to
    // compare.
    QVERIFY(!reply.items().isEmpty());
    for (const QDomElement &item : reply.items())
        QCOMPARE(names(item), itemFields);
}

void TestStandInStatistics::demoSeries_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<Fields>("fields");

    QTest::newRow("dictation") << u"user.ST_GetTx"_s << Fields{};
    QTest::newRow("arithmetic") << u"user.ST_GetKs"_s << Fields{};
    QTest::newRow("study time") << u"user.ST_GetUsedtime"_s << Fields{};
    // Every exercise on the demo account's hub.
    const QList<std::pair<const char *, const char *>> exercises = {
        {"101", "0"}, {"102", "0"}, {"103", "0"}, {"104", "0"}, {"105", "0"}, {"106", "0"}, {"107", "0"}, {"108", "1"}};
    // The exercise id becomes part of the row name, as in "exercise 104", so a failure tells which
    // series is wrong.
    for (const auto &[id, sys] : exercises)
        QTest::addRow("exercise %s", id) << u"user.ST_GetModel"_s << Fields{{"id", id}, {"sys", sys}};
}

void TestStandInStatistics::demoSeries()
{
    QFETCH(QString, tag);
    QFETCH(Fields, fields);

    const ReplyEnvelope reply = call(m_demo, tag, fields);
    QCOMPARE(reply.status(), Status::Done);
    const QStringList dates = datesOf(reply);
    // Sorting as text is enough here: with year, month and day at fixed width, text order is date
    // order.
    QStringList sorted = dates;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(dates, sorted);
    // The sort check alone would accept the same day twice in a row. A set drops repeats, so equal
    // sizes prove that each date occurs once.
    QCOMPARE(QSet<QString>(dates.cbegin(), dates.cend()).size(), dates.size());
    QSet<QString> months;
    for (const QString &dt : dates) {
        // fromString gives an invalid date for a day that does not exist, such as 2023-02-29, so
        // this checks the calendar and not just the pattern. The offending text is printed on
        // failure.
        QVERIFY2(QDate::fromString(dt, u"yyyy-MM-dd"_s).isValid(), qPrintable(dt));
        // The first seven characters are year and month, so 2024-09-02 is filed under 2024-09.
        months.insert(dt.left(7));
    }
    // The last day of a year, a leap day, July and September, and August left empty.
    QVERIFY(dates.contains(u"2023-12-31"_s));
    QVERIFY(dates.contains(u"2024-02-29"_s));
    QVERIFY(months.contains(u"2024-07"_s));
    QVERIFY(months.contains(u"2024-09"_s));
    QVERIFY(!months.contains(u"2024-08"_s));
    // Nothing studied yet on the hub's date, which the uploads fill.
    QVERIFY(!dates.contains(HubDate));
    for (const QDomElement &item : reply.items()) {
        // Study time items have no docnt, wrongcnt or percent. Read as counts they would give done
        // 0 and fail the check below.
        if (tag == QLatin1String("user.ST_GetUsedtime"))
            continue;
        const int done = ReplyEnvelope::textOf(item, u"docnt"_s).toInt();
        const int wrong = ReplyEnvelope::textOf(item, u"wrongcnt"_s).toInt();
        // done has to be above 0 before the next line divides by it; this check returns from the
        // test first.
        QVERIFY(done > 0 && wrong >= 0 && wrong <= done);
        // Whole-number division cuts the rate down and does not round it: 3 done with 1 wrong is
        // 200 / 3, which gives 66.
        QCOMPARE(ReplyEnvelope::textOf(item, u"percent"_s).toInt(), (done - wrong) * 100 / done);
    }
}

void TestStandInStatistics::uploadAddsToTheHubDate_data()
{
    // upload and series are request builders, so one test body serves every kind of drill. done,
    // wrong and usedTime are what the upload adds, not the totals expected afterwards.
    QTest::addColumn<bool>("red");
    QTest::addColumn<Request>("upload");
    QTest::addColumn<Request>("series");
    QTest::addColumn<int>("done");
    QTest::addColumn<int>("wrong");
    QTest::addColumn<int>("usedTime");

    const Fields homophones = {{"id", "101"}, {"type", "0"}, {"sys", "0"}};
    const Request exercise = plain(u"user.ST_GetModel"_s, {{"id", "101"}, {"sys", "0"}});
    // The record counts items and not tries. Three items are sent with docnt 2, 1 and 1, yet done
    // grows by 3, and wrong by 1 for the single item that was not passed.
    QTest::newRow("exercise run") << false
                                  << run(u"user.DX_UplStudyTopics"_s,
                                         homophones + Fields{{"customid", ""}, {"firstletterid", "1011"}, {"usedtime", "42"}},
                                         {{u"10101"_s, 1, u"0"_s}, {u"10103"_s, 0, u"1"_s}, {u"10104"_s, 0, u"1"_s}},
                                         u"selpass"_s, u"0"_s)
                                  << exercise << 3 << 1 << 42;
    // Going over wrong items again counts as study too: one item, passed at once, adds 1 done, 0
    // wrong and 30 seconds to the same exercise series as the run above.
    QTest::newRow("exercise's wrong items") << false
                                            << run(u"user.K2E_UpdDxTopics"_s, homophones + Fields{{"usedtime", "30"}},
                                                   {{u"10101"_s, 0, u"1"_s}}, u"selpass"_s, u"0"_s)
                                            << exercise << 1 << 0 << 30;
    // None of these totals is expected in the daily record. The dictation row below still expects
    // 2 done and 1 wrong, which follow from its two items.
    const Fields counts = {{"lxnr1totalcnt", "7"}, {"lxnr1passcnt", "4"}, {"lxnr2totalcnt", "6"}, {"lxnr2passcnt", "3"},
                           {"lxnr1totalcnt_ct", "2"}, {"lxnr1passcnt_ct", "0"}, {"lxnr2totalcnt_ct", "2"},
                           {"lxnr2passcnt_ct", "0"}};
    // The second item has 2 wrong tries but adds 1 to wrong, because it is one item not passed.
    // Adding up tries would give 4 done and 2 wrong in place of 2 and 1.
    QTest::newRow("dictation run") << false
                                   << run(u"user.DX_UplTx"_s,
                                          Fields{{"id", "201"}, {"txlx", "0"}, {"usedtime", "50"}, {"customid", ""},
                                                 {"firstletterid", "20111"}} + counts,
                                          {{u"201101"_s, 0, u"1"_s}, {u"201102"_s, 2, u"0"_s}}, u"pass"_s, u"1"_s)
                                   << plain(u"user.ST_GetTx"_s) << 2 << 1 << 50;
    // Arithmetic sends its counts directly and has no items, so plain is enough. Both accounts use
    // the same upload, once where HubDate has no record and once where it has one.
    const Request practice = plain(u"user.DX_UplKsTopics"_s, {{"firstletterid", "5011"}, {"customid", ""},
                                                              {"docnt", "20"}, {"wrongcnt", "3"}, {"usedtime", "59"}});
    QTest::newRow("arithmetic run") << false << practice << plain(u"user.ST_GetKs"_s) << 20 << 3 << 59;
    // 小红 has studied today already: the run adds to that record.
    QTest::newRow("onto today's record") << true << practice << plain(u"user.ST_GetKs"_s) << 20 << 3 << 59;
}

void TestStandInStatistics::uploadAddsToTheHubDate()
{
    QFETCH(bool, red);
    QFETCH(Request, upload);
    QFETCH(Request, series);
    QFETCH(int, done);
    QFETCH(int, wrong);
    QFETCH(int, usedTime);

    const QString ssid = red ? signInRed() : m_demo;
    QVERIFY(!ssid.isEmpty());
    const ReplyEnvelope before = call(series(ssid));
    QCOMPARE(before.status(), Status::Done);
    const Record start = recordOf(before, HubDate).value_or(Record{});
    // Pins the starting point: the second account has a record on HubDate and the demo account has
    // none. If the data changed, the two cases would no longer cover both creating and extending a
    // record.
    QCOMPARE(recordOf(before, HubDate).has_value(), red);
    const int todayBefore = before.text(u"todaytime"_s).toInt();
    // The account data and the series must agree on today's study time before the upload as well,
    // or the sums below would start from two different numbers.
    QCOMPARE(call(ssid, u"user.GetUInfo"_s).text(u"todaytime"_s).toInt(), todayBefore);

    const ReplyEnvelope taken = call(upload(ssid));
    QCOMPARE(taken.status(), Status::Done);
    // The upload's own reply already carries the new study time.
    QCOMPARE(taken.text(u"todaytime"_s).toInt(), todayBefore + usedTime);

    // Asks again with the same builder, so before and after differ by the upload alone.
    const ReplyEnvelope after = call(series(ssid));
    const std::optional<Record> today = recordOf(after, HubDate);
    QVERIFY(today);
    QCOMPARE(today->done, start.done + done);
    QCOMPARE(today->wrong, start.wrong + wrong);
    QCOMPARE(today->usedTime, start.usedTime + usedTime);
    // One upload is one more time, however many items it holds.
    QCOMPARE(today->times, start.times + 1);
    // The rate comes from the summed counts and is no average of rates. A day at 10 done and 1
    // wrong that takes on 20 done and 3 wrong would show 26 * 100 / 30, which is 86. The check of
    // done above keeps the divisor over 0.
    QCOMPARE(today->percent, (today->done - today->wrong) * 100 / today->done);
    // The other days stay as they were, in date order, the new one last.
    QStringList dates = datesOf(after);
    QCOMPARE(dates.last(), HubDate);
    // A new date is expected only where none existed. For the second account the list must stay
    // the same, since its record grows in place and no second entry for that day may appear.
    QCOMPARE(dates, datesOf(before) + (red ? QStringList() : QStringList{HubDate}));
    for (const QString &dt : datesOf(before)) {
        // HubDate is left out because its count has just changed. For the other days an equal done
        // count is taken as the sign that the upload did not reach them.
        if (dt != HubDate)
            QCOMPARE(recordOf(after, dt)->done, recordOf(before, dt)->done);
    }

    const ReplyEnvelope studyTime = call(ssid, u"user.ST_GetUsedtime"_s);
    // Builds on todayBefore and not on start.usedTime: start comes from one drill's series, while
    // this series holds the study time of the day.
    QCOMPARE(recordOf(studyTime, HubDate).value_or(Record{}).usedTime, todayBefore + usedTime);
    QCOMPARE(studyTime.text(u"todaytime"_s).toInt(), todayBefore + usedTime);
    QCOMPARE(call(ssid, u"user.GetUInfo"_s).text(u"todaytime"_s).toInt(), todayBefore + usedTime);
}

void TestStandInStatistics::refusedUploadAddsNothing()
{
    // More wrong than done: the arithmetic refuses it, so no record may grow.
    const ReplyEnvelope refused = call(m_demo, u"user.DX_UplKsTopics"_s,
                                       {{"firstletterid", "5011"}, {"customid", ""}, {"docnt", "2"}, {"wrongcnt", "3"},
                                        {"usedtime", "59"}});
    QCOMPARE(refused.status(), Status::Refused);
    // The demo account begins without a record on HubDate, so even a record of zeros would fail
    // here. Series, study time and account data are each asked, because an upload that is taken
    // changes all three.
    QVERIFY(!recordOf(call(m_demo, u"user.ST_GetKs"_s), HubDate));
    QVERIFY(!recordOf(call(m_demo, u"user.ST_GetUsedtime"_s), HubDate));
    QCOMPARE(call(m_demo, u"user.GetUInfo"_s).text(u"todaytime"_s), u"0"_s);
}

void TestStandInStatistics::feedbackThread()
{
    for (const QString &ssid : {m_demo, signInRed()}) {
        const ReplyEnvelope thread = call(ssid, u"user.FB_Get"_s);
        QCOMPARE(thread.status(), Status::Done);
        int answered = 0, open = 0, unread = 0;
        QSet<QString> ids;
        for (const QDomElement &item : thread.items()) {
            ids.insert(ReplyEnvelope::textOf(item, u"id"_s));
            QVERIFY(!ReplyEnvelope::textOf(item, u"ask"_s).isEmpty());
            const bool hasAnswer = !ReplyEnvelope::textOf(item, u"answer"_s).isEmpty();
            // An answer and its date come together or not at all. brokenFileRefused_data has a
            // file row for the same rule.
            QCOMPARE(!ReplyEnvelope::textOf(item, u"replydt"_s).isEmpty(), hasAnswer);
            (hasAnswer ? answered : open) += 1;
            unread += ReplyEnvelope::textOf(item, u"read"_s) == QLatin1String("0") ? 1 : 0;
        }
        // Equal sizes show that no id is used twice within the thread.
        QCOMPARE(ids.size(), thread.items().size());
        QVERIFY(answered > 0);
        QVERIFY(open > 0);
        // Both accounts begin with two unread entries. askedQuestionsKeptAndRead counts on this
        // number for the second account, so a change to the data must be followed there.
        QCOMPARE(unread, 2);
    }
}

void TestStandInStatistics::askedQuestionsKeptAndRead()
{
    const ReplyEnvelope before = call(m_demo, u"user.FB_Get"_s);
    // The ids present beforehand, so that a new question cannot pass by reusing one of them.
    QSet<QString> ids;
    for (const QDomElement &item : before.items())
        ids.insert(ReplyEnvelope::textOf(item, u"id"_s));

    // Angle brackets, an ampersand, quotes and Chinese text must come back unchanged after a trip
    // through XML in both directions.
    const QString first = u"为什么 <b>&\"口算\"</b>？"_s;
    const QString second = u"   "_s; // blanks are a question as typed
    const ReplyEnvelope asked = call(m_demo, u"user.FB_Ask"_s, {{"ask", first}});
    const ReplyEnvelope askedAgain = call(m_demo, u"user.FB_Ask"_s, {{"ask", second}});
    QCOMPARE(asked.status(), Status::Done);
    QCOMPARE(askedAgain.status(), Status::Done);
    const QString id = asked.text(u"id"_s);
    const QString secondId = askedAgain.text(u"id"_s);
    // Text that is not a number turns into 0 here, so a reply without a usable id fails.
    QVERIFY(id.toInt() > 0);
    QVERIFY(secondId.toInt() > 0);
    QVERIFY(!ids.contains(id));
    QVERIFY(!ids.contains(secondId));
    QVERIFY(id != secondId);

    // Newest first, open and read, asked on the hub's date.
    const ReplyEnvelope thread = call(m_demo, u"user.FB_Get"_s);
    QCOMPARE(thread.items().size(), before.items().size() + 2);
    QStringList top = childrenOf(thread.items().at(0));
    // Place 2 is askdt in the field order that wire checks. Only its date can be known in advance,
    // so the time of day is left open and the entry is then removed to let the other five be
    // compared exactly.
    QVERIFY(top.at(2).startsWith(u"askdt="_s + HubDate + u' '));
    top.removeAt(2);
    QCOMPARE(top, (QStringList{u"id="_s + secondId, u"ask="_s + second, u"answer="_s, u"replydt="_s, u"read=1"_s}));
    // The first question has moved to place 1 behind the later one, which shows that new entries
    // go to the front.
    QCOMPARE(ReplyEnvelope::textOf(thread.items().at(1), u"id"_s), id);
    QCOMPARE(ReplyEnvelope::textOf(thread.items().at(1), u"ask"_s), first);
    // Another account's thread has none of it.
    const ReplyEnvelope red = call(signInRed(), u"user.FB_Get"_s);
    for (const QDomElement &item : red.items())
        QVERIFY(ReplyEnvelope::textOf(item, u"id"_s) != id);

    // The request names no entry: it marks the whole thread as read, the older unread entries
    // included.
    QCOMPARE(call(m_demo, u"user.FB_UpdRead"_s).status(), Status::Done);
    const ReplyEnvelope read = call(m_demo, u"user.FB_Get"_s);
    // Marking must not drop or add entries; the loop below would not notice a lost one.
    QCOMPARE(read.items().size(), thread.items().size());
    for (const QDomElement &item : read.items())
        QCOMPARE(ReplyEnvelope::textOf(item, u"read"_s), u"1"_s);
    // Only the reader's thread is read.
    int redUnread = 0;
    for (const QDomElement &item : call(signInRed(), u"user.FB_Get"_s).items())
        redUnread += ReplyEnvelope::textOf(item, u"read"_s) == QLatin1String("0") ? 1 : 0;
    QCOMPARE(redUnread, 2);
}

void TestStandInStatistics::refused_data()
{
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<Fields>("fields");

    // These requests need no fields of their own, so the unknown session is the one reason left
    // for refusing them.
    for (const char *tag : {"user.ST_GetTx", "user.ST_GetKs", "user.ST_GetUsedtime", "user.FB_Get", "user.FB_UpdRead"})
        QTest::addRow("%s, unknown session", tag) << false << QString::fromLatin1(tag) << Fields{};
    QTest::newRow("exercise, unknown session") << false << u"user.ST_GetModel"_s << Fields{{"id", "101"}, {"sys", "0"}};
    QTest::newRow("question, unknown session") << false << u"user.FB_Ask"_s << Fields{{"ask", "你好"}};
    // 201 is in the catalogue, not on the hub; 108 is of sys 1.
    QTest::newRow("exercise not subscribed") << true << u"user.ST_GetModel"_s << Fields{{"id", "201"}, {"sys", "0"}};
    QTest::newRow("exercise of another sys") << true << u"user.ST_GetModel"_s << Fields{{"id", "108"}, {"sys", "0"}};
    QTest::newRow("exercise id not a number") << true << u"user.ST_GetModel"_s << Fields{{"id", "10 1"}, {"sys", "0"}};
    QTest::newRow("exercise without sys") << true << u"user.ST_GetModel"_s << Fields{{"id", "101"}};
    QTest::newRow("empty question") << true << u"user.FB_Ask"_s << Fields{{"ask", ""}};
    // One character over the limit. Taking the length from the constant keeps the row at the edge
    // when the limit changes.
    QTest::newRow("question too long") << true << u"user.FB_Ask"_s
                                       << Fields{{"ask", QString(DemoStatistics::MaxTextLength + 1, u'问')}};
}

void TestStandInStatistics::refused()
{
    QFETCH(bool, signedIn);
    QFETCH(QString, tag);
    QFETCH(Fields, fields);

    // The thread is read with the valid demo session even in rows for an unknown one, so a change
    // to the demo account's thread would show.
    const ReplyEnvelope before = call(m_demo, u"user.FB_Get"_s);
    // A made-up session id that no sign-in returned stands for an unknown session.
    const ReplyEnvelope reply = call(signedIn ? m_demo : u"0123456789abcdef"_s, tag, fields);
    QCOMPARE(reply.status(), Status::Refused);
    QVERIFY(!reply.text(u"msg"_s).isEmpty());
    QVERIFY(reply.text(u"todaytime"_s).isEmpty());
    // Nothing was asked or read.
    const ReplyEnvelope after = call(m_demo, u"user.FB_Get"_s);
    // Equal sizes are needed before the loop, which uses one index for both lists.
    QCOMPARE(after.items().size(), before.items().size());
    for (qsizetype i = 0; i < after.items().size(); ++i)
        QCOMPARE(childrenOf(after.items().at(i)), childrenOf(before.items().at(i)));
}

void TestStandInStatistics::brokenFileRefused_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("valid");

    // A consistent day: 10 done with 1 wrong gives the stated 90. Rows that break a single rule
    // use it as the sound part of the file.
    const QByteArray day = R"(<day dt="2024-09-02" docnt="10" wrongcnt="1" usedtime="60" times="1" percent="90"/>)";
    const QByteArray entry = R"(<entry id="5" askdt="2024-09-02 10:00:00" replydt="2024-09-03 10:00:00" read="0">)"
                             R"(<ask>问</ask><answer>答</answer></entry>)";
    // The explicit return type turns the joined parts into a QByteArray at once, even where Qt
    // joins them lazily and would otherwise keep references to the parameters.
    auto file = [](const QByteArray &accounts, const QByteArray &dt = "2024-09-16") -> QByteArray {
        return "<statistics dt=\"" + dt + "\">" + accounts + "</statistics>";
    };
    // The default uid is the account that brokenFileRefused asks for, so the whole file must keep
    // it.
    auto account = [](const QByteArray &inner, const QByteArray &uid = "10001") -> QByteArray {
        return "<account uid=\"" + uid + "\">" + inner + "</account>";
    };
    // The one row that must load. The same day stands in the dictation and in the exercise, which
    // is allowed: a date has to be unique within one series only, as the "day twice" row shows.
    QTest::newRow("whole") << file(account("<dictation>" + day + "</dictation><exercise id=\"101\" sys=\"0\">" + day
                                           + "</exercise><feedback>" + entry + "</feedback>"))
                           << true;
    QTest::newRow("no hub date") << file(account(""), "") << false;
    // Matches the pattern but is no day of the calendar, so a check of the format alone would let
    // it through.
    QTest::newRow("hub date not a date") << file(account(""), "2024-02-30") << false;
    QTest::newRow("another root") << QByteArray("<classes dt=\"2024-09-16\"/>") << false;
    QTest::newRow("not XML") << QByteArray("<statistics dt=\"2024-09-16\">") << false;
    QTest::newRow("day not a date") << file(account(R"(<arithmetic><day dt="2023-02-29" docnt="1" wrongcnt="0"
        usedtime="1" times="1" percent="100"/></arithmetic>)")) << false;
    QTest::newRow("day twice") << file(account("<dictation>" + day + day + "</dictation>")) << false;
    QTest::newRow("more wrong than done") << file(account(R"(<dictation><day dt="2024-09-02" docnt="1" wrongcnt="2"
        usedtime="1" times="1" percent="0"/></dictation>)")) << false;
    QTest::newRow("rate over 100") << file(account(R"(<dictation><day dt="2024-09-02" docnt="1" wrongcnt="0"
        usedtime="1" times="1" percent="101"/></dictation>)")) << false;
    QTest::newRow("negative time") << file(account(R"(<studytime><day dt="2024-09-02" usedtime="-5"/></studytime>)"))
                                   << false;
    QTest::newRow("exercise twice") << file(account(R"(<exercise id="101" sys="0"/><exercise id="101" sys="0"/>)"))
                                    << false;
    QTest::newRow("account twice") << file(account("") + account("")) << false;
    QTest::newRow("account without uid") << file(account("", "")) << false;
    // Entry ids are unique across the whole file: the two entries belong to different accounts and
    // are still refused.
    QTest::newRow("entry id twice") << file(account("<feedback>" + entry + "</feedback>")
                                            + account("<feedback>" + entry + "</feedback>", "10002"))
                                    << false;
    QTest::newRow("answer without its date") << file(account(R"(<feedback><entry id="5" askdt="2024-09-02 10:00:00">
        <ask>问</ask><answer>答</answer></entry></feedback>)")) << false;
    QTest::newRow("entry without question") << file(account(R"(<feedback><entry id="5"
        askdt="2024-09-02 10:00:00"/></feedback>)")) << false;
    // The blanks alone fill the limit, and the elements around them push the file over it.
    QTest::newRow("too large") << file(account(QByteArray(DemoStatistics::MaxFileBytes, ' '))) << false;
}

void TestStandInStatistics::brokenFileRefused()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, valid);

    DemoStatistics statistics;
    // Has to be set before read, which is expected to warn. QTest also fails the row if the
    // message never comes, so a file refused silently is caught too.
    if (!valid)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^demo statistics "_s));
    QCOMPARE(statistics.read(body, u"test"_s), valid);
    // A refused file must leave the object not loaded, so a caller can rely on isLoaded as well as
    // on the result of read.
    QCOMPARE(statistics.isLoaded(), valid);
    if (!valid)
        return;
    // Accepts every pair of numbers, so no exercise is held back and the reply shows what was read
    // from the file.
    const auto all = [](int, int) { return true; };
    // The reply is written out as XML and parsed again with the class that reads the HTTP replies,
    // so the written form is tested along with the values.
    const ReplyEnvelope series = ReplyEnvelope::fromXml(
        statistics.reply(u"user.ST_GetModel"_s, {{u"id"_s, u"101"_s}, {u"sys"_s, u"0"_s}}, 10001, all).replyXml().toUtf8());
    QCOMPARE(series.items().size(), 1);
    QCOMPARE(childrenOf(series.items().first()),
             (QStringList{u"dt=2024-09-02"_s, u"docnt=10"_s, u"wrongcnt=1"_s, u"usedtime=60"_s, u"times=1"_s,
                          u"percent=90"_s}));
}

// The class with Q_OBJECT is declared in a .cpp, so the .moc include below is needed for its
// meta-object code to be built in.
QUELVA_TEST_MAIN(TestStandInStatistics)
#include "tst_standin_statistics.moc"
