#include "Platform/Clock.h"
#include "Public/Net/BoundedReply.h"
#include "Public/Net/Net_Data.h"
#include "common/Settings.h"
#include "standin/StandInService.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// In bytes and inclusive: a body of 1024 is delivered, one of 1025 is a failure.
constexpr qint64 Cap = 1024;
constexpr int BoundMs = 5000;

// What one exchange reported, whether a report came before its constructor
// returned, and the last error its reply met.
struct Reports
{
    // A list rather than the last value, so that a second report shows up as a size of 2.
    QList<QPair<bool, QByteArray>> seen;
    bool constructed = false;
    bool early = false;
    QNetworkReply::NetworkError replyError = QNetworkReply::NoError;
};

} // namespace

class TestBoundedReply : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Tests compare the number of requests with exact counts, so those of an earlier test must not
    // carry over.
    void init() { m_service->clear(); }

    void bodyReported_data();
    void bodyReported();
    void failureReported_data();
    void failureReported();
    void finishedBeforeHandedOver();
    void boundRunsOnTheClock();
    void reportMayDeleteIt_data();
    void reportMayDeleteIt();
    void abandonedReportsNothing();

private:
    // A GET of `path` on the service, bounded and capped, its reports noted.
    BoundedReply *get(const QString &path, Reports &reports, QPointer<QNetworkReply> *issued = nullptr)
    {
        // The caller owns the returned exchange. The test object is its parent as well, which does
        // no harm, since a QObject deleted early leaves its parent's list. `issued` turns null
        // once the reply is deleted.
        QNetworkReply *reply = Net_Data::network()->get(QNetworkRequest(QUrl(m_service->baseUrl() + path)));
        if (issued)
            *issued = reply;
        // Connected before the exchange takes the reply, so that an abort at any later point is
        // noted.
        connect(reply, &QNetworkReply::errorOccurred, this,
                [&reports](QNetworkReply::NetworkError error) { reports.replyError = error; });
        auto *exchange = new BoundedReply(reply, Cap, BoundMs, this);
        connect(exchange, &BoundedReply::done, this, [&reports](bool ok, const QByteArray &body) {
            reports.early = reports.early || !reports.constructed;
            reports.seen.append({ok, body});
        });
        reports.constructed = true;
        return exchange;
    }
    // Past the bound, so a report the bound would still make comes now.
    void passTheBound() { m_clock->advance(BoundMs + 1); }

    StandInService *m_service = nullptr;
    TestClock *m_clock = nullptr;
};

void TestBoundedReply::initTestCase()
{
    m_clock = TestSupport::setUpDevices(TestSupport::Device::Settings | TestSupport::Device::Clock).clock;
    m_service = new StandInService(Settings::current(), this);
    QVERIFY(m_service->listen());
}

// The empty row fixes that an empty body is still a success: the flag tells the outcome, not the
// body's length.
void TestBoundedReply::bodyReported_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("a short body") << QByteArray("hello");
    QTest::newRow("exactly the cap") << QByteArray(Cap, 'x');
    QTest::newRow("empty") << QByteArray();
}

void TestBoundedReply::bodyReported()
{
    QFETCH(QByteArray, body);
    m_service->scriptPath(u"/a"_s, StandInReply::raw(body));
    Reports reports;
    const std::unique_ptr<BoundedReply> exchange(get(u"/a"_s, reports));
    QTRY_COMPARE(reports.seen.size(), 1);
    QVERIFY(!reports.early);
    QCOMPARE(reports.seen.first(), qMakePair(true, body));
    // After a success the bound must no longer count; otherwise a second report, a failure, would
    // arrive here.
    passTheBound();
    QCOMPARE(reports.seen.size(), 1);
}

void TestBoundedReply::failureReported_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<StandInReply>("reply");
    QTest::addColumn<bool>("aborted"); // cut off by the cap rather than ended by the service
    // This row asks for a path that was never scripted; its default reply goes to /a, which it
    // does not fetch.
    QTest::newRow("not found") << u"/none"_s << StandInReply() << false;
    QTest::newRow("server error") << u"/a"_s << StandInReply::raw("busy").withStatus(500) << false;
    QTest::newRow("dropped") << u"/a"_s << StandInReply::dropConnection() << false;
    QTest::newRow("one byte past the cap") << u"/a"_s << StandInReply::raw(QByteArray(Cap + 1, 'x')) << false;
    QTest::newRow("streamed past the cap")
        << u"/a"_s << StandInReply::streamed("x", QByteArray(4096, 'x'), 512LL * 1024 * 1024, false) << true;
    // Both streamed rows offer 512 MiB in pieces of 4096 bytes. They differ in the last argument,
    // whether the size is declared up front, so the cap has to work with and without a known
    // length.
    QTest::newRow("declared past the cap")
        << u"/a"_s << StandInReply::streamed("x", QByteArray(4096, 'x'), 512LL * 1024 * 1024, true) << true;
}

void TestBoundedReply::failureReported()
{
    QFETCH(QString, path);
    QFETCH(StandInReply, reply);
    QFETCH(bool, aborted);
    m_service->scriptPath(u"/a"_s, reply);
    Reports reports;
    QPointer<QNetworkReply> issued;
    const std::unique_ptr<BoundedReply> exchange(get(path, reports, &issued));
    QTRY_COMPARE(reports.seen.size(), 1);
    QVERIFY(!reports.early);
    // A failure carries no body, even where part of one had already arrived.
    QCOMPARE(reports.seen.first(), qMakePair(false, QByteArray()));
    if (aborted) {
        QCOMPARE(reports.replyError, QNetworkReply::OperationCanceledError);
        QTRY_VERIFY(m_service->streams().last().over);
        // The service may send more than the cap before it notices the abort, as sockets buffer.
        // An eighth of 512 MiB leaves 64 MiB for that and still proves the transfer was cut short.
        QVERIFY(m_service->streams().last().sent < reply.size() / 8);
    }
    // The exchange is still alive here, so the reply must have been released by it and not by its
    // destructor.
    QTRY_VERIFY(!issued);
    passTheBound();
    QCOMPARE(reports.seen.size(), 1);
}

void TestBoundedReply::finishedBeforeHandedOver()
{
    m_service->scriptPath(u"/a"_s, StandInReply::raw("early"));
    QNetworkReply *reply = Net_Data::network()->get(QNetworkRequest(QUrl(m_service->baseUrl() + u"/a"_s)));
    QSignalSpy finished(reply, &QNetworkReply::finished);
    // Once finished has been emitted it will not come again, so the exchange has to notice by
    // itself that the reply it is given is already complete.
    QVERIFY(finished.wait());
    QList<QPair<bool, QByteArray>> seen;
    BoundedReply exchange(reply, Cap, BoundMs);
    connect(&exchange, &BoundedReply::done, this,
            [&seen](bool ok, const QByteArray &body) { seen.append({ok, body}); });
    QCOMPARE(seen.size(), 0);
    // The report has to come from the event loop after the constructor. One emitted inside it
    // would precede the connect and be lost, and this wait would run out.
    QTRY_COMPARE(seen.size(), 1);
    QCOMPARE(seen.first(), qMakePair(true, QByteArray("early")));
}

void TestBoundedReply::boundRunsOnTheClock()
{
    m_service->scriptPath(u"/a"_s, StandInReply::neverAnswer());
    Reports reports;
    QPointer<QNetworkReply> issued;
    const std::unique_ptr<BoundedReply> exchange(get(u"/a"_s, reports, &issued));
    // The request must have reached the service before the clock moves, so that the bound cuts off
    // an exchange under way.
    QTRY_COMPARE(m_service->requests().size(), 1);
    // 4999 ms is still within the bound, and one more reaches it. The report is then compared
    // without waiting, so it has to come from within advance().
    m_clock->advance(BoundMs - 1);
    QCOMPARE(reports.seen.size(), 0);
    m_clock->advance(1);
    QCOMPARE(reports.seen.size(), 1);
    QCOMPARE(reports.seen.first(), qMakePair(false, QByteArray()));
    // Cancelled, not left holding the connection.
    QCOMPARE(reports.replyError, QNetworkReply::OperationCanceledError);
    QTRY_VERIFY(!issued);
    passTheBound();
    QCOMPARE(reports.seen.size(), 1);
}

void TestBoundedReply::reportMayDeleteIt_data()
{
    QTest::addColumn<StandInReply>("reply");
    QTest::addColumn<bool>("bounded"); // reported by the bound
    QTest::newRow("a body") << StandInReply::raw("hello") << false;
    QTest::newRow("past the cap")
        << StandInReply::streamed("x", QByteArray(4096, 'x'), 512LL * 1024 * 1024, true) << false;
    QTest::newRow("the bound") << StandInReply::neverAnswer() << true;
}

void TestBoundedReply::reportMayDeleteIt()
{
    QFETCH(StandInReply, reply);
    QFETCH(bool, bounded);
    m_service->scriptPath(u"/a"_s, reply);
    Reports reports;
    QPointer<QNetworkReply> issued;
    QPointer<BoundedReply> exchange = get(u"/a"_s, reports, &issued);
    // Deletes the sender while it is emitting. The recording slot was connected first, in get(),
    // and so runs first; the report is already noted when the exchange goes.
    connect(exchange, &BoundedReply::done, this, [&exchange] { delete exchange; });
    if (bounded) {
        QTRY_COMPARE(m_service->requests().size(), 1);
        passTheBound();
    }
    QTRY_COMPARE(reports.seen.size(), 1);
    QVERIFY(!exchange);
    QTRY_VERIFY(!issued);
}

void TestBoundedReply::abandonedReportsNothing()
{
    m_service->scriptPath(u"/a"_s, StandInReply::neverAnswer());
    m_service->scriptPath(u"/b"_s, StandInReply::neverAnswer());
    Reports abandoned;
    Reports deleted;
    QPointer<QNetworkReply> abandonedReply;
    QPointer<QNetworkReply> deletedReply;
    const std::unique_ptr<BoundedReply> kept(get(u"/a"_s, abandoned, &abandonedReply));
    std::unique_ptr<BoundedReply> gone(get(u"/b"_s, deleted, &deletedReply));
    QTRY_COMPARE(m_service->requests().size(), 2);
    // Two ways to give up: abandon() leaves the object alive, so its bound could still fire, while
    // reset() destroys it. The cancel errors are compared without waiting, so both must abort the
    // reply at once.
    kept->abandon();
    gone.reset();
    // Both replies were cut off where they stood, and neither reported.
    QCOMPARE(abandoned.replyError, QNetworkReply::OperationCanceledError);
    QCOMPARE(deleted.replyError, QNetworkReply::OperationCanceledError);
    QTRY_VERIFY(!abandonedReply && !deletedReply);
    passTheBound();
    QCOMPARE(abandoned.seen.size(), 0);
    QCOMPARE(deleted.seen.size(), 0);
}

QUELVA_TEST_MAIN(TestBoundedReply)
#include "tst_bounded_reply.moc"
