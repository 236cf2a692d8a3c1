#include "Public/Net/ReplyEnvelope.h"
#include "Public/Net/RequestEnvelope.h"
#include "standin/StandInService.h"
#include "support/DemoCallFixture.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"

#include <QTemporaryDir>
#include <QtTest>

// The demo's dictation area over real HTTP, as the client asks it.
namespace {

using namespace Qt::StringLiterals;

using Fields = QList<std::pair<QString, QString>>;
using Status = ReplyEnvelope::Status;

// One request of a signed-in account; uid is put first by the test.
struct Step
{
    // The constructor below would suppress the implicit default one, and a value type declared to
    // Qt's meta-type system is expected to have one.
    Step() = default;
    // Leaves groupTag out, so a step made this way sends its groups under "group"; withItems()
    // changes the tag afterwards.
    Step(const QString &tag, const Fields &fields, const QList<Fields> &groups = {}, Status expected = Status::Done)
        : tag(tag), fields(fields), groups(groups), expected(expected)
    {
    }

    // The request's name, given to the envelope as its tag.
    QString tag;
    // Sent in list order after uid. A list of pairs rather than a map keeps that order and lets
    // helpers join partial lists with +.
    Fields fields;
    QList<Fields> groups; // a reset's lessons, or the items of groupTag
    // Checked for every step of a row, not just the last, so a step meant to be refused has to say
    // so here or the row stops there.
    Status expected = Status::Done;
    QString groupTag = u"group"_s;
};

// Kept apart because it is the request most rows end with, to see what an earlier step left
// stored.
const QString StudyList = u"user.DX_GetStudyList24Tx"_s;

Step studyList()
{
    return {StudyList, {}};
}

// Asks for the words of a lesson by leaving customid empty; listWords() does the reverse. A
// request that fills both is expected to be refused.
Step lessonWords(const QString &lessonId, const QString &book = u"201"_s)
{
    return {u"user.DX_GetTx"_s, {{"id", book}, {"customid", ""}, {"firstletterid", lessonId}}};
}

// The book is fixed at 201, so this fits the lists of that book: 5301 from the demo data and 5302,
// the id a newly added list gets.
Step listWords(const QString &listId)
{
    return {u"user.DX_GetTx"_s, {{"id", "201"}, {"customid", listId}, {"firstletterid", ""}}};
}

// The empty braces stand for the groups, which have to be given to reach the expected status
// behind them.
Step addList(const QString &name, Status expected = Status::Done)
{
    return {u"user.DX_AddCustomSetting4Tx"_s, {{"id", "201"}, {"prjname", name}}, {}, expected};
}

// Lesson and custom-list counts, then optionally the wrong-word book's.
Fields counts(int wordTotal, int wordPassed, int phraseTotal, int phrasePassed, const QString &suffix = QString())
{
    // The name carries the mode: lxnr1 counts characters and lxnr2 counts phrases, and both are
    // sent together whichever mode is chosen. Arguments go total first, passed second, so
    // counts(19, 5, 15, 5) means 5 of 19 characters and 5 of 15 phrases.
    return {{u"lxnr1totalcnt"_s + suffix, QString::number(wordTotal)},
            {u"lxnr1passcnt"_s + suffix, QString::number(wordPassed)},
            {u"lxnr2totalcnt"_s + suffix, QString::number(phraseTotal)},
            {u"lxnr2passcnt"_s + suffix, QString::number(phrasePassed)}};
}

Fields wrongCounts(int wordTotal, int wordPassed, int phraseTotal, int phrasePassed)
{
    // The suffix lets the book's counts travel beside a lesson's in one request without a name
    // clash: wrongCounts(6, 1, 5, 1) sends lxnr1totalcnt_ct=6, lxnr1passcnt_ct=1,
    // lxnr2totalcnt_ct=5 and lxnr2passcnt_ct=1.
    return counts(wordTotal, wordPassed, phraseTotal, phrasePassed, u"_ct"_s);
}

Fields pair(const QString &topicId, const QString &sys)
{
    // A word is named by both values together. Word 9001 is stored with sys 0, so the pair 9001
    // and 1 matches nothing.
    return {{"topicid", topicId}, {"sys", sys}};
}

Step withItems(const QString &tag, const Fields &fields, const QList<Fields> &items, Status expected = Status::Done)
{
    // Groups go out under "item" here instead of the default "group". The constructor has no
    // parameter for that, so the tag is set on the finished step.
    Step step(tag, fields, items, expected);
    step.groupTag = u"item"_s;
    return step;
}

Step wrongWords(const QString &book = u"201"_s)
{
    // The wrong-word book belongs to a textbook, so the textbook's id is all it takes to name it.
    return {u"user.CT_GetTopicsTxAll"_s, {{"id", book}}};
}

// A deletion from lesson 20113, or from the list when listId is given, with
// the list's counts 19/5 and 15/5 and the book's 6/1 and 5/1.
Step deleteWords(const QList<Fields> &items, const QString &listId = QString(), Status expected = Status::Done)
{
    // Exactly one of customid and firstletterid is filled, depending on listId. The counts are
    // fixed and do not depend on how many items are passed, which lets rows tell stored counts
    // from recounted ones.
    return withItems(u"user.DX_DelTopic4Tx"_s,
                     Fields{{"id", "201"}, {"customid", listId}, {"firstletterid", listId.isEmpty() ? u"20113"_s : QString()}}
                         + counts(19, 5, 15, 5) + wrongCounts(6, 1, 5, 1),
                     items, expected);
}

Step deleteWrong(const QList<Fields> &items, const QString &book = u"201"_s)
{
    // Carries no lesson or list and just the suffixed counts, 5/1 and 4/1, since this deletion
    // touches the wrong-word book alone.
    return withItems(u"user.DX_DelTopic4Ct"_s, Fields{{"id", book}} + wrongCounts(5, 1, 4, 1), items);
}

Step addClassWords(const QString &topicIds, const QString &lessonId = u"20111"_s)
{
    // topicIds is one comma-separated string, not a group per word. The counts 9/3 and 8/3 are the
    // lesson's new totals as the client would send them, whatever the number of ids.
    return {u"user.DX_AddClsWords"_s,
            Fields{{"id", "201"}, {"sys", "1"}, {"firstletterid", lessonId}} + counts(9, 3, 8, 3)
                + Fields{{"topicid", topicIds}}};
}

Fields typedWord(const QString &ciyu, const QString &word, const QString &pinyin)
{
    // ciyu is the whole phrase and word the target character, which must occur in it. In pinyin
    // the target's reading comes before the bar and those of the other characters after it, joined
    // by commas: 戏 in 游戏 is "xì|yóu". A phrase of one character has no bar.
    return {{"ciyu", ciyu}, {"word", word}, {"pinyin", pinyin}, {"option1", ""}, {"option2", ""}, {"option3", ""}};
}

Step addWrong(const QList<Fields> &words, const QString &book = u"201"_s)
{
    // Sends no counts, unlike the deletions and the take-over, so the book's stored counts are
    // expected to stay as they were.
    return withItems(u"user.DX_AddTopic4Tx2"_s, {{"id", book}}, words);
}

Step refusedStep(Step step)
{
    // The step is taken by value, so the caller's own step keeps its expected status.
    step.expected = Status::Refused;
    return step;
}

Fields resetGroup(const QString &lessonId, int wordTotal, int phraseTotal)
{
    // Both passed counts are 0 because a reset starts the lesson over, while the totals have to be
    // sent along. Goes out under the default tag "group", one per lesson.
    return {{"firstletterid", lessonId},
            {"lxnr1totalcnt", QString::number(wordTotal)},
            {"lxnr1passcnt", "0"},
            {"lxnr2totalcnt", QString::number(phraseTotal)},
            {"lxnr2passcnt", "0"}};
}

// The reply as "path=text" lines: an element that holds elements is named
// with its place among its like-named siblings ("dy1/firstletter0/passcnt")
// and also lists its children's names in order ("dy1/*=dyid,dyname,...").
void flatten(const QDomElement &parent, const QString &path, QStringList *lines)
{
    // Counts per tag name, starting at 0 through the hash's default value. The number rises for
    // elements that hold elements, so the second such "dy" becomes "dy1/" even with other tags in
    // between; a leaf neither gets nor uses up a number.
    QHash<QString, int> places;
    QStringList names;
    for (QDomElement child = parent.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString name = child.tagName();
        names << name;
        // An element without child elements becomes one line with its text. An empty element gives
        // a line ending in "=", such as "item3/cyrecord=".
        if (child.firstChildElement().isNull())
            *lines << path + name + u'=' + child.text();
        else
            flatten(child, path + name + QString::number(places[name]++) + u'/', lines);
    }
    *lines << path + u"*="_s + names.join(u',');
}

QStringList flattened(const ReplyEnvelope &reply)
{
    // The empty starting path makes the root's children appear without a prefix, as in
    // "modelid=201".
    QStringList lines;
    flatten(reply.root(), QString(), &lines);
    return lines;
}

} // namespace

// Must stand at global scope, outside the unnamed namespace, because it specialises a Qt template.
// It lets Step and QList<Step> serve as test data columns.
Q_DECLARE_METATYPE(Step)

class TestStandInDictation : public QObject, private DemoCallFixture
{
    Q_OBJECT

private slots:
    // Qt Test knows initTestCase, init and cleanup by name. The other slots run in the order
    // declared here, and one ending in _data supplies the rows for the test of the same name.
    void initTestCase();
    void init();
    void cleanup();

    void requests_data();
    void requests();
    void countsFollowTheWords();
    void accountWithoutBook();
    void accountsKeepTheirOwn();
    void withoutSessionRefused_data();
    void withoutSessionRefused();
    void brokenDictationFileRefused_data();
    void brokenDictationFileRefused();

private:
    using DemoCallFixture::call;
    // Declaring this overload would hide the fixture's call() of the same name, so the using line
    // above brings that one back; this one ends by passing its envelope to it.
    ReplyEnvelope call(const QString &ssid, const Step &step);

};

void TestStandInDictation::initTestCase()
{
    // Runs once, ahead of all tests, whereas init() runs again for every row.
    TestSupport::setUpDevices({});
}

void TestStandInDictation::init()
{
    // Runs before every test and every data row. Rows rely on meeting the demo data unchanged: one
    // deletes list 5301, and later ones ask for its words again. A failure here keeps the row
    // itself from running.
    QVERIFY(startDemo());
}

void TestStandInDictation::cleanup()
{
    stopDemo();
}

ReplyEnvelope TestStandInDictation::call(const QString &ssid, const Step &step)
{
    // Order matters in the envelope: uid first, then the plain fields, then the groups.
    RequestEnvelope envelope(step.tag);
    envelope.add(u"uid"_s, ssid);
    for (const auto &[name, value] : step.fields)
        envelope.add(name, value);
    // An empty groups list sends no group at all, which is what the reset of a unit without
    // lessons and the plain requests depend on.
    for (const Fields &group : step.groups)
        envelope.addGroup(step.groupTag, group);
    return call(envelope);
}

void TestStandInDictation::requests_data()
{
    // Every row streams its steps first and its expected lines second, matching the order and
    // types of these two columns.
    QTest::addColumn<QList<Step>>("steps"); // the last one's reply is looked at
    QTest::addColumn<QStringList>("expected");

    // Mode 2 is phrases, mode 1 characters. Rows put this in front to see the phrase counts in a
    // later reply.
    const Step toPhrases{u"user.DX_SetTxLxnr"_s, {{"id", "201"}, {"lxnr", "2"}}};
    // Sets lesson 20112 right: the demo stores 1 passed of 6 characters, while its words give 2.
    const Fields lessonCounts = {{"id", "201"},          {"sys", "1"},          {"customid", ""},
                                 {"firstletterid", "20112"}, {"lxnr1totalcnt", "6"}, {"lxnr1passcnt", "2"},
                                 {"lxnr2totalcnt", "5"},  {"lxnr2passcnt", "2"}};
    // Names both lessons of the second unit that the reset rows look at. The totals add up to the
    // unit's own: 6 + 5 = 11 characters and 5 + 4 = 9 phrases.
    const Step resetFinished{u"user.DX_ResetDyTx"_s,
                             {{"id", "201"}},
                             {resetGroup(u"20121"_s, 6, 5), resetGroup(u"20122"_s, 5, 4)}};

    // The baseline the later rows differ from. The first unit's total of 34 is the sum of its
    // lessons, 7 + 6 + 21, and its 10 passed are 3 + 1 + 6. The item with add=1 is the chosen
    // book.
    QTest::newRow("study list of the demo account")
        << QList<Step>{studyList()}
        << QStringList{"*=success,getpass,svoice,spinyin,modelid,lxnr,open,passcnt,totalcnt,dy,dy,custom,item,item,item",
                       "getpass=0", "svoice=1", "spinyin=1", "modelid=201", "lxnr=1", "open=0",
                       // the wrong-word book: 7 pairs, 2 passed
                       "passcnt=2", "totalcnt=7",
                       "dy0/*=dyid,dyname,dypasscnt,dytotalcnt,firstletter,firstletter,firstletter",
                       "dy0/dyid=2011", "dy0/dyname=第一单元", "dy0/dypasscnt=10", "dy0/dytotalcnt=34",
                       "dy0/firstletter0/*=firstletterid,name,passcnt,totalcnt", "dy0/firstletter0/name=小蝌蚪找妈妈",
                       "dy0/firstletter0/passcnt=3", "dy0/firstletter0/totalcnt=7",
                       // stored one short of its words
                       "dy0/firstletter1/passcnt=1", "dy0/firstletter1/totalcnt=6",
                       "dy1/dypasscnt=11", "dy1/dytotalcnt=11",
                       "custom0/*=customid,prjname,passcnt,cnt", "custom0/customid=5301", "custom0/prjname=我的易错字",
                       "custom0/passcnt=2", "custom0/cnt=7",
                       "item0/*=id,name,sys,cls,add", "item0/id=201", "item0/sys=1", "item0/cls=0", "item0/add=1",
                       "item1/id=202", "item1/cls=2", "item1/add=0", "item2/id=3021", "item2/sys=2", "item2/cls=1",
                       "item2/add=0"};
    // Choosing answers with the complete study list of the new book. The child list has no
    // "custom", so list 5301 is seen to belong to book 201.
    QTest::newRow("choose a book")
        << QList<Step>{{u"user.DX_AddModel4Tx"_s, {{"id", "202"}, {"sys", "1"}}}}
        << QStringList{"*=success,getpass,svoice,spinyin,modelid,lxnr,open,passcnt,totalcnt,dy,dy,item,item,item",
                       "modelid=202", "passcnt=2", "totalcnt=5", "dy1/firstletter2/name=一匹出色的马",
                       "dy1/dypasscnt=2", "dy1/dytotalcnt=12", "item0/add=0", "item1/add=1"};
    // Mode 2 and open=-2 arrive with the book although 201 had 1 and 0, so both settings are held
    // per book.
    QTest::newRow("the chosen book answers the next study list")
        << QList<Step>{{u"user.DX_AddModel4Tx"_s, {{"id", "3021"}, {"sys", "2"}}}, studyList()}
        << QStringList{"modelid=3021", "lxnr=2", "open=-2", "dy0/firstletter1/name=玲玲的画", "dy0/dypasscnt=3",
                       "dy0/dytotalcnt=9", "item2/add=1"};
    // The reply to a mode switch is a shorter study list: ids and counts without names, settings
    // or books. The unit's total falls from 34 characters to 27 phrases.
    QTest::newRow("mode switch counts phrases")
        << QList<Step>{toPhrases}
        << QStringList{"*=success,passcnt,totalcnt,dy,dy,custom", "passcnt=2", "totalcnt=6",
                       "dy0/*=dyid,dypasscnt,dytotalcnt,firstletter,firstletter,firstletter", "dy0/dypasscnt=11",
                       "dy0/dytotalcnt=27", "dy0/firstletter0/*=firstletterid,passcnt,totalcnt",
                       "dy0/firstletter0/passcnt=3", "dy0/firstletter0/totalcnt=6", "dy1/dypasscnt=9",
                       "dy1/dytotalcnt=9", "custom0/*=customid,passcnt,cnt", "custom0/passcnt=2", "custom0/cnt=7"};
    QTest::newRow("mode switch back counts characters")
        << QList<Step>{toPhrases, {u"user.DX_SetTxLxnr"_s, {{"id", "201"}, {"lxnr", "1"}}}}
        << QStringList{"passcnt=2", "totalcnt=7", "dy0/dypasscnt=10", "dy0/dytotalcnt=34", "dy1/dytotalcnt=11"};
    // The switch must outlast its own reply. The third lesson shows 16 here against 21 in
    // character mode.
    QTest::newRow("mode stored") << QList<Step>{toPhrases, studyList()}
                                 << QStringList{"lxnr=2", "dy0/dytotalcnt=27", "dy0/firstletter2/totalcnt=16"};
    // open holds the place of the unfolded section: 0 and up for a unit, -1 for the custom lists
    // and -2 for none. Book 201 has two units, so 1 is its highest value, and 2 and -3 are among
    // the refused requests below.
    QTest::newRow("custom lists open")
        << QList<Step>{{u"user.DX_UpdTxOpen"_s, {{"id", "201"}, {"open", "-1"}}}, studyList()}
        << QStringList{"open=-1"};
    QTest::newRow("no section open")
        << QList<Step>{{u"user.DX_UpdTxOpen"_s, {{"id", "201"}, {"open", "-2"}}}, studyList()}
        << QStringList{"open=-2"};
    QTest::newRow("second unit open")
        << QList<Step>{{u"user.DX_UpdTxOpen"_s, {{"id", "201"}, {"open", "1"}}}, studyList()}
        << QStringList{"open=1"};
    QTest::newRow("passed words shown")
        << QList<Step>{{u"user.DX_UpdShowpass"_s, {{"getpass", "1"}}}, studyList()} << QStringList{"getpass=1"};
    // Both settings start at 1, so spinyin=0 shows the change and svoice=1 shows that the two are
    // stored separately.
    QTest::newRow("practice settings")
        << QList<Step>{{u"user.DX_SetTxVoice"_s, {{"spinyin", "0"}, {"svoice", "1"}}}, studyList()}
        << QStringList{"spinyin=0", "svoice=1"};
    // The first unit's count is checked as well: 10 passed must remain, since the reset named
    // lessons of the second unit.
    QTest::newRow("reset stores the counts sent")
        << QList<Step>{resetFinished, studyList()}
        << QStringList{"dy1/dypasscnt=0", "dy1/dytotalcnt=11", "dy1/firstletter0/passcnt=0",
                       "dy1/firstletter0/totalcnt=6", "dy0/dypasscnt=10"};
    // The groups carry counts for both modes, so a reset made in phrase mode answers 5 + 4 = 9 and
    // leaves the mode at 2.
    QTest::newRow("reset in phrase mode")
        << QList<Step>{toPhrases, resetFinished, studyList()}
        << QStringList{"lxnr=2", "dy1/dypasscnt=0", "dy1/dytotalcnt=9"};
    // A reset also reaches the words: pass drops to 0 and the record becomes 2 for each character
    // of the two-character phrases.
    QTest::newRow("reset words")
        << QList<Step>{resetFinished, lessonWords(u"20122"_s)}
        << QStringList{"item0/pass=0", "item0/cyrecord=2,2", "item4/pass=0", "item4/cyrecord=2,2"};
    // Without groups the request succeeds and the 11 passed words stay, so the lessons to reset
    // are taken from the groups and not from the book id.
    QTest::newRow("reset of a unit without lessons")
        << QList<Step>{{u"user.DX_ResetDyTx"_s, {{"id", "201"}}}, studyList()} << QStringList{"dy1/dypasscnt=11"};
    // The good lesson is put before the unknown one on purpose. Its words must still be passed
    // afterwards, which shows that the request is checked in full before anything is changed.
    QTest::newRow("reset naming an unknown lesson changes nothing")
        << QList<Step>{{u"user.DX_ResetDyTx"_s,
                        {{"id", "201"}},
                        {resetGroup(u"20121"_s, 6, 5), resetGroup(u"99"_s, 1, 1)},
                        Status::Refused},
                       lessonWords(u"20121"_s)}
        << QStringList{"item0/pass=1", "item0/cyrecord=1,1"};
    // cyrecord holds one number per character of ciyu, or nothing. Class words come in "cls"
    // groups beside the items and are not part of the lesson until they are taken over. In "mā|"
    // nothing follows the bar because 妈妈 has no other character than its target.
    QTest::newRow("lesson words with class words")
        << QList<Step>{lessonWords(u"20111"_s)}
        << QStringList{"*=success,item,item,item,item,item,item,item,cls,cls",
                       "item0/*=topicid,word,pinyin,ciyu,pass,sys,cyrecord", "item0/topicid=201101", "item0/word=两",
                       "item0/pinyin=liǎnɡ|biān", "item0/ciyu=两边", "item0/pass=1", "item0/sys=1",
                       "item0/cyrecord=1,1", "item3/cyrecord=", "item5/ciyu=妈妈", "item5/pinyin=mā|",
                       "item6/ciyu=皮", "cls0/*=words,words", "cls0/words0/*=topicid,word,pinyin,ciyu",
                       "cls0/words1/word=迎", "cls0/words1/pinyin=yínɡ|shànɡ,qù", "cls0/words1/ciyu=迎上去",
                       "cls1/*=words", "cls1/words0/ciyu=乌龟"};
    // A repeated character that is not the target is listed each time, as in "duǒ|cánɡ,cánɡ" for
    // 躲躲藏藏, while the target's own repetition is left out.
    QTest::newRow("lesson of another book")
        << QList<Step>{lessonWords(u"20211"_s, u"202"_s)}
        << QStringList{"item1/ciyu=躲躲藏藏", "item1/pinyin=duǒ|cánɡ,cánɡ", "item1/cyrecord=1,1,2,0",
                       "item3/pinyin=niɑnɡ|ɡū"};
    // The five numbers of the last record stand for the five characters of 请你帮帮我.
    QTest::newRow("custom list words")
        << QList<Step>{listWords(u"5301"_s)}
        << QStringList{"*=success,item,item,item,item,item,item,item", "item0/word=晴", "item0/sys=0",
                       "item1/cyrecord=", "item6/ciyu=请你帮帮我", "item6/cyrecord=1,2,1,1,1"};
    // One more passed word in the lesson lifts its unit from 10 to 11, so the unit's sum follows
    // the stored lesson counts.
    QTest::newRow("repaired counts stored")
        << QList<Step>{{u"user.DX_UpdTxCnt"_s, lessonCounts}, studyList()}
        << QStringList{"dy0/firstletter1/passcnt=2", "dy0/firstletter1/totalcnt=6", "dy0/dypasscnt=11"};
    // One repair sends the counts of both modes; switching to phrases then shows the second pair,
    // 2 of 5.
    QTest::newRow("repaired counts of both modes")
        << QList<Step>{{u"user.DX_UpdTxCnt"_s, lessonCounts}, toPhrases}
        << QStringList{"dy0/firstletter1/passcnt=2", "dy0/firstletter1/totalcnt=5"};
    // 8 of 9 is stored although the list holds 7 words: the counts are taken as sent, not worked
    // out from the words.
    QTest::newRow("custom list counts stored")
        << QList<Step>{{u"user.DX_UpdTxCnt"_s,
                        {{"id", "201"}, {"sys", "1"}, {"customid", "5301"}, {"firstletterid", ""},
                         {"lxnr1totalcnt", "9"}, {"lxnr1passcnt", "8"}, {"lxnr2totalcnt", "7"},
                         {"lxnr2passcnt", "6"}}},
                       studyList()}
        << QStringList{"custom0/passcnt=8", "custom0/cnt=9"};
    // The name has characters that XML reserves and one outside the basic Unicode plane, so it
    // must survive escaping in both the request and the reply. The new list goes in front of 5301.
    QTest::newRow("new custom list first, its name escaped")
        << QList<Step>{addList(u"周末 & <复习> 😀"_s), studyList()}
        << QStringList{"custom0/prjname=周末 & <复习> 😀", "custom0/passcnt=0", "custom0/cnt=0",
                       "custom1/customid=5301"};
    QTest::newRow("new custom list has no words")
        << QList<Step>{addList(u"新的"_s), listWords(u"5302"_s)} << QStringList{"*=success"};
    QTest::newRow("new custom list id")
        << QList<Step>{addList(u"新的"_s)} << QStringList{"*=success,prjid", "prjid=5302"};
    // Names are compared exactly, without trimming, so this one is no duplicate. The next row
    // sends the same name without the blank and is refused.
    QTest::newRow("a trailing blank makes a new name")
        << QList<Step>{addList(u"我的易错字 "_s), studyList()}
        << QStringList{"custom0/prjname=我的易错字 ", "custom1/prjname=我的易错字"};
    // The following study list has a single "custom" child, so the refused name left no list
    // behind.
    QTest::newRow("duplicate name refused")
        << QList<Step>{addList(u"我的易错字"_s, Status::Refused), studyList()}
        << QStringList{"*=success,getpass,svoice,spinyin,modelid,lxnr,open,passcnt,totalcnt,dy,dy,custom,item,item,item"};
    QTest::newRow("empty name refused")
        << QList<Step>{addList(QString(), Status::Refused)} << QStringList{"success=0", "msg=自定义练习名称不能为空"};
    // The list's id is enough here; no book id is sent with it.
    QTest::newRow("custom list deleted")
        << QList<Step>{{u"user.DX_DelCustomSetting4Tx"_s, {{"customid", "5301"}}}, studyList()}
        << QStringList{"*=success,getpass,svoice,spinyin,modelid,lxnr,open,passcnt,totalcnt,dy,dy,item,item,item"};
    // Takes the tag and fields of listWords() apart so that the same request can be expected to
    // fail.
    QTest::newRow("deleted list has no words")
        << QList<Step>{{u"user.DX_DelCustomSetting4Tx"_s, {{"customid", "5301"}}},
                       {listWords(u"5301"_s).tag, listWords(u"5301"_s).fields, {}, Status::Refused}}
        << QStringList{"success=0"};

    // Seven words in the wrong-word book and nothing else. Two rows share it, the second to show
    // that a deletion elsewhere leaves the book whole.
    const QString items7 = u"*=success,item,item,item,item,item,item,item"_s;
    QTest::newRow("wrong-word book")
        << QList<Step>{wrongWords()}
        << QStringList{items7, "item0/*=topicid,word,pinyin,ciyu,pass,sys,cyrecord", "item0/topicid=201102",
                       "item0/word=哪", "item0/pinyin=nǎ|lǐ", "item0/ciyu=哪里", "item0/pass=0", "item0/sys=1",
                       "item0/cyrecord=2,1", "item2/pass=1", "item5/ciyu=蒲公英妈妈", "item5/cyrecord=",
                       "item6/topicid=9001", "item6/sys=0"};
    // Word 201102 is deleted from the book of 201, and the book of 202 still has its five words.
    QTest::newRow("each textbook its own wrong-word book")
        << QList<Step>{deleteWrong({pair(u"201102"_s, u"1"_s)}), wrongWords(u"202"_s)}
        << QStringList{"*=success,item,item,item,item,item", "item0/ciyu=躲躲藏藏", "item3/pass=1"};
    // Two of three pairs match, so 21 words become 19. The words behind move up: place 11 held 准
    // before and holds 降 afterwards. The pair without a match is passed over instead of refusing
    // the request.
    QTest::newRow("lesson words deleted, a pair matching nothing too")
        << QList<Step>{deleteWords({pair(u"201132"_s, u"1"_s), pair(u"201133"_s, u"1"_s), pair(u"424242"_s, u"1"_s)}),
                       lessonWords(u"20113"_s)}
        << QStringList{u"*=success"_s + u",item"_s.repeated(19), "item10/word=已", "item11/word=降"};
    // The id exists but with sys 1, so sys 0 matches nothing. The request still counts as done and
    // the 21 words stay.
    QTest::newRow("deletion matching nothing succeeds")
        << QList<Step>{deleteWords({pair(u"201132"_s, u"0"_s)}), lessonWords(u"20113"_s)}
        << QStringList{u"*=success"_s + u",item"_s.repeated(21), "item11/word=准"};
    // One word goes and 20 are left, yet 19 is expected: the service stores what deleteWords()
    // sends. The unit becomes 7 + 6 + 19 = 32, and the book's own 1 of 6 is stored from the same
    // request.
    QTest::newRow("deletion stores the counts sent")
        << QList<Step>{deleteWords({pair(u"201132"_s, u"1"_s)}), studyList()}
        << QStringList{"passcnt=1", "totalcnt=6", "dy0/firstletter2/passcnt=5", "dy0/firstletter2/totalcnt=19",
                       "dy0/dypasscnt=9", "dy0/dytotalcnt=32"};
    QTest::newRow("deletion stores both modes")
        << QList<Step>{deleteWords({pair(u"201132"_s, u"1"_s)}), toPhrases}
        << QStringList{"passcnt=1", "totalcnt=5", "dy0/firstletter2/passcnt=5", "dy0/firstletter2/totalcnt=15"};
    QTest::newRow("deletion leaves the wrong-word book")
        << QList<Step>{deleteWords({pair(u"201132"_s, u"1"_s)}), wrongWords()} << QStringList{items7, "item3/word=准"};
    QTest::newRow("custom list words deleted")
        << QList<Step>{deleteWords({pair(u"530102"_s, u"0"_s)}, u"5301"_s), listWords(u"5301"_s)}
        << QStringList{"*=success,item,item,item,item,item,item", "item1/word=清"};
    // The sent 5 of 19 goes to the list and 1 of 6 to the wrong-word book, while the first unit
    // keeps its 34.
    QTest::newRow("custom list deletion stores the counts sent")
        << QList<Step>{deleteWords({pair(u"530102"_s, u"0"_s)}, u"5301"_s), studyList()}
        << QStringList{"custom0/passcnt=5", "custom0/cnt=19", "passcnt=1", "totalcnt=6", "dy0/dytotalcnt=34"};
    // The valid pair stands before one whose id is no number. All 21 words must remain, so the
    // items are checked before the first is removed.
    QTest::newRow("refused deletion changes nothing")
        << QList<Step>{refusedStep(deleteWords({pair(u"201132"_s, u"1"_s), pair(u"x"_s, u"1"_s)})),
                       lessonWords(u"20113"_s)}
        << QStringList{u"*=success"_s + u",item"_s.repeated(21)};
    // 9001 stays because it is stored with sys 0. Seven words less two leaves five, with 9001 now
    // last at place 4.
    QTest::newRow("wrong words deleted, a pair matching nothing too")
        << QList<Step>{deleteWrong({pair(u"201132"_s, u"1"_s), pair(u"201133"_s, u"1"_s), pair(u"9001"_s, u"1"_s)}),
                       wrongWords()}
        << QStringList{"*=success,item,item,item,item,item", "item3/ciyu=蒲公英妈妈", "item4/topicid=9001"};
    // Removing one of seven words leaves six, but the sent total of 5 is what the study list
    // shows.
    QTest::newRow("wrong-word book counts stored as sent")
        << QList<Step>{deleteWrong({pair(u"9001"_s, u"0"_s)}), studyList()}
        << QStringList{"passcnt=1", "totalcnt=5", "dy0/dytotalcnt=34"};
    QTest::newRow("wrong-word book counts of both modes")
        << QList<Step>{deleteWrong({pair(u"9001"_s, u"0"_s)}), toPhrases} << QStringList{"passcnt=1", "totalcnt=4"};
    // A word taken over gets a new id instead of its class id. New ids are consecutive and
    // answered in the order the words were named, joined by a comma.
    QTest::newRow("class words taken over")
        << QList<Step>{addClassWords(u"291101,291103"_s)}
        << QStringList{"*=success,addid", "addid=30211205,30211206"};
    QTest::newRow("one class word, its id alone")
        << QList<Step>{addClassWords(u"291102"_s)} << QStringList{"addid=30211205"};
    // The lesson's seven words keep places 0 to 6 and the new ones follow. They start with pass 0,
    // sys 0 and a record of zeros, one per character. The class groups are still listed, so taking
    // a word over copies it.
    QTest::newRow("class words appended to the lesson")
        << QList<Step>{addClassWords(u"291101,291103"_s), lessonWords(u"20111"_s)}
        << QStringList{"*=success,item,item,item,item,item,item,item,item,item,cls,cls", "item6/topicid=201107",
                       "item7/topicid=30211205", "item7/word=捕", "item7/ciyu=捕食", "item7/pinyin=bǔ|shí",
                       "item7/pass=0", "item7/sys=0", "item7/cyrecord=0,0", "item8/topicid=30211206",
                       "item8/ciyu=乌龟", "cls0/*=words,words"};
    // The sent total of 9 replaces the lesson's 7, and the unit moves from 34 to 34 - 7 + 9 = 36
    // although one word was added.
    QTest::newRow("take-over stores the counts sent")
        << QList<Step>{addClassWords(u"291101"_s), studyList()}
        << QStringList{"dy0/firstletter0/passcnt=3", "dy0/firstletter0/totalcnt=9", "dy0/dytotalcnt=36"};
    // Words are put in front one after another, so the last one sent ends up first: 大 with the
    // later id stands at place 0 and 游戏 at place 1, ahead of the old first word.
    QTest::newRow("words registered in front of the book, the last first")
        << QList<Step>{addWrong({typedWord(u"游戏"_s, u"戏"_s, u"xì|yóu"_s), typedWord(u"大"_s, u"大"_s, u"dà"_s)}),
                       wrongWords()}
        << QStringList{"*=success,item,item,item,item,item,item,item,item,item", "item0/topicid=30211206",
                       "item0/ciyu=大", "item0/word=大", "item0/pinyin=dà", "item0/pass=0", "item0/sys=0",
                       "item0/cyrecord=0", "item1/topicid=30211205", "item1/ciyu=游戏", "item1/cyrecord=0,0",
                       "item2/topicid=201102"};
    // Ids continue from one kind of request to the next: the class word takes 30211205, so the
    // typed words get 30211206 and 30211207. The second word also checks that reserved XML
    // characters pass through a group.
    QTest::newRow("registered words answer their ids")
        << QList<Step>{addClassWords(u"291101"_s),
                       addWrong({typedWord(u"游戏"_s, u"戏"_s, u"xì|yóu"_s), typedWord(u"<&>"_s, u"&"_s, u"x"_s)})}
        << QStringList{"*=success,addid", "addid=30211206,30211207"};
    QTest::newRow("registering keeps the counts")
        << QList<Step>{addWrong({typedWord(u"游戏"_s, u"戏"_s, u"xì|yóu"_s)}), studyList()}
        << QStringList{"passcnt=2", "totalcnt=7"};
    QTest::newRow("registering in one book only")
        << QList<Step>{addWrong({typedWord(u"游戏"_s, u"戏"_s, u"xì|yóu"_s)}), wrongWords(u"202"_s)}
        << QStringList{"*=success,item,item,item,item,item"};

    // Refused, with a short message.
    const QList<std::pair<const char *, Step>> refused = {
        {"unknown book chosen", {u"user.DX_AddModel4Tx"_s, {{"id", "999"}, {"sys", "1"}}}},
        {"book chosen with another sys", {u"user.DX_AddModel4Tx"_s, {{"id", "201"}, {"sys", "2"}}}},
        {"mode 0", {u"user.DX_SetTxLxnr"_s, {{"id", "201"}, {"lxnr", "0"}}}},
        {"mode of an unknown book", {u"user.DX_SetTxLxnr"_s, {{"id", "999"}, {"lxnr", "1"}}}},
        {"open naming no unit", {u"user.DX_UpdTxOpen"_s, {{"id", "201"}, {"open", "2"}}}},
        {"open below none", {u"user.DX_UpdTxOpen"_s, {{"id", "201"}, {"open", "-3"}}}},
        {"getpass 2", {u"user.DX_UpdShowpass"_s, {{"getpass", "2"}}}},
        {"voice without spinyin", {u"user.DX_SetTxVoice"_s, {{"svoice", "1"}}}},
        {"unknown lesson", lessonWords(u"99"_s)},
        {"lesson of another book", lessonWords(u"20211"_s)},
        {"both lesson and list", {u"user.DX_GetTx"_s, {{"id", "201"}, {"customid", "5301"}, {"firstletterid", "20111"}}}},
        {"unknown list deleted", {u"user.DX_DelCustomSetting4Tx"_s, {{"customid", "1"}}}},
        {"counts of an unknown lesson",
         {u"user.DX_UpdTxCnt"_s,
          {{"id", "201"}, {"sys", "1"}, {"customid", ""}, {"firstletterid", "99"}, {"lxnr1totalcnt", "1"},
           {"lxnr1passcnt", "0"}, {"lxnr2totalcnt", "1"}, {"lxnr2passcnt", "0"}}}},
        {"counts not numbers",
         {u"user.DX_UpdTxCnt"_s,
          {{"id", "201"}, {"sys", "1"}, {"customid", ""}, {"firstletterid", "20111"}, {"lxnr1totalcnt", "-1"},
           {"lxnr1passcnt", "0"}, {"lxnr2totalcnt", "1"}, {"lxnr2passcnt", "0"}}}},
        {"list of an unknown book", {u"user.DX_AddCustomSetting4Tx"_s, {{"id", "999"}, {"prjname", "x"}}}},
        {"wrong-word book of an unknown book", wrongWords(u"999"_s)},
        {"deletion from an unknown lesson",
         withItems(u"user.DX_DelTopic4Tx"_s,
                   Fields{{"id", "201"}, {"customid", ""}, {"firstletterid", "99"}} + counts(1, 0, 1, 0)
                       + wrongCounts(1, 0, 1, 0),
                   {pair(u"201101"_s, u"1"_s)})},
        {"deletion from an unknown list", deleteWords({pair(u"530101"_s, u"0"_s)}, u"1"_s)},
        {"deletion from a lesson of another book",
         withItems(u"user.DX_DelTopic4Tx"_s,
                   Fields{{"id", "202"}, {"customid", ""}, {"firstletterid", "20113"}} + counts(1, 0, 1, 0)
                       + wrongCounts(1, 0, 1, 0),
                   {pair(u"201121"_s, u"1"_s)})},
        {"deletion without the book's counts",
         withItems(u"user.DX_DelTopic4Tx"_s,
                   Fields{{"id", "201"}, {"customid", ""}, {"firstletterid", "20113"}} + counts(1, 0, 1, 0),
                   {pair(u"201121"_s, u"1"_s)})},
        {"deletion of an item without sys",
         withItems(u"user.DX_DelTopic4Tx"_s,
                   Fields{{"id", "201"}, {"customid", ""}, {"firstletterid", "20113"}} + counts(1, 0, 1, 0)
                       + wrongCounts(1, 0, 1, 0),
                   {{{"topicid", "201121"}}})},
        {"wrong words of an unknown book", deleteWrong({pair(u"201102"_s, u"1"_s)}, u"999"_s)},
        {"take-over into an unknown lesson", addClassWords(u"291101"_s, u"99"_s)},
        {"take-over of a word no class gave", addClassWords(u"201101"_s)},
        {"take-over of another lesson's class word", addClassWords(u"291101"_s, u"20112"_s)},
        {"take-over of no word", addClassWords(QString())},
        {"take-over of more words than an upload holds", addClassWords(QStringList(2001, u"291101"_s).join(u','))},
        {"typed words more than an upload holds",
         withItems(u"user.DX_AddTopic4Tx"_s,
                   Fields{{"id", "201"}, {"customid", ""}, {"firstletterid", "20111"}} + counts(9, 3, 8, 3)
                       + wrongCounts(6, 1, 5, 1),
                   QList<Fields>(2001, typedWord(u"大小"_s, u"大"_s, u"dà|xiǎo"_s)))},
        {"take-over with another sys",
         {u"user.DX_AddClsWords"_s,
          Fields{{"id", "201"}, {"sys", "2"}, {"firstletterid", "20111"}} + counts(9, 3, 8, 3)
              + Fields{{"topicid", "291101"}}}},
        {"registering in an unknown book", addWrong({typedWord(u"游戏"_s, u"戏"_s, u"xì|yóu"_s)}, u"999"_s)},
        {"registering a target outside its word", addWrong({typedWord(u"游戏"_s, u"大"_s, u"dà"_s)})},
    };
    // Every entry becomes a one-step row. The child list must be exactly "success,msg", so a
    // refusal that also carried data would fail.
    for (const auto &[name, step] : refused)
        QTest::newRow(name) << QList<Step>{refusedStep(step)} << QStringList{"*=success,msg", "success=0"};
}

void TestStandInDictation::requests()
{
    QFETCH(QList<Step>, steps);
    QFETCH(QStringList, expected);
    // Each row signs in anew, and its steps share this session, which is how a later step sees
    // what an earlier one stored.
    const QString ssid = signIn();
    QVERIFY(!ssid.isEmpty());
    ReplyEnvelope reply;
    for (const Step &step : steps) {
        // Overwritten by each step, so the check below sees the last reply alone; the earlier ones
        // are judged by status.
        reply = call(ssid, step);
        QCOMPARE(reply.status(), step.expected);
    }
    const QStringList lines = flattened(reply);
    // Lines must match whole, but their order and number are open: a row lists what it cares
    // about. On failure the complete reply is printed with the missing line.
    for (const QString &line : expected)
        QVERIFY2(lines.contains(line), qPrintable(line + u"\nin\n"_s + lines.join(u'\n')));
}

void TestStandInDictation::countsFollowTheWords()
{
    // Each lesson's, list's and wrong-word book's counts are those of its
    // words, in both modes, except the one lesson stored one short for the
    // client to repair.
    const QString ssid = signIn();
    // Works the counts out the way each mode defines them. In character mode an entry is target
    // plus phrase, in phrase mode the phrase alone, so 戏 and 游 both asked in 游戏 are two entries in
    // the first and one in the second. An entry is passed as soon as one of its items is, and
    // repeated entries count once.
    auto recount = [](const QList<QDomElement> &items, bool phrases) {
        QSet<QString> entries, passed;
        for (const QDomElement &item : items) {
            const QString ciyu = ReplyEnvelope::textOf(item, u"ciyu"_s);
            const QString key = phrases ? ciyu : ReplyEnvelope::textOf(item, u"word"_s) + u'/' + ciyu;
            entries << key;
            if (ReplyEnvelope::numberOf(item, u"pass"_s) == 1)
                passed << key;
        }
        return u"%1 of %2"_s.arg(passed.size()).arg(entries.size());
    };
    // Lessons that disagree are collected rather than failed at once, because exactly one is
    // expected to.
    QStringList off;
    int lessons = 0;
    qsizetype longest = 0;
    const std::pair<const char *, const char *> books[] = {{"201", "1"}, {"202", "1"}, {"3021", "2"}};
    for (const auto &[id, sys] : books) {
        call(ssid, {u"user.DX_AddModel4Tx"_s, {{"id", id}, {"sys", sys}}});
        for (const char *mode : {"1", "2"}) {
            // The reply gives the stored counts in the mode just set; the words fetched below are
            // then recounted in that same mode.
            const ReplyEnvelope counts = call(ssid, {u"user.DX_SetTxLxnr"_s, {{"id", id}, {"lxnr", mode}}});
            QCOMPARE(counts.status(), Status::Done);
            const ReplyEnvelope wrong = call(ssid, wrongWords(QString::fromLatin1(id)));
            QVERIFY(!wrong.items().isEmpty());
            QCOMPARE(u"%1 of %2"_s.arg(ReplyEnvelope::numberOf(counts.root(), u"passcnt"_s))
                         .arg(ReplyEnvelope::numberOf(counts.root(), u"totalcnt"_s)),
                     recount(wrong.items(), QLatin1String(mode) == "2"));
            for (const QDomElement &unit : ReplyEnvelope::childrenOf(counts.root(), u"dy"_s)) {
                int unitPassed = 0, unitTotal = 0;
                for (const QDomElement &lesson : ReplyEnvelope::childrenOf(unit, u"firstletter"_s)) {
                    const QString lessonId = ReplyEnvelope::textOf(lesson, u"firstletterid"_s);
                    const ReplyEnvelope words = call(ssid, lessonWords(lessonId, QString::fromLatin1(id)));
                    // A lower bound on the demo data: no lesson may have fewer than four words.
                    QVERIFY(words.items().size() >= 4);
                    longest = std::max(longest, words.items().size());
                    const QString stored = u"%1 of %2"_s.arg(ReplyEnvelope::numberOf(lesson, u"passcnt"_s))
                                               .arg(ReplyEnvelope::numberOf(lesson, u"totalcnt"_s));
                    if (stored != recount(words.items(), QLatin1String(mode) == "2"))
                        off << lessonId + u" in mode "_s + QLatin1String(mode);
                    // Sums the stored lesson counts, not the recounted ones, so a unit must agree
                    // with its lessons even where a lesson disagrees with its words.
                    unitPassed += ReplyEnvelope::numberOf(lesson, u"passcnt"_s);
                    unitTotal += ReplyEnvelope::numberOf(lesson, u"totalcnt"_s);
                    ++lessons;
                }
                QCOMPARE(ReplyEnvelope::numberOf(unit, u"dypasscnt"_s), unitPassed);
                QCOMPARE(ReplyEnvelope::numberOf(unit, u"dytotalcnt"_s), unitTotal);
            }
            for (const QDomElement &list : ReplyEnvelope::childrenOf(counts.root(), u"custom"_s)) {
                const ReplyEnvelope words = call(ssid, listWords(ReplyEnvelope::textOf(list, u"customid"_s)));
                QCOMPARE(u"%1 of %2"_s.arg(ReplyEnvelope::numberOf(list, u"passcnt"_s))
                             .arg(ReplyEnvelope::numberOf(list, u"cnt"_s)),
                         recount(words.items(), QLatin1String(mode) == "2"));
            }
        }
    }
    // Without this, a reply with no units would skip the loops and let the checks inside them go
    // unused.
    QVERIFY(lessons > 0);
    // One lesson long enough for its list to scroll.
    QVERIFY(longest >= 20);
    // Fails both when another lesson is off and when this one is no longer off. Its phrase counts
    // must agree, since mode 2 is not in the list.
    QCOMPARE(off, QStringList{u"20112 in mode 1"_s});
}

void TestStandInDictation::accountWithoutBook()
{
    // The QQ account starts with no book, so the chooser opens at once.
    RequestEnvelope openId(u"user.CG_Openidck"_s);
    // Signing in by open id uses the fixture's own call(), as there is no session to put in front
    // yet.
    openId.add(u"openid"_s, u"qq-demo-openid-0001"_s);
    const QString ssid = call(openId).text(u"ssid"_s);
    QVERIFY(!ssid.isEmpty());

    const QStringList start = flattened(call(ssid, studyList()));
    // The child list has neither "dy" nor "custom": with modelid 0 there is nothing to practise,
    // but the three books are still offered and none is marked as chosen.
    for (const QString &line : {u"*=success,getpass,svoice,spinyin,modelid,lxnr,open,passcnt,totalcnt,item,item,item"_s,
                                u"modelid=0"_s, u"item0/add=0"_s, u"item1/add=0"_s, u"item2/add=0"_s})
        QVERIFY2(start.contains(line), qPrintable(line));

    const ReplyEnvelope chosen = call(ssid, {u"user.DX_AddModel4Tx"_s, {{"id", "201"}, {"sys", "1"}}});
    QCOMPARE(chosen.status(), Status::Done);
    QCOMPARE(chosen.text(u"modelid"_s), u"201"_s);
    // Asks once more instead of reading the choosing reply, so the choice has to be stored for the
    // account.
    QVERIFY(flattened(call(ssid, studyList())).contains(u"item0/add=1"_s));
}

void TestStandInDictation::accountsKeepTheirOwn()
{
    const QString demo = signIn();
    RequestEnvelope guest(u"user.PCReg"_s);
    // A second account made on the spot, so both sessions are open in the same running service.
    guest.add(u"autoreg"_s, 1);
    const QString other = call(guest).text(u"ssid"_s);
    QVERIFY(!other.isEmpty());

    // The demo account is changed before the guest first asks for its study list, so changes made
    // to shared data would show up there.
    QCOMPARE(call(demo, {u"user.DX_UpdTxOpen"_s, {{"id", "201"}, {"open", "-1"}}}).status(), Status::Done);
    QCOMPARE(call(demo, {u"user.DX_DelCustomSetting4Tx"_s, {{"customid", "5301"}}}).status(), Status::Done);
    QCOMPARE(call(demo, studyList()).text(u"open"_s), u"-1"_s);

    // A guest starts with the first book as the file has it.
    const ReplyEnvelope fresh = call(other, studyList());
    QCOMPARE(fresh.text(u"modelid"_s), u"201"_s);
    QCOMPARE(fresh.text(u"open"_s), u"0"_s);
    // The demo account has just deleted its list 5301, and the guest still has one.
    QCOMPARE(ReplyEnvelope::childrenOf(fresh.root(), u"custom"_s).size(), 1);
}

void TestStandInDictation::withoutSessionRefused_data()
{
    // One step per request and otherwise meant as an ordinary call, so what is tested is the
    // missing session. A new request needs a row here, as nothing derives this list from the
    // service.
    QTest::addColumn<Step>("step");
    QTest::newRow("study list") << studyList();
    QTest::newRow("choose") << Step{u"user.DX_AddModel4Tx"_s, {{"id", "201"}, {"sys", "1"}}};
    QTest::newRow("mode") << Step{u"user.DX_SetTxLxnr"_s, {{"id", "201"}, {"lxnr", "2"}}};
    QTest::newRow("open") << Step{u"user.DX_UpdTxOpen"_s, {{"id", "201"}, {"open", "-1"}}};
    QTest::newRow("show passed") << Step{u"user.DX_UpdShowpass"_s, {{"getpass", "1"}}};
    QTest::newRow("voice") << Step{u"user.DX_SetTxVoice"_s, {{"spinyin", "1"}, {"svoice", "1"}}};
    QTest::newRow("reset") << Step{u"user.DX_ResetDyTx"_s, {{"id", "201"}}, {resetGroup(u"20121"_s, 6, 5)}};
    QTest::newRow("add list") << addList(u"x"_s);
    QTest::newRow("delete list") << Step{u"user.DX_DelCustomSetting4Tx"_s, {{"customid", "5301"}}};
    QTest::newRow("lesson words") << lessonWords(u"20111"_s);
    QTest::newRow("counts") << Step{u"user.DX_UpdTxCnt"_s,
                                    {{"id", "201"}, {"sys", "1"}, {"customid", ""}, {"firstletterid", "20111"},
                                     {"lxnr1totalcnt", "1"}, {"lxnr1passcnt", "0"}, {"lxnr2totalcnt", "1"},
                                     {"lxnr2passcnt", "0"}}};
    QTest::newRow("wrong-word book") << wrongWords();
    QTest::newRow("delete words") << deleteWords({pair(u"201121"_s, u"1"_s)});
    QTest::newRow("delete wrong words") << deleteWrong({pair(u"201102"_s, u"1"_s)});
    QTest::newRow("take over class words") << addClassWords(u"291101"_s);
    QTest::newRow("register words") << addWrong({typedWord(u"游戏"_s, u"戏"_s, u"xì|yóu"_s)});
}

void TestStandInDictation::withoutSessionRefused()
{
    QFETCH(Step, step);
    // Covers a uid that is empty and one that belongs to no session; both must be answered alike.
    for (const QString &ssid : {QString(), u"not-a-session"_s}) {
        const ReplyEnvelope reply = call(ssid, step);
        QCOMPARE(reply.status(), Status::Refused);
        // The text is compared too, because a refusal for some other reason would have the same
        // status.
        QCOMPARE(reply.text(u"msg"_s), u"请重新登录"_s);
    }
}

void TestStandInDictation::brokenDictationFileRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("warning");
    // The smallest book with one lesson; %1 takes the items, so a row differs from another just in
    // its words.
    const QString book = u"<dictation book=\"1\"><book id=\"1\" sys=\"1\" name=\"b\"><unit id=\"1\" name=\"u\">"
                         "<lesson id=\"1\" name=\"l\">%1</lesson></unit></book></dictation>"_s;
    QTest::newRow("not XML") << u"<dictation>"_s << u"not XML"_s;
    QTest::newRow("other root") << u"<exercises/>"_s << u"no <dictation> root"_s;
    // The phrase 大小 has two characters, but its record holds one number. The warning is the same
    // as for a repeated id, so it does not tell the two cases apart.
    QTest::newRow("cyrecord of another length")
        << book.arg(u"<item topicid=\"1\" word=\"大\" ciyu=\"大小\" pinyin=\"dà|xiǎo\" cyrecord=\"1\"/>"_s)
        << u"bad or repeated topicid"_s;
    QTest::newRow("item twice")
        << book.arg(u"<item topicid=\"1\" word=\"大\" ciyu=\"大\"/><item topicid=\"1\" word=\"小\" ciyu=\"小\"/>"_s)
        << u"bad or repeated topicid"_s;
    // The root's book attribute names the book a new account starts with, and here the file holds
    // no book at all.
    QTest::newRow("unknown start book") << u"<dictation book=\"7\"/>"_s << u"no book 7"_s;
}

void TestStandInDictation::brokenDictationFileRefused()
{
    QFETCH(QString, text);
    QFETCH(QString, warning);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(u"dictation.xml"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    // Closing writes the buffered text out before the service reads the file.
    file.close();
    // Has to come before the load. Qt Test fails the row if the warning never arrives, so a load
    // that fails for another reason does not pass. The text is escaped to be taken literally, and
    // as an unanchored pattern it may sit inside a longer message.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(warning)));
    QVERIFY(!m_service->loadDemo(dir.path()));
}

// The moc include follows because the Q_OBJECT class is declared in this source file; the
// generated code needs the complete class and so comes after it.
QUELVA_TEST_MAIN(TestStandInDictation)
#include "tst_standin_dictation.moc"
