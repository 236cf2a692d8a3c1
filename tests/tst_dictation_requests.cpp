// The dictation area's requests against the stand-in service over loopback:
// what each sends, and how the lesson loader, the unit reset, the mode
// switch, the change of book and the creation of a custom list leave the
// model, on success and on failure.
#include "LanguageListen/DictationListRecord.h"
#include "LanguageListen/Net/Net_LL_AddCustom.h"
#include "LanguageListen/Net/Net_LL_ChangeCoursePassNum.h"
#include "LanguageListen/Net/Net_LL_ChangeDoDetail.h"
#include "LanguageListen/Net/Net_LL_ChangeOpen.h"
#include "LanguageListen/Net/Net_LL_ChangePracticeSet.h"
#include "LanguageListen/Net/Net_LL_ChangeShowPass.h"
#include "LanguageListen/Net/Net_LL_ChooseBook.h"
#include "LanguageListen/Net/Net_LL_CourseExan.h"
#include "LanguageListen/Net/Net_LL_DeleteCustom.h"
#include "LanguageListen/Net/Net_LL_Detail.h"
#include "LanguageListen/Net/Net_LL_ResetUnit.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Platform/Stage.h"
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

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int TimeoutMs = 400;
// The waits are ten times the request time-out, so a request that ends by timing out still
// finishes within them.
constexpr int WaitMs = TimeoutMs * 10;
// These are the id and sys of the book at place 0 in setModel, the chosen one. The update requests
// are expected to carry both.
constexpr int BookId = 201;
constexpr int BookSys = 3;

using V = Var_LanguageListen;

// The item is put together as text without escaping, so word and phrase must hold no markup. sys
// is fixed at 1 and the default reading is not matched to the word, as the counts do not depend on
// it.
QString item(int topicid, const QString &word, const QString &ciyu, int pass, const QString &cyrecord = QString(),
             const QString &pinyin = QStringLiteral("dà|xiǎo"))
{
    return QStringLiteral("<item><topicid>%1</topicid><word>%2</word><pinyin>%3</pinyin><ciyu>%4</ciyu>"
                          "<pass>%5</pass><sys>1</sys><cyrecord>%6</cyrecord></item>")
        .arg(topicid)
        .arg(word, pinyin, ciyu)
        .arg(pass)
        .arg(cyrecord);
}

QString character(int i)
{
    // Consecutive code points give a different character for each index, so items built from them
    // never fall together as duplicates.
    return QString(QChar(char16_t(0x4e00 + i)));
}

// `count` items of distinct characters, two to a phrase, the first `passed`
// passed: `count` entries in character mode, half as many in phrase mode.
QString pairedItems(int count, int passed)
{
    QString items;
    // i / 2 * 2 rounds down to the even index, so items 4 and 5 share the phrase of characters 4
    // and 5. With 12 items and 4 passed this gives 4 of 12 in character mode and 2 of 6 in phrase
    // mode.
    for (int i = 0; i < count; ++i)
        items += item(500 + i, character(i), character(i / 2 * 2) + character(i / 2 * 2 + 1), i < passed ? 1 : 0);
    return items;
}

QString reply(const QString &fields)
{
    return QStringLiteral("<root><success>1</success>") + fields + QStringLiteral("</root>");
}

std::shared_ptr<DictationListRecord> record(const QString &items)
{
    // The record comes from the same parser as a downloaded lesson, so its lists have the shape
    // the loader would store.
    const ReplyEnvelope envelope = ReplyEnvelope::fromXml(reply(items).toUtf8());
    return DictationListRecord::lessonFromReply(envelope.root());
}

// One chosen book; unit 0 with lessons 1001 (3 of 10) and 1002 (1 of 4),
// unit 1 without lessons; one custom list; an empty wrong-word book.
void setModel()
{
    V::LL_BookId = BookId;
    // Tests start in character mode. The stored counts below are taken to be for that mode unless
    // a test changes it.
    V::LL_StudyDetail = 1;
    V::LL_NowOpen = 0;
    V::LL_HasShow_Pass = 1;
    V::LL_HasShow_Pinyin = 1;
    V::LL_HasPlay_Sound = 0;
    V::LL_Book_Num = 2;
    V::LL_Book_Id = {BookId, 202};
    V::LL_Book_Name = {u"人教版二年级上册"_s, u"苏教版二年级上册"_s};
    V::LL_Book_Sys = {BookSys, 1};
    V::LL_Book_HasClass = {0, 0};
    V::LL_Book_HasChoose = {1, 0};
    // This is a place in the book lists and not a book id: place 0 is book 201.
    V::LL_NowChoose_Book = 0;
    V::LL_Wrong_PassNum = 1;
    V::LL_Wrong_TotalNum = 2;

    V::LL_Unit_Num = 2;
    V::LL_Unit_Id = {11, 12};
    V::LL_Unit_Name = {u"第一单元"_s, u"第二单元"_s};
    // Unit 0's counts are the sums of its lessons, 3 + 1 of 10 + 4. Unit 1 has 2 of 5 without
    // lessons, so recounting it by mistake would show as 0 of 0.
    V::LL_Unit_PassNum = {4, 2};
    V::LL_Unit_TotalNum = {14, 5};
    V::LL_Unit_CourseNum = {2, 0};
    // The nested lists have one inner list per unit, empty for unit 1, and are indexed by unit and
    // then by lesson. They have to stay the same length as each other.
    V::LL_Unit_CourseId = {{1001, 1002}, {}};
    V::LL_Unit_CourseName = {{u"小蝌蚪找妈妈"_s, u"我是什么"_s}, {}};
    V::LL_Unit_CoursePassNum = {{3, 1}, {}};
    V::LL_Unit_CourseTotalNum = {{10, 4}, {}};
    V::LL_Unit_CourseData = {{nullptr, nullptr}, {}};
    V::LL_Unit_CourseLoader = {{LoadState::NotLoaded, LoadState::NotLoaded}, {}};

    V::LL_Custom_Num = 1;
    V::LL_Custom_Id = {5301};
    V::LL_Custom_Name = {u"我的易错字"_s};
    V::LL_Custom_PassNum = {1};
    V::LL_Custom_TotalNum = {6};
    V::LL_Custom_Data = {nullptr};
    V::LL_Custom_Loader = {LoadState::NotLoaded};

    V::LL_WrongExam_Num = 0;
    V::LL_WrongExam_Word.clear();
    V::LL_WrongExam_Words.clear();
    V::LL_WrongExam_Pass.clear();
}

void setLoaded(int unit, int course, const std::shared_ptr<DictationListRecord> &lesson)
{
    // The record and its state are set together, as the loader treats a lesson marked Loaded as
    // having its record. The stored counts are left alone on purpose, so a test can see whether a
    // recount happened.
    V::LL_Unit_CourseData[unit][course] = lesson;
    V::LL_Unit_CourseLoader[unit][course] = LoadState::Loaded;
}

QString joined(const QList<int> &values)
{
    QStringList texts;
    for (int value : values)
        texts.append(QString::number(value));
    return texts.join(u',');
}

// The pass flags and per-character records of a record, as text.
QString passes(const DictationListRecord &lesson)
{
    // Two items, the first passed with 1,1 and the second not passed with 0,0, read as "1:1,1
    // 0:0,0".
    QStringList texts;
    for (int i = 0; i < lesson.examnum; ++i)
        texts.append(QString::number(lesson.exampass.at(i)) + u':' + joined(lesson.exampassresult.at(i)));
    return texts.join(u' ');
}

// Unit 0's counts and its lessons' as "unit pass/total; lesson pass/total ...".
QString unitCounts(int unit)
{
    // The model from setModel reads "4/14;3/10 1/4" for unit 0. A unit without lessons ends at the
    // semicolon, as in "2/5;".
    QStringList lessons;
    for (int c = 0; c < V::LL_Unit_CourseNum.at(unit); ++c)
        lessons.append(QStringLiteral("%1/%2").arg(V::LL_Unit_CoursePassNum.at(unit).at(c))
                           .arg(V::LL_Unit_CourseTotalNum.at(unit).at(c)));
    return QStringLiteral("%1/%2;%3").arg(V::LL_Unit_PassNum.at(unit)).arg(V::LL_Unit_TotalNum.at(unit))
        .arg(lessons.join(u' '));
}

// Names the request a row of wire_data starts. The classes take different constructor arguments,
// so wire picks one in a switch instead of holding it in the table.
enum class Tag {
    StudyList,
    Lesson,
    CourseCounts,
    ChooseBook,
    Mode,
    Open,
    ShowPass,
    PracticeSet,
    Reset,
    AddCustom,
    DeleteCustom,
};

} // namespace

// Makes Tag usable as a column type in the test table. The macro has to stand at global scope,
// hence outside the unnamed namespace.
Q_DECLARE_METATYPE(Tag)

class TestDictationRequests : public QObject, private RequestFixture<CallCounts>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void wire_data();
    void wire();

    void repair_data();
    void repair();
    void loadedAnswersAtOnce();
    void twoLoadersOneRequest();
    void waiterSendsWhenFirstFails();
    void failedLoadStoresNothing();
    void lessonOfAnotherBook_data();
    void lessonOfAnotherBook();
    void waiterForAnotherBook();
    void noChosenBook_data();
    void noChosenBook();

    void reset_data();
    void reset();
    void resetWithFailingLesson();
    void failedReset();

    void modeCounters();
    void failedModeSwitch();
    void chooseBook();
    void failedChoice();
    void nothingAtThatPlace_data();
    void nothingAtThatPlace();
    void addCustom();
    void failedCreation_data();
    void failedCreation();
};

void TestDictationRequests::initTestCase()
{
    using TestSupport::Device;
    TestSupport::setUpDevices(Device::Settings | Device::BackKey | Device::AppState);
}

void TestDictationRequests::init()
{
    // The short time-out set here lets the tests with a reply that never comes end quickly.
    QVERIFY(setUp(TimeoutMs));
    QVERIFY(setUpStage());
    Var_Basic::User_Id = 10001;
    // The session given here is the uid that the expected requests carry.
    signIn(QStringLiteral("ss-1"));
    // The model is static, so it is rebuilt before each test and row. Otherwise a test would start
    // from whatever the one before left.
    setModel();
}

void TestDictationRequests::cleanup()
{
    // Requests still under way are waited for before the fixture goes, as a late reply could
    // otherwise reach the model of the next test.
    QVERIFY(waitEnded(WaitMs));
    tearDown();
}

void TestDictationRequests::wire_data()
{
    QTest::addColumn<Tag>("tag");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("text");

    QTest::newRow("study list") << Tag::StudyList << reply(QString())
                                << u"<user.DX_GetStudyList24Tx><uid>ss-1</uid></user.DX_GetStudyList24Tx>"_s;
    // Counts that agree with the stored 1 of 4, so nothing is repaired.
    QTest::newRow("lesson") << Tag::Lesson << reply(pairedItems(4, 1))
                            << u"<user.DX_GetTx><uid>ss-1</uid><id>201</id><customid></customid>"
                               "<firstletterid>1002</firstletterid></user.DX_GetTx>"_s;
    // The lxnr1 fields carry the character counts and the lxnr2 fields the phrase counts, here 4
    // of 12 and 2 of 6. Both go out whichever mode is chosen.
    QTest::newRow("lesson counts") << Tag::CourseCounts << reply(QString())
                                   << u"<user.DX_UpdTxCnt><uid>ss-1</uid><id>201</id><sys>3</sys><customid></customid>"
                                      "<firstletterid>1002</firstletterid><lxnr1totalcnt>12</lxnr1totalcnt>"
                                      "<lxnr1passcnt>4</lxnr1passcnt><lxnr2totalcnt>6</lxnr2totalcnt>"
                                      "<lxnr2passcnt>2</lxnr2passcnt></user.DX_UpdTxCnt>"_s;
    // The id 202 and sys 1 belong to the book at place 1, which wire makes the chosen one. The
    // current book, 201, is not part of the request.
    QTest::newRow("choose book") << Tag::ChooseBook << reply(QString())
                                 << u"<user.DX_AddModel4Tx><uid>ss-1</uid><id>202</id><sys>1</sys>"
                                    "</user.DX_AddModel4Tx>"_s;
    QTest::newRow("mode") << Tag::Mode << reply(QString())
                          << u"<user.DX_SetTxLxnr><uid>ss-1</uid><id>201</id><lxnr>2</lxnr></user.DX_SetTxLxnr>"_s;
    // The open section is sent as the model holds it, including -1.
    QTest::newRow("open section") << Tag::Open << reply(QString())
                                  << u"<user.DX_UpdTxOpen><uid>ss-1</uid><id>201</id><open>-1</open>"
                                     "</user.DX_UpdTxOpen>"_s;
    QTest::newRow("show passed") << Tag::ShowPass << reply(QString())
                                 << u"<user.DX_UpdShowpass><uid>ss-1</uid><getpass>1</getpass></user.DX_UpdShowpass>"_s;
    QTest::newRow("practice switches") << Tag::PracticeSet << reply(QString())
                                       << u"<user.DX_SetTxVoice><uid>ss-1</uid><spinyin>1</spinyin><svoice>0</svoice>"
                                          "</user.DX_SetTxVoice>"_s;
    // The group of lesson 1001 shows 2 pairs but 1 phrase, as both items share 大小. Lesson 1002 has
    // an empty record and still gets a group, with zeros. The passed counts are already 0, because
    // the request carries the state after the reset.
    QTest::newRow("reset") << Tag::Reset << reply(QString())
                           << u"<user.DX_ResetDyTx><uid>ss-1</uid><id>201</id><group><firstletterid>1001</firstletterid>"
                              "<lxnr1totalcnt>2</lxnr1totalcnt><lxnr1passcnt>0</lxnr1passcnt>"
                              "<lxnr2totalcnt>1</lxnr2totalcnt><lxnr2passcnt>0</lxnr2passcnt></group>"
                              "<group><firstletterid>1002</firstletterid><lxnr1totalcnt>0</lxnr1totalcnt>"
                              "<lxnr1passcnt>0</lxnr1passcnt><lxnr2totalcnt>0</lxnr2totalcnt>"
                              "<lxnr2passcnt>0</lxnr2passcnt></group></user.DX_ResetDyTx>"_s;
    // The name contains an ampersand and a closing tag of its own element, which must be escaped
    // so that it stays text. The emoji and the trailing space must arrive unchanged.
    QTest::newRow("create a list, a hostile name") << Tag::AddCustom << reply(u"<prjid>77</prjid>"_s)
                                                   << u"<user.DX_AddCustomSetting4Tx><uid>ss-1</uid><id>201</id>"
                                                      "<prjname>A&amp;B&lt;/prjname&gt;😀 </prjname>"
                                                      "</user.DX_AddCustomSetting4Tx>"_s;
    QTest::newRow("delete a list") << Tag::DeleteCustom << reply(QString())
                                   << u"<user.DX_DelCustomSetting4Tx><uid>ss-1</uid><customid>5301</customid>"
                                      "</user.DX_DelCustomSetting4Tx>"_s;
}

void TestDictationRequests::wire()
{
    QFETCH(Tag, tag);
    QFETCH(QString, reply);
    QFETCH(QString, text);
    // The tag is taken from the expected text: everything before the first > with the leading <
    // dropped. For the first row that is user.DX_GetStudyList24Tx.
    const QString tagName = text.section(u'>', 0, 0).mid(1);
    // The reply is scripted before the request starts, so the service has it ready when the
    // request arrives.
    m_service->script(tagName, StandInReply::xml(reply));
    CallCounts *result = outcome();
    switch (tag) {
    case Tag::StudyList:
        start<Net_LL_Detail>(result->success(), result->failure());
        break;
    case Tag::Lesson:
        start<Net_LL_CourseExan>(0, 1, result->success(), result->failure());
        break;
    // This request takes its values from the struct and reports to no callback, so the counts in
    // result stay 0 for it. The braces give the struct a scope of its own inside the switch.
    case Tag::CourseCounts: {
        CoursePassNumData data;
        data.usersession = Var_Basic::User_Session;
        data.bookid = BookId;
        data.booksys = BookSys;
        data.courseid = 1002;
        data.coursewordpassnum = 4;
        data.coursewordtotalnum = 12;
        data.coursewordspassnum = 2;
        data.coursewordstotalnum = 6;
        start<Net_LL_ChangeCoursePassNum>(data);
        break;
    }
    case Tag::ChooseBook:
        // The constructor gets just the callbacks: which book is meant is read from the model, so
        // the place must be set first. The same holds for the mode and the open section below.
        V::LL_NowChoose_Book = 1;
        start<Net_LL_ChooseBook>(result->success(), result->failure());
        break;
    case Tag::Mode:
        V::LL_StudyDetail = 2;
        start<Net_LL_ChangeDoDetail>(result->success(), result->failure());
        break;
    case Tag::Open:
        V::LL_NowOpen = -1;
        start<Net_LL_ChangeOpen>();
        break;
    case Tag::ShowPass:
        start<Net_LL_ChangeShowPass>();
        break;
    case Tag::PracticeSet:
        start<Net_LL_ChangePracticeSet>();
        break;
    case Tag::Reset:
        // Both lessons are loaded beforehand. With one missing, the reset would first have to
        // download it, and the count of one API request at the end would not hold.
        setLoaded(0, 0, record(item(1, u"大"_s, u"大小"_s, 1) + item(2, u"小"_s, u"大小"_s, 0)));
        setLoaded(0, 1, record(QString()));
        start<Net_LL_ResetUnit>(0, result->success(), result->failure());
        break;
    case Tag::AddCustom:
        start<Net_LL_AddCustom>(u"A&B</prjname>😀 "_s, result->success(), result->failure());
        break;
    case Tag::DeleteCustom:
        start<Net_LL_DeleteCustom>(0, result->success(), result->failure());
        break;
    }
    QTRY_COMPARE_WITH_TIMEOUT(sent(tagName).size(), 1, WaitMs);
    QCOMPARE(sent(tagName).first().rawXml, text);
    // Reading the field back gives the original name, so the escaping loses nothing on the way.
    if (tag == Tag::AddCustom)
        QCOMPARE(TestSupport::field(sent(tagName).first(), u"prjname"_s), u"A&B</prjname>😀 "_s);
    QVERIFY(allAnswered());
    // Some of these requests were started without callbacks, so the row checks that nothing failed
    // and does not ask for a success.
    QCOMPARE(result->failures, 0);
    // Nothing else went to the API; a downloaded list's recordings follow on
    // the content host.
    const QList<RecordedRequest> all = m_service->requests();
    QCOMPARE(std::count_if(all.cbegin(), all.cend(),
                           [](const RecordedRequest &r) { return r.path == StandInService::apiPath(); }),
             1);
}

void TestDictationRequests::repair_data()
{
    // storedPass and storedTotal are lesson 1001's counts before the load. The unit's stored
    // counts stay at 4 of 14 in all rows, whatever the lesson's are.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("storedPass");
    QTest::addColumn<int>("storedTotal");
    QTest::addColumn<QString>("items");
    QTest::addColumn<QString>("counts"); // unit 0 after the load
    QTest::addColumn<QStringList>("update"); // the counts sent, none when empty

    const QStringList none;
    // The lesson gains 1 passed and 2 in total, and the unit moves by the same amounts: 4 + 1 = 5
    // and 14 + 2 = 16.
    QTest::newRow("character mode, 3 of 10 recounted 4 of 12")
        << 1 << 3 << 10 << pairedItems(12, 4) << u"5/16;4/12 1/4"_s
        << QStringList{u"uid=ss-1"_s, u"id=201"_s, u"sys=3"_s, u"customid="_s, u"firstletterid=1001"_s,
                       u"lxnr1totalcnt=12"_s, u"lxnr1passcnt=4"_s, u"lxnr2totalcnt=6"_s, u"lxnr2passcnt=2"_s};
    // In phrase mode the recount is 2 of 6 against a stored 4 of 12, so the unit drops to 4 - 2 =
    // 2 and 14 - 6 = 8. Adding up the lessons would give 3 of 10 instead, so this row shows that
    // the unit is moved by the difference.
    QTest::newRow("phrase mode compares the phrase counts")
        << 2 << 4 << 12 << pairedItems(12, 4) << u"2/8;2/6 1/4"_s
        << QStringList{u"uid=ss-1"_s, u"id=201"_s, u"sys=3"_s, u"customid="_s, u"firstletterid=1001"_s,
                       u"lxnr1totalcnt=12"_s, u"lxnr1passcnt=4"_s, u"lxnr2totalcnt=6"_s, u"lxnr2passcnt=2"_s};
    // The stored 4 of 12 matches the character count, so neither the lesson nor the unit changes.
    // That the phrase count is 2 of 6 makes no difference in this mode.
    QTest::newRow("agreeing counts send nothing, whatever the other mode")
        << 1 << 4 << 12 << pairedItems(12, 4) << u"4/14;4/12 1/4"_s << none;
    QTest::newRow("agreeing in phrase mode") << 2 << 2 << 6 << pairedItems(12, 4) << u"4/14;2/6 1/4"_s << none;
    // An empty lesson is a valid result and not a failure: the unit loses the stored 3 of 10 and
    // keeps 1 of 4 from the other lesson.
    QTest::newRow("no item repairs to 0")
        << 1 << 3 << 10 << QString() << u"1/4;0/0 1/4"_s
        << QStringList{u"uid=ss-1"_s, u"id=201"_s, u"sys=3"_s, u"customid="_s, u"firstletterid=1001"_s,
                       u"lxnr1totalcnt=0"_s, u"lxnr1passcnt=0"_s, u"lxnr2totalcnt=0"_s, u"lxnr2passcnt=0"_s};
}

void TestDictationRequests::repair()
{
    QFETCH(int, mode);
    QFETCH(int, storedPass);
    QFETCH(int, storedTotal);
    QFETCH(QString, items);
    QFETCH(QString, counts);
    QFETCH(QStringList, update);
    V::LL_StudyDetail = mode;
    V::LL_Unit_CoursePassNum[0][0] = storedPass;
    V::LL_Unit_CourseTotalNum[0][0] = storedTotal;
    m_service->script(u"user.DX_GetTx"_s, StandInReply::xml(reply(items)));

    // The callback writes into seen, a local, so the test has to wait for the callback before it
    // returns.
    CallCounts *result = outcome();
    QString seen;
    start<Net_LL_CourseExan>(0, 0, [result, &seen] {
        ++result->successes;
        // Stored and repaired before the caller hears.
        seen = unitCounts(0) + u" state " + QString::number(V::LL_Unit_CourseLoader.at(0).at(0));
    }, result->failure());
    // The state turns to Loading within the start itself, before any reply, which is how a second
    // loader for the same lesson notices the first.
    QCOMPARE(V::LL_Unit_CourseLoader.at(0).at(0), int(LoadState::Loading));
    QTRY_COMPARE_WITH_TIMEOUT(result->successes, 1, WaitMs);
    // The 2 at the end is the loader's state as read inside the success callback.
    QCOMPARE(seen, counts + u" state 2");
    const auto lesson = V::courseData(0, 0);
    QVERIFY(lesson);
    // The record keeps all downloaded items. Duplicates fall together in the counts and not in the
    // record.
    QCOMPARE(lesson->examnum, items.count(u"<item>"_s));

    // An update would go out after the download, so all exchanges have to end before its absence
    // means anything.
    QVERIFY(allAnswered());
    const QList<RecordedRequest> updates = sent(u"user.DX_UpdTxCnt"_s);
    if (update.isEmpty()) {
        QCOMPARE(updates.size(), 0);
    } else {
        QCOMPARE(updates.size(), 1);
        QCOMPARE(TestSupport::fieldLines(updates.first()), update);
    }
    // The counts are read once more after the update was answered, to show that its reply does not
    // shift them a second time.
    QCOMPARE(unitCounts(0), counts);
}

void TestDictationRequests::loadedAnswersAtOnce()
{
    // This record would recount to 0 of 1 against the stored 1 of 4, so a repair would be visible
    // in the counts checked at the end.
    const auto lesson = record(item(1, u"大"_s, u"大小"_s, 0));
    setLoaded(0, 1, lesson);
    CallCounts *result = outcome();
    start<Net_LL_CourseExan>(0, 1, result->success(), result->failure());
    // There is no waiting here: the callback has to run within the start call, as nothing needs to
    // be fetched.
    QCOMPARE(result->successes, 1);
    QCOMPARE(result->failures, 0);
    QVERIFY(allAnswered());
    QVERIFY(m_service->requests().isEmpty());
    QCOMPARE(V::courseData(0, 1), lesson);
    QCOMPARE(unitCounts(0), u"4/14;3/10 1/4"_s); // no repair without a download
}

void TestDictationRequests::twoLoadersOneRequest()
{
    // Ten items with 3 passed agree with the stored 3 of 10, so no update request mixes into this
    // test.
    m_service->script(u"user.DX_GetTx"_s, StandInReply::xml(reply(pairedItems(10, 3))));
    CallCounts *first = outcome();
    CallCounts *second = outcome();
    start<Net_LL_CourseExan>(0, 0, first->success(), first->failure());
    // The second loader finds the lesson in state Loading and waits instead of sending a request
    // of its own.
    start<Net_LL_CourseExan>(0, 0, second->success(), second->failure());
    // The waiter looks at the state on frames, so several are run to show that it stays quiet
    // while the reply is still out.
    TestSupport::frames(m_stage.get(), 3);
    QCOMPARE(second->calls(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(first->successes, 1, WaitMs);
    QCOMPARE(second->calls(), 0); // only on a frame after the reply
    const auto stored = V::courseData(0, 0);
    TestSupport::frames(m_stage.get());
    QCOMPARE(second->successes, 1);
    // The waiter is answered with the record the first loader stored and does not replace it, so
    // both callers work on the same object.
    QCOMPARE(V::courseData(0, 0), stored);
    QVERIFY(allAnswered());
    QCOMPARE(sent(u"user.DX_GetTx"_s).size(), 1);
}

void TestDictationRequests::waiterSendsWhenFirstFails()
{
    // The refusal is used up by the first request, and the second one then gets the lasting reply
    // with the lesson.
    m_service->scriptOnce(u"user.DX_GetTx"_s, StandInReply::refused(u"busy"_s));
    m_service->script(u"user.DX_GetTx"_s, StandInReply::xml(reply(pairedItems(10, 3))));
    CallCounts *first = outcome();
    CallCounts *second = outcome();
    start<Net_LL_CourseExan>(0, 0, first->success(), first->failure());
    start<Net_LL_CourseExan>(0, 0, second->success(), second->failure());
    QTRY_COMPARE_WITH_TIMEOUT(first->failures, 1, WaitMs);
    // The failing loader has to put the state back. If it stayed at Loading, the waiter would wait
    // for a reply that never comes.
    QCOMPARE(V::LL_Unit_CourseLoader.at(0).at(0), int(LoadState::NotLoaded));
    // The failure goes to the first caller alone. The waiter has not been told anything and tries
    // for itself on the next frame.
    QCOMPARE(second->calls(), 0);
    TestSupport::frames(m_stage.get());
    QCOMPARE(V::LL_Unit_CourseLoader.at(0).at(0), int(LoadState::Loading)); // the waiter's own request
    QTRY_COMPARE_WITH_TIMEOUT(second->successes, 1, WaitMs);
    QCOMPARE(second->failures, 0);
    QVERIFY(V::courseData(0, 0));
    QCOMPARE(sent(u"user.DX_GetTx"_s).size(), 2);
}

void TestDictationRequests::failedLoadStoresNothing()
{
    // A reply that cannot be read counts as a failure like a refusal, and must leave the lesson
    // open for another try.
    m_service->script(u"user.DX_GetTx"_s, StandInReply::garbage());
    CallCounts *result = outcome();
    start<Net_LL_CourseExan>(0, 0, result->success(), result->failure());
    QTRY_COMPARE_WITH_TIMEOUT(result->failures, 1, WaitMs);
    QCOMPARE(result->successes, 0);
    QCOMPARE(V::LL_Unit_CourseLoader.at(0).at(0), int(LoadState::NotLoaded));
    QVERIFY(!V::courseData(0, 0));
    QVERIFY(allAnswered());
    // The recount must not run without a record. Taking the missing lesson for an empty one would
    // send zeros and wipe the stored counts.
    QVERIFY(sent(u"user.DX_UpdTxCnt"_s).isEmpty());
    QCOMPARE(unitCounts(0), u"4/14;3/10 1/4"_s);
}

void TestDictationRequests::lessonOfAnotherBook_data()
{
    // Both cases matter because the loader addresses the lesson by its place. After a change of
    // list, the same place may belong to another book or to another lesson of the same book.
    QTest::addColumn<bool>("otherBook"); // else another lesson at the same place

    QTest::newRow("another book chosen") << true;
    QTest::newRow("another lesson at that place") << false;
}

void TestDictationRequests::lessonOfAnotherBook()
{
    QFETCH(bool, otherBook);
    m_service->script(u"user.DX_GetTx"_s, StandInReply::xml(reply(pairedItems(12, 4))));
    CallCounts *result = outcome();
    // The request is sent for lesson 1001 of book 201, and the model is changed while it is out.
    start<Net_LL_CourseExan>(0, 0, result->success(), result->failure());
    // The new list came in before the reply, as a change of book's does.
    if (otherBook)
        V::LL_BookId = 202;
    else
        V::LL_Unit_CourseId[0][0] = 1099;
    // A new list comes in unloaded, so the state no longer says Loading when the old reply
    // arrives.
    V::LL_Unit_CourseLoader[0][0] = LoadState::NotLoaded;
    QTRY_COMPARE_WITH_TIMEOUT(result->failures, 1, WaitMs);
    QCOMPARE(result->successes, 0);
    // The old lesson must not be stored under the new one's place. The caller hears a failure,
    // though the reply itself was good.
    QVERIFY(!V::courseData(0, 0));
    QCOMPARE(V::LL_Unit_CourseLoader.at(0).at(0), int(LoadState::NotLoaded));
    QCOMPARE(unitCounts(0), u"4/14;3/10 1/4"_s);
    QVERIFY(allAnswered());
    // The recount of 4 of 12 belongs to the former lesson, so it must not be sent either.
    QVERIFY(sent(u"user.DX_UpdTxCnt"_s).isEmpty());
}

void TestDictationRequests::waiterForAnotherBook()
{
    // The first request stays open throughout, so what the waiter does comes from the change in
    // the model and not from a reply.
    m_service->script(u"user.DX_GetTx"_s, StandInReply::neverAnswer());
    CallCounts *first = outcome();
    CallCounts *waiter = outcome();
    // The first loader gets the stage's root as its context, so it can be ended later by
    // destroying the stage.
    start<Net_LL_CourseExan>(0, 0, first->success(), first->failure(), m_stage->root());
    start<Net_LL_CourseExan>(0, 0, waiter->success(), waiter->failure());
    V::LL_BookId = 202;
    // The waiter sees that the lesson is no longer loading, which would normally make it send a
    // request. Since the book has changed too, it must give up instead.
    V::LL_Unit_CourseLoader[0][0] = LoadState::NotLoaded;
    TestSupport::frames(m_stage.get());
    QCOMPARE(waiter->failures, 1);
    QCOMPARE(waiter->successes, 0);
    QCOMPARE(V::LL_Unit_CourseLoader.at(0).at(0), int(LoadState::NotLoaded));
    // Just the first loader's request reaches the service. It is waited for because sending takes
    // some time.
    QTRY_COMPARE_WITH_TIMEOUT(sent(u"user.DX_GetTx"_s).size(), 1, WaitMs);
    // The first goes with its context; its exchange ends at the time-out.
    m_stage.reset();
    QVERIFY(waitEnded(WaitMs));
    // A loader whose context is gone must call neither callback, even when its exchange later
    // times out.
    QCOMPARE(first->calls(), 0);
}

void TestDictationRequests::noChosenBook_data()
{
    QTest::addColumn<int>("chosen");

    // Place -1 lies before the list and 5 past its two books. Neither may be used as an index.
    QTest::newRow("none chosen") << -1;
    QTest::newRow("past the books") << 5;
}

void TestDictationRequests::noChosenBook()
{
    QFETCH(int, chosen);
    V::LL_NowChoose_Book = chosen;
    m_service->script(u"user.DX_GetTx"_s, StandInReply::xml(reply(pairedItems(12, 4))));
    CallCounts *result = outcome();
    start<Net_LL_CourseExan>(0, 0, result->success(), result->failure());
    QTRY_COMPARE_WITH_TIMEOUT(result->successes, 1, WaitMs);
    // The counts are repaired in the model all the same: 3 of 10 becomes 4 of 12, and the unit
    // moves from 4 of 14 to 5 of 16.
    QCOMPARE(unitCounts(0), u"5/16;4/12 1/4"_s);
    QVERIFY(allAnswered());
    // Without a book at the chosen place the repair stays local, and no update request goes out.
    QVERIFY(sent(u"user.DX_UpdTxCnt"_s).isEmpty());
}

void TestDictationRequests::reset_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("secondLoaded"); // else loaded by the reset
    QTest::addColumn<QString>("counts");
    QTest::addColumn<QStringList>("records"); // each lesson's pass:record after
    QTest::addColumn<QList<QStringList>>("groups");

    const QStringList first{u"uid=ss-1"_s, u"id=201"_s};
    // Lesson 1001 has three pairs but two phrases, as 大 and 小 share 大小 and 人 has 人们.
    const QStringList lesson1{u"firstletterid=1001"_s, u"lxnr1totalcnt=3"_s, u"lxnr1passcnt=0"_s,
                              u"lxnr2totalcnt=2"_s, u"lxnr2passcnt=0"_s};
    const QStringList lesson2{u"firstletterid=1002"_s, u"lxnr1totalcnt=1"_s, u"lxnr1passcnt=0"_s,
                              u"lxnr2totalcnt=1"_s, u"lxnr2passcnt=0"_s};
    // After the reset each item is not passed and has a 2 for each of its two characters, whatever
    // its record held before.
    const QStringList records{u"0:2,2 0:2,2 0:2,2"_s, u"0:2,2"_s};
    // The unit's total is taken anew from its lessons, 3 + 1 = 4, instead of keeping the stored
    // 14.
    QTest::newRow("character mode") << 0 << 1 << true << u"0/4;0/3 0/1"_s << records
                                    << QList<QStringList>{lesson1, lesson2};
    // In phrase mode the unit's total is 2 + 1 = 3. The groups sent are the same as in character
    // mode, since they carry both modes' counts.
    QTest::newRow("phrase mode, a lesson loaded first") << 0 << 2 << false << u"0/3;0/2 0/1"_s << records
                                                        << QList<QStringList>{lesson1, lesson2};
    // A unit without lessons is still reset: its stored 2 of 5 becomes 0 of 0, and the request
    // goes out without any group.
    QTest::newRow("a unit without lessons") << 1 << 1 << true << u"0/0;"_s << QStringList{} << QList<QStringList>{};
}

void TestDictationRequests::reset()
{
    QFETCH(int, unit);
    QFETCH(int, mode);
    QFETCH(bool, secondLoaded);
    QFETCH(QString, counts);
    QFETCH(QStringList, records);
    QFETCH(QList<QStringList>, groups);
    V::LL_StudyDetail = mode;
    // A record shorter than its phrase is made whole; one wrong for each
    // character.
    setLoaded(0, 0, record(item(1, u"大"_s, u"大小"_s, 1, u"1,1"_s) + item(2, u"小"_s, u"大小"_s, 1, u"1"_s)
                           + item(3, u"人"_s, u"人们"_s, 0, u"0,1,2"_s, u"rén"_s)));
    const QString second = item(4, u"山"_s, u"山水"_s, 1, u"1,2"_s);
    // In the other case lesson 1002 stays unloaded, and the reset has to fetch it before it can
    // count its items.
    if (secondLoaded)
        setLoaded(0, 1, record(second));
    else
        m_service->script(u"user.DX_GetTx"_s, StandInReply::xml(reply(second)));
    m_service->script(u"user.DX_ResetDyTx"_s, StandInReply::success());

    CallCounts *result = outcome();
    start<Net_LL_ResetUnit>(unit, result->success(), result->failure());
    // The caller is never answered from within the start, not even for a unit without lessons.
    // Code after the start can rely on running first.
    QCOMPARE(result->calls(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(result->successes, 1, WaitMs);
    QCOMPARE(result->failures, 0);
    // For the loaded rows the stored counts never matched these records, so the totals here can
    // come just from the recount.
    QCOMPARE(unitCounts(unit), counts);
    QStringList after;
    for (int c = 0; c < V::LL_Unit_CourseNum.at(unit); ++c)
        after.append(passes(*V::courseData(unit, c)));
    QCOMPARE(after, records);
    // The missing lesson is fetched once. Lessons that are already loaded cause no download.
    QCOMPARE(sent(u"user.DX_GetTx"_s).size(), secondLoaded ? 0 : 1);
    const QList<RecordedRequest> resets = sent(u"user.DX_ResetDyTx"_s);
    QCOMPARE(resets.size(), 1);
    QStringList own;
    // The fields outside the groups are compared on their own, and the groups below in the order
    // sent, which must be the order of the lessons.
    for (const auto &field : TestSupport::fieldsWithout(resets.first(), u"group"_s))
        own.append(field.first + u'=' + field.second);
    QCOMPARE(own, (QStringList{u"uid=ss-1"_s, u"id=201"_s}));
    QList<QStringList> sentGroups;
    for (const TestSupport::Fields &group : TestSupport::groups(resets.first(), u"group"_s)) {
        QStringList lines;
        for (const auto &field : group)
            lines.append(field.first + u'=' + field.second);
        sentGroups.append(lines);
    }
    QCOMPARE(sentGroups, groups);
    // The other unit is left alone.
    QCOMPARE(unitCounts(1 - unit), unit == 0 ? u"2/5;"_s : u"4/14;3/10 1/4"_s);
}

void TestDictationRequests::resetWithFailingLesson()
{
    // The first lesson is loaded and could be reset, while the second one must be fetched and is
    // refused.
    setLoaded(0, 0, record(item(1, u"大"_s, u"大小"_s, 1, u"1,1"_s)));
    m_service->script(u"user.DX_GetTx"_s, StandInReply::refused(u"busy"_s));
    CallCounts *result = outcome();
    start<Net_LL_ResetUnit>(0, result->success(), result->failure());
    QTRY_COMPARE_WITH_TIMEOUT(result->failures, 1, WaitMs);
    QCOMPARE(result->successes, 0);
    // Nothing is changed until all lessons are there, so the first record still has its pass and
    // its 1,1.
    QCOMPARE(passes(*V::courseData(0, 0)), u"1:1,1"_s);
    QVERIFY(!V::courseData(0, 1));
    QCOMPARE(unitCounts(0), u"4/14;3/10 1/4"_s);
    QVERIFY(allAnswered());
    QCOMPARE(sent(u"user.DX_GetTx"_s).size(), 1);
    // The service must not be told of a reset that did not take place.
    QVERIFY(sent(u"user.DX_ResetDyTx"_s).isEmpty());
}

void TestDictationRequests::failedReset()
{
    // The second item has no cyrecord and starts as 0,0. Putting it back must give that again, not
    // the 2,2 of the reset.
    const auto first = record(item(1, u"大"_s, u"大小"_s, 1, u"1,1"_s) + item(2, u"小"_s, u"大小"_s, 0));
    const auto second = record(item(4, u"山"_s, u"山水"_s, 1, u"1,2"_s));
    setLoaded(0, 0, first);
    setLoaded(0, 1, second);
    m_service->script(u"user.DX_ResetDyTx"_s, StandInReply::refused(u"busy"_s));
    CallCounts *result = outcome();
    QString seen;
    // The counts are read inside the failure callback, so the model must be put back before the
    // caller hears and not some time after.
    start<Net_LL_ResetUnit>(0, result->success(), [result, &seen] {
        ++result->failures;
        seen = unitCounts(0);
    });
    // Reset while the request is out, as the server is to have it.
    QTRY_COMPARE_WITH_TIMEOUT(sent(u"user.DX_ResetDyTx"_s).size(), 1, WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(result->failures, 1, WaitMs);
    QCOMPARE(result->successes, 0);
    QCOMPARE(seen, u"4/14;3/10 1/4"_s);
    QCOMPARE(unitCounts(0), u"4/14;3/10 1/4"_s);
    // The lesson still holds the same record object, so others who keep a pointer to it see the
    // restored values.
    QCOMPARE(V::courseData(0, 0), first);
    // Both the pass flags and the per-character records come back, in both lessons.
    QCOMPARE(passes(*first), u"1:1,1 0:0,0"_s);
    QCOMPARE(passes(*second), u"1:1,2"_s);
}

void TestDictationRequests::modeCounters()
{
    const auto lesson = record(item(1, u"大"_s, u"大小"_s, 1));
    setLoaded(0, 0, lesson);
    // The second custom list has no counterpart in the reply below and shows what happens to
    // entries the reply does not mention.
    V::LL_Custom_Num = 2;
    V::LL_Custom_Id = {5301, 5302};
    V::LL_Custom_PassNum = {1, 2};
    V::LL_Custom_TotalNum = {6, 7};
    // The caller sets the new mode before the request, which reads it from the model.
    V::LL_StudyDetail = 2;
    // Unit 0 with its first lesson only, one custom list, and a unit the
    // model does not hold.
    m_service->script(u"user.DX_SetTxLxnr"_s,
                      StandInReply::xml(reply(
                          u"<passcnt>5</passcnt><totalcnt>8</totalcnt>"
                          "<dy><dypasscnt>6</dypasscnt><dytotalcnt>9</dytotalcnt>"
                          "<firstletter><passcnt>2</passcnt><totalcnt>3</totalcnt></firstletter></dy>"
                          "<dy><dypasscnt>1</dypasscnt><dytotalcnt>1</dytotalcnt></dy>"
                          "<dy><dypasscnt>7</dypasscnt><dytotalcnt>7</dytotalcnt></dy>"
                          "<custom><passcnt>0</passcnt><cnt>4</cnt></custom>"_s)));
    CallCounts *result = outcome();
    start<Net_LL_ChangeDoDetail>(result->success(), result->failure());
    QTRY_COMPARE_WITH_TIMEOUT(result->successes, 1, WaitMs);
    // The passcnt and totalcnt directly under the root are those of the wrong-word book. The same
    // names inside a firstletter or custom element belong to that lesson or list.
    QCOMPARE(V::LL_Wrong_PassNum, 5);
    QCOMPARE(V::LL_Wrong_TotalNum, 8);
    // Counts are matched by place: the unit and its first lesson take the new values, while the
    // second lesson, absent from the reply, keeps 1 of 4.
    QCOMPARE(unitCounts(0), u"6/9;2/3 1/4"_s);
    QCOMPARE(unitCounts(1), u"1/1;"_s);
    // The third unit in the reply is ignored. Adding it would leave the unit lists longer than
    // LL_Unit_Num.
    QCOMPARE(V::LL_Unit_PassNum.size(), 2);
    // The first list takes 0 of 4 from the reply and the second keeps its 2 of 7.
    QCOMPARE(V::LL_Custom_PassNum, (QList<int>{0, 2}));
    QCOMPARE(V::LL_Custom_TotalNum, (QList<int>{4, 7}));
    // The words hold both modes: the record stays.
    QCOMPARE(V::courseData(0, 0), lesson);
    QCOMPARE(V::LL_StudyDetail, 2);
}

void TestDictationRequests::failedModeSwitch()
{
    m_service->script(u"user.DX_SetTxLxnr"_s, StandInReply::refused(u"busy"_s));
    CallCounts *result = outcome();
    V::LL_StudyDetail = 2;
    start<Net_LL_ChangeDoDetail>(result->success(), result->failure());
    QTRY_COMPARE_WITH_TIMEOUT(result->failures, 1, WaitMs);
    // After a refusal the wrong-word, unit, lesson and custom counts are still those of setModel.
    // The mode itself was set by the caller and is not checked here.
    QCOMPARE(V::LL_Wrong_PassNum, 1);
    QCOMPARE(unitCounts(0), u"4/14;3/10 1/4"_s);
    QCOMPARE(V::LL_Custom_PassNum, (QList<int>{1}));
}

void TestDictationRequests::chooseBook()
{
    // The former book has a loaded lesson at place 0, 0, and the new list has a lesson there too.
    // The old record must not show up under it.
    setLoaded(0, 0, record(item(1, u"大"_s, u"大小"_s, 1)));
    V::LL_WrongExam_Num = 1;
    V::LL_WrongExam_Word = {u"大"_s};
    V::LL_WrongExam_Words = {u"大小"_s};
    V::LL_WrongExam_Pass = {0};
    Var_Net::Net_LL_Wrong_Success = LoadState::Loaded;
    // The chosen place moves ahead of the request, while LL_BookId changes when the reply comes
    // in.
    V::LL_NowChoose_Book = 1;
    m_service->script(u"user.DX_AddModel4Tx"_s,
                      StandInReply::xml(reply(
                          u"<modelid>202</modelid><lxnr>2</lxnr><open>0</open><passcnt>0</passcnt><totalcnt>0</totalcnt>"
                          "<dy><dyid>21</dyid><dyname>第一单元</dyname><dypasscnt>0</dypasscnt><dytotalcnt>6</dytotalcnt>"
                          "<firstletter><firstletterid>2001</firstletterid><name>场景歌</name><passcnt>0</passcnt>"
                          "<totalcnt>6</totalcnt></firstletter></dy>"
                          "<item><id>201</id><name>人教版二年级上册</name><sys>3</sys><cls>0</cls><add>0</add></item>"
                          "<item><id>202</id><name>苏教版二年级上册</name><sys>1</sys><cls>0</cls><add>1</add></item>"_s)));
    CallCounts *result = outcome();
    // The start value -1 cannot come from the model, so the 0 expected later proves that the
    // callback read it.
    int wrongSeen = -1;
    start<Net_LL_ChooseBook>([result, &wrongSeen] {
        ++result->successes;
        wrongSeen = V::LL_WrongExam_Num;
    }, result->failure());
    QTRY_COMPARE_WITH_TIMEOUT(result->successes, 1, WaitMs);
    QCOMPARE(V::LL_BookId, 202);
    // The chosen place is 1 in the new list as well, where book 202 is the one marked with add 1.
    QCOMPARE(V::LL_NowChoose_Book, 1);
    // The mode comes from the reply's lxnr, 2, and replaces the 1 set before.
    QCOMPARE(V::LL_StudyDetail, 2);
    QCOMPARE(V::LL_Unit_Num, 1);
    QCOMPARE(V::LL_Unit_CourseId.at(0), (QList<int>{2001}));
    QVERIFY(!V::courseData(0, 0));
    QCOMPARE(V::LL_Unit_CourseLoader.at(0).at(0), int(LoadState::NotLoaded));
    // The reply has no custom element, so the former book's custom list is gone by count.
    QCOMPARE(V::LL_Custom_Num, 0);
    QCOMPARE(V::LL_NowShow_Y, Var_LanguageListen::NoShowY);
    // The former book's wrong words go before the caller hears, so nothing
    // counts them.
    QCOMPARE(wrongSeen, 0);
    // The state goes back to NotLoaded, so the emptied book is not taken for the new book's loaded
    // one.
    QCOMPARE(Var_Net::Net_LL_Wrong_Success, int(LoadState::NotLoaded));
}

void TestDictationRequests::failedChoice()
{
    const auto lesson = record(item(1, u"大"_s, u"大小"_s, 1));
    setLoaded(0, 0, lesson);
    V::LL_WrongExam_Num = 1;
    Var_Net::Net_LL_Wrong_Success = LoadState::Loaded;
    V::LL_NowChoose_Book = 1;
    // The connection breaks off without a reply, so nothing is known about the new book.
    m_service->script(u"user.DX_AddModel4Tx"_s, StandInReply::dropConnection());
    CallCounts *result = outcome();
    start<Net_LL_ChooseBook>(result->success(), result->failure());
    QTRY_COMPARE_WITH_TIMEOUT(result->failures, 1, WaitMs);
    // The old book stays whole: its id, units, loaded lesson and wrong-word book. Clearing any of
    // them before the reply would leave the model with neither book.
    QCOMPARE(V::LL_BookId, BookId);
    QCOMPARE(V::LL_Unit_Num, 2);
    QCOMPARE(V::courseData(0, 0), lesson);
    QCOMPARE(V::LL_WrongExam_Num, 1);
    QCOMPARE(Var_Net::Net_LL_Wrong_Success, int(LoadState::Loaded));
}

void TestDictationRequests::nothingAtThatPlace_data()
{
    QTest::addColumn<bool>("deletion"); // else a choice of book
    QTest::addColumn<int>("place");

    // A list behind the count is left over, maybe another book's.
    QTest::newRow("delete a left-over list") << true << 1;
    QTest::newRow("delete before the first list") << true << -1;
    // The model has two books, at places 0 and 1, so 2 is the first place past them.
    QTest::newRow("choose past the books") << false << 2;
    QTest::newRow("choose no book") << false << -1;
}

void TestDictationRequests::nothingAtThatPlace()
{
    QFETCH(bool, deletion);
    QFETCH(int, place);
    // The second id lies behind LL_Custom_Num, which is 1. Place 1 is a valid index of the list
    // but not a custom list, so the check has to use the count and not the size.
    V::LL_Custom_Id = {5301, 4400};
    CallCounts *result = outcome();
    if (deletion) {
        start<Net_LL_DeleteCustom>(place, result->success(), result->failure());
    } else {
        V::LL_NowChoose_Book = place;
        start<Net_LL_ChooseBook>(result->success(), result->failure());
    }
    // The failure comes later and not from within the start, so a caller can finish its own setup
    // first.
    QCOMPARE(result->calls(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(result->failures, 1, WaitMs);
    QCOMPARE(result->successes, 0);
    QVERIFY(allAnswered());
    // The place is checked before anything is sent. The id 4400 must not reach the service.
    QVERIFY(m_service->requests().isEmpty());
    QCOMPARE(V::LL_BookId, BookId);
    QCOMPARE(V::LL_Custom_Num, 1);
}

void TestDictationRequests::addCustom()
{
    // Entries behind the count are left over from a longer list.
    V::LL_Custom_Id = {5301, 9999};
    V::LL_Custom_Name = {u"我的易错字"_s, u"旧"_s};
    V::LL_Custom_PassNum = {1, 9};
    V::LL_Custom_TotalNum = {6, 9};
    V::LL_Custom_Data = {nullptr, nullptr};
    V::LL_Custom_Loader = {0, 0};
    m_service->script(u"user.DX_AddCustomSetting4Tx"_s, StandInReply::success(u"<prjid>77</prjid>"_s));
    CallCounts *result = outcome();
    // The trailing space is part of the name and is expected back unchanged in the model.
    start<Net_LL_AddCustom>(u"新词 "_s, result->success(), result->failure());
    QTRY_COMPARE_WITH_TIMEOUT(result->successes, 1, WaitMs);
    QCOMPARE(V::LL_Custom_Num, 2);
    // The new list goes to the front and the existing one moves to place 1. Just the first two
    // entries are compared, since what lies behind the count has no meaning.
    QCOMPARE(V::LL_Custom_Id.mid(0, 2), (QList<int>{77, 5301}));
    QCOMPARE(V::LL_Custom_Name.mid(0, 2), (QStringList{u"新词 "_s, u"我的易错字"_s}));
    QCOMPARE(V::LL_Custom_PassNum.mid(0, 2), (QList<int>{0, 1}));
    QCOMPARE(V::LL_Custom_TotalNum.mid(0, 2), (QList<int>{0, 6}));
    // The new list is marked Loaded at once, as it is known to be empty. The older list keeps its
    // own state at its new place.
    QCOMPARE(V::LL_Custom_Loader.mid(0, 2), (QList<int>{LoadState::Loaded, LoadState::NotLoaded}));
    const auto made = V::LL_Custom_Data.at(0);
    // Loaded requires a record, so an empty one is stored with it. The checks below see that its
    // lists are empty as well.
    QVERIFY(made);
    QCOMPARE(made->examnum, 0);
    QVERIFY(made->examid.isEmpty() && made->examwordsoundaddress.isEmpty());
    QCOMPARE(made->classexamnum, 0);
    QVERIFY(!V::LL_Custom_Data.at(1));
}

void TestDictationRequests::failedCreation_data()
{
    QTest::addColumn<StandInReply>("answer");

    // A reply can report success and still give no usable id. Without one the list could be
    // neither opened nor deleted later, so it counts as a failure.
    QTest::newRow("no prjid") << StandInReply::success();
    QTest::newRow("prjid not a number") << StandInReply::success(u"<prjid>x</prjid>"_s);
    // 0 is also what a missing number would read as, so it is not accepted as an id.
    QTest::newRow("prjid 0") << StandInReply::success(u"<prjid>0</prjid>"_s);
    QTest::newRow("refused") << StandInReply::refused(u"名称已存在"_s);
}

void TestDictationRequests::failedCreation()
{
    QFETCH(StandInReply, answer);
    m_service->script(u"user.DX_AddCustomSetting4Tx"_s, answer);
    CallCounts *result = outcome();
    start<Net_LL_AddCustom>(u"新词"_s, result->success(), result->failure());
    QTRY_COMPARE_WITH_TIMEOUT(result->failures, 1, WaitMs);
    QCOMPARE(result->successes, 0);
    // The lists are checked as a whole, not just the count, so an entry put in before the id was
    // checked would show.
    QCOMPARE(V::LL_Custom_Num, 1);
    QCOMPARE(V::LL_Custom_Id, (QList<int>{5301}));
    QCOMPARE(V::LL_Custom_Name, (QStringList{u"我的易错字"_s}));
    QCOMPARE(V::LL_Custom_Loader, (QList<int>{LoadState::NotLoaded}));
}

// As the test class with Q_OBJECT is declared in this source file, its generated .moc file is
// included at the end.
QUELVA_TEST_MAIN(TestDictationRequests)
#include "tst_dictation_requests.moc"
