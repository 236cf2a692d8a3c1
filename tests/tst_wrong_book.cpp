// The wrong-word book's loader, the rule that loads it before its counts go
// out, and its deletion and addition, against the stand-in over loopback.
#include "LanguageListen/Net/Net_LL_AddWrongWords.h"
#include "LanguageListen/Net/Net_LL_DeleteWrongWords.h"
#include "LanguageListen/Net/Net_LL_Wrong.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "LanguageListen/WrongBookGate.h"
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

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The request timeout handed to setUp, kept short so that a request left without an answer ends
// quickly.
constexpr int TimeoutMs = 400;
// Ten request timeouts, so a request that times out still reports its own failure well before the
// test gives up waiting on it.
constexpr int WaitMs = TimeoutMs * 10;
constexpr int BookId = 201;

using V = Var_LanguageListen;

const QString LoadTag = u"user.CT_GetTopicsTxAll"_s;
const QString DeleteTag = u"user.DX_DelTopic4Ct"_s;
const QString AddTag = u"user.DX_AddTopic4Tx2"_s;

// Builds one item of a load reply. The values are pasted in unescaped, so callers must pass text
// that is already valid inside XML. The defaults give a two-part reading and an empty record.
QString item(int topicid, const QString &word, const QString &ciyu, int pass, int sys = 1,
             const QString &pinyin = u"dà|xiǎo"_s, const QString &cyrecord = QString())
{
    // The placeholders follow the order of the tags, not of the parameters: the reading fills %3
    // and the words fill %4. Swapping them in the three-string arg call would still compile.
    return u"<item><topicid>%1</topicid><word>%2</word><pinyin>%3</pinyin><ciyu>%4</ciyu>"
           "<pass>%5</pass><sys>%6</sys><cyrecord>%7</cyrecord></item>"_s.arg(topicid)
        .arg(word, pinyin, ciyu)
        .arg(pass)
        .arg(sys)
        .arg(cyrecord);
}

QString reply(const QString &fields)
{
    return u"<root><success>1</success>"_s + fields + u"</root>"_s;
}

// The book as "id/sys word words pass" entries, in order.
QString book()
{
    QStringList entries;
    // The count bounds the walk, not the length of the lists, because the lists may hold leftovers
    // of a longer book past that count.
    for (int i = 0; i < V::LL_WrongExam_Num; ++i)
        entries.append(u"%1/%2 %3 %4 %5"_s.arg(V::LL_WrongExam_Id.at(i))
                           .arg(V::LL_WrongExam_Sys.at(i))
                           .arg(V::LL_WrongExam_Word.at(i), V::LL_WrongExam_Words.at(i))
                           .arg(V::LL_WrongExam_Pass.at(i)));
    return entries.join(u"; "_s);
}

// A loaded book: 大小 with target 大 (passed) and 小, 天 of 天空, 小 of 大小
// again in another item, and 人 alone. Character mode counts (大,大小),
// (小,大小), (天,天空), (人,人): 4, one passed; phrase mode 3, one passed.
void setBook()
{
    // The lists run in parallel: index i in each of them belongs to the same item. Changing this
    // book means changing every list, the count and the expected numbers of the deletion tests.
    V::LL_WrongExam_Num = 5;
    V::LL_WrongExam_Id = {301, 302, 303, 304, 305};
    V::LL_WrongExam_Sys = {1, 1, 1, 2, 0};
    V::LL_WrongExam_Word = {u"大"_s, u"小"_s, u"天"_s, u"小"_s, u"人"_s};
    V::LL_WrongExam_Words = {u"大小"_s, u"大小"_s, u"天空"_s, u"大小"_s, u"人"_s};
    V::LL_WrongExam_Pinyin = {u"dà"_s, u"xiǎo"_s, u"tiān"_s, u"xiǎo"_s, u"rén"_s};
    V::LL_WrongExam_Pinyin_Other = {u"xiǎo"_s, u"dà"_s, u"kōng"_s, u"dà"_s, QString()};
    V::LL_WrongExam_Pass = {1, 0, 0, 0, 0};
    // One result for each character of the words, so 大小 has two entries and 人 has one.
    V::LL_WrongExam_PassResult = {{1, 0}, {0, 0}, {0, 0}, {0, 0}, {0}};
    // Marks the book as loaded, so that a deletion goes out without a load first. Tests that want
    // a load after setBook set the flag back to NotLoaded.
    Var_Net::Net_LL_Wrong_Success = LoadState::Loaded;
}

QString joined(const QList<int> &values)
{
    QStringList texts;
    for (int value : values)
        texts.append(QString::number(value));
    return texts.join(u',');
}

// A deletion of the items `ids` under `sys`, its callbacks counting into `result`.
DeleteWordsData deletion(const QList<int> &ids, const QList<int> &sys, CallCounts *result)
{
    // The count is taken from ids alone, so sys must be just as long: an id and the sys at the
    // same index together name one item.
    DeleteWordsData data;
    data.deleteexamnum = int(ids.size());
    data.deleteexamid = ids;
    data.deleteexamsys = sys;
    data.funsuccess = result->success();
    data.funfailure = result->failure();
    return data;
}

// An addition of `words`, each with its target and reading, its callbacks
// counting into `result`.
AddWrongWordsData addition(const QStringList &targets, const QStringList &words, const QStringList &pinyins,
                           CallCounts *result)
{
    AddWrongWordsData data;
    // The count comes from words. Targets and readings are matched to it by index and must have
    // the same length.
    data.addexamnum = int(words.size());
    data.addexamword = targets;
    data.addexamwords = words;
    data.addexampinyin = pinyins;
    data.funsuccess = result->success();
    data.funfailure = result->failure();
    return data;
}

} // namespace

// Qt Test runs init and cleanup around each test function and each data row, while the book itself
// lives in static members that outlast them. A test must therefore set up whatever part of the
// book it relies on, and not count on what an earlier one left there.
class TestWrongBook : public QObject, private RequestFixture<CallCounts>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loadWire();
    void loadReadsItems_data();
    void loadReadsItems();
    void loadedAnswersAtOnce();
    void loadsOncePerBook();
    void waiterSendsNoSecondRequest();
    void failedLoadKeepsTheBook();
    void replyForAnotherBookDropped();

    void gateLoadsFirst();
    void gateFailureSendsNothing();
    void gateAfterContextGone();

    void deletionWire();
    void deletionCounts_data();
    void deletionCounts();
    void refusedDeletionPutsBack();

    void additionWire();
    void additionInFront();
    void failedAddition_data();
    void failedAddition();
};

void TestWrongBook::initTestCase()
{
    using TestSupport::Device;
    TestSupport::setUpDevices(Device::Settings | Device::BackKey | Device::AppState);
}

void TestWrongBook::init()
{
    QVERIFY(setUp(TimeoutMs));
    QVERIFY(setUpStage());
    signIn(u"ss-1"_s);
    // This id shows up in the expected request texts as 201, so the constant and those texts have
    // to change together.
    V::LL_BookId = BookId;
    // Mode 1 counts pairs of target and words, mode 2 counts distinct words. The mode decides
    // which of the two counts lands in LL_Wrong_PassNum and LL_Wrong_TotalNum.
    V::LL_StudyDetail = 1;
    // 7 and 9 are marker values that no count over the books in these tests gives, so finding them
    // again later proves that nothing was recounted.
    V::LL_Wrong_PassNum = 7;
    V::LL_Wrong_TotalNum = 9;
    // Only the count is reset; the lists may still hold the items of the test before.
    V::LL_WrongExam_Num = 0;
}

void TestWrongBook::cleanup()
{
    // Requests still out must end before tearDown, or a late reply could reach the next test's
    // state.
    QVERIFY(waitEnded(WaitMs));
    tearDown();
}

void TestWrongBook::loadWire()
{
    // A reply that reports success but holds no item at all.
    m_service->script(LoadTag, StandInReply::xml(reply(QString())));
    CallCounts *result = outcome();
    start<Net_LL_Wrong>(result->success(), result->failure());
    QTRY_COMPARE_WITH_TIMEOUT(result->successes, 1, WaitMs);
    QCOMPARE(sent(LoadTag).size(), 1);
    QCOMPARE(sent(LoadTag).first().rawXml,
             u"<user.CT_GetTopicsTxAll><uid>ss-1</uid><id>201</id></user.CT_GetTopicsTxAll>"_s);
    // No items: an empty book, loaded.
    QCOMPARE(V::LL_WrongExam_Num, 0);
    QCOMPARE(Var_Net::Net_LL_Wrong_Success, int(LoadState::Loaded));
}

void TestWrongBook::loadReadsItems_data()
{
    QTest::addColumn<QString>("items");
    QTest::addColumn<QString>("expected"); // id/sys word words pass | pinyin | others | record

    // The reading is cut at the bar: the part before it belongs to the target, the part after it
    // to the other characters. The record "1,2" becomes the list 1, 2.
    QTest::newRow("whole item") << item(11, u"大"_s, u"大小"_s, 1, 3, u"dà|xiǎo"_s, u"1,2"_s)
                                << u"11/3 大 大小 1|dà|xiǎo|1,2"_s;
    // 天空中 has three characters, so an empty record is filled up to 0,0,0.
    QTest::newRow("empty record: one zero a character")
        << item(12, u"天"_s, u"天空中"_s, 0) << u"12/1 天 天空中 0|dà|xiǎo|0,0,0"_s;
    // Without a bar the whole reading is the target's and the others' part stays empty, which
    // gives the two bars side by side in the expected text.
    QTest::newRow("reading without a bar") << item(13, u"人"_s, u"人"_s, 0, 1, u"rén"_s)
                                           << u"13/1 人 人 0|rén||0"_s;
    // Only the first two parts are kept: of dà|xiǎo|x the last one is dropped.
    QTest::newRow("readings past a second bar") << item(14, u"大"_s, u"大小"_s, 0, 1, u"dà|xiǎo|x"_s)
                                                << u"14/1 大 大小 0|dà|xiǎo|0,0"_s;
    // Absent numbers read as 0 and absent texts as empty. The record still gets its one zero for
    // the single character.
    QTest::newRow("no pinyin, cyrecord, pass or sys")
        << u"<item><topicid>15</topicid><word>水</word><ciyu>水</ciyu></item>"_s << u"15/0 水 水 0|||0"_s;
}

void TestWrongBook::loadReadsItems()
{
    QFETCH(QString, items);
    QFETCH(QString, expected);
    // Left over from a longer book: only the count says what is valid.
    setBook();
    // Without this the loader would answer from the book setBook has just left, and the scripted
    // reply would never be asked for.
    Var_Net::Net_LL_Wrong_Success = LoadState::NotLoaded;
    m_service->script(LoadTag, StandInReply::xml(reply(items)));
    CallCounts *result = outcome();
    start<Net_LL_Wrong>(result->success(), result->failure());
    QTRY_COMPARE_WITH_TIMEOUT(result->successes, 1, WaitMs);
    // Five items were there before, one came in the reply: the count has to shrink even where the
    // lists held more.
    QCOMPARE(V::LL_WrongExam_Num, 1);
    QCOMPARE(book() + u'|' + V::LL_WrongExam_Pinyin.at(0) + u'|' + V::LL_WrongExam_Pinyin_Other.at(0) + u'|'
                 + joined(V::LL_WrongExam_PassResult.at(0)),
             expected);
}

void TestWrongBook::loadedAnswersAtOnce()
{
    setBook();
    CallCounts *result = outcome();
    start<Net_LL_Wrong>(result->success(), result->failure());
    // Checked without waiting: for a loaded book the callback runs inside start, before control
    // comes back to the caller.
    QCOMPARE(result->successes, 1);
    QVERIFY(allAnswered());
    QVERIFY(sent(LoadTag).isEmpty());
}

void TestWrongBook::loadsOncePerBook()
{
    m_service->script(LoadTag, StandInReply::xml(reply(item(11, u"大"_s, u"大小"_s, 0))));
    CallCounts *first = outcome();
    start<Net_LL_Wrong>(first->success(), first->failure());
    QTRY_COMPARE_WITH_TIMEOUT(first->successes, 1, WaitMs);
    CallCounts *again = outcome();
    start<Net_LL_Wrong>(again->success(), again->failure());
    // Again no wait, as the first load has set the flag and the second loader answers from it.
    QCOMPARE(again->successes, 1);
    QCOMPARE(sent(LoadTag).size(), 1);

    // A change of book sets the flag back; the next entry loads that book.
    V::LL_BookId = 202;
    Var_Net::Net_LL_Wrong_Success = LoadState::NotLoaded;
    CallCounts *other = outcome();
    start<Net_LL_Wrong>(other->success(), other->failure());
    QTRY_COMPARE_WITH_TIMEOUT(other->successes, 1, WaitMs);
    QCOMPARE(sent(LoadTag).size(), 2);
    // The book id is taken at the time of each request, so the second one asks for 202 and not for
    // the book loaded earlier.
    QCOMPARE(TestSupport::field(sent(LoadTag).at(1), u"id"_s), u"202"_s);
}

void TestWrongBook::waiterSendsNoSecondRequest()
{
    m_service->script(LoadTag, StandInReply::xml(reply(item(11, u"大"_s, u"大小"_s, 0))));
    CallCounts *preload = outcome();
    start<Net_LL_Wrong>(preload->success(), preload->failure());
    // Started while the first request is still out, since no events have run in between. It has to
    // join that load instead of sending its own.
    CallCounts *opened = outcome();
    start<Net_LL_Wrong>(opened->success(), opened->failure());
    QTRY_COMPARE_WITH_TIMEOUT(preload->successes, 1, WaitMs);
    QCOMPARE(opened->calls(), 0); // heard on a frame after the reply
    // The waiter looks at the outcome on a stage frame, so frames have to be stepped by hand
    // before it can report.
    TestSupport::frames(m_stage.get());
    QCOMPARE(opened->successes, 1);
    QCOMPARE(sent(LoadTag).size(), 1);
}

void TestWrongBook::failedLoadKeepsTheBook()
{
    setBook();
    const QString before = book();
    Var_Net::Net_LL_Wrong_Success = LoadState::NotLoaded;
    // The first request gets the unreadable reply; the standing script on the next line answers
    // those after it.
    m_service->scriptOnce(LoadTag, StandInReply::garbage());
    m_service->script(LoadTag, StandInReply::xml(reply(item(11, u"大"_s, u"大小"_s, 0))));
    CallCounts *preload = outcome();
    start<Net_LL_Wrong>(preload->success(), preload->failure());
    QTRY_COMPARE_WITH_TIMEOUT(preload->failures, 1, WaitMs);
    // The flag must return to NotLoaded after a failure. If it stayed in any other state, the
    // retry below would not send a request.
    QCOMPARE(Var_Net::Net_LL_Wrong_Success, int(LoadState::NotLoaded));
    QCOMPARE(book(), before);

    // The next user sends again.
    CallCounts *opened = outcome();
    start<Net_LL_Wrong>(opened->success(), opened->failure());
    QTRY_COMPARE_WITH_TIMEOUT(opened->successes, 1, WaitMs);
    QCOMPARE(sent(LoadTag).size(), 2);
    // A good reply replaces the book as a whole: the five old items are gone and only the loaded
    // one counts.
    QCOMPARE(book(), u"11/1 大 大小 0"_s);
}

void TestWrongBook::replyForAnotherBookDropped()
{
    setBook();
    const QString before = book();
    Var_Net::Net_LL_Wrong_Success = LoadState::NotLoaded;
    m_service->script(LoadTag, StandInReply::xml(reply(item(11, u"大"_s, u"大小"_s, 0))));
    CallCounts *result = outcome();
    start<Net_LL_Wrong>(result->success(), result->failure());
    // Another book is chosen while the request is out.
    V::LL_BookId = 202;
    Var_Net::Net_LL_Wrong_Success = LoadState::NotLoaded;
    // The caller still hears something: a reply that came for the wrong book counts as a failure,
    // so nobody is left waiting.
    QTRY_COMPARE_WITH_TIMEOUT(result->failures, 1, WaitMs);
    QCOMPARE(result->successes, 0);
    QCOMPARE(book(), before);
    // The flag is the new book's, untouched.
    QCOMPARE(Var_Net::Net_LL_Wrong_Success, int(LoadState::NotLoaded));
}

void TestWrongBook::gateLoadsFirst()
{
    // Item 301 is not passed and 302 is. Before the deletion the total would be 2 with 1 passed,
    // after it 1 with 1 passed, so the numbers sent show when the counting was done.
    m_service->script(LoadTag, StandInReply::xml(reply(item(301, u"大"_s, u"大小"_s, 0) + item(302, u"天"_s, u"天空"_s, 1))));
    m_service->script(DeleteTag, StandInReply::success());
    CallCounts *result = outcome();
    // The book is not loaded yet, so the deletion has to be held back until its items and counts
    // are known.
    start<Net_LL_DeleteWrongWords>(deletion({301}, {1}, result));
    QTRY_COMPARE_WITH_TIMEOUT(result->successes, 1, WaitMs);
    QCOMPARE(m_service->tags(), (QStringList{LoadTag, DeleteTag}));
    // Counted over the loaded book, without the deleted item.
    QCOMPARE(TestSupport::field(sent(DeleteTag).first(), u"lxnr1totalcnt_ct"_s), u"1"_s);
    QCOMPARE(TestSupport::field(sent(DeleteTag).first(), u"lxnr1passcnt_ct"_s), u"1"_s);
    QCOMPARE(book(), u"302/1 天 天空 1"_s);
}

void TestWrongBook::gateFailureSendsNothing()
{
    m_service->script(LoadTag, StandInReply::refused(u"busy"_s));
    m_service->script(DeleteTag, StandInReply::success());
    CallCounts *result = outcome();
    start<Net_LL_DeleteWrongWords>(deletion({301}, {1}, result));
    QTRY_COMPARE_WITH_TIMEOUT(result->failures, 1, WaitMs);
    QVERIFY(allAnswered());
    QCOMPARE(result->successes, 0);
    // The load was tried and refused, and the deletion never left: without the book its counts
    // would be made up.
    QCOMPARE(m_service->tags(), QStringList{LoadTag});
    // The reason of the refused load is what the deletion's caller finds.
    QCOMPARE(Var_Basic::Net_Failure_Type, int(NetFailure::Refused));
    QCOMPARE(V::LL_Wrong_PassNum, 7);
    QCOMPARE(V::LL_Wrong_TotalNum, 9);
}

void TestWrongBook::gateAfterContextGone()
{
    m_service->script(LoadTag, StandInReply::xml(reply(QString())));
    CallCounts *result = outcome();
    auto *context = new QObject;
    WrongBookGate::FunEnsure(context, result->success(), result->failure());
    // The context goes while the load is out. From here on neither callback may run, because what
    // they refer to may have gone with it.
    delete context;
    QVERIFY(allAnswered());
    // Frames are stepped as well, since a waiter reports on a frame and would otherwise go
    // unnoticed.
    TestSupport::frames(m_stage.get());
    QCOMPARE(result->calls(), 0);

    // Loaded, it is ready before returning, once.
    CallCounts *loaded = outcome();
    WrongBookGate::FunEnsure(m_stage->root(), loaded->success(), loaded->failure());
    // The wait makes sure the third call meets a loaded book, whether the load begun for the
    // deleted context finished it or this second call did.
    QTRY_COMPARE_WITH_TIMEOUT(Var_Net::Net_LL_Wrong_Success, int(LoadState::Loaded), WaitMs);
    CallCounts *again = outcome();
    WrongBookGate::FunEnsure(m_stage->root(), again->success(), again->failure());
    QCOMPARE(again->successes, 1);
    QCOMPARE(again->failures, 0);
}

void TestWrongBook::deletionWire()
{
    setBook();
    m_service->script(DeleteTag, StandInReply::success());
    CallCounts *result = outcome();
    // 大 of 大小 and a pair that matches no item.
    start<Net_LL_DeleteWrongWords>(deletion({301, 999}, {1, 4}, result));
    // The book and its counts change before the reply.
    QCOMPARE(book(), u"302/1 小 大小 0; 303/1 天 天空 0; 304/2 小 大小 0; 305/0 人 人 0"_s);
    // 大 was the only passed item, so no pass is left in either mode. The total is 3 for
    // characters, (小,大小), (天,天空) and (人,人), and 3 for phrases, as 大小 stays through 小.
    QCOMPARE(V::LL_Wrong_PassNum, 0);
    QCOMPARE(V::LL_Wrong_TotalNum, 3);
    QTRY_COMPARE_WITH_TIMEOUT(result->successes, 1, WaitMs);
    QCOMPARE(sent(LoadTag).size(), 0);
    // The counts sent are those after the deletion. The pair that matched nothing goes out all the
    // same: the item list is the caller's, not what was found in the book.
    QCOMPARE(sent(DeleteTag).first().rawXml,
             u"<user.DX_DelTopic4Ct><uid>ss-1</uid><id>201</id><lxnr1totalcnt_ct>3</lxnr1totalcnt_ct>"
             "<lxnr1passcnt_ct>0</lxnr1passcnt_ct><lxnr2totalcnt_ct>3</lxnr2totalcnt_ct>"
             "<lxnr2passcnt_ct>0</lxnr2passcnt_ct><item><topicid>301</topicid><sys>1</sys></item>"
             "<item><topicid>999</topicid><sys>4</sys></item></user.DX_DelTopic4Ct>"_s);
}

void TestWrongBook::deletionCounts_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QList<int>>("sys");
    QTest::addColumn<int>("passNum");
    QTest::addColumn<int>("totalNum");
    QTest::addColumn<QString>("sentCounts"); // character total, pass, phrase total, pass

    // Both items of (小, 大小) go: 大小 stays in phrase mode through 大.
    QTest::newRow("character mode, a pair") << 1 << QList<int>{302, 304} << QList<int>{1, 2} << 1 << 3 << u"3,1,3,1"_s;
    QTest::newRow("phrase mode, a pair") << 2 << QList<int>{302, 304} << QList<int>{1, 2} << 1 << 3 << u"3,1,3,1"_s;
    // The only item of 天空: the phrase total drops by one.
    QTest::newRow("phrase mode, the only item") << 2 << QList<int>{303} << QList<int>{1} << 1 << 2 << u"3,1,2,1"_s;
    // The same id under another sys is another item.
    QTest::newRow("sys tells items apart") << 1 << QList<int>{304} << QList<int>{1} << 1 << 4 << u"4,1,3,1"_s;
}

void TestWrongBook::deletionCounts()
{
    QFETCH(int, mode);
    QFETCH(QList<int>, ids);
    QFETCH(QList<int>, sys);
    QFETCH(int, passNum);
    QFETCH(int, totalNum);
    QFETCH(QString, sentCounts);
    setBook();
    V::LL_StudyDetail = mode;
    m_service->script(DeleteTag, StandInReply::success());
    CallCounts *result = outcome();
    start<Net_LL_DeleteWrongWords>(deletion(ids, sys, result));
    // Read straight after start, before any reply can have come, so these are the counts made at
    // once from the shortened book.
    QCOMPARE(V::LL_Wrong_PassNum, passNum);
    QCOMPARE(V::LL_Wrong_TotalNum, totalNum);
    QTRY_COMPARE_WITH_TIMEOUT(result->successes, 1, WaitMs);
    // Both modes go out whatever the current one.
    const RecordedRequest request = sent(DeleteTag).first();
    QStringList counts;
    // The names stand in the order of the numbers in sentCounts; both have to be kept in step.
    for (const QString &name : {u"lxnr1totalcnt_ct"_s, u"lxnr1passcnt_ct"_s, u"lxnr2totalcnt_ct"_s, u"lxnr2passcnt_ct"_s})
        counts.append(TestSupport::field(request, name));
    QCOMPARE(counts.join(u','), sentCounts);
}

void TestWrongBook::refusedDeletionPutsBack()
{
    setBook();
    const QString before = book();
    V::LL_StudyDetail = 2;
    m_service->script(DeleteTag, StandInReply::refused(u"busy"_s));
    CallCounts *result = outcome();
    int failedPass = -1;
    DeleteWordsData data = deletion({301, 302}, {1, 1}, result);
    // Replaces the counting callback with one that also notes the pass count at the very moment of
    // the call, which a check after the wait could not tell apart from a later recount.
    data.funfailure = [result, &failedPass] {
        ++result->failures;
        failedPass = V::LL_Wrong_PassNum;
    };
    start<Net_LL_DeleteWrongWords>(data);
    QCOMPARE(book(), u"303/1 天 天空 0; 304/2 小 大小 0; 305/0 人 人 0"_s);
    // With 301 gone, 大小 remains only through the unpassed 304, so the phrase passes fall from 1 to
    // 0. The total is 3 before and after, which leaves the pass count as the one number that shows
    // the recount.
    QCOMPARE(V::LL_Wrong_PassNum, 0);
    QTRY_COMPARE_WITH_TIMEOUT(result->failures, 1, WaitMs);
    QCOMPARE(result->successes, 0);
    // Back in their order, counted again before the caller heard.
    QCOMPARE(book(), before);
    QCOMPARE(failedPass, 1);
    QCOMPARE(V::LL_Wrong_PassNum, 1);
    QCOMPARE(V::LL_Wrong_TotalNum, 3);
}

void TestWrongBook::additionWire()
{
    m_service->script(AddTag, StandInReply::success(u"<addid>71</addid>"_s));
    CallCounts *result = outcome();
    // Markup characters are used as words to show that both fields are escaped, while the bar and
    // the comma of the reading go out as they are. The three option elements are sent even though
    // they are empty.
    start<Net_LL_AddWrongWords>(addition({u"<"_s}, {u"A&<B"_s}, {u"a|b,c"_s}, result));
    QTRY_COMPARE_WITH_TIMEOUT(result->successes, 1, WaitMs);
    QCOMPARE(sent(AddTag).first().rawXml,
             u"<user.DX_AddTopic4Tx2><uid>ss-1</uid><id>201</id><item><ciyu>A&amp;&lt;B</ciyu><word>&lt;</word>"
             "<pinyin>a|b,c</pinyin><option1></option1><option2></option2><option3></option3></item>"
             "</user.DX_AddTopic4Tx2>"_s);
}

void TestWrongBook::additionInFront()
{
    setBook();
    m_service->script(AddTag, StandInReply::success(u"<addid>71,72,73</addid>"_s));
    CallCounts *result = outcome();
    auto *request = start<Net_LL_AddWrongWords>(
        addition({u"A"_s, u"B"_s, u"C"_s}, {u"A"_s, u"BX"_s, u"CYZ"_s}, {u"a"_s, u"b|x"_s, u"c|y,z"_s}, result));
    QList<int> ids;
    QStringList words;
    // Setting the callback after start is in time, because the reply can only arrive once events
    // run. The request's lists are copied inside the callback, so the pointer isn't needed once
    // the request has ended.
    request->fun_Success = [&, request] {
        ids = request->arr_AddExam_Id;
        words = request->arr_AddExam_Words;
        ++result->successes;
    };
    // Nothing changes before the reply.
    QCOMPARE(V::LL_WrongExam_Num, 5);
    QTRY_COMPARE_WITH_TIMEOUT(result->successes, 1, WaitMs);
    QCOMPARE(ids, (QList<int>{71, 72, 73}));
    QCOMPARE(words, (QStringList{u"A"_s, u"BX"_s, u"CYZ"_s}));
    QCOMPARE(V::LL_WrongExam_Num, 8);
    // Each word is put at the very front in turn, so the last one added, 73, comes first. New
    // items start with sys 0 and pass 0, and the old book follows unchanged.
    QVERIFY(book().startsWith(u"73/0 C CYZ 0; 72/0 B BX 0; 71/0 A A 0; 301/1 大 大小 1"_s));
    QCOMPARE(V::LL_WrongExam_Pinyin.mid(0, 3), (QStringList{u"c"_s, u"b"_s, u"a"_s}));
    // Only the bar divides a reading; the comma in y,z stays as part of the others' text.
    QCOMPARE(V::LL_WrongExam_Pinyin_Other.mid(0, 3), (QStringList{u"y,z"_s, u"x"_s, QString()}));
    // Index 0 is CYZ with three characters, index 2 is A with one, so the zeros follow the length
    // of the words and not of the target.
    QCOMPARE(V::LL_WrongExam_PassResult.at(0), (QList<int>{0, 0, 0}));
    QCOMPARE(V::LL_WrongExam_PassResult.at(2), QList<int>{0});
    // No counts sent or changed.
    QCOMPARE(V::LL_Wrong_PassNum, 7);
    QCOMPARE(V::LL_Wrong_TotalNum, 9);
    // The field helper gives this text for an element that is not in the request.
    QVERIFY(TestSupport::field(sent(AddTag).first(), u"lxnr1totalcnt_ct"_s) == u"<missing>"_s);
}

void TestWrongBook::failedAddition_data()
{
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("addid");

    QTest::newRow("refused") << true << QString();
    // A word without an id could never be uploaded or deleted.
    QTest::newRow("fewer ids than words") << false << u"71"_s;
    QTest::newRow("no ids") << false << QString();
}

void TestWrongBook::failedAddition()
{
    QFETCH(bool, refused);
    QFETCH(QString, addid);
    setBook();
    const QString before = book();
    m_service->script(AddTag, refused ? StandInReply::refused(u"busy"_s)
                                      : StandInReply::success(u"<addid>"_s + addid + u"</addid>"_s));
    CallCounts *result = outcome();
    start<Net_LL_AddWrongWords>(addition({u"A"_s, u"B"_s}, {u"A"_s, u"B"_s}, {u"a"_s, u"b"_s}, result));
    // For the last two rows the service reported success, yet the caller must hear a failure,
    // since two words were sent and fewer than two ids came back.
    QTRY_COMPARE_WITH_TIMEOUT(result->failures, 1, WaitMs);
    QCOMPARE(result->successes, 0);
    // All or nothing: in the row with the single id 71 not even the first word may enter the book.
    QCOMPARE(book(), before);
}

QUELVA_TEST_MAIN(TestWrongBook)
#include "tst_wrong_book.moc"
