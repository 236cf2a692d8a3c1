// The API transport against the stand-in service over loopback: failure
// types, the back-key switch, the signed-in-elsewhere notice and restart,
// time-outs, study time, the wire format and TLS.
#include "Platform/BackKey.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Ass/Ass_Xml.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Net/Net_Data.h"
#include "Public/Net/RequestEnvelope.h"
#include "Public/Show/Show_ExitTips.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/Var_Basic.h"
#include "Varnek_Phone.h"
#include "common/Scramble.h"
#include "common/Settings.h"
#include "standin/StandInService.h"
#include "support/Settle.h"
#include "support/ShellFixture.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QSslKey>
#include <QtTest>

#include <memory>

namespace {

constexpr int TimeoutMs = 400;

struct Outcome
{
    int successes = 0;
    int failures = 0;
    int keyWhenCalled = -1; // the switch as the callback saw it
    int calls() const { return successes + failures; }
};

QSslCertificate certificate(const QString &name)
{
    QFile file(TestSupport::dataPath(QStringLiteral("tls/%1.crt").arg(name)));
    if (!file.open(QIODevice::ReadOnly))
        return QSslCertificate();
    return QSslCertificate(file.readAll(), QSsl::Pem);
}

QSslKey privateKey(const QString &name)
{
    QFile file(TestSupport::dataPath(QStringLiteral("tls/%1.key").arg(name)));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QSslKey(file.readAll(), QSsl::Rsa, QSsl::Pem);
}

QList<Face_Tips *> noticesOnRoot()
{
    QList<Face_Tips *> found;
    if (!Face_Parents::sprite_Parents)
        return found;
    for (QGraphicsItem *item : Face_Parents::sprite_Parents->childItems()) {
        if (auto *tips = qobject_cast<Face_Tips *>(static_cast<QGraphicsObject *>(item)))
            found.append(tips);
    }
    return found;
}

} // namespace

class TestTransport : public QObject, private ShellFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void completions_data();
    void completions();
    void connectionRefused();
    void backKeyIsOffWhileOut();
    void oneSwitchNotACount();
    void lateReplyAfterTimeout();
    void recoversAfterUnansweredRequests();
    void studyTime_data();
    void studyTime();
    void refusingReplyIsReadable();
    void signedInElsewhere();
    void contextGone();

    void requestFillerPositions();
    void replyFillerPositions_data();
    void replyFillerPositions();
    void valuesStayOneField_data();
    void valuesStayOneField();
    void envelopeShape();
    void carriageReturnOnTheWire();

    void hostileReplies_data();
    void hostileReplies();
    void replyPastCapAborted_data();
    void replyPastCapAborted();
    void replyAtCap_data();
    void replyAtCap();

    void tls_data();
    void tls();

private:
    Outcome *send(const QString &text, QObject *context = nullptr);
    void waitFor(const Outcome *outcome);

    TestBackKey *m_key = nullptr;
    QList<std::shared_ptr<Outcome>> m_outcomes;
    int m_handlerRuns = 0;
    QSslConfiguration m_tlsDefaults;
};

void TestTransport::initTestCase()
{
    using TestSupport::Device;
    const TestSupport::TestDevices devices =
        TestSupport::setUpDevices(Device::Settings | Device::BackKey | Device::AppState);
    m_key = devices.backKey;
    m_tlsDefaults = QSslConfiguration::defaultConfiguration();
}

void TestTransport::init()
{
    // The platform's own store stays: these tests sign nobody in.
    QVERIFY(setUp(TimeoutMs, false));
    // The shell must derive the API address itself, as checked below.
    Var_Basic::Net_Address.clear();

    Var_Basic::User_HasLoader_InOtherPlace = 0;
    Var_Basic::Net_Failure_Type = 0;
    Var_Basic::User_StudyTime = 0;
    place(1, QSize(360, 480));
    QCOMPARE(Var_Basic::Net_Address, m_service->apiUrl());
    // The start screen's own version fetch is done before a test sends.
    QTRY_VERIFY(startScreen());
    QTRY_COMPARE(m_service->requests().size(), 1);
    QTRY_COMPARE(Ass_Android_Back::int_Android_Status, 1);
    m_service->clear();
    Var_Basic::Net_Failure_Type = 0;
    m_handlerRuns = 0;
    Ass_Android_Back::FunAss([this] { ++m_handlerRuns; });
}

void TestTransport::cleanup()
{
    tearDown();
    m_outcomes.clear();
    QSslConfiguration::setDefaultConfiguration(m_tlsDefaults);
}

Outcome *TestTransport::send(const QString &text, QObject *context)
{
    auto outcome = std::make_shared<Outcome>();
    m_outcomes.append(outcome);
    Outcome *raw = outcome.get();
    new Net_Data(
        text,
        [raw] {
            ++raw->successes;
            raw->keyWhenCalled = Ass_Android_Back::int_Android_Status;
        },
        [raw] {
            ++raw->failures;
            raw->keyWhenCalled = Ass_Android_Back::int_Android_Status;
        },
        context);
    return raw;
}

void TestTransport::waitFor(const Outcome *outcome)
{
    QTRY_VERIFY_WITH_TIMEOUT(outcome->calls() > 0, TimeoutMs * 10);
}

static QString request(const QString &tag = QStringLiteral("user.Test"))
{
    return RequestEnvelope(tag).add(QStringLiteral("uid"), QStringLiteral("s1")).toString();
}

void TestTransport::completions_data()
{
    QTest::addColumn<StandInReply>("reply");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<int>("failureType");

    QTest::newRow("success 1") << StandInReply::success() << true << 0;
    QTest::newRow("success 1.0") << StandInReply::xml(QStringLiteral("<r><success>1.0</success></r>")) << true << 0;
    QTest::newRow("success 0") << StandInReply::refused(QStringLiteral("no")) << false << 1;
    QTest::newRow("success 2") << StandInReply::xml(QStringLiteral("<r><success>2</success></r>")) << false << 2;
    QTest::newRow("success empty") << StandInReply::xml(QStringLiteral("<r><success/></r>")) << false << 2;
    QTest::newRow("no success") << StandInReply::xml(QStringLiteral("<r><msg>x</msg></r>")) << false << 2;
    QTest::newRow("scrambled, not XML") << StandInReply::xml(QStringLiteral("<r><success>1</r>")) << false << 2;
    QTest::newRow("not scrambled") << StandInReply::garbage() << false << 2;
    QTest::newRow("plain page")
        << StandInReply::raw("<html><body>Fatal error</body></html>", "text/html") << false << 2;
    QTest::newRow("shorter than 15") << StandInReply::raw("abcdefghijklmn", "text/plain") << false << 2;
    QTest::newRow("empty body") << StandInReply::raw(QByteArray(), "text/plain") << false << 2;
    QTest::newRow("connection dropped") << StandInReply::dropConnection() << false << 3;
    QTest::newRow("never answered") << StandInReply::neverAnswer() << false << 4;
    QTest::newRow("answered too late") << StandInReply::success().delayed(TimeoutMs * 3) << false << 4;
}

void TestTransport::completions()
{
    QFETCH(StandInReply, reply);
    QFETCH(bool, succeeds);
    QFETCH(int, failureType);
    m_service->script(QStringLiteral("user.Test"), reply);

    Outcome *outcome = send(request());
    QCOMPARE(Ass_Android_Back::int_Android_Status, 0);
    waitFor(outcome);
    QTest::qWait(50); // nothing more may come
    QCOMPARE(outcome->successes, succeeds ? 1 : 0);
    QCOMPARE(outcome->failures, succeeds ? 0 : 1);
    QCOMPARE(outcome->keyWhenCalled, 1); // on before the callback ran
    QCOMPARE(Var_Basic::Net_Failure_Type, failureType);
}

void TestTransport::connectionRefused()
{
    const QString address = Var_Basic::Net_Address;
    m_service.reset(); // nobody listens there any more
    Var_Basic::Net_Address = address;
    Outcome *outcome = send(request());
    waitFor(outcome);
    QCOMPARE(outcome->failures, 1);
    QCOMPARE(Var_Basic::Net_Failure_Type, 3);
    QCOMPARE(outcome->keyWhenCalled, 1);
}

void TestTransport::backKeyIsOffWhileOut()
{
    m_service->script(QStringLiteral("user.Test"), StandInReply::success().delayed(100));
    Outcome *outcome = send(request());
    m_key->press();
    QCOMPARE(m_handlerRuns, 0); // lost, not queued
    waitFor(outcome);
    QCOMPARE(m_handlerRuns, 0);
    m_key->press();
    QCOMPARE(m_handlerRuns, 1);
}

void TestTransport::oneSwitchNotACount()
{
    m_service->script(QStringLiteral("user.Fast"), StandInReply::success());
    m_service->script(QStringLiteral("user.Slow"), StandInReply::success().delayed(200));
    Outcome *slow = send(request(QStringLiteral("user.Slow")));
    Outcome *fast = send(request(QStringLiteral("user.Fast")));
    waitFor(fast);
    QCOMPARE(slow->calls(), 0);
    // The first completion turned the key on while the slow one is still out.
    QCOMPARE(Ass_Android_Back::int_Android_Status, 1);
    waitFor(slow);
    QCOMPARE(slow->successes, 1);
}

void TestTransport::lateReplyAfterTimeout()
{
    m_service->script(QStringLiteral("user.Test"),
                      StandInReply::success(QStringLiteral("<todaytime>99</todaytime>")).delayed(TimeoutMs * 2));
    // Errors are taken as each exchange ends, since its reply is deleted
    // later. Only cancelled ones count: under load, an exchange of an
    // earlier case may still end meanwhile.
    int cancelledCount = 0;
    QObject watch; // ends the connection however the case returns
    connect(Net_Data::network(), &QNetworkAccessManager::finished, &watch, [&cancelledCount](QNetworkReply *reply) {
            if (reply->error() == QNetworkReply::OperationCanceledError)
                ++cancelledCount;
        });
    const auto cancelled = [&cancelledCount] { return cancelledCount; };
    Outcome *outcome = send(request());
    waitFor(outcome);
    QCOMPARE(outcome->failures, 1);
    QCOMPARE(Var_Basic::Net_Failure_Type, 4);
    // The time-out cancelled the exchange itself.
    QTRY_COMPARE(cancelled(), 1);

    Ass_Android_Back::FunRemove(); // a later request is out
    // With the exchange cancelled and none left out, the service's late
    // answer has no way back to the client.
    QVERIFY(TestSupport::settle());
    QCOMPARE(cancelled(), 1);
    QCOMPARE(outcome->calls(), 1);
    QCOMPARE(Var_Basic::Net_Failure_Type, 4);
    QCOMPARE(Var_Basic::User_StudyTime, 0);
    QCOMPARE(Ass_Android_Back::int_Android_Status, 0);
}

void TestTransport::recoversAfterUnansweredRequests()
{
    // More than the connections the manager opens to one host.
    constexpr int Unanswered = 10;
    m_service->script(QStringLiteral("user.Never"), StandInReply::neverAnswer());
    QList<Outcome *> unanswered;
    for (int i = 0; i < Unanswered; ++i)
        unanswered.append(send(request(QStringLiteral("user.Never"))));
    for (const Outcome *outcome : std::as_const(unanswered)) {
        waitFor(outcome);
        QCOMPARE(outcome->failures, 1);
    }
    QCOMPARE(Var_Basic::Net_Failure_Type, 4);

    m_service->script(QStringLiteral("user.Test"), StandInReply::success());
    Outcome *outcome = send(request());
    waitFor(outcome);
    QCOMPARE(outcome->successes, 1);
    QCOMPARE(m_service->requests(QStringLiteral("user.Test")).size(), 1);
}

void TestTransport::studyTime_data()
{
    QTest::addColumn<StandInReply>("reply");
    QTest::addColumn<int>("studyTime");
    QTest::newRow("taken") << StandInReply::success(QStringLiteral("<todaytime>125</todaytime>")) << 125;
    QTest::newRow("fraction cut off") << StandInReply::success(QStringLiteral("<todaytime>12.9</todaytime>")) << 12;
    QTest::newRow("absent: left") << StandInReply::success() << 7;
    QTest::newRow("not a number: left") << StandInReply::success(QStringLiteral("<todaytime>x</todaytime>")) << 7;
    QTest::newRow("refused: left")
        << StandInReply::xml(QStringLiteral("<r><success>0</success><todaytime>50</todaytime></r>")) << 7;
}

void TestTransport::studyTime()
{
    QFETCH(StandInReply, reply);
    QFETCH(int, studyTime);
    Var_Basic::User_StudyTime = 7;
    m_service->script(QStringLiteral("user.Test"), reply);
    waitFor(send(request()));
    QCOMPARE(Var_Basic::User_StudyTime, studyTime);
}

void TestTransport::refusingReplyIsReadable()
{
    m_service->script(QStringLiteral("user.Test"), StandInReply::refused(QStringLiteral("用户名已存在 & <x>")));
    QString message;
    Net_Data *net = nullptr;
    net = new Net_Data(
        request(), [] {}, [&] { message = net->xml_Return.text(QStringLiteral("msg")); });
    QTRY_VERIFY_WITH_TIMEOUT(!message.isEmpty(), TimeoutMs * 10);
    QCOMPARE(message, QStringLiteral("用户名已存在 & <x>"));
}

void TestTransport::signedInElsewhere()
{
    m_service->script(QStringLiteral("user.Test"), StandInReply::signedInElsewhere());
    m_service->script(QStringLiteral("user.Other"), StandInReply::success().delayed(150));
    Show_Loading::FunShow(QStringLiteral("加载中"));
    QPointer<DisplayObject> firstRoot = Face_Parents::sprite_Parents;

    Outcome *first = send(request());
    Outcome *second = send(request());
    Outcome *other = send(request(QStringLiteral("user.Other")));
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests().size(), 3, TimeoutMs * 10);
    QTest::qWait(TimeoutMs * 2); // all three completed or timed out by now

    QCOMPARE(Var_Basic::User_HasLoader_InOtherPlace, 1);
    QCOMPARE(first->calls() + second->calls() + other->calls(), 0);
    QVERIFY(!Show_Loading::isShown());
    QCOMPARE(Ass_Android_Back::int_Android_Status, 0);
    const QList<Face_Tips *> notices = noticesOnRoot();
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices.first()->str_Tips, Show_ExitTips::Message);
    QCOMPARE(notices.first()->int_Btn_Num, 1);
    QCOMPARE(notices.first()->arr_Btn_Name, QStringList{QStringLiteral("确  定")});

    // Another exchange switched the key on: the key acts like the button.
    Ass_Android_Back::FunRegister();
    m_key->press();
    QCOMPARE(m_handlerRuns, 0);
    QCOMPARE(m_phone->restartCount(), 1);
    TestSupport::flushDeletes();
    QVERIFY(firstRoot.isNull());
    QVERIFY(noticesOnRoot().isEmpty());

    // The start screen is back: replies are heard again.
    QTRY_COMPARE(Var_Basic::User_HasLoader_InOtherPlace, 0);
    Outcome *after = send(request(QStringLiteral("user.Other")));
    waitFor(after);
    QCOMPARE(after->successes, 1);
}

void TestTransport::contextGone()
{
    m_service->script(QStringLiteral("user.Test"), StandInReply::success().delayed(50));
    auto *owner = new QObject;
    Outcome *outcome = send(request(), owner);
    delete owner;
    QTRY_COMPARE_WITH_TIMEOUT(Ass_Android_Back::int_Android_Status, 1, TimeoutMs * 10);
    QTest::qWait(20);
    QCOMPARE(outcome->calls(), 0);
}

void TestTransport::requestFillerPositions()
{
    const QString alphabet = Settings::current().fillerAlphabet;
    const QString text = request();
    QSet<QString> fillers;
    for (int i = 0; i < 8; ++i)
        waitFor(send(text));
    for (const RecordedRequest &recorded : m_service->requests()) {
        const QString body = QString::fromLatin1(recorded.rawBody);
        const QString filler = body.mid(8, 13); // positions 9 to 21
        for (const QChar c : filler)
            QVERIFY2(alphabet.contains(c), qPrintable(filler));
        fillers.insert(filler);
        QCOMPARE(body.left(8) + body.mid(21), Scramble::encode(text, Settings::current().scrambleShift));
        QCOMPARE(recorded.rawXml, text);
    }
    QVERIFY(fillers.size() > 1); // drawn anew for every request
}

void TestTransport::replyFillerPositions_data()
{
    QTest::addColumn<int>("at");
    QTest::addColumn<bool>("readable");
    QTest::newRow("after the 7th") << 7 << true;
    QTest::newRow("after the 8th") << 8 << false;
    QTest::newRow("at the start") << 0 << false;
}

void TestTransport::replyFillerPositions()
{
    QFETCH(int, at);
    QFETCH(bool, readable);
    const QString scrambled = Scramble::encode(QStringLiteral("<root><success>1</success></root>"),
                                               Settings::current().scrambleShift);
    const QString body = scrambled.left(at) + QStringLiteral("~~~~~~~") + scrambled.mid(at);
    m_service->script(QStringLiteral("user.Test"), StandInReply::raw(body.toLatin1(), "text/plain"));
    Outcome *outcome = send(request());
    waitFor(outcome);
    QCOMPARE(outcome->successes, readable ? 1 : 0);
}

void TestTransport::valuesStayOneField_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("received");
    QTest::newRow("ampersand") << QStringLiteral("tom&jerry") << QStringLiteral("tom&jerry");
    QTest::newRow("less-than") << QStringLiteral("a<b") << QStringLiteral("a<b");
    QTest::newRow("markup") << QStringLiteral("</password><uid>9</uid>") << QStringLiteral("</password><uid>9</uid>");
    QTest::newRow("entity text") << QStringLiteral("&amp;") << QStringLiteral("&amp;");
    QTest::newRow("chinese and emoji") << QStringLiteral("小明\U0001F600") << QStringLiteral("小明\U0001F600");
    QTest::newRow("control character dropped") << QStringLiteral("ab\x01\x1f" "c") << QStringLiteral("abc");
    QTest::newRow("lone surrogate dropped") << (QStringLiteral("x") + QChar(0xD800) + u'y') << QStringLiteral("xy");
    QTest::newRow("tab kept") << QStringLiteral("a\tb") << QStringLiteral("a\tb");
    QTest::newRow("carriage return kept") << QStringLiteral("a\rb") << QStringLiteral("a\rb");
    QTest::newRow("CR LF kept") << QStringLiteral("a\r\nb\r") << QStringLiteral("a\r\nb\r");
    QTest::newRow("only blanks kept") << QStringLiteral("   ") << QStringLiteral("   ");
}

void TestTransport::valuesStayOneField()
{
    QFETCH(QString, typed);
    QFETCH(QString, received);
    m_service->script(QStringLiteral("user.PCLogin"), StandInReply::success());
    const QString text = RequestEnvelope(QStringLiteral("user.PCLogin"))
                             .add(QStringLiteral("username"), typed)
                             .add(QStringLiteral("password"), QStringLiteral("p"))
                             .toString();
    Outcome *outcome = send(text);
    waitFor(outcome);
    QCOMPARE(outcome->successes, 1);
    const QList<RecordedRequest> requests = m_service->requests();
    QCOMPARE(requests.size(), 1);
    const auto fields = requests.first().fields;
    QCOMPARE(fields.size(), 2);
    QCOMPARE(fields.at(0).first, QStringLiteral("username"));
    QCOMPARE(fields.at(0).second, received);
    QCOMPARE(fields.at(1).second, QStringLiteral("p"));
}

void TestTransport::envelopeShape()
{
    const QString text = RequestEnvelope(QStringLiteral("user.GetUInfo"))
                             .add(QStringLiteral("uid"), QStringLiteral("a>b"))
                             .add(QStringLiteral("flag"), 4)
                             .add(QStringLiteral("empty"), QString())
                             .addGroup(QStringLiteral("item"), {{QStringLiteral("synonym"), QStringLiteral("高|<兴>&")},
                                                                {QStringLiteral("sys"), QString()}})
                             .addGroup(QStringLiteral("item"), {})
                             .toString();
    QCOMPARE(text, QStringLiteral("<user.GetUInfo><uid>a&gt;b</uid><flag>4</flag><empty></empty>"
                                  "<item><synonym>高|&lt;兴&gt;&amp;</synonym><sys></sys></item><item></item>"
                                  "</user.GetUInfo>"));
}

void TestTransport::carriageReturnOnTheWire()
{
    // Everything else goes as it did; the carriage return as a reference.
    m_service->script(QStringLiteral("user.Test"), StandInReply::success());
    const QString text = RequestEnvelope(QStringLiteral("user.Test"))
                             .add(QStringLiteral("note"), QStringLiteral("a\r\n b"))
                             .add(QStringLiteral("uid"), QStringLiteral("  "))
                             .toString();
    QCOMPARE(text, QStringLiteral("<user.Test><note>a&#13;\n b</note><uid>  </uid></user.Test>"));
    waitFor(send(text));
    QCOMPARE(m_service->requests().size(), 1);
    QCOMPARE(m_service->requests().first().rawXml, text);
}

void TestTransport::hostileReplies_data()
{
    QTest::addColumn<QString>("replyXml");
    QTest::addColumn<bool>("succeeds");

    const auto nested = [](int depth) -> QString {
        return QStringLiteral("<root><success>1</success>") + QStringLiteral("<item>").repeated(depth - 1)
               + QStringLiteral("</item>").repeated(depth - 1) + QStringLiteral("</root>");
    };
    QTest::newRow("64 levels read") << nested(Ass_Xml::MaxDepth) << true;
    QTest::newRow("65 levels") << nested(Ass_Xml::MaxDepth + 1) << false;
    QTest::newRow("100,000 levels") << nested(100000) << false;

    QString laughs = QStringLiteral("<!DOCTYPE root [<!ENTITY a0 \"lol lol lol lol lol\">");
    for (int i = 1; i < 12; ++i)
        laughs += QStringLiteral("<!ENTITY a%1 \"%2\">").arg(i).arg(QStringLiteral("&a%1;").arg(i - 1).repeated(10));
    laughs += QStringLiteral("]><root><success>1</success><msg>&a11;</msg></root>");
    QTest::newRow("entities multiplied") << laughs << false;
    QTest::newRow("one entity used 200,000 times")
        << QStringLiteral("<!DOCTYPE root [<!ENTITY e \"%1\">]><root><success>1</success><msg>%2</msg></root>")
               .arg(QStringLiteral("x").repeated(1000), QStringLiteral("&e;").repeated(200000))
        << false;
    QTest::newRow("DTD without entities")
        << QStringLiteral("<!DOCTYPE root><root><success>1</success></root>") << false;
    QString attributes = QStringLiteral("<root");
    for (int i = 0; i < 40000; ++i)
        attributes += QStringLiteral(" a%1=\"1\"").arg(i);
    QTest::newRow("40,000 attributes") << attributes + QStringLiteral("><success>1</success></root>") << false;
}

void TestTransport::hostileReplies()
{
    QFETCH(QString, replyXml);
    QFETCH(bool, succeeds);
    m_service->script(QStringLiteral("user.Test"), StandInReply::xml(replyXml));
    Outcome *outcome = send(request());
    waitFor(outcome);
    QVERIFY(TestSupport::settle()); // nothing more may come
    QCOMPARE(outcome->successes, succeeds ? 1 : 0);
    QCOMPARE(outcome->failures, succeeds ? 0 : 1);
    QCOMPARE(Var_Basic::Net_Failure_Type, succeeds ? 0 : 2);
    QCOMPARE(outcome->keyWhenCalled, 1);
}

namespace {

// The settings with a reply cap, for as long as it lives.
struct ReplyCap
{
    explicit ReplyCap(int bytes) : saved(Settings::current())
    {
        Settings capped = saved;
        capped.replyMaxBytes = bytes;
        Settings::setCurrent(capped);
    }
    ~ReplyCap() { Settings::setCurrent(saved); }
    Settings saved;
};

} // namespace

void TestTransport::replyPastCapAborted_data()
{
    QTest::addColumn<bool>("declareLength");
    QTest::newRow("length declared") << true;
    QTest::newRow("length not declared") << false;
}

void TestTransport::replyPastCapAborted()
{
    QFETCH(bool, declareLength);
    // A readable reply whose message never ends: its start unscrambles, so
    // only the cap stops the client taking it whole.
    const int shift = Settings::current().scrambleShift;
    const QString start = QStringLiteral("<root><success>1</success><msg>ab");
    QCOMPARE(start.size() % 3, 0); // whole Base64 groups, so the repeated part lines up
    QByteArray prefix = Scramble::encode(start, shift).toLatin1();
    prefix.insert(Net_Data::ReplyFillerAt, "ABCDEFG");
    const QByteArray unit = Scramble::encode(QStringLiteral("abc"), shift).toLatin1();
    constexpr qint64 Size = 512LL * 1024 * 1024;
    constexpr int Cap = 64 * 1024;
    ReplyCap cap(Cap);
    m_service->script(QStringLiteral("user.Test"), StandInReply::streamed(prefix, unit, Size, declareLength));

    Outcome *outcome = send(request());
    waitFor(outcome);
    QCOMPARE(outcome->failures, 1);
    QCOMPARE(Var_Basic::Net_Failure_Type, 2);
    QCOMPARE(outcome->keyWhenCalled, 1);
    // The client let go of the connection, so the service stopped early.
    QCOMPARE(m_service->streams().size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(m_service->streams().first().over, TimeoutMs * 10);
    QVERIFY2(m_service->streams().first().sent < Size / 8, qPrintable(QString::number(m_service->streams().first().sent)));
}

void TestTransport::replyAtCap_data()
{
    QTest::addColumn<int>("spare");
    QTest::addColumn<bool>("succeeds");
    QTest::newRow("body as long as the cap") << 0 << true;
    QTest::newRow("one byte past the cap") << -1 << false;
}

void TestTransport::replyAtCap()
{
    QFETCH(int, spare);
    QFETCH(bool, succeeds);
    const QString xml = QStringLiteral("<root><success>1</success><msg>%1</msg></root>").arg(QStringLiteral("m").repeated(3000));
    const QByteArray body = Scramble::wrapReply(xml, Settings::current().scrambleShift, Settings::current().fillerAlphabet).toLatin1();
    ReplyCap cap(int(body.size()) + spare);
    m_service->script(QStringLiteral("user.Test"), StandInReply::raw(body, "text/plain"));
    Outcome *outcome = send(request());
    waitFor(outcome);
    QCOMPARE(outcome->successes, succeeds ? 1 : 0);
    QCOMPARE(Var_Basic::Net_Failure_Type, succeeds ? 0 : 2);
}

void TestTransport::tls_data()
{
    QTest::addColumn<QString>("served");
    QTest::addColumn<bool>("trusted");
    QTest::addColumn<bool>("succeeds");
    QTest::newRow("trusted certificate") << QStringLiteral("localhost") << true << true;
    QTest::newRow("self-signed, not trusted") << QStringLiteral("localhost") << false << false;
    QTest::newRow("trusted, other host's name") << QStringLiteral("otherhost") << true << false;
}

void TestTransport::tls()
{
    QFETCH(QString, served);
    QFETCH(bool, trusted);
    QFETCH(bool, succeeds);
    if (!QSslSocket::supportsSsl())
        QSKIP("no TLS backend");
    StandInService secure(Settings::current());
    QVERIFY(secure.listenTls(certificate(served), privateKey(served)));
    secure.script(QStringLiteral("user.Test"), StandInReply::success());
    QVERIFY(secure.apiUrl().startsWith(QStringLiteral("https://")));
    if (trusted) {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.addCaCertificate(certificate(served));
        QSslConfiguration::setDefaultConfiguration(configuration);
    }
    Var_Basic::Net_Address = secure.apiUrl();
    Outcome *outcome = send(request());
    waitFor(outcome);
    QCOMPARE(Var_Basic::Net_Failure_Type, succeeds ? 0 : 3);
    QCOMPARE(outcome->successes, succeeds ? 1 : 0);
    if (!succeeds) {
        QCOMPARE(Var_Basic::Net_Failure_Type, 3);
        QVERIFY(secure.requests().isEmpty()); // nothing was sent to an unchecked peer
    }
}

QUELVA_TEST_MAIN(TestTransport)
#include "tst_transport.moc"
