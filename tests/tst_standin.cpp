/*
 * Drives StandInService over real HTTP on the loopback address, with a QNetworkAccessManager as
 * the client, and checks what it answers and what it records. A request goes out through post() as
 * scrambled XML; decodeReply() or call() turns the answer back into XML or a ReplyEnvelope, and
 * get() fetches pages outside the API. init() gives each test, and each data row, a new service
 * and client, so scripts, accounts and sessions do not carry over. The account tests must call
 * loadDemo() first; without it a tag that has no script is refused. Most account tests are chains,
 * where the ssid, code or open id of one reply is the input of the next request.
 */
#include "Public/Net/ReplyEnvelope.h"
#include "Public/Net/RequestEnvelope.h"
#include "common/Scramble.h"
#include "common/Settings.h"
#include "standin/StandInService.h"
#include "support/TestDevices.h"

#include <QDomDocument>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSignalSpy>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Only the guest password departs from the defaults. The scramble shift stays the default one,
// which post() and call() rely on when they use a plain Settings(). The password differs from the
// demo account's 123456, so guestRegistration() can tell the two apart.
Settings demoSettings()
{
    Settings settings;
    settings.guestPassword = QStringLiteral("135790");
    return settings;
}

// Fields are added in the order of the list, so the order written in a test is the order in the
// envelope. A repeated name is passed on as given, without a check here.
RequestEnvelope request(const QString &tag, const QList<QPair<QString, QString>> &fields)
{
    RequestEnvelope envelope(tag);
    for (const auto &[name, value] : fields)
        envelope.add(name, value);
    return envelope;
}

// The child elements of a reply after success, in order.
QList<QPair<QString, QString>> replyFields(const ReplyEnvelope &reply)
{
    QList<QPair<QString, QString>> fields;
    // Steps over elements only, so text and comments between them are skipped. A root without
    // child elements gives an empty list.
    for (QDomElement child = reply.root().firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        // The success element is left out because tests check it through status(); the lists they
        // compare then hold the payload alone.
        if (child.tagName() != QLatin1String("success"))
            fields.append({child.tagName(), child.text()});
    }
    return fields;
}

// True only when the file opened and took every byte; an existing file is replaced. The QFile is
// closed, and so flushed, on return, before the caller lets the service read it.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

// QtTest runs the private slots in the order of their declaration and pairs each X_data() with
// X(). The helpers sit in the plain private section because as slots they would be taken for
// tests.
class TestStandIn : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Run before each test function, and again for each row of a data-driven one; cleanup()
    // follows in the same way.
    void init();
    void cleanup();

    void scriptedReplyArrivesScrambled();
    void requestRecordedWithFieldsInOrder();
    void helperReplies_data();
    void helperReplies();
    void scriptOnceQueuesBeforeScript();
    void garbageDoesNotDecode();
    void unreadableRequestRecordedAndAnsweredGarbage();
    void dropConnectionGivesError();
    void neverAnswerNeverFinishes();
    void delayedReplyDoesNotBlockOthers();
    void silentServiceRecordsAndWithholds();
    void slowServiceAnswersEverything();
    void demoReplyServed();
    void unscriptedTagRefused();
    void otherPathsRecordedAndScripted();
    void usesSettingsShift();

    void demoLogin_data();
    void demoLogin();
    void guestRegistration();
    void userRecord();
    void demoValuesEscaped();
    void signInPage_data();
    void signInPage();
    void demoRefusals_data();
    void demoRefusals();
    void scriptsOverrideDemo();
    void noDemoWithoutLoad();

    void namedRegistration();
    void nameRefusals_data();
    void nameRefusals();
    void profileAndGrade();
    void updatesNeedSession_data();
    void updatesNeedSession();

private:
    // With the default settings this fits m_service, whose shift is the default. A service built
    // with other settings needs the same settings here and in decodeReply().
    QNetworkReply *post(const QString &xml, const Settings &settings = Settings());
    // The reply body unscrambled; ok false when it is not a scrambled reply.
    static QString decodeReply(const QByteArray &body, const Settings &settings, bool *ok);
    // True once the reply is finished, with or without an error, so callers still look at error().
    // False after 5 seconds without an end.
    static bool waitFinished(QNetworkReply *reply);
    // Posts the request as the client does and parses the reply; a null
    // envelope when no reply came.
    ReplyEnvelope call(const RequestEnvelope &request);
    ReplyEnvelope login(const QString &userName, const QString &password);
    ReplyEnvelope registerNamed(const QString &userName, const QString &password);
    // Takes the ssid of a sign-in reply, not its uid.
    ReplyEnvelope record(const QString &ssid);
    // GET of a path with its query on the service; the body, empty on error.
    QByteArray get(const QString &pathAndQuery, QNetworkReply::NetworkError *error = nullptr,
                   QByteArray *contentType = nullptr);

    // Both are set by init() and emptied by cleanup(), so they are null outside a running test.
    // Replies made by post() belong to m_network and must not be used after it is gone.
    std::unique_ptr<StandInService> m_service;
    std::unique_ptr<QNetworkAccessManager> m_network;
};

void TestStandIn::initTestCase()
{
    TestSupport::setUpDevices({});
}

// When a check in here fails, QtTest skips the test function itself, so tests may take a listening
// service for granted.
void TestStandIn::init()
{
    m_network = std::make_unique<QNetworkAccessManager>();
    m_service = std::make_unique<StandInService>(demoSettings());
    // Comes before port() and baseUrl(), because no port is passed in: the service has to be
    // listening before there is a number to read back.
    QVERIFY(m_service->listen());
    QVERIFY(m_service->port() != 0);
    // Pins the exact form of the base address. Tests append paths that begin with a slash to it,
    // and signInPage() cuts it off again by its length.
    QCOMPARE(m_service->baseUrl(), QStringLiteral("http://127.0.0.1:%1").arg(m_service->port()));
}

// QtTest also runs this after a failed test. The service goes first, then the manager, which takes
// with it the replies post() gave it, including those still waiting for an answer.
void TestStandIn::cleanup()
{
    m_service.reset();
    m_network.reset();
}

QNetworkReply *TestStandIn::post(const QString &xml, const Settings &settings)
{
    QNetworkRequest request(QUrl(m_service->apiUrl()));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    // Wraps the XML the way the service expects it: scrambled by the shift and with filler from
    // the given alphabet. The body is sent as Latin-1, one byte for each character, and the
    // receiving side reads it back the same way.
    const QString body = Scramble::wrapRequest(xml, settings.scrambleShift, settings.fillerAlphabet);
    QNetworkReply *reply = m_network->post(request, body.toLatin1());
    // Makes the manager the owner, so no test has to delete a reply, even when it stops early at a
    // failed check.
    reply->setParent(m_network.get());
    return reply;
}

// Undoes a reply in two steps, filler first and then the scrambling, since the filler sits inside
// the scrambled text. The ok pointer is read here, so it must not be null.
QString TestStandIn::decodeReply(const QByteArray &body, const Settings &settings, bool *ok)
{
    // A reply carries 7 filler characters from offset 7 on: characters 0 to 6 are text, 7 to 13
    // are filler, and the text goes on at 14. Requests use other numbers, 8 and 13.
    const QString scrambled = Scramble::removeFiller(QString::fromLatin1(body), 7, 7, ok);
    // Returning here keeps the failure; going on would let decode() write its own result over it.
    if (!*ok)
        return {};
    return Scramble::decode(scrambled, settings.scrambleShift, ok);
}

bool TestStandIn::waitFinished(QNetworkReply *reply)
{
    // A finished reply does not emit finished() again, so a spy set up now would wait the full 5
    // seconds and report a failure.
    if (reply->isFinished())
        return true;
    QSignalSpy finished(reply, &QNetworkReply::finished);
    // The wait runs the event loop, which the client needs to send and receive at all. No events
    // are handled between the check above and the spy, so the signal cannot slip through between
    // them.
    return finished.wait(5000);
}

// Sends with the default settings and reads the answer with the same shift. A timeout and a
// network error both give a default envelope; a refusal by the service is an ordinary reply and
// comes back parsed.
ReplyEnvelope TestStandIn::call(const RequestEnvelope &envelope)
{
    QNetworkReply *reply = post(envelope.toString());
    if (!waitFinished(reply) || reply->error() != QNetworkReply::NoError)
        return {};
    return ReplyEnvelope::fromBody(reply->readAll(), Settings().scrambleShift);
}

// Each successful call opens a new session: the uid stays the same while the ssid differs, as
// demoLogin() checks. Tests use this to look at an account through a second session.
ReplyEnvelope TestStandIn::login(const QString &userName, const QString &password)
{
    return call(request(QStringLiteral("user.PCLogin"),
                        {{"username", userName}, {"password", password}, {"flag", "4"}}));
}

// Registers under a chosen name, which is what autoreg 0 asks for; guestRegistration() sends 1
// with an empty name instead. The email is sent empty, so a new account's record starts without
// one.
ReplyEnvelope TestStandIn::registerNamed(const QString &userName, const QString &password)
{
    return call(request(QStringLiteral("user.PCReg"), {{"username", userName},
                                                        {"password", password},
                                                        {"email", ""},
                                                        {"autoreg", "0"},
                                                        {"flag", "4"}}));
}

// The field is called uid but carries the session's ssid. Sending the uid of the sign-in reply
// here would name no session.
ReplyEnvelope TestStandIn::record(const QString &ssid)
{
    return call(request(QStringLiteral("user.GetUInfo"), {{"uid", ssid}}));
}

// Fetches a page as a plain, unscrambled GET. An empty result can mean an error, a timeout or an
// empty page; a test that needs to know which passes the error pointer.
QByteArray TestStandIn::get(const QString &pathAndQuery, QNetworkReply::NetworkError *error, QByteArray *contentType)
{
    QNetworkReply *reply = m_network->get(QNetworkRequest(QUrl(m_service->baseUrl() + pathAndQuery)));
    const bool finished = waitFinished(reply);
    // A reply that ran out of time still reports NoError, since nothing has failed yet, so the
    // timeout is put in by hand.
    if (error)
        *error = finished ? reply->error() : QNetworkReply::TimeoutError;
    if (contentType)
        *contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    return finished && reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
}

// Shows that a scripted XML reply does not travel in the clear, that it has the expected length,
// and that it decodes to exactly the text that was scripted.
void TestStandIn::scriptedReplyArrivesScrambled()
{
    const QString xml = QStringLiteral("<root><success>1</success><todaytime>5</todaytime></root>");
    m_service->script(QStringLiteral("user.GetTodayTime"), StandInReply::xml(xml));

    QNetworkReply *reply = post(QStringLiteral("<user.GetTodayTime><uid>7</uid></user.GetTodayTime>"));
    QVERIFY(waitFinished(reply));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    const QByteArray body = reply->readAll();
    QVERIFY2(!body.contains("<root>"), body.constData());
    // The filler adds exactly 7 characters to the encoded text, and in Latin-1 that is 7 bytes.
    QCOMPARE(body.size(), Scramble::encode(xml, 17).size() + 7);
    bool ok = false;
    QCOMPARE(decodeReply(body, Settings(), &ok), xml);
    QVERIFY(ok);
}

// Checks the same request twice, as carried by the signal and as kept in the list, and then the
// two ways of emptying that list.
void TestStandIn::requestRecordedWithFieldsInOrder()
{
    // Set up before the request is sent, so the signal cannot come too early to be seen.
    QSignalSpy received(m_service.get(), &StandInService::requestReceived);
    const QString xml = QStringLiteral("<user.PCLogin><uname>a&amp;b</uname><upass>x</upass></user.PCLogin>");
    QNetworkReply *reply = post(xml);
    QVERIFY(received.wait(5000));
    QVERIFY(waitFinished(reply));

    // Fields hold the parsed text, so a&amp;b in the XML is a&b here, while rawXml below must
    // still show the entity as it was sent.
    const auto expectFields = QList<QPair<QString, QString>>{{QStringLiteral("uname"), QStringLiteral("a&b")},
                                                             {QStringLiteral("upass"), QStringLiteral("x")}};
    // The first emission, and its first argument.
    const RecordedRequest signalled = received.constFirst().constFirst().value<RecordedRequest>();
    QCOMPARE(signalled.tag, QStringLiteral("user.PCLogin"));
    QCOMPARE(signalled.fields, expectFields);

    QCOMPARE(m_service->requests().size(), 1);
    const RecordedRequest recorded = m_service->requests().constFirst();
    QCOMPARE(recorded.tag, QStringLiteral("user.PCLogin"));
    QCOMPARE(recorded.fields, expectFields);
    QCOMPARE(recorded.rawXml, xml);
    QCOMPARE(recorded.path, StandInService::apiPath());
    QCOMPARE(recorded.method, QByteArray("POST"));
    QVERIFY(recorded.at.isValid());
    bool ok = false;
    // The raw body must still be the scrambled bytes as they arrived. The 17 is written out and
    // has to equal the default shift that post() used; 8 and 13 are the filler numbers of a
    // request.
    QCOMPARE(Scramble::decode(Scramble::removeFiller(QString::fromLatin1(recorded.rawBody), 8, 13), 17, &ok), xml);
    QVERIFY(ok);

    // takeRequests() hands the list over and leaves it empty, whereas requests() above could be
    // called again and again with the same result.
    QCOMPARE(m_service->takeRequests().size(), 1);
    QVERIFY(m_service->requests().isEmpty());
    // Nothing waits for this reply; only the arrival of the request matters, and the line below
    // polls for it. cleanup() disposes of the reply.
    post(xml);
    QTRY_COMPARE(m_service->requests().size(), 1);
    m_service->clear();
    QVERIFY(m_service->requests().isEmpty());
}

// An empty expected string stands for an element that is not there, because the text of a missing
// element is empty.
void TestStandIn::helperReplies_data()
{
    QTest::addColumn<StandInReply>("reply");
    QTest::addColumn<QString>("success");
    QTest::addColumn<QString>("msg");
    QTest::addColumn<QString>("extraField");
    QTest::newRow("success") << StandInReply::success(QStringLiteral("<score>98</score>")) << "1" << "" << "98";
    // The message holds markup characters, so the helper has to escape them; otherwise the reply
    // would not parse or the text would come back changed.
    QTest::newRow("refused") << StandInReply::refused(QStringLiteral("密码错误 <&>")) << "0" << "密码错误 <&>" << "";
    QTest::newRow("signed in elsewhere") << StandInReply::signedInElsewhere() << "-1" << "" << "";
}

// Scripts each ready-made reply under an arbitrary tag and reads it back as parsed XML, so the
// order and spacing of the elements do not matter here.
void TestStandIn::helperReplies()
{
    QFETCH(StandInReply, reply);
    QFETCH(QString, success);
    QFETCH(QString, msg);
    QFETCH(QString, extraField);
    m_service->script(QStringLiteral("user.Any"), reply);
    QNetworkReply *networkReply = post(QStringLiteral("<user.Any/>"));
    QVERIFY(waitFinished(networkReply));
    bool ok = false;
    QDomDocument document;
    QVERIFY(document.setContent(decodeReply(networkReply->readAll(), Settings(), &ok)));
    QVERIFY(ok);
    const QDomElement root = document.documentElement();
    QCOMPARE(root.tagName(), QStringLiteral("root"));
    QCOMPARE(root.firstChildElement(QStringLiteral("success")).text(), success);
    QCOMPARE(root.firstChildElement(QStringLiteral("msg")).text(), msg);
    QCOMPARE(root.firstChildElement(QStringLiteral("score")).text(), extraField);
}

// Replies from scriptOnce() are used up in the order they were added, and then the standing one
// from script() answers. Four requests therefore get 1, 2, always, always. Calling script() last
// must not throw the queue away.
void TestStandIn::scriptOnceQueuesBeforeScript()
{
    const QString tag = QStringLiteral("user.Next");
    m_service->scriptOnce(tag, StandInReply::success(QStringLiteral("<n>1</n>")));
    m_service->scriptOnce(tag, StandInReply::success(QStringLiteral("<n>2</n>")));
    m_service->script(tag, StandInReply::success(QStringLiteral("<n>always</n>")));

    QStringList answers;
    for (int i = 0; i < 4; ++i) {
        QNetworkReply *reply = post(QStringLiteral("<user.Next/>"));
        // Waiting in each round keeps one request in flight at a time, so the answers are
        // collected in the order in which they were asked for.
        QVERIFY(waitFinished(reply));
        bool ok = false;
        QDomDocument document;
        QVERIFY(document.setContent(decodeReply(reply->readAll(), Settings(), &ok)));
        answers << document.documentElement().firstChildElement(QStringLiteral("n")).text();
    }
    QCOMPARE(answers, (QStringList{"1", "2", "always", "always"}));
}

// Garbage is a fault of the content and not of the transport: the exchange ends without a network
// error and has a body, and only the decoding fails.
void TestStandIn::garbageDoesNotDecode()
{
    m_service->script(QStringLiteral("user.Broken"), StandInReply::garbage());
    QNetworkReply *reply = post(QStringLiteral("<user.Broken/>"));
    QVERIFY(waitFinished(reply));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    const QByteArray body = reply->readAll();
    QVERIFY(!body.isEmpty());
    // Starts as true, so the check below passes only if decodeReply() really reports the failure.
    bool ok = true;
    decodeReply(body, Settings(), &ok);
    QVERIFY(!ok);
}

// Sends a plain form body without post(), so it is neither scrambled nor filled. The service must
// still answer, with something that does not decode, and record the request with an empty tag and
// its bytes unchanged.
void TestStandIn::unreadableRequestRecordedAndAnsweredGarbage()
{
    QNetworkRequest request(QUrl(m_service->apiUrl()));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    QNetworkReply *reply = m_network->post(request, QByteArrayLiteral("uname=a&upass=b"));
    QVERIFY(waitFinished(reply));
    bool ok = true;
    decodeReply(reply->readAll(), Settings(), &ok);
    QVERIFY(!ok);
    QCOMPARE(m_service->requests().size(), 1);
    QCOMPARE(m_service->requests().constFirst().tag, QString());
    QCOMPARE(m_service->requests().constFirst().rawBody, QByteArray("uname=a&upass=b"));
}

// The connection is closed without an answer, so the client sees an error and no body. The request
// counts as received all the same; at least one record is asked for, not an exact number.
void TestStandIn::dropConnectionGivesError()
{
    m_service->script(QStringLiteral("user.Drop"), StandInReply::dropConnection());
    QNetworkReply *reply = post(QStringLiteral("<user.Drop/>"));
    QVERIFY(waitFinished(reply));
    QVERIFY(reply->error() != QNetworkReply::NoError);
    QVERIFY(reply->readAll().isEmpty());
    QVERIFY(!m_service->requests().isEmpty());
}

void TestStandIn::neverAnswerNeverFinishes()
{
    m_service->script(QStringLiteral("user.Hang"), StandInReply::neverAnswer());
    QSignalSpy received(m_service.get(), &StandInService::requestReceived);
    QNetworkReply *hanging = post(QStringLiteral("<user.Hang/>"));
    // Makes sure the request has arrived. Without this the silence below could just mean that it
    // had not been sent yet.
    QVERIFY(received.wait(5000));
    QSignalSpy finished(hanging, &QNetworkReply::finished);
    // Keeps the event loop running for half a second, so an answer would have the chance to come
    // in and be counted.
    QTest::qWait(500);
    QCOMPARE(finished.count(), 0);
    QVERIFY(!hanging->isFinished());

    // The service goes on answering other connections meanwhile.
    QNetworkReply *other = post(QStringLiteral("<user.Other/>"));
    QVERIFY(waitFinished(other));
    QCOMPARE(other->error(), QNetworkReply::NoError);
    QVERIFY(!hanging->isFinished());
    // Ends the request that would otherwise stay open into cleanup().
    hanging->abort();
}

// A delay set on one reply must hold back that reply alone. The fast request is sent second and
// has to finish first.
void TestStandIn::delayedReplyDoesNotBlockOthers()
{
    m_service->script(QStringLiteral("user.Slow"), StandInReply::success().delayed(400));
    m_service->script(QStringLiteral("user.Fast"), StandInReply::success());

    QElapsedTimer clock;
    // Started before the slow request is sent, so the time measured covers the whole delay of 400
    // milliseconds.
    clock.start();
    QNetworkReply *slow = post(QStringLiteral("<user.Slow/>"));
    // Waits until the slow request is with the service, which makes the fast one truly the later
    // of the two.
    QTRY_COMPARE(m_service->requests().size(), 1);
    QNetworkReply *fast = post(QStringLiteral("<user.Fast/>"));
    QVERIFY(waitFinished(fast));
    QVERIFY(!slow->isFinished());

    QVERIFY(waitFinished(slow));
    // Only the lower bound is checked; a busy machine may take longer without failing the test.
    QVERIFY2(clock.elapsed() >= 400, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(slow->error(), QNetworkReply::NoError);
    bool ok = false;
    QCOMPARE(decodeReply(slow->readAll(), Settings(), &ok), QStringLiteral("<root><success>1</success></root>"));
    QVERIFY(ok);
}

// Silence outranks both a script and the demo: the API request and the page request are recorded,
// but neither gets an answer.
void TestStandIn::silentServiceRecordsAndWithholds()
{
    QVERIFY(m_service->loadDemo());
    m_service->script(QStringLiteral("user.Other"), StandInReply::success());
    m_service->setSilent(true);
    QSignalSpy received(m_service.get(), &StandInService::requestReceived);
    QNetworkReply *hanging = post(QStringLiteral("<user.Other/>"));
    QNetworkReply *page = m_network->get(QNetworkRequest(QUrl(m_service->baseUrl() + QStringLiteral("/nowhere"))));
    // One request for the API and one for another path, so a count of 2 shows that both kinds are
    // still recorded.
    QTRY_COMPARE(received.count(), 2);
    QCOMPARE(m_service->requests(QStringLiteral("user.Other")).size(), 1);
    QSignalSpy finished(hanging, &QNetworkReply::finished);
    QSignalSpy pageFinished(page, &QNetworkReply::finished);
    // Still open after a later exchange has gone through: nothing came back.
    m_service->setSilent(false);
    // The same tag is answered again once silence is lifted, while the two requests held back
    // earlier stay open: lifting it does not answer them late.
    QNetworkReply *after = post(QStringLiteral("<user.Other/>"));
    QVERIFY(waitFinished(after));
    QCOMPARE(after->error(), QNetworkReply::NoError);
    QCOMPARE(finished.count(), 0);
    QCOMPARE(pageFinished.count(), 0);
    hanging->abort();
    page->abort();
}

// The delay set on the service applies to replies that have none of their own, here one from the
// demo and one for an unknown path.
void TestStandIn::slowServiceAnswersEverything()
{
    QVERIFY(m_service->loadDemo());
    m_service->setReplyDelay(300);
    QSignalSpy received(m_service.get(), &StandInService::requestReceived);
    QNetworkReply *reply = post(QStringLiteral("<user.GetVersionSS><systemtype>1</systemtype></user.GetVersionSS>"));
    QVERIFY(received.wait(5000));
    // The request has just been received and the answer is 300 milliseconds away, so the reply
    // must still be open.
    QVERIFY(!reply->isFinished());
    QVERIFY(waitFinished(reply));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    bool ok = false;
    QVERIFY(decodeReply(reply->readAll(), Settings(), &ok).contains(QStringLiteral("<success>1</success>")));
    QVERIFY(ok);
    // Paths outside the API are held back too.
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    get(QStringLiteral("/nowhere"), &error);
    // An unknown path gives Not Found even when slowed down. A TimeoutError here would mean that
    // no answer came within the 5 seconds of waitFinished().
    QCOMPARE(error, QNetworkReply::ContentNotFoundError);
}

void TestStandIn::demoReplyServed()
{
    // Without an argument the service loads its default demo folder. The values expected below are
    // kept there, so a change to that data has to be made here too.
    QVERIFY(m_service->loadDemo());
    QNetworkReply *reply = post(QStringLiteral("<user.GetVersionSS><systemtype>1</systemtype></user.GetVersionSS>"));
    QVERIFY(waitFinished(reply));
    bool ok = false;
    QDomDocument document;
    QVERIFY(document.setContent(decodeReply(reply->readAll(), Settings(), &ok)));
    QVERIFY(ok);
    const QDomElement root = document.documentElement();
    QCOMPARE(root.firstChildElement(QStringLiteral("success")).text(), QStringLiteral("1"));
    QCOMPARE(root.firstChildElement(QStringLiteral("version")).text(), QStringLiteral("3V0.1.140930.1"));
    QCOMPARE(root.firstChildElement(QStringLiteral("info")).text(), QStringLiteral("演示数据"));

    // A script still wins over the demo.
    m_service->script(QStringLiteral("user.GetVersionSS"), StandInReply::refused(QStringLiteral("no")));
    reply = post(QStringLiteral("<user.GetVersionSS/>"));
    QVERIFY(waitFinished(reply));
    QVERIFY(document.setContent(decodeReply(reply->readAll(), Settings(), &ok)));
    QCOMPARE(document.documentElement().firstChildElement(QStringLiteral("success")).text(), QStringLiteral("0"));

    // Has to be announced before the call that logs it. QtTest fails the test if the warning does
    // not come, so the message is checked as well as the result.
    QTest::ignoreMessage(QtWarningMsg, "demo folder /nonexistent/demo not found");
    QVERIFY(!m_service->loadDemo(QStringLiteral("/nonexistent/demo")));
}

// A tag with neither script nor demo is refused inside a normal reply and not by an HTTP error.
// The exact text matters, since noDemoWithoutLoad() uses the message to tell that the demo is off.
void TestStandIn::unscriptedTagRefused()
{
    QNetworkReply *reply = post(QStringLiteral("<user.Nobody/>"));
    QVERIFY(waitFinished(reply));
    bool ok = false;
    QCOMPARE(decodeReply(reply->readAll(), Settings(), &ok),
             QStringLiteral("<root><success>0</success><msg>unscripted</msg></root>"));
    QVERIFY(ok);
}

// Paths outside the API carry plain content. One is scripted and one is not, and both must be
// recorded with method, path, query and body.
void TestStandIn::otherPathsRecordedAndScripted()
{
    // Scripted without a query, yet it must match the request below that has one: the path alone
    // decides.
    m_service->scriptPath(QStringLiteral("/pages/help.html"),
                          StandInReply::raw(QByteArrayLiteral("<p>help</p>"), QByteArrayLiteral("text/html")));

    QNetworkReply *page = m_network->get(QNetworkRequest(QUrl(m_service->baseUrl() + "/pages/help.html?uid=7&k=a%20b")));
    QVERIFY(waitFinished(page));
    QCOMPARE(page->error(), QNetworkReply::NoError);
    QCOMPARE(page->readAll(), QByteArray("<p>help</p>"));
    QCOMPARE(page->header(QNetworkRequest::ContentTypeHeader).toByteArray(), QByteArray("text/html"));

    QNetworkRequest uploadRequest(QUrl(m_service->baseUrl() + "/upload"));
    uploadRequest.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));
    // Control bytes show that the body is kept as bytes and not as text. The escape \x02 ends
    // before the w, which is no hex digit.
    QNetworkReply *upload = m_network->post(uploadRequest, QByteArrayLiteral("\x01\x02wave"));
    QVERIFY(waitFinished(upload));
    QCOMPARE(upload->error(), QNetworkReply::ContentNotFoundError);

    const QList<RecordedRequest> requests = m_service->requests();
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests[0].method, QByteArray("GET"));
    QCOMPARE(requests[0].path, QStringLiteral("/pages/help.html"));
    QCOMPARE(requests[0].query.queryItemValue(QStringLiteral("uid")), QStringLiteral("7"));
    // The query is recorded apart from the path, and a%20b in the address reads back as a b.
    QCOMPARE(requests[0].query.queryItemValue(QStringLiteral("k"), QUrl::FullyDecoded), QStringLiteral("a b"));
    QCOMPARE(requests[0].tag, QString());
    QCOMPARE(requests[1].method, QByteArray("POST"));
    QCOMPARE(requests[1].path, QStringLiteral("/upload"));
    QCOMPARE(requests[1].rawBody, QByteArray("\x01\x02wave"));
}

// Runs a second service with its own shift and filler, since m_service was built with the
// defaults. The request must be readable to it and its reply must use the same settings.
void TestStandIn::usesSettingsShift()
{
    Settings settings;
    settings.scrambleShift = 61;
    // An alphabet of one repeated character makes the filler predictable: whichever places are
    // picked from it, the result is a run of tildes.
    settings.fillerAlphabet = QString(82, QLatin1Char('~'));
    StandInService service(settings);
    QVERIFY(service.listen());
    // The letter outside ASCII checks that such text survives the scrambling with this shift as
    // well.
    service.script(QStringLiteral("user.Shifted"), StandInReply::success(QStringLiteral("<v>é</v>")));

    QNetworkRequest request(QUrl(service.apiUrl()));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    const QString body = Scramble::wrapRequest(QStringLiteral("<user.Shifted><a>1</a></user.Shifted>"), 61,
                                               settings.fillerAlphabet);
    QNetworkReply *reply = m_network->post(request, body.toLatin1());
    QVERIFY(waitFinished(reply));
    QCOMPARE(service.requests().size(), 1);
    QCOMPARE(service.requests().constFirst().tag, QStringLiteral("user.Shifted"));

    const QByteArray replyBody = reply->readAll();
    QCOMPARE(replyBody.mid(7, 7), QByteArray(7, '~')); // the settings' filler, not the default one
    bool ok = false;
    QCOMPARE(decodeReply(replyBody, settings, &ok), QStringLiteral("<root><success>1</success><v>é</v></root>"));
    QVERIFY(ok);
}

// One row signs in and the others must be refused. The name in capitals shows that case counts.
void TestStandIn::demoLogin_data()
{
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("signsIn");
    QTest::newRow("right password") << "demo" << "123456" << true;
    QTest::newRow("wrong password") << "demo" << "654321" << false;
    QTest::newRow("name in capitals") << "Demo" << "123456" << false;
    QTest::newRow("unknown name") << "nobody" << "123456" << false;
    // QQ and Weibo accounts have neither name nor password.
    QTest::newRow("empty name and password") << "" << "" << false;
}

void TestStandIn::demoLogin()
{
    QFETCH(QString, userName);
    QFETCH(QString, password);
    QFETCH(bool, signsIn);
    QVERIFY(m_service->loadDemo());

    const ReplyEnvelope reply = login(userName, password);
    // A refusal has to give a message and must not hand out a session. The rest of the test needs
    // a session, so these rows end here.
    if (!signsIn) {
        QCOMPARE(reply.status(), ReplyEnvelope::Status::Refused);
        QVERIFY(!reply.text(QStringLiteral("msg")).isEmpty());
        QVERIFY(!reply.has(QStringLiteral("ssid")));
        return;
    }
    QCOMPARE(reply.status(), ReplyEnvelope::Status::Done);
    QVERIFY(!reply.text(QStringLiteral("uid")).isEmpty());
    QVERIFY(!reply.text(QStringLiteral("ssid")).isEmpty());
    QCOMPARE(reply.text(QStringLiteral("firstlogin")), QStringLiteral("0"));

    // A second sign-in finds the same account but opens another session, so the uid is equal and
    // the ssid is not.
    const ReplyEnvelope again = login(userName, password);
    QCOMPARE(again.status(), ReplyEnvelope::Status::Done);
    QCOMPARE(again.text(QStringLiteral("uid")), reply.text(QStringLiteral("uid")));
    QVERIFY(again.text(QStringLiteral("ssid")) != reply.text(QStringLiteral("ssid")));
}

// With autoreg 1 and an empty name the service makes up the name itself. The same envelope sent
// twice must create two accounts, each with its own name and uid.
void TestStandIn::guestRegistration()
{
    QVERIFY(m_service->loadDemo());
    const RequestEnvelope guest = request(QStringLiteral("user.PCReg"), {{"username", ""},
                                                                         {"password", ""},
                                                                         {"email", ""},
                                                                         {"autoreg", "1"},
                                                                         {"flag", "4"}});
    const ReplyEnvelope first = call(guest);
    const ReplyEnvelope second = call(guest);
    QCOMPARE(first.status(), ReplyEnvelope::Status::Done);
    QCOMPARE(second.status(), ReplyEnvelope::Status::Done);
    // The anchors demand the whole name: the fixed prefix, then at least one digit and nothing
    // after it.
    const QRegularExpression generated(QStringLiteral("^qelvx\\d+$"));
    const QString name = first.text(QStringLiteral("username"));
    QVERIFY2(generated.match(name).hasMatch(), qPrintable(name));
    QVERIFY2(generated.match(second.text(QStringLiteral("username"))).hasMatch(),
             qPrintable(second.text(QStringLiteral("username"))));
    QVERIFY(second.text(QStringLiteral("username")) != name);
    QVERIFY(second.text(QStringLiteral("uid")) != first.text(QStringLiteral("uid")));
    QVERIFY(!first.text(QStringLiteral("ssid")).isEmpty());

    // The registration sent an empty password, so the account takes the guest password from the
    // service's settings, 135790 here. Further down, the demo account's 123456 must not open it.
    const ReplyEnvelope signedIn = login(name, demoSettings().guestPassword);
    QCOMPARE(signedIn.status(), ReplyEnvelope::Status::Done);
    QCOMPARE(signedIn.text(QStringLiteral("uid")), first.text(QStringLiteral("uid")));
    // Signing in does not use up the first login. It stays 1 until a grade save clears it, as
    // profileAndGrade() shows.
    QCOMPARE(signedIn.text(QStringLiteral("firstlogin")), QStringLiteral("1"));
    QCOMPARE(login(name, QStringLiteral("123456")).status(), ReplyEnvelope::Status::Refused);

    // Its record marks the generated name as changeable.
    const ReplyEnvelope record =
        call(request(QStringLiteral("user.GetUInfo"), {{"uid", first.text(QStringLiteral("ssid"))}}));
    QCOMPARE(record.status(), ReplyEnvelope::Status::Done);
    QCOMPARE(record.text(QStringLiteral("passupd")), QStringLiteral("1"));
    QCOMPARE(record.text(QStringLiteral("prompt")), QStringLiteral("1"));
}

// Reads the whole record of the demo account through a fresh session.
void TestStandIn::userRecord()
{
    QVERIFY(m_service->loadDemo());
    const ReplyEnvelope signedIn = login(QStringLiteral("demo"), QStringLiteral("123456"));
    QCOMPARE(signedIn.status(), ReplyEnvelope::Status::Done);

    const ReplyEnvelope record =
        call(request(QStringLiteral("user.GetUInfo"), {{"uid", signedIn.text(QStringLiteral("ssid"))}}));
    QCOMPARE(record.status(), ReplyEnvelope::Status::Done);
    // The lists are compared as a whole, so the order of the fields, an extra field or a missing
    // one matters as much as the values.
    const QList<QPair<QString, QString>> expected = {
        {"nickname", "小明"}, {"sex", "1"}, {"age", "8"}, {"tel", "13800000000"}, {"email", "demo@example.com"},
        {"birthday", "2018-03-01"}, {"nianji", "1"}, {"updown", "1"}, {"todaytime", "0"}, {"cntpertime", "10"},
        {"passupd", "0"}, {"prompt", "0"},
    };
    QCOMPARE(replyFields(record), expected);
}

// Follows markup characters through each place where they could break something: the account file,
// the request, the XML reply and the HTML page. Each step has to escape and unescape exactly once.
void TestStandIn::demoValuesEscaped()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The folder needs no more than this one file. Entities are resolved when it is read, so the
    // name a&amp;b&lt;c&gt; signs in as a&b<c>.
    QVERIFY(writeFile(dir.filePath(QStringLiteral("accounts.xml")),
                      R"(<accounts><account username="a&amp;b&lt;c&gt;" password="p&quot;&amp;"
                          openid="o&amp;1" via="qq"><nickname>&lt;i&gt;"&amp;"&lt;/i&gt;</nickname>
                          <email>x&lt;y@z</email></account></accounts>)"));
    QVERIFY(m_service->loadDemo(dir.path()));

    const ReplyEnvelope signedIn = login(QStringLiteral("a&b<c>"), QStringLiteral("p\"&"));
    QCOMPARE(signedIn.status(), ReplyEnvelope::Status::Done);
    const ReplyEnvelope record =
        call(request(QStringLiteral("user.GetUInfo"), {{"uid", signedIn.text(QStringLiteral("ssid"))}}));
    QCOMPARE(record.status(), ReplyEnvelope::Status::Done);
    // The nickname comes back with its tags as text. Had the reply put them in unescaped, they
    // would have become child elements.
    QCOMPARE(record.text(QStringLiteral("nickname")), QStringLiteral("<i>\"&\"</i>"));
    QCOMPARE(record.text(QStringLiteral("email")), QStringLiteral("x<y@z"));

    const QString page = QString::fromUtf8(get(QStringLiteral("/qelvx_v2/auth/qq_login.php?v=5")));
    // The sign-in page shows the nickname too, and there it must be escaped for HTML, so no real i
    // element may appear.
    QVERIFY(page.contains(QStringLiteral("&lt;i&gt;")));
    QVERIFY(!page.contains(QStringLiteral("<i>")));
    // Takes the text between code= and the closing quote of the attribute, which is enough for the
    // exchange below.
    const QString code = QRegularExpression(QStringLiteral("code=([^\"]+)\"")).match(page).captured(1);
    const ReplyEnvelope session = call(request(QStringLiteral("user.CG_GetSession"), {{"code", code}, {"type", "1"}}));
    QCOMPARE(session.status(), ReplyEnvelope::Status::Done);
    QCOMPARE(session.text(QStringLiteral("openid")), QStringLiteral("o&1"));
}

// Each service has its own page and its own type, and the type of the other row serves as the
// wrong one.
void TestStandIn::signInPage_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("otherType");
    QTest::newRow("QQ") << "/qelvx_v2/auth/qq_login.php?v=5" << "1" << "2";
    QTest::newRow("Weibo") << "/qelvx_v2/auth/wb_login.php?v=5" << "2" << "1";
}

// Follows a sign-in through its steps: the page gives a code, the code gives a session and an open
// id, the session gives an ssid, and the ssid opens the record. Later parts check that a code
// works once and for its own type only, and that the open id stays the same.
void TestStandIn::signInPage()
{
    QFETCH(QString, page);
    QFETCH(QString, type);
    QFETCH(QString, otherType);
    QVERIFY(m_service->loadDemo());

    // The code is what the client takes from the landing address: the text
    // after its first "=".
    auto codeOfPage = [this, &page](QString *landing) {
        QNetworkReply::NetworkError error = QNetworkReply::NoError;
        QByteArray contentType;
        const QString html = QString::fromUtf8(get(page, &error, &contentType));
        // QVERIFY returns without a value and so cannot be used in a lambda that returns a string.
        // A failed check gives an empty code instead.
        if (error != QNetworkReply::NoError || !contentType.contains("text/html")
            || !contentType.toLower().contains("utf-8") || !html.contains(QStringLiteral("授权并登录")))
            return QString();
        const QString href = QRegularExpression(QStringLiteral("href=\"([^\"]+)\"")).match(html).captured(1);
        // Resolved against the address of the page, as a browser would do it, so the link may be
        // relative. It must still lead to this service and into the wap folder.
        const QUrl target = QUrl(m_service->baseUrl() + page).resolved(QUrl(href));
        if (target.scheme() != QLatin1String("http") || target.host() != QLatin1String("127.0.0.1")
            || target.port() != m_service->port() || !target.path().startsWith(QLatin1String("/qelvx_v2/wap/")))
            return QString();
        const QString location = target.toString();
        // Stored without the base address because get() puts that in front again.
        if (landing)
            *landing = location.mid(m_service->baseUrl().size());
        // For an address ending in ?code=ab12 this gives ab12. Without an equals sign indexOf()
        // gives -1, and the whole address would be taken from position 0.
        return location.mid(location.indexOf(QLatin1Char('=')) + 1);
    };

    QString landing;
    const QString code = codeOfPage(&landing);
    QVERIFY(!code.isEmpty());
    const RequestEnvelope exchange = request(QStringLiteral("user.CG_GetSession"), {{"code", code}, {"type", type}});
    const ReplyEnvelope session = call(exchange);
    QCOMPARE(session.status(), ReplyEnvelope::Status::Done);
    QVERIFY(!session.text(QStringLiteral("session")).isEmpty());
    const QString openId = session.text(QStringLiteral("openid"));
    QVERIFY(!openId.isEmpty());
    // The first exchange used the code up, so the same request is refused the second time.
    QCOMPARE(call(exchange).status(), ReplyEnvelope::Status::Refused);

    const ReplyEnvelope signedIn =
        call(request(QStringLiteral("user.CG_SessionCk"), {{"qelvxssid", session.text(QStringLiteral("session"))}}));
    QCOMPARE(signedIn.status(), ReplyEnvelope::Status::Done);
    QVERIFY(!signedIn.text(QStringLiteral("uid")).isEmpty());
    QVERIFY(signedIn.has(QStringLiteral("firstlogin")));
    const ReplyEnvelope record =
        call(request(QStringLiteral("user.GetUInfo"), {{"uid", signedIn.text(QStringLiteral("ssid"))}}));
    QCOMPARE(record.status(), ReplyEnvelope::Status::Done);
    QVERIFY(!record.text(QStringLiteral("nickname")).isEmpty());

    QVERIFY(QString::fromUtf8(get(landing)).contains(QStringLiteral("登录成功")));

    // A later start signs in with the open id alone.
    const ReplyEnvelope byOpenId = call(request(QStringLiteral("user.CG_Openidck"), {{"openid", openId}}));
    QCOMPARE(byOpenId.status(), ReplyEnvelope::Status::Done);
    QCOMPARE(byOpenId.text(QStringLiteral("uid")), signedIn.text(QStringLiteral("uid")));

    // A code of this page is no code of the other service; a new showing
    // signs in the same user.
    const QString wrongType = codeOfPage(nullptr);
    QCOMPARE(call(request(QStringLiteral("user.CG_GetSession"), {{"code", wrongType}, {"type", otherType}})).status(),
             ReplyEnvelope::Status::Refused);
    const QString next = codeOfPage(nullptr);
    // Each showing of the page issues a new code, even for the same user; the open id at the end
    // shows that it is the same one.
    QVERIFY(next != code);
    const ReplyEnvelope again = call(request(QStringLiteral("user.CG_GetSession"), {{"code", next}, {"type", type}}));
    QCOMPARE(again.status(), ReplyEnvelope::Status::Done);
    QCOMPARE(again.text(QStringLiteral("openid")), openId);
}

void TestStandIn::demoRefusals_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::newRow("unknown open id") << "user.CG_Openidck" << "openid" << "qq-nobody";
    // Accounts of name and password have no open id.
    QTest::newRow("empty open id") << "user.CG_Openidck" << "openid" << "";
    QTest::newRow("unknown code") << "user.CG_GetSession" << "code" << "0123abcd";
    QTest::newRow("empty code") << "user.CG_GetSession" << "code" << "";
    QTest::newRow("unknown sign-in session") << "user.CG_SessionCk" << "qelvxssid" << "0123abcd";
    QTest::newRow("record of unknown session") << "user.GetUInfo" << "uid" << "0123abcd";
    QTest::newRow("record of no session") << "user.GetUInfo" << "uid" << "";
}

// Each row sends one unknown or empty key, and the service must refuse it without giving anything
// away.
void TestStandIn::demoRefusals()
{
    QFETCH(QString, tag);
    QFETCH(QString, name);
    QFETCH(QString, value);
    QVERIFY(m_service->loadDemo());
    // Puts a live session in place first, so the refusals below come from the wrong key and not
    // from there being no session at all.
    QCOMPARE(login(QStringLiteral("demo"), QStringLiteral("123456")).status(), ReplyEnvelope::Status::Done);

    // type is read by the code exchange only.
    const ReplyEnvelope reply = call(request(tag, {{name, value}, {"type", "1"}}));
    QCOMPARE(reply.status(), ReplyEnvelope::Status::Refused);
    QVERIFY(!reply.text(QStringLiteral("msg")).isEmpty());
    // The message must be the only field besides success, so nothing of an account slips into a
    // refusal.
    QCOMPARE(replyFields(reply).size(), 1);
}

// Scripts outrank the demo for tags and for pages alike. The demo takes over again when a one-time
// script is used up.
void TestStandIn::scriptsOverrideDemo()
{
    QVERIFY(m_service->loadDemo());
    m_service->script(QStringLiteral("user.PCLogin"), StandInReply::refused(QStringLiteral("维护中")));
    const ReplyEnvelope refused = login(QStringLiteral("demo"), QStringLiteral("123456"));
    QCOMPARE(refused.status(), ReplyEnvelope::Status::Refused);
    QCOMPARE(refused.text(QStringLiteral("msg")), QStringLiteral("维护中"));

    const RequestEnvelope guest = request(QStringLiteral("user.PCReg"), {{"autoreg", "1"}});
    // Good for one request: the first call is refused by the script, and the second reaches the
    // demo, which registers a guest.
    m_service->scriptOnce(QStringLiteral("user.PCReg"), StandInReply::refused(QStringLiteral("full")));
    QCOMPARE(call(guest).status(), ReplyEnvelope::Status::Refused);
    QCOMPARE(call(guest).status(), ReplyEnvelope::Status::Done);

    m_service->scriptPath(QStringLiteral("/qelvx_v2/auth/qq_login.php"),
                          StandInReply::raw(QByteArrayLiteral("<p>closed</p>"), QByteArrayLiteral("text/html")));
    QCOMPARE(get(QStringLiteral("/qelvx_v2/auth/qq_login.php?v=5")), QByteArray("<p>closed</p>"));
}

// Without loadDemo() the demo account, its pages and the name check do not exist. The message
// unscripted tells this refusal from one the demo would give for a wrong password.
void TestStandIn::noDemoWithoutLoad()
{
    const ReplyEnvelope reply = login(QStringLiteral("demo"), QStringLiteral("123456"));
    QCOMPARE(reply.status(), ReplyEnvelope::Status::Refused);
    QCOMPARE(reply.text(QStringLiteral("msg")), QStringLiteral("unscripted"));

    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    get(QStringLiteral("/qelvx_v2/auth/qq_login.php?v=5"), &error);
    QCOMPARE(error, QNetworkReply::ContentNotFoundError);

    const ReplyEnvelope check = call(request(QStringLiteral("user.PCUNAMECK"), {{"username", "mine"}}));
    QCOMPARE(check.text(QStringLiteral("msg")), QStringLiteral("unscripted"));
}

// Follows one name from free to taken to signed in. Name and password hold markup characters, so
// they must pass through the requests unharmed.
void TestStandIn::namedRegistration()
{
    QVERIFY(m_service->loadDemo());
    const RequestEnvelope check = request(QStringLiteral("user.PCUNAMECK"), {{"username", "小白&<1>"}});
    // Asking about a name does not reserve it; the registration that follows must still succeed.
    QCOMPARE(call(check).status(), ReplyEnvelope::Status::Done);

    const ReplyEnvelope registered = registerNamed(QStringLiteral("小白&<1>"), QStringLiteral("p&<>"));
    QCOMPARE(registered.status(), ReplyEnvelope::Status::Done);
    QVERIFY(!registered.text(QStringLiteral("uid")).isEmpty());
    QVERIFY(!registered.text(QStringLiteral("ssid")).isEmpty());
    QCOMPARE(registered.text(QStringLiteral("firstlogin")), QStringLiteral("1"));

    // The name is taken from now on.
    const ReplyEnvelope taken = call(check);
    QCOMPARE(taken.status(), ReplyEnvelope::Status::Refused);
    QCOMPARE(taken.text(QStringLiteral("msg")), QStringLiteral("用户名已存在"));
    QCOMPARE(registerNamed(QStringLiteral("小白&<1>"), QStringLiteral("other")).status(),
             ReplyEnvelope::Status::Refused);

    const ReplyEnvelope signedIn = login(QStringLiteral("小白&<1>"), QStringLiteral("p&<>"));
    QCOMPARE(signedIn.status(), ReplyEnvelope::Status::Done);
    QCOMPARE(signedIn.text(QStringLiteral("uid")), registered.text(QStringLiteral("uid")));
    QCOMPARE(signedIn.text(QStringLiteral("firstlogin")), QStringLiteral("1"));
    // One character short of the real password, which would go unnoticed if the text were cut off
    // at a markup character.
    QCOMPARE(login(QStringLiteral("小白&<1>"), QStringLiteral("p&<")).status(), ReplyEnvelope::Status::Refused);

    // A chosen name is not a generated one to be changed.
    const ReplyEnvelope fresh = record(signedIn.text(QStringLiteral("ssid")));
    QCOMPARE(fresh.status(), ReplyEnvelope::Status::Done);
    // The opposite of a guest account, where guestRegistration() expects 1 for both fields.
    QCOMPARE(fresh.text(QStringLiteral("passupd")), QStringLiteral("0"));
    QCOMPARE(fresh.text(QStringLiteral("prompt")), QStringLiteral("0"));
}

// The name check looks at the name alone while registration also needs a password, so the last row
// is free and still cannot be registered.
void TestStandIn::nameRefusals_data()
{
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("nameFree");  // user.PCUNAMECK
    QTest::addColumn<bool>("registers"); // user.PCReg, autoreg 0
    QTest::newRow("demo account's name") << "demo" << "123456" << false << false;
    QTest::newRow("empty name") << "" << "123456" << false << false;
    // Names compare as stored.
    QTest::newRow("name in capitals") << "Demo" << "123456" << true << true;
    QTest::newRow("empty password") << "newcomer" << "" << true << false;
}

void TestStandIn::nameRefusals()
{
    QFETCH(QString, userName);
    QFETCH(QString, password);
    QFETCH(bool, nameFree);
    QFETCH(bool, registers);
    QVERIFY(m_service->loadDemo());

    const ReplyEnvelope check = call(request(QStringLiteral("user.PCUNAMECK"), {{"username", userName}}));
    QCOMPARE(check.status(), nameFree ? ReplyEnvelope::Status::Done : ReplyEnvelope::Status::Refused);
    // The message must be empty exactly when the name is free.
    QCOMPARE(check.text(QStringLiteral("msg")).isEmpty(), nameFree);

    const ReplyEnvelope registered = registerNamed(userName, password);
    QCOMPARE(registered.status(), registers ? ReplyEnvelope::Status::Done : ReplyEnvelope::Status::Refused);
    // After a refused registration the same name and password must not sign in. The demo row is
    // the exception, since that account existed before and 123456 is its real password.
    if (!registers) {
        QVERIFY(!registered.text(QStringLiteral("msg")).isEmpty());
        QVERIFY(!registered.has(QStringLiteral("ssid")));
        // Nothing was created: the name signs nobody in.
        QCOMPARE(login(userName, password).status(), userName == QLatin1String("demo")
                                                         ? ReplyEnvelope::Status::Done
                                                         : ReplyEnvelope::Status::Refused);
    }
}

// Three requests each store a part of the record: the profile, the sex and the grade. A second
// session then reads it all back, which shows that the data belongs to the account and not to the
// session.
void TestStandIn::profileAndGrade()
{
    QVERIFY(m_service->loadDemo());
    const QString ssid = registerNamed(QStringLiteral("pupil"), QStringLiteral("pw")).text(QStringLiteral("ssid"));
    QVERIFY(!ssid.isEmpty());

    const ReplyEnvelope profile = call(request(QStringLiteral("user.PCUpdUinfo"), {{"uid", ssid},
                                                                                    {"nickname", "小白&<b>"},
                                                                                    {"age", "9"},
                                                                                    {"tel", ""},
                                                                                    {"birthday", "2016-05-01"},
                                                                                    {"email", ""}}));
    QCOMPARE(profile.status(), ReplyEnvelope::Status::Done);
    QCOMPARE(call(request(QStringLiteral("user.PCEditSex"), {{"uid", ssid}, {"sex", "1"}})).status(),
             ReplyEnvelope::Status::Done);
    QCOMPARE(call(request(QStringLiteral("user.ST_UpdNianji"),
                          {{"uid", ssid}, {"nianji", "2"}, {"updown", "2"}, {"firstlogin", "1"}}))
                 .status(),
             ReplyEnvelope::Status::Done);

    // A new session of the account sees what the old one stored.
    const ReplyEnvelope signedIn = login(QStringLiteral("pupil"), QStringLiteral("pw"));
    // The grade save above was sent with firstlogin 1, and that ended the first login; before it
    // this account would have reported 1.
    QCOMPARE(signedIn.text(QStringLiteral("firstlogin")), QStringLiteral("0"));
    const ReplyEnvelope stored = record(signedIn.text(QStringLiteral("ssid")));
    QCOMPARE(stored.status(), ReplyEnvelope::Status::Done);
    // Empty tel and email are stored as empty and still listed. The fields come in the same order
    // as in userRecord().
    const QList<QPair<QString, QString>> expected = {
        {"nickname", "小白&<b>"}, {"sex", "1"}, {"age", "9"}, {"tel", ""}, {"email", ""},
        {"birthday", "2016-05-01"}, {"nianji", "2"}, {"updown", "2"}, {"todaytime", "0"}, {"cntpertime", "10"},
        {"passupd", "0"}, {"prompt", "0"},
    };
    QCOMPARE(replyFields(stored), expected);

    // The grade settings change the grade only; a later first-login save is no first login again.
    QCOMPARE(call(request(QStringLiteral("user.ST_UpdNianji"),
                          {{"uid", ssid}, {"nianji", "4"}, {"updown", "1"}, {"firstlogin", "0"}}))
                 .status(),
             ReplyEnvelope::Status::Done);
    // Read through the first session, which is still valid although the account has signed in
    // again since.
    QCOMPARE(record(ssid).text(QStringLiteral("nianji")), QStringLiteral("4"));
    QCOMPARE(login(QStringLiteral("pupil"), QStringLiteral("pw")).text(QStringLiteral("firstlogin")),
             QStringLiteral("0"));
    // Another account's record is left alone.
    const ReplyEnvelope demo = login(QStringLiteral("demo"), QStringLiteral("123456"));
    QCOMPARE(record(demo.text(QStringLiteral("ssid"))).text(QStringLiteral("nickname")), QStringLiteral("小明"));
}

void TestStandIn::updatesNeedSession_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("ssid");
    // Three tags with two bad sessions each make six rows. Another request that changes an account
    // belongs in this list.
    const char *tags[] = {"user.PCUpdUinfo", "user.PCEditSex", "user.ST_UpdNianji"};
    for (const char *tag : tags) {
        QTest::addRow("%s, unknown session", tag) << tag << "0123abcd";
        QTest::addRow("%s, no session", tag) << tag << "";
    }
}

// A change sent without a valid session must be refused and must not touch any stored value of the
// demo account, even while that account is signed in.
void TestStandIn::updatesNeedSession()
{
    QFETCH(QString, tag);
    QFETCH(QString, ssid);
    QVERIFY(m_service->loadDemo());
    const QString session = login(QStringLiteral("demo"), QStringLiteral("123456")).text(QStringLiteral("ssid"));
    // Taken before the attempt so the record can be compared with itself, whatever the demo data
    // holds.
    const QList<QPair<QString, QString>> before = replyFields(record(session));

    // Carries the fields of all three requests, so one envelope serves every row. The values
    // differ from the demo record, for example age 1 against 8 and grade 5 against 1, so a change
    // that got through would show.
    const ReplyEnvelope reply = call(request(tag, {{"uid", ssid}, {"nickname", "x"}, {"age", "1"}, {"sex", "2"},
                                                   {"nianji", "5"}, {"updown", "2"}, {"firstlogin", "1"}}));
    QCOMPARE(reply.status(), ReplyEnvelope::Status::Refused);
    QVERIFY(!reply.text(QStringLiteral("msg")).isEmpty());
    QCOMPARE(replyFields(record(session)), before);
}

// Runs on a QCoreApplication, which gives the network code its event loop without needing a
// display.
QTEST_GUILESS_MAIN(TestStandIn)
#include "tst_standin.moc"
