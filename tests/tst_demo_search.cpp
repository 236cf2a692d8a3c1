// The stand-in's answers to the item editors' searches: CC-CEDICT's data
// file read into readings (tone marks in the service's form, the most used
// first, names, bare variants and unused readings left out), homophone
// groups, example words and idioms, from a small file of the package's
// format; the six answers made from it and the word table; and, with the
// installed dictionary, the client's searches answered over loopback by the
// demo service.
#include "Language/Net/Net_L_ChengYu_Search.h"
#include "Language/Net/Net_L_DuoYin_Search.h"
#include "standin/Cedict.h"
#include "standin/DemoSearch.h"
#include "standin/StandInService.h"
#include "support/CallCounts.h"
#include "support/RequestFixture.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

constexpr int TimeoutMs = 4000;
const QString Fixture = QStringLiteral(QUELVA_TEST_DATA_DIR "/cedict-small.js");

// The reply's fields, without the envelope.
QString fieldsOf(const StandInReply &reply)
{
    const QString head = u"<root><success>1</success>"_s;
    QString xml = reply.replyXml();
    // Anything but a success keeps its whole text behind a marker, so it cannot match the expected
    // fields and the failure shows it.
    if (!xml.startsWith(head) || !xml.endsWith(u"</root>"_s))
        return u"<not a success>"_s + xml;
    return xml.mid(head.size()).chopped(7);
}

} // namespace

// The tests on the small dictionary call Cedict and DemoSearch directly and can compare whole
// results, because the data file is fixed. Only the last test goes through the request fixture, a
// service and the client's own search classes; as the installed dictionary may hold more than the
// small one, it checks what has to be true of the answers and not their full text.
class TestDemoSearch : public QObject, private RequestFixture<CallCounts>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void toneMarks_data();
    void toneMarks();
    void dictionary();
    void unreadable_data();
    void unreadable();
    void answers_data();
    void answers();
    void withoutDictionary();
    void installedOverLoopback();

private:
    // Loaded once in initTestCase() and then only read, so the tests that share it do not depend
    // on each other. Tests needing another dictionary make their own.
    std::shared_ptr<Cedict> m_small = std::make_shared<Cedict>();
};

void TestDemoSearch::initTestCase()
{
    using TestSupport::Device;
    TestSupport::setUpDevices(Device::Settings | Device::BackKey | Device::AppState);
    QVERIFY(m_small->load(Fixture));
}

void TestDemoSearch::cleanup()
{
    if (!m_service)
        return;
    // Requests still out have to end before the fixture they use is taken down.
    QVERIFY(waitEnded(TimeoutMs * 5));
    tearDown();
}

void TestDemoSearch::toneMarks_data()
{
    QTest::addColumn<QString>("numbered");
    QTest::addColumn<QString>("marked");

    // The service's form writes g as ɡ (U+0261) and an a without a mark as ɑ (U+0251), so plain
    // letters would not match.
    QTest::newRow("mark on a, a g") << u"gao1"_s << u"ɡāo"_s;
    QTest::newRow("an unmarked a") << u"ma5"_s << u"mɑ"_s;
    QTest::newRow("a besides the mark") << u"zhuang1"_s << u"zhuānɡ"_s;
    QTest::newRow("mark on e") << u"lei4"_s << u"lèi"_s;
    QTest::newRow("mark on the o of ou") << u"zhou1"_s << u"zhōu"_s;
    // With no a, e or ou in the syllable the mark goes to the last vowel, here the u of liu.
    QTest::newRow("mark on the last vowel") << u"liu2"_s << u"liú"_s;
    QTest::newRow("u:") << u"lu:4"_s << u"lǜ"_s;
    QTest::newRow("nu:e") << u"nu:e4"_s << u"nüè"_s;
    QTest::newRow("capital") << u"Hao3"_s << u"hǎo"_s;
    QTest::newRow("erhua") << u"r5"_s << u"r"_s;
    QTest::newRow("a letter name is no syllable") << u"3"_s << QString();
    QTest::newRow("a hyphen") << u"xi1-"_s << QString();
}

void TestDemoSearch::toneMarks()
{
    QFETCH(QString, numbered);
    QFETCH(QString, marked);
    QCOMPARE(Cedict::toneMarks(numbered), marked);
}

void TestDemoSearch::dictionary()
{
    const Cedict &d = *m_small;
    // Most used first; the surname Le4, the bare variant zhao2 and lao4, which
    // no word uses, are no readings.
    QCOMPARE(d.readings(U'行'), (QStringList{u"xínɡ"_s, u"hánɡ"_s}));
    QCOMPARE(d.readings(U'乐'), (QStringList{u"lè"_s, u"yuè"_s}));
    QCOMPARE(d.readings(U'着'), QStringList{u"zhe"_s});
    QCOMPARE(d.readings(U'绿'), QStringList{u"lǜ"_s});
    // 模 has no reading here, yet 一模一样 is among the idioms below: an idiom can be listed without a
    // reading for each of its characters.
    QCOMPARE(d.readings(U'模'), QStringList());
    // The word's own reading first.
    QCOMPARE(d.wordReadings(u"长大"_s),
             (QList<QStringList>{{u"zhǎnɡ"_s, u"chánɡ"_s}, {u"dà"_s, u"dài"_s}}));
    // One character without a reading empties the answer for the whole word, though 长 alone has
    // readings.
    QCOMPARE(d.wordReadings(u"长模"_s), QList<QStringList>());
    QCOMPARE(d.characters(u"kuài"_s), (QStringList{u"快"_s, u"块"_s, u"筷"_s}));
    // Of 银行 and 行业 the one inside a longer word.
    QCOMPARE(d.example(U'行', u"hánɡ"_s), u"行业"_s);
    // Of 行走, 步行, 流行 and 不行, inside none, the one whose other
    // character is in most words.
    QCOMPARE(d.example(U'行', u"xínɡ"_s), u"不行"_s);
    QCOMPARE(d.example(U'筷', u"kuài"_s), QString());
    QCOMPARE(d.idioms(), (QStringList{u"一心一意"_s, u"一模一样"_s, u"一生一世"_s, u"三心二意"_s}));
}

void TestDemoSearch::unreadable_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("no object") << QByteArrayLiteral("export default [1,2]");
    // The one entry is whole, but the list and the object around it are never closed, so nothing
    // of it may be kept.
    QTest::newRow("cut short") << QByteArrayLiteral("export default {\"all\":[[\"行\",\"行\",\"xing2\",\"go\",[],[]]");
    // Entries that are too short, are no lists, hold numbers for text, give two syllables for one
    // character or have no Chinese characters are each passed over.
    QTest::newRow("entries of another shape")
        << QByteArrayLiteral("export default {\"all\":[[\"行\"],\"行\",[1,2,3,4],[\"行\",\"行\",7,\"go\"],"
                             "[\"行\",\"行\",\"xing2 zou3\",\"go\"],[\"x\",\"ABC\",\"a b c\",\"abc\"]]}");
}

void TestDemoSearch::unreadable()
{
    QFETCH(QByteArray, text);
    Cedict d;
    d.read(text);
    QVERIFY(d.isEmpty());
    QVERIFY(d.idioms().isEmpty());
}

void TestDemoSearch::answers_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("fields");

    // Tag and answer are crossed: SearchAntonym brings words of like meaning and SearchSynonym, in
    // the next row, opposites. Empty pieces and ABC drop out, while 行, known but without synonyms,
    // keeps an item with no words.
    QTest::newRow("synonyms: the table's, a word the dictionary knows, an unknown one")
        << u"user.DX_SearchAntonym"_s << u"ciyu"_s << u"高兴,,行,ABC"_s
        << u"<item><ciyu>高兴</ciyu><word>快乐</word><word>愉快</word><word>开心</word></item>"
           "<item><ciyu>行</ciyu></item>"_s;
    QTest::newRow("antonyms, a word without any")
        << u"user.DX_SearchSynonym"_s << u"ciyu"_s << u"高兴,长大"_s
        << u"<item><ciyu>高兴</ciyu><word>难过</word><word>伤心</word></item><item><ciyu>长大</ciyu></item>"_s;
    // A comma parts the characters and a bar the readings of one character. Groups follow the
    // readings in order of appearance, so 乐 stands in two, under lè and yuè.
    QTest::newRow("homophones: readings per character, a group per reading")
        << u"user.CG_SearchTongyin"_s << u"ciyu"_s << u"快乐,,长大,ABC"_s
        << u"<item><ciyu>快乐</ciyu><pinyin>kuài,lè|yuè</pinyin></item>"
           "<item><ciyu>长大</ciyu><pinyin>zhǎnɡ|chánɡ,dà|dài</pinyin></item>"
           "<group><pinyin>kuài</pinyin><options>快,块,筷</options></group>"
           "<group><pinyin>lè</pinyin><options>乐</options></group>"
           "<group><pinyin>yuè</pinyin><options>乐</options></group>"
           "<group><pinyin>zhǎnɡ</pinyin><options>长</options></group>"
           "<group><pinyin>chánɡ</pinyin><options>长</options></group>"
           "<group><pinyin>dà</pinyin><options>大</options></group>"
           "<group><pinyin>dài</pinyin><options>大</options></group>"_s;
    // The groups carry no query text and are matched by place, so the empty piece and X leave
    // empty groups instead of dropping out. 长 lists chánɡ first, where the word 长大 above puts
    // zhǎnɡ first.
    QTest::newRow("polyphones: paired by order, an empty piece an empty group")
        << u"user.DX_SearchDouyin"_s << u"zi"_s << u"行,,长,X"_s
        << u"<group><item><pinyin>xínɡ</pinyin><ciyu>不行</ciyu></item>"
           "<item><pinyin>hánɡ</pinyin><ciyu>行业</ciyu></item></group><group></group>"
           "<group><item><pinyin>chánɡ</pinyin><ciyu>长度</ciyu></item>"
           "<item><pinyin>zhǎnɡ</pinyin><ciyu>长大</ciyu></item></group><group></group>"_s;
    // The pinyin field holds the two places taken out, counted from 0, and the word field their
    // characters; other idioms must agree in the two places left. For 02 these are 心 at 1 and 意 at
    // 3, which 三心二意 has; for 13 they are 一 at 0 and 2, which 一模一样 and 一生一世 have.
    QTest::newRow("idiom: six patterns, the idioms fitting each")
        << u"user.DX_SearchIdiom"_s << u"ciyu"_s << u"一心一意"_s
        << u"<limitcnt>3</limitcnt>"
           "<item><word>一心</word><pinyin>01</pinyin></item>"
           "<item><word>一一</word><pinyin>02</pinyin><other>三心二意</other></item>"
           "<item><word>一意</word><pinyin>03</pinyin></item>"
           "<item><word>心一</word><pinyin>12</pinyin></item>"
           "<item><word>心意</word><pinyin>13</pinyin><other>一模一样</other><other>一生一世</other></item>"
           "<item><word>一意</word><pinyin>23</pinyin></item>"_s;
    QTest::newRow("idiom of three characters") << u"user.DX_SearchIdiom"_s << u"ciyu"_s << u"一心意"_s
                                               << u"<limitcnt>3</limitcnt>"_s;
    QTest::newRow("word of the table")
        << u"user.DX_Search"_s << u"words"_s << u"长大"_s
        << u"<item><pinyin>zhǎnɡ|chánɡ,dà|dài</pinyin><sentence>小树苗慢慢长大了。</sentence>"
           "<option>长太</option><option>张大</option><option>涨大</option></item>"_s;
    // Wrong words swap a character for another of its reading.
    QTest::newRow("word outside the table")
        << u"user.DX_Search"_s << u"words"_s << u"一块"_s
        << u"<item><pinyin>yī,kuài</pinyin><sentence>我会用“一块”说一句话。</sentence>"
           "<option>一快</option></item>"_s;
    // & and < have no reading, which empties the answer; it still counts as a success, or
    // fieldsOf() would mark it.
    QTest::newRow("word with a character of no reading")
        << u"user.DX_Search"_s << u"words"_s << u"一&<"_s << QString();
}

void TestDemoSearch::answers()
{
    QFETCH(QString, tag);
    QFETCH(QString, field);
    QFETCH(QString, query);
    QFETCH(QString, fields);
    DemoSearch search;
    search.setDictionary(m_small);
    QVERIFY(DemoSearch::handles(tag));
    QCOMPARE(fieldsOf(search.reply(tag, {{field, query}})), fields);
}

void TestDemoSearch::withoutDictionary()
{
    // Readings then come from the pinyin table, with no groups or examples.
    DemoSearch search;
    search.setDictionary(std::make_shared<Cedict>());
    const QString homophones = fieldsOf(search.reply(u"user.CG_SearchTongyin"_s, {{u"ciyu"_s, u"大"_s}}));
    QVERIFY2(homophones.startsWith(u"<item><ciyu>大</ciyu><pinyin>"_s) && homophones.contains(u"dà"_s)
                 && !homophones.contains(u"<group>"_s),
             qPrintable(homophones));
    // Fitting idioms come from the dictionary alone.
    QCOMPARE(fieldsOf(search.reply(u"user.DX_SearchIdiom"_s, {{u"ciyu"_s, u"一心一意"_s}})).count(u"<other>"_s), 0);
}

void TestDemoSearch::installedOverLoopback()
{
    if (Cedict::shared()->isEmpty())
        QSKIP("CC-CEDICT is not installed (scripts/install-deps.sh)");
    QVERIFY(setUp(TimeoutMs, true));
    signIn(u"ss-1"_s);
    CallCounts *result = outcome();
    QStringList readings;
    QStringList examples;
    auto *polyphones = start<Net_L_DuoYin_Search>(u"行"_s, result->success(), result->failure());
    QPointer<Net_L_DuoYin_Search> watched = polyphones;
    // Replaces the handler given at the start, which is in time because the reply comes in only
    // once the event loop runs in the wait below. It has to count the success itself, and it
    // copies the results out so that nothing later relies on the request object.
    polyphones->fun_Success = [&, watched, result] {
        ++result->successes;
        readings = watched->arr_Word_Pinyin.value(0);
        examples = watched->arr_Word_Words.value(0);
    };
    int limit = -1;
    QStringList patterns;
    QStringList fitting;
    auto *idioms = start<Net_L_ChengYu_Search>(u"一心一意"_s, result->success(), result->failure());
    QPointer<Net_L_ChengYu_Search> idiom = idioms;
    idioms->fun_Success = [&, idiom, result] {
        ++result->successes;
        limit = idiom->int_Max_WordsNum;
        for (const QStringList &places : idiom->arr_Words_AnswerPlace)
            patterns << places.join(QString());
        // The two lists run in parallel. Should 13 be missing, indexOf() gives -1 and value() an
        // empty list, which the check below turns into a failure.
        fitting = idiom->arr_Words_OtherAnswer_Words.value(patterns.indexOf(u"13"_s));
    };
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 2, TimeoutMs * 5);
    QCOMPARE(result->successes, 2);

    QVERIFY(readings.contains(u"xínɡ"_s));
    QVERIFY(readings.contains(u"hánɡ"_s));
    QCOMPARE(examples.size(), readings.size());
    for (const QString &example : std::as_const(examples))
        QVERIFY2(example.contains(u'行') && example.size() >= 2, qPrintable(example));
    QCOMPARE(limit, DemoSearch::Limit);
    QCOMPARE(patterns, (QStringList{u"01"_s, u"02"_s, u"03"_s, u"12"_s, u"13"_s, u"23"_s}));
    QVERIFY(!fitting.isEmpty());
    for (const QString &other : std::as_const(fitting)) {
        QCOMPARE(other.size(), 4);
        // Pattern 13 takes out places 1 and 3, so 一 has to stay at 0 and 2.
        QCOMPARE(other.at(0), u'一');
        QCOMPARE(other.at(2), u'一');
    }
}

QUELVA_TEST_MAIN(TestDemoSearch)
#include "tst_demo_search.moc"
