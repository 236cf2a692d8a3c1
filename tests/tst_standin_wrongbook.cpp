/*
 * Drives the user.CT_* requests of the demo service, which read and change an account's book of
 * wrongly answered questions. A test signs in for a session id, sends its requests through thin
 * wrappers around the fixture's call(), and reads the book back to see what a change did. The
 * expected figures, such as 2 passed of 5 for course 1, come from the demo book, so they hold
 * because init() starts the demo afresh and cleanup() stops it again. Pictures and voice notes are
 * fetched with plain GETs from the addresses named in replies. The last test leaves HTTP aside and
 * hands broken XML straight to DemoBook.
 */
#include "Public/Net/ReplyEnvelope.h"
#include "Public/Net/RequestEnvelope.h"
#include "standin/BookPicture.h"
#include "standin/DemoBook.h"
#include "standin/StandInService.h"
#include "support/DemoCallFixture.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtTest>

#include <memory>

// The demo's wrong-question book over real HTTP, as the client walks it.
namespace {

using namespace Qt::StringLiterals;

using Fields = QList<QPair<QString, QString>>;

QString textOf(const QDomElement &parent, const QString &name)
{
    return ReplyEnvelope::textOf(parent, name);
}

// Direct child elements in document order, repeats included, so a single comparison pins which
// fields a reply has, how many and in what order. Text nodes between them are skipped.
QStringList childNames(const QDomElement &parent)
{
    QStringList names;
    for (QDomElement child = parent.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        names << child.tagName();
    return names;
}

// Adds one entry for each element, whatever textOf() gives for the key, so the list keeps the
// length and order of the elements and can be compared with a list of expected ids.
QStringList valuesOf(const QList<QDomElement> &elements, const QString &key)
{
    QStringList values;
    for (const QDomElement &element : elements)
        values << textOf(element, key);
    return values;
}

// One redo result of an upload.
struct Redo
{
    QString topicId;
    // 1 for a right answer, 0 for a wrong one; upload() derives the item's wrongcnt from it.
    int passed = 0;
};

} // namespace

// QtTest runs the private slots in the order declared, init() and cleanup() around each data row.
// The fixture is inherited privately, so its helpers such as signIn() and m_service are used here
// like own members.
class TestStandInWrongBook : public QObject, private DemoCallFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void overviewAnswersTheBook();
    void batchOfASubject_data();
    void batchOfASubject();
    void redoUploadMovesPassedCount();
    void deletionLowersTotal();
    void switchesPersistPerAccount();
    void exerciseEntriesFollowTheRoad();
    void picturesAreJpeg();
    void voiceNotesAreMp3();
    void badRequestsRefused_data();
    void badRequestsRefused();
    void brokenBookFileRefused_data();
    void brokenBookFileRefused();

private:
    using DemoCallFixture::call;
    // Declaring an overload here hides the fixture's call() that takes an envelope, hence the
    // using declaration above. This one builds the envelope and passes it to the other.
    ReplyEnvelope call(const QString &tag, const Fields &fields);
    ReplyEnvelope overview(const QString &ssid);
    ReplyEnvelope batch(const QString &ssid, int course, int count, int withPassed);
    ReplyEnvelope upload(const QString &ssid, int course, const QList<Redo> &redos);
    // passcnt/totalcnt of that subject in the overview.
    QString counts(const QString &ssid, int course);
    // The session id of a newly registered account, for comparing its book with the signed-in one.
    QString guest();
    // The body of a GET, with its content type; empty when it fails.
    QByteArray fetch(const QString &address, QByteArray *contentType = nullptr);

    // Made in init() and dropped in cleanup(), so it lives exactly as long as the demo service of
    // one test.
    std::unique_ptr<QNetworkAccessManager> m_network;
};

void TestStandInWrongBook::initTestCase()
{
    TestSupport::setUpDevices({});
}

void TestStandInWrongBook::init()
{
    // When the demo does not start, QVERIFY leaves init() here and QtTest skips the test, so no
    // test body runs with a null m_network.
    QVERIFY(startDemo());
    m_network = std::make_unique<QNetworkAccessManager>();
}

void TestStandInWrongBook::cleanup()
{
    // The client side goes before the service, so the manager holds no connection to a server that
    // is already gone.
    m_network.reset();
    stopDemo();
}

// Fields is a list and not a map, so the fields go out in the order given; badRequestsRefused()
// uses that to put uid in front.
ReplyEnvelope TestStandInWrongBook::call(const QString &tag, const Fields &fields)
{
    RequestEnvelope envelope(tag);
    for (const auto &[name, value] : fields)
        envelope.add(name, value);
    return call(envelope);
}

// The uid field carries the session id and not the number of the user, here and in the other
// requests of these tests.
ReplyEnvelope TestStandInWrongBook::overview(const QString &ssid)
{
    return call(u"user.CT_GetFirstPage"_s, {{"uid", ssid}});
}

// Takes numbers, so it can only send well-formed values; the rows with text such as "1 0" go
// through call() with their own fields.
ReplyEnvelope TestStandInWrongBook::batch(const QString &ssid, int course, int count, int withPassed)
{
    return call(u"user.CT_GetTopics"_s, {{"uid", ssid},
                                         {"course", QString::number(course)},
                                         {"cntpertime", QString::number(count)},
                                         {"getpass", QString::number(withPassed)}});
}

// Turns each Redo into one item group that was tried once. {"91002", 0} goes out as pass 0, docnt
// 1, wrongcnt 1, and {"91001", 1} as pass 1, docnt 1, wrongcnt 0. An empty list sends the envelope
// without any item.
ReplyEnvelope TestStandInWrongBook::upload(const QString &ssid, int course, const QList<Redo> &redos)
{
    RequestEnvelope envelope(u"user.CT_UpdTopics"_s);
    envelope.add(u"uid"_s, ssid).add(u"course"_s, course).add(u"usedtime"_s, 35);
    for (const Redo &redo : redos) {
        envelope.addGroup(u"item"_s, {{"topicid", redo.topicId},
                                      {"pass", QString::number(redo.passed)},
                                      {"docnt", "1"},
                                      {"wrongcnt", redo.passed ? "0" : "1"}});
    }
    return call(envelope);
}

// Asks the service again at each call, so it shows the state after the last change. Course 1 of
// the untouched book gives "2/5"; a course the overview does not list gives an empty string, which
// fails the comparisons here.
QString TestStandInWrongBook::counts(const QString &ssid, int course)
{
    const ReplyEnvelope reply = overview(ssid);
    for (const QDomElement &subject : ReplyEnvelope::childrenOf(reply.root(), u"ct"_s)) {
        if (textOf(subject, u"course"_s) == QString::number(course))
            return textOf(subject, u"passcnt"_s) + u'/' + textOf(subject, u"totalcnt"_s);
    }
    return {};
}

QString TestStandInWrongBook::guest()
{
    return call(u"user.PCReg"_s, {{"autoreg", "1"}}).text(u"ssid"_s);
}

// Waits on the event loop for up to 10 seconds. After a failure contentType keeps its old value,
// and an empty body looks the same as a failure, so callers that expect content check it further.
QByteArray TestStandInWrongBook::fetch(const QString &address, QByteArray *contentType)
{
    // The manager does not delete finished replies by itself, so the unique_ptr does. The spy is
    // set up before the event loop runs again and therefore does not miss the finished signal.
    std::unique_ptr<QNetworkReply> reply(m_network->get(QNetworkRequest(QUrl(address))));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    if (!finished.wait(10000) || reply->error() != QNetworkReply::NoError)
        return {};
    if (contentType)
        *contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    return reply->readAll();
}

void TestStandInWrongBook::overviewAnswersTheBook()
{
    const ReplyEnvelope reply = overview(signIn());
    QCOMPARE(reply.status(), ReplyEnvelope::Status::Done);
    const QStringList names = childNames(reply.root());
    // Four single fields, then one ct for each of the four subjects; the exercise items come after
    // these eight.
    QCOMPARE(names.mid(0, 8), (QStringList{"success", "screen", "getpass", "undealcnt", "ct", "ct", "ct", "ct"}));
    QCOMPARE(reply.text(u"screen"_s), u"0"_s);
    QCOMPARE(reply.text(u"getpass"_s), u"0"_s);

    // Every subject has questions; the fourth is all passed.
    QStringList subjects;
    for (const QDomElement &subject : ReplyEnvelope::childrenOf(reply.root(), u"ct"_s)) {
        QCOMPARE(childNames(subject), (QStringList{"course", "passcnt", "totalcnt"}));
        subjects << textOf(subject, u"course"_s) + u':' + textOf(subject, u"passcnt"_s) + u'/'
                        + textOf(subject, u"totalcnt"_s);
    }
    // Written as course:passed/total, so "1:2/5" means that two of the five questions of course 1
    // are passed.
    QCOMPARE(subjects, (QStringList{"1:2/5", "2:1/4", "3:0/3", "4:3/3"}));

    // The wrong-item exercises are the hub's, with poem groups apart.
    const QList<QDomElement> items = reply.items();
    QVERIFY(!items.isEmpty());
    for (const QDomElement &item : items) {
        // Type 2 marks a poem group. It has two fields more than the other items, and an item of
        // another type that carried them would fail the comparison below.
        const bool poem = textOf(item, u"type"_s) == u"2"_s;
        QStringList expected{"id", "name", "type", "sys", "passcnt", "totalcnt"};
        if (poem)
            expected << u"dotype"_s << u"firstletterid"_s;
        QCOMPARE(childNames(item), expected);
        QVERIFY(ReplyEnvelope::numberOf(item, u"totalcnt"_s) > 0);
    }
    // The first item alone, wrapped in a list so that valuesOf() can read it.
    const QList<QDomElement> homophones = {items.first()};
    QCOMPARE(valuesOf(homophones, u"id"_s), QStringList{"101"});
    QCOMPARE(valuesOf(homophones, u"passcnt"_s), QStringList{"3"});
    QCOMPARE(valuesOf(homophones, u"totalcnt"_s), QStringList{"8"});
    QStringList poemGroups;
    // Id 103 occurs twice, once for reciting and once for writing from memory; firstletterid is
    // what tells the two entries apart.
    for (const QDomElement &item : items) {
        if (textOf(item, u"id"_s) == u"103"_s)
            poemGroups << textOf(item, u"name"_s) + u' ' + textOf(item, u"firstletterid"_s);
    }
    QCOMPARE(poemGroups, (QStringList{u"古诗词背诵-背诵 3001"_s, u"古诗词背诵-默写 3002"_s}));
}

void TestStandInWrongBook::batchOfASubject_data()
{
    QTest::addColumn<int>("course");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("withPassed");
    QTest::addColumn<QStringList>("topicIds");

    // Course 1 holds 91001 to 91005, of which 91003 and 91004 are passed. With getpass 0 that
    // leaves three; with getpass 1 and a count of 2 the list is cut after 91002.
    QTest::newRow("unpassed only") << 1 << 10 << 0 << QStringList{"91001", "91002", "91005"};
    QTest::newRow("passed too") << 1 << 10 << 1 << QStringList{"91001", "91002", "91003", "91004", "91005"};
    QTest::newRow("cut at the run length") << 1 << 2 << 1 << QStringList{"91001", "91002"};
    QTest::newRow("all passed: nothing left") << 4 << 10 << 0 << QStringList{};
    QTest::newRow("all passed, with them") << 4 << 10 << 1 << QStringList{"94001", "94002", "94003"};
}

void TestStandInWrongBook::batchOfASubject()
{
    QFETCH(int, course);
    QFETCH(int, count);
    QFETCH(int, withPassed);
    QFETCH(QStringList, topicIds);

    const ReplyEnvelope reply = batch(signIn(), course, count, withPassed);
    QCOMPARE(reply.status(), ReplyEnvelope::Status::Done);
    // For the row with nothing left both lists are empty, and the loop below has nothing to check.
    QCOMPARE(valuesOf(reply.items(), u"topicid"_s), topicIds);
    for (const QDomElement &item : reply.items()) {
        QCOMPARE(childNames(item), (QStringList{"topicid", "pass", "imgdeal", "questiontype", "answer", "dcrbtxt",
                                                "imgpath", "mp3path"}));
        // Choice and true-or-false questions name their right answer, free answers none.
        const int type = ReplyEnvelope::numberOf(item, u"questiontype"_s);
        const int answer = textOf(item, u"answer"_s).toInt();
        // Read as a chain: type 0 needs an answer from 0 to 3, type 1 needs 0 or 1, and any other
        // type needs -1. The topic id is printed when it fails.
        QVERIFY2(type == 0 ? answer >= 0 && answer <= 3 : type == 1 ? answer == 0 || answer == 1 : answer == -1,
                 qPrintable(textOf(item, u"topicid"_s)));
        // The address is absolute, so picturesAreJpeg() can fetch it as it stands.
        QVERIFY(textOf(item, u"imgpath"_s).startsWith(m_service->baseUrl() + DemoBook::picturePath()));
        QCOMPARE(textOf(item, u"imgdeal"_s), BookPicture::gestures());
    }
}

void TestStandInWrongBook::redoUploadMovesPassedCount()
{
    const QString ssid = signIn();
    // Registered before the uploads, so that the last check can show that this account's book did
    // not move with the other one.
    const QString other = guest();
    QVERIFY(!other.isEmpty());

    const ReplyEnvelope uploaded = upload(ssid, 1, {{"91001", 1}, {"91002", 0}, {"91004", 0}});
    QCOMPARE(uploaded.status(), ReplyEnvelope::Status::Done);
    // 91001 passed now, 91004 no longer: still 2, then the next run passes 91005.
    QCOMPARE(uploaded.text(u"passcnt"_s), u"2"_s);
    QCOMPARE(valuesOf(batch(ssid, 1, 10, 0).items(), u"topicid"_s), (QStringList{"91002", "91004", "91005"}));
    // Passed are now 91001, 91003 and 91005, which makes 3. Uploads change the passed count and
    // leave the total at 5.
    QCOMPARE(upload(ssid, 1, {{"91005", 1}}).text(u"passcnt"_s), u"3"_s);
    QCOMPARE(counts(ssid, 1), u"3/5"_s);

    // An upload of no results (the only question deleted) changes nothing.
    QCOMPARE(upload(ssid, 1, {}).text(u"passcnt"_s), u"3"_s);
    // Each account has its own book.
    QCOMPARE(counts(other, 1), u"2/5"_s);
}

void TestStandInWrongBook::deletionLowersTotal()
{
    const QString ssid = signIn();
    const Fields remove = {{"uid", ssid}, {"topicid", "91003"}}; // a passed one
    QCOMPARE(call(u"user.CT_DelTopic"_s, remove).status(), ReplyEnvelope::Status::Done);
    // 91003 was counted as passed and in the total, so 2/5 drops to 1/4 and not to 2/4.
    QCOMPARE(counts(ssid, 1), u"1/4"_s);
    QVERIFY(!valuesOf(batch(ssid, 1, 10, 1).items(), u"topicid"_s).contains(u"91003"_s));
    QCOMPARE(call(u"user.CT_DelTopic"_s, {{"uid", ssid}, {"topicid", "92002"}}).status(),
             ReplyEnvelope::Status::Done);
    // 92002 was still open: course 2 goes from 1/4 to 1/3, with the passed count unchanged. The
    // request names no course; the topic id is enough to find the question.
    QCOMPARE(counts(ssid, 2), u"1/3"_s);

    // Gone is gone: a second deletion and an upload naming it are refused.
    QCOMPARE(call(u"user.CT_DelTopic"_s, remove).status(), ReplyEnvelope::Status::Refused);
    // One unknown id refuses the whole upload. 91001 is valid but must not be counted either, so
    // the figures below stay at 1/4.
    QCOMPARE(upload(ssid, 1, {{"91001", 1}, {"91003", 1}}).status(), ReplyEnvelope::Status::Refused);
    QCOMPARE(counts(ssid, 1), u"1/4"_s);
}

void TestStandInWrongBook::switchesPersistPerAccount()
{
    const QString ssid = signIn();
    QCOMPARE(call(u"user.CT_UpdGetpass"_s, {{"uid", ssid}, {"getpass", "1"}}).status(), ReplyEnvelope::Status::Done);
    QCOMPARE(call(u"user.CT_UpdScreen"_s, {{"uid", ssid}, {"screen", "1"}}).status(), ReplyEnvelope::Status::Done);
    const ReplyEnvelope after = overview(ssid);
    QCOMPARE(after.text(u"getpass"_s), u"1"_s);
    QCOMPARE(after.text(u"screen"_s), u"1"_s);
    // A later sign-in of the same account keeps them; another account does not have them.
    QCOMPARE(overview(signIn()).text(u"screen"_s), u"1"_s);
    const ReplyEnvelope fresh = overview(guest());
    QCOMPARE(fresh.text(u"getpass"_s), u"0"_s);
    QCOMPARE(fresh.text(u"screen"_s), u"0"_s);

    // Switching back shows that 0 is stored like 1, and that the switch does not stick once it is
    // on.
    QCOMPARE(call(u"user.CT_UpdGetpass"_s, {{"uid", ssid}, {"getpass", "0"}}).status(), ReplyEnvelope::Status::Done);
    QCOMPARE(overview(ssid).text(u"getpass"_s), u"0"_s);
}

void TestStandInWrongBook::exerciseEntriesFollowTheRoad()
{
    const QString ssid = signIn();
    // Fetches a new overview at each call, so one lambda serves before and after a change. It
    // gives an empty string when the exercise is not in the book, which the last check relies on.
    auto entry = [this, &ssid](const QString &id) -> QString {
        for (const QDomElement &item : overview(ssid).items()) {
            if (textOf(item, u"id"_s) == id)
                return textOf(item, u"passcnt"_s) + u'/' + textOf(item, u"totalcnt"_s);
        }
        return QString();
    };
    QCOMPARE(entry(u"102"_s), u"1/3"_s);

    // Redo the open wrong items of exercise 102 right: the book's entry follows.
    const ReplyEnvelope wrong = call(u"user.K2E_GetDxTopics"_s,
                                     {{"uid", ssid}, {"id", "102"}, {"sys", "0"}, {"cntpertime", "10"}, {"getpass", "0"}});
    // The entry read 1/3, so 3 - 1 = 2 items are open and getpass 0 returns just those.
    QCOMPARE(wrong.items().size(), 2);
    RequestEnvelope envelope(u"user.K2E_UpdDxTopics"_s);
    envelope.add(u"uid"_s, ssid).add(u"id"_s, 102).add(u"type"_s, 1).add(u"sys"_s, 0).add(u"usedtime"_s, 20);
    for (const QString &topicId : valuesOf(wrong.items(), u"topicid"_s))
        envelope.addGroup(u"item"_s, {{"topicid", topicId}, {"selpass", "1"}, {"docnt", "1"}, {"wrongcnt", "0"}, {"sys", "0"}});
    // Both open items are sent with selpass 1, so the count goes from 1 to 1 + 2 = 3.
    QCOMPARE(call(envelope).text(u"passcnt"_s), u"3"_s);
    QCOMPARE(entry(u"102"_s), u"3/3"_s);

    // An exercise taken off the hub leaves the book.
    QCOMPARE(call(u"user.DX_DelModel"_s, {{"uid", ssid}, {"modelid", "102"}, {"sys", "0"}}).status(),
             ReplyEnvelope::Status::Done);
    QCOMPARE(entry(u"102"_s), QString());
}

void TestStandInWrongBook::picturesAreJpeg()
{
    const ReplyEnvelope reply = batch(signIn(), 1, 10, 1);
    // With getpass 1 and a count of 10 the whole of course 1 comes back, which keeps the loop
    // below from passing on an empty list.
    QCOMPARE(reply.items().size(), 5);
    QSet<QByteArray> distinct;
    for (const QDomElement &item : reply.items()) {
        QByteArray contentType;
        const QByteArray body = fetch(textOf(item, u"imgpath"_s), &contentType);
        QCOMPARE(contentType, QByteArrayLiteral("image/jpeg"));
        QBuffer buffer;
        buffer.setData(body);
        QImageReader reader(&buffer);
        // Neither a format nor a file name is given, so the reader recognises JPEG by the bytes
        // themselves and not by the content type checked above.
        QCOMPARE(reader.format(), QByteArrayLiteral("jpeg"));
        const QImage image = reader.read();
        QCOMPARE(image.size(), QSize(BookPicture::Width, BookPicture::Height));
        // Something is written in the answer box that the strokes cover.
        const QRect box = BookPicture::answerBox();
        bool inked = false;
        // Samples every second pixel in both directions and stops at the first one darker than
        // half grey. A box left blank fails for that question.
        for (int y = box.top(); y <= box.bottom() && !inked; y += 2) {
            for (int x = box.left(); x <= box.right() && !inked; x += 2)
                inked = qGray(image.pixel(x, y)) < 128;
        }
        QVERIFY2(inked, qPrintable(textOf(item, u"topicid"_s)));
        // Identical bodies collapse in the set, so five entries at the end mean that no two
        // questions share a picture.
        distinct.insert(body);
    }
    QCOMPARE(distinct.size(), 5);

    // Only the book's own questions are drawn.
    QVERIFY(fetch(m_service->baseUrl() + DemoBook::picturePath() + u"12345.jpg"_s).isEmpty());
}

void TestStandInWrongBook::voiceNotesAreMp3()
{
    const ReplyEnvelope reply = batch(signIn(), 1, 10, 1);
    QStringList voiced;
    for (const QDomElement &item : reply.items()) {
        if (!textOf(item, u"mp3path"_s).isEmpty())
            voiced << textOf(item, u"topicid"_s);
    }
    // Looks at the directory while the test runs, because the notes may or may not have been
    // built. Without them the replies must leave mp3path empty, which is checked before the skip.
    if (QDir(DemoBook::defaultVoiceDir()).entryList({u"*.mp3"_s}).isEmpty()) {
        // Not built: no question names a voice note the service cannot serve.
        QCOMPARE(voiced, QStringList());
        QSKIP("the voice notes were not built (espeak-ng or lame missing at configure time)");
    }
    QCOMPARE(voiced, (QStringList{"91001", "91003", "91005"}));

    QByteArray contentType;
    const QByteArray body = fetch(textOf(reply.items().first(), u"mp3path"_s), &contentType);
    QCOMPARE(contentType, QByteArrayLiteral("audio/mpeg"));
    // An ID3 tag or an MPEG audio frame's sync bits.
    QVERIFY(body.size() > 1000);
    // The size check above makes at(0) and at(1) valid. A frame begins with eleven set bits: 0xff,
    // then a byte whose top three bits are set, as in 0xfb & 0xe0 == 0xe0.
    QVERIFY(body.startsWith("ID3") || (quint8(body.at(0)) == 0xff && (quint8(body.at(1)) & 0xe0) == 0xe0));
    QVERIFY(fetch(m_service->baseUrl() + DemoBook::voicePath() + u"../book.xml"_s).isEmpty());
}

void TestStandInWrongBook::badRequestsRefused_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<bool>("signedIn");

    // The rows leave out uid, which the test adds itself according to signedIn.
    QTest::newRow("batch without a session") << u"user.CT_GetTopics"_s
                                             << Fields{{"course", "1"}, {"cntpertime", "10"}, {"getpass", "0"}}
                                             << false;
    QTest::newRow("switch without a session") << u"user.CT_UpdGetpass"_s << Fields{{"getpass", "1"}} << false;
    QTest::newRow("course outside 1 to 4") << u"user.CT_GetTopics"_s
                                           << Fields{{"course", "5"}, {"cntpertime", "10"}, {"getpass", "0"}} << true;
    QTest::newRow("getpass 2") << u"user.CT_GetTopics"_s
                               << Fields{{"course", "1"}, {"cntpertime", "10"}, {"getpass", "2"}} << true;
    QTest::newRow("count not digits") << u"user.CT_GetTopics"_s
                                      << Fields{{"course", "1"}, {"cntpertime", "1 0"}, {"getpass", "0"}} << true;
    QTest::newRow("screen 2") << u"user.CT_UpdScreen"_s << Fields{{"screen", "2"}} << true;
    QTest::newRow("delete unknown") << u"user.CT_DelTopic"_s << Fields{{"topicid", "1"}} << true;
    QTest::newRow("delete no number") << u"user.CT_DelTopic"_s << Fields{{"topicid", "-91001"}} << true;
}

void TestStandInWrongBook::badRequestsRefused()
{
    QFETCH(QString, tag);
    QFETCH(Fields, fields);
    QFETCH(bool, signedIn);

    const QString ssid = signIn();
    // A real session is opened for the rows without one too, since the checks after the refusal
    // need it. QFETCH made a local copy, so the data row itself does not change.
    fields.prepend({u"uid"_s, signedIn ? ssid : u"nobody"_s});
    QCOMPARE(call(tag, fields).status(), ReplyEnvelope::Status::Refused);
    // Refused must also mean unchanged: both switches and the figures of course 1 are read back at
    // their starting values.
    const ReplyEnvelope after = overview(ssid);
    QCOMPARE(after.text(u"screen"_s), u"0"_s);
    QCOMPARE(after.text(u"getpass"_s), u"0"_s);
    QCOMPARE(counts(ssid, 1), u"2/5"_s);
}

void TestStandInWrongBook::brokenBookFileRefused_data()
{
    QTest::addColumn<QByteArray>("file");

    // Builds a book of one question. Unless a row replaces the children the question has a text,
    // so that just the attributes of the row can be at fault.
    auto question = [](const char *attributes, const char *children = "<text>t</text>") -> QByteArray {
        return QByteArray("<book><question ") + attributes + ">" + children + "</question></book>";
    };
    QTest::newRow("not XML") << QByteArray("<book><question");
    QTest::newRow("other root") << QByteArray("<exercises/>");
    // The two questions are in different courses, so the row fixes that a topicid is unique in the
    // whole book and not just within its course.
    QTest::newRow("repeated topicid") << QByteArray("<book><question topicid=\"1\" course=\"1\" type=\"2\"><text>a</text>"
                                                    "</question><question topicid=\"1\" course=\"2\" type=\"2\">"
                                                    "<text>b</text></question></book>");
    QTest::newRow("course 5") << question("topicid=\"1\" course=\"5\" type=\"2\"");
    QTest::newRow("type 10") << question("topicid=\"1\" course=\"1\" type=\"10\"");
    // Two options allow the answers 0 and 1, so 2 is the first value past the end.
    QTest::newRow("choice answer past its options")
        << question("topicid=\"1\" course=\"1\" type=\"0\" answer=\"2\"", "<text>t</text><option>a</option><option>b</option>");
    QTest::newRow("true or false without answer") << question("topicid=\"1\" course=\"1\" type=\"1\"");
    QTest::newRow("free answer with one") << question("topicid=\"1\" course=\"1\" type=\"3\" answer=\"0\"");
    QTest::newRow("no text") << question("topicid=\"1\" course=\"1\" type=\"2\"", "");
    QTest::newRow("screen 2") << QByteArray("<book screen=\"2\"/>");
    // Well-formed and without questions, but the tags add 6 + 7 = 13 bytes to MaxFileBytes blanks,
    // so size alone must refuse it.
    QTest::newRow("too large") << QByteArray("<book>") + QByteArray(DemoBook::MaxFileBytes, ' ') + "</book>";
}

void TestStandInWrongBook::brokenBookFileRefused()
{
    QFETCH(QByteArray, file);
    DemoBook book;
    // Has to come before read(). QtTest also fails the test when the announced warning does not
    // appear, so this checks that the reader reports the file under the name it was given.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^demo book broken: "_s));
    QVERIFY(!book.read(file, u"broken"_s));
    QVERIFY(!book.isLoaded());
}

QUELVA_TEST_MAIN(TestStandInWrongBook)
#include "tst_standin_wrongbook.moc"
