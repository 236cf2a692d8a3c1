// The demo stand-in's printable documents over real HTTP: a document of the
// user's own questions is a PDF served at the address of its reply, with one
// page per question; questions that are not that user's are refused; a
// document is removed only by its own account.
#include "DivozOdedur/Net/Net_WK_CreatePrintFile.h"
#include "Public/Net/RequestEnvelope.h"
#include "standin/StandInService.h"
#include "support/DemoCallFixture.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// The two tags are easily confused: this one removes a finished document, the next takes a
// question out of an account's book.
const QString DeleteTag = u"user.CT_DelPrintDoc"_s;
const QString DeleteQuestion = u"user.CT_DelTopic"_s;

// A status of 0 means that no HTTP answer came, for example after a timeout. Error answers keep
// their real code and body, so a test can tell a 404 from silence.
struct Fetched
{
    int status = 0;
    QByteArray contentType;
    QByteArray body;
};

// The two ids are not interchangeable: document queries carry uid, while envelope calls carry
// ssid, although the envelope field is itself named uid.
struct Account
{
    QString uid;
    QString ssid;
};

} // namespace

class TestStandInPrintFiles : public QObject, private DemoCallFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void documentOfOwnQuestions_data();
    void documentOfOwnQuestions();
    void onePagePerQuestion_data();
    void onePagePerQuestion();
    void refused_data();
    void refused();
    void deletedQuestionIsNoLongerTheUsers();
    void removedByItsOwnAccountOnly();

private:
    Fetched fetch(const QString &address);
    // The endpoint's answer to that query, read as the client reads it.
    bool makeDocument(const QString &query, Net_WK_CreatePrintFile::Document &document);
    Account demo();
    Account guest();
    ReplyEnvelope removeDocument(const QString &ssid, int id);

    // Lives as long as the test object, across restarts of the demo; replies are its children and
    // are freed with it.
    QNetworkAccessManager m_get;
};

void TestStandInPrintFiles::initTestCase()
{
    TestSupport::setUpDevices({});
}

void TestStandInPrintFiles::init()
{
    QVERIFY(startDemo());
}

void TestStandInPrintFiles::cleanup()
{
    stopDemo();
}

Fetched TestStandInPrintFiles::fetch(const QString &address)
{
    QNetworkReply *reply = m_get.get(QNetworkRequest(QUrl(address)));
    reply->setParent(&m_get);
    // A spy sees only signals sent after it is created, so waiting on a reply that has already
    // finished would run into the timeout.
    if (!reply->isFinished()) {
        QSignalSpy finished(reply, &QNetworkReply::finished);
        if (!finished.wait(10000))
            return {};
    }
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
            reply->header(QNetworkRequest::ContentTypeHeader).toByteArray(), reply->readAll()};
}

bool TestStandInPrintFiles::makeDocument(const QString &query, Net_WK_CreatePrintFile::Document &document)
{
    // The query is appended as written, so callers must escape it themselves; the refused rows
    // rely on this to send malformed lists.
    const Fetched reply = fetch(m_service->baseUrl() + QLatin1String(Net_WK_CreatePrintFile::Path) + u'?' + query);
    // False covers a timeout, another HTTP status and a reply the client's reader rejects. Tests
    // that need to know which one fetch the address themselves.
    return reply.status == 200 && Net_WK_CreatePrintFile::FunReadReply(reply.body, document);
}

Account TestStandInPrintFiles::demo()
{
    RequestEnvelope login(u"user.PCLogin"_s);
    login.add(u"username"_s, u"demo"_s).add(u"password"_s, u"123456"_s).add(u"flag"_s, 4);
    const ReplyEnvelope reply = call(login);
    // The login status is not checked here; after a failed login the fault shows up only in the
    // caller, which is why some tests first check that uid is not empty.
    return {reply.text(u"uid"_s), reply.text(u"ssid"_s)};
}

Account TestStandInPrintFiles::guest()
{
    // Registers an account without a name or password, used as the second user wherever one
    // account must not affect another.
    RequestEnvelope registration(u"user.PCReg"_s);
    registration.add(u"autoreg"_s, 1);
    const ReplyEnvelope reply = call(registration);
    return {reply.text(u"uid"_s), reply.text(u"ssid"_s)};
}

ReplyEnvelope TestStandInPrintFiles::removeDocument(const QString &ssid, int id)
{
    RequestEnvelope removal(DeleteTag);
    // The session goes into the uid field, and the service judges by it whose document this is.
    removal.add(u"uid"_s, ssid).add(u"id"_s, id);
    return call(removal);
}

void TestStandInPrintFiles::documentOfOwnQuestions_data()
{
    QTest::addColumn<QString>("ids");
    QTest::newRow("one question") << u"91001"_s;
    QTest::newRow("three subjects") << u"91002,92001,94003"_s;
}

void TestStandInPrintFiles::documentOfOwnQuestions()
{
    QFETCH(QString, ids);
    const Account own = demo();
    QVERIFY(!own.uid.isEmpty());
    Net_WK_CreatePrintFile::Document document;
    // Both values are filled in by one arg call, so a percent sign inside the first could not be
    // taken for a marker of the second.
    QVERIFY(makeDocument(u"uid=%1&topicids=%2"_s.arg(own.uid, ids), document));
    QVERIFY(document.id > 0);
    // fromString gives an invalid date unless the text fits the whole pattern, so a bare
    // 2026-01-05 without a time fails.
    QVERIFY(QDateTime::fromString(document.date, u"yyyy-MM-dd HH:mm:ss"_s).isValid());
    // The trailing slash keeps a longer host or port that merely begins with the base address from
    // passing.
    QVERIFY2(document.address.startsWith(m_service->baseUrl() + u'/'), qPrintable(document.address));

    const Fetched pdf = fetch(document.address);
    QCOMPARE(pdf.status, 200);
    QCOMPARE(pdf.contentType, "application/pdf"_ba);
    QVERIFY(pdf.body.startsWith("%PDF-"));
    // Another document gets an address of its own.
    Net_WK_CreatePrintFile::Document second;
    // The same questions are sent again on purpose: equal input must still make a new document,
    // not return the earlier one.
    QVERIFY(makeDocument(u"uid=%1&topicids=%2"_s.arg(own.uid, ids), second));
    QVERIFY(second.id != document.id);
    QVERIFY(second.address != document.address);
}

void TestStandInPrintFiles::onePagePerQuestion_data()
{
    QTest::addColumn<QString>("ids");
    QTest::addColumn<int>("pages");
    QTest::newRow("one") << u"93001"_s << 1;
    QTest::newRow("four") << u"91001,92002,93003,94001"_s << 4;
}

void TestStandInPrintFiles::onePagePerQuestion()
{
    QFETCH(QString, ids);
    QFETCH(int, pages);
    // The page count is read by an external tool, so on a machine without it the test is skipped
    // and does not fail.
    const QString pdfinfo = QStandardPaths::findExecutable(u"pdfinfo"_s);
    if (pdfinfo.isEmpty())
        QSKIP("pdfinfo (poppler-utils) is not installed");
    Net_WK_CreatePrintFile::Document document;
    QVERIFY(makeDocument(u"uid=%1&topicids=%2"_s.arg(demo().uid, ids), document));
    const Fetched pdf = fetch(document.address);
    QCOMPARE(pdf.status, 200);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(u"document.pdf"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(pdf.body);
    // Closing flushes the buffered bytes to disk; pdfinfo would otherwise possibly read a cut-off
    // file.
    file.close();
    QProcess info;
    info.start(pdfinfo, {file.fileName()});
    QVERIFY(info.waitForFinished(30000));
    QCOMPARE(info.exitCode(), 0);
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    // With the multiline option the anchors match at each line of the output, so a line such as
    // "Pages:   4" is found among the others and gives 4.
    static const QRegularExpression pagesLine(u"^Pages:\\s+(\\d+)$"_s, QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = pagesLine.match(out);
    QVERIFY2(match.hasMatch(), qPrintable(out));
    QCOMPARE(match.captured(1).toInt(), pages);
}

void TestStandInPrintFiles::refused_data()
{
    // A row holds %1 where the demo user's uid belongs, because the uid is known only after
    // signing in, and the table is built before the demo runs.
    QTest::addColumn<QString>("query");
    QTest::newRow("unknown user") << u"uid=99999&topicids=91001"_s;
    QTest::newRow("no user") << u"topicids=91001"_s;
    // One foreign id is enough to refuse the whole list, although 91001 alone would be accepted.
    QTest::newRow("question of no book") << u"uid=%1&topicids=91001,99999"_s;
    QTest::newRow("no questions") << u"uid=%1&topicids="_s;
    QTest::newRow("an empty id") << u"uid=%1&topicids=91001,,91002"_s;
    QTest::newRow("not a number") << u"uid=%1&topicids=91001,a"_s;
    QTest::newRow("a blank") << u"uid=%1&topicids=91001,%2091002"_s;
}

void TestStandInPrintFiles::refused()
{
    QFETCH(QString, query);
    // arg replaces only the lowest numbered marker, so %1 becomes the uid and the %20 of the blank
    // row, which also looks like a marker, stays as the escaped space.
    if (query.contains(u"%1"))
        query = query.arg(demo().uid);
    const Fetched reply = fetch(m_service->baseUrl() + QLatin1String(Net_WK_CreatePrintFile::Path) + u'?' + query);
    // A refusal arrives as an ordinary 200 answer with the verdict in the body, so a transport
    // failure cannot pass for one here.
    QCOMPARE(reply.status, 200);
    Net_WK_CreatePrintFile::Document document;
    ReplyEnvelope parsed;
    QVERIFY(!Net_WK_CreatePrintFile::FunReadReply(reply.body, document, &parsed));
    QCOMPARE(parsed.status(), ReplyEnvelope::Status::Refused);
}

void TestStandInPrintFiles::deletedQuestionIsNoLongerTheUsers()
{
    const Account own = demo();
    const Account other = guest();
    QVERIFY(!other.uid.isEmpty());
    RequestEnvelope removal(DeleteQuestion);
    // The question is deleted through the session, while the documents below are asked for by uid;
    // both must lead to the same account's book.
    removal.add(u"uid"_s, own.ssid).add(u"topicid"_s, 91001);
    QCOMPARE(call(removal).status(), ReplyEnvelope::Status::Done);

    Net_WK_CreatePrintFile::Document document;
    QVERIFY(!makeDocument(u"uid=%1&topicids=91001"_s.arg(own.uid), document));
    // The same user still gets a document for another question, so the failure above is due to the
    // deleted one and not to the account or the endpoint.
    QVERIFY(makeDocument(u"uid=%1&topicids=91002"_s.arg(own.uid), document));
    // The other account's book still holds it.
    QVERIFY(makeDocument(u"uid=%1&topicids=91001"_s.arg(other.uid), document));
}

void TestStandInPrintFiles::removedByItsOwnAccountOnly()
{
    const Account own = demo();
    const Account other = guest();
    Net_WK_CreatePrintFile::Document document;
    QVERIFY(makeDocument(u"uid=%1&topicids=91001"_s.arg(own.uid), document));

    QCOMPARE(removeDocument(other.ssid, document.id).status(), ReplyEnvelope::Status::Refused);
    QCOMPARE(removeDocument(u"no-such-session"_s, document.id).status(), ReplyEnvelope::Status::Refused);
    // Fetched after both refused attempts, to show that a refusal leaves the file in place.
    QCOMPARE(fetch(document.address).status, 200);

    QCOMPARE(removeDocument(own.ssid, document.id).status(), ReplyEnvelope::Status::Done);
    QCOMPARE(fetch(document.address).status, 404);
    // A second removal finds nothing and is refused, so Done is reported only when a document was
    // really removed.
    QCOMPARE(removeDocument(own.ssid, document.id).status(), ReplyEnvelope::Status::Refused);
}

QUELVA_TEST_MAIN(TestStandInPrintFiles)
#include "tst_standin_print_files.moc"
