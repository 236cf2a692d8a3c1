// The batches of a wrong-word book run and of a unit review: the request on
// the wire, the run set they fill from the reply, the recordings the book's
// batch loads before it reports and the ones a review takes over from the
// unit's lessons; an empty batch and a failed one.
#include "LanguageListen/DictationListRecord.h"
#include "LanguageListen/Net/Net_LL_ReviewExam.h"
#include "LanguageListen/Net/Net_LL_WrongExam.h"
#include "LanguageListen/RecordingAddress.h"
#include "LanguageListen/RecordingState.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Platform/Sound.h"
#include "Public/Var/LoadState.h"
#include "standin/StandInService.h"
#include "support/CallCounts.h"
#include "support/ListRunModel.h"
#include "support/RequestFixture.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"

#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Each request gets two seconds, while the tests wait ten times as long, because a book batch runs
// its own request and then one for each recording before it reports.
constexpr int TimeoutMs = 2000;
constexpr int WaitMs = TimeoutMs * 10;

using V = Var_LanguageListen;

// The tags serve twice: they pick the request a scripted reply answers, and wire() finds the root
// element of the sent text under the same name.
const QString WrongTag = u"user.CT_GetTopicsTxExc"_s;
const QString ReviewTag = u"user.DX_DyTopics4Tx"_s;

// 208 bytes in all. The zeros are added by count, since a plain C string would end at the first of
// them, and the tests compare the loaded bytes whole.
const QByteArray Mp3 = QByteArray::fromHex("fff3400400000000") + QByteArray(200, '\0');

enum class Batch { WrongBook, Review };

// One entry of a scripted batch reply. The phrase comes before the reading in the parameters, but
// after it in the XML. Nothing is escaped, so the texts must hold no markup characters.
QString item(int id, int sys, const QString &word, const QString &ciyu, const QString &pinyin, int pass,
             const QString &record)
{
    // The id fills %1 first, then the three texts go in together as %2 to %4, so word, pinyin and
    // ciyu must stay in that order; pass, sys and record take %5 to %7.
    return u"<item><topicid>%1</topicid><word>%2</word><pinyin>%3</pinyin><ciyu>%4</ciyu><pass>%5</pass>"
           "<sys>%6</sys><cyrecord>%7</cyrecord></item>"_s.arg(id).arg(word, pinyin, ciyu).arg(pass).arg(sys).arg(record);
}

// Each run-set item as "id/sys word reading|others phrase pass:record", joined by " | ".
QString runSet()
{
    // Reads up to LL_Exam_Num and not to the end of the lists, which may be longer: an empty batch
    // sets the count to 0 and leaves the old entries in place.
    QStringList texts;
    for (int i = 0; i < V::LL_Exam_Num; ++i) {
        QStringList record;
        for (int mark : V::LL_Exam_PassResult.at(i))
            record << QString::number(mark);
        // With id 8, sys 0, 人, rén, no other reading, pass 1 and record 2 this gives "8/0 人 rén| 人
        // 1:2". The bar stays even when nothing follows it.
        texts << u"%1/%2 %3 %4|%5 %6 %7:%8"_s.arg(V::LL_Exam_Id.at(i))
                     .arg(V::LL_Exam_Sys.at(i))
                     .arg(V::LL_Exam_Word.at(i), V::LL_Exam_Pinyin.at(i), V::LL_Exam_Pinyin_Other.at(i),
                          V::LL_Exam_Words.at(i))
                     .arg(V::LL_Exam_Pass.at(i))
                     .arg(record.join(u','));
    }
    return texts.join(u" | "_s);
}

// The run set's recording states as "character/phrase" per item.
QStringList states()
{
    // In these tests 1 stands for a recording that was loaded, 2 for one given up and 0 for one
    // that nobody has loaded.
    QStringList texts;
    for (int i = 0; i < V::LL_Exam_Num; ++i)
        texts << u"%1/%2"_s.arg(V::LL_Exam_WordSound_Success.at(i)).arg(V::LL_Exam_WordsSound_Success.at(i));
    return texts;
}

// Every call makes a new object, so two sounds with the same text are still told apart when the
// pointers are compared.
std::shared_ptr<Sound> sound(const char *bytes)
{
    return std::make_shared<Sound>(QByteArray(bytes));
}

// A lesson record of these items, each with its own two sounds in the
// states given as "character/phrase".
std::shared_ptr<DictationListRecord> lesson(const QList<std::pair<DictationItem, QString>> &items)
{
    // Append comes first for each item: it raises examnum, and the four writes by index below need
    // the place it has made.
    auto record = std::make_shared<DictationListRecord>();
    for (const auto &[each, loaded] : items) {
        record->append(each);
        const int at = record->examnum - 1;
        record->examwordsound[at] = sound("character");
        // "1/2" splits into 1 for the character and 2 for the phrase. The sound itself is set in
        // either case, so an item given up or not loaded still holds one here.
        record->examwordsoundsuccess[at] = loaded.section(u'/', 0, 0).toInt();
        record->examwordssound[at] = sound("phrase");
        record->examwordssoundsuccess[at] = loaded.section(u'/', 1, 1).toInt();
    }
    return record;
}

// The reading is the same for every word, because the review tests expect the readings of the
// reply. The phrase's length sets the marks: 小蝌蚪 starts with three zeros.
DictationItem word(int id, int sys, const QString &character, const QString &phrase)
{
    DictationItem made;
    made.topicid = id;
    made.sys = sys;
    made.word = character;
    made.ciyu = phrase;
    made.pinyin = u"a"_s;
    made.passResult = QList<int>(phrase.size(), 0);
    return made;
}

// Unit 0 of the list model as three lessons, the first not downloaded.
void threeLessonUnit(std::shared_ptr<DictationListRecord> second, std::shared_ptr<DictationListRecord> third)
{
    // The outer list has one entry per unit and the inner one an entry per lesson. All the inner
    // lists must keep three entries, as they are read by the same lesson index.
    V::LL_Unit_CourseNum = {3};
    V::LL_Unit_CourseId = {{1001, 1002, 1003}};
    V::LL_Unit_CourseName = {{u"一"_s, u"二"_s, u"三"_s}};
    V::LL_Unit_CoursePassNum = {{0, 0, 0}};
    V::LL_Unit_CourseTotalNum = {{1, 1, 1}};
    V::LL_Unit_CourseData = {{nullptr, std::move(second), std::move(third)}};
    // The states assume that both records were handed in. A caller that passes null has to set
    // this list again, as reviewWithoutDownloadedLessons() does.
    V::LL_Unit_CourseLoader = {{LoadState::NotLoaded, LoadState::Loaded, LoadState::Loaded}};
}

} // namespace

// Lets a data column carry the enum. The macro specialises a Qt template, so it has to stand
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Batch)

class TestLlBatches : public QObject, private RequestFixture<CallCounts>
{
    Q_OBJECT

private slots:
    // QtTest runs this once, then init() and cleanup() around every data row. A slot whose name
    // ends in _data fills the rows of the test it is named after, so the two names must change
    // together.
    void initTestCase();
    void init();
    void cleanup();

    void wire_data();
    void wire();
    void bookBatchLoadsEveryRecording_data();
    void bookBatchLoadsEveryRecording();
    void emptyBatch_data();
    void emptyBatch();
    void failedBatchLeavesRunSet_data();
    void failedBatchLeavesRunSet();
    void reviewTakesLessonRecordings();
    void reviewWithoutDownloadedLessons();

private:
    // Exactly one of the two counters in result should rise per batch. The callbacks write through
    // the pointer, so it must live until the batch has reported.
    void startBatch(Batch batch, CallCounts *result);
    // The fixed addresses and speech texts asked for, in order.
    QStringList fetched() const;
};

void TestLlBatches::initTestCase()
{
    using TestSupport::Device;
    TestSupport::setUpDevices(Device::Settings | Device::AppState | Device::Clock);
}

void TestLlBatches::init()
{
    // A failed QVERIFY returns from init() at once, so nothing below runs against a service that
    // did not start.
    QVERIFY(setUp(TimeoutMs));
    signIn(u"ss-1"_s);
    // The run set and unit lists are static and would carry over from row to row, so they are
    // filled anew each time. failedBatchLeavesRunSet() relies on the five items this puts there.
    TestSupport::setListRunModel();
    V::LL_HasShow_Pass = 0;
    // Speech never answers with a sound here: a recording whose fixed
    // address fails is given up.
    m_service->scriptPath(StandInService::textToSpeechPath(), StandInReply::raw("<html>busy</html>", "text/html"));
}

void TestLlBatches::cleanup()
{
    // Requests must be over before the fixture goes down; one still running could write its reply
    // into the static lists of the next row.
    QVERIFY(waitEnded(WaitMs));
    tearDown();
}

void TestLlBatches::startBatch(Batch batch, CallCounts *result)
{
    if (batch == Batch::WrongBook)
        start<Net_LL_WrongExam>(result->success(), result->failure());
    else
        start<Net_LL_ReviewExam>(result->success(), result->failure());
}

QStringList TestLlBatches::fetched() const
{
    // Keeps the order in which the service saw the requests. The batch request itself matches
    // neither branch and so never appears in the result.
    QStringList asked;
    for (const RecordedRequest &request : m_service->requests()) {
        // The text is decoded in full, so a percent-encoded phrase reads "tts:大小" and can be
        // compared with a plain literal.
        if (request.path == StandInService::textToSpeechPath())
            asked << u"tts:"_s + request.query.queryItemValue(u"tex"_s, QUrl::FullyDecoded);
        else if (request.path.startsWith(u"/lib/"_s))
            asked << request.path;
    }
    return asked;
}

void TestLlBatches::wire_data()
{
    QTest::addColumn<Batch>("batch");
    QTest::addColumn<int>("showPassed");
    QTest::addColumn<QString>("text");

    QTest::newRow("book, unpassed words")
        << Batch::WrongBook << 0
        << u"<user.CT_GetTopicsTxExc><uid>ss-1</uid><id>201</id><cntpertime>20</cntpertime><getpass>0</getpass>"
           "</user.CT_GetTopicsTxExc>"_s;
    QTest::newRow("book, passed words too")
        << Batch::WrongBook << 1
        << u"<user.CT_GetTopicsTxExc><uid>ss-1</uid><id>201</id><cntpertime>20</cntpertime><getpass>1</getpass>"
           "</user.CT_GetTopicsTxExc>"_s;
    // The flag is set to 1 here although the expected text has no getpass element: the review's
    // request does not carry it.
    QTest::newRow("unit review")
        << Batch::Review << 1
        << u"<user.DX_DyTopics4Tx><uid>ss-1</uid><id>201</id><dyid>11</dyid><cntpertime>20</cntpertime>"
           "</user.DX_DyTopics4Tx>"_s;
}

void TestLlBatches::wire()
{
    QFETCH(Batch, batch);
    QFETCH(int, showPassed);
    QFETCH(QString, text);
    // Has to come after init(), which sets the flag to 0 for every row.
    V::LL_HasShow_Pass = showPassed;
    const QString tag = batch == Batch::WrongBook ? WrongTag : ReviewTag;
    // A reply without items is enough, as only the request matters here, and it leaves no
    // recordings to fetch.
    m_service->script(tag, StandInReply::success());
    CallCounts *result = outcome();
    startBatch(batch, result);
    // Waits for either outcome, so a batch that fails ends the wait at once; the next line then
    // tells which of the two it was.
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    QCOMPARE(result->successes, 1);
    QCOMPARE(sent(tag).size(), 1);
    // The raw text is compared whole, so the order of the elements counts as well as their values.
    QCOMPARE(sent(tag).first().rawXml, text);
}

void TestLlBatches::bookBatchLoadsEveryRecording_data()
{
    QTest::addColumn<int>("mode");

    QTest::newRow("character mode") << 1;
    QTest::newRow("phrase mode still fetches the characters") << 2;
}

void TestLlBatches::bookBatchLoadsEveryRecording()
{
    QFETCH(int, mode);
    // Both modes expect the same requests and states, so the mode must not decide which recordings
    // the batch loads.
    V::LL_StudyDetail = mode;
    const QString bigCharacter = RecordingAddress::character(u"dà"_s).path();
    // The phrase's address is built from the phrase and the reading of its target character, so 大小
    // needs dà as well.
    const QString bigPhrase = RecordingAddress::phrase(u"大小"_s, u"dà"_s).path();
    const QString person = RecordingAddress::character(u"rén"_s).path();
    m_service->scriptPath(bigCharacter, StandInReply::raw(Mp3, "audio/mpeg"));
    // The fixed address fails with 404, which sends the batch on to speech. Speech answers with a
    // page instead of a sound, and the phrase ends up given up.
    m_service->scriptPath(bigPhrase, StandInReply::raw("gone").withStatus(404));
    m_service->scriptPath(person, StandInReply::raw(Mp3, "audio/mpeg"));
    m_service->script(WrongTag, StandInReply::success(item(1, 1, u"大"_s, u"大小"_s, u"dà|xiǎo"_s, 0, QString())
                                                      + item(8, 0, u"人"_s, u"人"_s, u"rén"_s, 1, u"2"_s)));
    CallCounts *result = outcome();
    QStringList fetchedAtSuccess;
    // The list of requests is copied inside the callback. Taken after the wait, it could also hold
    // recordings that were fetched only after the report.
    start<Net_LL_WrongExam>([&] {
        ++result->successes;
        fetchedAtSuccess = fetched();
    }, result->failure());
    // Nothing may be reported while the constructor is still running.
    QCOMPARE(result->calls(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    QCOMPARE(result->successes, 1);

    // Every recording was in before the batch reported; a one-character
    // phrase is fetched from its character's address.
    QCOMPARE(fetchedAtSuccess, (QStringList{bigCharacter, bigPhrase, u"tts:大小"_s, person, person}));
    // The empty record of 大小 becomes one 0 per character, and "dà|xiǎo" is split at the bar into
    // its own reading and the other one.
    QCOMPARE(runSet(), u"1/1 大 dà|xiǎo 大小 0:0,0 | 8/0 人 rén| 人 1:2"_s);
    QCOMPARE(states(), (QStringList{u"1/2"_s, u"1/1"_s}));
    QCOMPARE(V::LL_Exam_WordSound.at(0)->bytes(), Mp3);
    // A phrase that was given up leaves a null sound beside its state 2, so a player has to look
    // before using it.
    QVERIFY(!V::LL_Exam_WordsSound.at(0));
    QCOMPARE(V::LL_Exam_WordsSound.at(1)->bytes(), Mp3);
}

void TestLlBatches::emptyBatch_data()
{
    QTest::addColumn<Batch>("batch");

    QTest::newRow("book") << Batch::WrongBook;
    QTest::newRow("unit review") << Batch::Review;
}

void TestLlBatches::emptyBatch()
{
    QFETCH(Batch, batch);
    // Copied before the batch, to show that an empty reply changes the count alone.
    const QList<int> idsBefore = V::LL_Exam_Id;
    m_service->script(batch == Batch::WrongBook ? WrongTag : ReviewTag, StandInReply::success());
    CallCounts *result = outcome();
    startBatch(batch, result);
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    QCOMPARE(result->successes, 1);
    QCOMPARE(V::LL_Exam_Num, 0);
    // Left over behind the count, never read.
    QCOMPARE(V::LL_Exam_Id, idsBefore);
    QVERIFY(allAnswered());
    // With no items there is nothing to load, so no recording is asked for.
    QCOMPARE(fetched(), QStringList());
}

void TestLlBatches::failedBatchLeavesRunSet_data()
{
    QTest::addColumn<Batch>("batch");
    QTest::addColumn<bool>("refused"); // else the connection drops

    QTest::newRow("book, refused") << Batch::WrongBook << true;
    QTest::newRow("book, connection dropped") << Batch::WrongBook << false;
    QTest::newRow("unit review, refused") << Batch::Review << true;
}

void TestLlBatches::failedBatchLeavesRunSet()
{
    QFETCH(Batch, batch);
    QFETCH(bool, refused);
    // The text depends on the count as well as on the lists, so a change to either one shows in
    // the comparison below.
    const QString before = runSet();
    m_service->script(batch == Batch::WrongBook ? WrongTag : ReviewTag,
                      refused ? StandInReply::refused(u"不行"_s) : StandInReply::dropConnection());
    CallCounts *result = outcome();
    startBatch(batch, result);
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    QCOMPARE(result->failures, 1);
    // The five items come from the list model set in init(); a failed batch must not empty the run
    // set first.
    QCOMPARE(V::LL_Exam_Num, 5);
    QCOMPARE(runSet(), before);
    QVERIFY(allAnswered());
    QCOMPARE(fetched(), QStringList());
}

void TestLlBatches::reviewTakesLessonRecordings()
{
    // 大 stands in lessons 2 and 3, 小 only in 2 with its phrase given up,
    // 蝌 only in 3; 大 of another sys and 书 stand in no lesson.
    const auto second = lesson({{word(1, 1, u"大"_s, u"大小"_s), u"1/1"_s}, {word(2, 1, u"小"_s, u"大小"_s), u"1/2"_s}});
    // 大 comes second here but first in lesson 2, so the match has to go by id and sys and not by
    // place.
    const auto third = lesson({{word(3, 1, u"蝌"_s, u"小蝌蚪"_s), u"0/1"_s}, {word(1, 1, u"大"_s, u"大小"_s), u"1/1"_s}});
    threeLessonUnit(second, third);
    m_service->script(ReviewTag, StandInReply::success(item(1, 1, u"大"_s, u"大小"_s, u"dà|xiǎo"_s, 0, u"2,1"_s)
                                                       + item(2, 1, u"小"_s, u"大小"_s, u"xiǎo|dà"_s, 1, u"1,1"_s)
                                                       + item(3, 1, u"蝌"_s, u"小蝌蚪"_s, u"kē|xiǎo,dǒu"_s, 0, QString())
                                                       + item(1, 2, u"大"_s, u"大小"_s, u"dà|xiǎo"_s, 0, QString())
                                                       + item(9, 0, u"书"_s, u"书本"_s, u"shū|běn"_s, 0, QString())));
    CallCounts *result = outcome();
    start<Net_LL_ReviewExam>(result->success(), result->failure());
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    QCOMPARE(result->successes, 1);
    QCOMPARE(runSet(), u"1/1 大 dà|xiǎo 大小 0:2,1 | 2/1 小 xiǎo|dà 大小 1:1,1 | 3/1 蝌 kē|xiǎo,dǒu 小蝌蚪 0:0,0,0 | "
                       "1/2 大 dà|xiǎo 大小 0:0,0 | 9/0 书 shū|běn 书本 0:0,0"_s);
    // In order: 大 from lesson 2, 小 with its phrase given up, 蝌 with only its phrase loaded, then
    // 0/0 for 大 of sys 2 and for 书, which no lesson holds.
    QCOMPARE(states(), (QStringList{u"1/1"_s, u"1/2"_s, u"0/1"_s, u"0/0"_s, u"0/0"_s}));
    // The same sounds, not copies; the first lesson holding the word gives them.
    QCOMPARE(V::LL_Exam_WordSound.at(0), second->examwordsound.at(0));
    QCOMPARE(V::LL_Exam_WordsSound.at(0), second->examwordssound.at(0));
    // Place 2 of the run set takes its sound from place 0 of lesson 3; the two orders are
    // independent.
    QCOMPARE(V::LL_Exam_WordsSound.at(2), third->examwordssound.at(0));
    // This item shares id 1, character and phrase with the first and differs only in sys, which is
    // enough to keep it without a sound.
    QVERIFY(!V::LL_Exam_WordSound.at(3));
    // A review loads no recording itself.
    QCOMPARE(fetched(), QStringList());
}

void TestLlBatches::reviewWithoutDownloadedLessons()
{
    threeLessonUnit(nullptr, nullptr);
    // Replaces the states the helper has just set, as these lessons have no record behind them.
    V::LL_Unit_CourseLoader = {{LoadState::NotLoaded, LoadState::NotLoaded, LoadState::NotLoaded}};
    // The run set held sounds of an earlier run at these places.
    V::LL_Exam_WordSound = {sound("old"), sound("old")};
    V::LL_Exam_WordSound_Success = {RecordingState::Loaded, RecordingState::Loaded};
    V::LL_Exam_WordsSound = {sound("old"), sound("old")};
    V::LL_Exam_WordsSound_Success = {RecordingState::Loaded, RecordingState::Loaded};
    m_service->script(ReviewTag, StandInReply::success(item(1, 1, u"大"_s, u"大小"_s, u"dà|xiǎo"_s, 0, QString())
                                                       + item(2, 1, u"小"_s, u"大小"_s, u"xiǎo|dà"_s, 0, QString())));
    CallCounts *result = outcome();
    start<Net_LL_ReviewExam>(result->success(), result->failure());
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    QCOMPARE(result->successes, 1);
    // A word without a lesson has its state set back to 0. If the old value stayed, the run would
    // play the sound of another word.
    QCOMPARE(states(), (QStringList{u"0/0"_s, u"0/0"_s}));
    QVERIFY(!V::LL_Exam_WordSound.at(0) && !V::LL_Exam_WordsSound.at(1));
}

// The class with Q_OBJECT is declared in this .cpp, so the generated moc file has to be included
// after it.
QUELVA_TEST_MAIN(TestLlBatches)
#include "tst_ll_batches.moc"
