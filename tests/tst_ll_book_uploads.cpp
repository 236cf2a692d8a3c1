// The result uploads of a wrong-word book run and of a unit review: what
// they write into the book and the unit's lessons, the request on the wire,
// and which counts a success or a failure leaves.
#include "LanguageListen/DictationListRecord.h"
#include "LanguageListen/Net/Net_LL_ReviewSituation.h"
#include "LanguageListen/Net/Net_LL_WrongSituation.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Net.h"
#include "standin/StandInService.h"
#include "support/CallCounts.h"
#include "support/ListRunModel.h"
#include "support/RequestFixture.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using TestSupport::UpEntry;

namespace {

// A single request may take 400 ms and the tests wait up to 4000 ms, which leaves room for a reply
// that ends in a timeout.
constexpr int TimeoutMs = 400;
constexpr int WaitMs = TimeoutMs * 10;

using V = Var_LanguageListen;

// Each tag is both the key for scripted replies and the root element that the wire tests expect.
const QString BookTag = u"user.DX_UplTopics4Txct"_s;
const QString ReviewTag = u"user.DX_UplDyTopics4Tx"_s;

// The given record should hold one mark per character of the phrase, as the callers keep it. The
// sys is fixed at 1, so an entry with another sys matches none of these words.
DictationItem word(int id, const QString &character, const QString &phrase, const QString &pinyin, int pass,
                   const QList<int> &record)
{
    DictationItem made;
    made.topicid = id;
    made.sys = 1;
    made.word = character;
    made.ciyu = phrase;
    made.pinyin = pinyin;
    made.pass = pass;
    made.passResult = record;
    return made;
}

// A book of five words; 空 shares its phrase with 天, so phrase mode counts four.
void fiveWordBook()
{
    const QList<DictationItem> words{word(21, u"天"_s, u"天空"_s, u"tiān"_s, 1, {1, 1}),
                                     word(22, u"地"_s, u"地方"_s, u"dì"_s, 0, {2, 1}),
                                     word(23, u"人"_s, u"人"_s, u"rén"_s, 1, {1}),
                                     word(24, u"和"_s, u"和平"_s, u"hé"_s, 0, {0, 0}),
                                     word(25, u"空"_s, u"天空"_s, u"kōng"_s, 1, {1, 1})};
    // The count is kept apart from the lists and has to be set along with them.
    V::LL_WrongExam_Num = int(words.size());
    // All eight lists are cleared and then filled in step, so one index means the same word in
    // each of them. A list left out would keep the model's entries and shift against the others.
    V::LL_WrongExam_Id.clear();
    V::LL_WrongExam_Sys.clear();
    V::LL_WrongExam_Word.clear();
    V::LL_WrongExam_Words.clear();
    V::LL_WrongExam_Pinyin.clear();
    V::LL_WrongExam_Pinyin_Other.clear();
    V::LL_WrongExam_Pass.clear();
    V::LL_WrongExam_PassResult.clear();
    for (const DictationItem &each : words) {
        V::LL_WrongExam_Id << each.topicid;
        V::LL_WrongExam_Sys << each.sys;
        V::LL_WrongExam_Word << each.word;
        V::LL_WrongExam_Words << each.ciyu;
        V::LL_WrongExam_Pinyin << each.pinyin;
        V::LL_WrongExam_Pinyin_Other << QString();
        V::LL_WrongExam_Pass << each.pass;
        V::LL_WrongExam_PassResult << each.passResult;
    }
    // 天, 人 and 空 are passed, which makes 3 of 5 in character mode.
    V::LL_Wrong_PassNum = 3;
    V::LL_Wrong_TotalNum = 5;
}

// The book as wrongBook() writes it right after fiveWordBook(): id/sys, character, reading,
// phrase, then pass and marks.
const QString FiveAtStart = u"21/1 天 tiān 天空 1:1,1 | 22/1 地 dì 地方 0:2,1 | 23/1 人 rén 人 1:1 | "
                            "24/1 和 hé 和平 0:0,0 | 25/1 空 kōng 天空 1:1,1"_s;

// The batch of five as a paper dictation marks it: 地 and 和 wrong.
QList<UpEntry> paperBatch()
{
    // The third value is how often the word was wrong: 0 goes up as pass 1, anything more as pass
    // 0. The marks follow it, one per character.
    return {{21, 1, 0, {1, 1}}, {22, 1, 1, {2, 2}}, {23, 1, 0, {1}}, {24, 1, 1, {2, 2}}, {25, 1, 0, {1, 1}}};
}

// Unit 0 as four lessons: 大 stands in the first and the third; the fourth
// holds none of the reviewed words and was stored stale.
void reviewUnit()
{
    // One unit with four lessons, so every list below has one outer entry and four inner ones,
    // read by the same lesson index.
    V::LL_Unit_CourseNum = {4};
    V::LL_Unit_CourseId = {{1001, 1002, 1003, 1004}};
    V::LL_Unit_CourseName = {{u"一"_s, u"二"_s, u"三"_s, u"四"_s}};
    V::LL_Unit_CoursePassNum = {{0, 0, 0, 0}};
    // The fourth lesson is stored with 3 words but its record holds one. The unit's total of 8 is
    // the sum 2 + 1 + 2 + 3 and carries the same stale number, so a recount is visible.
    V::LL_Unit_CourseTotalNum = {{2, 1, 2, 3}};
    V::LL_Unit_PassNum = {0};
    V::LL_Unit_TotalNum = {8};
    V::LL_Unit_CourseData = {{
        TestSupport::recordOf({word(1, u"大"_s, u"大小"_s, u"dà"_s, 0, {0, 0}), word(2, u"小"_s, u"大小"_s, u"xiǎo"_s, 1, {1, 1})}),
        TestSupport::recordOf({word(3, u"蝌"_s, u"小蝌蚪"_s, u"kē"_s, 0, {0, 0, 0})}),
        TestSupport::recordOf({word(1, u"大"_s, u"大小"_s, u"dà"_s, 0, {0, 0}), word(4, u"人"_s, u"人"_s, u"rén"_s, 0, {0})}),
        TestSupport::recordOf({word(7, u"妈"_s, u"妈妈"_s, u"mā"_s, 1, {1, 1})}),
    }};
    V::LL_Unit_CourseLoader = {{LoadState::Loaded, LoadState::Loaded, LoadState::Loaded, LoadState::Loaded}};
    // The run has only three of the unit's words. 小 and 妈 stay out, so that lesson words the
    // review did not ask can be checked for staying as they are.
    TestSupport::setRunSet({word(1, u"大"_s, u"大小"_s, u"dà"_s, 0, {0, 0}),
                            word(3, u"蝌"_s, u"小蝌蚪"_s, u"kē"_s, 0, {0, 0, 0}),
                            word(4, u"人"_s, u"人"_s, u"rén"_s, 0, {0})});
}

// 大 right at once, 蝌 wrong twice in three, 人 wrong once.
QList<UpEntry> reviewEntries()
{
    // The optional last value is how often the word was done and goes up as docnt. 蝌 has 3 there
    // with 2 wrong; the others leave it out and are sent with 1.
    return {{1, 1, 0, {1, 1}}, {3, 1, 2, {1, 2, 1}, 3}, {4, 1, 1, {2}}};
}

// Each lesson's items as passes() gives them, joined by " / ".
QString lessons()
{
    // Dereferences the record of every lesson, so all of them must be loaded when this is called.
    QStringList texts;
    for (int c = 0; c < V::LL_Unit_CourseNum.at(0); ++c)
        texts << TestSupport::passes(*V::courseData(0, c));
    return texts.join(u" / "_s);
}
// 大 turns to 1:1,1 in both lessons that hold it, 蝌 takes its marks 1,2,1 and 人 its 2, both
// unpassed. 小 and 妈 were not reviewed and keep their values.
const QString LessonsAfterReview = u"1:1,1 1:1,1 / 0:1,2,1 / 1:1,1 0:2 / 1:1,1"_s;
// The two words written wrong are put in front of the model's 小 and 书, the later one first,
// unpassed and with all marks 0. 大 was right and is not added.
const QString BookAfterReview =
    u"4/1 人 rén 人 0:0 | 3/1 蝌 kē 小蝌蚪 0:0,0,0 | 2/1 小 xiǎo 大小 1:1,1 | 9/0 书 shū 书本 0:2,0"_s;

// The stored counts as "lesson p/t ...; unit p/t; book p/t".
QString storedCounts()
{
    // Right after reviewUnit() and fiveWordBook() this reads "0/2 0/1 0/2 0/3; 0/8; 3/5". It shows
    // the stored numbers only and counts nothing from the words.
    QStringList pairs;
    for (int c = 0; c < V::LL_Unit_CourseNum.at(0); ++c)
        pairs << u"%1/%2"_s.arg(V::LL_Unit_CoursePassNum.at(0).at(c)).arg(V::LL_Unit_CourseTotalNum.at(0).at(c));
    return u"%1; %2/%3; %4/%5"_s.arg(pairs.join(u' '))
        .arg(V::LL_Unit_PassNum.at(0))
        .arg(V::LL_Unit_TotalNum.at(0))
        .arg(V::LL_Wrong_PassNum)
        .arg(V::LL_Wrong_TotalNum);
}

// One word as the upload should send it, in the order of the elements on the wire. The sys is
// always 1, like that of the words built above.
QString item(int id, int pass, int done, int wrong, const QString &record)
{
    return u"<item><topicid>%1</topicid><pass>%2</pass><docnt>%3</docnt><wrongcnt>%4</wrongcnt>"
           "<cyrecord>%5</cyrecord><sys>1</sys></item>"_s.arg(id).arg(pass).arg(done).arg(wrong).arg(record);
}

// The counts of one lesson, total before pass, first by word and then by phrase. Two words that
// share a phrase count once in the second pair.
QString group(int id, int wordTotal, int wordPass, int phraseTotal, int phrasePass)
{
    return u"<group><firstletterid>%1</firstletterid><lxnr1totalcnt>%2</lxnr1totalcnt><lxnr1passcnt>%3</lxnr1passcnt>"
           "<lxnr2totalcnt>%4</lxnr2totalcnt><lxnr2passcnt>%5</lxnr2passcnt></group>"_s.arg(id)
        .arg(wordTotal)
        .arg(wordPass)
        .arg(phraseTotal)
        .arg(phrasePass);
}

// The same two pairs for the book, with the names ending in _ct. They come before the groups and
// the items.
QString bookCounts(int wordTotal, int wordPass, int phraseTotal, int phrasePass)
{
    return u"<lxnr1totalcnt_ct>%1</lxnr1totalcnt_ct><lxnr1passcnt_ct>%2</lxnr1passcnt_ct>"
           "<lxnr2totalcnt_ct>%3</lxnr2totalcnt_ct><lxnr2passcnt_ct>%4</lxnr2passcnt_ct>"_s.arg(wordTotal)
        .arg(wordPass)
        .arg(phraseTotal)
        .arg(phrasePass);
}

enum class Upload { Book, Review };

} // namespace

// The list type holds a comma-free template argument, so the macro can take it directly; both
// types are needed for the data columns below.
Q_DECLARE_METATYPE(QList<UpEntry>)
Q_DECLARE_METATYPE(Upload)

class TestLlBookUploads : public QObject, private RequestFixture<CallCounts>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void bookWrites_data();
    void bookWrites();
    void bookWire_data();
    void bookWire();
    void reviewWrites();
    void reviewWire();
    void successStoresCounts_data();
    void successStoresCounts();
    void failureKeepsWritesNotCounts_data();
    void failureKeepsWritesNotCounts();
    void reviewOverAMissingLessonSendsNothing();

private:
    // The callbacks travel inside data, so they have to be set before this is called.
    void upload(Upload kind, const ListenUpData &data);
};

void TestLlBookUploads::initTestCase()
{
    using TestSupport::Device;
    TestSupport::setUpDevices(Device::Settings | Device::BackKey | Device::AppState);
}

void TestLlBookUploads::init()
{
    QVERIFY(setUp(TimeoutMs));
    signIn(u"ss-1"_s);
    TestSupport::setListRunModel();
    // Any value but 0 would do: a successful upload must set it to 0, and a failed one must leave
    // the 2.
    Var_Net::Net_M_StatisticsListen_Success = 2;
}

void TestLlBookUploads::cleanup()
{
    // Some tests return while their upload is still on its way, reviewWrites() among them, so the
    // wait has to come before the fixture goes down.
    QVERIFY(waitEnded(WaitMs));
    tearDown();
}

void TestLlBookUploads::upload(Upload kind, const ListenUpData &data)
{
    // Creating the object is the whole call. The results are written during construction and the
    // request follows later.
    if (kind == Upload::Book)
        start<Net_LL_WrongSituation>(data);
    else
        start<Net_LL_ReviewSituation>(data);
}

void TestLlBookUploads::bookWrites_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<UpEntry>>("entries");
    QTest::addColumn<QString>("book");

    // Type 0 is the paper dictation. 地 goes from 0:2,1 to 0:2,2 and 和 from 0:0,0 to 0:2,2, while
    // the three right words read as before.
    QTest::newRow("paper dictation writes only the two marked wrong")
        << 0 << paperBatch()
        << u"21/1 天 tiān 天空 1:1,1 | 22/1 地 dì 地方 0:2,2 | 23/1 人 rén 人 1:1 | 24/1 和 hé 和平 0:2,2 | "
           "25/1 空 kōng 天空 1:1,1"_s;
    // Type 1 also writes right words: 天 falls from pass 1 to 0 with marks 2,1, and 地 rises to
    // 1:1,1. 和 and 空 have no entry and stay as they are.
    QTest::newRow("a practice writes every word")
        << 1 << QList<UpEntry>{{21, 1, 1, {2, 1}}, {22, 1, 0, {1, 1}}, {23, 1, 0, {1}}}
        << u"21/1 天 tiān 天空 0:2,1 | 22/1 地 dì 地方 1:1,1 | 23/1 人 rén 人 1:1 | 24/1 和 hé 和平 0:0,0 | "
           "25/1 空 kōng 天空 1:1,1"_s;
    // The entries are applied in order. 地 is first right and then wrong, so it ends unpassed with
    // the marks 1,2 of the second entry.
    QTest::newRow("one word twice: the later entry decides")
        << 1 << QList<UpEntry>{{22, 1, 0, {1, 1}}, {22, 1, 1, {1, 2}}}
        << u"21/1 天 tiān 天空 1:1,1 | 22/1 地 dì 地方 0:1,2 | 23/1 人 rén 人 1:1 | 24/1 和 hé 和平 0:0,0 | "
           "25/1 空 kōng 天空 1:1,1"_s;
    // Id 21 is in the book, but with sys 1, so a match has to compare both. Id 99 is not in it,
    // and no new word may be added for it.
    QTest::newRow("another sys is another word; a word not in the book changes nothing")
        << 1 << QList<UpEntry>{{21, 2, 1, {2, 2}}, {99, 1, 1, {2}}} << FiveAtStart;
    QTest::newRow("registered missed words are written wrong")
        << 1 << QList<UpEntry>{{24, 1, 1, {2, 2}}, {22, 1, 1, {2, 2}}}
        << u"21/1 天 tiān 天空 1:1,1 | 22/1 地 dì 地方 0:2,2 | 23/1 人 rén 人 1:1 | 24/1 和 hé 和平 0:2,2 | "
           "25/1 空 kōng 天空 1:1,1"_s;
}

void TestLlBookUploads::bookWrites()
{
    QFETCH(int, type);
    QFETCH(QList<UpEntry>, entries);
    QFETCH(QString, book);
    fiveWordBook();
    // Called without an upload object, so this checks the writing alone and needs no scripted
    // reply.
    Net_LL_WrongSituation::FunWriteResults(TestSupport::upData(entries, type));
    QCOMPARE(TestSupport::wrongBook(), book);
}

void TestLlBookUploads::bookWire_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");

    // After the paper writes 天, 人 and 空 stay passed: 3 of 5 words, 2 of 4
    // phrases; the right words still go up with pass 1.
    const QString items = item(21, 1, 1, 0, u"1,1"_s) + item(22, 0, 1, 1, u"2,2"_s) + item(23, 1, 1, 0, u"1"_s)
                          + item(24, 0, 1, 1, u"2,2"_s) + item(25, 1, 1, 0, u"1,1"_s);
    // The four phrases are 天空, 地方, 人 and 和平, since 天 and 空 share the first. 天空 and 人 are passed,
    // which gives 4 and 2.
    QTest::newRow("paper dictation") << 0
                                     << u"<user.DX_UplTopics4Txct><uid>ss-1</uid><id>201</id><txlx>0</txlx>"_s
                                            + bookCounts(5, 3, 4, 2) + items + u"</user.DX_UplTopics4Txct>"_s;
    // The same entries sent as a practice differ only in txlx, which takes the type of the upload.
    QTest::newRow("practice") << 1
                              << u"<user.DX_UplTopics4Txct><uid>ss-1</uid><id>201</id><txlx>1</txlx>"_s
                                     + bookCounts(5, 3, 4, 2) + items + u"</user.DX_UplTopics4Txct>"_s;
}

void TestLlBookUploads::bookWire()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    fiveWordBook();
    m_service->script(BookTag, StandInReply::success());
    CallCounts *result = outcome();
    // The data is complete, callbacks included, before the upload object is made from it.
    ListenUpData data = TestSupport::upData(paperBatch(), type);
    data.funsuccess = result->success();
    data.funfailure = result->failure();
    upload(Upload::Book, data);
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    QCOMPARE(result->successes, 1);
    QCOMPARE(sent(BookTag).size(), 1);
    // Compares the text as it was sent, so an element that moves or is left out fails the row.
    QCOMPARE(sent(BookTag).first().rawXml, text);
}

void TestLlBookUploads::reviewWrites()
{
    reviewUnit();
    m_service->script(ReviewTag, StandInReply::success());
    // No callbacks are set, because the test looks at the lists straight after the call and does
    // not wait for the reply.
    ListenUpData data = TestSupport::upData(reviewEntries());
    upload(Upload::Review, data);
    // Written before anything went out.
    QCOMPARE(sent(ReviewTag).size(), 0);
    // The writes are already there although no request has reached the service, so they do not
    // depend on its answer.
    QCOMPARE(lessons(), LessonsAfterReview);
    QCOMPARE(TestSupport::wrongBook(), BookAfterReview);
    QVERIFY(allAnswered());
}

void TestLlBookUploads::reviewWire()
{
    reviewUnit();
    m_service->script(ReviewTag, StandInReply::success());
    CallCounts *result = outcome();
    ListenUpData data = TestSupport::upData(reviewEntries());
    data.funsuccess = result->success();
    data.funfailure = result->failure();
    upload(Upload::Review, data);
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    QCOMPARE(result->successes, 1);
    // One group per lesson, recounted, also for the lesson no word of the
    // review stands in.
    QCOMPARE(sent(ReviewTag).size(), 1);
    // 大 and 小 are both passed now and share one phrase, so lesson 1001 counts 2 of 2 words and 1
    // of 1 phrases. Lesson 1004 sends 1 and not the stale 3. In the book only 小 of four words is
    // passed.
    QCOMPARE(sent(ReviewTag).first().rawXml,
             u"<user.DX_UplDyTopics4Tx><uid>ss-1</uid><id>201</id><usedtime>30</usedtime>"_s + bookCounts(4, 1, 4, 1)
                 + group(1001, 2, 2, 1, 1) + group(1002, 1, 0, 1, 0) + group(1003, 2, 1, 2, 1) + group(1004, 1, 1, 1, 1)
                 + item(1, 1, 1, 0, u"1,1"_s) + item(3, 0, 3, 2, u"1,2,1"_s) + item(4, 0, 1, 1, u"2"_s)
                 + u"</user.DX_UplDyTopics4Tx>"_s);
}

void TestLlBookUploads::successStoresCounts_data()
{
    QTest::addColumn<Upload>("kind");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("counts");

    // The paper batch leaves the unit alone; the review's unit sums are the
    // sums of its lessons' new pairs.
    QTest::newRow("book, character mode") << Upload::Book << 1 << u"0/2 0/1 0/2 0/3; 0/8; 3/5"_s;
    // The upload carries both pairs, but only the one of the current mode is stored: 2 of 4
    // phrases here, against 3 of 5 words above.
    QTest::newRow("book, phrase mode") << Upload::Book << 2 << u"0/2 0/1 0/2 0/3; 0/8; 2/4"_s;
    // The unit is 2 + 0 + 1 + 1 = 4 passed of 2 + 1 + 2 + 1 = 6. The old total of 8 is gone with
    // the stale lesson count.
    QTest::newRow("review, character mode") << Upload::Review << 1 << u"2/2 0/1 1/2 1/1; 4/6; 1/4"_s;
    // The phrase pairs add up to 1 + 0 + 1 + 1 = 3 of 1 + 1 + 2 + 1 = 5. The book has four
    // different phrases, so it keeps 1/4 in both modes.
    QTest::newRow("review, phrase mode") << Upload::Review << 2 << u"1/1 0/1 1/2 1/1; 3/5; 1/4"_s;
}

void TestLlBookUploads::successStoresCounts()
{
    QFETCH(Upload, kind);
    QFETCH(int, mode);
    QFETCH(QString, counts);
    V::LL_StudyDetail = mode;
    reviewUnit();
    // Comes after reviewUnit() and replaces only the book, so the row can also show that the
    // unit's counts stay untouched.
    if (kind == Upload::Book)
        fiveWordBook();
    const QString before = storedCounts();
    m_service->script(kind == Upload::Book ? BookTag : ReviewTag, StandInReply::success());
    CallCounts *result = outcome();
    QString seen;
    ListenUpData data = TestSupport::upData(kind == Upload::Book ? paperBatch() : reviewEntries(),
                                            kind == Upload::Book ? 0 : 1);
    // The callback writes into the local variable by reference, so the test must not return before
    // it has run; the wait below sees to that.
    data.funsuccess = [result, &seen] {
        ++result->successes;
        // Stored before the caller hears.
        seen = storedCounts() + u" stats "_s + QString::number(Var_Net::Net_M_StatisticsListen_Success);
    };
    data.funfailure = result->failure();
    upload(kind, data);
    // Sending alone changes no count; the new numbers are stored only once the service has
    // accepted them.
    QCOMPARE(storedCounts(), before);
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    // The counts and the flag were read inside the callback, so a caller can rely on both being up
    // to date when it hears of the success.
    QCOMPARE(seen, counts + u" stats 0"_s);
}

void TestLlBookUploads::failureKeepsWritesNotCounts_data()
{
    QTest::addColumn<Upload>("kind");
    QTest::addColumn<bool>("refused"); // else the service drops the connection

    QTest::newRow("book, refused") << Upload::Book << true;
    QTest::newRow("book, connection dropped") << Upload::Book << false;
    QTest::newRow("review, refused") << Upload::Review << true;
}

void TestLlBookUploads::failureKeepsWritesNotCounts()
{
    QFETCH(Upload, kind);
    QFETCH(bool, refused);
    reviewUnit();
    if (kind == Upload::Book)
        fiveWordBook();
    // Taken before the upload, while the counts still match what the service holds.
    const QString before = storedCounts();
    m_service->script(kind == Upload::Book ? BookTag : ReviewTag,
                      refused ? StandInReply::refused(u"不行"_s) : StandInReply::dropConnection());
    CallCounts *result = outcome();
    ListenUpData data = TestSupport::upData(kind == Upload::Book ? paperBatch() : reviewEntries(),
                                            kind == Upload::Book ? 0 : 1);
    data.funsuccess = result->success();
    data.funfailure = result->failure();
    upload(kind, data);
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    QCOMPARE(result->failures, 1);
    if (kind == Upload::Book) {
        // The second entry of the book is 地. Its marks went from 2,1 to 2,2, so the failure did
        // not take the write back.
        QCOMPARE(TestSupport::wrongBook().section(u" | "_s, 1, 1), u"22/1 地 dì 地方 0:2,2"_s);
    } else {
        QCOMPARE(lessons(), LessonsAfterReview);
        QCOMPARE(TestSupport::wrongBook(), BookAfterReview);
    }
    // The counts stay at the old numbers although the words have changed, so after a failure the
    // two may differ until a later upload succeeds.
    QCOMPARE(storedCounts(), before);
    QCOMPARE(Var_Net::Net_M_StatisticsListen_Success, 2);
}

void TestLlBookUploads::reviewOverAMissingLessonSendsNothing()
{
    reviewUnit();
    // lessons() reads every record, so it has to be called before the third one is taken away.
    // Only the first lesson's part is kept.
    const QString before = lessons().section(u" / "_s, 0, 0);
    // The third lesson's download failed.
    V::LL_Unit_CourseData[0][2] = nullptr;
    // The state goes along with the null record, so that the lesson counts as not loaded.
    V::LL_Unit_CourseLoader[0][2] = LoadState::NotLoaded;
    CallCounts *result = outcome();
    ListenUpData data = TestSupport::upData(reviewEntries());
    data.funsuccess = result->success();
    data.funfailure = result->failure();
    upload(Upload::Review, data);
    QCOMPARE(result->calls(), 0); // reported later, never inside the constructor
    // Waits for the failure itself; a success would let the wait run out and fail the test.
    QTRY_COMPARE_WITH_TIMEOUT(result->failures, 1, WaitMs);
    QVERIFY(allAnswered());
    // Not a single request may go out, neither the upload nor another try at the missing lesson.
    QCOMPARE(m_service->requests().size(), 0);
    // 大 stands in this lesson and was right in the review, yet it keeps its old value: the check
    // for missing lessons has to come before the first write.
    QCOMPARE(TestSupport::passes(*V::courseData(0, 0)), before);
    // 人 and 蝌 were wrong but are not added, so the book is left alone as well.
    QCOMPARE(TestSupport::wrongBook(), u"2/1 小 xiǎo 大小 1:1,1 | 9/0 书 shū 书本 0:2,0"_s);
}

QUELVA_TEST_MAIN(TestLlBookUploads)
#include "tst_ll_book_uploads.moc"
