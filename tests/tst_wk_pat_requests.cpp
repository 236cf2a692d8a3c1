// The redo run's result upload and the deletion of a photographed question,
// over loopback: the exact request on the wire, the passed count the reply
// gives the subject on show, and what a refusal or a dropped connection
// leaves.
#include "DivozOdedur/Net/Net_WK_DeletePatExam.h"
#include "DivozOdedur/Net/Net_WK_PatSituation.h"
#include "DivozOdedur/Var_DivozOdedur.h"
#include "standin/StandInService.h"
#include "support/CallCounts.h"
#include "support/RequestFixture.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using V = Var_DivozOdedur;

namespace {
constexpr int TimeoutMs = 400;
// An upper bound, not a delay: QTRY_COMPARE_WITH_TIMEOUT returns as soon as its condition holds,
// so a passing test does not spend the 5000 ms.
constexpr int WaitMs = 5000;
const QString UploadTag = u"user.CT_UpdTopics"_s;
const QString DeleteTag = u"user.CT_DelTopic"_s;

// "pass/total" per subject 1 to 4.
QString counts()
{
    QStringList parts;
    for (int subject = 1; subject <= WK_Subject::Count; ++subject)
        parts << u"%1/%2"_s.arg(V::FunPatPassNum(subject)).arg(V::FunPatTotalNum(subject));
    return parts.join(u' ');
}
// What counts() gives right after setCounts(). The two must change together, since the tests
// compare against this string to show that nothing was stored.
const QString CountsAtStart = u"1/4 2/5 3/6 0/7"_s;

// Gives the four subjects four different pairs, so a count written to the wrong subject shows up
// in counts(). Subject 2, for example, gets 2 passed of 2 + 3 = 5.
void setCounts()
{
    const int pass[] = {1, 2, 3, 0};
    for (int subject = 1; subject <= WK_Subject::Count; ++subject) {
        // Subjects count from 1 and the array from 0. The array has four entries, so the loop
        // relies on WK_Subject::Count not exceeding 4.
        V::FunPatPassNum(subject) = pass[subject - 1];
        V::FunPatTotalNum(subject) = subject + 3;
    }
}

// The expected XML of one answered question. wrongcnt is the opposite of pass: pass 1 gives
// wrongcnt 0, pass 0 gives wrongcnt 1, while docnt stays 1 in both cases.
QString item(int id, int pass)
{
    return u"<item><topicid>%1</topicid><pass>%2</pass><docnt>1</docnt><wrongcnt>%3</wrongcnt></item>"_s.arg(id)
        .arg(pass)
        .arg(pass ? 0 : 1);
}
} // namespace

// Qt Test runs the private slots as tests, with init() and cleanup() around each data row. A slot
// ending in _data fills the table for the test of the same name.
class TestWkPatRequests : public QObject, private RequestFixture<CallCounts>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void uploadOnTheWire_data();
    void uploadOnTheWire();
    void uploadStoresPassedCount_data();
    void uploadStoresPassedCount();
    void uploadFailure_data();
    void uploadFailure();
    void deleteOnTheWire();
    void deleteFailure_data();
    void deleteFailure();

private:
    CallCounts *upload(int subject, const QList<int> &ids, const QList<int> &results);
};

void TestWkPatRequests::initTestCase()
{
    using TestSupport::Device;
    TestSupport::setUpDevices(Device::Settings | Device::BackKey | Device::AppState | Device::Clock);
}

void TestWkPatRequests::init()
{
    QVERIFY(setUp(TimeoutMs));
    // This id is the uid that the expected request texts contain.
    signIn(u"ss-1"_s);
    setCounts();
}

void TestWkPatRequests::cleanup()
{
    // The wait comes first, so tearDown() runs only after waitEnded() has reported true.
    QVERIFY(waitEnded(WaitMs));
    tearDown();
}

CallCounts *TestWkPatRequests::upload(int subject, const QList<int> &ids, const QList<int> &results)
{
    // The request data has no field for the subject. The request takes it from this global, so it
    // must be set before the start; the course element on the wire shows the value.
    V::WK_Pat_ShowSubject = subject;
    CallCounts *result = outcome();
    PatSituationData data;
    data.usetime = 75;
    data.examnum = int(ids.size());
    data.examid = ids;
    data.examresult = results;
    data.funsuccess = result->success();
    data.funfailure = result->failure();
    start<Net_WK_PatSituation>(data);
    return result;
}

void TestWkPatRequests::uploadOnTheWire_data()
{
    QTest::addColumn<int>("subject");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QList<int>>("results");
    QTest::addColumn<QString>("text");

    // The ids are deliberately unsorted, so the row also shows that items go out in the order of
    // the run.
    QTest::newRow("right, wrong, right")
        << 2 << QList<int>{41, 17, 9} << QList<int>{1, 0, 1}
        << u"<user.CT_UpdTopics><uid>ss-1</uid><course>2</course><usedtime>75</usedtime>"_s + item(41, 1)
               + item(17, 0) + item(9, 1) + u"</user.CT_UpdTopics>"_s;
    // The only question of the run was deleted.
    QTest::newRow("no result sends no item")
        << 4 << QList<int>{} << QList<int>{}
        << u"<user.CT_UpdTopics><uid>ss-1</uid><course>4</course><usedtime>75</usedtime></user.CT_UpdTopics>"_s;
    QTest::newRow("a subject outside the four is still sent")
        << 7 << QList<int>{5} << QList<int>{0}
        << u"<user.CT_UpdTopics><uid>ss-1</uid><course>7</course><usedtime>75</usedtime>"_s + item(5, 0)
               + u"</user.CT_UpdTopics>"_s;
}

void TestWkPatRequests::uploadOnTheWire()
{
    QFETCH(int, subject);
    QFETCH(QList<int>, ids);
    QFETCH(QList<int>, results);
    QFETCH(QString, text);
    // The reply is scripted before the upload starts, so it is ready when the request arrives.
    m_service->script(UploadTag, StandInReply::success(u"<passcnt>1</passcnt>"_s));
    CallCounts *result = upload(subject, ids, results);
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    QCOMPARE(result->successes, 1);
    const QList<RecordedRequest> requests = sent(UploadTag);
    QCOMPARE(requests.size(), 1);
    // The raw text is compared, so element order and spacing count as well as the values.
    QCOMPARE(requests.first().rawXml, text);
}

void TestWkPatRequests::uploadStoresPassedCount_data()
{
    QTest::addColumn<int>("subject");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("after");

    // Only the subject on show changes: subject 2 goes from 2/5 to 4/5, its total untouched.
    QTest::newRow("passcnt of the subject on show") << 2 << u"<passcnt>4</passcnt>"_s << u"1/4 4/5 3/6 0/7"_s;
    // Zero is a real count and must be stored, unlike a missing passcnt, which leaves the old one.
    QTest::newRow("passcnt 0") << 3 << u"<passcnt>0</passcnt>"_s << u"1/4 2/5 0/6 0/7"_s;
    QTest::newRow("no passcnt keeps the count") << 1 << QString() << CountsAtStart;
    QTest::newRow("an unreadable passcnt keeps the count") << 1 << u"<passcnt>many</passcnt>"_s << CountsAtStart;
    QTest::newRow("a subject outside the four changes nothing") << 7 << u"<passcnt>4</passcnt>"_s << CountsAtStart;
}

void TestWkPatRequests::uploadStoresPassedCount()
{
    QFETCH(int, subject);
    QFETCH(QString, reply);
    QFETCH(QString, after);
    m_service->script(UploadTag, StandInReply::success(reply));
    V::WK_Pat_ShowSubject = subject;
    CallCounts *result = outcome();
    // Filled inside the success callback, so it holds the counts as the caller first sees them.
    // Were the count stored only afterwards, the first row would give 2/5 for subject 2 instead of
    // 4/5.
    QString seen;
    PatSituationData data;
    data.examnum = 1;
    data.examid = {3};
    data.examresult = {1};
    // Stored before the caller hears.
    data.funsuccess = [result, &seen] {
        ++result->successes;
        seen = counts();
    };
    data.funfailure = result->failure();
    start<Net_WK_PatSituation>(data);
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    QCOMPARE(result->successes, 1);
    QCOMPARE(seen, after);
}

void TestWkPatRequests::uploadFailure_data()
{
    QTest::addColumn<bool>("refused"); // else the service drops the connection
    QTest::newRow("refused") << true;
    QTest::newRow("connection dropped") << false;
}

void TestWkPatRequests::uploadFailure()
{
    QFETCH(bool, refused);
    m_service->script(UploadTag, refused ? StandInReply::refused(u"不行"_s) : StandInReply::dropConnection());
    CallCounts *result = upload(2, {41}, {1});
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    QCOMPARE(result->failures, 1);
    QCOMPARE(counts(), CountsAtStart);
}

void TestWkPatRequests::deleteOnTheWire()
{
    // The reply carries counts on purpose: if the request stored them, subject 2 would turn from
    // 2/5 into 0/0 and the last comparison would fail.
    m_service->script(DeleteTag, StandInReply::success(u"<passcnt>0</passcnt><totalcnt>0</totalcnt>"_s));
    V::WK_Pat_ShowSubject = 2;
    CallCounts *result = outcome();
    start<Net_WK_DeletePatExam>(1234, result->success(), result->failure());
    // The outcome must not be reported from within the start. It arrives through the event loop,
    // which the next line keeps running while it waits.
    QCOMPARE(result->calls(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    QCOMPARE(result->successes, 1);
    const QList<RecordedRequest> requests = sent(DeleteTag);
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().rawXml, u"<user.CT_DelTopic><uid>ss-1</uid><topicid>1234</topicid></user.CT_DelTopic>"_s);
    // The redo screen takes the question out; the request reads nothing.
    QCOMPARE(counts(), CountsAtStart);
}

void TestWkPatRequests::deleteFailure_data()
{
    QTest::addColumn<bool>("refused"); // else the service drops the connection
    QTest::newRow("refused") << true;
    QTest::newRow("connection dropped") << false;
}

void TestWkPatRequests::deleteFailure()
{
    QFETCH(bool, refused);
    m_service->script(DeleteTag, refused ? StandInReply::refused(u"不行"_s) : StandInReply::dropConnection());
    CallCounts *result = outcome();
    start<Net_WK_DeletePatExam>(7, result->success(), result->failure());
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    QCOMPARE(result->failures, 1);
    // A failed deletion leaves the counts of the four subjects as init() set them.
    QCOMPARE(counts(), CountsAtStart);
}

// The .moc include that follows is needed because the Q_OBJECT class is declared in this source
// file and not in a header.
QUELVA_TEST_MAIN(TestWkPatRequests)
#include "tst_wk_pat_requests.moc"
