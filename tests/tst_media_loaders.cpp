#include "Platform/Clock.h"
#include "Public/Net/Net_Loader_Picture.h"
#include "Public/Net/Net_Loader_Sound.h"
#include "common/Settings.h"
#include "standin/StandInService.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"

#include <QBuffer>
#include <QImage>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The first bytes of an MPEG audio file: a frame header, then silence.
const QByteArray Mp3 = QByteArray::fromHex("fff3400400000000") + QByteArray(200, '\0');

// PNG is lossless, so a test can compare a decoded pixel exactly, and the unequal sides would show
// a swap of width and height.
QByteArray png()
{
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// What one loader called, and whether any call came before its constructor
// returned.
struct Calls
{
    // Calls are kept in order and never dropped, so a second callback seen by the time of a
    // comparison makes it fail against a one-entry list.
    QStringList events;
    bool constructed = false;
    bool early = false;
    // Both callbacks hold a pointer to this record, so it must outlive the loader and must not
    // move. The tests declare Calls before the loader, which makes it the later of the two to be
    // destroyed.
    Callback ok() { return [this] { note(u"ok"_s); }; }
    Callback failed() { return [this] { note(u"failed"_s); }; }
    void note(const QString &event)
    {
        // Stays set: one call made while constructed is still false marks the whole run as early.
        early = early || !constructed;
        events << event;
    }
};

} // namespace

class TestMediaLoaders : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // QtTest runs this before each data row too, so request counts and requests().first() speak of
    // the current row alone.
    void init() { m_service->clear(); }

    void addressEncoded_data();
    void addressEncoded();
    void builtUrlGoesOutAsBuilt();
    void soundLoaded();
    void soundNotLoaded_data();
    void soundNotLoaded();
    void pictureLoaded();
    void pictureNotLoaded_data();
    void pictureNotLoaded();
    void unanswerableLoadsEndAtTheTimeout();

private:
    QString url(const QString &path) const { return m_service->baseUrl() + path; }
    // %1 in an address stands for the service's host and port.
    QString withHost(const QString &address) const
    {
        // An address without the mark is returned as it is, since arg() prints a warning when it
        // finds nothing to replace.
        return address.contains(u"%1"_s) ? address.arg(u"127.0.0.1:%1"_s.arg(m_service->port())) : address;
    }
    // The flag is set only after make_unique has returned, so a callback run inside the
    // constructor is noted as early. The record comes in by reference because the callbacks point
    // at it.
    template<class Loader>
    std::unique_ptr<Loader> load(Calls &calls, const QString &address)
    {
        auto loader = std::make_unique<Loader>(address, calls.ok(), calls.failed());
        calls.constructed = true;
        return loader;
    }

    StandInService *m_service = nullptr;
    TestClock *m_clock = nullptr;
};

void TestMediaLoaders::initTestCase()
{
    // The time-outs run on a clock that moves only when told.
    m_clock = TestSupport::setUpDevices(TestSupport::Device::Settings | TestSupport::Device::Clock).clock;
    // Small caps, so a body past one is soon made.
    Settings settings = Settings::current();
    settings.soundMaxBytes = 64 * 1024;
    settings.pictureMaxBytes = 64 * 1024;
    Settings::setCurrent(settings);
    // The caps must be in place first, because the service is given the settings current at this
    // point. The test object is its parent and deletes it.
    m_service = new StandInService(Settings::current(), this);
    QVERIFY(m_service->listen());
}

// Each row pairs an address as a caller writes it with the bytes expected on the wire. A percent
// sign counts as a plain character, so wk%E4 goes out as wk%25E4.
void TestMediaLoaders::addressEncoded_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QByteArray>("encoded");
    QTest::newRow("Chinese text as UTF-8")
        << u"/soft/txt2audio.php?tex=中国"_s << QByteArray("/soft/txt2audio.php?tex=%E4%B8%AD%E5%9B%BD");
    QTest::newRow("a percent escape escaped again") << u"/lib/wkword/wk%E4.mp3"_s << QByteArray("/lib/wkword/wk%25E4.mp3");
    QTest::newRow("blank") << u"/lib/a b.mp3"_s << QByteArray("/lib/a%20b.mp3");
    QTest::newRow("reserved and unreserved kept")
        << u"/x-y_z.php?a=1&b=2;c=$,+:@!~*'()"_s << QByteArray("/x-y_z.php?a=1&b=2;c=$,+:@!~*'()");
    QTest::newRow("others escaped")
        << u"/q?t=[\"<>\\^`{|}]"_s << QByteArray("/q?t=%5B%22%3C%3E%5C%5E%60%7B%7C%7D%5D");
    QTest::newRow("tone mark") << u"/lib/pinyin/danzi/dé.mp3"_s << QByteArray("/lib/pinyin/danzi/d%C3%A9.mp3");
}

void TestMediaLoaders::addressEncoded()
{
    QFETCH(QString, address);
    QFETCH(QByteArray, encoded);
    QCOMPARE(Net_Loader_Sound::encodeAddress(address), encoded);

    // And so it goes out on the wire.
    const QByteArray path = encoded.split('?').first();
    // Replies are scripted under the decoded path, so the expected bytes are decoded once here:
    // wk%25E4.mp3 is scripted as wk%E4.mp3.
    m_service->scriptPath(QUrl::fromPercentEncoding(path), StandInReply::raw(Mp3, "audio/mpeg"));
    Calls calls;
    const auto loader = load<Net_Loader_Sound>(calls, url(address));
    QTRY_COMPARE(calls.events, QStringList{u"ok"_s});
    const QList<RecordedRequest> requests = m_service->requests();
    QCOMPARE(requests.size(), 1);
    QByteArray wire = requests.first().rawPath;
    if (encoded.contains('?'))
        wire += '?' + requests.first().rawQuery;
    QCOMPARE(wire, encoded);
}

void TestMediaLoaders::builtUrlGoesOutAsBuilt()
{
    // A query value encoded whole by its caller, delimiters included, is
    // not encoded again.
    QUrl built(url(u"/soft/txt2audio.php"_s));
    // StrictMode takes the escapes as given. Encoding them again would turn %26 into %2526, while
    // sending them decoded would let & end the value early.
    built.setQuery(u"tex=%E7%9A%84%26%3D%23%2B%25"_s, QUrl::StrictMode);
    m_service->scriptPath(u"/soft/txt2audio.php"_s, StandInReply::raw(Mp3, "audio/mpeg"));
    Calls calls;
    Net_Loader_Sound loader(built, calls.ok(), calls.failed());
    calls.constructed = true;
    QTRY_COMPARE(calls.events, QStringList{u"ok"_s});
    QCOMPARE(m_service->requests().size(), 1);
    QCOMPARE(m_service->requests().first().rawQuery, QByteArray("tex=%E7%9A%84%26%3D%23%2B%25"));
    QCOMPARE(m_service->requests().first().query.queryItemValue(u"tex"_s, QUrl::FullyDecoded), u"的&=#+%"_s);
}

void TestMediaLoaders::soundLoaded()
{
    const QByteArray tagged = QByteArray("ID3") + QByteArray(100, '\1');
    m_service->scriptPath(u"/lib/wkword/wk一.mp3"_s, StandInReply::raw(tagged, "audio/mpeg"));
    Calls calls;
    const auto loader = load<Net_Loader_Sound>(calls, url(u"/lib/wkword/wk一.mp3"_s));
    // The event loop has not run since the constructor returned, so no reply can have been taken
    // in yet.
    QVERIFY(loader->sound_Loader.isNull());
    QTRY_COMPARE(calls.events, QStringList{u"ok"_s});
    QVERIFY(!calls.early);
    QCOMPARE(loader->sound_Loader.bytes(), tagged);
}

// The shared mp3 reply is one that loads, so the rows using it must fail for another reason: the
// host, the status or the address.
void TestMediaLoaders::soundNotLoaded_data()
{
    QTest::addColumn<QString>("address"); // %1 stands for the service's host and port
    QTest::addColumn<StandInReply>("reply");
    const StandInReply mp3 = StandInReply::raw(Mp3, "audio/mpeg");
    QTest::newRow("unreachable host") << u"http://127.0.0.1:1/a.mp3"_s << mp3;
    QTest::newRow("not found") << u"http://%1/missing.mp3"_s << StandInReply();
    QTest::newRow("an error page") << u"http://%1/a.mp3"_s << StandInReply::raw("<html>busy</html>", "text/html");
    QTest::newRow("empty body") << u"http://%1/a.mp3"_s << StandInReply::raw(QByteArray(), "audio/mpeg");
    QTest::newRow("server error") << u"http://%1/a.mp3"_s << mp3.withStatus(500);
    QTest::newRow("dropped") << u"http://%1/a.mp3"_s << StandInReply::dropConnection();
    // This row and the next stream 512 MiB against a cap of 64 KiB and differ only in whether the
    // length is declared, so the cap has to work from received bytes as well as from a header.
    QTest::newRow("past the sound cap")
        << u"http://%1/a.mp3"_s << StandInReply::streamed(Mp3, QByteArray(4096, '\1'), 512LL * 1024 * 1024, false, "audio/mpeg");
    QTest::newRow("declared past the sound cap")
        << u"http://%1/a.mp3"_s << StandInReply::streamed(Mp3, QByteArray(4096, '\1'), 512LL * 1024 * 1024, true, "audio/mpeg");
    QTest::newRow("local file") << u"file:///etc/hostname"_s << mp3;
    QTest::newRow("empty address") << QString() << mp3;
}

void TestMediaLoaders::soundNotLoaded()
{
    QFETCH(QString, address);
    QFETCH(StandInReply, reply);
    m_service->scriptPath(u"/a.mp3"_s, reply);
    Calls calls;
    const auto loader = load<Net_Loader_Sound>(calls, withHost(address));
    QTRY_COMPARE(calls.events, QStringList{u"failed"_s});
    QVERIFY(!calls.early);
    QVERIFY(loader->sound_Loader.isNull());
    if (reply.kind() == StandInReply::Kind::Streamed) {
        // The service may notice the closed connection only after the loader has reported its
        // failure, hence the polling.
        QTRY_VERIFY(m_service->streams().last().over);
        // The bound is loose, an eighth of the reply, because bytes already under way are counted
        // beyond the cap. It still proves that the transfer was broken off.
        QVERIFY(m_service->streams().last().sent < reply.size() / 8);
    }
}

void TestMediaLoaders::pictureLoaded()
{
    m_service->scriptPath(u"/pic/q1.png"_s, StandInReply::raw(png(), "image/png"));
    Calls calls;
    const auto loader = load<Net_Loader_Picture>(calls, url(u"/pic/q1.png"_s));
    QTRY_COMPARE(calls.events, QStringList{u"ok"_s});
    QVERIFY(!calls.early);
    QCOMPARE(loader->bitmap_Picture.size(), QSize(3, 2));
    // Pixel (2, 1) is the last of a 3 by 2 picture, so the decoding reached its end.
    QCOMPARE(loader->bitmap_Picture.pixelColor(2, 1), QColor(Qt::red));
    QCOMPARE(m_service->requests().size(), 1);
    QCOMPARE(m_service->requests().first().rawPath, QByteArray("/pic/q1.png"));
}

void TestMediaLoaders::pictureNotLoaded_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<StandInReply>("reply");
    QTest::newRow("a text body") << u"http://%1/pic/q1.png"_s << StandInReply::raw("just text", "text/plain");
    QTest::newRow("a text body served as a picture")
        << u"http://%1/pic/q1.png"_s << StandInReply::raw("just text", "image/png");
    // Thirty bytes hold the 8-byte signature and most of the 25-byte header chunk, so the body
    // starts like a PNG but has no pixel data.
    QTest::newRow("a cut picture") << u"http://%1/pic/q1.png"_s << StandInReply::raw(png().left(30), "image/png");
    QTest::newRow("not found") << u"http://%1/pic/none.png"_s << StandInReply();
    QTest::newRow("unreachable host") << u"http://127.0.0.1:1/pic/q1.png"_s << StandInReply();
    // The stream opens with a whole, valid picture, so only its size can make this load fail.
    QTest::newRow("past the picture cap")
        << u"http://%1/pic/q1.png"_s << StandInReply::streamed(png(), QByteArray(4096, '\0'), 512LL * 1024 * 1024, false, "image/png");
}

void TestMediaLoaders::pictureNotLoaded()
{
    QFETCH(QString, address);
    QFETCH(StandInReply, reply);
    m_service->scriptPath(u"/pic/q1.png"_s, reply);
    Calls calls;
    const auto loader = load<Net_Loader_Picture>(calls, withHost(address));
    QTRY_COMPARE(calls.events, QStringList{u"failed"_s});
    QVERIFY(!calls.early);
    QVERIFY(loader->bitmap_Picture.isNull());
}

void TestMediaLoaders::unanswerableLoadsEndAtTheTimeout()
{
    m_service->scriptPath(u"/a.mp3"_s, StandInReply::neverAnswer());
    m_service->scriptPath(u"/pic/q1.png"_s, StandInReply::streamed(png().left(20), "\0", 64, true, "image/png")
                                               .delayed(24 * 3600 * 1000));
    Calls sound;
    Calls picture;
    const auto soundLoader = load<Net_Loader_Sound>(sound, url(u"/a.mp3"_s));
    const auto pictureLoader = load<Net_Loader_Picture>(picture, url(u"/pic/q1.png"_s));
    // Both requests must have reached the service before the clock moves; otherwise a load could
    // time out without having been sent.
    QTRY_COMPARE(m_service->requests().size(), 2);
    // One millisecond short of the limit nothing may have ended. Both loaders were built at the
    // same clock time, so the next millisecond ends both.
    m_clock->advance(quint32(Settings::current().mediaTimeoutMs - 1));
    QCOMPARE(sound.events, QStringList());
    QCOMPARE(picture.events, QStringList());
    m_clock->advance(1);
    // Compared without polling: the time-outs fire inside advance().
    QCOMPARE(sound.events, QStringList{u"failed"_s});
    QCOMPARE(picture.events, QStringList{u"failed"_s});
}

QUELVA_TEST_MAIN(TestMediaLoaders)
#include "tst_media_loaders.moc"
