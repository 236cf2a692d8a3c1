/*
 * Drives the service's MP3 addresses and checks which ones are spoken, which are refused and how
 * often programs are started for them. Each test gets a service loaded with the demo and
 * listening, a network client, and a spy on process starts that begins at zero. Well-formed
 * addresses go through the client, while malformed ones and other methods are written to a bare
 * socket, so that they reach the service unaltered. The tests then compare status and body with
 * the number of processes, which tells fresh synthesis from an answer out of memory and from a
 * refusal that started nothing.
 */
#include "Public/Ass/Ass_TurnPinyin.h"
#include "standin/RecordingHost.h"
#include "standin/RecordingRequest.h"
#include "standin/StandInService.h"
#include "support/TestMain.h"
#include "support/WarningCatcher.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QtTest>

#include <memory>

// The stand-in's word recordings and text to speech over real HTTP: spoken
// by espeak-ng and lame on first request.
namespace {

using namespace Qt::StringLiterals;

struct Answer
{
    int status = 0;
    QByteArray contentType;
    QByteArray body;
};

// Accepts either an ID3 tag or a bare frame, whose sync is eleven set bits: 0xFF, then a byte with
// its top three bits set, as in 0xFB & 0xE0 == 0xE0. The quint8 casts matter because a signed char
// holding 0xFF would compare as -1.
bool isMp3(const QByteArray &body)
{
    return body.startsWith("ID3") || (body.size() >= 2 && quint8(body[0]) == 0xFF && (quint8(body[1]) & 0xE0) == 0xE0);
}

// The reading must pass through FunTurn: with its tone marks left in, the same address is expected
// to be a 404 further down.
QString characterAddress(const QString &reading)
{
    return RecordingRequest::characterPath() + Ass_TurnPinyin::FunTurn(reading) + u".mp3"_s;
}

// Percent-encoding works on the UTF-8 bytes, so 两 becomes %E4%B8%A4. The result is plain ASCII,
// which is why fromLatin1 loses nothing.
QString phraseAddress(const QString &phrase)
{
    return RecordingRequest::phrasePath() + u"wk"_s + QString::fromLatin1(QUrl::toPercentEncoding(phrase)) + u".mp3"_s;
}

} // namespace

class TestStandInRecordings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void knownWordIsMp3_data();
    void knownWordIsMp3();
    void otherAddressesNotFound_data();
    void otherAddressesNotFound();
    void textToSpeechTakesOneValue_data();
    void textToSpeechTakesOneValue();
    void textToSpeechRefused_data();
    void textToSpeechRefused();
    void recordingSpokenOnce();
    void slowSynthesisKilled();
    void missingProgramAnswers503();

private:
    Answer get(const QString &encodedTarget);
    // The request line's target exactly as given, past any client's tidying.
    Answer rawRequest(const QByteArray &method, const QByteArray &target);

    std::unique_ptr<StandInService> m_service;
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<QSignalSpy> m_processes;
};

void TestStandInRecordings::init()
{
    m_network = std::make_unique<QNetworkAccessManager>();
    m_service = std::make_unique<StandInService>();
    QVERIFY(m_service->loadDemo());
    QVERIFY(m_service->listen());
    // Attached once the service exists and before any request, so a test's count covers its own
    // processes and no earlier ones.
    m_processes = std::make_unique<QSignalSpy>(m_service->recordings(), &RecordingHost::processStarted);
}

void TestStandInRecordings::cleanup()
{
    // The spy goes first, while the service that handed out the object it watches is still there.
    m_processes.reset();
    m_service.reset();
    m_network.reset();
}

// The target must already be percent-encoded: toLatin1 would replace a Chinese character with a
// question mark, and StrictMode makes a malformed URL invalid instead of repairing it.
Answer TestStandInRecordings::get(const QString &encodedTarget)
{
    const QUrl url = QUrl::fromEncoded((m_service->baseUrl() + encodedTarget).toLatin1(), QUrl::StrictMode);
    std::unique_ptr<QNetworkReply> reply(m_network->get(QNetworkRequest(url)));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    // A reply that is already finished would not signal again, hence the check before the wait.
    // After 30 seconds without an end the empty Answer has status 0, which matches no expected
    // status.
    if (!reply->isFinished() && !finished.wait(30000))
        return {};
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
            reply->header(QNetworkRequest::ContentTypeHeader).toByteArray(), reply->readAll()};
}

Answer TestStandInRecordings::rawRequest(const QByteArray &method, const QByteArray &target)
{
    // The service runs on this thread: waited for through the event loop,
    // until the head and the body its length gives are in.
    QTcpSocket socket;
    QByteArray response;
    QSignalSpy arrived(&socket, &QIODevice::readyRead);
    socket.connectToHost(QHostAddress::LocalHost, m_service->port());
    // The connection is not up yet; the socket buffers these bytes until it is. No body and no
    // Content-Length are sent, even for a POST.
    socket.write(method + ' ' + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    Answer answer;
    for (;;) {
        response += socket.readAll();
        const qsizetype headEnd = response.indexOf("\r\n\r\n");
        if (headEnd >= 0) {
            const QByteArray head = response.left(headEnd).toLower();
            const qsizetype at = head.indexOf("content-length:");
            // The head was lowered, so the header matches in any case. The name and its colon take
            // 15 characters: from "content-length: 12" the rest is " 12", trimmed to 12. Without
            // the header the body counts as empty.
            const qsizetype length = at < 0 ? 0 : head.mid(at + 15, head.indexOf("\r\n", at) - at - 15).trimmed().toLongLong();
            if (response.size() >= headEnd + 4 + length) {
                // The status is the second word of the reply, 404 in "HTTP/1.1 404 Not Found".
                answer.status = response.split(' ').value(1).toInt();
                answer.body = response.mid(headEnd + 4, length);
                return answer;
            }
        }
        // The 30 seconds start anew with each arrival. When they run out, the answer still has
        // status 0.
        if (!arrived.wait(30000))
            return answer;
    }
}

void TestStandInRecordings::knownWordIsMp3_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("a lesson's target") << characterAddress(u"liǎnɡ"_s);
    QTest::newRow("a class word's target") << characterAddress(u"ɡuī"_s);
    QTest::newRow("a phrase") << phraseAddress(u"两边"_s);
    QTest::newRow("a phrase of five") << phraseAddress(u"蒲公英妈妈"_s);
}

void TestStandInRecordings::knownWordIsMp3()
{
    QFETCH(QString, address);
    const Answer answer = get(address);
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.contentType, "audio/mpeg");
    QVERIFY2(isMp3(answer.body), answer.body.left(16).toHex().constData());
    // One recording takes two processes, the speaker and then the encoder.
    QCOMPARE(m_processes->count(), 2);
}

void TestStandInRecordings::otherAddressesNotFound_data()
{
    QTest::addColumn<QByteArray>("target");
    const QByteArray phrase = QUrl::toPercentEncoding(u"两边"_s);
    QTest::newRow("reading of no demo word") << "/lib/pinyin/danzi/zzz9.mp3"_ba;
    QTest::newRow("phrase of no demo word") << "/lib/wkword/wk" + QUrl::toPercentEncoding(u"大象"_s) + ".mp3";
    QTest::newRow("toned reading") << "/lib/pinyin/danzi/" + QUrl::toPercentEncoding(u"liǎnɡ"_s) + ".mp3";
    QTest::newRow("phrase under the characters") << "/lib/pinyin/danzi/" + phrase + ".mp3";
    QTest::newRow("reading under the phrases") << "/lib/wkword/wkliang3.mp3"_ba;
    QTest::newRow("phrase without wk") << "/lib/wkword/" + phrase + ".mp3";
    QTest::newRow("no extension") << "/lib/pinyin/danzi/liang3"_ba;
    QTest::newRow("a folder deeper") << "/lib/wkword/x/wk" + phrase + ".mp3";
    // Resolved, the dots lead to /lib/wkword/wk两边.mp3, which exists. A 404 here shows that the
    // path is matched as sent.
    QTest::newRow("dots to a known word") << "/lib/pinyin/danzi/../../wkword/wk" + phrase + ".mp3";
    QTest::newRow("dots to the speech") << "/lib/wkword/../../soft/txt2audio.php?tex=x"_ba;
    QTest::newRow("escaped slashes to a known word") << "/lib/pinyin/danzi/..%2F..%2Fwkword%2Fwk" + phrase + ".mp3";
    QTest::newRow("escaped slashes to the speech") << "/lib/wkword/..%2F..%2Fsoft%2Ftxt2audio.php%3Ftex%3Dx"_ba;
    QTest::newRow("escaped slash in the phrase") << "/lib/wkword/wk%E4%B8%A4%2f%E8%BE%B9.mp3"_ba;
    QTest::newRow("escaped slashes in the folders") << "/lib%2Fwkword%2Fwk" + phrase + ".mp3";
    QTest::newRow("escaped NUL") << "/lib/pinyin/danzi/liang3.mp3%00"_ba;
}

void TestStandInRecordings::otherAddressesNotFound()
{
    QFETCH(QByteArray, target);
    const Answer answer = rawRequest("GET", target);
    QCOMPARE(answer.status, 404);
    // The request was received, as the service's own list shows, yet it started no program.
    QCOMPARE(m_processes->count(), 0);
    QCOMPARE(m_service->requests().size(), 1);
}

void TestStandInRecordings::textToSpeechTakesOneValue_data()
{
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("delimiters") << "tex=" + QUrl::toPercentEncoding(u"a&b=c#d+e"_s) << u"a&b=c#d+e"_s;
    QTest::newRow("characters and delimiters")
        << "tex=" + QUrl::toPercentEncoding(u"两边&眼睛=1+1#"_s) << u"两边&眼睛=1+1#"_s;
    // The spoken text is tidied: the two blanks become one and the line break at the end is
    // dropped.
    QTest::newRow("percent and blanks") << "tex=" + QUrl::toPercentEncoding(u"100%  好\n"_s) << u"100% 好"_s;
    // A plus is not read as a blank here, unlike in form encoding.
    QTest::newRow("a plain plus is the text's") << "tex=1+1"_ba << u"1+1"_s;
}

void TestStandInRecordings::textToSpeechTakesOneValue()
{
    QFETCH(QByteArray, query);
    QFETCH(QString, spoken);
    const Answer answer = get(StandInService::textToSpeechPath() + u'?' + QString::fromLatin1(query));
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.contentType, "audio/mpeg");
    QVERIFY(isMp3(answer.body));
    QCOMPARE(m_processes->count(), 2);
    // The first process is the speaker, and the signal's second argument carries the text it was
    // given.
    QCOMPARE(m_processes->at(0).at(1).toString(), spoken);
}

void TestStandInRecordings::textToSpeechRefused_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<int>("status");
    QTest::newRow("no text") << "GET"_ba << ""_ba << 400;
    QTest::newRow("empty text") << "GET"_ba << "tex="_ba << 400;
    QTest::newRow("only blanks") << "GET"_ba << "tex=%20%0A"_ba << 400;
    // One character past the limit, so this is the shortest text refused for its length.
    QTest::newRow("too long") << "GET"_ba << "tex=" + QByteArray(RecordingRequest::MaxTextLength + 1, 'a') << 400;
    QTest::newRow("posted") << "POST"_ba << "tex=a"_ba << 405;
}

void TestStandInRecordings::textToSpeechRefused()
{
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, query);
    QFETCH(int, status);
    const Answer answer = rawRequest(method, StandInService::textToSpeechPath().toLatin1() + '?' + query);
    QCOMPARE(answer.status, status);
    QCOMPARE(m_processes->count(), 0);
}

void TestStandInRecordings::recordingSpokenOnce()
{
    // Two at once share one synthesis; a later one comes from memory.
    const QUrl url(m_service->baseUrl() + phraseAddress(u"眼睛"_s));
    // Both requests are out before the event loop runs on this thread, so the service cannot have
    // answered the first when the second is made. Two separate syntheses would count four
    // processes.
    std::unique_ptr<QNetworkReply> first(m_network->get(QNetworkRequest(url)));
    std::unique_ptr<QNetworkReply> second(m_network->get(QNetworkRequest(url)));
    QTRY_VERIFY_WITH_TIMEOUT(first->isFinished() && second->isFinished(), 30000);
    const QByteArray body = first->readAll();
    QVERIFY(isMp3(body));
    QCOMPARE(second->readAll(), body);
    QCOMPARE(m_processes->count(), 2);

    const Answer again = get(phraseAddress(u"眼睛"_s));
    QCOMPARE(again.status, 200);
    QCOMPARE(again.body, body);
    QCOMPARE(m_processes->count(), 2);
}

void TestStandInRecordings::slowSynthesisKilled()
{
    RecordingHost *host = m_service->recordings();
    host->setSpeaker({u"sleep"_s, {u"60"_s}});
    host->setTimeLimit(200);
    const QString address = characterAddress(u"liǎnɡ"_s);
    QCOMPARE(get(address).status, 500);

    // A failure is not kept: the next request speaks.
    host->setSpeaker(RecordingHost::defaultSpeaker());
    host->setTimeLimit(RecordingHost::DefaultTimeLimitMs);
    const Answer answer = get(address);
    QCOMPARE(answer.status, 200);
    QVERIFY(isMp3(answer.body));
}

void TestStandInRecordings::missingProgramAnswers503()
{
    m_service->recordings()->setEncoder({u"quelva-no-such-encoder"_s, {}});
    WarningCatcher warnings;
    QCOMPARE(get(characterAddress(u"liǎnɡ"_s)).status, 503);
    QCOMPARE(get(StandInService::textToSpeechPath() + u"?tex=a"_s).status, 503);
    // Two requests failed for the same missing program, but it is reported once.
    QCOMPARE(warnings.lines().size(), 1);
    QVERIFY2(warnings.lines().constFirst().contains(u"quelva-no-such-encoder"_s), qPrintable(warnings.lines().constFirst()));
    // Not even the speaker was started, although it is the encoder that is missing.
    QCOMPARE(m_processes->count(), 0);
}

QUELVA_TEST_MAIN(TestStandInRecordings)
#include "tst_standin_recordings.moc"
