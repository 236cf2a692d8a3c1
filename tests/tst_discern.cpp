/*
 * Sends handwritten strokes through Ass_Discern to a StandInService that each test starts for
 * itself, and checks both the request that arrives there and the candidates that come back. init()
 * points the settings' content host at the service, send() starts a request and hands back a
 * shared Outcome, and waitDone() runs the event loop until the callback has run and the sender is
 * gone. A scripted path makes the service give a fixed, late, broken or endless answer; without a
 * script the strokes are really recognised. post() and the last tests go round Ass_Discern to
 * check the service's reply form and the recogniser by themselves.
 */
#include "Public/Ass/Ass_Discern.h"
#include "common/Settings.h"
#include "standin/HandwritingRecognizer.h"
#include "standin/StandInService.h"
#include "support/TestDevices.h"
#include "support/TestSupport.h"
#include "support/WarningCatcher.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>
#include <QTcpServer>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

// What one request's callback saw.
struct Outcome
{
    // Counted rather than flagged, so that a second callback for the same request shows up.
    int calls = 0;
    // The value of calls just after sendCharsToServer returned; 0 means the callback was not run
    // from inside it. -1 stands until send() fills it in.
    int callsWhenSendReturned = -1;
    QStringList candidates;
    QString tag;
    // Turns null when the object is destroyed, which is how waitDone() sees that it has deleted
    // itself.
    QPointer<Ass_Discern> discern;
};

// Points along a straight stroke, one every 4 pad units or so, as a pad
// records a steady pen.
QList<int> line(int x0, int y0, int x1, int y1)
{
    // The longer axis sets the number of steps, and the minimum of 1 keeps a stroke of no length
    // from dividing by zero. line(120, 300, 520, 300) spans 400 units, so it gets 100 steps and
    // 101 points.
    const int steps = std::max(1, std::max(std::abs(x1 - x0), std::abs(y1 - y0)) / 4);
    QList<int> points;
    for (int i = 0; i <= steps; ++i) {
        // Each point is worked out from the start, not from the point before, so rounding does not
        // add up and the last point is exactly x1, y1.
        points.append(int(std::lround(x0 + double(x1 - x0) * i / steps)));
        points.append(int(std::lround(y0 + double(y1 - y0) * i / steps)));
    }
    return points;
}

// One stroke that turns a corner.
QList<int> corner(int x0, int y0, int x1, int y1, int x2, int y2)
{
    QList<int> points = line(x0, y0, x1, y1);
    // mid(2) drops the x and y that open the second leg, since the first leg already ends on the
    // corner.
    points += line(x1, y1, x2, y2).mid(2);
    return points;
}

QByteArray candidatesReply(const char *escapes)
{
    return QByteArray(R"({"result":")") + escapes + R"("})";
}

} // namespace

class TestDiscern : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void requestOnTheWire_data();
    void requestOnTheWire();
    void candidatesFromReply_data();
    void candidatesFromReply();
    void connectionFailureGivesEmptyList_data();
    void connectionFailureGivesEmptyList();
    void timeOutGivesEmptyList_data();
    void timeOutGivesEmptyList();
    void answerPastCapGivesEmptyList_data();
    void answerPastCapGivesEmptyList();

    void recognisesWrittenCharacter_data();
    void recognisesWrittenCharacter();
    void requestsInFlightKeepTheirTags();
    void recognizerReplyForm_data();
    void recognizerReplyForm();
    void recognizerPathOnlyTakesPost();
    void missingModelRecognisesNothing();

private:
    // The callback holds its own share of the Outcome, so it still has somewhere to write if the
    // test function has already returned.
    std::shared_ptr<Outcome> send(const StrokeList &strokes, const QString &tag);
    // Until the callback has run and the object has deleted itself.
    static bool waitDone(const Outcome &outcome);
    void pointContentHostAt(const QString &host, int timeoutMs = 10000);
    QByteArray post(const QByteArray &body, QNetworkReply::NetworkError *error = nullptr,
                    QByteArray *contentType = nullptr);

    // Made anew for each test, so requests() holds only what that test sent.
    std::unique_ptr<StandInService> m_service;
    // Weak pointers, because a request that finishes deletes its own object; cleanup() deletes
    // just those still alive.
    QList<QPointer<Ass_Discern>> m_discerns;
};

void TestDiscern::initTestCase()
{
    using TestSupport::Device;
    TestSupport::setUpDevices(Device::Settings);
}

void TestDiscern::init()
{
    m_service = std::make_unique<StandInService>(Settings::current());
    // Listening comes first, as the content host is then taken from the running service.
    QVERIFY(m_service->listen());
    pointContentHostAt(m_service->baseUrl());
}

void TestDiscern::cleanup()
{
    // A request a failed test left behind ends here without calling back.
    for (const QPointer<Ass_Discern> &discern : std::exchange(m_discerns, {}))
        delete discern.data();
    TestSupport::flushDeletes();
    // The service goes only after the requests that talk to it have been deleted.
    m_service.reset();
    TestSupport::useCommittedSettings();
}

// Replaces both fields in a copy of the current settings, so a call that gives only a host also
// puts the time-out back to 10000 ms. Call it before send().
void TestDiscern::pointContentHostAt(const QString &host, int timeoutMs)
{
    Settings settings = Settings::current();
    settings.contentHost = host;
    settings.recognizerTimeoutMs = timeoutMs;
    Settings::setCurrent(settings);
}

std::shared_ptr<Outcome> TestDiscern::send(const StrokeList &strokes, const QString &tag)
{
    auto outcome = std::make_shared<Outcome>();
    // Has no parent and is not deleted here: it is expected to delete itself once its callback has
    // run.
    auto *discern = new Ass_Discern;
    outcome->discern = discern;
    m_discerns.append(discern);
    discern->sendCharsToServer(
        strokes,
        [outcome](const QStringList &candidates, const QString &backTag) {
            ++outcome->calls;
            outcome->candidates = candidates;
            outcome->tag = backTag;
        },
        tag);
    // Taken before the event loop runs again, so a callback made during the call would show as 1.
    outcome->callsWhenSendReturned = outcome->calls;
    return outcome;
}

bool TestDiscern::waitDone(const Outcome &outcome)
{
    // The callback alone is not enough, since the object may go a little later. The 15 s wait is
    // longer than the default 10 s recogniser time-out, so a request that times out still finishes
    // inside it.
    return QTest::qWaitFor([&] { return outcome.calls > 0 && outcome.discern.isNull(); }, 15000);
}

// Sends a ready-made form body straight to the recogniser path, without Ass_Discern, and runs the
// event loop until the reply is finished.
QByteArray TestDiscern::post(const QByteArray &body, QNetworkReply::NetworkError *error, QByteArray *contentType)
{
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(m_service->baseUrl() + StandInService::recognizerPath()));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    // Declared after the manager, so the reply is destroyed before it.
    std::unique_ptr<QNetworkReply> reply(network.post(request, body));
    // On a time-out the body is empty and *error is left as the caller set it.
    if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 15000))
        return {};
    if (error)
        *error = reply->error();
    if (contentType)
        *contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    return reply->readAll();
}

void TestDiscern::requestOnTheWire_data()
{
    QTest::addColumn<StrokeList>("strokes");
    QTest::addColumn<QByteArray>("wd");

    // One a parts the numbers of a stroke and two part the strokes, so the second stroke starts
    // after 22aa.
    QTest::newRow("two strokes") << StrokeList{{10, 20, 11, 22}, {30, 40, 31, 41, 32, 42}}
                                 << QByteArray("10a20a11a22aa30a40a31a41a32a42");
    QTest::newRow("one point") << StrokeList{{5, 7}} << QByteArray("5a7");
    QTest::newRow("negative") << StrokeList{{-3, 12}} << QByteArray("-3a12");
    QTest::newRow("three strokes, signs kept")
        << StrokeList{{-3, -4}, {0, 0, 640, 0}, {7, -8}} << QByteArray("-3a-4aa0a0a640a0aa7a-8");
    // With no strokes the request is still sent, ending in a bare wd=.
    QTest::newRow("nothing written") << StrokeList{} << QByteArray("");
}

void TestDiscern::requestOnTheWire()
{
    QFETCH(StrokeList, strokes);
    QFETCH(QByteArray, wd);
    QCOMPARE(Ass_Discern::FunStrokeText(strokes).toLatin1(), wd);

    // A fixed reply keeps this test about the request alone, including rows whose strokes form no
    // character.
    m_service->scriptPath(StandInService::recognizerPath(), StandInReply::raw(candidatesReply(R"(\u4e00)")));
    const auto outcome = send(strokes, QStringLiteral("一"));
    QVERIFY(waitDone(*outcome));

    const QList<RecordedRequest> requests = m_service->requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests[0].method, QByteArray("POST"));
    QCOMPARE(requests[0].path, QStringLiteral("/soft/appink.php"));
    // Compared byte for byte: type comes before wd, and the digits, a's and minus signs go
    // unescaped.
    QCOMPARE(requests[0].rawBody, "type=1&wd=" + wd);
}

void TestDiscern::candidatesFromReply_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QStringList>("candidates");

    // The strokes sent are a 一, so a scripted reply must win over recognition.
    QTest::newRow("three in order") << candidatesReply(R"(\u5341\u4e8c\u4e00)") << QStringLiteral("十")
                                    << QStringList{QStringLiteral("十"), QStringLiteral("二"), QStringLiteral("一")};
    // The tag comes back as given, both characters of it, though the reply holds a single
    // different one.
    QTest::newRow("whole expected text as tag") << candidatesReply(R"(\u4e8c)") << QStringLiteral("十二")
                                                << QStringList{QStringLiteral("二")};
    QTest::newRow("empty tag") << candidatesReply(R"(\u4e00)") << QString() << QStringList{QStringLiteral("一")};
    // The candidates must be found whatever the key is called and however many bytes it takes.
    QTest::newRow("UTF-8 before the candidates")
        << QStringLiteral(R"({"结果":"\u4e09"})").toUtf8() << QStringLiteral("三") << QStringList{QStringLiteral("三")};
    QTest::newRow("nothing recognised") << candidatesReply("") << QStringLiteral("一") << QStringList();
    QTest::newRow("not the reply form") << QByteArray("busy") << QStringLiteral("一") << QStringList();
    // A piece that is not hex is kept as the character with code 0 instead of ending the list or
    // being skipped.
    QTest::newRow("non-hex piece") << candidatesReply(R"(\u4e00\u00zz)") << QStringLiteral("一")
                                   << QStringList{QStringLiteral("一"), QString(QChar(0))};
    // The two halves join into one candidate: d840 and dc0b make 0x10000 + (0x40 << 10) + 0x0b =
    // 0x2000B.
    QTest::newRow("outside the basic plane") << candidatesReply(R"(\ud840\udc0b\u4e00)") << QStringLiteral("一")
                                             << QStringList{QStringLiteral("\U0002000B"), QStringLiteral("一")};
    // A low half with nothing before it and a high half with nothing after it both go, leaving the
    // whole character between them.
    QTest::newRow("lone half dropped") << candidatesReply(R"(\udc0b\u4e00\ud840)") << QStringLiteral("一")
                                       << QStringList{QStringLiteral("一")};
}

void TestDiscern::candidatesFromReply()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, tag);
    QFETCH(QStringList, candidates);

    m_service->scriptPath(StandInService::recognizerPath(),
                          StandInReply::raw(reply, QByteArrayLiteral("text/plain; charset=utf-8")));
    const auto outcome = send({line(120, 300, 520, 300)}, tag);
    // The callback has to come from the event loop, so a caller can finish its own work after
    // sending.
    QCOMPARE(outcome->callsWhenSendReturned, 0);
    QVERIFY(waitDone(*outcome));
    QCOMPARE(outcome->calls, 1);
    QCOMPARE(outcome->candidates, candidates);
    QCOMPARE(outcome->tag, tag);
}

void TestDiscern::connectionFailureGivesEmptyList_data()
{
    QTest::addColumn<bool>("closedPort");
    QTest::newRow("connection dropped") << false;
    QTest::newRow("nobody listening") << true;
}

void TestDiscern::connectionFailureGivesEmptyList()
{
    QFETCH(bool, closedPort);
    if (closedPort) {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        // Read before close(), because a server that is not listening reports port 0. Once closed,
        // the port has no listener and a connection to it fails.
        const quint16 port = probe.serverPort();
        probe.close();
        pointContentHostAt(QStringLiteral("http://127.0.0.1:%1").arg(port));
    } else {
        m_service->scriptPath(StandInService::recognizerPath(), StandInReply::dropConnection());
    }

    const auto outcome = send({{5, 7}}, QStringLiteral("七"));
    QCOMPARE(outcome->callsWhenSendReturned, 0);
    QVERIFY(waitDone(*outcome));
    QCOMPARE(outcome->calls, 1);
    QCOMPARE(outcome->candidates, QStringList());
    QCOMPARE(outcome->tag, QStringLiteral("七"));
    // Shows that the request did reach the service, so the empty list comes from the dropped
    // connection and not from a wrong address.
    if (!closedPort)
        QVERIFY(!m_service->requests().isEmpty());
}

void TestDiscern::timeOutGivesEmptyList_data()
{
    QTest::addColumn<StandInReply>("reply");
    QTest::newRow("never answered") << StandInReply::neverAnswer();
    // Arrives after the time-out: must not call back a second time.
    QTest::newRow("answered late") << StandInReply::raw(candidatesReply(R"(\u4e00)")).delayed(1000);
}

void TestDiscern::timeOutGivesEmptyList()
{
    QFETCH(StandInReply, reply);
    // 100 ms is a tenth of the late reply's delay, so the time-out comes first in both rows.
    pointContentHostAt(m_service->baseUrl(), 100);
    m_service->scriptPath(StandInService::recognizerPath(), reply);

    const auto outcome = send({line(120, 300, 520, 300)}, QStringLiteral("一"));
    QCOMPARE(outcome->callsWhenSendReturned, 0);
    QVERIFY(waitDone(*outcome));
    // waitDone() has already seen the object destroyed, so nothing of it is left to call back when
    // the late answer falls due.
    QCOMPARE(outcome->calls, 1);
    QCOMPARE(outcome->candidates, QStringList());
    QCOMPARE(outcome->tag, QStringLiteral("一"));
    QCOMPARE(m_service->requests().size(), 1);
}

void TestDiscern::answerPastCapGivesEmptyList_data()
{
    // A declared length can give the size away before the body; without one it shows only as the
    // data comes in.
    QTest::addColumn<bool>("declareLength");
    QTest::newRow("length declared") << true;
    QTest::newRow("length not declared") << false;
}

void TestDiscern::answerPastCapGivesEmptyList()
{
    QFETCH(bool, declareLength);
    // Candidates without end: read whole, they would fill memory.
    constexpr qint64 Size = 512LL * 1024 * 1024;
    m_service->scriptPath(StandInService::recognizerPath(),
                          StandInReply::streamed(R"({"result":")", R"(\u4e00)", Size, declareLength,
                                                 QByteArrayLiteral("text/plain; charset=utf-8")));
    const auto outcome = send({line(120, 300, 520, 300)}, QStringLiteral("一"));
    QVERIFY(waitDone(*outcome));
    QCOMPARE(outcome->calls, 1);
    QCOMPARE(outcome->candidates, QStringList());
    QCOMPARE(outcome->tag, QStringLiteral("一"));
    QCOMPARE(m_service->streams().size(), 1);
    // The service may notice the end of the stream later than the client's callback, so this
    // retries.
    QTRY_VERIFY(m_service->streams().first().over);
    // An eighth of 512 MiB is 64 MiB. Staying under it shows that the transfer was broken off, not
    // read to its end and then thrown away.
    QVERIFY(m_service->streams().first().sent < Size / 8);
}

void TestDiscern::recognisesWrittenCharacter_data()
{
    QTest::addColumn<StrokeList>("strokes");
    QTest::addColumn<QString>("character");

    // Written on the 640-unit pad in the usual stroke order.
    QTest::newRow("一") << StrokeList{line(120, 300, 520, 300)} << QStringLiteral("一");
    // The cross is 400 units across here; the last row writes it 80 across, with coordinates down
    // to -20.
    QTest::newRow("十") << StrokeList{line(120, 260, 520, 260), line(320, 60, 320, 460)} << QStringLiteral("十");
    QTest::newRow("二") << StrokeList{line(180, 180, 460, 180), line(120, 360, 520, 360)} << QStringLiteral("二");
    QTest::newRow("三") << StrokeList{line(180, 140, 460, 140), line(210, 260, 430, 260), line(120, 400, 520, 400)}
                       << QStringLiteral("三");
    // Four strokes: the left side, the top and right side in one turn, the middle bar and the
    // bottom.
    QTest::newRow("日") << StrokeList{line(200, 100, 200, 460), corner(200, 100, 440, 100, 440, 460),
                                       line(200, 280, 440, 280), line(200, 460, 440, 460)}
                       << QStringLiteral("日");
    // Size and place on the pad must not matter.
    QTest::newRow("small 十 in a corner, partly off the pad")
        << StrokeList{line(-20, 30, 60, 30), line(20, -10, 20, 70)} << QStringLiteral("十");
}

void TestDiscern::recognisesWrittenCharacter()
{
    QFETCH(StrokeList, strokes);
    QFETCH(QString, character);

    const auto outcome = send(strokes, character);
    QVERIFY(waitDone(*outcome));
    QCOMPARE(outcome->calls, 1);
    QCOMPARE(outcome->tag, character);
    QVERIFY2(outcome->candidates.size() <= 10, qPrintable(outcome->candidates.join(u' ')));
    // Second place is accepted too, as characters of similar shape may rank close together.
    QVERIFY2(outcome->candidates.mid(0, 2).contains(character), qPrintable(outcome->candidates.join(u' ')));
}

void TestDiscern::requestsInFlightKeepTheirTags()
{
    // Sent together, as an answer of several characters is; the replies may
    // come in any order.
    const auto one = send({line(120, 300, 520, 300)}, QStringLiteral("一"));
    const auto ten = send({line(120, 260, 520, 260), line(320, 60, 320, 460)}, QStringLiteral("十"));
    // Waiting for one and then the other is fine in either order of arrival, since each Outcome
    // keeps its own result.
    QVERIFY(waitDone(*one));
    QVERIFY(waitDone(*ten));
    QCOMPARE(one->calls, 1);
    QCOMPARE(ten->calls, 1);
    QCOMPARE(one->tag, QStringLiteral("一"));
    QCOMPARE(ten->tag, QStringLiteral("十"));
    QVERIFY(!one->candidates.isEmpty());
    QVERIFY(!ten->candidates.isEmpty());
    // Checking the candidates along with the tags catches two replies that were swapped between
    // the requests.
    QCOMPARE(one->candidates.first(), QStringLiteral("一"));
    QCOMPARE(ten->candidates.first(), QStringLiteral("十"));
    QCOMPARE(m_service->requests().size(), 2);
}

void TestDiscern::recognizerReplyForm_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("pattern");

    // A body with nothing to recognise gets a whole reply with an empty result, not an error.
    QTest::newRow("empty wd") << QByteArray("type=1&wd=") << QStringLiteral(R"(^\{"result":""\}$)");
    QTest::newRow("no wd") << QByteArray("type=1") << QStringLiteral(R"(^\{"result":""\}$)");
    QTest::newRow("no numbers in wd") << QByteArray("type=1&wd=aa") << QStringLiteral(R"(^\{"result":""\}$)");
    // The written character must come first, followed by at most nine more, each as four
    // lower-case hex digits.
    QTest::newRow("a written 一")
        << "type=1&wd=" + Ass_Discern::FunStrokeText({line(120, 300, 520, 300)}).toLatin1()
        << QStringLiteral(R"(^\{"result":"\\u4e00(\\u[0-9a-f]{4}){0,9}"\}$)");
    // toPercentEncoding leaves letters as they are, so each separating a is turned into %61 by
    // hand to make the service decode it. Here wd also comes before type.
    QTest::newRow("wd percent-encoded")
        << QByteArray("wd=") + QUrl::toPercentEncoding(Ass_Discern::FunStrokeText({line(120, 300, 520, 300)}))
                                   .replace("a", "%61")
               + "&type=1"
        << QStringLiteral(R"(^\{"result":"\\u4e00(\\u[0-9a-f]{4}){0,9}"\}$)");
}

void TestDiscern::recognizerReplyForm()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, pattern);

    // Starts as an error, so a post() that gives up without setting it fails the check below.
    QNetworkReply::NetworkError error = QNetworkReply::UnknownNetworkError;
    QByteArray contentType;
    const QByteArray reply = post(body, &error, &contentType);
    QCOMPARE(error, QNetworkReply::NoError);
    QCOMPARE(contentType, QByteArray("text/plain; charset=utf-8"));
    QVERIFY2(QRegularExpression(pattern).match(QString::fromUtf8(reply)).hasMatch(), reply.constData());

    const QList<RecordedRequest> requests = m_service->requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests[0].path, StandInService::recognizerPath());
    QCOMPARE(requests[0].method, QByteArray("POST"));
    // The record keeps the body as it was sent, with any percent escapes still in place.
    QCOMPARE(requests[0].rawBody, body);
}

void TestDiscern::recognizerPathOnlyTakesPost()
{
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(
        network.get(QNetworkRequest(QUrl(m_service->baseUrl() + StandInService::recognizerPath()))));
    QVERIFY(QTest::qWaitFor([&] { return reply->isFinished(); }, 15000));
    // A GET is answered with 404, yet it is recorded like any other request.
    QCOMPARE(reply->error(), QNetworkReply::ContentNotFoundError);
    QCOMPARE(m_service->requests().size(), 1);
}

void TestDiscern::missingModelRecognisesNothing()
{
    const QString path = QStringLiteral("/nonexistent/handwriting.model");
    // Put in place before the recognizer is built, as opening the model is what warns.
    WarningCatcher catcher;
    const HandwritingRecognizer recognizer(path);
    QVERIFY(!recognizer.isOpen());
    QCOMPARE(recognizer.recognize(Ass_Discern::FunStrokeText({line(120, 300, 520, 300)})), QStringList());
    // Counted after recognize() as well: the missing model is reported once, not again at each
    // use.
    QCOMPARE(catcher.lines().size(), 1);
    QVERIFY2(catcher.lines().constFirst().contains(path), qPrintable(catcher.lines().constFirst()));
}

// A core application will do, since the tests need an event loop for the network but no window.
QTEST_GUILESS_MAIN(TestDiscern)
#include "tst_discern.moc"
