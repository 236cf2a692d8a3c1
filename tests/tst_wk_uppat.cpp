// The upload of the pending pictures over loopback: each picture's POST as
// it goes on the wire (address, query, body, content type), the request
// that makes undealt questions of them, the ids a registration gets, and
// what every kind of failure leaves: nothing more sent, the undealt total
// as it was, the pending pictures kept, the back key given back.
#include "DivozOdedur/Net/Net_WK_UpPat.h"
#include "DivozOdedur/Var_DivozOdedur.h"
#include "Platform/Clock.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "common/Settings.h"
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
// TimeoutMs goes to the fixture's setUp() for every test; WaitMs bounds each wait in real time, so
// it only matters when something fails to arrive.
constexpr int TimeoutMs = 400;
constexpr int WaitMs = 5000;
const QString UndealTag = u"user.CT_UplTopic4Undeal"_s;

// Each shade gives different bytes: shade 0 is 40 pixels wide with red 0, shade 2 is 42 wide with
// red 80. A picture posted twice or out of order therefore fails the body comparison in
// onTheWire().
QByteArray jpeg(int shade)
{
    QImage image(40 + shade, 30, QImage::Format_RGB32);
    // The modulo keeps red within QColor's 0 to 255 for larger shades too.
    image.fill(QColor(shade * 40 % 256, 90, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 80);
    return bytes;
}

// `count` pending pictures, their strokes from `gestures` ("" past its end).
void setPending(int count, const QStringList &gestures = {})
{
    // The count and the three lists belong together: entry i of each list is the same picture, so
    // they are always refilled as one.
    V::WK_UnHandlePat_Num = count;
    V::WK_UnHandlePat_Picture.clear();
    V::WK_UnHandlePat_Picture_Data.clear();
    V::WK_UnHandlePat_Gestures.clear();
    for (int i = 0; i < count; ++i) {
        V::WK_UnHandlePat_Picture_Data.append(jpeg(i));
        // Decoded from the encoded bytes rather than kept from the drawn image, so the picture and
        // its data agree in every pixel, JPEG losses included.
        V::WK_UnHandlePat_Picture.append(QImage::fromData(V::WK_UnHandlePat_Picture_Data.last()));
        // value() gives an empty string past the end of the list where at() would assert, so
        // callers may pass fewer gestures than pictures or none.
        V::WK_UnHandlePat_Gestures.append(gestures.value(i));
    }
}

// The XML expected for one picture in the undealt request; item(501, "") gives an imgid of 501 and
// an imgdeal element that is present but empty.
QString item(int imgId, const QString &imgdeal)
{
    return u"<item><imgid>%1</imgid><imgdeal>%2</imgdeal></item>"_s.arg(imgId).arg(imgdeal);
}
} // namespace

// Every test takes the same path: fill the pending pictures, script the service's replies, start
// the run with upload(), wait for its callback, then compare the requests and the static fields of
// V. Those statics outlive a test, which is why init() sets them afresh.
class TestWkUpPat : public QObject, private RequestFixture<CallCounts>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void onTheWire_data();
    void onTheWire();
    void registrationIds_data();
    void registrationIds();
    void secondPictureRefused();
    void failures_data();
    void failures();
    void pictureReplyPastItsCap();
    void pictureNeverAnswered();
    void backKeyOffWhileSending();

private:
    CallCounts *upload(int type);

    // Set once in initTestCase() and shared by all tests; pictureNeverAnswered() moves it to reach
    // the request timeout without waiting for it.
    TestClock *m_clock = nullptr;
};

void TestWkUpPat::initTestCase()
{
    using TestSupport::Device;
    m_clock = TestSupport::setUpDevices(Device::Settings | Device::BackKey | Device::AppState | Device::Clock).clock;
}

void TestWkUpPat::init()
{
    // If this fails, QtTest skips the test function itself.
    QVERIFY(setUp(TimeoutMs));
    signIn(u"ss-9"_s);
    Var_Basic::User_Id = 12345;
    Var_Basic::System_Type = 1;
    // The starting total against which runs are measured: a success with three pictures must leave
    // 7, a failure must leave 4.
    V::WK_UnHandlePat_TotalNum = 4;
    V::WK_HandlePat_Num = 0;
    // Marker values that no scripted reply contains. Finding 7,7 and 8,8 afterwards proves that
    // the run wrote neither list.
    V::WK_HandlePat_Id = {7, 7};
    V::WK_HandlePat_Picture_Id = {8, 8};
    Ass_Android_Back::FunRegister();
}

void TestWkUpPat::cleanup()
{
    QVERIFY(waitEnded(WaitMs));
    tearDown();
}

// Starts a run and returns at once; the outcome is filled in later, while the test waits with the
// event loop running. Type 1 stores the ids it receives in WK_HandlePat_Id and
// WK_HandlePat_Picture_Id, type 0 leaves both alone.
CallCounts *TestWkUpPat::upload(int type)
{
    CallCounts *result = outcome();
    start<Net_WK_UpPat>(type, result->success(), result->failure());
    return result;
}

void TestWkUpPat::onTheWire_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("gestures");

    QTest::newRow("one picture with strokes") << 1 << QStringList{u"12.5*600*35,40,38,41,44,43|20*900*300,120,310,120"_s};
    // A picture whose white-out recorded no stroke goes with an empty imgdeal.
    QTest::newRow("three, the second without strokes")
        << 3 << QStringList{u"5*600*1,2,3,4"_s, QString(), u"20*600*9,9,10,10"_s};
}

void TestWkUpPat::onTheWire()
{
    QFETCH(int, count);
    QFETCH(QStringList, gestures);
    setPending(count, gestures);
    QStringList ids;
    for (int i = 0; i < count; ++i)
        ids << QString::number(71 + i);
    // One id for each picture, "71,72,73" for three, because a list shorter than the pictures
    // makes a type 1 run fail.
    m_service->script(UndealTag, StandInReply::success(u"<id>%1</id>"_s.arg(ids.join(u','))));
    CallCounts *result = upload(0);
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    QCOMPARE(result->successes, 1);

    QList<RecordedRequest> posts;
    // The undealt request is recorded in the same list, so the posts are picked out by their path.
    for (const RecordedRequest &request : m_service->requests()) {
        if (request.path == StandInService::picturePath())
            posts.append(request);
    }
    QCOMPARE(posts.size(), count);
    QString items;
    for (int i = 0; i < count; ++i) {
        QCOMPARE(posts.at(i).method, QByteArray("POST"));
        // Base64 of "12345" and of "1", as they are, unencoded.
        QCOMPARE(posts.at(i).rawQuery, QByteArray("uid=MTIzNDU=&imgexistflag=MQ=="));
        // The body is the JPEG data byte for byte, with no form fields around it, although the
        // content type is that of a form.
        QCOMPARE(posts.at(i).rawBody, V::WK_UnHandlePat_Picture_Data.at(i));
        QCOMPARE(posts.at(i).contentType, QByteArray("application/x-www-form-urlencoded"));
        // The service numbers pictures from 501 in the order they arrive. Expecting 501 + i beside
        // gesture i checks that each picture's strokes stay with its own id.
        items += item(501 + i, gestures.value(i));
    }
    const QList<RecordedRequest> undeal = sent(UndealTag);
    QCOMPARE(undeal.size(), 1);
    // The whole text is compared, so element order counts as well. The two-argument arg() fills
    // both places in one pass and never looks for markers inside the inserted strokes.
    QCOMPARE(undeal.first().rawXml, u"<%1><uid>ss-9</uid>%2</%1>"_s.arg(UndealTag, items));
    QCOMPARE(V::WK_UnHandlePat_TotalNum, 4 + count);
    // Type 0 reads nothing of the reply.
    QCOMPARE(V::WK_HandlePat_Id, (QList<int>{7, 7}));
    QCOMPARE(V::WK_HandlePat_Picture_Id, (QList<int>{8, 8}));
    // The pending pictures are the run's, untouched.
    QCOMPARE(V::WK_UnHandlePat_Num, count);
}

void TestWkUpPat::registrationIds_data()
{
    QTest::addColumn<QString>("idText");
    QTest::addColumn<QList<int>>("ids");

    QTest::newRow("two ids") << u"71,72"_s << QList<int>{71, 72};
    // Surplus ids are dropped, not treated as an error: of 81,82,83 the two pictures take 81 and
    // 82.
    QTest::newRow("more ids than pictures") << u"81,82,83"_s << QList<int>{81, 82};
}

void TestWkUpPat::registrationIds()
{
    QFETCH(QString, idText);
    QFETCH(QList<int>, ids);
    setPending(2);
    V::WK_HandlePat_Num = 2;
    // The markers from init() are removed here, so whatever the lists hold afterwards came from
    // this run.
    V::WK_HandlePat_Id.clear();
    V::WK_HandlePat_Picture_Id.clear();
    m_service->script(UndealTag, StandInReply::success(u"<id>%1</id>"_s.arg(idText)));
    CallCounts *result = upload(1);
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    QCOMPARE(result->successes, 1);
    QCOMPARE(V::WK_HandlePat_Id, ids);
    QCOMPARE(V::WK_HandlePat_Picture_Id, (QList<int>{501, 502}));
    // Type 1 raises the undealt total just as type 0 does: 4 + 2.
    QCOMPARE(V::WK_UnHandlePat_TotalNum, 6);
}

void TestWkUpPat::secondPictureRefused()
{
    setPending(3);
    // The service keeps only what decodes as a JPEG.
    V::WK_UnHandlePat_Picture_Data[1] = QByteArray("\xff\xd8\xff\xe0 not a picture");
    // Scripted to succeed, so that its absence below shows the run stopped at the picture.
    m_service->script(UndealTag, StandInReply::success(u"<id>1,2,3</id>"_s));
    CallCounts *result = upload(1);
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    QVERIFY(allAnswered());
    QCOMPARE(result->failures, 1);
    int posts = 0;
    for (const RecordedRequest &request : m_service->requests())
        posts += request.path == StandInService::picturePath() ? 1 : 0;
    // Pictures go one after another: the second was sent and refused, the third never left, and
    // only the first is stored.
    QCOMPARE(posts, 2);
    QCOMPARE(m_service->pictures().size(), 1);
    QCOMPARE(sent(UndealTag).size(), 0);
    QCOMPARE(V::WK_UnHandlePat_TotalNum, 4);
    QCOMPARE(V::WK_UnHandlePat_Num, 3);
    // The first picture had already been accepted, yet a type 1 run that fails later writes no ids
    // at all.
    QCOMPARE(V::WK_HandlePat_Id, (QList<int>{7, 7}));
    QCOMPARE(Ass_Android_Back::int_Android_Status, 1);
}

void TestWkUpPat::failures_data()
{
    QTest::addColumn<int>("type");
    // An invalid QVariant leaves the picture path to the service's normal handling, so the run
    // gets as far as the undealt request.
    QTest::addColumn<QVariant>("pictureReply"); // StandInReply for the picture path, or none
    QTest::addColumn<QVariant>("undealReply");
    // Tells the two stages apart: false when the run must end at a picture, true when the undealt
    // request itself is what fails.
    QTest::addColumn<bool>("undealSent");

    const QVariant none;
    const QVariant ok = QVariant::fromValue(StandInReply::success(u"<id>1,2</id>"_s));
    QTest::newRow("picture reply garbage") << 0 << QVariant::fromValue(StandInReply::garbage()) << ok << false;
    QTest::newRow("picture reply success 0")
        << 0 << QVariant::fromValue(StandInReply::refused(u"no"_s)) << ok << false;
    QTest::newRow("picture reply without imgid") << 1 << QVariant::fromValue(StandInReply::success()) << ok << false;
    QTest::newRow("picture reply with a word for imgid")
        << 1 << QVariant::fromValue(StandInReply::success(u"<imgid>abc</imgid>"_s)) << ok << false;
    QTest::newRow("picture reply short by its filler")
        << 0 << QVariant::fromValue(StandInReply::raw("AbCdEf")) << ok << false;
    // The body alone would be a valid answer with an imgid, so the status 500 is the only reason
    // to fail.
    QTest::newRow("picture reply an HTTP error")
        << 0 << QVariant::fromValue(StandInReply::success(u"<imgid>5</imgid>"_s).withStatus(500)) << ok << false;
    QTest::newRow("picture connection dropped")
        << 0 << QVariant::fromValue(StandInReply::dropConnection()) << ok << false;
    QTest::newRow("undealt refused") << 0 << none << QVariant::fromValue(StandInReply::refused(u"no"_s)) << true;
    // One id for two pictures is a failure, whereas registrationIds() accepts three for two.
    QTest::newRow("undealt id shorter than the pictures")
        << 1 << none << QVariant::fromValue(StandInReply::success(u"<id>71</id>"_s)) << true;
    // A type 0 run also fails when the reply has no id, even though it stores none on success.
    QTest::newRow("undealt without id") << 0 << none << QVariant::fromValue(StandInReply::success()) << true;
    QTest::newRow("undealt id not numbers")
        << 1 << none << QVariant::fromValue(StandInReply::success(u"<id>a,b</id>"_s)) << true;
}

void TestWkUpPat::failures()
{
    QFETCH(int, type);
    QFETCH(QVariant, pictureReply);
    QFETCH(QVariant, undealReply);
    QFETCH(bool, undealSent);
    setPending(2);
    V::WK_HandlePat_Num = 2;
    if (pictureReply.isValid())
        m_service->scriptPath(StandInService::picturePath(), pictureReply.value<StandInReply>());
    m_service->script(UndealTag, undealReply.value<StandInReply>());
    CallCounts *result = upload(type);
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    QVERIFY(allAnswered());
    QCOMPARE(result->failures, 1);
    QCOMPARE(sent(UndealTag).size(), undealSent ? 1 : 0);
    // The total moves only on full success, even when both pictures were accepted and just the
    // undealt request failed.
    QCOMPARE(V::WK_UnHandlePat_TotalNum, 4);
    QCOMPARE(V::WK_UnHandlePat_Num, 2);
    QCOMPARE(V::WK_HandlePat_Id, (QList<int>{7, 7}));
    QCOMPARE(V::WK_HandlePat_Picture_Id, (QList<int>{8, 8}));
    QCOMPARE(Ass_Android_Back::int_Android_Status, 1);
}

void TestWkUpPat::pictureReplyPastItsCap()
{
    setPending(2);
    constexpr qint64 Size = 64 * 1024 * 1024;
    m_service->scriptPath(StandInService::picturePath(), StandInReply::streamed("x", "y", Size, false));
    m_service->script(UndealTag, StandInReply::success(u"<id>1,2</id>"_s));
    CallCounts *result = upload(0);
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    QCOMPARE(result->failures, 1);
    // Let go of long before the end.
    QTRY_VERIFY_WITH_TIMEOUT(!m_service->streams().isEmpty() && m_service->streams().first().over, WaitMs);
    // Under 32 of the 64 MiB went out, so the reply was cut off while streaming and not read to
    // its end and then rejected.
    QVERIFY(m_service->streams().first().sent < Size / 2);
    // A single stream means that the second picture was never posted.
    QCOMPARE(m_service->streams().size(), 1);
    QCOMPARE(sent(UndealTag).size(), 0);
    QCOMPARE(V::WK_UnHandlePat_TotalNum, 4);
}

void TestWkUpPat::pictureNeverAnswered()
{
    setPending(2);
    m_service->scriptPath(StandInService::picturePath(), StandInReply::neverAnswer());
    CallCounts *result = upload(0);
    // The request must have reached the service before the clock moves; otherwise the advance
    // could pass before there is a timeout to run out.
    QTRY_VERIFY_WITH_TIMEOUT(!m_service->requests().isEmpty(), WaitMs);
    QCOMPARE(result->calls(), 0);
    m_clock->advance(quint32(Settings::current().requestTimeoutMs));
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    QCOMPARE(result->failures, 1);
    // One request for two pending pictures: the timed-out one is not repeated and the next is not
    // tried.
    QCOMPARE(m_service->requests().size(), 1);
    QCOMPARE(sent(UndealTag).size(), 0);
    QCOMPARE(V::WK_UnHandlePat_TotalNum, 4);
}

void TestWkUpPat::backKeyOffWhileSending()
{
    setPending(1);
    // The delay keeps the run in progress while the back key's state is looked at.
    m_service->scriptPath(StandInService::picturePath(), StandInReply::success(u"<imgid>5</imgid>"_s).delayed(100));
    m_service->script(UndealTag, StandInReply::success(u"<id>9</id>"_s));
    int backs = 0;
    Ass_Android_Back::FunAss([&backs] { ++backs; });
    CallCounts *result = upload(0);
    // Checked before the event loop runs again, so starting the upload must itself switch the key
    // off, not some later step.
    QCOMPARE(Ass_Android_Back::int_Android_Status, 0);
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    QCOMPARE(result->successes, 1);
    QCOMPARE(Ass_Android_Back::int_Android_Status, 1);
    // The handler holds a reference to the local counter and has to be replaced before this
    // function returns.
    Ass_Android_Back::FunAss({});
}

QUELVA_TEST_MAIN(TestWkUpPat)
#include "tst_wk_uppat.moc"
