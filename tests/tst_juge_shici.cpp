#include "Language/Net/Net_L_JugeShiCi.h"
#include "Platform/BackKey.h"
#include "Platform/Clock.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Var/Var_Basic.h"
#include "common/Settings.h"
#include "standin/SentenceJudge.h"
#include "standin/StandInService.h"
#include "support/TestDevices.h"
#include "support/TestSupport.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTcpServer>
#include <QtTest>

#include <memory>

using Failure = Net_L_JugeShiCi::Failure;
using Marks = QList<bool>;

// QTest's data columns keep values as QVariant, so the type is made known to Qt's meta-type
// system. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Failure)

namespace {

// Milliseconds, written into judgeTimeoutMs by pointSpeechHostAt(). The tests advance the clock by
// the same constant, so the two stay in step.
constexpr int BoundMs = 20000;

// What one question's callbacks saw.
struct Outcome
{
    int successes = 0;
    int failures = 0;
    // -1 means ask() has not got past the constructor yet; 0 then means no callback ran inside it.
    int callsWhenConstructed = -1;
    int keyWhenConstructed = -1;
    int keyAtCall = -1;
    // Filled by the success callback alone, so it stays empty after a failure. That is why failing
    // rows expect Marks{}.
    Marks marks;
    // Owned here so that a test can destroy the question early with reset(), and so that the
    // success callback can read the verdict from it.
    std::unique_ptr<Net_L_JugeShiCi> judge;

    // The sum catches a question that reports twice or both ways: one success plus one failure
    // gives 2, where the tests demand 1.
    int calls() const { return successes + failures; }
};

// Values go in unescaped and unchecked, so a row can pass "" or " 2\n". {"3", "0"} becomes
// <item><score>3</score></item><item><score>0</score></item>.
QByteArray items(std::initializer_list<const char *> values)
{
    QByteArray xml;
    for (const char *value : values)
        xml += QByteArray("<item><score>") + value + "</score></item>";
    return xml;
}

QByteArray scores(std::initializer_list<const char *> values)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><root>" + items(values) + "</root>";
}

StandInReply xmlReply(const QByteArray &body)
{
    return StandInReply::raw(body, QByteArrayLiteral("text/xml; charset=utf-8"));
}

} // namespace

// Qt Test runs the private slots as tests, with init() and cleanup() around each data row, and
// takes a test's rows from the slot of the same name ending in _data. Helpers such as ask() stay
// outside the slots section so they are not run as tests.
class TestJugeShiCi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void lineAndTextArriveWhole_data();
    void lineAndTextArriveWhole();
    void replyOutcome_data();
    void replyOutcome();
    void backKeyOffUntilTheCallback_data();
    void backKeyOffUntilTheCallback();
    void silentServiceEndsAtTheBound();
    void connectionRefusedFails();
    void answerPastCapFails();
    void deletedWhileWaitingCallsNothing();

    void standInScoresByPosition_data();
    void standInScoresByPosition();
    void standInReadsPlusAsSpace();

private:
    std::shared_ptr<Outcome> ask(const QString &line, const QString &recognised);
    void pointSpeechHostAt(const QString &host);

    std::unique_ptr<StandInService> m_service;
    TestBackKey *m_key = nullptr;
    TestClock *m_clock = nullptr;
    // Keeps each Outcome alive until cleanup(), even when a failed check returns from the test
    // early: the callbacks hold a plain pointer to it.
    QList<std::shared_ptr<Outcome>> m_outcomes;
    int m_handlerRuns = 0;
};

void TestJugeShiCi::initTestCase()
{
    using TestSupport::Device;
    const TestSupport::TestDevices devices =
        TestSupport::setUpDevices(Device::Settings | Device::BackKey | Device::Clock);
    m_key = devices.backKey;
    m_clock = devices.clock;
    Var_Basic::System_Type = 1;
}

void TestJugeShiCi::init()
{
    // A new service for each row, so the recorded requests start empty and a script from the row
    // before cannot answer this one.
    m_service = std::make_unique<StandInService>(Settings::current());
    QVERIFY(m_service->listen());
    pointSpeechHostAt(m_service->baseUrl());
    m_handlerRuns = 0;
    // The handler captures this object; cleanup() replaces it with an empty one.
    Ass_Android_Back::FunAss([this] { ++m_handlerRuns; });
    Ass_Android_Back::FunRegister();
}

void TestJugeShiCi::cleanup()
{
    // Destroys any question still waiting first, then waits for its exchange to end, and only then
    // takes down the service it was talking to.
    m_outcomes.clear();
    QVERIFY(TestSupport::endExchanges(15000));
    m_service.reset();
    Ass_Android_Back::FunAss({});
    TestSupport::useCommittedSettings();
}

// Changes two fields of the current settings and keeps the rest. To take effect for a question it
// is called before ask(), as connectionRefusedFails() does to override the address from init().
void TestJugeShiCi::pointSpeechHostAt(const QString &host)
{
    Settings settings = Settings::current();
    settings.speechHost = host;
    settings.judgeTimeoutMs = BoundMs;
    Settings::setCurrent(settings);
}

std::shared_ptr<Outcome> TestJugeShiCi::ask(const QString &line, const QString &recognised)
{
    auto outcome = std::make_shared<Outcome>();
    // The callbacks capture a plain pointer. A shared_ptr would close a ring, Outcome to judge to
    // callbacks to Outcome, and none of them would be freed.
    Outcome *seen = outcome.get();
    outcome->judge = std::make_unique<Net_L_JugeShiCi>(
        line, recognised,
        [seen] {
            ++seen->successes;
            // Read inside the callback, because the tests need the key's state at that moment and
            // not some time later.
            seen->keyAtCall = Ass_Android_Back::int_Android_Status;
            // judge is assigned once the constructor has returned, so this line relies on the
            // callback coming later, from the event loop.
            seen->marks = seen->judge->reading.right;
        },
        [seen] {
            ++seen->failures;
            seen->keyAtCall = Ass_Android_Back::int_Android_Status;
        });
    outcome->callsWhenConstructed = outcome->calls();
    outcome->keyWhenConstructed = Ass_Android_Back::int_Android_Status;
    m_outcomes.append(outcome);
    return outcome;
}

void TestJugeShiCi::lineAndTextArriveWhole_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("recognised");
    QTest::addColumn<QByteArray>("query");

    QTest::newRow("poem line, one misheard")
        << QStringLiteral("床前明月光") << QStringLiteral("床前名月光")
        << QByteArray("ju1=%E5%BA%8A%E5%89%8D%E6%98%8E%E6%9C%88%E5%85%89"
                      "&ju2=%E5%BA%8A%E5%89%8D%E5%90%8D%E6%9C%88%E5%85%89");
    // Left bare, "&" would split the pair, "#" would begin the fragment and "+" would be read back
    // as a space.
    QTest::newRow("query delimiters in the text")
        << QStringLiteral("白日依山尽") << QStringLiteral("白&日=依#山+尽")
        << QByteArray("ju1=%E7%99%BD%E6%97%A5%E4%BE%9D%E5%B1%B1%E5%B0%BD"
                      "&ju2=%E7%99%BD%26%E6%97%A5%3D%E4%BE%9D%23%E5%B1%B1%2B%E5%B0%BD");
    QTest::newRow("percent and space")
        << QStringLiteral("百分") << QStringLiteral("100% 对")
        << QByteArray("ju1=%E7%99%BE%E5%88%86&ju2=100%25%20%E5%AF%B9");
    // The text "%2B" has to travel as "%252B": decoded once, it is "%2B" again. Sent as it stands,
    // it would arrive as "+".
    QTest::newRow("an encoding already in the text stays text")
        << QStringLiteral("a%26b") << QStringLiteral("%2B")
        << QByteArray("ju1=a%2526b&ju2=%252B");
    QTest::newRow("delimiters in the line too")
        << QStringLiteral("a&b=c#d+e") << QStringLiteral("a&b=c#d+e")
        << QByteArray("ju1=a%26b%3Dc%23d%2Be&ju2=a%26b%3Dc%23d%2Be");
    // An empty text still sends its name, "ju2=".
    QTest::newRow("nothing recognised") << QStringLiteral("春眠不觉晓") << QString()
                                        << QByteArray("ju1=%E6%98%A5%E7%9C%A0%E4%B8%8D%E8%A7%89%E6%99%93&ju2=");
    // One character, but two UTF-16 units. It has to be encoded as one four-byte UTF-8 sequence,
    // not surrogate by surrogate.
    QTest::newRow("outside the basic plane")
        << QStringLiteral("\U00020BB7") << QStringLiteral("\U00020BB7") << QByteArray("ju1=%F0%A0%AE%B7&ju2=%F0%A0%AE%B7");
}

void TestJugeShiCi::lineAndTextArriveWhole()
{
    QFETCH(QString, line);
    QFETCH(QString, recognised);
    QFETCH(QByteArray, query);

    const auto outcome = ask(line, recognised);
    QTRY_COMPARE(outcome->calls(), 1);
    QCOMPARE(outcome->successes, 1);

    const QList<RecordedRequest> requests = m_service->requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests[0].method, QByteArray("GET"));
    QCOMPARE(requests[0].path, StandInService::judgePath());
    // Compared before any decoding, so a change in how a character is escaped shows here even if
    // it would decode to the same text.
    QCOMPARE(requests[0].rawQuery, query);
    QCOMPARE(requests[0].rawBody, QByteArray());
    // Read back as a web server reads a query ("+" a space), each value whole.
    QCOMPARE(SentenceJudge::formValue(requests[0].rawQuery, "ju1"), line);
    QCOMPARE(SentenceJudge::formValue(requests[0].rawQuery, "ju2"), recognised);

    // The stand-in's verdict, per character of the line, shows what it heard.
    const QList<uint> expected = line.toUcs4();
    // Code points, not UTF-16 units: U+20BB7 has to give one mark, not two.
    const QList<uint> heard = recognised.toUcs4();
    Marks marks;
    // 床前明月光 heard as 床前名月光 gives true, true, false, true, true. A position past the end of the
    // heard text counts as wrong, so an empty text marks the whole line false.
    for (qsizetype i = 0; i < expected.size(); ++i)
        marks.append(i < heard.size() && heard[i] == expected[i]);
    QCOMPARE(outcome->marks, marks);
}

// The rows separate two kinds of bad answer. Unreadable is a body that does not parse as XML;
// Unjudged is one that parses but lacks a usable score for each character of the line.
void TestJugeShiCi::replyOutcome_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("recognised");
    QTest::addColumn<StandInReply>("reply"); // the stand-in's own judge when Kind::Xml
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<Marks>("marks");

    const QString line = QStringLiteral("举头望明月");
    const StandInReply own;
    QTest::newRow("recited right") << line << line << own << Failure::None << Marks{true, true, true, true, true};
    QTest::newRow("two misheard") << line << QStringLiteral("举投望名月") << own << Failure::None
                                  << Marks{true, false, true, false, true};
    QTest::newRow("recited short") << line << QStringLiteral("举头望") << own << Failure::None
                                   << Marks{true, true, true, false, false};
    // Nothing is recognised here, so the true marks can come only from the scripted scores. 1, 2
    // and 3 all count as right, 0 as wrong, and white space around the number is ignored.
    QTest::newRow("scores 1 to 3 alike")
        << line << QString() << xmlReply(scores({"1", "2", "3", "0", " 2\n"})) << Failure::None
        << Marks{true, true, true, false, true};
    // The line has five characters, so the sixth and seventh items are not looked at; an "x" among
    // the first five would make the answer Unjudged.
    QTest::newRow("extra items ignored")
        << line << QString() << xmlReply(scores({"3", "3", "3", "3", "3", "0", "x"})) << Failure::None
        << Marks{true, true, true, true, true};
    // The root's name does not matter, and unknown elements beside or inside the items are passed
    // over.
    QTest::newRow("other content ignored")
        << line << QString()
        << xmlReply("<r><note>x</note><item><score>3</score><w>举</w></item><item><score>3</score></item><i/>"
                    "<item><score>0</score></item><item><score>3</score></item><item><score>3</score></item></r>")
        << Failure::None << Marks{true, true, false, true, true};
    // The root is not closed, so the complete item before the break does not count.
    QTest::newRow("not well-formed") << line << line << xmlReply("<root><item><score>3</score></item>")
                                     << Failure::Unreadable << Marks{};
    QTest::newRow("not XML at all") << line << line
                                    << StandInReply::raw("Internal error & retry", QByteArrayLiteral("text/plain"))
                                    << Failure::Unreadable << Marks{};
    QTest::newRow("an error page") << line << line << StandInReply::garbage() << Failure::Unjudged << Marks{};
    QTest::newRow("empty body") << line << line << xmlReply(QByteArray()) << Failure::Unreadable << Marks{};
    QTest::newRow("no item") << line << line << xmlReply("<root><success>1</success></root>") << Failure::Unjudged
                             << Marks{};
    QTest::newRow("fewer items than characters")
        << line << line << xmlReply(scores({"3", "3", "3", "3"})) << Failure::Unjudged << Marks{};
    // Five good scores, one level too deep: items count as direct children of the root.
    QTest::newRow("items nested deeper do not count")
        << line << line << xmlReply("<root><list>" + items({"3", "3", "3", "3", "3"}) + "</list></root>")
        << Failure::Unjudged << Marks{};
    // One unusable score voids the whole line; the four good ones are not reported as a partial
    // verdict.
    QTest::newRow("score missing") << line << line << xmlReply(scores({"3", "3", "", "3", "3"})) << Failure::Unjudged
                                   << Marks{};
    QTest::newRow("score out of range") << line << line << xmlReply(scores({"3", "3", "4", "3", "3"}))
                                        << Failure::Unjudged << Marks{};
    QTest::newRow("score not a number") << line << line << xmlReply(scores({"3", "3", "three", "3", "3"}))
                                        << Failure::Unjudged << Marks{};
    QTest::newRow("connection dropped") << line << line << StandInReply::dropConnection() << Failure::Connection
                                        << Marks{};
}

void TestJugeShiCi::replyOutcome()
{
    QFETCH(QString, line);
    QFETCH(QString, recognised);
    QFETCH(StandInReply, reply);
    QFETCH(Failure, failure);
    QFETCH(Marks, marks);

    if (reply.kind() != StandInReply::Kind::Xml)
        m_service->scriptPath(StandInService::judgePath(), reply);

    const auto outcome = ask(line, recognised);
    QCOMPARE(outcome->callsWhenConstructed, 0);
    QTRY_COMPARE(outcome->calls(), 1);
    QCOMPARE(outcome->judge->failure, failure);
    QCOMPARE(outcome->successes, failure == Failure::None ? 1 : 0);
    QCOMPARE(outcome->marks, marks);
    if (failure == Failure::None) {
        QCOMPARE(outcome->judge->reading.lineRight(), !marks.contains(false));
        QVERIFY(!outcome->judge->xml_Return.isNull());
    }
    QVERIFY(!m_service->requests().isEmpty());
}

// The 200 ms delay leaves the question open long enough for a key press to fall inside it.
void TestJugeShiCi::backKeyOffUntilTheCallback_data()
{
    QTest::addColumn<StandInReply>("reply");
    QTest::addColumn<bool>("succeeds");

    QTest::newRow("judged") << xmlReply(scores({"3", "0"})).delayed(200) << true;
    QTest::newRow("not XML") << StandInReply::raw("busy").delayed(200) << false;
    // One score for the two characters of the line asked about.
    QTest::newRow("unjudged") << xmlReply(scores({"3"})).delayed(200) << false;
    QTest::newRow("connection dropped") << StandInReply::dropConnection().delayed(200) << false;
}

void TestJugeShiCi::backKeyOffUntilTheCallback()
{
    QFETCH(StandInReply, reply);
    QFETCH(bool, succeeds);
    m_service->scriptPath(StandInService::judgePath(), reply);

    const auto outcome = ask(QStringLiteral("明月"), QStringLiteral("明日"));
    QCOMPARE(outcome->keyWhenConstructed, 0);
    // A press while the question is out is lost.
    QTRY_VERIFY(!m_service->requests().isEmpty());
    m_key->press();
    QCOMPARE(m_handlerRuns, 0);

    QTRY_COMPARE(outcome->calls(), 1);
    // The key is already back on when the callback runs, after failures as well as success.
    QCOMPARE(outcome->keyAtCall, 1);
    QCOMPARE(outcome->successes, succeeds ? 1 : 0);
    // One run in total: the earlier press was dropped, not saved up, or the count would now be 2.
    m_key->press();
    QCOMPARE(m_handlerRuns, 1);

    // Nothing further arrives for it: all it held is let go.
    QVERIFY(TestSupport::endExchanges(15000));
    QCOMPARE(outcome->calls(), 1);
}

void TestJugeShiCi::silentServiceEndsAtTheBound()
{
    m_service->scriptPath(StandInService::judgePath(), StandInReply::neverAnswer());
    const auto outcome = ask(QStringLiteral("低头思故乡"), QStringLiteral("低头思故乡"));
    // The clock is moved only once the request has arrived, so the limit falls on a question that
    // is really out.
    QTRY_COMPARE(m_service->requests().size(), 1);

    // Stops at 19999 ms, where nothing may have happened yet; the next single millisecond reaches
    // the limit.
    m_clock->advance(BoundMs - 1);
    QCOMPARE(outcome->calls(), 0);
    QCOMPARE(Ass_Android_Back::int_Android_Status, 0);

    m_clock->advance(1);
    // Compared at once, without polling: the failure has to be reported within advance() itself.
    QCOMPARE(outcome->failures, 1);
    QCOMPARE(outcome->successes, 0);
    QCOMPARE(outcome->judge->failure, Failure::TimeOut);
    QCOMPARE(outcome->keyAtCall, 1);

    // Given up for good: the exchange is cancelled, and time passing again
    // calls nothing.
    QVERIFY(TestSupport::endExchanges(15000));
    m_clock->advance(BoundMs);
    QCOMPARE(outcome->calls(), 1);
    QCOMPARE(m_service->requests().size(), 1);
}

void TestJugeShiCi::connectionRefusedFails()
{
    // Borrows a free port from the system and closes it again, which leaves an address where
    // nothing listens.
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();
    pointSpeechHostAt(QStringLiteral("http://127.0.0.1:%1").arg(port));

    const auto outcome = ask(QStringLiteral("春眠不觉晓"), QStringLiteral("春眠不觉晓"));
    // Even a refused connection is reported after the constructor has returned, not from inside
    // it.
    QCOMPARE(outcome->callsWhenConstructed, 0);
    QCOMPARE(outcome->keyWhenConstructed, 0);
    QTRY_COMPARE(outcome->calls(), 1);
    QCOMPARE(outcome->failures, 1);
    QCOMPARE(outcome->judge->failure, Failure::Connection);
    QCOMPARE(outcome->keyAtCall, 1);
}

void TestJugeShiCi::answerPastCapFails()
{
    // Items without end: read whole, they would fill memory.
    constexpr qint64 Size = 512LL * 1024 * 1024;
    m_service->scriptPath(StandInService::judgePath(),
                          StandInReply::streamed("<root>", "<item><score>3</score></item>", Size, false,
                                                 QByteArrayLiteral("text/xml; charset=utf-8")));
    const auto outcome = ask(QStringLiteral("处处闻啼鸟"), QStringLiteral("处处闻啼鸟"));
    // Polls for up to 15 seconds, since a good deal of data may flow before the answer is cut off.
    QTRY_COMPARE_WITH_TIMEOUT(outcome->calls(), 1, 15000);
    QCOMPARE(outcome->failures, 1);
    QCOMPARE(outcome->judge->failure, Failure::Unreadable);
    QCOMPARE(outcome->keyAtCall, 1);
    QCOMPARE(m_service->streams().size(), 1);
    // The service may notice the closed connection later than the callback runs, so the end of the
    // stream is waited for.
    QTRY_VERIFY(m_service->streams().first().over);
    // Size / 8 is 64 MiB. Staying below it shows that the transfer was broken off, not read to its
    // end and then rejected.
    QVERIFY(m_service->streams().first().sent < Size / 8);
}

void TestJugeShiCi::deletedWhileWaitingCallsNothing()
{
    // A complete, valid verdict is on its way, so a question that outlived its deletion would
    // report a success.
    m_service->scriptPath(StandInService::judgePath(), xmlReply(scores({"3", "3"})).delayed(200));
    const auto outcome = ask(QStringLiteral("明月"), QStringLiteral("明月"));
    QTRY_VERIFY(!m_service->requests().isEmpty());
    QCOMPARE(Ass_Android_Back::int_Android_Status, 0);

    // The drill went away with its question: the key must not stay off.
    outcome->judge.reset();
    // Checked straight after the reset, so destroying the question has to turn the key back on by
    // itself.
    QCOMPARE(Ass_Android_Back::int_Android_Status, 1);
    QVERIFY(TestSupport::endExchanges(15000));
    // Also passes the time limit, so neither the late reply nor the timeout may call back.
    m_clock->advance(BoundMs);
    QCOMPARE(outcome->calls(), 0);
}

void TestJugeShiCi::standInScoresByPosition_data()
{
    QTest::addColumn<QString>("ju1");
    QTest::addColumn<QString>("ju2");
    QTest::addColumn<QList<int>>("expected");

    QTest::newRow("whole line") << QStringLiteral("床前明月光") << QStringLiteral("床前明月光") << QList<int>{3, 3, 3, 3, 3};
    QTest::newRow("one misheard") << QStringLiteral("疑是地上霜") << QStringLiteral("疑似地上霜")
                                  << QList<int>{3, 0, 3, 3, 3};
    QTest::newRow("heard short") << QStringLiteral("夜来风雨声") << QStringLiteral("夜来风") << QList<int>{3, 3, 3, 0, 0};
    // Positions are compared without realigning: 落 meets 知, 知 meets 多, 多 meets 少, and 少 meets
    // nothing, so one lost character costs four scores.
    QTest::newRow("one dropped shifts the rest") << QStringLiteral("花落知多少") << QStringLiteral("花知多少")
                                                 << QList<int>{3, 0, 0, 0, 0};
    // The line sets the number of scores; what was heard beyond it adds none.
    QTest::newRow("heard long") << QStringLiteral("白日依山尽") << QStringLiteral("白日依山尽了")
                                << QList<int>{3, 3, 3, 3, 3};
    QTest::newRow("nothing heard") << QStringLiteral("黄河入海流") << QString() << QList<int>{0, 0, 0, 0, 0};
    // Three characters give three scores, although the text is four UTF-16 units long.
    QTest::newRow("outside the basic plane") << QStringLiteral("a\U00020BB7b") << QStringLiteral("a\U00020BB7c")
                                             << QList<int>{3, 3, 0};
    QTest::newRow("no line") << QString() << QStringLiteral("床前") << QList<int>{};
}

void TestJugeShiCi::standInScoresByPosition()
{
    QFETCH(QString, ju1);
    QFETCH(QString, ju2);
    QFETCH(QList<int>, expected);

    QUrl address(m_service->baseUrl() + StandInService::judgePath());
    // Each value is encoded before joining, so the "&" and "=" written here are the only
    // delimiters.
    address.setQuery(QString::fromLatin1("ju1=" + QUrl::toPercentEncoding(ju1) + "&ju2=" + QUrl::toPercentEncoding(ju2)));
    // Declared before the reply so that it is destroyed after it. The manager is the reply's
    // parent and would otherwise delete it first, leaving the unique_ptr to delete it again.
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(address)));
    QVERIFY(QTest::qWaitFor([&] { return reply->isFinished(); }, 15000));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    QCOMPARE(reply->header(QNetworkRequest::ContentTypeHeader).toByteArray(), QByteArray("text/xml; charset=utf-8"));

    QByteArray body = "<?xml version=\"1.0\" encoding=\"utf-8\"?><root>";
    for (const int score : expected)
        body += "<item><score>" + QByteArray::number(score) + "</score></item>";
    body += "</root>";
    // Compared byte for byte; with no line the body is the declaration and an empty root.
    QCOMPARE(reply->readAll(), body);
    QCOMPARE(m_service->requests().size(), 1);
    QCOMPARE(m_service->requests().constFirst().path, StandInService::judgePath());
}

void TestJugeShiCi::standInReadsPlusAsSpace()
{
    // As a web server does: a client that leaves "+" unencoded is heard
    // saying a space.
    QCOMPARE(SentenceJudge::formValue("ju1=a+b&ju2=a%2Bb", "ju1"), QStringLiteral("a b"));
    QCOMPARE(SentenceJudge::formValue("ju1=a+b&ju2=a%2Bb", "ju2"), QStringLiteral("a+b"));
    // A name without "=" and a name that is absent both read as an empty string.
    QCOMPARE(SentenceJudge::formValue("ju2=%E6%9C%88&ju1", "ju1"), QString());
    QCOMPARE(SentenceJudge::formValue("ju1=x", "ju2"), QString());
    // The line comes first, the heard text second. The middle position sets a space against "+",
    // hence 3, 0, 3.
    QCOMPARE(SentenceJudge::reply(QStringLiteral("a b"), QStringLiteral("a+b")),
             QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?><root><item><score>3</score></item>"
                        "<item><score>0</score></item><item><score>3</score></item></root>"));
}

// Runs on QCoreApplication: the network needs an event loop, but no display. The .moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestJugeShiCi)
#include "tst_juge_shici.moc"
