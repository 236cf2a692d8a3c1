// The demo's undealt questions over real HTTP: the list with its pictures,
// the registration that makes them questions of the book (in the overview's
// counts and in redo batches, with the uploaded picture, its strokes and a
// voice note encoded to MP3), and what it refuses.
#include "Public/Ass/Ass_MicRecord.h"
#include "Public/Net/ReplyEnvelope.h"
#include "Public/Net/RequestEnvelope.h"
#include "standin/BookPicture.h"
#include "standin/StandInService.h"
#include "support/DemoCallFixture.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"

#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The defaults let a test name just what it is about: {"95001", 1} is a question of subject 1 with
// type 2 and answer -1, which stands for no answer.
struct Entry
{
    QString topicId;
    int course = 1;
    int type = 2;
    int answer = -1;
};

QString textOf(const QDomElement &parent, const QString &name)
{
    return ReplyEnvelope::textOf(parent, name);
}

} // namespace

// Lets an Entry be a column of a test table, whose cells are held as QVariant. The macro has to
// stand outside any namespace, so it comes after the closing brace.
Q_DECLARE_METATYPE(Entry)

class TestStandInRegister : public QObject, private DemoCallFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void undealtQuestionsWithPictures();
    void registeredQuestionsJoinTheBook();
    void nothingRegisteredTwice();
    void badRegistrationsRefused_data();
    void badRegistrationsRefused();
    void voiceNoteServedAsMp3();

private:
    using DemoCallFixture::call;
    ReplyEnvelope undealt(const QString &ssid);
    ReplyEnvelope registerTopics(const QString &ssid, const QList<Entry> &entries);
    QString counts(const QString &ssid);
    // The item of that topic in a redo batch of the subject; null when none.
    QDomElement inBatch(const QString &ssid, int course, const QString &topicId, ReplyEnvelope &reply);
    QByteArray fetch(const QString &address);

    std::unique_ptr<QNetworkAccessManager> m_network;
};

void TestStandInRegister::initTestCase()
{
    TestSupport::setUpDevices({});
}

// Every test starts the demo anew, because registering uses up undealt questions and each test
// counts on finding both of them.
void TestStandInRegister::init()
{
    QVERIFY(startDemo());
    m_network = std::make_unique<QNetworkAccessManager>();
}

void TestStandInRegister::cleanup()
{
    m_network.reset();
    stopDemo();
}

ReplyEnvelope TestStandInRegister::undealt(const QString &ssid)
{
    return call(RequestEnvelope(u"user.CT_GetUndealTopics"_s).add(u"uid"_s, ssid));
}

// Sends the entries as item groups of one single request, in the order given. That is what lets a
// test mix good and bad entries and see whether the request is refused as a whole. The description
// and knowledge fields go out empty.
ReplyEnvelope TestStandInRegister::registerTopics(const QString &ssid, const QList<Entry> &entries)
{
    RequestEnvelope envelope(u"user.CT_UpdateTopics"_s);
    envelope.add(u"uid"_s, ssid);
    for (const Entry &entry : entries) {
        envelope.addGroup(u"item"_s, {{u"topicid"_s, entry.topicId},
                                      {u"course"_s, QString::number(entry.course)},
                                      {u"questiontype"_s, QString::number(entry.type)},
                                      {u"answer"_s, QString::number(entry.answer)},
                                      {u"dcrbtxt"_s, QString()},
                                      {u"knowledge"_s, QString()}});
    }
    return call(envelope);
}

// "undealt, totals of the four subjects"
QString TestStandInRegister::counts(const QString &ssid)
{
    // The undealt count comes first, so the total of subject n is at index n after splitting at
    // the blanks. The joined string also serves as a snapshot: two equal strings mean that none of
    // these counts moved.
    const ReplyEnvelope reply = call(RequestEnvelope(u"user.CT_GetFirstPage"_s).add(u"uid"_s, ssid));
    QStringList parts{reply.text(u"undealcnt"_s)};
    for (const QDomElement &subject : ReplyEnvelope::childrenOf(reply.root(), u"ct"_s))
        parts << textOf(subject, u"totalcnt"_s);
    return parts.join(u' ');
}

// Asks for up to 100 questions, passed ones included by the look of the flag it sends, and
// searches them by topic. The reply is the caller's, so the document that the returned item
// belongs to stays with it.
QDomElement TestStandInRegister::inBatch(const QString &ssid, int course, const QString &topicId, ReplyEnvelope &reply)
{
    reply = call(RequestEnvelope(u"user.CT_GetTopics"_s)
                     .add(u"uid"_s, ssid)
                     .add(u"course"_s, course)
                     .add(u"cntpertime"_s, 100)
                     .add(u"getpass"_s, 1));
    for (const QDomElement &item : reply.items()) {
        if (textOf(item, u"topicid"_s) == topicId)
            return item;
    }
    return {};
}

// Gives an empty array on a timeout or any error, a 404 included. Callers need no check of their
// own, since empty data neither decodes to a picture nor passes for an MP3.
QByteArray TestStandInRegister::fetch(const QString &address)
{
    std::unique_ptr<QNetworkReply> reply(m_network->get(QNetworkRequest(QUrl(address))));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    if (!finished.wait(10000) || reply->error() != QNetworkReply::NoError)
        return {};
    return reply->readAll();
}

void TestStandInRegister::undealtQuestionsWithPictures()
{
    const ReplyEnvelope reply = undealt(signIn());
    QCOMPARE(reply.status(), ReplyEnvelope::Status::Done);
    const QList<QDomElement> items = reply.items();
    QCOMPARE(items.size(), 2);
    QStringList ids;
    for (const QDomElement &item : items) {
        QStringList names;
        for (QDomElement child = item.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
            names << child.tagName();
        // Compares the tag names as a list, so a missing, additional or reordered element fails.
        QCOMPARE(names, (QStringList{u"imgpath"_s, u"topicid"_s, u"imgdeal"_s, u"imgid"_s}));
        ids << textOf(item, u"topicid"_s) + u'/' + textOf(item, u"imgid"_s);
        QCOMPARE(textOf(item, u"imgdeal"_s), BookPicture::gestures());
        // Naming the format keeps a picture of another kind from being accepted. Data that does
        // not decode gives a null image of size 0 by 0, which the next comparison catches.
        const QImage picture = QImage::fromData(fetch(textOf(item, u"imgpath"_s)), "JPEG");
        QCOMPARE(picture.size(), QSize(BookPicture::Width, BookPicture::Height));
    }
    QCOMPARE(ids, (QStringList{u"95001/8001"_s, u"95002/8002"_s}));
    QCOMPARE(counts(signIn()).section(u' ', 0, 0), u"2"_s);
}

void TestStandInRegister::registeredQuestionsJoinTheBook()
{
    const QString ssid = signIn();
    const QString before = counts(ssid);
    const QStringList totals = before.split(u' ');
    // Subject 2, type 0, answer 3: the highest answer for that type, as 4 is among the refused
    // ones below.
    QCOMPARE(registerTopics(ssid, {{u"95001"_s, 2, 0, 3}}).status(), ReplyEnvelope::Status::Done);

    const QStringList after = counts(ssid).split(u' ');
    QCOMPARE(after.at(0), u"1"_s);
    // Index 2 is subject 2, since index 0 holds the undealt count. Subject 1 must stay as it was,
    // which shows that the question was filed under the subject sent and not under the default.
    QCOMPARE(after.at(2).toInt(), totals.at(2).toInt() + 1);
    QCOMPARE(after.at(1), totals.at(1));
    const QList<QDomElement> left = undealt(ssid).items();
    QCOMPARE(left.size(), 1);
    QCOMPARE(textOf(left.first(), u"topicid"_s), u"95002"_s);

    // Redone like the book's own, with the uploaded picture and its strokes.
    ReplyEnvelope reply;
    const QDomElement item = inBatch(ssid, 2, u"95001"_s, reply);
    QVERIFY(!item.isNull());
    QCOMPARE(textOf(item, u"questiontype"_s), u"0"_s);
    QCOMPARE(textOf(item, u"answer"_s), u"3"_s);
    QCOMPARE(textOf(item, u"pass"_s), u"0"_s);
    QCOMPARE(textOf(item, u"imgdeal"_s), BookPicture::gestures());
    // The file is named after the picture's id, 8001, and not after the topic's, 95001.
    QVERIFY(textOf(item, u"imgpath"_s).endsWith(u"/wk/upload/8001.jpg"_s));
    QVERIFY(!QImage::fromData(fetch(textOf(item, u"imgpath"_s)), "JPEG").isNull());
    // No voice note was uploaded for this question, so its address is empty.
    QCOMPARE(textOf(item, u"mp3path"_s), QString());
    // Another account's book is its own.
    const QString guest = call(RequestEnvelope(u"user.PCReg"_s).add(u"autoreg"_s, 1)).text(u"ssid"_s);
    QVERIFY(!guest.isEmpty());
    // The guest still has both questions undealt, although 95001 is registered in the first
    // account.
    QCOMPARE(undealt(guest).items().size(), 2);
}

void TestStandInRegister::nothingRegisteredTwice()
{
    const QString ssid = signIn();
    const QString before = counts(ssid);
    QCOMPARE(registerTopics(ssid, {{u"95001"_s, 1}}).status(), ReplyEnvelope::Status::Done);
    const QString once = counts(ssid);
    // Again, alone or with one still undealt: refused whole.
    QCOMPARE(registerTopics(ssid, {{u"95001"_s, 1}}).status(), ReplyEnvelope::Status::Refused);
    // The good entry comes first on purpose: a service that applied entries one by one would have
    // registered 95002 before it met the bad one. The counts below would then differ.
    QCOMPARE(registerTopics(ssid, {{u"95002"_s, 1}, {u"95001"_s, 1}}).status(), ReplyEnvelope::Status::Refused);
    // Neither entry is registered yet, so this repeat shows up only when the entries of one
    // request are compared with each other.
    QCOMPARE(registerTopics(ssid, {{u"95002"_s, 1}, {u"95002"_s, 1}}).status(), ReplyEnvelope::Status::Refused);
    QCOMPARE(counts(ssid), once);
    QCOMPARE(undealt(ssid).items().size(), 1);
    // Guards the comparison above: had the first registration changed no count, equal snapshots
    // would prove nothing.
    QVERIFY(once != before);
}

// Each row has one fault and is otherwise acceptable, so the refusal can be put down to it. The
// allowed answer depends on the type: up to 3 for type 0, up to 1 for type 1, and for type 5 even
// 0 is too much.
void TestStandInRegister::badRegistrationsRefused_data()
{
    QTest::addColumn<Entry>("entry");
    QTest::newRow("unknown topic") << Entry{u"12345"_s, 1, 2, -1};
    QTest::newRow("no number") << Entry{u"abc"_s, 1, 2, -1};
    QTest::newRow("subject 5") << Entry{u"95001"_s, 5, 2, -1};
    QTest::newRow("type 10") << Entry{u"95001"_s, 1, 10, -1};
    QTest::newRow("choice answer 4") << Entry{u"95001"_s, 1, 0, 4};
    QTest::newRow("true or false answer 2") << Entry{u"95001"_s, 1, 1, 2};
    QTest::newRow("free answer given one") << Entry{u"95001"_s, 1, 5, 0};
}

void TestStandInRegister::badRegistrationsRefused()
{
    QFETCH(Entry, entry);
    const QString ssid = signIn();
    const QString before = counts(ssid);
    QCOMPARE(registerTopics(ssid, {entry}).status(), ReplyEnvelope::Status::Refused);
    QCOMPARE(counts(ssid), before);
    QCOMPARE(undealt(ssid).items().size(), 2);
}

void TestStandInRegister::voiceNoteServedAsMp3()
{
    // The note is encoded by lame, so without it the address awaited below would not appear.
    if (QStandardPaths::findExecutable(u"lame"_s).isEmpty())
        QSKIP("lame is not installed");
    const QString ssid = signIn();
    QList<float> samples;
    // A sawtooth that repeats every 100 samples, from -0.5 at i = 0 to 0.49 at i = 99, so the
    // encoder gets a signal and not silence.
    for (int i = 0; i < 22050; ++i)
        samples.append(float((i % 100) - 50) / 100.0f);
    // The note is sent under the picture's id, 8002, which the undealt list pairs with topic
    // 95002. That pairing is how it turns up in the question's item later.
    QNetworkRequest post(QUrl(Ass_MicRecord::uploadAddress(m_service->baseUrl() + StandInService::voicePath(), 8002, 77)));
    post.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("multipart/octet-stream"));
    std::unique_ptr<QNetworkReply> sent(m_network->post(post, Ass_MicRecord::uploadBody(samples)));
    QSignalSpy finished(sent.get(), &QNetworkReply::finished);
    // The upload has to be complete before the question is registered, so that the note is already
    // there to be joined to it.
    QVERIFY(finished.wait(10000));
    QCOMPARE(sent->error(), QNetworkReply::NoError);
    QCOMPARE(registerTopics(ssid, {{u"95002"_s, 1, 6, -1}}).status(), ReplyEnvelope::Status::Done);

    // Served once encoded.
    QString address;
    // Each try sends a new batch request and the event loop runs in between, which gives the
    // encoding time to end. The lambda writes to the outer address, so the one that ended the wait
    // is used below.
    QTRY_VERIFY_WITH_TIMEOUT([&] {
        ReplyEnvelope reply;
        address = textOf(inBatch(ssid, 1, u"95002"_s, reply), u"mp3path"_s);
        return !address.isEmpty();
    }(), 20000);
    QVERIFY(address.endsWith(u"/wk/upload/8002.mp3"_s));
    const QByteArray mp3 = fetch(address);
    // An ID3 tag or the eleven set bits of a frame's sync. The size is tested first, so a failed
    // fetch is not indexed.
    QVERIFY(mp3.startsWith("ID3") || (mp3.size() >= 2 && quint8(mp3[0]) == 0xFF && (quint8(mp3[1]) & 0xE0) == 0xE0));
}

QUELVA_TEST_MAIN(TestStandInRegister)
#include "tst_standin_register.moc"
