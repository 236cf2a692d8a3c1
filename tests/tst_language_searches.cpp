// The item editors' six searches against the stand-in service over loopback:
// the exact request each sends, the result fields each reads from a reply
// (the idiom fillings and the pattern offered first among them), replies
// without items or with uneven lists, and failures that leave every field
// as it started.
#include "Language/Net/Net_L_ChengYu_Search.h"
#include "Language/Net/Net_L_CiYu_Search.h"
#include "Language/Net/Net_L_DuoYin_Search.h"
#include "Language/Net/Net_L_FanYi_Search.h"
#include "Language/Net/Net_L_JinYi_Search.h"
#include "Language/Net/Net_L_TongYin_Search.h"
#include "standin/StandInService.h"
#include "support/CallCounts.h"
#include "support/RequestFixture.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

constexpr int TimeoutMs = 400;
// Ten times the request time-out, 4000 ms, so a request that runs into its own time-out ends well
// before the test gives up.
constexpr int WaitMs = TimeoutMs * 10;

// Selects the request class, its tag and the layout of its result text, so a new value needs a
// case in tagOf, describe and run.
enum class Search { JinYi, FanYi, TongYin, ChengYu, CiYu, DuoYin };

// Gives the element name of the request, which is also the key under which run scripts the reply.
// A wrong tag here would leave the request without its scripted answer.
QString tagOf(Search search)
{
    switch (search) {
    case Search::JinYi:
        return u"user.DX_SearchAntonym"_s;
    case Search::FanYi:
        return u"user.DX_SearchSynonym"_s;
    case Search::TongYin:
        return u"user.CG_SearchTongyin"_s;
    case Search::ChengYu:
        return u"user.DX_SearchIdiom"_s;
    case Search::CiYu:
        return u"user.DX_Search"_s;
    case Search::DuoYin:
        return u"user.DX_SearchDouyin"_s;
    }
    return {};
}

// Empty entries stay visible as bare slashes: an empty text followed by 大 gives "/大". An empty
// list and a list holding one empty text both give "", so the expected texts cannot tell those two
// apart.
QString list(const QStringList &texts)
{
    return texts.join(u'/');
}

// Gives numbers the same form as texts, which lets the template below take lists of either kind.
QString list(const QList<int> &values)
{
    QStringList texts;
    for (int value : values)
        texts << QString::number(value);
    return list(texts);
}

// Separates the inner lists by semicolons, so three candidates for one word and none for the next
// give "快乐/愉快/开心;". Both overloads of list must be declared above this template, as its call to
// them is looked up from here.
template<typename T>
QString lists(const QList<T> &entries)
{
    QStringList texts;
    for (const T &entry : entries)
        texts << list(entry);
    return texts.join(u';');
}

// Every result field of the search, in the order its header declares them.
QString describe(Search search, const QObject *object)
{
    // The casts are unchecked: the object must be of the class that belongs to the search. The run
    // method ensures this by choosing the class from the same value.
    switch (search) {
    case Search::JinYi: {
        const auto *s = static_cast<const Net_L_JinYi_Search *>(object);
        return u"%1 [%2] [%3] [%4] [%5]"_s.arg(s->int_Words_Num)
            .arg(list(s->arr_Words), list(s->arr_Words_TongYiNum), lists(s->arr_Words_TongYi),
                 lists(s->arr_Words_TongYiChoose));
    }
    case Search::FanYi: {
        const auto *s = static_cast<const Net_L_FanYi_Search *>(object);
        return u"%1 [%2] [%3] [%4] [%5]"_s.arg(s->int_Words_Num)
            .arg(list(s->arr_Words), list(s->arr_Words_FanYiNum), lists(s->arr_Words_FanYi),
                 lists(s->arr_Words_FanyiChoose));
    }
    case Search::TongYin: {
        const auto *s = static_cast<const Net_L_TongYin_Search *>(object);
        // Each arg call fills the lowest placeholder numbers still left, so the chain must follow
        // the order of the text: %1, then %2 and %3 together, then %4, then the last two.
        return u"%1 [%2] [%3] %4 [%5] [%6]"_s.arg(s->int_Words_Num)
            .arg(list(s->arr_Words), lists(s->arr_Words_PinYin))
            .arg(s->int_PinYin_Num)
            .arg(list(s->arr_PinYin), lists(s->arr_PinYin_Word));
    }
    case Search::ChengYu: {
        const auto *s = static_cast<const Net_L_ChengYu_Search *>(object);
        // Shows the idiom, the limit and the number of patterns, then five lists with one entry
        // per pattern, and last the index of the pattern offered first.
        return u"%1 limit %2 patterns %3 [%4] [%5] [%6] [%7] [%8] first %9"_s.arg(s->str_Search_Words)
            .arg(s->int_Max_WordsNum)
            .arg(s->int_Words_DoTypeNum)
            .arg(list(s->arr_Words_Answer), lists(s->arr_Words_AnswerPlace), list(s->arr_Words_OtherAnswerNum),
                 lists(s->arr_Words_OtherAnswer_Words), lists(s->arr_Words_OtherAnswer))
            .arg(s->int_Now_Choose);
    }
    case Search::CiYu: {
        const auto *s = static_cast<const Net_L_CiYu_Search *>(object);
        // The flag is written as a word, so a row says "duoyin" or "single" where a bare 0 or 1
        // would be hard to place among the numbers.
        return u"%1 [%2] [%3] %4 [%5] [%6]"_s.arg(s->str_Add_Words, lists(s->arr_Add_Pinyin),
                                                   list(s->arr_Add_Pinyin_NowChoose),
                                                   s->boo_HasDuoYin ? u"duoyin"_s : u"single"_s, s->str_Add_Sentence,
                                                   list(s->arr_Add_Options));
    }
    case Search::DuoYin: {
        const auto *s = static_cast<const Net_L_DuoYin_Search *>(object);
        return u"[%1] %2 [%3] [%4] [%5] [%6]"_s.arg(list(s->arr_Search_Word))
            .arg(s->int_Word_Num)
            .arg(list(s->arr_Word), list(s->arr_Word_PinyinNum), lists(s->arr_Word_Pinyin),
                 lists(s->arr_Word_Words));
    }
    }
    return {};
}

// What the callbacks saw: the result fields when one of them ran.
struct Outcome : CallCounts
{
    // Stays empty until a callback has run; the success and the failure callback both write it.
    QString fields;
};

} // namespace

// Lets the enum be a column of the test data. It stands outside the unnamed namespace because the
// macro specializes a Qt template of the global namespace.
Q_DECLARE_METATYPE(Search)

class TestLanguageSearches : public QObject, private RequestFixture<Outcome>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void wire_data();
    void wire();
    void candidates_data();
    void candidates();
    void homophones_data();
    void homophones();
    void idiomFillings_data();
    void idiomFillings();
    void idiomOfferedFirst_data();
    void idiomOfferedFirst();
    void word_data();
    void word();
    void polyphones_data();
    void polyphones();
    void failureKeepsFields_data();
    void failureKeepsFields();

private:
    // Runs the search of `query` against `reply` and returns its result
    // fields as its success callback saw them.
    Outcome *run(Search search, const QString &query, const StandInReply &reply);
    QString succeeded(Search search, const QString &query, const QString &fields);
};

void TestLanguageSearches::initTestCase()
{
    using TestSupport::Device;
    TestSupport::setUpDevices(Device::Settings | Device::BackKey | Device::AppState);
}

void TestLanguageSearches::init()
{
    QVERIFY(setUp(TimeoutMs));
    QVERIFY(setUpStage());
    Var_Basic::User_Id = 10001;
    signIn(u"ss-1"_s);
}

void TestLanguageSearches::cleanup()
{
    // Waits for requests still under way before the fixture they use is taken down.
    QVERIFY(waitEnded(WaitMs));
    tearDown();
}

// Scripts the reply, starts the request class that fits the search and waits for one callback,
// whether success or failure. The caller decides from the counts which of the two it wanted.
Outcome *TestLanguageSearches::run(Search search, const QString &query, const StandInReply &reply)
{
    // The reply has to be in place before the request goes out.
    m_service->script(tagOf(search), reply);
    Outcome *result = outcome();
    // The callbacks are built before the request they report on exists. They share this holder,
    // which is filled once start has returned, and look into it only when they run.
    auto holder = std::make_shared<QPointer<QObject>>();
    // Makes one callback for either ending: seen(true) counts a success and seen(false) a failure,
    // and both record the fields in the same way.
    const auto seen = [result, holder, search](bool success) {
        return [result, holder, search, success] {
            (success ? result->successes : result->failures) += 1;
            // Read inside the callback, so the text shows what a caller would find at that moment,
            // whatever becomes of the object later.
            result->fields = describe(search, holder->data());
        };
    };
    QObject *request = nullptr;
    switch (search) {
    case Search::JinYi:
        request = start<Net_L_JinYi_Search>(query, seen(true), seen(false));
        break;
    case Search::FanYi:
        request = start<Net_L_FanYi_Search>(query, seen(true), seen(false));
        break;
    case Search::TongYin:
        request = start<Net_L_TongYin_Search>(query, seen(true), seen(false));
        break;
    case Search::ChengYu:
        request = start<Net_L_ChengYu_Search>(query, seen(true), seen(false));
        break;
    case Search::CiYu:
        // The only one of the six that takes a number ahead of the query.
        request = start<Net_L_CiYu_Search>(1, query, seen(true), seen(false));
        break;
    case Search::DuoYin:
        request = start<Net_L_DuoYin_Search>(query, seen(true), seen(false));
        break;
    }
    *holder = request;
    // On failure the macro returns without a value, which this function cannot do, so it runs in a
    // lambda of its own. The code then carries on and returns the result with its counts as they
    // are.
    [&] { QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs); }();
    return result;
}

QString TestLanguageSearches::succeeded(Search search, const QString &query, const QString &fields)
{
    const Outcome *result = run(search, query, StandInReply::success(fields));
    // A text that no row expects, so the comparison in the calling test fails and shows the
    // reason.
    if (result->successes != 1)
        return u"<no success>"_s;
    return result->fields;
}

void TestLanguageSearches::wire_data()
{
    QTest::addColumn<Search>("search");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("text");

    // The synonym editor's search goes out under the antonym tag and the
    // antonym editor's under the synonym tag: that is how the service files them.
    QTest::newRow("synonyms") << Search::JinYi << u"高兴,A&B<c"_s
                              << u"<user.DX_SearchAntonym><ciyu>高兴,A&amp;B&lt;c</ciyu></user.DX_SearchAntonym>"_s;
    QTest::newRow("antonyms") << Search::FanYi << u"高兴,A&B<c"_s
                              << u"<user.DX_SearchSynonym><ciyu>高兴,A&amp;B&lt;c</ciyu></user.DX_SearchSynonym>"_s;
    QTest::newRow("homophones, empty pieces kept") << Search::TongYin << u"高兴,,&<"_s
                                                   << u"<user.CG_SearchTongyin><ciyu>高兴,,&amp;&lt;</ciyu>"
                                                      "</user.CG_SearchTongyin>"_s;
    // The query holds a closing tag of its own element. Escaped, it stays text and cannot end the
    // element early.
    QTest::newRow("idiom") << Search::ChengYu << u"画蛇</ciyu>&"_s
                           << u"<user.DX_SearchIdiom><ciyu>画蛇&lt;/ciyu&gt;&amp;</ciyu></user.DX_SearchIdiom>"_s;
    // This search puts its query in a words element, where the three before it use ciyu.
    QTest::newRow("word") << Search::CiYu << u"高&<兴"_s
                          << u"<user.DX_Search><words>高&amp;&lt;兴</words></user.DX_Search>"_s;
    // Groups pair with the pieces by order, so an empty piece is not sent.
    QTest::newRow("polyphones, empty pieces left out") << Search::DuoYin << u",行,,&<,"_s
                                                       << u"<user.DX_SearchDouyin><zi>行,&amp;&lt;</zi>"
                                                          "</user.DX_SearchDouyin>"_s;
}

void TestLanguageSearches::wire()
{
    QFETCH(Search, search);
    QFETCH(QString, query);
    QFETCH(QString, text);
    // An empty success is enough here, as only the request is looked at.
    run(search, query, StandInReply::success());
    QVERIFY(allAnswered());
    const QList<RecordedRequest> sent = m_service->requests();
    QCOMPARE(sent.size(), 1);
    // Compares the raw text and not the parsed elements, so escaping and element order count too.
    QCOMPARE(sent.first().rawXml, text);
}

void TestLanguageSearches::candidates_data()
{
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QString>("read");

    // Three candidates give the number 3 and three flags of 1. The word without any keeps its
    // place with the number 0 and an empty list behind the semicolon.
    QTest::newRow("two words, one without candidates")
        << u"<item><ciyu>高兴</ciyu><word>快乐</word><word>愉快</word><word>开心</word></item>"
           "<item><ciyu>美丽</ciyu></item>"_s
        << u"2 [高兴/美丽] [3/0] [快乐/愉快/开心;] [1/1/1;]"_s;
    QTest::newRow("no item") << QString() << u"0 [] [] [] []"_s;
    // An item without ciyu is not skipped: it takes the first place with an empty word, so the
    // word, number and candidate lists stay in step. The escaped ampersand comes back as a plain
    // one.
    QTest::newRow("an item without ciyu, markup in a candidate")
        << u"<item><word>A&amp;B</word></item><item><ciyu>大</ciyu><word>小</word></item>"_s
        << u"2 [/大] [1/1] [A&B;小] [1;1]"_s;
}

void TestLanguageSearches::candidates()
{
    QFETCH(QString, fields);
    QFETCH(QString, read);
    // Both searches read the same reply format, so one expected text serves the two.
    QCOMPARE(succeeded(Search::JinYi, u"高兴"_s, fields), read);
    QCOMPARE(succeeded(Search::FanYi, u"高兴"_s, fields), read);
}

void TestLanguageSearches::homophones_data()
{
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QString>("read");

    // Commas divide the pinyin by character, while the bar between two readings of one character
    // is kept: "kuài,lè|yuè" becomes the two entries kuài and lè|yuè. The groups are read into
    // lists of their own, with their options split at the commas.
    QTest::newRow("a second character of two readings")
        << u"<item><ciyu>快乐</ciyu><pinyin>kuài,lè|yuè</pinyin></item>"
           "<item><ciyu>高</ciyu><pinyin>ɡāo</pinyin></item>"
           "<group><pinyin>kuài</pinyin><options>块,筷</options></group>"
           "<group><pinyin>lè</pinyin><options>勒</options></group>"_s
        << u"2 [快乐/高] [kuài/lè|yuè;ɡāo] 2 [kuài/lè] [块/筷;勒]"_s;
    QTest::newRow("items without groups") << u"<item><ciyu>大</ciyu><pinyin>dà|dài</pinyin></item>"_s
                                          << u"1 [大] [dà|dài] 0 [] []"_s;
    // The group counts although its options are empty, and the items stay at 0: neither part of
    // the reply depends on the other.
    QTest::newRow("groups without items") << u"<group><pinyin>dà</pinyin><options></options></group>"_s
                                          << u"0 [] [] 1 [dà] []"_s;
    QTest::newRow("nothing") << QString() << u"0 [] [] 0 [] []"_s;
}

void TestLanguageSearches::homophones()
{
    QFETCH(QString, fields);
    QFETCH(QString, read);
    QCOMPARE(succeeded(Search::TongYin, u"快乐,高"_s, fields), read);
}

void TestLanguageSearches::idiomFillings_data()
{
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QString>("read");

    // The pinyin element holds positions here, one digit each and counted from 0. Positions 1 and
    // 3 of 一心一意 give 心意; 三心意 has no position 3, so only 心 is left.
    QTest::newRow("positions 1 and 3, a four- and a three-character other idiom")
        << u"<limitcnt>3</limitcnt><item><word>蛇足</word><pinyin>13</pinyin>"
           "<other>一心一意</other><other>三心意</other></item>"_s
        << u"画蛇添足 limit 3 patterns 1 [蛇足] [1/3] [2] [一心一意/三心意] [心意/心] first 0"_s;
    // Stored as they come: the same filling twice, and the idiom's own.
    QTest::newRow("fillings kept as they come, a position that is no digit")
        << u"<limitcnt>5</limitcnt><item><word>画添</word><pinyin>02</pinyin>"
           "<other>画龙添睛</other><other>画蛇添足</other><other>画虎添犬</other></item>"
           "<item><word>画</word><pinyin>0x</pinyin><other>画饼</other></item>"_s
        << u"画蛇添足 limit 5 patterns 2 [画添/画] [0/2;0/x] [3/1] [画龙添睛/画蛇添足/画虎添犬;画饼] "
           "[画添/画添/画添;画] first 0"_s;
    // Missing elements leave empty lists and a count of 0, and the pattern itself is still
    // counted.
    QTest::newRow("a pattern without others or pinyin")
        << u"<limitcnt>1</limitcnt><item><word>足</word></item>"_s
        << u"画蛇添足 limit 1 patterns 1 [足] [] [0] [] [] first 0"_s;
}

void TestLanguageSearches::idiomFillings()
{
    QFETCH(QString, fields);
    QFETCH(QString, read);
    QCOMPARE(succeeded(Search::ChengYu, u"画蛇添足"_s, fields), read);
}

void TestLanguageSearches::idiomOfferedFirst_data()
{
    QTest::addColumn<QString>("limit"); // the limitcnt element, if any
    QTest::addColumn<QList<int>>("others"); // per pattern its count of other idioms
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("first");

    // The pattern offered first is the earliest whose number of other idioms does not exceed the
    // limit. With 3, 2 and 4 against a limit of 1 none fits, and the index falls back to 0.
    QTest::newRow("all over the limit") << u"<limitcnt>1</limitcnt>"_s << QList<int>{3, 2, 4} << 1 << 0;
    QTest::newRow("only the third within") << u"<limitcnt>2</limitcnt>"_s << QList<int>{3, 4, 2, 5} << 2 << 2;
    // The counts 1 and 2 both fit a limit of 2; the earlier one, at index 1, wins although the
    // last would use the limit in full.
    QTest::newRow("two within: the first of them") << u"<limitcnt>2</limitcnt>"_s << QList<int>{5, 1, 2} << 2 << 1;
    QTest::newRow("a fraction cut off") << u"<limitcnt>2.9</limitcnt>"_s << QList<int>{3, 3, 2} << 2 << 2;
    // A missing limit reads as 0, and only a pattern with no other idioms fits that: of the counts
    // 1 and 0 it is the second, index 1.
    QTest::newRow("no limitcnt: only a pattern without others") << QString() << QList<int>{1, 0} << 0 << 1;
    QTest::newRow("no limitcnt, every pattern with others") << QString() << QList<int>{1, 2} << 0 << 0;
    QTest::newRow("limitcnt no number") << u"<limitcnt>abc</limitcnt>"_s << QList<int>{2, 1} << 0 << 0;
    // The index is 0 here too, though there is no entry to point at, so the number of patterns has
    // to be checked before the index is used.
    QTest::newRow("no pattern") << u"<limitcnt>3</limitcnt>"_s << QList<int>{} << 3 << 0;
}

void TestLanguageSearches::idiomOfferedFirst()
{
    QFETCH(QString, limit);
    QFETCH(QList<int>, others);
    QFETCH(int, max);
    QFETCH(int, first);
    QString fields = limit;
    // Only the number of other idioms matters to the choice, so every pattern and every idiom in
    // the reply is the same.
    for (int count : others) {
        fields += u"<item><word>心</word><pinyin>1</pinyin>"_s;
        for (int j = 0; j < count; ++j)
            fields += u"<other>一心一意</other>"_s;
        fields += u"</item>"_s;
    }
    m_service->script(tagOf(Search::ChengYu), StandInReply::success(fields));
    Outcome *result = outcome();
    auto holder = std::make_shared<QPointer<Net_L_ChengYu_Search>>();
    // No row expects -1, so a value that the callback never wrote cannot pass for a result.
    int seenMax = -1;
    int seenFirst = -1;
    int seenPatterns = -1;
    *holder = start<Net_L_ChengYu_Search>(
        u"一心一意"_s,
        [&, holder, result] {
            ++result->successes;
            seenMax = (*holder)->int_Max_WordsNum;
            seenFirst = (*holder)->int_Now_Choose;
            seenPatterns = (*holder)->int_Words_DoTypeNum;
        },
        result->failure());
    QTRY_COMPARE_WITH_TIMEOUT(result->successes, 1, WaitMs);
    QCOMPARE(seenMax, max);
    QCOMPARE(seenFirst, first);
    QCOMPARE(seenPatterns, int(others.size()));
}

void TestLanguageSearches::word_data()
{
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QString>("read");

    // The bar splits the readings of a character into a list, unlike in the homophone search,
    // which keeps them in one text. One character with two readings is enough for "duoyin"; the
    // chosen reading starts at 0 for each character.
    QTest::newRow("a character of two readings")
        << u"<item><pinyin>zhǎnɡ|chánɡ,dà</pinyin><sentence>小树长大了。</sentence>"
           "<option>张大</option><option>涨大</option><option>长达</option></item>"_s
        << u"长大 [zhǎnɡ/chánɡ;dà] [0/0] duoyin [小树长大了。] [张大/涨大/长达]"_s;
    // The second item has a character of two readings, so "single" also shows that it does not
    // touch the flag.
    QTest::newRow("one reading each, only the first item read")
        << u"<item><pinyin>chánɡ,dà</pinyin><sentence>句</sentence><option>A&amp;B</option></item>"
           "<item><pinyin>x|y,z</pinyin><sentence>另</sentence><option>别</option></item>"_s
        << u"长大 [chánɡ;dà] [0/0] single [句] [A&B]"_s;
    QTest::newRow("an item without sentence or options")
        << u"<item><pinyin>chánɡ,dà</pinyin></item>"_s << u"长大 [chánɡ;dà] [0/0] single [] []"_s;
    // The word comes from the query, so it is there even when the reply brings nothing.
    QTest::newRow("no item") << QString() << u"长大 [] [] single [] []"_s;
}

void TestLanguageSearches::word()
{
    QFETCH(QString, fields);
    QFETCH(QString, read);
    QCOMPARE(succeeded(Search::CiYu, u"长大"_s, fields), read);
}

void TestLanguageSearches::polyphones_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QString>("read");

    // Two groups, the first with two readings and the second with one, so a wrong pairing with the
    // characters would show in the counts.
    const QString two = u"<group><item><pinyin>xínɡ</pinyin><ciyu>行走</ciyu></item>"
                        "<item><pinyin>hánɡ</pinyin><ciyu>银行</ciyu></item></group>"
                        "<group><item><pinyin>zhǎnɡ</pinyin><ciyu>长大</ciyu></item></group>"_s;
    QTest::newRow("paired by order") << u"行,长"_s << two
                                     << u"[行/长] 2 [行/长] [2/1] [xínɡ/hánɡ;zhǎnɡ] [行走/银行;长大]"_s;
    // The second group is the second character's, not an empty piece's.
    QTest::newRow("an empty piece between") << u"行,,长"_s << two
                                            << u"[行/长] 2 [行/长] [2/1] [xínɡ/hánɡ;zhǎnɡ] [行走/银行;长大]"_s;
    // The second group has no character to go with it: its word is empty, as in "[行/]", yet its
    // readings are kept.
    QTest::newRow("more groups than pieces") << u"行"_s << two
                                             << u"[行] 2 [行/] [2/1] [xínɡ/hánɡ;zhǎnɡ] [行走/银行;长大]"_s;
    // The empty group still uses up the first character, so the next group goes to 长. Its item
    // without ciyu has an empty word beside the reading.
    QTest::newRow("an empty group, an item without ciyu")
        << u"行,长"_s << u"<group></group><group><item><pinyin>chánɡ</pinyin></item></group>"_s
        << u"[行/长] 2 [行/长] [0/1] [;chánɡ] [;]"_s;
    QTest::newRow("no group") << u"行"_s << QString() << u"[行] 0 [] [] [] []"_s;
}

void TestLanguageSearches::polyphones()
{
    QFETCH(QString, query);
    QFETCH(QString, fields);
    QFETCH(QString, read);
    QCOMPARE(succeeded(Search::DuoYin, query, fields), read);
}

void TestLanguageSearches::failureKeepsFields_data()
{
    QTest::addColumn<Search>("search");
    QTest::addColumn<StandInReply>("reply");
    QTest::addColumn<QString>("read");

    // Both candidate searches start from the same empty fields.
    const QString candidates = u"0 [] [] [] []"_s;
    QTest::newRow("synonyms refused") << Search::JinYi << StandInReply::refused(u"busy"_s) << candidates;
    QTest::newRow("antonyms unreadable") << Search::FanYi << StandInReply::garbage() << candidates;
    QTest::newRow("homophones, connection dropped")
        << Search::TongYin << StandInReply::dropConnection() << u"0 [] [] 0 [] []"_s;
    // The idiom was set from the query before any reply, so it remains; the limit and all that a
    // reply would fill are at their starting values.
    QTest::newRow("idiom refused") << Search::ChengYu << StandInReply::refused(u"busy"_s)
                                   << u"画蛇添足 limit 0 patterns 0 [] [] [] [] [] first 0"_s;
    QTest::newRow("word unreadable") << Search::CiYu << StandInReply::garbage() << u"画蛇添足 [] [] single [] []"_s;
    QTest::newRow("polyphones refused") << Search::DuoYin << StandInReply::refused(u"busy"_s)
                                        << u"[画蛇添足] 0 [] [] [] []"_s;
}

void TestLanguageSearches::failureKeepsFields()
{
    QFETCH(Search, search);
    QFETCH(StandInReply, reply);
    QFETCH(QString, read);
    // Refusal, unreadable reply and lost connection all have to end in the one failure callback,
    // with no success beside it.
    const Outcome *result = run(search, u"画蛇添足"_s, reply);
    QCOMPARE(result->successes, 0);
    QCOMPARE(result->failures, 1);
    QCOMPARE(result->fields, read);
}

QUELVA_TEST_MAIN(TestLanguageSearches)
#include "tst_language_searches.moc"
