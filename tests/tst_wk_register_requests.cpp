// The registration batch's two requests over loopback: the fetch of the
// undealt questions with their pictures one at a time, what a failed
// request or picture leaves, and the registration's exact request with the
// counts it moves.
#include "DivozOdedur/Net/Net_WK_GetHandlePat.h"
#include "DivozOdedur/Net/Net_WK_HandleExam.h"
#include "DivozOdedur/Var_DivozOdedur.h"
#include "standin/StandInService.h"
#include "support/CallCounts.h"
#include "support/RequestFixture.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QImage>
#include <QtTest>

using namespace Qt::StringLiterals;
using V = Var_DivozOdedur;

namespace {
// The wait is much longer than the timeout given to the fixture, so a request that ends by timing
// out is still seen by the test.
constexpr int TimeoutMs = 400;
constexpr int WaitMs = 5000;
const QString FetchTag = u"user.CT_GetUndealTopics"_s;
const QString RegisterTag = u"user.CT_UpdateTopics"_s;

// Encodes in memory. The tests choose a different size where they need to tell which picture ended
// up at which index.
QByteArray png(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The values go in one after another and unescaped, so an address must hold neither a %
// placeholder nor characters special to XML. An empty imgdeal still gives its element.
QString pictureItem(const QString &address, int topicId, const QString &imgdeal, int imgId)
{
    return u"<item><imgpath>%1</imgpath><topicid>%2</topicid><imgdeal>%3</imgdeal><imgid>%4</imgid></item>"_s
        .arg(address)
        .arg(topicId)
        .arg(imgdeal)
        .arg(imgId);
}

// A batch of `subjects.size()` registered entries with ids 201, 202, ...
void setBatch(const QList<int> &subjects, const QList<int> &types, const QList<int> &answers)
{
    // The three lists must be equally long, since entry i is spread over all of them. Pictures and
    // gestures are left alone; init sets them separately.
    V::WK_HandlePat_Num = int(subjects.size());
    V::WK_HandlePat_Id.clear();
    V::WK_HandlePat_Picture_Id.clear();
    V::WK_HandlePat_Explain.clear();
    V::WK_HandlePat_Knowledge.clear();
    for (int i = 0; i < subjects.size(); ++i) {
        V::WK_HandlePat_Id.append(201 + i);
        V::WK_HandlePat_Picture_Id.append(301 + i);
        V::WK_HandlePat_Explain.append(QString());
        V::WK_HandlePat_Knowledge.append(QString());
    }
    V::WK_HandlePat_Subject = subjects;
    V::WK_HandlePat_QuestionType = types;
    V::WK_HandlePat_Answer = answers;
}

// "undealt language math english other"
QString counts()
{
    // Puts all five numbers into one string, so that a single comparison also catches a count that
    // moved by mistake. The start values give "5 10 20 30 40".
    QStringList parts{QString::number(V::WK_UnHandlePat_TotalNum)};
    for (int subject = 1; subject <= WK_Subject::Count; ++subject)
        parts << QString::number(V::FunPatTotalNum(subject));
    return parts.join(u' ');
}
void setCounts()
{
    // The subjects get different totals, so a picture added to the wrong one changes the string
    // from counts().
    V::WK_UnHandlePat_TotalNum = 5;
    for (int subject = 1; subject <= WK_Subject::Count; ++subject)
        V::FunPatTotalNum(subject) = 10 * subject;
}
} // namespace

class TestWkRegisterRequests : public QObject, private RequestFixture<CallCounts>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fetchFillsTheBatch();
    void fetchOfNoQuestion();
    void fetchFailureKeepsTheBatch_data();
    void fetchFailureKeepsTheBatch();
    void failedPictureStopsTheLoads_data();
    void failedPictureStopsTheLoads();
    void registerOnTheWire();
    void registerMovesTheCounts_data();
    void registerMovesTheCounts();
    void registerFailureKeepsTheCounts_data();
    void registerFailureKeepsTheCounts();

private:
    // Needs the running service for its base address, so it can be used in the tests but not in a
    // data function, which runs before init.
    QString address(const QString &name) const { return m_service->baseUrl() + u"/pictures/"_s + name; }
};

void TestWkRegisterRequests::initTestCase()
{
    using TestSupport::Device;
    TestSupport::setUpDevices(Device::Settings | Device::BackKey | Device::AppState | Device::Clock);
}

void TestWkRegisterRequests::init()
{
    // The fixture comes first, as the sign-in and the batch belong to this test alone. "ss-4"
    // comes back as the uid in the expected requests.
    QVERIFY(setUp(TimeoutMs));
    signIn(u"ss-4"_s);
    setCounts();
    // An old batch with one entry, id 201 and the gesture "old". The failure tests look for
    // exactly these to see that nothing was replaced.
    setBatch({3}, {0}, {0});
    V::WK_HandlePat_Picture = {QImage(4, 4, QImage::Format_RGB32)};
    V::WK_HandlePat_Gestures = {u"old"_s};
}

void TestWkRegisterRequests::cleanup()
{
    // Wait for the running requests before tearing down, so that none of them reports into the
    // next test.
    QVERIFY(waitEnded(WaitMs));
    tearDown();
}

void TestWkRegisterRequests::fetchFillsTheBatch()
{
    m_service->scriptPath(u"/pictures/a.png"_s, StandInReply::raw(png(30, 20), "image/png"));
    m_service->scriptPath(u"/pictures/b.png"_s, StandInReply::raw(png(50, 10), "image/png"));
    m_service->script(FetchTag, StandInReply::success(pictureItem(address(u"a.png"_s), 71, u"2*30*1,1,5,5"_s, 81)
                                                      + pictureItem(address(u"b.png"_s), 72, QString(), 82)));
    CallCounts *result = outcome();
    start<Net_WK_GetHandlePat>(result->success(), result->failure());
    // Starting must not call back from within the call; the outcome arrives later, through the
    // event loop.
    QCOMPARE(result->calls(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    QCOMPARE(result->successes, 1);
    const QList<RecordedRequest> requests = sent(FetchTag);
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().rawXml, u"<user.CT_GetUndealTopics><uid>ss-4</uid></user.CT_GetUndealTopics>"_s);
    QCOMPARE(V::WK_HandlePat_Num, 2);
    QCOMPARE(V::WK_HandlePat_Id, (QList<int>{71, 72}));
    QCOMPARE(V::WK_HandlePat_Picture_Id, (QList<int>{81, 82}));
    // The second question has no strokes. It still takes its place as an empty string, otherwise
    // the lists would no longer match by index.
    QCOMPARE(V::WK_HandlePat_Gestures, (QStringList{u"2*30*1,1,5,5"_s, QString()}));
    QCOMPARE(V::WK_HandlePat_Picture.size(), 2);
    // The sizes differ, so this shows that each picture was stored with its own question.
    QCOMPARE(V::WK_HandlePat_Picture.at(0).size(), QSize(30, 20));
    QCOMPARE(V::WK_HandlePat_Picture.at(1).size(), QSize(50, 10));
    // The pictures one after the other, in item order.
    QStringList paths;
    // The service lists the requests as they came in, so the paths collected here show the order
    // of the loads.
    for (const RecordedRequest &request : m_service->requests()) {
        if (request.path.startsWith(u"/pictures/"_s))
            paths << request.path;
    }
    QCOMPARE(paths, (QStringList{u"/pictures/a.png"_s, u"/pictures/b.png"_s}));
}

void TestWkRegisterRequests::fetchOfNoQuestion()
{
    m_service->script(FetchTag, StandInReply::success());
    CallCounts *result = outcome();
    start<Net_WK_GetHandlePat>(result->success(), result->failure());
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    QCOMPARE(result->successes, 1);
    // No question is a success and not a failure, and it replaces the old batch: the count goes
    // from 1 to 0. A caller has to look at the count before it opens anything.
    QCOMPARE(V::WK_HandlePat_Num, 0);
}

void TestWkRegisterRequests::fetchFailureKeepsTheBatch_data()
{
    QTest::addColumn<StandInReply>("reply");
    QTest::newRow("refused") << StandInReply::refused(u"不行"_s);
    QTest::newRow("connection dropped") << StandInReply::dropConnection();
    QTest::newRow("garbage") << StandInReply::garbage();
    // A question that could not be named when registering.
    QTest::newRow("no topicid") << StandInReply::success(u"<item><imgpath>x</imgpath><imgdeal/><imgid>4</imgid></item>"_s);
    // The imgid is needed as a number for the batch, so one bad item makes the whole answer fail.
    QTest::newRow("an imgid that is no number")
        << StandInReply::success(u"<item><imgpath>x</imgpath><topicid>5</topicid><imgdeal/><imgid>a</imgid></item>"_s);
}

void TestWkRegisterRequests::fetchFailureKeepsTheBatch()
{
    QFETCH(StandInReply, reply);
    m_service->script(FetchTag, reply);
    CallCounts *result = outcome();
    start<Net_WK_GetHandlePat>(result->success(), result->failure());
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    QCOMPARE(result->failures, 1);
    // Still the batch from init. An answer that cannot be used is turned down before the lists are
    // touched, in contrast to a picture that fails later.
    QCOMPARE(V::WK_HandlePat_Num, 1);
    QCOMPARE(V::WK_HandlePat_Id, QList<int>{201});
    QCOMPARE(V::WK_HandlePat_Gestures, QStringList{u"old"_s});
}

void TestWkRegisterRequests::failedPictureStopsTheLoads_data()
{
    QTest::addColumn<StandInReply>("second");
    QTest::newRow("not found") << StandInReply::raw("no", "text/plain").withStatus(404);
    // The status and the content type are those of a picture; it is the decoding that fails.
    QTest::newRow("no picture") << StandInReply::raw("not a picture", "image/png");
    QTest::newRow("connection dropped") << StandInReply::dropConnection();
}

void TestWkRegisterRequests::failedPictureStopsTheLoads()
{
    QFETCH(StandInReply, second);
    m_service->scriptPath(u"/pictures/1.png"_s, StandInReply::raw(png(8, 8), "image/png"));
    m_service->scriptPath(u"/pictures/2.png"_s, second);
    m_service->scriptPath(u"/pictures/3.png"_s, StandInReply::raw(png(8, 8), "image/png"));
    // The third picture would load without trouble, so its missing request proves that the loads
    // stopped at the second.
    m_service->script(FetchTag, StandInReply::success(pictureItem(address(u"1.png"_s), 1, QString(), 11)
                                                      + pictureItem(address(u"2.png"_s), 2, QString(), 12)
                                                      + pictureItem(address(u"3.png"_s), 3, QString(), 13)));
    CallCounts *result = outcome();
    start<Net_WK_GetHandlePat>(result->success(), result->failure());
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    QCOMPARE(result->failures, 1);
    // Let everything still open be answered, then count again: the failure must be reported once,
    // not once more for a later picture.
    QVERIFY(allAnswered());
    QCOMPARE(result->calls(), 1);
    // The batch already describes the new questions.
    QCOMPARE(V::WK_HandlePat_Num, 3);
    QCOMPARE(V::WK_HandlePat_Id, (QList<int>{1, 2, 3}));
    QStringList paths;
    for (const RecordedRequest &request : m_service->requests()) {
        if (request.path.startsWith(u"/pictures/"_s))
            paths << request.path;
    }
    // Qt asks once more for a GET whose connection dropped.
    paths.removeDuplicates();
    QCOMPARE(paths, (QStringList{u"/pictures/1.png"_s, u"/pictures/2.png"_s}));
}

void TestWkRegisterRequests::registerOnTheWire()
{
    m_service->script(RegisterTag, StandInReply::success());
    // Five entries for three sent ones, with a different mix of subject, type and answer in each,
    // so a value taken from the wrong index or list changes the text.
    setBatch({1, 2, 4, 3, 1}, {0, 1, 5, 2, 0}, {3, 1, -1, -1, 0});
    // The < has to arrive as &lt; or the request would no longer be well-formed XML.
    V::WK_HandlePat_Explain[0] = u"a<b"_s;
    CallCounts *result = outcome();
    // The pupil left at the fourth picture: three are sent.
    start<Net_WK_HandleExam>(3, result->success(), result->failure());
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    QCOMPARE(result->successes, 1);
    const QList<RecordedRequest> requests = sent(RegisterTag);
    QCOMPARE(requests.size(), 1);
    // The whole text is compared, so the order of the elements counts as well. Empty texts keep
    // their elements, -1 is sent as it is, and the topics 204 and 205 do not appear.
    QCOMPARE(requests.first().rawXml,
             u"<user.CT_UpdateTopics><uid>ss-4</uid>"
             "<item><topicid>201</topicid><course>1</course><questiontype>0</questiontype><answer>3</answer>"
             "<dcrbtxt>a&lt;b</dcrbtxt><knowledge></knowledge></item>"
             "<item><topicid>202</topicid><course>2</course><questiontype>1</questiontype><answer>1</answer>"
             "<dcrbtxt></dcrbtxt><knowledge></knowledge></item>"
             "<item><topicid>203</topicid><course>4</course><questiontype>5</questiontype><answer>-1</answer>"
             "<dcrbtxt></dcrbtxt><knowledge></knowledge></item>"
             "</user.CT_UpdateTopics>"_s);
}

void TestWkRegisterRequests::registerMovesTheCounts_data()
{
    QTest::addColumn<QList<int>>("subjects");
    QTest::addColumn<int>("handled");
    QTest::addColumn<QString>("after"); // undealt, then the four subjects' totals

    // Worked from "5 10 20 30 40": three handled leave 5 - 3 = 2 undealt, two go to subject 1 (12)
    // and one to subject 2 (21).
    QTest::newRow("subjects 1, 1 and 2") << QList<int>{1, 1, 2} << 3 << u"2 12 21 30 40"_s;
    // The first two entries count, subjects 3 and 4: 30 + 1 = 31 and 40 + 1 = 41. The three
    // entries for subject 1 lie beyond the handled number and leave its 10 alone.
    QTest::newRow("two of five") << QList<int>{3, 4, 1, 1, 1} << 2 << u"3 10 20 31 41"_s;
    // The server listed more than the overview counted.
    QTest::newRow("below zero") << QList<int>{1, 1, 1, 1, 1, 1, 1} << 7 << u"-2 17 20 30 40"_s;
}

void TestWkRegisterRequests::registerMovesTheCounts()
{
    QFETCH(QList<int>, subjects);
    QFETCH(int, handled);
    QFETCH(QString, after);
    m_service->script(RegisterTag, StandInReply::success());
    // Types and answers are the same throughout, as the counts depend on the subjects and the
    // handled number alone.
    setBatch(subjects, QList<int>(subjects.size(), 2), QList<int>(subjects.size(), -1));
    CallCounts *result = outcome();
    // Filled by the callback through a reference, so it has to live until the wait below is over.
    QString seen;
    // Moved before the caller hears.
    start<Net_WK_HandleExam>(handled, [result, &seen] {
        ++result->successes;
        seen = counts();
    }, result->failure());
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    QCOMPARE(result->successes, 1);
    // Compares what the callback saw, not the counts as they are now; counts moved only after the
    // callback would fail here.
    QCOMPARE(seen, after);
    QCOMPARE(sent(RegisterTag).first().rawXml.count(u"<item>"_s), handled);
}

void TestWkRegisterRequests::registerFailureKeepsTheCounts_data()
{
    QTest::addColumn<StandInReply>("reply");
    QTest::newRow("refused") << StandInReply::refused(u"不行"_s);
    QTest::newRow("connection dropped") << StandInReply::dropConnection();
    QTest::newRow("garbage") << StandInReply::garbage();
}

void TestWkRegisterRequests::registerFailureKeepsTheCounts()
{
    QFETCH(StandInReply, reply);
    m_service->script(RegisterTag, reply);
    // Had these three been counted, the result would be "2 12 21 30 40"; the check below expects
    // the start values instead.
    setBatch({1, 1, 2}, {0, 0, 0}, {0, 0, 0});
    CallCounts *result = outcome();
    start<Net_WK_HandleExam>(3, result->success(), result->failure());
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    QCOMPARE(result->failures, 1);
    QCOMPARE(counts(), u"5 10 20 30 40"_s);
}

// Supplies main for this test program. The moc file follows because the Q_OBJECT class is declared
// in this source file.
QUELVA_TEST_MAIN(TestWkRegisterRequests)
#include "tst_wk_register_requests.moc"
