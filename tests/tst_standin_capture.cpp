// The demo service's side of question capture over real HTTP: the picture
// endpoint keeps a JPEG only when it decodes and answers its picture id
// scrambled; user.CT_UplTopic4Undeal makes undealt questions of stored
// pictures only, which the overview then counts.
#include "Public/Net/ReplyEnvelope.h"
#include "Public/Net/RequestEnvelope.h"
#include "common/Settings.h"
#include "standin/DemoBook.h"
#include "standin/HomeworkPhotos.h"
#include "standin/StandInService.h"
#include "support/DemoCallFixture.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Builds the test picture in memory: one dark blue fill, 64 by 48, written by Qt's image writer
// for the given format name. The same pixels can thus be posted as "JPEG" or "PNG", so the rows
// differ in encoding alone.
QByteArray encoded(const char *format)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(QColor(0x24, 0x3a, 0x8f));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// uid=Base64("1001"), imgexistflag=Base64("1")
const QByteArray GoodQuery = "uid=MTAwMQ==&imgexistflag=MQ==";

} // namespace

// QObject has to stay the first base for moc. The fixture behind it supplies the running service,
// signIn() and call(), while post() and fetch() speak plain HTTP to the two picture addresses that
// call() does not cover.
class TestStandInCapture : public QObject, private DemoCallFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pictureKeptWhenJpeg_data();
    void pictureKeptWhenJpeg();
    void undealtQuestionsOfStoredPictures();
    void undealtRefused_data();
    void undealtRefused();
    void homeworkPhotosForThePicker();

private:
    ReplyEnvelope post(const QByteArray &query, const QByteArray &body);
    int undealtCount(const QString &session);
    QByteArray fetch(const QString &address);

    std::unique_ptr<QNetworkAccessManager> m_network;
};

void TestStandInCapture::initTestCase()
{
    // The settings have to be in place before the first test, because post() reads scrambleShift
    // from them to unscramble the picture endpoint's reply.
    TestSupport::setUpDevices(TestSupport::Device::Settings);
}

void TestStandInCapture::init()
{
    // Each test function and data row gets its own service, which lets the tests count stored
    // pictures from zero.
    QVERIFY(startDemo());
    m_network = std::make_unique<QNetworkAccessManager>();
}

void TestStandInCapture::cleanup()
{
    // The network manager goes first, so that its connections are closed while the service they
    // lead to still exists.
    m_network.reset();
    stopDemo();
}

// Puts the query into the address unchanged, so a row can leave out or spoil a parameter, and
// sends the picture as the raw body. A timeout of ten seconds or an HTTP error gives a default
// envelope, not a test failure here, so callers have to check what they got.
ReplyEnvelope TestStandInCapture::post(const QByteArray &query, const QByteArray &body)
{
    QNetworkRequest request(QUrl(m_service->baseUrl() + StandInService::picturePath() + u'?' + QString::fromLatin1(query)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    std::unique_ptr<QNetworkReply> reply(m_network->post(request, body));
    // The spy is attached after the request is sent but before the event loop runs again, so the
    // finished signal cannot slip past it.
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    if (!finished.wait(10000) || reply->error() != QNetworkReply::NoError)
        return {};
    return ReplyEnvelope::fromBody(reply->readAll(), Settings::current().scrambleShift);
}

// Returns the served bytes untouched, or an empty array on timeout or error. An empty result
// therefore cannot pass for a kept picture, whose body is not empty.
QByteArray TestStandInCapture::fetch(const QString &address)
{
    std::unique_ptr<QNetworkReply> reply(m_network->get(QNetworkRequest(QUrl(address))));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    if (!finished.wait(10000) || reply->error() != QNetworkReply::NoError)
        return {};
    return reply->readAll();
}

int TestStandInCapture::undealtCount(const QString &session)
{
    // Reads the count through the same overview request a client makes, so it shows what the
    // account would see and not the service's internal state.
    return call(RequestEnvelope(u"user.CT_GetFirstPage"_s).add(u"uid"_s, session)).number(u"undealcnt"_s);
}

void TestStandInCapture::pictureKeptWhenJpeg_data()
{
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("kept");

    QTest::newRow("a JPEG") << GoodQuery << encoded("JPEG") << true;
    QTest::newRow("a PNG is not a JPEG") << GoodQuery << encoded("PNG") << false;
    // The bytes open like a JPEG but hold no image, so a check of the first bytes alone would let
    // them through. The space after \xe0 matters: without it the b of "broken" would be read as a
    // further hex digit.
    QTest::newRow("a JPEG that does not decode") << GoodQuery << QByteArray("\xff\xd8\xff\xe0 broken") << false;
    QTest::newRow("no body") << GoodQuery << QByteArray() << false;
    QTest::newRow("no user id") << QByteArray("imgexistflag=MQ==") << encoded("JPEG") << false;
    QTest::newRow("a user id that is no Base64 number")
        << QByteArray("uid=YWJj&imgexistflag=MQ==") << encoded("JPEG") << false;
    // The user id and the body are the good ones, so the flag alone can cause the refusal.
    QTest::newRow("another imgexistflag") << QByteArray("uid=MTAwMQ==&imgexistflag=MA==") << encoded("JPEG") << false;
}

void TestStandInCapture::pictureKeptWhenJpeg()
{
    QFETCH(QByteArray, query);
    QFETCH(QByteArray, body);
    QFETCH(bool, kept);
    const ReplyEnvelope reply = post(query, body);
    QCOMPARE(reply.status(), kept ? ReplyEnvelope::Status::Done : ReplyEnvelope::Status::Refused);
    // Checking the store as well as the status shows that a refused picture leaves nothing behind.
    QCOMPARE(m_service->pictures().size(), kept ? 1 : 0);
    if (!kept)
        return;
    // toInt() gives 0 for text that is no number, hence the separate flag. The id must also be
    // positive, as it becomes the file name fetched below.
    bool numeric = false;
    const int imgId = reply.text(u"imgid"_s).toInt(&numeric);
    QVERIFY(numeric && imgId > 0);
    // Kept as it came, under its id.
    QCOMPARE(fetch(m_service->baseUrl() + DemoBook::uploadPath() + QString::number(imgId) + u".jpg"_s), body);
}

void TestStandInCapture::undealtQuestionsOfStoredPictures()
{
    const QString session = signIn();
    QVERIFY(!session.isEmpty());
    // The demo account may already have undealt questions, so the test compares with this count
    // and not with a fixed number.
    const int before = undealtCount(session);
    const QString first = post(GoodQuery, encoded("JPEG")).text(u"imgid"_s);
    const QString second = post(GoodQuery, encoded("JPEG")).text(u"imgid"_s);
    // The two uploads have identical bytes and must still get different ids: pictures are not
    // merged by content.
    QVERIFY(!first.isEmpty() && first != second);

    const ReplyEnvelope reply
        = call(RequestEnvelope(u"user.CT_UplTopic4Undeal"_s)
                   .add(u"uid"_s, session)
                   .addGroup(u"item"_s, {{u"imgid"_s, first}, {u"imgdeal"_s, u"12.5*600*35,40,38,41"_s}})
                   .addGroup(u"item"_s, {{u"imgid"_s, second}, {u"imgdeal"_s, QString()}}));
    QCOMPARE(reply.status(), ReplyEnvelope::Status::Done);
    // The reply joins the new question ids with commas in one field, so two items must split into
    // two different positive numbers.
    const QStringList ids = reply.text(u"id"_s).split(u',');
    QCOMPARE(ids.size(), 2);
    QVERIFY(ids.at(0).toInt() > 0 && ids.at(1).toInt() > 0 && ids.at(0) != ids.at(1));
    QCOMPARE(undealtCount(session), before + 2);
}

void TestStandInCapture::undealtRefused_data()
{
    QTest::addColumn<bool>("session");
    // The word "stored" stands in for an id that exists only once the test has uploaded a picture;
    // undealtRefused() swaps it for the real one.
    QTest::addColumn<QString>("imgid"); // "stored": a picture just stored

    QTest::newRow("no session") << false << u"stored"_s;
    QTest::newRow("a picture never stored") << true << u"99999"_s;
    QTest::newRow("no picture id") << true << QString();
}

void TestStandInCapture::undealtRefused()
{
    QFETCH(bool, session);
    QFETCH(QString, imgid);
    // Signs in even for the row without a session, because the count before and after can be read
    // only by a real account.
    const QString signedIn = signIn();
    const int before = undealtCount(signedIn);
    const QString stored = post(GoodQuery, encoded("JPEG")).text(u"imgid"_s);
    // A good item first: nothing is made unless every item names a stored picture.
    const ReplyEnvelope reply
        = call(RequestEnvelope(u"user.CT_UplTopic4Undeal"_s)
                   .add(u"uid"_s, session ? signedIn : u"nobody"_s)
                   .addGroup(u"item"_s, {{u"imgid"_s, stored}, {u"imgdeal"_s, QString()}})
                   .addGroup(u"item"_s, {{u"imgid"_s, imgid == u"stored" ? stored : imgid}, {u"imgdeal"_s, QString()}}));
    QCOMPARE(reply.status(), ReplyEnvelope::Status::Refused);
    // The first item was valid in itself, so an unchanged count shows that the request is taken
    // whole or not at all.
    QCOMPARE(undealtCount(signedIn), before);
}

void TestStandInCapture::homeworkPhotosForThePicker()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(HomeworkPhotos::write(dir.path()));
    const QStringList names = HomeworkPhotos::names();
    // A sorted copy is needed because the folder is listed by name, while names() may use another
    // order. Comparing whole lists also catches an extra or a missing file.
    QStringList sorted = names;
    sorted.sort();
    QCOMPARE(QDir(dir.path()).entryList({u"*.jpg"_s}, QDir::Files, QDir::Name), sorted);
    for (const QString &name : names) {
        QImageReader reader(QDir(dir.path()).filePath(name));
        // The format is asked for before read(), since the reader may no longer report one once
        // the image has been consumed.
        QCOMPARE(reader.format(), QByteArrayLiteral("jpeg"));
        const QImage photo = reader.read();
        QCOMPARE(photo.size(), QSize(1200, 1600));
        // Ink on the page: the printed questions and the written answers.
        int blue = 0;
        // Looks at every fourth pixel both ways, 300 by 400 samples for a 1200 by 1600 page. White
        // paper fails the red limit and black print fails the blue one, so only bluish ink counts,
        // and more than 20 hits are wanted.
        for (int y = 0; y < photo.height(); y += 4) {
            for (int x = 0; x < photo.width(); x += 4) {
                const QColor c = photo.pixelColor(x, y);
                blue += c.blue() > 120 && c.red() < 90 ? 1 : 0;
            }
        }
        QVERIFY2(blue > 20, qPrintable(QStringLiteral("%1: %2").arg(name).arg(blue)));
        // The service takes each as a question picture.
        QFile file(QDir(dir.path()).filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(post(GoodQuery, file.readAll()).status(), ReplyEnvelope::Status::Done);
    }
}

QUELVA_TEST_MAIN(TestStandInCapture)
#include "tst_standin_capture.moc"
