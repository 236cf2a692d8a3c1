// The demo's storing of new custom items over real HTTP: ids in order, the
// list's count and questions, the drill items with every field, the word
// items' sentences, and what it refuses.
#include "Public/Net/ReplyEnvelope.h"
#include "Public/Net/RequestEnvelope.h"
#include "standin/DemoAddTopic.h"
#include "support/DemoCallFixture.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"

#include <QtTest>

namespace {

using namespace Qt::StringLiterals;
using Fields = QList<QPair<QString, QString>>;

// The strings go into the request fields as they are: id, sys and type pick the exercise, listId
// one custom list within it.
struct Exercise
{
    QString id;
    QString sys;
    QString type;
    QString listId;
};

// storedInOrder() needs this list to hold at least one question at the start, because it places
// new items relative to what was there.
const Exercise Homophones{"101", "0", "0", "5101"};
const Exercise Words{"107", "0", "7", "5701"};

// options may hold fewer than three entries; add() then sends an empty field for each one absent.
struct NewItem
{
    QString ciyu;
    QString word;
    QString pinyin;
    QStringList options;
};

// Reads the fields in the order of names, so one QCOMPARE covers several of them and expected
// values must be listed in that same order.
QStringList fieldsOf(const QDomElement &item, const QStringList &names)
{
    QStringList values;
    for (const QString &name : names)
        values << ReplyEnvelope::textOf(item, name);
    return values;
}

} // namespace

// The macro specialises a Qt template, so it has to stand outside the unnamed namespace. It lets
// refused_data() carry QList<NewItem> as a column.
Q_DECLARE_METATYPE(NewItem)

class TestStandInAddTopic : public QObject, private DemoCallFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::setUpDevices({}); }
    // Qt Test runs init and cleanup around each data row too, so the demo is started and stopped
    // per row, not just per function.
    void init() { QVERIFY(startDemo()); }
    void cleanup() { stopDemo(); }

    void storedInOrder();
    void wordItems_data();
    void wordItems();
    void refused_data();
    void refused();

private:
    using DemoCallFixture::call;
    ReplyEnvelope add(const QString &ssid, const QString &listId, const QList<NewItem> &items);
    QList<QDomElement> listed(const QString &ssid, const Exercise &exercise);
    QList<QDomElement> drillItems(const QString &ssid, const Exercise &exercise);
    QString count(const QString &ssid, const Exercise &exercise);
};

// Sends a single store request with one item group per entry, in list order, since storedInOrder()
// matches returned ids to items by position. It checks nothing itself, which lets refused() pass
// bad lists and an empty session through it.
ReplyEnvelope TestStandInAddTopic::add(const QString &ssid, const QString &listId, const QList<NewItem> &items)
{
    RequestEnvelope envelope(u"user.DX_AddTopic"_s);
    envelope.add(u"uid"_s, ssid).add(u"customid"_s, listId);
    for (const NewItem &item : items) {
        // QList::value gives an empty string past the end, so an item without options still sends
        // option1 to option3. A fourth option would not be sent.
        envelope.addGroup(u"item"_s, {{"ciyu", item.ciyu},
                                      {"word", item.word},
                                      {"pinyin", item.pinyin},
                                      {"option1", item.options.value(0)},
                                      {"option2", item.options.value(1)},
                                      {"option3", item.options.value(2)}});
    }
    return call(envelope);
}

// A reply other than Done gives an empty list, just like a list without questions, so a caller
// that must tell them apart has to check for a size above 0.
QList<QDomElement> TestStandInAddTopic::listed(const QString &ssid, const Exercise &exercise)
{
    RequestEnvelope envelope(u"user.CG_GetAddCustomTopic"_s);
    envelope.add(u"uid"_s, ssid).add(u"id"_s, exercise.id).add(u"type"_s, exercise.type).add(u"customid"_s,
                                                                                              exercise.listId);
    const ReplyEnvelope reply = call(envelope);
    return reply.status() == ReplyEnvelope::Status::Done ? reply.items() : QList<QDomElement>{};
}

// Asks for the drill of a custom list: customid selects it and firstletterid goes along empty. A
// reply that is not Done gives an empty list here too.
QList<QDomElement> TestStandInAddTopic::drillItems(const QString &ssid, const Exercise &exercise)
{
    RequestEnvelope envelope(u"user.DX_GetStudyTopics"_s);
    envelope.add(u"uid"_s, ssid)
        .add(u"id"_s, exercise.id)
        .add(u"type"_s, exercise.type)
        .add(u"sys"_s, exercise.sys)
        .add(u"customid"_s, exercise.listId)
        .add(u"firstletterid"_s, QString());
    const ReplyEnvelope reply = call(envelope);
    return reply.status() == ReplyEnvelope::Status::Done ? reply.items() : QList<QDomElement>{};
}

QString TestStandInAddTopic::count(const QString &ssid, const Exercise &exercise)
{
    RequestEnvelope envelope(u"user.DX_GetStudyList3"_s);
    envelope.add(u"uid"_s, ssid).add(u"id"_s, exercise.id).add(u"sys"_s, exercise.sys).add(u"type"_s, exercise.type);
    const ReplyEnvelope reply = call(envelope);
    for (const QDomElement &list : ReplyEnvelope::childrenOf(reply.root(), u"custom"_s)) {
        if (ReplyEnvelope::textOf(list, u"customid"_s) == exercise.listId)
            return ReplyEnvelope::textOf(list, u"cnt"_s);
    }
    return u"<none>"_s;
}

void TestStandInAddTopic::storedInOrder()
{
    const QString ssid = signIn();
    const int before = int(listed(ssid, Homophones).size());
    // Also shows that the listing itself worked, since a failed one would count as 0.
    QVERIFY(before > 0);
    // The first item has markup characters that must survive the XML both ways; the second leaves
    // two options empty, which must come back empty and not shift.
    const QList<NewItem> items{{u"青草<&>"_s, u"青"_s, u"qīnɡ"_s, {u"清"_s, u"请"_s, u"晴"_s}},
                               {u"晴天"_s, u"晴"_s, u"qínɡ"_s, {u"情"_s, QString(), QString()}}};
    const ReplyEnvelope reply = add(ssid, Homophones.listId, items);
    QCOMPARE(reply.status(), ReplyEnvelope::Status::Done);
    const QStringList ids = reply.text(u"addid"_s).split(u',');
    QCOMPARE(ids.size(), 2);
    // toInt gives 0 for text that is no number, so this rules out a malformed id as well.
    QVERIFY(ids.at(0).toInt() > 0);
    QCOMPARE(ids.at(1).toInt(), ids.at(0).toInt() + 1);

    QCOMPARE(count(ssid, Homophones), QString::number(before + 2));
    const QList<QDomElement> questions = listed(ssid, Homophones);
    QCOMPARE(questions.size(), before + 2);
    // New items go to the end: with 4 questions before, they stand at indexes 4 and 5. The size
    // check above must come first, as at() asserts on an index out of range.
    QCOMPARE(fieldsOf(questions.at(before), {"topicid", "ciyu", "word", "pass"}),
             (QStringList{ids.at(0), items.at(0).ciyu, items.at(0).word, "0"}));
    QCOMPARE(fieldsOf(questions.at(before + 1), {"topicid", "ciyu", "word", "pass"}),
             (QStringList{ids.at(1), items.at(1).ciyu, items.at(1).word, "0"}));

    // The drills of the list serve them whole.
    const QList<QDomElement> drill = drillItems(ssid, Homophones);
    QCOMPARE(drill.size(), before + 2);
    const QStringList names{"topicid", "word", "ciyu", "pinyin", "option1", "option2", "option3"};
    QCOMPARE(fieldsOf(drill.at(before), names),
             (QStringList{ids.at(0), u"青"_s, u"青草<&>"_s, u"qīnɡ"_s, u"清"_s, u"请"_s, u"晴"_s}));
    QCOMPARE(fieldsOf(drill.at(before + 1), names),
             (QStringList{ids.at(1), u"晴"_s, u"晴天"_s, u"qínɡ"_s, u"情"_s, QString(), QString()}));

    // A later store gets ids of its own.
    const ReplyEnvelope again = add(ssid, Homophones.listId, {items.at(0)});
    // With one item sent, addid is a single number; a comma in it would make toInt give 0 and fail
    // here.
    QVERIFY(again.text(u"addid"_s).toInt() > ids.at(1).toInt());
    QCOMPARE(count(ssid, Homophones), QString::number(before + 3));
}

// wordItems() stores each sentence with the word 高兴. The stored column is the sentence with that
// word replaced by the bracketed blank, or empty if the sentence is nothing but the word.
void TestStandInAddTopic::wordItems_data()
{
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("stored");
    QTest::newRow("sentence") << u"我今天很高兴。"_s << u"我今天很（﹍﹍）。"_s;
    QTest::newRow("word alone") << u"高兴"_s << QString();
    QTest::newRow("word twice: the first is blanked") << u"高兴，真高兴"_s << u"（﹍﹍），真高兴"_s;
}

void TestStandInAddTopic::wordItems()
{
    QFETCH(QString, sent);
    QFETCH(QString, stored);
    const QString ssid = signIn();
    const ReplyEnvelope reply =
        add(ssid, Words.listId, {{sent, u"高兴"_s, u"ɡāo,xìnɡ"_s, {u"高心"_s, u"搞兴"_s, u"高性"_s}}});
    QCOMPARE(reply.status(), ReplyEnvelope::Status::Done);
    const QList<QDomElement> drill = drillItems(ssid, Words);
    // last() must not be called on an empty list, so this check comes before it.
    QVERIFY(!drill.isEmpty());
    // The new item is expected last; comparing its topicid with addid proves it is the one just
    // stored and not an older item.
    QCOMPARE(fieldsOf(drill.last(), {"topicid", "word", "ciyu", "pinyin", "option1"}),
             (QStringList{reply.text(u"addid"_s), u"高兴"_s, stored, u"ɡāo,xìnɡ"_s, u"高心"_s}));
}

// Each row breaks one rule and keeps the rest valid, so a refusal can be put down to that rule.
void TestStandInAddTopic::refused_data()
{
    QTest::addColumn<QString>("listId");
    QTest::addColumn<QList<NewItem>>("items");
    const NewItem one{u"青草"_s, u"青"_s, QString(), {}};
    QTest::newRow("no items") << Homophones.listId << QList<NewItem>{};
    QTest::newRow("unknown list") << u"999999"_s << QList<NewItem>{one};
    QTest::newRow("list id no number") << u"51x"_s << QList<NewItem>{one};
    // One past the limit, taken from the constant, so the row moves along if MaxItems changes.
    QTest::newRow("too many items") << Homophones.listId << QList<NewItem>(DemoAddTopic::MaxItems + 1, one);
    QTest::newRow("text too long") << Homophones.listId
                                   << QList<NewItem>{{QString(DemoAddTopic::MaxText + 1, u'字'), u"字"_s, QString(), {}}};
    // Options are held to the same MaxText as the item's text, though the word and ciyu here are
    // short.
    QTest::newRow("option too long") << Homophones.listId
                                     << QList<NewItem>{{u"青草"_s, u"青"_s, QString(), {QString(DemoAddTopic::MaxText + 1, u'x')}}};
}

void TestStandInAddTopic::refused()
{
    QFETCH(QString, listId);
    QFETCH(QList<NewItem>, items);
    const QString ssid = signIn();
    const int before = int(listed(ssid, Homophones).size());
    QCOMPARE(add(ssid, listId, items).status(), ReplyEnvelope::Status::Refused);
    // The size of the Homophones list is compared even for rows that name another list, so a bad
    // list id must not end up storing there.
    QCOMPARE(listed(ssid, Homophones).size(), before);
    // Without a session nothing is taken either.
    QCOMPARE(add(QString(), Homophones.listId, {{u"青草"_s, u"青"_s, QString(), {}}}).status(),
             ReplyEnvelope::Status::Refused);
    QCOMPARE(listed(ssid, Homophones).size(), before);
}

QUELVA_TEST_MAIN(TestStandInAddTopic)
#include "tst_standin_addtopic.moc"
