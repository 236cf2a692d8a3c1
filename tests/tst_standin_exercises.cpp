/*
 * Drives the demo service over HTTP with the requests a client sends, and checks the replies
 * against each other rather than against fixed totals. A typical test signs in, reads an
 * exercise's counts, sends one change, then reads the counts and items again and expects them to
 * have moved by an exact amount. The session id from the sign-in travels as the uid field of the
 * requests, and small helpers turn exercises and answers into envelopes. The demo is started
 * before and stopped after each test and data row. Refusal tests also read the state back, since a
 * refused request must leave it as it was.
 */
#include "Public/Net/ReplyEnvelope.h"
#include "Public/Net/RequestEnvelope.h"
#include "standin/StandInService.h"
#include "support/DemoCallFixture.h"
#include "support/TestDevices.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// The demo's exercise road over real HTTP, as the client walks it.
namespace {

using namespace Qt::StringLiterals;

// This and the two helpers below forward to the static readers of ReplyEnvelope, so tests and
// lambdas can read nested elements with the same rules as whole replies.
QString textOf(const QDomElement &parent, const QString &name)
{
    return ReplyEnvelope::textOf(parent, name);
}

int numberOf(const QDomElement &parent, const QString &name)
{
    return ReplyEnvelope::numberOf(parent, name);
}

QList<QDomElement> childrenOf(const QDomElement &parent, const QString &name)
{
    return ReplyEnvelope::childrenOf(parent, name);
}

using Fields = QList<QPair<QString, QString>>;

// One exercise of the demo, by identity and type.
struct Exercise
{
    // All three values are kept as text because they go into request fields unchanged. They have
    // to agree: a known id sent with the type or sys of another exercise is refused.
    QString id;
    QString sys;
    QString type;
};

// These ids must exist in the demo data. The three types take different paths: type 2 groups its
// items into poems, and type 5 makes uploadWrong add a field to each item.
const Exercise Homophones{"101", "0", "0"};
const Exercise Poems{"103", "0", "2"};
const Exercise Synonyms{"106", "0", "5"};

// One drill item result of an upload.
struct Answer
{
    QString topicId;
    // Sent as selpass: 1 for an item answered right in the end, 0 for one that stayed wrong. The
    // service refuses an upload carrying 2.
    int passed = 0;
    // Wrong tries, which may be above zero for a passed item too. An answer of {id, 1, 1} means
    // wrong once and then right: it counts as passed and does not become a wrong question.
    int wrongCount = 0;
};

// The child of parent named tag whose field key has that value; null when none.
QDomElement childWith(const QDomElement &parent, const QString &tag, const QString &key, const QString &value)
{
    // Looks at direct children and takes the first match in document order, so the key should be
    // unique among them.
    for (QDomElement child = parent.firstChildElement(tag); !child.isNull(); child = child.nextSiblingElement(tag)) {
        // A child without the key field reads as empty text, so searching for an empty value would
        // match it.
        if (child.firstChildElement(key).text() == value)
            return child;
    }
    return {};
}

// Keeps document order and gives one entry per element, an empty string where the field is absent.
// The result can therefore be compared both for order and for size.
QStringList valuesOf(const QList<QDomElement> &elements, const QString &key)
{
    QStringList values;
    for (const QDomElement &element : elements)
        values << element.firstChildElement(key).text();
    return values;
}

// Names come in document order with repeats kept, so comparing the result pins down both which
// fields an element has and the order they are sent in.
QStringList childNames(const QDomElement &parent)
{
    QStringList names;
    for (QDomElement child = parent.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        names << child.tagName();
    return names;
}

} // namespace

// QObject has to be the first base for moc to accept the class. The fixture is a private base that
// lends its call, signIn, startDemo and stopDemo to the tests without making them part of the
// class's interface.
class TestStandInExercises : public QObject, private DemoCallFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void customListMadeAndDeleted();
    void questionDeleted();
    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once per row,
    // with init and cleanup around each run.
    void uploadMovesCounts_data();
    void uploadMovesCounts();
    void poemUploadCountsPoems();
    void wrongQuestionsRun();
    void wrongQuestionBatch_data();
    void wrongQuestionBatch();
    void subscriptionsKeptPerAccount();
    void answerModesKept();
    void withoutSessionRefused_data();
    void withoutSessionRefused();
    void badValuesRefused_data();
    void badValuesRefused();
    void refusedUploadChangesNothing();
    void brokenExercisesFileRefused_data();
    void brokenExercisesFileRefused();

private:
    using DemoCallFixture::call;
    // Declaring this overload would hide the fixture's call for a finished envelope; the using
    // declaration above keeps both visible.
    ReplyEnvelope call(const QString &tag, const Fields &fields);
    ReplyEnvelope hub(const QString &ssid);
    ReplyEnvelope detail(const QString &ssid, const Exercise &exercise);
    ReplyEnvelope studyItems(const QString &ssid, const Exercise &exercise, const QString &customId,
                             const QString &groupId);
    ReplyEnvelope upload(const QString &ssid, const Exercise &exercise, const QString &customId, const QString &groupId,
                         const QList<Answer> &answers);
    ReplyEnvelope wrongItems(const QString &ssid, const Exercise &exercise, int count, int withPassed);
    ReplyEnvelope uploadWrong(const QString &ssid, const Exercise &exercise, const QList<Answer> &answers);

};

void TestStandInExercises::initTestCase()
{
    TestSupport::setUpDevices({});
}

// Starting the demo here rather than once for the class matters, because many tests delete, upload
// or subscribe and the next one relies on the start state.
void TestStandInExercises::init()
{
    QVERIFY(startDemo());
}

void TestStandInExercises::cleanup()
{
    stopDemo();
}

// Turns name and value pairs into an envelope, adding them in list order, and hands it to the
// fixture's overload. Requests with repeated item groups cannot be expressed as such pairs, so the
// upload helpers build their envelope themselves.
ReplyEnvelope TestStandInExercises::call(const QString &tag, const Fields &fields)
{
    RequestEnvelope envelope(tag);
    for (const auto &[name, value] : fields)
        envelope.add(name, value);
    return call(envelope);
}

// Unlike the other requests here, this one is also answered for an empty or unknown ssid, with the
// start state. Tests use that as the reference for an unchanged hub.
ReplyEnvelope TestStandInExercises::hub(const QString &ssid)
{
    return call(u"user.DX_GetHomePage"_s, {{"uid", ssid}});
}

// The reply holds a child per list, custom or firstletter, with that list's own counts. At its
// root stand the counts of the exercise's wrong questions: totalcnt for all of them, wrongcnt for
// those still unpassed.
ReplyEnvelope TestStandInExercises::detail(const QString &ssid, const Exercise &exercise)
{
    return call(u"user.DX_GetStudyList3"_s,
                {{"uid", ssid}, {"id", exercise.id}, {"sys", exercise.sys}, {"type", exercise.type}});
}

// Exactly one of customId and groupId must be filled and the other empty. The service refuses the
// request when both or neither are given.
ReplyEnvelope TestStandInExercises::studyItems(const QString &ssid, const Exercise &exercise, const QString &customId,
                                               const QString &groupId)
{
    return call(u"user.DX_GetStudyTopics"_s, {{"uid", ssid},
                                              {"id", exercise.id},
                                              {"type", exercise.type},
                                              {"sys", exercise.sys},
                                              {"customid", customId},
                                              {"firstletterid", groupId}});
}

// Follows the same rule as studyItems: one of customId and groupId names the list, the other is
// empty. Every answer must belong to that list, or the whole upload is refused.
ReplyEnvelope TestStandInExercises::upload(const QString &ssid, const Exercise &exercise, const QString &customId,
                                           const QString &groupId, const QList<Answer> &answers)
{
    RequestEnvelope envelope(u"user.DX_UplStudyTopics"_s);
    envelope.add(u"uid"_s, ssid)
        .add(u"id"_s, exercise.id)
        .add(u"type"_s, exercise.type)
        .add(u"sys"_s, exercise.sys)
        .add(u"customid"_s, customId)
        .add(u"firstletterid"_s, groupId)
        .add(u"usedtime"_s, 42);
    for (const Answer &answer : answers) {
        // The number of tries is derived as the wrong ones plus one. An answer of {id, 0, 2} goes
        // out with docnt 3 and wrongcnt 2, and {id, 1, 0} with docnt 1 and wrongcnt 0.
        envelope.addGroup(u"item"_s, {{"topicid", answer.topicId},
                                      {"selpass", QString::number(answer.passed)},
                                      {"docnt", QString::number(answer.wrongCount + 1)},
                                      {"wrongcnt", QString::number(answer.wrongCount)},
                                      {"sys", exercise.sys}});
    }
    return call(envelope);
}

// The count is an upper limit on the batch, and 0 gives an empty one. With withPassed at 0 the
// wrong questions passed since are left out; with 1 they are included.
ReplyEnvelope TestStandInExercises::wrongItems(const QString &ssid, const Exercise &exercise, int count, int withPassed)
{
    return call(u"user.K2E_GetDxTopics"_s, {{"uid", ssid},
                                            {"id", exercise.id},
                                            {"sys", exercise.sys},
                                            {"cntpertime", QString::number(count)},
                                            {"getpass", QString::number(withPassed)}});
}

// Wrong questions belong to the exercise as a whole, so no list or group is named here, unlike in
// upload. Answering one changes its pass state but keeps it among the exercise's wrong questions.
ReplyEnvelope TestStandInExercises::uploadWrong(const QString &ssid, const Exercise &exercise,
                                                const QList<Answer> &answers)
{
    RequestEnvelope envelope(u"user.K2E_UpdDxTopics"_s);
    envelope.add(u"uid"_s, ssid)
        .add(u"id"_s, exercise.id)
        .add(u"type"_s, exercise.type)
        .add(u"sys"_s, exercise.sys)
        .add(u"usedtime"_s, 30);
    for (const Answer &answer : answers) {
        // Built as a list of its own before it is added, because the fields depend on the exercise
        // type.
        QList<std::pair<QString, QString>> item = {{"topicid", answer.topicId},
                                                   {"selpass", QString::number(answer.passed)},
                                                   {"docnt", "1"},
                                                   {"wrongcnt", QString::number(answer.wrongCount)},
                                                   {"sys", exercise.sys}};
        // Items of types 4 and 5 carry one more field, sent empty. Of the exercises used here,
        // Synonyms with type 5 takes this branch.
        if (exercise.type == QLatin1String("4") || exercise.type == QLatin1String("5"))
            item.append({u"synonym"_s, QString()});
        envelope.addGroup(u"item"_s, item);
    }
    return call(envelope);
}

void TestStandInExercises::customListMadeAndDeleted()
{
    const QString ssid = signIn();
    // The name mixes non-ASCII letters with the characters XML reserves. It comes back equal only
    // if it is escaped and decoded correctly in both directions.
    const QString name = u"我的<列表> & \"复习\""_s;
    const ReplyEnvelope made = call(
        u"user.DX_AddCustomSetting"_s,
        {{"uid", ssid}, {"id", Homophones.id}, {"type", Homophones.type}, {"sys", Homophones.sys}, {"prjname", name}});
    QCOMPARE(made.status(), ReplyEnvelope::Status::Done);
    const QString listId = made.text(u"prjid"_s);
    QVERIFY(!listId.isEmpty());

    // The new list comes first, empty, with its name as typed.
    const ReplyEnvelope shown = detail(ssid, Homophones);
    const QList<QDomElement> lists = childrenOf(shown.root(), u"custom"_s);
    // At least two, so that a list from the demo data stands behind the new one and the check for
    // first place means something.
    QVERIFY(lists.size() >= 2);
    QCOMPARE(childNames(lists.first()), (QStringList{"customid", "prjname", "cnt", "passcnt"}));
    QCOMPARE(textOf(lists.first(), u"customid"_s), listId);
    QCOMPARE(textOf(lists.first(), u"prjname"_s), name);
    QCOMPARE(textOf(lists.first(), u"cnt"_s), u"0"_s);
    QCOMPARE(textOf(lists.first(), u"passcnt"_s), u"0"_s);
    // Kept for reuse: the same request must be answered with no items now and be refused once the
    // list is gone.
    const Fields fetch = {{"uid", ssid}, {"id", Homophones.id}, {"type", Homophones.type}, {"customid", listId}};
    const ReplyEnvelope questions = call(u"user.CG_GetAddCustomTopic"_s, fetch);
    QCOMPARE(questions.status(), ReplyEnvelope::Status::Done);
    QVERIFY(questions.items().isEmpty());

    // A second list of the same name is another list.
    const ReplyEnvelope twin = call(
        u"user.DX_AddCustomSetting"_s,
        {{"uid", ssid}, {"id", Homophones.id}, {"type", Homophones.type}, {"sys", Homophones.sys}, {"prjname", name}});
    QVERIFY(!twin.text(u"prjid"_s).isEmpty());
    // Lists are told apart by id alone, so deleting one of two namesakes must leave the other.
    QVERIFY(twin.text(u"prjid"_s) != listId);

    const Fields remove = {{"uid", ssid}, {"customid", listId}};
    QCOMPARE(call(u"user.DX_DelCustomSetting"_s, remove).status(), ReplyEnvelope::Status::Done);
    const QStringList left = valuesOf(childrenOf(detail(ssid, Homophones).root(), u"custom"_s), u"customid"_s);
    QVERIFY(!left.contains(listId));
    // The earlier snapshot already held the first list. Since then the twin was added and the
    // first list removed, so the size is the same, with the twin now in front.
    QCOMPARE(left.size(), lists.size());
    QCOMPARE(left.first(), twin.text(u"prjid"_s));
    // Deleting is not repeatable: the second identical request finds no such list and is refused.
    QCOMPARE(call(u"user.DX_DelCustomSetting"_s, remove).status(), ReplyEnvelope::Status::Refused);
    QCOMPARE(call(u"user.CG_GetAddCustomTopic"_s, fetch).status(), ReplyEnvelope::Status::Refused);
}

void TestStandInExercises::questionDeleted()
{
    const QString ssid = signIn();
    const QList<QDomElement> lists = childrenOf(detail(ssid, Homophones).root(), u"custom"_s);
    QVERIFY(!lists.isEmpty());
    const QString listId = textOf(lists.first(), u"customid"_s);
    const int total = numberOf(lists.first(), u"cnt"_s);
    const int passed = numberOf(lists.first(), u"passcnt"_s);
    const Fields fetch = {{"uid", ssid}, {"id", Homophones.id}, {"type", Homophones.type}, {"customid", listId}};
    const QList<QDomElement> before = call(u"user.CG_GetAddCustomTopic"_s, fetch).items();
    // The count shown in the exercise detail and the items actually delivered must agree,
    // otherwise the arithmetic further down would rest on a wrong base.
    QCOMPARE(before.size(), total);
    QCOMPARE(childNames(before.first()), (QStringList{"topicid", "ciyu", "word", "pass"}));

    // A passed question takes the passed count down with the total.
    const auto gone = std::find_if(before.cbegin(), before.cend(), [](const QDomElement &item) {
        return textOf(item, u"pass"_s) == QLatin1String("1");
    });
    // The demo list must hold a passed question, since removing an unpassed one would leave
    // passcnt alone and the check on passed - 1 would fail.
    QVERIFY(gone != before.cend());
    const QString topicId = textOf(*gone, u"topicid"_s);
    const Fields remove = {{"uid", ssid}, {"topicid", topicId}, {"sys", "0"}};
    QCOMPARE(call(u"user.DX_DelTopic"_s, remove).status(), ReplyEnvelope::Status::Done);

    QStringList expected = valuesOf(before, u"topicid"_s);
    // Removing one id from the old order gives the exact sequence wanted afterwards, so the test
    // also notices if the remaining questions were reordered.
    expected.removeOne(topicId);
    QCOMPARE(valuesOf(call(u"user.CG_GetAddCustomTopic"_s, fetch).items(), u"topicid"_s), expected);
    // Found again by id rather than by position, as the elements from the earlier reply are a
    // snapshot and do not follow later changes.
    const QDomElement after = childWith(detail(ssid, Homophones).root(), u"custom"_s, u"customid"_s, listId);
    QCOMPARE(numberOf(after, u"cnt"_s), total - 1);
    QCOMPARE(numberOf(after, u"passcnt"_s), passed - 1);
    QCOMPARE(call(u"user.DX_DelTopic"_s, remove).status(), ReplyEnvelope::Status::Refused);

    // The service's own questions cannot be deleted.
    const QDomElement group = childrenOf(detail(ssid, Homophones).root(), u"firstletter"_s).first();
    const QString groupItem = textOf(
        studyItems(ssid, Homophones, QString(), textOf(group, u"firstletterid"_s)).items().first(), u"topicid"_s);
    QCOMPARE(call(u"user.DX_DelTopic"_s, {{"uid", ssid}, {"topicid", groupItem}, {"sys", "0"}}).status(),
             ReplyEnvelope::Status::Refused);
}

void TestStandInExercises::uploadMovesCounts_data()
{
    QTest::addColumn<bool>("customList");
    QTest::newRow("group") << false;
    QTest::newRow("custom list") << true;
}

// Groups and custom lists must count uploads alike. They differ just in the names of their
// elements and fields, which are picked here once so that the rest of the test is shared.
void TestStandInExercises::uploadMovesCounts()
{
    QFETCH(bool, customList);
    const QString ssid = signIn();
    const ReplyEnvelope before = detail(ssid, Homophones);
    const QString tag = customList ? u"custom"_s : u"firstletter"_s;
    const QString idKey = customList ? u"customid"_s : u"firstletterid"_s;
    const QString totalKey = customList ? u"cnt"_s : u"totalcnt"_s;
    const QDomElement list = childrenOf(before.root(), tag).last();
    const QString listId = textOf(list, idKey);
    // One of the two ids stays empty, as requests for study items and uploads demand. For the
    // group row customId is empty and groupId holds the list's id.
    const QString customId = customList ? listId : QString();
    const QString groupId = customList ? QString() : listId;

    // Three unpassed items that are no wrong questions yet.
    QList<QDomElement> items = studyItems(ssid, Homophones, customId, groupId).items();
    QCOMPARE(items.size(), numberOf(list, totalKey));
    QCOMPARE(childNames(items.first()),
             (QStringList{"topicid", "word", "ciyu", "pinyin", "sys", "selpass", "option1", "option2", "option3"}));
    // Passed wrong questions are asked for as well, because an item that was ever wrong is already
    // in totalcnt and would not raise it. The limit of 100 is large enough to get them all.
    const QStringList wrongBefore = valuesOf(wrongItems(ssid, Homophones, 100, 1).items(), u"topicid"_s);
    QStringList fresh;
    for (const QDomElement &item : std::as_const(items)) {
        const QString topicId = textOf(item, u"topicid"_s);
        if (textOf(item, u"selpass"_s) == QLatin1String("0") && !wrongBefore.contains(topicId))
            fresh << topicId;
    }
    // The upload below needs three different items, one for each outcome. With fewer, the at calls
    // would run past the end of the list.
    QVERIFY(fresh.size() >= 3);

    const int passedBefore = numberOf(list, u"passcnt"_s);
    // These two count wrong questions over the whole exercise, while passedBefore counts passed
    // items of the chosen list alone.
    const int unpassedBefore = before.number(u"wrongcnt"_s);
    const int wrongTotalBefore = before.number(u"totalcnt"_s);
    // Right at once; wrong and never right; wrong at first, then right.
    const ReplyEnvelope uploaded =
        upload(ssid, Homophones, customId, groupId, {{fresh.at(0), 1, 0}, {fresh.at(1), 0, 2}, {fresh.at(2), 1, 1}});
    QCOMPARE(uploaded.status(), ReplyEnvelope::Status::Done);
    // Two of the three answers end as passed, including the one that was wrong at first. The third
    // is newly wrong, so the unpassed and total counts of wrong questions both rise by one.
    QCOMPARE(uploaded.number(u"passcnt"_s), passedBefore + 2);
    QCOMPARE(uploaded.number(u"unpasscnt"_s), unpassedBefore + 1);
    QCOMPARE(uploaded.number(u"totalcnt"_s), wrongTotalBefore + 1);

    const ReplyEnvelope after = detail(ssid, Homophones);
    const QDomElement listAfter = childWith(after.root(), tag, idKey, listId);
    QCOMPARE(numberOf(listAfter, u"passcnt"_s), passedBefore + 2);
    QCOMPARE(after.number(u"wrongcnt"_s), unpassedBefore + 1);
    QCOMPARE(after.number(u"totalcnt"_s), wrongTotalBefore + 1);
    // The lambda below reads this variable by reference, so it has to be refilled before the
    // lambda is called or it would report the old flags.
    items = studyItems(ssid, Homophones, customId, groupId).items();
    auto passFlag = [&items](const QString &topicId) {
        for (const QDomElement &item : std::as_const(items)) {
            if (textOf(item, u"topicid"_s) == topicId)
                return textOf(item, u"selpass"_s);
        }
        // A marker instead of an empty string, so an item that vanished from the list shows up
        // plainly in a failed comparison.
        return u"<missing>"_s;
    };
    QCOMPARE(passFlag(fresh.at(0)), u"1"_s);
    QCOMPARE(passFlag(fresh.at(1)), u"0"_s);
    QCOMPARE(passFlag(fresh.at(2)), u"1"_s);

    // Only the item that stayed wrong is a new wrong question.
    const QStringList wrongAfter = valuesOf(wrongItems(ssid, Homophones, 100, 1).items(), u"topicid"_s);
    QVERIFY(wrongAfter.contains(fresh.at(1)));
    QVERIFY(!wrongAfter.contains(fresh.at(0)));
    QVERIFY(!wrongAfter.contains(fresh.at(2)));

    // The exercise's badge is gone from the hub.
    const QDomElement row = childWith(hub(ssid).root(), u"item"_s, u"id"_s, Homophones.id);
    QCOMPARE(textOf(row, u"redshow"_s), u"0"_s);
}

void TestStandInExercises::poemUploadCountsPoems()
{
    const QString ssid = signIn();
    const ReplyEnvelope before = detail(ssid, Poems);
    QDomElement group;
    // Picks a group with poems still to pass. The loop runs on after a match, so with several
    // candidates the last one is used; with none, group stays null and the next check stops the
    // test.
    for (const QDomElement &candidate : childrenOf(before.root(), u"firstletter"_s)) {
        if (numberOf(candidate, u"poetrypasscnt"_s) < numberOf(candidate, u"poetrycnt"_s))
            group = candidate;
    }
    QVERIFY(!group.isNull());
    QCOMPARE(childNames(group),
             (QStringList{"firstletterid", "name", "totalcnt", "passcnt", "poetrypasscnt", "poetrycnt", "poetryflag"}));
    const QString groupId = textOf(group, u"firstletterid"_s);
    const int poems = numberOf(group, u"poetrycnt"_s);
    const int poemsPassed = numberOf(group, u"poetrypasscnt"_s);

    // Passing every item of the group passes all its poems.
    QList<Answer> answers;
    // Every item is answered as passed, including those that already were, so the group's passed
    // count afterwards equals the number of answers whatever it was before.
    for (const QDomElement &item : studyItems(ssid, Poems, QString(), groupId).items())
        answers.append({textOf(item, u"topicid"_s), 1, 0});
    const ReplyEnvelope uploaded = upload(ssid, Poems, QString(), groupId, answers);
    QCOMPARE(uploaded.status(), ReplyEnvelope::Status::Done);
    QVERIFY(poemsPassed < poems);
    // The upload reply carries poem counts beside the item counts. The number of poems stays fixed
    // and the passed ones must reach it.
    QCOMPARE(uploaded.number(u"poetrycnt"_s), poems);
    QCOMPARE(uploaded.number(u"poetrypasscnt"_s), poems);
    QCOMPARE(uploaded.number(u"passcnt"_s), int(answers.size()));

    const QDomElement after = childWith(detail(ssid, Poems).root(), u"firstletter"_s, u"firstletterid"_s, groupId);
    QCOMPARE(numberOf(after, u"poetrypasscnt"_s), poems);
    QCOMPARE(numberOf(after, u"passcnt"_s), int(answers.size()));
}

void TestStandInExercises::wrongQuestionsRun()
{
    const QString ssid = signIn();
    const ReplyEnvelope before = detail(ssid, Synonyms);
    const int unpassed = before.number(u"wrongcnt"_s);
    const int total = before.number(u"totalcnt"_s);
    const QList<QDomElement> open = wrongItems(ssid, Synonyms, 10, 0).items();
    // Holds only while the demo data has no more than 10 unpassed wrong questions for this
    // exercise, since the batch is cut at that size.
    QCOMPARE(open.size(), unpassed);
    QVERIFY(!open.isEmpty());
    for (const QDomElement &item : open)
        QCOMPARE(textOf(item, u"selpass"_s), u"0"_s);

    // Passing one wrong question leaves the others open.
    const QString passedId = textOf(open.first(), u"topicid"_s);
    const ReplyEnvelope uploaded = uploadWrong(ssid, Synonyms, {{passedId, 1, 0}});
    QCOMPARE(uploaded.status(), ReplyEnvelope::Status::Done);
    // For wrong questions passcnt is the total minus the unpassed ones. With 5 in total and 3 open
    // it is 2 before, and passing one makes it 3.
    QCOMPARE(uploaded.number(u"passcnt"_s), total - unpassed + 1);
    QVERIFY(!valuesOf(wrongItems(ssid, Synonyms, 10, 0).items(), u"topicid"_s).contains(passedId));
    const ReplyEnvelope after = detail(ssid, Synonyms);
    QCOMPARE(after.number(u"wrongcnt"_s), unpassed - 1);
    // A passed wrong question leaves the open ones but stays in the total, so it can be offered
    // again when passed ones are asked for.
    QCOMPARE(after.number(u"totalcnt"_s), total);

    // Answered wrong again, it is open once more.
    QCOMPARE(uploadWrong(ssid, Synonyms, {{passedId, 0, 1}}).number(u"passcnt"_s), total - unpassed);
    QVERIFY(valuesOf(wrongItems(ssid, Synonyms, 10, 0).items(), u"topicid"_s).contains(passedId));
}

void TestStandInExercises::wrongQuestionBatch_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("withPassed");
    QTest::addColumn<bool>("all"); // the batch holds every wanted question
    QTest::newRow("unpassed only") << 100 << 0 << true;
    QTest::newRow("passed too") << 100 << 1 << true;
    // The limit has to lie below the number of unpassed questions for this row to cut anything;
    // the test checks that before it asks for the batch.
    QTest::newRow("cut to two") << 2 << 0 << false;
    QTest::newRow("none") << 0 << 1 << false;
}

void TestStandInExercises::wrongQuestionBatch()
{
    QFETCH(int, count);
    QFETCH(int, withPassed);
    QFETCH(bool, all);
    const QString ssid = signIn();
    const ReplyEnvelope counts = detail(ssid, Homophones);
    const int unpassed = counts.number(u"wrongcnt"_s);
    const int total = counts.number(u"totalcnt"_s);
    // Keeps the rows distinct. More than 2 unpassed makes the limit of two bite, and some passed
    // ones make the batch with them larger than the one without.
    QVERIFY(unpassed > 2 && total > unpassed);

    const QList<QDomElement> batch = wrongItems(ssid, Homophones, count, withPassed).items();
    const int wanted = withPassed ? total : unpassed;
    // A limit of 2 gives min(2, unpassed), which is 2, and a limit of 0 gives an empty batch. The
    // rows marked as holding everything must reach the full count exactly.
    QCOMPARE(batch.size(), all ? wanted : std::min(count, wanted));
    int passed = 0;
    for (const QDomElement &item : batch)
        passed += numberOf(item, u"selpass"_s);
    // Each selpass is 0 or 1, so the sum is the number of passed questions in the batch. It is
    // above zero just for the uncut row that asks for them; the row with limit 0 also sets
    // withPassed but has no items to add up.
    QCOMPARE(passed, withPassed && all ? total - unpassed : 0);
    // The first ones of a cut batch are the first ones of the whole.
    const QStringList whole = valuesOf(wrongItems(ssid, Homophones, 100, withPassed).items(), u"topicid"_s);
    QCOMPARE(valuesOf(batch, u"topicid"_s), whole.mid(0, batch.size()));
}

void TestStandInExercises::subscriptionsKeptPerAccount()
{
    const QString ssid = signIn();
    const ReplyEnvelope start = hub(ssid);
    // The hub lists subscribed exercises and the catalogue together and marks them by add, 1 for
    // subscribed and 0 for on offer. Splitting them keeps the order within each part.
    auto rows = [](const ReplyEnvelope &reply, const QString &add) {
        QStringList ids;
        for (const QDomElement &item : reply.items()) {
            if (textOf(item, u"add"_s) == add)
                ids << textOf(item, u"id"_s);
        }
        return ids;
    };
    // Gives the first exercise still on offer that is a poem exercise, type 2, or that is not,
    // depending on the argument. An Exercise with empty fields means none was found.
    auto offered = [&start](bool poem) {
        for (const QDomElement &item : start.items()) {
            if (textOf(item, u"add"_s) == QLatin1String("0") && (textOf(item, u"type"_s) == QLatin1String("2")) == poem)
                return Exercise{textOf(item, u"id"_s), textOf(item, u"sys"_s), textOf(item, u"type"_s)};
        }
        return Exercise{};
    };
    // The rate is sent as ptype, where 0 and 1 are accepted and 2 is refused.
    auto subscribe = [this, &ssid](const Exercise &exercise, const QString &rate) {
        return call(
            u"user.DX_AddModel3"_s,
            {{"uid", ssid}, {"modelid", exercise.id}, {"type", exercise.type}, {"sys", exercise.sys}, {"ptype", rate}});
    };
    const QStringList subscribed = rows(start, u"1"_s);
    const QStringList catalogue = rows(start, u"0"_s);
    const Exercise poems = offered(true);
    const Exercise other = offered(false);
    QVERIFY(!poems.id.isEmpty() && !other.id.isEmpty());

    // A poem exercise answers one wrong-question entry per poem group that has some.
    const ReplyEnvelope added = subscribe(poems, u"0"_s);
    QCOMPARE(added.status(), ReplyEnvelope::Status::Done);
    QVERIFY(added.has(u"redshow"_s));
    QStringList withWrong;
    for (const QDomElement &group : childrenOf(detail(ssid, poems).root(), u"firstletter"_s)) {
        const QString groupId = textOf(group, u"firstletterid"_s);
        // Called directly because wrongItems has no parameter for a group. Passed questions are
        // included, so the number of items can be compared with totalcnt, which counts them too.
        const ReplyEnvelope open = call(u"user.K2E_GetDxTopics"_s, {{"uid", ssid},
                                                                    {"id", poems.id},
                                                                    {"sys", poems.sys},
                                                                    {"cntpertime", "100"},
                                                                    {"getpass", "1"},
                                                                    {"firstletterid", groupId}});
        if (!open.items().isEmpty()) {
            withWrong << groupId;
            const QDomElement entry = childWith(added.root(), u"item"_s, u"firstletterid"_s, groupId);
            QCOMPARE(textOf(entry, u"dotype"_s), textOf(group, u"poetryflag"_s));
            QCOMPARE(numberOf(entry, u"totalcnt"_s), int(open.items().size()));
        }
    }
    // Guards against an empty run of the loop above, where no entry would have been compared at
    // all.
    QVERIFY(!withWrong.isEmpty());
    QCOMPARE(valuesOf(added.items(), u"firstletterid"_s), withWrong);

    // Any other exercise answers one entry for all its wrong questions.
    const ReplyEnvelope second = subscribe(other, u"1"_s);
    QCOMPARE(second.status(), ReplyEnvelope::Status::Done);
    const ReplyEnvelope otherDetail = detail(ssid, other);
    QCOMPARE(second.items().size(), 1);
    const QDomElement entry = second.items().first();
    // There are no poem groups here to take a dotype from, so the single entry carries -1 in that
    // place.
    QCOMPARE(textOf(entry, u"dotype"_s), u"-1"_s);
    QCOMPARE(numberOf(entry, u"totalcnt"_s), otherDetail.number(u"totalcnt"_s));
    QCOMPARE(numberOf(entry, u"passcnt"_s), otherDetail.number(u"totalcnt"_s) - otherDetail.number(u"wrongcnt"_s));

    QCOMPARE(call(u"user.DX_DelModel"_s, {{"uid", ssid}, {"modelid", Homophones.id}, {"sys", Homophones.sys}}).status(),
             ReplyEnvelope::Status::Done);

    // The next sign-in of the account sees the changes: new ones in front,
    // the removed one at the end of the catalogue.
    const ReplyEnvelope later = hub(signIn());
    // Each subscription goes to the front, so the later one ends up first. Starting from 101, B, C
    // the expected order is other, poems, B, C.
    QStringList expectedSubscribed = subscribed;
    expectedSubscribed.removeOne(Homophones.id);
    expectedSubscribed.prepend(poems.id);
    expectedSubscribed.prepend(other.id);
    QStringList expectedCatalogue = catalogue;
    expectedCatalogue.removeOne(poems.id);
    expectedCatalogue.removeOne(other.id);
    expectedCatalogue.append(Homophones.id);
    QCOMPARE(rows(later, u"1"_s), expectedSubscribed);
    QCOMPARE(rows(later, u"0"_s), expectedCatalogue);
    const QDomElement row = childWith(later.root(), u"item"_s, u"id"_s, poems.id);
    QCOMPARE(textOf(row, u"ptype"_s), u"0"_s);
    // The badge value given in the reply to the subscription must be the one the hub shows later.
    QCOMPARE(textOf(row, u"redshow"_s), added.text(u"redshow"_s));
    QCOMPARE(textOf(childWith(later.root(), u"item"_s, u"id"_s, other.id), u"ptype"_s), u"1"_s);

    // Neither can be done twice.
    QCOMPARE(subscribe(poems, u"1"_s).status(), ReplyEnvelope::Status::Refused);
    QCOMPARE(call(u"user.DX_DelModel"_s, {{"uid", ssid}, {"modelid", Homophones.id}, {"sys", Homophones.sys}}).status(),
             ReplyEnvelope::Status::Refused);

    // Another account, and a hub without a session, keep the start state.
    const QString newcomer =
        call(u"user.PCReg"_s,
             {{"username", "newcomer"}, {"password", "pw"}, {"email", ""}, {"autoreg", "0"}, {"flag", "4"}})
            .text(u"ssid"_s);
    // The reply to a registration already carries a session id, so the new account needs no
    // separate sign-in before its hub can be read.
    QVERIFY(!newcomer.isEmpty());
    QCOMPARE(rows(hub(newcomer), u"1"_s), subscribed);
    QCOMPARE(rows(hub(u"nobody"_s), u"1"_s), subscribed);
    QCOMPARE(rows(hub(u"nobody"_s), u"0"_s), catalogue);
}

void TestStandInExercises::answerModesKept()
{
    const QString ssid = signIn();
    QCOMPARE(hub(ssid).text(u"ctongyin"_s), u"0"_s);
    QCOMPARE(call(u"user.DX_UpdCtongyin"_s, {{"uid", ssid}, {"ctongyin", "1"}}).status(), ReplyEnvelope::Status::Done);
    // Set to 1 and then to 0, so that the final 0 is a value written over another one. It also
    // shows that changing this mode leaves the other at 1.
    QCOMPARE(call(u"user.DX_UpdCciyu"_s, {{"uid", ssid}, {"cciyu", "1"}}).status(), ReplyEnvelope::Status::Done);
    QCOMPARE(call(u"user.DX_UpdCciyu"_s, {{"uid", ssid}, {"cciyu", "0"}}).status(), ReplyEnvelope::Status::Done);
    const ReplyEnvelope later = hub(signIn());
    QCOMPARE(later.text(u"ctongyin"_s), u"1"_s);
    QCOMPARE(later.text(u"cciyu"_s), u"0"_s);
}

// Apart from uid each row must be a valid request, because the test ends by sending it with a
// session and expects it to succeed. The ids must therefore exist in the demo data and fit
// together.
void TestStandInExercises::withoutSessionRefused_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<Fields>("fields"); // all but uid
    const Fields item = {{"id", "101"}, {"type", "0"}, {"sys", "0"}};
    // Exercise 201 has to be on offer and not yet subscribed, otherwise the request would be
    // refused even with a session.
    QTest::newRow("subscribe") << "user.DX_AddModel3"
                               << Fields{{"modelid", "201"}, {"type", "0"}, {"sys", "0"}, {"ptype", "1"}};
    QTest::newRow("homophone mode") << "user.DX_UpdCtongyin" << Fields{{"ctongyin", "1"}};
    QTest::newRow("words mode") << "user.DX_UpdCciyu" << Fields{{"cciyu", "1"}};
    QTest::newRow("detail") << "user.DX_GetStudyList3" << Fields{{"id", "101"}, {"sys", "0"}, {"type", "0"}};
    QTest::newRow("new list") << "user.DX_AddCustomSetting" << item + Fields{{"prjname", "x"}};
    QTest::newRow("list questions") << "user.CG_GetAddCustomTopic"
                                    << Fields{{"id", "101"}, {"type", "0"}, {"customid", "5101"}};
    QTest::newRow("delete question") << "user.DX_DelTopic" << Fields{{"topicid", "10131"}, {"sys", "0"}};
    QTest::newRow("delete list") << "user.DX_DelCustomSetting" << Fields{{"customid", "5101"}};
    QTest::newRow("group items") << "user.DX_GetStudyTopics"
                                 << item + Fields{{"customid", ""}, {"firstletterid", "1011"}};
    QTest::newRow("wrong items") << "user.K2E_GetDxTopics"
                                 << Fields{{"id", "101"}, {"sys", "0"}, {"cntpertime", "10"}, {"getpass", "0"}};
    // No item group is included. An upload without answers is still accepted when its other fields
    // are in order.
    QTest::newRow("upload") << "user.DX_UplStudyTopics"
                            << item + Fields{{"customid", "5101"}, {"firstletterid", ""}, {"usedtime", "5"}};
    QTest::newRow("wrong upload") << "user.K2E_UpdDxTopics" << item + Fields{{"usedtime", "5"}};
}

void TestStandInExercises::withoutSessionRefused()
{
    QFETCH(QString, tag);
    QFETCH(Fields, fields);
    const QString ssid = signIn();
    const ReplyEnvelope before = detail(ssid, Homophones);
    // An unknown session and an empty one are both tried, as each must be turned down with a
    // message.
    for (const QString &uid : {u"0123abcd"_s, QString()}) {
        const ReplyEnvelope reply = call(tag, Fields{{"uid", uid}} + fields);
        QCOMPARE(reply.status(), ReplyEnvelope::Status::Refused);
        QVERIFY(!reply.text(u"msg"_s).isEmpty());
    }
    // With the session the same request is answered, and the refused ones changed nothing.
    QCOMPARE(detail(ssid, Homophones).root().text(), before.root().text());
    QCOMPARE(hub(ssid).root().text(), hub(QString()).root().text());
    // Has to come last: for most rows this request does change the state, which would upset the
    // comparisons above.
    QCOMPARE(call(tag, Fields{{"uid", ssid}} + fields).status(), ReplyEnvelope::Status::Done);
}

// Each row spoils one aspect of an otherwise sensible request, so a refusal can be traced to it.
// All are sent with a valid session, which rules out a missing sign-in as the cause.
void TestStandInExercises::badValuesRefused_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<Fields>("fields"); // all but uid
    const Fields homophones = {{"id", "101"}, {"type", "0"}, {"sys", "0"}};
    QTest::newRow("unknown exercise") << "user.DX_GetStudyList3" << Fields{{"id", "999"}, {"sys", "0"}, {"type", "0"}};
    QTest::newRow("type of another exercise")
        << "user.DX_GetStudyList3" << Fields{{"id", "101"}, {"sys", "0"}, {"type", "1"}};
    QTest::newRow("sys of another exercise")
        << "user.DX_GetStudyList3" << Fields{{"id", "101"}, {"sys", "1"}, {"type", "0"}};
    // Ids must be plain digits. This row and the next would pass a lenient number conversion,
    // which skips blanks and takes a sign, and so reach exercise 101 after all.
    QTest::newRow("id with a blank") << "user.DX_GetStudyList3" << Fields{{"id", " 101"}, {"sys", "0"}, {"type", "0"}};
    QTest::newRow("id with a sign") << "user.DX_GetStudyList3" << Fields{{"id", "+101"}, {"sys", "0"}, {"type", "0"}};
    QTest::newRow("id as a fraction") << "user.DX_GetStudyList3"
                                      << Fields{{"id", "101.0"}, {"sys", "0"}, {"type", "0"}};
    QTest::newRow("subscribed exercise") << "user.DX_AddModel3"
                                         << Fields{{"modelid", "101"}, {"type", "0"}, {"sys", "0"}, {"ptype", "1"}};
    QTest::newRow("rate out of range") << "user.DX_AddModel3"
                                       << Fields{{"modelid", "201"}, {"type", "0"}, {"sys", "0"}, {"ptype", "2"}};
    QTest::newRow("removal of an exercise not subscribed")
        << "user.DX_DelModel" << Fields{{"modelid", "201"}, {"sys", "0"}};
    QTest::newRow("mode out of range") << "user.DX_UpdCtongyin" << Fields{{"ctongyin", "2"}};
    QTest::newRow("mode no number") << "user.DX_UpdCciyu" << Fields{{"cciyu", "one"}};
    QTest::newRow("empty list name") << "user.DX_AddCustomSetting" << homophones + Fields{{"prjname", ""}};
    // List 5101 exists but belongs to exercise 101, so an id that is known on its own is not
    // enough; it must belong to the exercise named in the request.
    QTest::newRow("list of another exercise")
        << "user.CG_GetAddCustomTopic" << Fields{{"id", "102"}, {"type", "1"}, {"customid", "5101"}};
    QTest::newRow("unknown question") << "user.DX_DelTopic" << Fields{{"topicid", "99999"}, {"sys", "0"}};
    QTest::newRow("unknown list") << "user.DX_DelCustomSetting" << Fields{{"customid", "99999"}};
    QTest::newRow("group and list at once")
        << "user.DX_GetStudyTopics" << homophones + Fields{{"customid", "5101"}, {"firstletterid", "1011"}};
    QTest::newRow("neither group nor list")
        << "user.DX_GetStudyTopics" << homophones + Fields{{"customid", ""}, {"firstletterid", ""}};
    QTest::newRow("group of another exercise")
        << "user.DX_GetStudyTopics" << homophones + Fields{{"customid", ""}, {"firstletterid", "1021"}};
    QTest::newRow("batch size no number")
        << "user.K2E_GetDxTopics" << Fields{{"id", "101"}, {"sys", "0"}, {"cntpertime", "-1"}, {"getpass", "0"}};
    // Group 1011 is one of exercise 101, while 103 is the poem exercise, so the group has to be
    // looked up within the exercise rather than among all groups.
    QTest::newRow("unknown poem group")
        << "user.K2E_GetDxTopics"
        << Fields{{"id", "103"}, {"sys", "0"}, {"cntpertime", "10"}, {"getpass", "0"}, {"firstletterid", "1011"}};
    QTest::newRow("upload without time") << "user.DX_UplStudyTopics"
                                         << homophones + Fields{{"customid", ""}, {"firstletterid", "1011"}};
}

void TestStandInExercises::badValuesRefused()
{
    QFETCH(QString, tag);
    QFETCH(Fields, fields);
    const QString ssid = signIn();
    const ReplyEnvelope reply = call(tag, Fields{{"uid", ssid}} + fields);
    QCOMPARE(reply.status(), ReplyEnvelope::Status::Refused);
    QVERIFY(!reply.text(u"msg"_s).isEmpty());
    // A refusal must carry no partial result beside its message.
    QVERIFY(reply.items().isEmpty());
}

void TestStandInExercises::refusedUploadChangesNothing()
{
    const QString ssid = signIn();
    const ReplyEnvelope before = detail(ssid, Homophones);
    const QDomElement group = childrenOf(before.root(), u"firstletter"_s).first();
    const QString groupId = textOf(group, u"firstletterid"_s);
    const QList<QDomElement> items = studyItems(ssid, Homophones, QString(), groupId).items();
    const QString known = textOf(items.first(), u"topicid"_s);
    // First and last group must be different ones. With a single group the foreign item would be a
    // member and its upload would be no reason for a refusal.
    const QDomElement otherGroup = childrenOf(before.root(), u"firstletter"_s).last();
    const QString foreign = textOf(
        studyItems(ssid, Homophones, QString(), textOf(otherGroup, u"firstletterid"_s)).items().first(), u"topicid"_s);

    // One item the group does not hold spoils the whole upload.
    for (const QString &stranger : {u"99999"_s, foreign}) {
        // The valid answer stands before the bad one. A service that applied items as it read them
        // would already have passed it, so all items must be checked before any is stored.
        const ReplyEnvelope refused = upload(ssid, Homophones, QString(), groupId, {{known, 1, 0}, {stranger, 1, 0}});
        QCOMPARE(refused.status(), ReplyEnvelope::Status::Refused);
    }
    RequestEnvelope badFlag(u"user.DX_UplStudyTopics"_s);
    // Everything here is valid except selpass, which is 2 where 0 and 1 are allowed.
    badFlag.add(u"uid"_s, ssid)
        .add(u"id"_s, Homophones.id)
        .add(u"type"_s, Homophones.type)
        .add(u"sys"_s, Homophones.sys)
        .add(u"customid"_s, QString())
        .add(u"firstletterid"_s, groupId)
        .add(u"usedtime"_s, 5)
        .addGroup(u"item"_s, {{"topicid", known}, {"selpass", "2"}, {"docnt", "1"}, {"wrongcnt", "0"}, {"sys", "0"}});
    QCOMPARE(call(badFlag).status(), ReplyEnvelope::Status::Refused);

    QCOMPARE(detail(ssid, Homophones).root().text(), before.root().text());
    // An accepted upload sets this exercise's redshow to 0, so it must still equal the value in
    // the hub without a session, which shows the start state.
    QCOMPARE(textOf(childWith(hub(ssid).root(), u"item"_s, u"id"_s, Homophones.id), u"redshow"_s),
             textOf(childWith(hub(QString()).root(), u"item"_s, u"id"_s, Homophones.id), u"redshow"_s));
}

void TestStandInExercises::brokenExercisesFileRefused_data()
{
    QTest::addColumn<QByteArray>("content");
    const QByteArray item = R"(<item topicid="1" word="a" ciyu="ab" pass="0"/>)";
    // Wraps the given content in a well-formed file with one valid exercise, so that the content
    // alone is to blame for the refusal. The return type is spelled out so that the joined parts
    // become a real QByteArray even where + yields a temporary builder.
    auto exercises = [](const QByteArray &inner) -> QByteArray {
        return QByteArray(R"(<exercises dt="2024-09-16"><exercise id="1" name="e" type="0" sys="0" add="1">)") + inner
               + QByteArray("</exercise></exercises>");
    };
    // The tags are left open, so parsing itself fails. The next row parses well but has a root
    // element of another kind.
    QTest::newRow("not XML") << QByteArray("<exercises><exercise>");
    QTest::newRow("other root") << QByteArray("<accounts/>");
    const QByteArray twice = "<group id=\"1\" name=\"g\">" + item + item + "</group>";
    QTest::newRow("topicid twice") << exercises(twice);
    QTest::newRow("pass out of range") << exercises(
        R"(<group id="1" name="g"><item topicid="1" word="a" ciyu="ab" pass="2"/></group>)");
    // Written out in full instead of through the helper, because the fault lies in the exercise
    // element that the helper would supply.
    QTest::newRow("id no number") << QByteArray(
        R"(<exercises><exercise id="x1" name="e" type="0" sys="0" add="1"/></exercises>)");
}

void TestStandInExercises::brokenExercisesFileRefused()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(u"exercises.xml"_s));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
    // Closing flushes the buffered content, so the service reads the whole file and not an empty
    // or partial one.
    file.close();
    // Has to be set before the load. It accepts a warning that starts with either wording, and the
    // test fails if no such warning arrives.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^demo (file|exercises) "_s));
    // The folder is a valid one with a readable file, so the load fails on the content of
    // exercises.xml or on what the folder lacks, and must report it by returning false.
    QVERIFY(!m_service->loadDemo(dir.path()));
    // The demo loaded before stays in use.
    QCOMPARE(hub(signIn()).status(), ReplyEnvelope::Status::Done);
}

// Supplies a main function with a QCoreApplication: the tests get an event loop for the network
// traffic but need no display. The moc file below is included because the class with Q_OBJECT is
// defined in this source file.
QTEST_GUILESS_MAIN(TestStandInExercises)
#include "tst_standin_exercises.moc"
