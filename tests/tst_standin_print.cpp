/*
 * Starts a demo service for each test, sends it tagged requests over HTTP and compares the answers
 * with fixed question ids and dates. Requests begin as name and value pairs, which are packed into
 * an envelope and handed to the fixture's sender. The parsed reply then gives the items and totals
 * to check, and the image addresses that are downloaded separately. The service and the network
 * manager live for one test only, so a question deleted in one test is back in the next. Tests
 * that need an account sign in first and pass the session id in the field named uid.
 */
#include "Public/Net/ReplyEnvelope.h"
#include "Public/Net/RequestEnvelope.h"
#include "standin/DemoPrint.h"
#include "standin/StandInService.h"
#include "support/DemoCallFixture.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"

#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtTest>

#include <memory>

// The demo's print pages and document list over real HTTP, as the client
// asks for them.
namespace {

using namespace Qt::StringLiterals;

using Fields = QList<QPair<QString, QString>>;

QString textOf(const QDomElement &parent, const QString &name)
{
    return ReplyEnvelope::textOf(parent, name);
}

} // namespace

class TestStandInPrint : public QObject, private DemoCallFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pagesOfASubject_data();
    void pagesOfASubject();
    void thumbnailIsASmallerCopy();
    void deletedQuestionLeavesThePages();
    void noDocumentsYet();
    void badRequestsRefused_data();
    void badRequestsRefused();

private:
    using DemoCallFixture::call;
    // Declaring this overload would by itself hide the fixture's call, which takes an envelope;
    // the using line above keeps both reachable, and this one ends in the other.
    ReplyEnvelope call(const QString &tag, const Fields &fields);
    ReplyEnvelope page(const QString &ssid, int course, int page);
    QByteArray fetch(const QString &address, QByteArray *contentType = nullptr);

    std::unique_ptr<QNetworkAccessManager> m_network;
};

void TestStandInPrint::initTestCase()
{
    TestSupport::setUpDevices({});
}

void TestStandInPrint::init()
{
    // A failed QVERIFY leaves init at once, and Qt Test then does not run the test function, so no
    // test meets a null m_network.
    QVERIFY(startDemo());
    m_network = std::make_unique<QNetworkAccessManager>();
}

void TestStandInPrint::cleanup()
{
    // The manager goes first, so its connections are closed before the service they lead to is
    // stopped.
    m_network.reset();
    stopDemo();
}

ReplyEnvelope TestStandInPrint::call(const QString &tag, const Fields &fields)
{
    RequestEnvelope envelope(tag);
    for (const auto &[name, value] : fields)
        envelope.add(name, value);
    return call(envelope);
}

ReplyEnvelope TestStandInPrint::page(const QString &ssid, int course, int page)
{
    return call(u"user.CT_GetPrintTopics"_s,
                {{"uid", ssid}, {"course", QString::number(course)}, {"page", QString::number(page)}});
}

QByteArray TestStandInPrint::fetch(const QString &address, QByteArray *contentType)
{
    // The reply is owned here and the spy is declared after it, so the spy is destroyed while the
    // reply still exists.
    std::unique_ptr<QNetworkReply> reply(m_network->get(QNetworkRequest(QUrl(address))));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    // Qt reports HTTP statuses of 400 and above as errors too, so a missing file, a failed
    // connection and a wait of over ten seconds all give an empty array, with contentType left
    // untouched.
    if (!finished.wait(10000) || reply->error() != QNetworkReply::NoError)
        return {};
    if (contentType)
        *contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    return reply->readAll();
}

void TestStandInPrint::pagesOfASubject_data()
{
    QTest::addColumn<int>("course");
    QTest::addColumn<QList<QStringList>>("pages"); // "topicid dt" per item, page by page

    // The expected dates spread the questions over the 16 days from 2025-12-20 to 2026-01-05, in
    // whole days rounded down. Five questions lie 4 days apart; four lie at days 0, 5, 10 and 16,
    // since 16/3 is 5.33 and 32/3 is 10.67.
    QTest::newRow("five questions: a full page and one more")
        << 1
        << QList<QStringList>{{u"91001 2025-12-20"_s, u"91002 2025-12-24"_s, u"91003 2025-12-28"_s,
                               u"91004 2026-01-01"_s},
                              {u"91005 2026-01-05"_s}};
    QTest::newRow("four questions fill one page") << 2
                                                   << QList<QStringList>{{u"92001 2025-12-20"_s, u"92002 2025-12-25"_s,
                                                                          u"92003 2025-12-30"_s, u"92004 2026-01-05"_s}};
    QTest::newRow("three questions") << 4
                                     << QList<QStringList>{
                                            {u"94001 2025-12-20"_s, u"94002 2025-12-28"_s, u"94003 2026-01-05"_s}};
}

void TestStandInPrint::pagesOfASubject()
{
    QFETCH(int, course);
    QFETCH(QList<QStringList>, pages);

    const QString ssid = signIn();
    qsizetype total = 0;
    for (const QStringList &items : std::as_const(pages))
        total += items.size();
    // Page numbers start at 0, so the page count itself is the first number past the end: course 1
    // has pages 0 and 1, and page 2 is asked for after the loop.
    for (int number = 0; number < pages.size(); ++number) {
        const ReplyEnvelope reply = page(ssid, course, number);
        QCOMPARE(reply.status(), ReplyEnvelope::Status::Done);
        // The date range belongs to the whole subject, not to the page: page 1 of course 1 holds
        // only a question of 2026-01-05, yet its mindt is still 2025-12-20.
        QCOMPARE(reply.text(u"mindt"_s), u"2025-12-20"_s);
        QCOMPARE(reply.text(u"maxdt"_s), u"2026-01-05"_s);
        QCOMPARE(reply.number(u"totalcnt"_s), int(total));
        // For course 1 this expects 1 on page 0 and 0 on page 1. A page that is exactly full, as
        // in course 2, must not announce an empty one after it.
        QCOMPARE(reply.number(u"nextpagebln"_s), number + 1 < pages.size() ? 1 : 0);
        QStringList items;
        for (const QDomElement &item : reply.items()) {
            items << textOf(item, u"topicid"_s) + u' ' + textOf(item, u"dt"_s);
            const QString name = textOf(item, u"topicid"_s) + u".jpg"_s;
            QCOMPARE(textOf(item, u"thumbnailpath"_s), m_service->baseUrl() + DemoPrint::thumbnailPath() + name);
            QCOMPARE(textOf(item, u"path"_s), m_service->baseUrl() + u"/wk/topic/"_s + name);
        }
        QCOMPARE(items, pages.at(number));
    }
    // Past the last page: nothing more, and no page follows.
    const ReplyEnvelope past = page(ssid, course, int(pages.size()));
    QCOMPARE(past.items().size(), 0);
    QCOMPARE(past.number(u"nextpagebln"_s), 0);
}

void TestStandInPrint::thumbnailIsASmallerCopy()
{
    const ReplyEnvelope reply = page(signIn(), 3, 0);
    // constFirst must not be called on an empty list, so this check has to come before it.
    QVERIFY(!reply.items().isEmpty());
    const QDomElement item = reply.items().constFirst();
    QByteArray contentType;
    const QImage thumbnail = QImage::fromData(fetch(textOf(item, u"thumbnailpath"_s), &contentType));
    QCOMPARE(contentType, QByteArrayLiteral("image/jpeg"));
    const QImage full = QImage::fromData(fetch(textOf(item, u"path"_s)));
    // An image that failed to load has height 0, and the width calculation below divides by that
    // height.
    QVERIFY(!full.isNull());
    QCOMPARE(thumbnail.height(), DemoPrint::ThumbnailHeight);
    // The width follows the proportions of the full picture, rounded to the nearest pixel: an
    // original of 900 by 300 needs a thumbnail three times as wide as it is high.
    QCOMPARE(thumbnail.width(), qRound(full.width() * double(DemoPrint::ThumbnailHeight) / full.height()));
    // Only the book's own questions have one.
    QVERIFY(fetch(m_service->baseUrl() + DemoPrint::thumbnailPath() + u"12345.jpg"_s).isEmpty());
}

void TestStandInPrint::deletedQuestionLeavesThePages()
{
    const QString ssid = signIn();
    QCOMPARE(call(u"user.CT_DelTopic"_s, {{"uid", ssid}, {"topicid", "92002"}}).status(), ReplyEnvelope::Status::Done);
    const ReplyEnvelope reply = page(ssid, 2, 0);
    // Dates are compared along with the ids because spreading the three remaining questions afresh
    // would move the middle one to 2025-12-28, as in course 4; 92003 has to stay at 2025-12-30.
    QStringList ids;
    for (const QDomElement &item : reply.items())
        ids << textOf(item, u"topicid"_s) + u' ' + textOf(item, u"dt"_s);
    // The others keep their dates.
    QCOMPARE(ids, (QStringList{u"92001 2025-12-20"_s, u"92003 2025-12-30"_s, u"92004 2026-01-05"_s}));
    QCOMPARE(reply.number(u"totalcnt"_s), 3);
    // Another account still has it.
    QCOMPARE(page(call(u"user.PCReg"_s, {{"autoreg", "1"}}).text(u"ssid"_s), 2, 0).number(u"totalcnt"_s), 4);
}

void TestStandInPrint::noDocumentsYet()
{
    // Having no documents is a normal answer: the status is Done with an empty list, not a
    // refusal.
    const ReplyEnvelope reply = call(u"user.CT_GetPrintDoc"_s, {{"uid", signIn()}});
    QCOMPARE(reply.status(), ReplyEnvelope::Status::Done);
    QCOMPARE(reply.items().size(), 0);
}

void TestStandInPrint::badRequestsRefused_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<Fields>("fields");
    // Qt Test builds the table before init has started the demo, so no session id exists yet; a
    // flag stands in the row and the test signs in itself.
    QTest::addColumn<bool>("signedIn");

    QTest::newRow("page without a session") << u"user.CT_GetPrintTopics"_s
                                            << Fields{{"course", "1"}, {"page", "0"}} << false;
    QTest::newRow("documents without a session") << u"user.CT_GetPrintDoc"_s << Fields{} << false;
    QTest::newRow("course outside 1 to 4") << u"user.CT_GetPrintTopics"_s << Fields{{"course", "0"}, {"page", "0"}}
                                           << true;
    QTest::newRow("page not digits") << u"user.CT_GetPrintTopics"_s << Fields{{"course", "1"}, {"page", "-1"}}
                                     << true;
    QTest::newRow("no page") << u"user.CT_GetPrintTopics"_s << Fields{{"course", "1"}} << true;
}

void TestStandInPrint::badRequestsRefused()
{
    QFETCH(QString, tag);
    QFETCH(Fields, fields);
    QFETCH(bool, signedIn);

    // Rows with a session isolate the bad field, since the account is then valid and the refusal
    // must come from course or page. QFETCH made a local copy, so prepending does not alter the
    // table.
    fields.prepend({u"uid"_s, signedIn ? signIn() : u"nobody"_s});
    QCOMPARE(call(tag, fields).status(), ReplyEnvelope::Status::Refused);
}

QUELVA_TEST_MAIN(TestStandInPrint)
#include "tst_standin_print.moc"
