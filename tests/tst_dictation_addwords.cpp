// Typed words against the stand-in service over loopback: the word search
// with the stand-in's readings, adding words to a lesson or custom list with
// their ids, rollback and counts, and the recordings of the words being added.
#include "LanguageListen/AddWordsData.h"
#include "LanguageListen/AddWordsSoundData.h"
#include "LanguageListen/DictationListRecord.h"
#include "LanguageListen/Net/Net_LL_AddWords.h"
#include "LanguageListen/Net/Net_LL_AddWords_Search.h"
#include "LanguageListen/Net/Net_LL_SoundLoader.h"
#include "LanguageListen/RecordingAddress.h"
#include "LanguageListen/RecordingState.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Platform/Sound.h"
#include "Public/Var/LoadState.h"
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

// Less than a tenth of WaitMs, so a request that runs into this limit still ends within one wait
// of a test.
constexpr int TimeoutMs = 400;
constexpr int WaitMs = 5000;
constexpr int BookId = 201;
using V = Var_LanguageListen;

const QString Search = u"user.DX_SearchWords"_s;
const QString AddWords = u"user.DX_AddTopic4Tx"_s;

// The readings are fixed at two, so this fits two-character phrases such as 大小 only. The word and
// the phrase go in through one arg() call, which fills both places at once and does not search the
// inserted text for further markers.
QString item(int topicid, const QString &word, const QString &ciyu, int pass)
{
    return QStringLiteral("<item><topicid>%1</topicid><word>%2</word><pinyin>dà|xiǎo</pinyin><ciyu>%3</ciyu>"
                          "<pass>%4</pass><sys>1</sys></item>")
        .arg(topicid)
        .arg(word, ciyu)
        .arg(pass);
}

std::shared_ptr<DictationListRecord> lesson(const QString &items)
{
    const QString xml = u"<root><success>1</success>"_s + items + u"</root>"_s;
    // The record comes from the same parser as a real lesson reply, so its parallel arrays are
    // filled as they would be after loading.
    return DictationListRecord::lessonFromReply(ReplyEnvelope::fromXml(xml.toUtf8()).root());
}

// One book; unit 0 with lessons 1001 (loaded below) and 1002 (stored 1 of 4);
// custom list 5301, empty; a wrong-word book of 天空 for two targets, one passed.
void setModel()
{
    V::LL_BookId = BookId;
    // 1 is character mode, where each target counts by itself; 2 is phrase mode, where targets of
    // one phrase count together.
    V::LL_StudyDetail = 1;
    V::LL_Book_Num = 1;
    V::LL_Book_Id = {BookId};
    V::LL_Book_Sys = {3};
    V::LL_Book_HasChoose = {1};
    V::LL_NowChoose_Book = 0;
    // Stale on purpose: the book below holds two characters, one passed. A recount must give 1/2
    // in place of 7/9.
    V::LL_Wrong_PassNum = 7;
    V::LL_Wrong_TotalNum = 9;
    V::LL_Unit_Num = 1;
    // No sum of the lessons gives 99. After two words are added the unit must read 2/8: 1 of 4
    // from the first lesson and the stored 1 of 4 from the second.
    V::LL_Unit_PassNum = {99};
    V::LL_Unit_TotalNum = {99};
    V::LL_Unit_CourseNum = {2};
    V::LL_Unit_CourseId = {{1001, 1002}};
    // The stored 3 of 10 disagrees with the first lesson's record, which holds two words, one
    // passed. The second lesson has no record, so its stored 1 of 4 is all there is to add up.
    V::LL_Unit_CoursePassNum = {{3, 1}};
    V::LL_Unit_CourseTotalNum = {{10, 4}};
    // Both entries share the phrase 大小: topic 4 for 大 is passed, topic 5 for 小 is not. This makes
    // two characters but one phrase.
    V::LL_Unit_CourseData = {{lesson(item(4, u"大"_s, u"大小"_s, 1) + item(5, u"小"_s, u"大小"_s, 0)), nullptr}};
    V::LL_Unit_CourseLoader = {{LoadState::Loaded, LoadState::NotLoaded}};
    V::LL_Custom_Num = 1;
    V::LL_Custom_Id = {5301};
    V::LL_Custom_PassNum = {0};
    V::LL_Custom_TotalNum = {0};
    V::LL_Custom_Data = {std::make_shared<DictationListRecord>()};
    V::LL_Custom_Loader = {LoadState::Loaded};
    V::LL_WrongExam_Num = 2;
    V::LL_WrongExam_Word = {u"天"_s, u"空"_s};
    V::LL_WrongExam_Words = {u"天空"_s, u"天空"_s};
    // 天 is passed and 空 is not. That gives 1 of 2 characters, but 1 of 1 phrases, since 天空 counts
    // as passed with one passed target.
    V::LL_WrongExam_Pass = {1, 0};
    Var_Net::Net_LL_Wrong_Success = LoadState::Loaded;
    // 1 sends added words to lesson 1001, 2 sends them to custom list 5301. The indexes below pick
    // the lesson or list.
    V::LL_ShowStart_Type = 1;
    V::LL_ShowUnit = 0;
    V::LL_ShowCourse = 0;
    V::LL_ShowCustom = 0;
}

// "unit pass/total; lesson pass/total ...; book pass/total".
QString lessonCounts()
{
    // Covers unit 0 with its two lessons and the wrong-word book in one string, so a failed
    // comparison shows all the counts together.
    return QStringLiteral("%1/%2;%3/%4 %5/%6;%7/%8")
        .arg(V::LL_Unit_PassNum.at(0)).arg(V::LL_Unit_TotalNum.at(0))
        .arg(V::LL_Unit_CoursePassNum.at(0).at(0)).arg(V::LL_Unit_CourseTotalNum.at(0).at(0))
        .arg(V::LL_Unit_CoursePassNum.at(0).at(1)).arg(V::LL_Unit_CourseTotalNum.at(0).at(1))
        .arg(V::LL_Wrong_PassNum).arg(V::LL_Wrong_TotalNum);
}

// "examid:target:phrase" of every entry.
QString entries(const DictationListRecord &record)
{
    // A negative id marks an entry still waiting for the service's answer. It is written as "new",
    // so the tests need not know which negative number is used.
    QStringList texts;
    for (int i = 0; i < record.examnum; ++i)
        texts << QStringLiteral("%1:%2:%3").arg(record.examid.at(i) < 0 ? u"new"_s : QString::number(record.examid.at(i)),
                                                record.examword.at(i), record.examwords.at(i));
    return texts.join(u' ');
}

// Builds a batch whose lists run in parallel: index i of each belongs to the same word. The
// callbacks write into outcome, which must therefore live until the request has ended.
AddWordsData words(const QList<std::pair<QString, QString>> &targetAndPhrase, CallCounts *outcome)
{
    AddWordsData data;
    for (const auto &[target, phrase] : targetAndPhrase) {
        data.addexamword << target;
        data.addexamwords << phrase;
        // The reading goes by the length of the phrase: one for a single character, two joined by
        // a bar otherwise. 大小 gets the readings of 行人 too, which does no harm where only targets
        // and phrases are compared.
        data.addexampinyin << (phrase.size() == 1 ? u"rén"_s : u"xínɡ|rén"_s);
    }
    data.addexamnum = int(targetAndPhrase.size());
    data.funsuccess = outcome->success();
    data.funfailure = outcome->failure();
    return data;
}

using Pairs = QList<std::pair<QString, QString>>;

// A class word taken over in the background, appended with its addresses as
// the take-over does.
void takeOver(DictationListRecord &record)
{
    DictationItem taken;
    // A real, positive id, so entries() never shows this word as new and a rollback of pending
    // words has no reason to take it.
    taken.topicid = 77;
    taken.word = u"山"_s;
    taken.ciyu = u"山"_s;
    taken.pinyin = u"shān"_s;
    record.append(taken);
    // append() does not fill the two address lists, so they are extended by hand to stay as long
    // as the entry list.
    record.examwordsoundaddress.append(RecordingAddress::character(taken.pinyin));
    record.examwordssoundaddress.append(RecordingAddress::phrase(taken.ciyu, taken.pinyin));
}

} // namespace

// Most tests script a reply, take a counter from outcome() and let start() create the request
// object. What happens at once is checked next, then the test waits for a callback and compares
// the shared static model with the fields the service received. The two sound tests create their
// loader directly and follow its funloaderover callback instead.
class TestDictationAddWords : public QObject, private RequestFixture<CallCounts>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void searchSendsCommas_data();
    void searchSendsCommas();
    void searchReadsReplies_data();
    void searchReadsReplies();

    void duplicatesByMode_data();
    void duplicatesByMode();
    void idsFindTheirEntries();
    void failedAddRestores_data();
    void failedAddRestores();
    void customListFields();
    void loadsTheBookFirst_data();
    void loadsTheBookFirst();

    void soundsOfNoWords();
    void soundsOfOneCharacter();
};

void TestDictationAddWords::initTestCase()
{
    using TestSupport::Device;
    TestSupport::setUpDevices(Device::Settings | Device::BackKey | Device::AppState | Device::Clock);
}

void TestDictationAddWords::init()
{
    QVERIFY(setUp(TimeoutMs, true));
    QVERIFY(setUpStage());
    // This session is what the adding request must carry as uid. The search must not send it.
    signIn(QStringLiteral("ss-1"));
    // Adding changes the records and counts in place, so every row needs a new model.
    setModel();
}

void TestDictationAddWords::cleanup()
{
    // Requests still running hold callbacks into the test's counters, so they have to end before
    // the fixture is taken down.
    QVERIFY(waitEnded(WaitMs));
    tearDown();
}

void TestDictationAddWords::searchSendsCommas_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("words");
    // Every plain blank becomes one comma, with no trimming or merging. Two blanks therefore give
    // two commas with an empty word between them, and a final blank leaves a final comma.
    QTest::newRow("one blank") << u"大小 行人"_s << u"大小,行人"_s;
    QTest::newRow("two blanks give an empty word") << u"大小  行人"_s << u"大小,,行人"_s;
    QTest::newRow("a final blank") << u"大小 "_s << u"大小,"_s;
    QTest::newRow("joined already") << u"大小,行人"_s << u"大小,行人"_s;
    QTest::newRow("a full-width blank is part of its word") << u"大小　行人"_s << u"大小　行人"_s;
    // The expected text is the value as read back from the XML, so & and < stand here unescaped.
    QTest::newRow("escaped") << u"&< 人"_s << u"&<,人"_s;
}

void TestDictationAddWords::searchSendsCommas()
{
    QFETCH(QString, typed);
    QFETCH(QString, words);
    CallCounts *result = outcome();
    auto *search = start<Net_LL_AddWords_Search>(typed, result->success(), result->failure());
    // The joined text is ready when start() returns, before any reply.
    QCOMPARE(search->str_Search_Words, words);
    // Waits for either outcome. What the search finds for input such as an empty word does not
    // matter here, only what was sent.
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    QCOMPARE(sent(Search).size(), 1);
    // No uid: the search is nobody's.
    QCOMPARE(TestSupport::fieldLines(sent(Search).first()), QStringList{u"words="_s + words});
}

void TestDictationAddWords::searchReadsReplies_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("scripted"); // empty: the stand-in's own table
    QTest::addColumn<QString>("found");    // word: character=readings ...; ...
    QTest::addColumn<bool>("choose");

    // 行 has five readings, so the user has to choose. One such character anywhere in the result is
    // enough to set the flag.
    QTest::newRow("a polyphone in the second word")
        << u"人口 行人"_s << QString() << u"人=rén 口=kǒu;行=xínɡ,hánɡ,hénɡ,xìnɡ,hànɡ 人=rén"_s << true;
    // Both characters have one reading each, so there is nothing to choose.
    QTest::newRow("single readings, a plain a") << u"人马"_s << QString() << u"人=rén 马=mǎ"_s << false;
    // The neutral reading uses the letter ɑ, the toned ones an accented a. They must come through
    // as sent, and a comparison with a plain a would fail.
    QTest::newRow("neutral tone in the service's letters") << u"吗"_s << QString() << u"吗=mɑ,má,mǎ"_s << true;
    // x stays in the word with no readings at all. None is not several, so the flag remains false.
    QTest::newRow("an item without pinyin")
        << u"x"_s << u"<words><item><word>x</word></item><item><word>人</word><pinyin>rén</pinyin></item></words>"_s
        << u"x= 人=rén"_s << false;
    QTest::newRow("no words") << u"x"_s << u" "_s << QString() << false;
}

void TestDictationAddWords::searchReadsReplies()
{
    QFETCH(QString, typed);
    QFETCH(QString, scripted);
    QFETCH(QString, found);
    QFETCH(bool, choose);
    if (!scripted.isEmpty())
        m_service->script(Search, StandInReply::success(scripted.trimmed()));
    CallCounts *result = outcome();
    // No success callback can be passed yet, because it needs the search object itself. It is set
    // below, before the event loop runs and can deliver the reply.
    auto *search = start<Net_LL_AddWords_Search>(typed, nullptr, result->failure());
    QString seen;
    bool flag = false;
    // Captures the locals by reference, so the function must not return normally before the
    // callback has run.
    search->fun_Success = [&, search] {
        ++result->successes;
        QStringList words;
        for (int w = 0; w < search->int_Words_Num; ++w) {
            QStringList characters;
            for (int c = 0; c < search->arr_Word_Num.at(w); ++c) {
                // A mismatch leaves only the lambda. The success is already counted by then, but
                // seen stays empty, so the comparison at the end does not pass unnoticed either.
                QCOMPARE(search->arr_Word_PinyinNum.at(w).at(c), search->arr_Word_Pinyin.at(w).at(c).size());
                characters << search->arr_Word.at(w).at(c) + u'=' + search->arr_Word_Pinyin.at(w).at(c).join(u',');
            }
            words << characters.join(u' ');
        }
        seen = words.join(u';');
        flag = search->boo_Juge_ChoosePinyin;
    };
    QTRY_COMPARE_WITH_TIMEOUT(result->successes, 1, WaitMs);
    QCOMPARE(result->failures, 0);
    QCOMPARE(seen, found);
    QCOMPARE(flag, choose);
}

void TestDictationAddWords::duplicatesByMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<Pairs>("typed");
    QTest::addColumn<QString>("kept");

    // The list holds 大小 for 大 alone: 小 of 大小 is another target, new in
    // character mode; equal entries of one batch are both kept.
    const Pairs batch{{u"小"_s, u"大小"_s}, {u"大"_s, u"大小"_s}, {u"行"_s, u"行人"_s}, {u"行"_s, u"行人"_s}};
    QTest::newRow("character mode") << 1 << batch << u"4:大:大小 new:小:大小 new:行:行人 new:行:行人"_s;
    // Here 大小 alone decides, whatever the target, so the first two words of the batch are both
    // dropped. The list grows by two instead of three.
    QTest::newRow("phrase mode") << 2 << batch << u"4:大:大小 new:行:行人 new:行:行人"_s;
}

void TestDictationAddWords::duplicatesByMode()
{
    QFETCH(int, mode);
    QFETCH(Pairs, typed);
    QFETCH(QString, kept);
    V::LL_StudyDetail = mode;
    // Copies the shared pointer, not the record, so changes made by the request show up here.
    const auto record = V::LL_Unit_CourseData[0][0];
    // Removes 小, leaving the passed 大 of 大小 as the only entry to compare the batch with.
    record->takeWhere([](int i) { return i == 1; });
    // Three ids fit character mode. Phrase mode adds two words and must still succeed, so a
    // surplus id is no error.
    m_service->script(AddWords, StandInReply::success(u"<addid>901,902,903</addid>"_s));
    CallCounts *result = outcome();
    start<Net_LL_AddWords>(words(typed, result));
    // Read straight after the start: the words are in the list before the service has answered.
    QCOMPARE(entries(*record), kept);
    // Each appended word must bring its address, or later indexes into the two lists would no
    // longer agree.
    QCOMPARE(record->examwordsoundaddress.size(), record->examnum);
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    QCOMPARE(result->successes, 1);
    QCOMPARE(sent(AddWords).size(), 1);
    // Only the new words are sent. The one entry already there accounts for the difference.
    QCOMPARE(TestSupport::groups(sent(AddWords).first(), u"item"_s).size(), record->examnum - 1);
}

void TestDictationAddWords::idsFindTheirEntries()
{
    const auto record = V::LL_Unit_CourseData[0][0];
    m_service->script(AddWords, StandInReply::success(u"<addid>901,902</addid>"_s));
    CallCounts *result = outcome();
    start<Net_LL_AddWords>(words({{u"行"_s, u"行人"_s}, {u"人"_s, u"人"_s}}, result));
    // Appended and counted before the request goes: 4 characters, 1 passed;
    // 3 phrases in phrase mode.
    QCOMPARE(lessonCounts(), u"2/8;1/4 1/4;1/2"_s);
    // A take-over lands behind them meanwhile, and an earlier word goes.
    takeOver(*record);
    // The list is now 5, new, new, 77. The new words have moved from indexes 2 and 3 to 1 and 2
    // and are no longer last, so neither a remembered index nor counting from the end would give
    // 901 and 902 to the right entries.
    record->takeWhere([](int i) { return i == 0; });
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    QCOMPARE(result->successes, 1);
    QCOMPARE(entries(*record), u"5:小:大小 901:行:行人 902:人:人 77:山:山"_s);
    // The lxnr1 fields count characters and the lxnr2 fields phrases; those ending in _ct are the
    // wrong-word book's. They show the lesson at the start of the request: its phrases are 大小, 行人
    // and 人, so 3, without the 山 added later, and the passed 大 still counts.
    QCOMPARE(TestSupport::fieldLines(sent(AddWords).first()).first(12),
             (QStringList{u"uid=ss-1"_s, u"id=201"_s, u"customid="_s, u"firstletterid=1001"_s, u"lxnr1totalcnt=4"_s,
                          u"lxnr1passcnt=1"_s, u"lxnr2totalcnt=3"_s, u"lxnr2passcnt=1"_s, u"lxnr1totalcnt_ct=2"_s,
                          u"lxnr1passcnt_ct=1"_s, u"lxnr2totalcnt_ct=1"_s, u"lxnr2passcnt_ct=1"_s}));
    const QList<TestSupport::Fields> items = TestSupport::groups(sent(AddWords).first(), u"item"_s);
    QCOMPARE(items.size(), 2);
    // Field 2 of an item is its pinyin. The one-character word has just one reading.
    QCOMPARE(items.at(1).at(2).second, u"rén"_s);
}

void TestDictationAddWords::failedAddRestores_data()
{
    QTest::addColumn<StandInReply>("answer");
    QTest::newRow("refused") << StandInReply::refused(u"busy"_s);
    QTest::newRow("connection dropped") << StandInReply::dropConnection();
    // The service reports success, but one id cannot cover two words. The whole batch is taken
    // back, including the word that did get an id.
    QTest::newRow("fewer ids than words") << StandInReply::success(u"<addid>901</addid>"_s);
}

void TestDictationAddWords::failedAddRestores()
{
    QFETCH(StandInReply, answer);
    // Counts that agree with the record, so "as before" shows.
    V::LL_Unit_CoursePassNum[0][0] = 1;
    V::LL_Unit_CourseTotalNum[0][0] = 2;
    const auto record = V::LL_Unit_CourseData[0][0];
    m_service->script(AddWords, answer);
    CallCounts *result = outcome();
    start<Net_LL_AddWords>(words({{u"行"_s, u"行人"_s}, {u"人"_s, u"人"_s}}, result));
    // Both words are in the list at first, so the rollback below has something to undo.
    QCOMPARE(record->examnum, 4);
    // A take-over behind them stays.
    takeOver(*record);
    QTRY_COMPARE_WITH_TIMEOUT(result->failures, 1, WaitMs);
    QCOMPARE(result->successes, 0);
    // The rollback removes the pending entries themselves. Cutting the list back to its former
    // length of 2 would have lost 77 as well.
    QCOMPARE(entries(*record), u"4:大:大小 5:小:大小 77:山:山"_s);
    // The sound and address lists must shrink with the entries: three words remain, so three of
    // each.
    QCOMPARE(record->examwordssound.size(), 3);
    QCOMPARE(record->examwordsoundaddress.size(), 3);
    // Counted again from the record rather than put back from saved numbers: the lesson had 1 of 2
    // before, but the word taken over meanwhile makes it 1 of 3. The unit follows with 1+1 of 3+4.
    QCOMPARE(lessonCounts(), u"2/7;1/3 1/4;1/2"_s);
}

void TestDictationAddWords::customListFields()
{
    V::LL_ShowStart_Type = 2;
    // Phrase mode: the one phrase added makes the list's total 1.
    V::LL_StudyDetail = 2;
    m_service->script(AddWords, StandInReply::success(u"<addid>950</addid>"_s));
    CallCounts *result = outcome();
    start<Net_LL_AddWords>(words({{u"行"_s, u"行人"_s}}, result));
    QTRY_COMPARE_WITH_TIMEOUT(result->successes, 1, WaitMs);
    const auto record = V::LL_Custom_Data.at(0);
    QCOMPARE(record->examnum, 1);
    QCOMPARE(record->examid.at(0), 950);
    // The phrase's readings are split by the target: 行 is the first character of 行人, so it takes
    // xínɡ and rén goes to the other list.
    QCOMPARE(record->exampinyin.at(0), u"xínɡ"_s);
    QCOMPARE(record->exampinyinother.at(0), u"rén"_s);
    // For this list no addresses are filled in, unlike the lesson's record, whose address list
    // grows with its words.
    QVERIFY(record->examwordsoundaddress.isEmpty());
    QCOMPARE(V::LL_Custom_TotalNum.at(0), 1);
    // The reverse of a lesson: customid is filled and firstletterid is sent empty. Both fields are
    // present either way.
    QCOMPARE(TestSupport::fieldLines(sent(AddWords).first()).mid(2, 2),
             (QStringList{u"customid=5301"_s, u"firstletterid="_s}));
}

void TestDictationAddWords::loadsTheBookFirst_data()
{
    QTest::addColumn<bool>("loads");
    QTest::newRow("loaded") << true;
    QTest::newRow("cannot be loaded") << false;
}

// The book's counts go up with the words: over a book not loaded they would
// be zeros, so the book comes first.
void TestDictationAddWords::loadsTheBookFirst()
{
    QFETCH(bool, loads);
    // Not loaded, and with the entries' count set to 0 below, so any count other than zero must
    // come from the reply scripted here.
    Var_Net::Net_LL_Wrong_Success = LoadState::NotLoaded;
    V::LL_WrongExam_Num = 0;
    const QString loadBook = u"user.CT_GetTopicsTxAll"_s;
    m_service->script(loadBook,
                      loads ? StandInReply::success(u"<item><topicid>61</topicid><word>天</word><pinyin>tiān</pinyin>"
                                                    "<ciyu>天</ciyu><pass>1</pass><sys>1</sys></item>"_s)
                            : StandInReply::refused(u"busy"_s));
    m_service->script(AddWords, StandInReply::success(u"<addid>950</addid>"_s));
    // Held before the start, to show that a failed loading of the book leaves the lesson as it
    // was.
    const auto record = V::LL_Unit_CourseData[0][0];
    CallCounts *result = outcome();
    start<Net_LL_AddWords>(words({{u"行"_s, u"行人"_s}}, result));
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    QCOMPARE(result->successes, loads ? 1 : 0);
    // The book is asked for once in both rows, and a refusal is not followed by a second try.
    QCOMPARE(sent(loadBook).size(), 1);
    if (!loads) {
        // Without the book the adding fails before its own request goes out, and the record keeps
        // its two old words.
        QVERIFY(sent(AddWords).isEmpty());
        QCOMPARE(entries(*record), u"4:大:大小 5:小:大小"_s);
        return;
    }
    const QStringList fields = TestSupport::fieldLines(sent(AddWords).first());
    // Skips uid, the three ids and the lesson's four counts. The loaded book holds one passed
    // word, so all four of its counts are 1.
    QCOMPARE(fields.mid(8, 4), (QStringList{u"lxnr1totalcnt_ct=1"_s, u"lxnr1passcnt_ct=1"_s, u"lxnr2totalcnt_ct=1"_s,
                                            u"lxnr2passcnt_ct=1"_s}));
    QCOMPARE(entries(*record), u"4:大:大小 5:小:大小 950:行:行人"_s);
}

void TestDictationAddWords::soundsOfNoWords()
{
    int over = 0;
    auto data = std::make_shared<AddWordsSoundData>();
    data->funloaderover = [&over] { ++over; };
    // With nothing to load the callback runs inside the constructor, so it has to be set
    // beforehand. A caller must be ready for it before the new object is even returned.
    new Net_LL_SoundLoader(data, this);
    QCOMPARE(over, 1);
}

void TestDictationAddWords::soundsOfOneCharacter()
{
    // 人 alone: its own recording fails at both sources, its character's loads.
    m_service->scriptPath(u"/lib/wkword/wk人.mp3"_s, StandInReply::raw("gone").withStatus(404));
    // An answer that arrives without an error but holds a page instead of audio has to count as a
    // failure too.
    m_service->scriptPath(StandInService::textToSpeechPath(), StandInReply::raw("<html>busy</html>", "text/html"));
    const QByteArray mp3 = QByteArray::fromHex("fff3400400000000") + QByteArray(200, '\0');
    // The file name is the reading without its accent plus the tone number: rén gives ren2.
    m_service->scriptPath(u"/lib/pinyin/danzi/ren2.mp3"_s, StandInReply::raw(mp3, "audio/mpeg"));
    int over = 0;
    auto data = std::make_shared<AddWordsSoundData>();
    // The outer lists have one place per word and the inner ones one per character of it. Here
    // both have the length 1.
    data->wordsnum = 1;
    data->wordnum = {1};
    data->word = {{u"人"_s}};
    data->wordpinyin = {{u"rén"_s}};
    // Loaded already: fetched again all the same.
    data->wordsound = {{std::make_shared<Sound>(QByteArray("old"))}};
    data->wordsoundsuccess = {{RecordingState::Loaded}};
    data->funloaderover = [&over] { ++over; };
    new Net_LL_SoundLoader(data, this);
    // Unlike the case without words, the end is reported only after the event loop has run.
    QCOMPARE(over, 0);
    QTRY_COMPARE_WITH_TIMEOUT(over, 1, WaitMs);
    // Giving up on the word's recording does not stop the loader: it still reports the end once,
    // and the character's sound is usable.
    QCOMPARE(data->wordssoundsuccess, QList<int>{RecordingState::GivenUp});
    QStringList asked;
    // Keeps the recording requests only, in the order they came in, so others cannot disturb the
    // comparison.
    for (const RecordedRequest &request : m_service->requests()) {
        if (request.path.startsWith(u"/lib/"_s) || request.path == StandInService::textToSpeechPath())
            asked << request.path;
    }
    // The order is fixed: the word's own file, then text-to-speech as its second source, then the
    // character. Each is asked for once.
    QCOMPARE(asked, (QStringList{u"/lib/wkword/wk人.mp3"_s, StandInService::textToSpeechPath(),
                                 u"/lib/pinyin/danzi/ren2.mp3"_s}));
    QCOMPARE(data->wordsoundsuccess.at(0).at(0), int(RecordingState::Loaded));
    // The state was Loaded before as well, so only the bytes prove that the old sound was
    // replaced.
    QCOMPARE(data->wordsound.at(0).at(0)->bytes(), mp3);
}

// The .moc file has to be included below, because the Q_OBJECT class is defined in a source file
// and not in a header.
QUELVA_TEST_MAIN(TestDictationAddWords)
#include "tst_dictation_addwords.moc"
