#include "common/Scramble.h"
#include "common/Settings.h"
#include "standin/StandInService.h"

#include <QDomDocument>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

class TestStandIn : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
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
    void demoReplyServed();
    void unscriptedTagRefused();
    void otherPathsRecordedAndScripted();
    void usesSettingsShift();

private:
    QNetworkReply *post(const QString &xml, const Settings &settings = Settings());
    // The reply body unscrambled; ok false when it is not a scrambled reply.
    static QString decodeReply(const QByteArray &body, const Settings &settings, bool *ok);
    static bool waitFinished(QNetworkReply *reply);

    std::unique_ptr<StandInService> m_service;
    std::unique_ptr<QNetworkAccessManager> m_network;
};

void TestStandIn::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestStandIn::init()
{
    m_network = std::make_unique<QNetworkAccessManager>();
    m_service = std::make_unique<StandInService>(Settings());
    QVERIFY(m_service->listen());
    QVERIFY(m_service->port() != 0);
    QCOMPARE(m_service->baseUrl(), QStringLiteral("http://127.0.0.1:%1").arg(m_service->port()));
}

void TestStandIn::cleanup()
{
    m_service.reset();
    m_network.reset();
}

QNetworkReply *TestStandIn::post(const QString &xml, const Settings &settings)
{
    QNetworkRequest request(QUrl(m_service->apiUrl()));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    const QString body = Scramble::wrapRequest(xml, settings.scrambleShift, settings.fillerAlphabet);
    QNetworkReply *reply = m_network->post(request, body.toLatin1());
    reply->setParent(m_network.get());
    return reply;
}

QString TestStandIn::decodeReply(const QByteArray &body, const Settings &settings, bool *ok)
{
    const QString scrambled = Scramble::removeFiller(QString::fromLatin1(body), 7, 7, ok);
    if (!*ok)
        return {};
    return Scramble::decode(scrambled, settings.scrambleShift, ok);
}

bool TestStandIn::waitFinished(QNetworkReply *reply)
{
    if (reply->isFinished())
        return true;
    QSignalSpy finished(reply, &QNetworkReply::finished);
    return finished.wait(5000);
}

void TestStandIn::scriptedReplyArrivesScrambled()
{
    const QString xml = QStringLiteral("<root><success>1</success><todaytime>5</todaytime></root>");
    m_service->script(QStringLiteral("user.GetTodayTime"), StandInReply::xml(xml));

    QNetworkReply *reply = post(QStringLiteral("<user.GetTodayTime><uid>7</uid></user.GetTodayTime>"));
    QVERIFY(waitFinished(reply));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    const QByteArray body = reply->readAll();
    QVERIFY2(!body.contains("<root>"), body.constData());
    QCOMPARE(body.size(), Scramble::encode(xml, 17).size() + 7);
    bool ok = false;
    QCOMPARE(decodeReply(body, Settings(), &ok), xml);
    QVERIFY(ok);
}

void TestStandIn::requestRecordedWithFieldsInOrder()
{
    QSignalSpy received(m_service.get(), &StandInService::requestReceived);
    const QString xml = QStringLiteral("<user.PCLogin><uname>a&amp;b</uname><upass>x</upass></user.PCLogin>");
    QNetworkReply *reply = post(xml);
    QVERIFY(received.wait(5000));
    QVERIFY(waitFinished(reply));

    const auto expectFields = QList<QPair<QString, QString>>{{QStringLiteral("uname"), QStringLiteral("a&b")},
                                                             {QStringLiteral("upass"), QStringLiteral("x")}};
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
    QCOMPARE(Scramble::decode(Scramble::removeFiller(QString::fromLatin1(recorded.rawBody), 8, 13), 17, &ok), xml);
    QVERIFY(ok);

    QCOMPARE(m_service->takeRequests().size(), 1);
    QVERIFY(m_service->requests().isEmpty());
    post(xml);
    QTRY_COMPARE(m_service->requests().size(), 1);
    m_service->clear();
    QVERIFY(m_service->requests().isEmpty());
}

void TestStandIn::helperReplies_data()
{
    QTest::addColumn<StandInReply>("reply");
    QTest::addColumn<QString>("success");
    QTest::addColumn<QString>("msg");
    QTest::addColumn<QString>("extraField");
    QTest::newRow("success") << StandInReply::success(QStringLiteral("<score>98</score>")) << "1" << "" << "98";
    QTest::newRow("refused") << StandInReply::refused(QStringLiteral("密码错误 <&>")) << "0" << "密码错误 <&>" << "";
    QTest::newRow("signed in elsewhere") << StandInReply::signedInElsewhere() << "-1" << "" << "";
}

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

void TestStandIn::scriptOnceQueuesBeforeScript()
{
    const QString tag = QStringLiteral("user.Next");
    m_service->scriptOnce(tag, StandInReply::success(QStringLiteral("<n>1</n>")));
    m_service->scriptOnce(tag, StandInReply::success(QStringLiteral("<n>2</n>")));
    m_service->script(tag, StandInReply::success(QStringLiteral("<n>always</n>")));

    QStringList answers;
    for (int i = 0; i < 4; ++i) {
        QNetworkReply *reply = post(QStringLiteral("<user.Next/>"));
        QVERIFY(waitFinished(reply));
        bool ok = false;
        QDomDocument document;
        QVERIFY(document.setContent(decodeReply(reply->readAll(), Settings(), &ok)));
        answers << document.documentElement().firstChildElement(QStringLiteral("n")).text();
    }
    QCOMPARE(answers, (QStringList{"1", "2", "always", "always"}));
}

void TestStandIn::garbageDoesNotDecode()
{
    m_service->script(QStringLiteral("user.Broken"), StandInReply::garbage());
    QNetworkReply *reply = post(QStringLiteral("<user.Broken/>"));
    QVERIFY(waitFinished(reply));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    const QByteArray body = reply->readAll();
    QVERIFY(!body.isEmpty());
    bool ok = true;
    decodeReply(body, Settings(), &ok);
    QVERIFY(!ok);
}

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
    QVERIFY(received.wait(5000));
    QSignalSpy finished(hanging, &QNetworkReply::finished);
    QTest::qWait(500);
    QCOMPARE(finished.count(), 0);
    QVERIFY(!hanging->isFinished());

    // The service goes on answering other connections meanwhile.
    QNetworkReply *other = post(QStringLiteral("<user.Other/>"));
    QVERIFY(waitFinished(other));
    QCOMPARE(other->error(), QNetworkReply::NoError);
    QVERIFY(!hanging->isFinished());
    hanging->abort();
}

void TestStandIn::delayedReplyDoesNotBlockOthers()
{
    m_service->script(QStringLiteral("user.Slow"), StandInReply::success().delayed(400));
    m_service->script(QStringLiteral("user.Fast"), StandInReply::success());

    QElapsedTimer clock;
    clock.start();
    QNetworkReply *slow = post(QStringLiteral("<user.Slow/>"));
    QTRY_COMPARE(m_service->requests().size(), 1);
    QNetworkReply *fast = post(QStringLiteral("<user.Fast/>"));
    QVERIFY(waitFinished(fast));
    QVERIFY(!slow->isFinished());

    QVERIFY(waitFinished(slow));
    QVERIFY2(clock.elapsed() >= 400, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(slow->error(), QNetworkReply::NoError);
    bool ok = false;
    QCOMPARE(decodeReply(slow->readAll(), Settings(), &ok), QStringLiteral("<root><success>1</success></root>"));
    QVERIFY(ok);
}

void TestStandIn::demoReplyServed()
{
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

    QTest::ignoreMessage(QtWarningMsg, "demo folder /nonexistent/demo not found");
    QVERIFY(!m_service->loadDemo(QStringLiteral("/nonexistent/demo")));
}

void TestStandIn::unscriptedTagRefused()
{
    QNetworkReply *reply = post(QStringLiteral("<user.Nobody/>"));
    QVERIFY(waitFinished(reply));
    bool ok = false;
    QCOMPARE(decodeReply(reply->readAll(), Settings(), &ok),
             QStringLiteral("<root><success>0</success><msg>unscripted</msg></root>"));
    QVERIFY(ok);
}

void TestStandIn::otherPathsRecordedAndScripted()
{
    m_service->scriptPath(QStringLiteral("/pages/help.html"),
                          StandInReply::raw(QByteArrayLiteral("<p>help</p>"), QByteArrayLiteral("text/html")));

    QNetworkReply *page = m_network->get(QNetworkRequest(QUrl(m_service->baseUrl() + "/pages/help.html?uid=7&k=a%20b")));
    QVERIFY(waitFinished(page));
    QCOMPARE(page->error(), QNetworkReply::NoError);
    QCOMPARE(page->readAll(), QByteArray("<p>help</p>"));
    QCOMPARE(page->header(QNetworkRequest::ContentTypeHeader).toByteArray(), QByteArray("text/html"));

    QNetworkRequest uploadRequest(QUrl(m_service->baseUrl() + "/upload"));
    uploadRequest.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));
    QNetworkReply *upload = m_network->post(uploadRequest, QByteArrayLiteral("\x01\x02wave"));
    QVERIFY(waitFinished(upload));
    QCOMPARE(upload->error(), QNetworkReply::ContentNotFoundError);

    const QList<RecordedRequest> requests = m_service->requests();
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests[0].method, QByteArray("GET"));
    QCOMPARE(requests[0].path, QStringLiteral("/pages/help.html"));
    QCOMPARE(requests[0].query.queryItemValue(QStringLiteral("uid")), QStringLiteral("7"));
    QCOMPARE(requests[0].query.queryItemValue(QStringLiteral("k"), QUrl::FullyDecoded), QStringLiteral("a b"));
    QCOMPARE(requests[0].tag, QString());
    QCOMPARE(requests[1].method, QByteArray("POST"));
    QCOMPARE(requests[1].path, QStringLiteral("/upload"));
    QCOMPARE(requests[1].rawBody, QByteArray("\x01\x02wave"));
}

void TestStandIn::usesSettingsShift()
{
    Settings settings;
    settings.scrambleShift = 61;
    settings.fillerAlphabet = QString(82, QLatin1Char('~'));
    StandInService service(settings);
    QVERIFY(service.listen());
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

QTEST_GUILESS_MAIN(TestStandIn)
#include "tst_standin.moc"
