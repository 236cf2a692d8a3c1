// The word lists' loader and edits against the stand-in service over
// loopback: a custom list's words, found by the list's id however the lists
// moved; deleting words from a lesson and from a custom list, with the
// counts sent and stored; taking class words over into a lesson.
#include "LanguageListen/AddWordsData.h"
#include "LanguageListen/DictationListRecord.h"
#include "LanguageListen/Net/Net_LL_AddClassWords.h"
#include "LanguageListen/Net/Net_LL_AddWords.h"
#include "LanguageListen/Net/Net_LL_CustomExan.h"
#include "LanguageListen/Net/Net_LL_DeleteCourseWords.h"
#include "LanguageListen/Net/Net_LL_DeleteCustomWords.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Basic.h"
#include "Public/Var/Var_Net.h"
#include "standin/StandInService.h"
#include "support/CallCounts.h"
#include "support/RecordedFields.h"
#include "support/RequestFixture.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>


using namespace Qt::StringLiterals;

namespace {

// Network timeout of a request in these tests. WaitMs is ten times as long, so a request that runs
// into its timeout can still report the failure within the wait. The reply delays used below, 100
// and 200 ms, have to stay under this value.
constexpr int TimeoutMs = 400;
constexpr int WaitMs = TimeoutMs * 10;
constexpr int BookId = 201;

using V = Var_LanguageListen;

const QString GetWords = u"user.DX_GetTx"_s;
const QString DeleteWords = u"user.DX_DelTopic4Tx"_s;
const QString AddClass = u"user.DX_AddClsWords"_s;
const QString AddWords = u"user.DX_AddTopic4Tx"_s;

// The pinyin and sys 1 are the same for each item, whatever the word, which is why the expected
// deletions read sys=1 throughout. `word` and `ciyu` go into one arg() call, so a percent sign in
// the first cannot be taken for the place of the second.
QString item(int topicid, const QString &word, const QString &ciyu, int pass, const QString &cyrecord = QString())
{
    return QStringLiteral("<item><topicid>%1</topicid><word>%2</word><pinyin>dà|xiǎo</pinyin><ciyu>%3</ciyu>"
                          "<pass>%4</pass><sys>1</sys><cyrecord>%5</cyrecord></item>")
        .arg(topicid)
        .arg(word, ciyu)
        .arg(pass)
        .arg(cyrecord);
}

QString reply(const QString &fields)
{
    return QStringLiteral("<root><success>1</success>") + fields + QStringLiteral("</root>");
}

// The record is built by parsing a reply and not by hand, so its parallel lists have the lengths
// that the parser itself gives them.
std::shared_ptr<DictationListRecord> lesson(const QString &items)
{
    return DictationListRecord::lessonFromReply(ReplyEnvelope::fromXml(reply(items).toUtf8()).root());
}

std::shared_ptr<DictationListRecord> custom(const QString &items)
{
    return DictationListRecord::customFromReply(ReplyEnvelope::fromXml(reply(items).toUtf8()).root());
}

// Three targets of one phrase, the first passed; a pair, the first passed;
// a word alone: 6 entries (2 passed) in character mode, 3 (2) in phrase mode.
QString sharedPhraseItems()
{
    // Character mode counts the targets, phrase mode the different phrases: 山水画, 大小 and 人 are
    // three. 山水画 and 大小 count as passed although only their first target is, which gives the 2
    // passed in phrase mode.
    return item(1, u"山"_s, u"山水画"_s, 1) + item(2, u"水"_s, u"山水画"_s, 0) + item(3, u"画"_s, u"山水画"_s, 0)
        + item(4, u"大"_s, u"大小"_s, 1) + item(5, u"小"_s, u"大小"_s, 0) + item(6, u"人"_s, u"人"_s, 0);
}

// One chosen book; unit 0 with lessons 1001 and 1002 (stored 1 of 4), unit
// counts that agree with nothing; custom lists 5301 and 5302; a wrong-word
// book of one phrase for two targets, one passed (1 of 2 characters, 1 of 1
// phrase); stored book counts that agree with nothing either.
void setModel()
{
    // The counts stored here disagree with the records on purpose, so a count that was worked out
    // anew can be told from one left alone: 99/99 for the unit, 3/10 for lesson 1001 and 7/9 for
    // the wrong words reappear unchanged wherever a test expects that nothing was stored.
    V::LL_BookId = BookId;
    V::LL_StudyDetail = 1;
    V::LL_Book_Num = 1;
    V::LL_Book_Id = {BookId};
    V::LL_Book_Sys = {3};
    V::LL_Book_HasChoose = {1};
    V::LL_NowChoose_Book = 0;
    V::LL_Wrong_PassNum = 7;
    V::LL_Wrong_TotalNum = 9;

    V::LL_Unit_Num = 1;
    V::LL_Unit_Id = {11};
    V::LL_Unit_PassNum = {99};
    V::LL_Unit_TotalNum = {99};
    V::LL_Unit_CourseNum = {2};
    V::LL_Unit_CourseId = {{1001, 1002}};
    V::LL_Unit_CourseName = {{u"一"_s, u"二"_s}};
    V::LL_Unit_CoursePassNum = {{3, 1}};
    V::LL_Unit_CourseTotalNum = {{10, 4}};
    V::LL_Unit_CourseData = {{nullptr, nullptr}};
    V::LL_Unit_CourseLoader = {{LoadState::NotLoaded, LoadState::NotLoaded}};

    V::LL_Custom_Num = 2;
    V::LL_Custom_Id = {5301, 5302};
    V::LL_Custom_Name = {u"甲"_s, u"乙"_s};
    V::LL_Custom_PassNum = {1, 2};
    V::LL_Custom_TotalNum = {6, 7};
    V::LL_Custom_Data = {nullptr, nullptr};
    V::LL_Custom_Loader = {LoadState::NotLoaded, LoadState::NotLoaded};

    V::LL_WrongExam_Num = 2;
    V::LL_WrongExam_Word = {u"天"_s, u"空"_s};
    V::LL_WrongExam_Words = {u"天空"_s, u"天空"_s};
    V::LL_WrongExam_Pass = {1, 0};
    // The book is in: the counts sent are counted over it.
    Var_Net::Net_LL_Wrong_Success = LoadState::Loaded;

    // The open places the requests work on: lesson 1001 (unit 0, place 0) and custom list 5302
    // (place 1). The requests take no place as an argument for deletions, so a test that needs
    // another list changes these.
    V::LL_ShowUnit = 0;
    V::LL_ShowCourse = 0;
    V::LL_ShowCustom = 1;
}

void setLesson(const std::shared_ptr<DictationListRecord> &record)
{
    V::LL_Unit_CourseData[0][0] = record;
    V::LL_Unit_CourseLoader[0][0] = LoadState::Loaded;
}

// What a list screen does before it builds the deletion: takes the items out.
DeleteWordsData takeOut(DictationListRecord &record, const QList<int> &topicids)
{
    // takeWhere() removes the matching items from the record and hands them back. The predicate
    // gets an index into the record, not a topic id. When the request is started the record is
    // already shorter, so the counts sent are those after the deletion.
    const DictationListRecord::Taken taken
        = record.takeWhere([&record, &topicids](int i) { return topicids.contains(record.examid.at(i)); });
    DeleteWordsData data;
    data.deleteexamnum = taken.items->examnum;
    data.deleteexamid = taken.items->examid;
    data.deleteexamsys = taken.items->examsys;
    return data;
}

// "unit pass/total; lesson pass/total ...; book pass/total".
QString lessonCounts()
{
    QStringList lessons;
    for (int c = 0; c < V::LL_Unit_CourseNum.at(0); ++c)
        lessons.append(QStringLiteral("%1/%2").arg(V::LL_Unit_CoursePassNum.at(0).at(c))
                           .arg(V::LL_Unit_CourseTotalNum.at(0).at(c)));
    return QStringLiteral("%1/%2;%3;%4/%5").arg(V::LL_Unit_PassNum.at(0)).arg(V::LL_Unit_TotalNum.at(0))
        .arg(lessons.join(u' ')).arg(V::LL_Wrong_PassNum).arg(V::LL_Wrong_TotalNum);
}

// "list pass/total ...; book pass/total" over the lists below the count.
QString customCounts()
{
    QStringList lists;
    for (int k = 0; k < V::LL_Custom_Num; ++k)
        lists.append(QStringLiteral("%1:%2/%3").arg(V::LL_Custom_Id.at(k)).arg(V::LL_Custom_PassNum.at(k))
                         .arg(V::LL_Custom_TotalNum.at(k)));
    return QStringLiteral("%1;%2/%3").arg(lists.join(u' ')).arg(V::LL_Wrong_PassNum).arg(V::LL_Wrong_TotalNum);
}

QStringList lines(const TestSupport::Fields &fields)
{
    QStringList result;
    for (const auto &field : fields)
        result.append(field.first + u'=' + field.second);
    return result;
}

// The items of a deletion as "topicid:sys".
QStringList sentItems(const RecordedRequest &request)
{
    QStringList result;
    for (const TestSupport::Fields &group : TestSupport::groups(request, u"item"_s))
        result.append(lines(group).join(u' '));
    return result;
}

// "topicid:sys" of every item; "new" for an item still waiting for its id.
QString ids(const DictationListRecord &record)
{
    // A negative id is a provisional one, given to an item that was appended before the server
    // named it. The text hides its value, so the tests do not depend on how provisional ids are
    // numbered.
    QStringList texts;
    for (int i = 0; i < record.examnum; ++i)
        texts.append(QStringLiteral("%1:%2")
                         .arg(record.examid.at(i) < 0 ? u"new"_s : QString::number(record.examid.at(i)))
                         .arg(record.examsys.at(i)));
    return texts.join(u' ');
}

// Creating a list puts it in front, as the add-custom request does.
void createListInFront(int id)
{
    // The lists are parallel and the count belongs to them, so all of them change together. List
    // 5302 moves from place 1 to place 2, and a request that had remembered the place would now
    // write into 5301.
    V::LL_Custom_Id.prepend(id);
    V::LL_Custom_Name.prepend(u"新"_s);
    V::LL_Custom_PassNum.prepend(0);
    V::LL_Custom_TotalNum.prepend(0);
    V::LL_Custom_Data.prepend(std::make_shared<DictationListRecord>());
    V::LL_Custom_Loader.prepend(LoadState::Loaded);
    ++V::LL_Custom_Num;
}

void deleteList(int index)
{
    V::LL_Custom_Id.removeAt(index);
    V::LL_Custom_Name.removeAt(index);
    V::LL_Custom_PassNum.removeAt(index);
    V::LL_Custom_TotalNum.removeAt(index);
    V::LL_Custom_Data.removeAt(index);
    V::LL_Custom_Loader.removeAt(index);
    --V::LL_Custom_Num;
}

enum class Change { None, Moved, Deleted, OtherBook };

AddClassWordsData classRows(const QList<int> &ids, CallCounts *outcome)
{
    AddClassWordsData data;
    // There is material for three rows at most, so `ids` may not be longer. Row 0 is 山 as a phrase
    // of its own and row 1 is 水 in 山水. Only row 1 carries a second pinyin.
    const QStringList words{u"山"_s, u"水"_s, u"画"_s};
    const QStringList phrases{u"山"_s, u"山水"_s, u"画画"_s};
    for (int k = 0; k < ids.size(); ++k) {
        data.addexamid.append(ids.at(k));
        data.addexamword.append(words.at(k));
        data.addexamwords.append(phrases.at(k));
        data.addexampinyin.append(u"shān"_s);
        data.addexampinyinother.append(k == 1 ? u"shān"_s : QString());
    }
    data.addexamnum = int(ids.size());
    data.funsuccess = outcome->success();
    data.funfailure = outcome->failure();
    return data;
}

// A typed word for the open lesson, as the add-words screen hands it over.
AddWordsData typedWord(CallCounts *outcome)
{
    AddWordsData data;
    data.addexamword = {u"行"_s};
    data.addexamwords = {u"行人"_s};
    data.addexampinyin = {u"xínɡ|rén"_s};
    data.addexamnum = 1;
    data.funsuccess = outcome->success();
    data.funfailure = outcome->failure();
    return data;
}

} // namespace

Q_DECLARE_METATYPE(Change)

class TestDictationEdits : public QObject, private RequestFixture<CallCounts>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void customWords_data();
    void customWords();
    void cachedListSendsNothing();
    void failedCustomLoad();
    void secondLoaderWaits();
    void customListChanged_data();
    void customListChanged();

    void deleteFromLesson_data();
    void deleteFromLesson();
    void deleteFromCustom_data();
    void deleteFromCustom();
    void refusedDeletion_data();
    void refusedDeletion();
    void noListToDeleteFrom_data();
    void noListToDeleteFrom();

    void takeOver_data();
    void takeOver();
    void failedTakeOver_data();
    void failedTakeOver();
    void takeOverWithoutBook();
    void takeOverAmongOthers_data();
    void takeOverAmongOthers();
};

void TestDictationEdits::initTestCase()
{
    using TestSupport::Device;
    TestSupport::setUpDevices(Device::Settings | Device::BackKey | Device::AppState);
}

// The model is static and shared by all data rows, so setModel() puts it back before each one. The
// name given to signIn() is the uid expected in the requests.
void TestDictationEdits::init()
{
    QVERIFY(setUp(TimeoutMs));
    QVERIFY(setUpStage());
    signIn(QStringLiteral("ss-1"));
    setModel();
}

void TestDictationEdits::cleanup()
{
    // Requests still running are waited for before the teardown, so that a late reply cannot write
    // into the model of the next data row.
    QVERIFY(waitEnded(WaitMs));
    tearDown();
}

// --- a custom list's words ----------------------------------------------------------

void TestDictationEdits::customWords_data()
{
    // A reply without items is a success and gives an empty record. The record of a phrase has one
    // number per character: without cyrecord 山水画 becomes {0, 0, 0}, and "1,2" for 大小 becomes {1,
    // 2}.
    QTest::addColumn<QString>("items");
    QTest::addColumn<QString>("stored"); // topicid:sys of each item
    QTest::addColumn<QList<QList<int>>>("records");

    QTest::newRow("no item") << QString() << QString() << QList<QList<int>>{};
    QTest::newRow("an empty record gives one 0 per character")
        << item(7, u"山"_s, u"山水画"_s, 0) << u"7:1"_s << QList<QList<int>>{{0, 0, 0}};
    // A lesson's class words are not a custom list's.
    QTest::newRow("class words ignored")
        << item(7, u"大"_s, u"大小"_s, 1, u"1,2"_s)
               + u"<cls><words><topicid>9</topicid><word>人</word><ciyu>人</ciyu><pinyin>rén</pinyin></words></cls>"_s
        << u"7:1"_s << QList<QList<int>>{{1, 2}};
}

void TestDictationEdits::customWords()
{
    QFETCH(QString, items);
    QFETCH(QString, stored);
    QFETCH(QList<QList<int>>, records);
    m_service->script(GetWords, StandInReply::xml(reply(items)));
    CallCounts *result = outcome();
    int seen = -1;
    // The callback notes the loader state at the moment it is called. Reading it after the wait
    // would not show whether the words were stored before the caller was told.
    start<Net_LL_CustomExan>(1, [result, &seen] {
        ++result->successes;
        seen = V::LL_Custom_Loader.at(1); // stored before the caller hears
    }, result->failure());
    QCOMPARE(V::LL_Custom_Loader.at(1), int(LoadState::Loading));
    QTRY_COMPARE_WITH_TIMEOUT(result->successes, 1, WaitMs);
    QCOMPARE(seen, int(LoadState::Loaded));
    QCOMPARE(sent(GetWords).size(), 1);
    // The raw text is compared because the empty firstletterid has to be sent as an element of its
    // own. The list is named by its id 5302, not by its place 1.
    QCOMPARE(sent(GetWords).first().rawXml,
             u"<user.DX_GetTx><uid>ss-1</uid><id>201</id><customid>5302</customid><firstletterid></firstletterid>"
             "</user.DX_GetTx>"_s);
    const auto record = V::LL_Custom_Data.at(1);
    QVERIFY(record);
    QCOMPARE(ids(*record), stored);
    QCOMPARE(record->exampassresult, records);
    QCOMPARE(record->examwordsound.size(), record->examnum);
    QVERIFY(record->examwordsoundaddress.isEmpty());
    QCOMPARE(record->classexamnum, 0);
    QVERIFY(!V::LL_Custom_Data.at(0));
    QCOMPARE(V::LL_Custom_Loader.at(0), int(LoadState::NotLoaded));
}

void TestDictationEdits::cachedListSendsNothing()
{
    const auto cached = custom(item(7, u"山"_s, u"山水"_s, 0));
    V::LL_Custom_Data[0] = cached;
    V::LL_Custom_Loader[0] = LoadState::Loaded;
    CallCounts *result = outcome();
    start<Net_LL_CustomExan>(0, result->success(), result->failure());
    // For a list in memory the callback runs inside start(), so the count is 1 without any
    // waiting. A caller has to be ready for that; the deletion requests behave differently and
    // report even an immediate failure later.
    QCOMPARE(result->successes, 1);
    QCOMPARE(result->failures, 0);
    QVERIFY(allAnswered());
    QVERIFY(m_service->requests().isEmpty());
    QCOMPARE(V::LL_Custom_Data.at(0), cached);
}

void TestDictationEdits::failedCustomLoad()
{
    m_service->script(GetWords, StandInReply::garbage());
    CallCounts *result = outcome();
    start<Net_LL_CustomExan>(0, result->success(), result->failure());
    QTRY_COMPARE_WITH_TIMEOUT(result->failures, 1, WaitMs);
    QCOMPARE(result->successes, 0);
    // The state has to return from Loading to NotLoaded. Left at Loading, the list would look as
    // if a request were still out.
    QCOMPARE(V::LL_Custom_Loader.at(0), int(LoadState::NotLoaded));
    QVERIFY(!V::LL_Custom_Data.at(0));
}

void TestDictationEdits::secondLoaderWaits()
{
    // The preload and the list screen ask for the same list; a list created
    // meanwhile moves it.
    m_service->script(GetWords, StandInReply::xml(reply(item(7, u"山"_s, u"山水"_s, 0))));
    CallCounts *first = outcome();
    CallCounts *second = outcome();
    start<Net_LL_CustomExan>(1, first->success(), first->failure());
    createListInFront(77);
    // Place 2 is now the list that was at place 1 when the first loader started, 5302 both times.
    // The second loader has to recognise the load in progress by the id, join it without a request
    // of its own, and be told when the words are stored at the new place.
    start<Net_LL_CustomExan>(2, second->success(), second->failure());
    QTRY_COMPARE_WITH_TIMEOUT(first->successes, 1, WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(second->successes, 1, WaitMs);
    QCOMPARE(first->failures + second->failures, 0);
    QCOMPARE(sent(GetWords).size(), 1);
    QVERIFY(V::LL_Custom_Data.at(2));
    QCOMPARE(V::LL_Custom_Data.at(2)->examnum, 1);
    QCOMPARE(V::LL_Custom_Loader.at(2), int(LoadState::Loaded));
}

void TestDictationEdits::customListChanged_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<int>("storedAt"); // -1 dropped

    QTest::newRow("a list created in front") << Change::Moved << 2;
    QTest::newRow("the list deleted") << Change::Deleted << -1;
    QTest::newRow("another book chosen") << Change::OtherBook << -1;
}

void TestDictationEdits::customListChanged()
{
    QFETCH(Change, change);
    QFETCH(int, storedAt);
    m_service->script(GetWords, StandInReply::xml(reply(item(7, u"山"_s, u"山水"_s, 0))));
    CallCounts *result = outcome();
    start<Net_LL_CustomExan>(1, result->success(), result->failure());
    // The change is made right after start(), before the event loop runs again, so the reply is
    // handled with the lists already altered.
    switch (change) {
    case Change::Moved:
        createListInFront(77);
        break;
    case Change::Deleted:
        deleteList(1);
        break;
    case Change::OtherBook:
        // The new book's lists came in before the reply, under the same ids.
        V::LL_BookId = 202;
        // start() had set the loader of place 1 to Loading, and the new book's lists begin
        // unloaded. Since both books have a list 5302, the id alone does not tell that the reply
        // is stale; the book id has to be compared too.
        V::LL_Custom_Loader = {LoadState::NotLoaded, LoadState::NotLoaded};
        break;
    case Change::None:
        break;
    }
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    QCOMPARE(result->successes, storedAt >= 0 ? 1 : 0);
    for (int k = 0; k < V::LL_Custom_Num; ++k) {
        const bool here = k == storedAt;
        // The pointer alone is not enough here: the list created in front has a record too, but an
        // empty one. Only the list that got the reply holds one item.
        QCOMPARE(bool(V::LL_Custom_Data.at(k)) && V::LL_Custom_Data.at(k)->examnum == 1, here);
        if (V::LL_Custom_Id.at(k) != 77)
            QCOMPARE(V::LL_Custom_Loader.at(k), here ? int(LoadState::Loaded) : int(LoadState::NotLoaded));
    }
}

// --- deletions ----------------------------------------------------------------------

void TestDictationEdits::deleteFromLesson_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("deleted");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("counts"); // after the reply

    // The wrong-word counts go along with each deletion, in characters (_ct of lxnr1) and in
    // phrases (_ct of lxnr2). 天 and 空 share one phrase and one of them is passed: 1 of 2
    // characters, 1 of 1 phrase.
    const QStringList book{u"lxnr1totalcnt_ct=2"_s, u"lxnr1passcnt_ct=1"_s, u"lxnr2totalcnt_ct=1"_s,
                           u"lxnr2passcnt_ct=1"_s};
    // Phrase total 3 to 2, character total 6 to 3; the unit is the other
    // lesson's stored 1 of 4 and this lesson's count.
    QTest::newRow("phrase mode, a phrase of three items")
        << 2 << QList<int>{1, 2, 3}
        << QStringList{u"uid=ss-1"_s, u"id=201"_s, u"customid="_s, u"firstletterid=1001"_s, u"lxnr1totalcnt=3"_s,
                       u"lxnr1passcnt=1"_s, u"lxnr2totalcnt=2"_s, u"lxnr2passcnt=1"_s} + book
        << QStringList{u"topicid=1 sys=1"_s, u"topicid=2 sys=1"_s, u"topicid=3 sys=1"_s} << u"2/6;1/2 1/4;1/1"_s;
    // Topic 4 is the passed half of 大小. Characters go from 6 to 5 and the passed ones from 2 to 1.
    // The phrases stay 3, because 小 still holds 大小, but only 山水画 is passed now. The unit becomes 1
    // + 1 of 5 + 4, which is 2/9.
    QTest::newRow("character mode, one target of a pair")
        << 1 << QList<int>{4}
        << QStringList{u"uid=ss-1"_s, u"id=201"_s, u"customid="_s, u"firstletterid=1001"_s, u"lxnr1totalcnt=5"_s,
                       u"lxnr1passcnt=1"_s, u"lxnr2totalcnt=3"_s, u"lxnr2passcnt=1"_s} + book
        << QStringList{u"topicid=4 sys=1"_s} << u"2/9;1/5 1/4;1/2"_s;
}

void TestDictationEdits::deleteFromLesson()
{
    QFETCH(int, mode);
    QFETCH(QList<int>, deleted);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, items);
    QFETCH(QString, counts);
    // The mode decides which pair of counts is stored in the model. Both pairs are sent whatever
    // the mode is.
    V::LL_StudyDetail = mode;
    const auto record = lesson(sharedPhraseItems());
    setLesson(record);
    m_service->script(DeleteWords, StandInReply::success());
    CallCounts *result = outcome();
    // The items must leave the record before the request starts, because the counts sent are taken
    // over what the record still holds.
    DeleteWordsData data = takeOut(*record, deleted);
    QString seen;
    data.funsuccess = [result, &seen] {
        ++result->successes;
        seen = lessonCounts();
    };
    data.funfailure = result->failure();
    // Nothing is stored before the server confirms.
    QString whileOut;
    connect(m_service.get(), &StandInService::requestReceived, this, [&whileOut] { whileOut = lessonCounts(); });
    start<Net_LL_DeleteCourseWords>(data);
    QTRY_COMPARE_WITH_TIMEOUT(result->successes, 1, WaitMs);
    QCOMPARE(whileOut, u"99/99;3/10 1/4;7/9"_s);
    QCOMPARE(result->failures, 0);
    QCOMPARE(seen, counts);
    const RecordedRequest request = sent(DeleteWords).first();
    QCOMPARE(lines(TestSupport::fieldsWithout(request, u"item"_s)), fields);
    QCOMPARE(sentItems(request), items);
    QCOMPARE(record->examnum, 6 - deleted.size()); // the record is the caller's
}

void TestDictationEdits::deleteFromCustom_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("counts");

    // List 5302 holds 2 of 3 characters after the deletion.
    QTest::newRow("list in place") << Change::None << u"5301:1/6 5302:1/2;1/2"_s;
    QTest::newRow("a list created meanwhile") << Change::Moved << u"77:0/0 5301:1/6 5302:1/2;1/2"_s;
    // The deletion still succeeds when its list is gone. No list takes the counts, 5301 keeps its
    // 1/6, and only the wrong-word counts are stored.
    QTest::newRow("the list deleted meanwhile") << Change::Deleted << u"5301:1/6;1/2"_s;
}

void TestDictationEdits::deleteFromCustom()
{
    QFETCH(Change, change);
    QFETCH(QString, counts);
    const auto record = custom(item(1, u"大"_s, u"大小"_s, 1) + item(2, u"小"_s, u"大小"_s, 0)
                               + item(3, u"人"_s, u"人"_s, 1));
    V::LL_Custom_Data[1] = record;
    V::LL_Custom_Loader[1] = LoadState::Loaded;
    m_service->script(DeleteWords, StandInReply::success());
    CallCounts *result = outcome();
    // Taking out 人 leaves 大 and 小, one of them passed: 1 of 2 characters and 1 of 1 phrase, the
    // numbers expected in the request below.
    DeleteWordsData data = takeOut(*record, {3});
    data.funsuccess = result->success();
    data.funfailure = result->failure();
    // While the request is out.
    connect(m_service.get(), &StandInService::requestReceived, this, [change] {
        // The lists change after the request has arrived at the service, so it was already built
        // for 5302. What is checked is where the reply's counts are stored.
        if (change == Change::Moved)
            createListInFront(77);
        else if (change == Change::Deleted)
            deleteList(1);
    });
    start<Net_LL_DeleteCustomWords>(data);
    QTRY_COMPARE_WITH_TIMEOUT(result->successes, 1, WaitMs);
    QCOMPARE(customCounts(), counts);
    const RecordedRequest request = sent(DeleteWords).first();
    QCOMPARE(lines(TestSupport::fieldsWithout(request, u"item"_s)),
             (QStringList{u"uid=ss-1"_s, u"id=201"_s, u"customid=5302"_s, u"firstletterid="_s, u"lxnr1totalcnt=2"_s,
                          u"lxnr1passcnt=1"_s, u"lxnr2totalcnt=1"_s, u"lxnr2passcnt=1"_s, u"lxnr1totalcnt_ct=2"_s,
                          u"lxnr1passcnt_ct=1"_s, u"lxnr2totalcnt_ct=1"_s, u"lxnr2passcnt_ct=1"_s}));
    QCOMPARE(sentItems(request), QStringList{u"topicid=3 sys=1"_s});
}

void TestDictationEdits::refusedDeletion_data()
{
    QTest::addColumn<bool>("lessonList");
    QTest::addColumn<StandInReply>("answer");

    QTest::newRow("lesson, refused") << true << StandInReply::refused(u"busy"_s);
    QTest::newRow("lesson, connection dropped") << true << StandInReply::dropConnection();
    QTest::newRow("custom list, refused") << false << StandInReply::refused(u"busy"_s);
}

void TestDictationEdits::refusedDeletion()
{
    QFETCH(bool, lessonList);
    QFETCH(StandInReply, answer);
    m_service->script(DeleteWords, answer);
    CallCounts *result = outcome();
    std::shared_ptr<DictationListRecord> record;
    if (lessonList) {
        record = lesson(sharedPhraseItems());
        setLesson(record);
    } else {
        record = custom(sharedPhraseItems());
        V::LL_Custom_Data[1] = record;
        V::LL_Custom_Loader[1] = LoadState::Loaded;
    }
    DeleteWordsData data = takeOut(*record, {4});
    data.funsuccess = result->success();
    data.funfailure = result->failure();
    if (lessonList)
        start<Net_LL_DeleteCourseWords>(data);
    else
        start<Net_LL_DeleteCustomWords>(data);
    QTRY_COMPARE_WITH_TIMEOUT(result->failures, 1, WaitMs);
    QCOMPARE(result->successes, 0);
    // The number of requests is left open, since a dropped connection may lead to a second
    // attempt.
    QVERIFY(!sent(DeleteWords).isEmpty());
    // The old counts stay while the list shows the word gone; the screen
    // puts it back.
    QCOMPARE(lessonCounts(), u"99/99;3/10 1/4;7/9"_s);
    QCOMPARE(customCounts(), u"5301:1/6 5302:2/7;7/9"_s);
    QCOMPARE(ids(*record), u"1:1 2:1 3:1 5:1 6:1"_s);
}

void TestDictationEdits::noListToDeleteFrom_data()
{
    QTest::addColumn<bool>("lessonList");
    QTest::addColumn<int>("open"); // LL_ShowCourse or LL_ShowCustom
    QTest::addColumn<bool>("loaded");

    // Counts over a list not in memory would be zeros, and the server keeps them.
    QTest::newRow("lesson not loaded") << true << 1 << false;
    // The unit has the places 0 and 1, so 2 lies just past its end.
    QTest::newRow("lesson past the unit") << true << 2 << true;
    QTest::newRow("custom list not loaded") << false << 0 << false;
    // Place 2 exists in the id and data lists, with words in memory, but LL_Custom_Num is 2. The
    // count decides what is a list, so this place has to be refused although reading it would
    // work.
    QTest::newRow("custom list behind the count") << false << 2 << true;
}

void TestDictationEdits::noListToDeleteFrom()
{
    QFETCH(bool, lessonList);
    QFETCH(int, open);
    QFETCH(bool, loaded);
    setLesson(lesson(sharedPhraseItems()));
    V::LL_Custom_Id.append(9999); // left over from a longer list
    // Place 1 stays null and place 2 holds words in each row, so only the open place and `loaded`
    // decide which case is tested.
    V::LL_Custom_Data = {loaded ? custom(sharedPhraseItems()) : nullptr, nullptr, custom(sharedPhraseItems())};
    CallCounts *result = outcome();
    DeleteWordsData data;
    data.deleteexamnum = 1;
    data.deleteexamid = {1};
    data.deleteexamsys = {1};
    data.funsuccess = result->success();
    data.funfailure = result->failure();
    if (lessonList) {
        V::LL_ShowCourse = open;
        start<Net_LL_DeleteCourseWords>(data);
    } else {
        V::LL_ShowCustom = open;
        start<Net_LL_DeleteCustomWords>(data);
    }
    QCOMPARE(result->calls(), 0); // never inside the caller's call
    QTRY_COMPARE_WITH_TIMEOUT(result->failures, 1, WaitMs);
    QCOMPARE(result->successes, 0);
    QVERIFY(allAnswered());
    QVERIFY(m_service->requests().isEmpty());
    QCOMPARE(lessonCounts(), u"99/99;3/10 1/4;7/9"_s);
}

// --- class words taken over -----------------------------------------------------------

void TestDictationEdits::takeOver_data()
{
    // `before` is the state right after start(). For two rows the record holds 4 characters, 1 of
    // them passed, and the unit adds the other lesson's 1 of 4 to give 2/8. The phrases are 大小, 山
    // and 山水, so the request says 3 for them.
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QString>("addid");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("before");  // ids of the record and counts, before the reply
    QTest::addColumn<QString>("after");

    // The pair 大小 (one passed) and the class words 山 and 山水.
    QTest::newRow("two rows")
        << QList<int>{31, 32} << u"901,902"_s
        << QStringList{u"uid=ss-1"_s, u"id=201"_s, u"sys=3"_s, u"firstletterid=1001"_s, u"lxnr1totalcnt=4"_s,
                       u"lxnr1passcnt=1"_s, u"lxnr2totalcnt=3"_s, u"lxnr2passcnt=1"_s, u"topicid=31,32"_s}
        << u"4:1 5:1 new:0 new:0;2/8;1/4 1/4;1/2"_s << u"4:1 5:1 901:0 902:0"_s;
    QTest::newRow("one row, its id alone")
        << QList<int>{31} << u"901"_s
        << QStringList{u"uid=ss-1"_s, u"id=201"_s, u"sys=3"_s, u"firstletterid=1001"_s, u"lxnr1totalcnt=3"_s,
                       u"lxnr1passcnt=1"_s, u"lxnr2totalcnt=2"_s, u"lxnr2passcnt=1"_s, u"topicid=31"_s}
        << u"4:1 5:1 new:0;2/7;1/3 1/4;1/2"_s << u"4:1 5:1 901:0"_s;
}

void TestDictationEdits::takeOver()
{
    QFETCH(QList<int>, rows);
    QFETCH(QString, addid);
    QFETCH(QStringList, fields);
    QFETCH(QString, before);
    QFETCH(QString, after);
    const auto record = lesson(item(4, u"大"_s, u"大小"_s, 1) + item(5, u"小"_s, u"大小"_s, 0));
    setLesson(record);
    m_service->script(AddClass, StandInReply::success(u"<addid>"_s + addid + u"</addid>"_s));
    CallCounts *result = outcome();
    // The success callback is replaced further down, after start() has returned. That works
    // because this request reports only once the reply is in.
    auto *request = start<Net_LL_AddClassWords>(classRows(rows, result));
    // Appended and counted before the request goes.
    QCOMPARE(ids(*record) + u';' + lessonCounts(), before);
    const int count = record->examnum;
    // Places 0 and 1 are the old pair, so the new rows begin at 2. Each of them starts unpassed,
    // without a loaded sound, and with one 0 per character: {0} for 山 and {0, 0} for 山水.
    for (int i = 2; i < count; ++i) {
        QCOMPARE(record->exampass.at(i), 0);
        QCOMPARE(record->exampassresult.at(i), QList<int>(DictationItem::characters(record->examwords.at(i)).size(), 0));
        QCOMPARE(record->examwordsoundsuccess.at(i), 0);
        QVERIFY(!record->examwordssound.at(i));
    }
    // The address lists have to grow with the record. Were one left shorter, the index of an item
    // would no longer fit it.
    QCOMPARE(record->examwordsoundaddress.size(), count);
    QCOMPARE(record->examwordssoundaddress.size(), count);
    QString seen;
    QString kept;
    // The request is held through a QPointer, so the callback can tell whether the object still
    // exists before it reads the reply from it. Ids and reply are read inside the callback to show
    // that both are ready when the caller hears of the success.
    request->fun_Success = [result, &seen, &kept, request = QPointer(request), record] {
        ++result->successes;
        seen = ids(*record);
        kept = request ? request->xml_Return.text(u"addid"_s) : QString();
    };
    QTRY_COMPARE_WITH_TIMEOUT(result->successes, 1, WaitMs);
    QCOMPARE(result->failures, 0);
    QCOMPARE(seen, after);
    QCOMPARE(kept, addid);
    QCOMPARE(sent(AddClass).size(), 1);
    QCOMPARE(TestSupport::fieldLines(sent(AddClass).first()), fields);
}

void TestDictationEdits::failedTakeOver_data()
{
    // A reply counts as a success only if it brings exactly one numeric id for each row sent. With
    // more or fewer, the ids could not be matched to the rows, so such a reply is handled like a
    // refusal.
    QTest::addColumn<StandInReply>("answer");

    QTest::newRow("refused") << StandInReply::refused(u"busy"_s);
    QTest::newRow("connection dropped") << StandInReply::dropConnection();
    QTest::newRow("no addid") << StandInReply::success();
    QTest::newRow("one id for two rows") << StandInReply::success(u"<addid>901</addid>"_s);
    QTest::newRow("three ids for two rows") << StandInReply::success(u"<addid>901,902,903</addid>"_s);
    QTest::newRow("an id not a number") << StandInReply::success(u"<addid>901,x</addid>"_s);
}

void TestDictationEdits::failedTakeOver()
{
    QFETCH(StandInReply, answer);
    // Counts that agree with the record, so "as before" shows.
    V::LL_Unit_CoursePassNum[0][0] = 1;
    V::LL_Unit_CourseTotalNum[0][0] = 2;
    V::LL_Unit_PassNum[0] = 2;
    V::LL_Unit_TotalNum[0] = 6;
    const auto record = lesson(item(4, u"大"_s, u"大小"_s, 1) + item(5, u"小"_s, u"大小"_s, 0));
    setLesson(record);
    // A copy taken before the rows are appended, so the list can be compared entry by entry after
    // they are removed.
    const QList<QUrl> addresses = record->examwordsoundaddress;
    m_service->script(AddClass, answer);
    CallCounts *result = outcome();
    start<Net_LL_AddClassWords>(classRows({31, 32}, result));
    // The rows are in the record while the request is out, 2 + 2 of them, and the failure has to
    // take them off again from each parallel list.
    QCOMPARE(record->examnum, 4);
    QTRY_COMPARE_WITH_TIMEOUT(result->failures, 1, WaitMs);
    QCOMPARE(result->successes, 0);
    QCOMPARE(record->examnum, 2);
    QCOMPARE(ids(*record), u"4:1 5:1"_s);
    QCOMPARE(record->examwords, (QStringList{u"大小"_s, u"大小"_s}));
    QCOMPARE(record->exampass.size(), 2);
    QCOMPARE(record->examwordssound.size(), 2);
    QCOMPARE(record->examwordsoundaddress, addresses);
    // Lesson and unit are back at their former counts. The wrong-word counts are not put back to
    // the stored 7/9: they were counted over the loaded wrong words and stay at 1/2.
    QCOMPARE(lessonCounts(), u"2/6;1/2 1/4;1/2"_s);
}

void TestDictationEdits::takeOverWithoutBook()
{
    // With no book chosen there is no entry to take the request's sys from. The take-over has to
    // stop before it appends or counts anything, and the failure still comes after start() has
    // returned.
    V::LL_NowChoose_Book = -1;
    const auto record = lesson(item(4, u"大"_s, u"大小"_s, 1));
    setLesson(record);
    CallCounts *result = outcome();
    start<Net_LL_AddClassWords>(classRows({31}, result));
    QCOMPARE(result->calls(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(result->failures, 1, WaitMs);
    QCOMPARE(ids(*record), u"4:1"_s);
    QCOMPARE(lessonCounts(), u"99/99;3/10 1/4;7/9"_s);
    QVERIFY(allAnswered());
    QVERIFY(m_service->requests().isEmpty());
}

void TestDictationEdits::takeOverAmongOthers_data()
{
    // The counts follow from what is left at the end. With both requests successful and a typed
    // word behind, the record has 2 + 2 + 1 characters, so the lesson is 1/5 and the unit 1 + 1 of
    // 5 + 4. If the take-over fails, its two rows go and 1/3 is left.
    QTest::addColumn<bool>("typed");   // the request behind: a typed word, else a take-over of 山 again
    QTest::addColumn<bool>("refused"); // the first take-over fails
    QTest::addColumn<QString>("after"); // ids of the record and counts, once both have ended
    QTest::addColumn<QStringList>("added"); // the phrases behind the pair by then

    // The pair 大小 (one passed), then 山 and 山水 taken over, then the
    // other. The typed word is answered first, under an id a class word
    // also has; the second take-over is answered last.
    QTest::newRow("a typed word behind") << true << false << u"4:1 5:1 901:0 902:0 31:0;2/9;1/5 1/4;1/2"_s
                                         << QStringList{u"山"_s, u"山水"_s, u"行人"_s};
    QTest::newRow("a typed word behind, the take-over fails") << true << true << u"4:1 5:1 31:0;2/7;1/3 1/4;1/2"_s
                                                              << QStringList{u"行人"_s};
    // The same class word twice: only the provisional ids tell the rows
    // apart. Counted, the two are one word.
    QTest::newRow("a take-over behind") << false << false << u"4:1 5:1 901:0 902:0 903:0;2/8;1/4 1/4;1/2"_s
                                        << QStringList{u"山"_s, u"山水"_s, u"山"_s};
    // The failing request has to remove its own 山 and leave the later one, which has the same word
    // and the same phrase. Removing by text, or cutting off the end of the record, would take the
    // wrong row.
    QTest::newRow("a take-over behind, the first fails") << false << true << u"4:1 5:1 903:0;2/7;1/3 1/4;1/2"_s
                                                         << QStringList{u"山"_s};
}

void TestDictationEdits::takeOverAmongOthers()
{
    QFETCH(bool, typed);
    QFETCH(bool, refused);
    QFETCH(QString, after);
    QFETCH(QStringList, added);
    V::LL_ShowStart_Type = 1;
    const auto record = lesson(item(4, u"大"_s, u"大小"_s, 1) + item(5, u"小"_s, u"大小"_s, 0));
    setLesson(record);
    // Both answers are held back until the second request has appended, the
    // typed word's less than the first take-over's, the second take-over's more.
    const StandInReply first = refused ? StandInReply::refused(u"busy"_s)
                                       : StandInReply::success(u"<addid>901,902</addid>"_s);
    // scriptOnce() answers are used up in the order they are set, so the first take-over gets
    // `first` after 100 ms and the second gets id 903 after 200 ms.
    m_service->scriptOnce(AddClass, first.delayed(TimeoutMs / 4));
    m_service->scriptOnce(AddClass, StandInReply::success(u"<addid>903</addid>"_s).delayed(TimeoutMs / 2));
    m_service->script(AddWords, StandInReply::success(u"<addid>31</addid>"_s));
    CallCounts *taken = outcome();
    start<Net_LL_AddClassWords>(classRows({31, 32}, taken));
    // The first request must have reached the service before the second starts. Otherwise the two
    // take-overs could arrive in the other order and get each other's answer.
    QTRY_COMPARE_WITH_TIMEOUT(sent(AddClass).size(), 1, WaitMs);
    CallCounts *other = outcome();
    if (typed)
        start<Net_LL_AddWords>(typedWord(other));
    else
        start<Net_LL_AddClassWords>(classRows({31}, other));
    // The pair, two rows and one more make 5 in each case. A refused first take-over still has its
    // rows in the record, since its answer is held back.
    QCOMPARE(record->examnum, 5);
    QTRY_COMPARE_WITH_TIMEOUT(taken->calls() + other->calls(), 2, WaitMs);
    QCOMPARE(taken->failures, refused ? 1 : 0);
    QCOMPARE(other->successes, 1);
    QCOMPARE(ids(*record) + u';' + lessonCounts(), after);
    QCOMPARE(record->examwords.mid(2), added);
    // Removing rows from the middle of the record must shorten the sound lists at the same places,
    // so the lengths are compared once more at the end.
    QCOMPARE(record->examwordssound.size(), record->examnum);
    QCOMPARE(record->examwordsoundaddress.size(), record->examnum);
}

QUELVA_TEST_MAIN(TestDictationEdits)
#include "tst_dictation_edits.moc"
