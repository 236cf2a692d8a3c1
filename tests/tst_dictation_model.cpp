// The dictation model as plain code: how a reply's dictation item reads
// (readings, per-character record), a lesson's record from its reply, the
// recording addresses, the counting rule and the lesson counters' unit sums.
#include "LanguageListen/Ass/Ass_LL_CouseData.h"
#include "LanguageListen/Ass/Ass_Listen_SituationData.h"
#include "LanguageListen/DictationItem.h"
#include "LanguageListen/DictationListRecord.h"
#include "LanguageListen/RecordingAddress.h"
#include "LanguageListen/RecordingState.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Public/Net/ReplyEnvelope.h"
#include "Public/Var/LoadState.h"
#include "common/Settings.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"

#include <QtTest>

#include <memory>

namespace {

// The reply puts pinyin before ciyu while the parameters run the other way round, so the middle
// arg call reorders them: word, pinyin and ciyu fill %2 to %4. The texts go in unescaped and must
// therefore hold no markup of their own.
QString item(const QString &word, const QString &ciyu, const QString &pinyin, int pass = 0,
             const QString &cyrecord = QString(), int topicid = 1, int sys = 0)
{
    return QStringLiteral("<item><topicid>%1</topicid><word>%2</word><pinyin>%3</pinyin><ciyu>%4</ciyu>"
                          "<pass>%5</pass><sys>%6</sys><cyrecord>%7</cyrecord></item>")
        .arg(topicid)
        .arg(word, pinyin, ciyu)
        .arg(pass)
        .arg(sys)
        .arg(cyrecord);
}

// The caller passes in the envelope so that it outlives the returned element. A second call with
// the same holder replaces the envelope the earlier element came from, so read what you need from
// that one first.
QDomElement rootOf(ReplyEnvelope &holder, const QString &fields)
{
    holder = ReplyEnvelope::fromXml(QStringLiteral("<root><success>1</success>%1</root>").arg(fields).toUtf8());
    return holder.root();
}

QString path(const QUrl &url)
{
    // The fully encoded form keeps percent escapes visible, so the expected texts can tell an
    // escaped slash, %2F, from a real path separator.
    return url.path(QUrl::FullyEncoded);
}

// Stored counts of each lesson of unit 0, and its records (none when null).
void setUnit(const QList<int> &passNums, const QList<int> &totalNums,
             const QList<std::shared_ptr<DictationListRecord>> &records)
{
    using V = Var_LanguageListen;
    // The model gets a single unit, and the outer lists below therefore hold one entry.
    V::LL_Unit_Num = 1;
    // The stored unit counts are 0, so a sum seen in a test has to come from the lessons and
    // cannot be read back from here.
    V::LL_Unit_PassNum = {0};
    V::LL_Unit_TotalNum = {0};
    // The number of lessons comes from passNums. totalNums and records must be as long, because
    // the lists are read by the same lesson index.
    V::LL_Unit_CourseNum = {int(passNums.size())};
    QList<int> ids, loaders;
    for (int c = 0; c < passNums.size(); ++c) {
        ids.append(100 + c);
        // The loader state follows the record: a null record means the lesson is not loaded, and
        // its stored counts are the ones that should apply.
        loaders.append(records.at(c) ? LoadState::Loaded : LoadState::NotLoaded);
    }
    V::LL_Unit_CourseId = {ids};
    V::LL_Unit_CourseName = {QStringList(passNums.size(), QStringLiteral("课"))};
    V::LL_Unit_CoursePassNum = {passNums};
    V::LL_Unit_CourseTotalNum = {totalNums};
    V::LL_Unit_CourseData = {records};
    V::LL_Unit_CourseLoader = {loaders};
}

std::shared_ptr<DictationListRecord> recordOf(const QStringList &words, const QStringList &phrases,
                                              const QList<int> &passes)
{
    // The record is built through append instead of from a reply, with just the fields the
    // counting rule needs. phrases and passes must be at least as long as words, since the loop
    // runs over words and indexes all three.
    auto record = std::make_shared<DictationListRecord>();
    for (int i = 0; i < words.size(); ++i) {
        DictationItem entry;
        entry.topicid = i + 1;
        entry.word = words.at(i);
        entry.ciyu = phrases.at(i);
        entry.pass = passes.at(i);
        record->append(entry);
    }
    return record;
}

} // namespace

// Qt Test runs the private slots in declaration order and calls a slot once for each row of the
// _data slot that shares its name. The Var_LanguageListen fields are static and carry over from
// one test to the next, so a test sets the ones it depends on or puts back what it changed.
class TestDictationModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void passResult_data();
    void passResult();
    void readings_data();
    void readings();
    void splitPinyin_data();
    void splitPinyin();

    void itemRead();
    void lessonRecord();
    void lessonRecordWithoutItemsOrClasses();

    void characterAddress_data();
    void characterAddress();
    void phraseAddress_data();
    void phraseAddress();

    void countingRule_data();
    void countingRule();
    void unitSums();
    void emptyWrongBook();
};

void TestDictationModel::initTestCase()
{
    // The address tests compare against Settings::current().contentHost, so the settings have to
    // be set up before they run.
    TestSupport::setUpDevices(TestSupport::Device::Settings);
    // unitSums builds its counts without setting up the wrong-word book, so that book's count
    // starts at 0 here.
    Var_LanguageListen::LL_WrongExam_Num = 0;
}

void TestDictationModel::passResult_data()
{
    QTest::addColumn<QString>("cyrecord");
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QList<int>>("expected");

    // With no record sent, the length is taken from the phrase: 大小 has two characters and gives
    // {0, 0}.
    QTest::newRow("empty gives a 0 per character") << QString() << QStringLiteral("大小") << QList<int>{0, 0};
    QTest::newRow("as sent") << QStringLiteral("1,2") << QStringLiteral("大小") << QList<int>{1, 2};
    QTest::newRow("four characters, empty") << QString() << QStringLiteral("大大小小") << QList<int>{0, 0, 0, 0};
    QTest::newRow("four characters") << QStringLiteral("1,2,0,0") << QStringLiteral("大大小小")
                                     << QList<int>{1, 2, 0, 0};
    // Kept as the server sent it; readers check the bounds.
    QTest::newRow("shorter than the phrase") << QStringLiteral("1") << QStringLiteral("大小") << QList<int>{1};
    QTest::newRow("longer than the phrase") << QStringLiteral("1,1,2") << QStringLiteral("大小")
                                            << QList<int>{1, 1, 2};
    // 𠀀 takes two UTF-16 units, so this phrase has a QString size of 3 but two characters.
    // Counting units would give three zeros.
    QTest::newRow("a character outside the basic plane counts once") << QString() << QStringLiteral("𠀀大")
                                                                     << QList<int>{0, 0};
    QTest::newRow("a one-character phrase") << QString() << QStringLiteral("大") << QList<int>{0};
}

void TestDictationModel::passResult()
{
    QFETCH(QString, cyrecord);
    QFETCH(QString, phrase);
    QFETCH(QList<int>, expected);
    QCOMPARE(DictationItem::readPassResult(cyrecord, phrase), expected);
}

void TestDictationModel::readings_data()
{
    // The wire column holds the pinyin as the service sends it, the target's reading before the
    // bar and the others after it, separated by commas.
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QString>("wire");
    QTest::addColumn<QStringList>("expected");

    // The target's single reading is used at each place where the character stands, while the
    // other readings are taken in order: 大大 gets dà twice, then the two 小 take one xiǎo each.
    QTest::newRow("the target twice") << QStringLiteral("大") << QStringLiteral("大大小小")
                                      << QStringLiteral("dà|xiǎo,xiǎo")
                                      << QStringList{QStringLiteral("dà"), QStringLiteral("dà"), QStringLiteral("xiǎo"),
                                                     QStringLiteral("xiǎo")};
    // The target's reading comes first on the wire but belongs to the second character, so the
    // result follows the phrase and not the wire.
    QTest::newRow("target last") << QStringLiteral("小") << QStringLiteral("大小") << QStringLiteral("xiǎo|dà")
                                 << QStringList{QStringLiteral("dà"), QStringLiteral("xiǎo")};
    // 人 has no reading left and gets an empty one, which keeps the list as long as the phrase.
    QTest::newRow("fewer readings than characters") << QStringLiteral("大") << QStringLiteral("大小人")
                                                    << QStringLiteral("dà|xiǎo")
                                                    << QStringList{QStringLiteral("dà"), QStringLiteral("xiǎo"), QString()};
    QTest::newRow("no bar") << QStringLiteral("大") << QStringLiteral("大人") << QStringLiteral("dà")
                            << QStringList{QStringLiteral("dà"), QString()};
    // A bar with nothing after it leaves the others empty and adds no extra reading.
    QTest::newRow("one character") << QStringLiteral("大") << QStringLiteral("大") << QStringLiteral("dà|")
                                   << QStringList{QStringLiteral("dà")};
}

void TestDictationModel::readings()
{
    QFETCH(QString, word);
    QFETCH(QString, phrase);
    QFETCH(QString, wire);
    QFETCH(QStringList, expected);
    QString target, others;
    // The readings are built from the output of splitPinyin, so a change to how the bar is split
    // shows up here as well.
    DictationItem::splitPinyin(wire, &target, &others);
    QCOMPARE(DictationItem::readings(word, phrase, target, others), expected);
}

void TestDictationModel::splitPinyin_data()
{
    QTest::addColumn<QString>("wire");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("others");

    QTest::newRow("target and others") << QStringLiteral("dà|xiǎo,xiǎo") << QStringLiteral("dà")
                                       << QStringLiteral("xiǎo,xiǎo");
    QTest::newRow("no bar") << QStringLiteral("dà") << QStringLiteral("dà") << QString();
    // The others end at the second bar, so c is dropped and does not become part of b|c.
    QTest::newRow("others run to the next bar") << QStringLiteral("a|b|c") << QStringLiteral("a") << QStringLiteral("b");
    QTest::newRow("empty") << QString() << QString() << QString();
}

void TestDictationModel::splitPinyin()
{
    QFETCH(QString, wire);
    QFETCH(QString, target);
    QFETCH(QString, others);
    // Both outputs start with a text no row expects. A split that leaves one untouched, such as
    // the others when there is no bar, fails instead of passing on an empty default.
    QString readTarget = QStringLiteral("left"), readOthers = QStringLiteral("left");
    DictationItem::splitPinyin(wire, &readTarget, &readOthers);
    QCOMPARE(readTarget, target);
    QCOMPARE(readOthers, others);
}

void TestDictationModel::itemRead()
{
    ReplyEnvelope reply;
    // The values differ from field to field, topicid 17, sys 3 and pass 1, so a field read from
    // the wrong child shows up.
    const QDomElement root = rootOf(reply, item(QStringLiteral("大"), QStringLiteral("大小"),
                                                QStringLiteral("dà|xiǎo"), 1, QStringLiteral("1,2"), 17, 3));
    const DictationItem read = DictationItem::read(ReplyEnvelope::childrenOf(root, QStringLiteral("item")).first());
    QCOMPARE(read.topicid, 17);
    QCOMPARE(read.sys, 3);
    QCOMPARE(read.word, QStringLiteral("大"));
    QCOMPARE(read.ciyu, QStringLiteral("大小"));
    QCOMPARE(read.pinyin, QStringLiteral("dà"));
    QCOMPARE(read.pinyinOther, QStringLiteral("xiǎo"));
    QCOMPARE(read.pass, 1);
    // The extra parentheses keep the commas of the braced list from being taken as separators
    // between macro arguments.
    QCOMPARE(read.passResult, (QList<int>{1, 2}));

    // Missing children read 0 and empty, and the record follows the phrase.
    const QDomElement bare = rootOf(reply, QStringLiteral("<item><ciyu>大小</ciyu></item>"));
    // The same envelope now holds the second reply. The item read before is unaffected, as its
    // checks are already done.
    const DictationItem empty = DictationItem::read(ReplyEnvelope::childrenOf(bare, QStringLiteral("item")).first());
    QCOMPARE(empty.topicid, 0);
    QCOMPARE(empty.word, QString());
    QCOMPARE(empty.pinyin, QString());
    QCOMPARE(empty.passResult, (QList<int>{0, 0}));
}

void TestDictationModel::lessonRecord()
{
    ReplyEnvelope reply;
    // Two items of the lesson come first, then two classes with two words and one word. The items
    // and the class words fill separate lists of the record.
    const QDomElement root = rootOf(
        reply, item(QStringLiteral("大"), QStringLiteral("大小"), QStringLiteral("dà|xiǎo"), 1, QStringLiteral("1,2"), 11, 1)
                   + item(QStringLiteral("人"), QStringLiteral("人"), QStringLiteral("rén"), 0, QString(), 12, 0)
                   + QStringLiteral("<cls><words><topicid>91</topicid><word>山</word><pinyin>shān|shuǐ</pinyin>"
                                    "<ciyu>山水</ciyu></words><words><topicid>92</topicid><word>上</word>"
                                    "<pinyin>shàng</pinyin><ciyu>上</ciyu></words></cls>"
                                    "<cls><words><topicid>93</topicid><word>水</word><pinyin>shuǐ|shān</pinyin>"
                                    "<ciyu>山水</ciyu></words></cls>"));
    const auto record = DictationListRecord::lessonFromReply(root);
    // The three class words are not counted among the lesson's items.
    QCOMPARE(record->examnum, 2);
    QCOMPARE(record->examid, (QList<int>{11, 12}));
    QCOMPARE(record->examsys, (QList<int>{1, 0}));
    QCOMPARE(record->examword, (QStringList{QStringLiteral("大"), QStringLiteral("人")}));
    QCOMPARE(record->examwords, (QStringList{QStringLiteral("大小"), QStringLiteral("人")}));
    QCOMPARE(record->exampinyin, (QStringList{QStringLiteral("dà"), QStringLiteral("rén")}));
    QCOMPARE(record->exampinyinother, (QStringList{QStringLiteral("xiǎo"), QString()}));
    QCOMPARE(record->exampass, (QList<int>{1, 0}));
    // The second item came with an empty cyrecord, so its one-character phrase 人 gives a single 0.
    QCOMPARE(record->exampassresult, (QList<QList<int>>{{1, 2}, {0}}));
    for (const QList<int> &states : {record->examwordsoundsuccess, record->examwordssoundsuccess})
        QCOMPARE(states, (QList<int>{RecordingState::NotLoaded, RecordingState::NotLoaded}));
    // The sound lists have an entry for each item from the start, empty until a recording is
    // loaded, so they can be indexed like examid.
    QCOMPARE(record->examwordsound.size(), 2);
    QVERIFY(!record->examwordsound.at(0) && !record->examwordssound.at(1));

    // The address is worked out while the reply is read: the reading dà becomes the syllable da
    // and tone 4.
    QCOMPARE(path(record->examwordsoundaddress.at(0)), QStringLiteral("/lib/pinyin/danzi/da4.mp3"));
    // %E5%A4%A7 and %E5%B0%8F are the UTF-8 bytes of 大 and 小, following the fixed prefix wk.
    QCOMPARE(path(record->examwordssoundaddress.at(0)), QStringLiteral("/lib/wkword/wk%E5%A4%A7%E5%B0%8F.mp3"));
    // A one-character phrase plays the character's recording.
    QCOMPARE(record->examwordssoundaddress.at(1), record->examwordsoundaddress.at(1));

    // Class after class, in reply order.
    QCOMPARE(record->classexamnum, 3);
    // 91 and 92 come from the first class and 93 from the second, in one flat list. The record's
    // lists shown here do not mark where a class ends.
    QCOMPARE(record->classexamid, (QList<int>{91, 92, 93}));
    QCOMPARE(record->classexamword, (QStringList{QStringLiteral("山"), QStringLiteral("上"), QStringLiteral("水")}));
    QCOMPARE(record->classexamwords, (QStringList{QStringLiteral("山水"), QStringLiteral("上"), QStringLiteral("山水")}));
    QCOMPARE(record->classexampinyin,
             (QStringList{QStringLiteral("shān"), QStringLiteral("shàng"), QStringLiteral("shuǐ")}));
    QCOMPARE(record->classexampinyinother, (QStringList{QStringLiteral("shuǐ"), QString(), QStringLiteral("shān")}));
}

void TestDictationModel::lessonRecordWithoutItemsOrClasses()
{
    ReplyEnvelope reply;
    // A reply without items still gives a record, with count 0 and empty lists, so a caller can
    // read it without a null check.
    const auto record = DictationListRecord::lessonFromReply(rootOf(reply, QString()));
    QCOMPARE(record->examnum, 0);
    QVERIFY(record->examid.isEmpty() && record->examword.isEmpty() && record->exampassresult.isEmpty());
    QVERIFY(record->examwordsoundaddress.isEmpty() && record->examwordssoundaddress.isEmpty());
    QCOMPARE(record->classexamnum, 0);
    QVERIFY(record->classexamid.isEmpty() && record->classexamwords.isEmpty());

    // A class without words adds none.
    const auto noWords = DictationListRecord::lessonFromReply(rootOf(reply, QStringLiteral("<cls/>")));
    QCOMPARE(noWords->classexamnum, 0);
}

void TestDictationModel::characterAddress_data()
{
    QTest::addColumn<QString>("pinyin");
    QTest::addColumn<QString>("expected");

    // The tone mark is taken off the vowel and written as a digit after the syllable, so dà
    // becomes da4.
    QTest::newRow("fourth tone") << QStringLiteral("dà") << QStringLiteral("/lib/pinyin/danzi/da4.mp3");
    // ǜ carries both the two dots and the tone mark: the letter becomes v and the tone 4 moves to
    // the end.
    QTest::newRow("ü is written v") << QStringLiteral("lǜ") << QStringLiteral("/lib/pinyin/danzi/lv4.mp3");
    QTest::newRow("no mark is tone 5") << QStringLiteral("de") << QStringLiteral("/lib/pinyin/danzi/de5.mp3");
    // This ɡ is a different character from the plain letter g, though it looks alike. It has to be
    // mapped to g, or the file name would not match.
    QTest::newRow("the service's ɡ") << QStringLiteral("ɡuō") << QStringLiteral("/lib/pinyin/danzi/guo1.mp3");
    QTest::newRow("the service's ɑ") << QStringLiteral("mɑ") << QStringLiteral("/lib/pinyin/danzi/ma5.mp3");
    // The slashes are escaped to %2F, so the whole reading stays one path segment and the leading
    // dots do not step up a folder. The tone is still read from à.
    QTest::newRow("a slash stays in the segment") << QStringLiteral("../x/dà")
                                                  << QStringLiteral("/lib/pinyin/danzi/..%2Fx%2Fda4.mp3");
}

void TestDictationModel::characterAddress()
{
    QFETCH(QString, pinyin);
    QFETCH(QString, expected);
    const QUrl url = RecordingAddress::character(pinyin);
    QCOMPARE(path(url), expected);
    // Without its path the address must equal the content host exactly, which also shows that the
    // reading changed neither host nor port.
    QCOMPARE(url.adjusted(QUrl::RemovePath), QUrl(Settings::current().contentHost));
}

void TestDictationModel::phraseAddress_data()
{
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QString>("expected");

    QTest::newRow("Chinese as UTF-8 escapes") << QStringLiteral("大小")
                                              << QStringLiteral("/lib/wkword/wk%E5%A4%A7%E5%B0%8F.mp3");
    // With a single character the address is built from the pinyin, here dà, instead of from the
    // phrase text.
    QTest::newRow("one character plays the character") << QStringLiteral("大")
                                                       << QStringLiteral("/lib/pinyin/danzi/da4.mp3");
    // Slash, question mark and hash become %2F, %3F and %23. Left as they are, the last two would
    // start a query and a fragment and cut the path short.
    QTest::newRow("path, query and fragment marks are data") << QStringLiteral("a/b?c#d")
                                                             << QStringLiteral("/lib/wkword/wka%2Fb%3Fc%23d.mp3");
    // A percent sign in the phrase is itself escaped, so %2e becomes %252e and is not later
    // decoded to a dot. Plain dots stay as they are.
    QTest::newRow("dots and percent") << QStringLiteral("/../%2e%2e")
                                      << QStringLiteral("/lib/wkword/wk%2F..%2F%252e%252e.mp3");
}

void TestDictationModel::phraseAddress()
{
    QFETCH(QString, phrase);
    QFETCH(QString, expected);
    // The reading is the same for all rows and affects just the one-character row. The other
    // expected paths contain nothing of it.
    const QUrl url = RecordingAddress::phrase(phrase, QStringLiteral("dà"));
    QCOMPARE(path(url), expected);
    QVERIFY(!url.hasQuery());
    QVERIFY(!url.hasFragment());
    QCOMPARE(url.adjusted(QUrl::RemovePath), QUrl(Settings::current().contentHost));
}

void TestDictationModel::countingRule_data()
{
    // Character mode counts distinct pairs of word and phrase, phrase mode counts distinct
    // phrases. The totals and passes below are given for both modes.
    QTest::addColumn<int>("num");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("phrases");
    QTest::addColumn<QList<int>>("passes");
    QTest::addColumn<int>("wordTotal");
    QTest::addColumn<int>("wordPass");
    QTest::addColumn<int>("phraseTotal");
    QTest::addColumn<int>("phrasePass");

    const QString X = QStringLiteral("大"), Y = QStringLiteral("小"), XY = QStringLiteral("大小"),
                  XZ = QStringLiteral("大人");
    // The three pairs are all different, which gives 3 with 1 passed. There are two phrases, and
    // 大小 counts as passed because one of its two items is, which gives 2 with 1 passed.
    QTest::newRow("X in XY, Y in XY passed, X in XZ")
        << 3 << QStringList{X, Y, X} << QStringList{XY, XY, XZ} << QList<int>{0, 1, 0} << 3 << 1 << 2 << 1;
    // A repeated pair counts once and is passed when either copy is. This row and the next swap
    // the order, so neither keeping the first flag nor keeping the last one would satisfy both.
    QTest::newRow("one pair twice, passed second") << 2 << QStringList{X, X} << QStringList{XY, XY} << QList<int>{0, 1}
                                                   << 1 << 1 << 1 << 1;
    QTest::newRow("one pair twice, passed first") << 2 << QStringList{X, X} << QStringList{XY, XY} << QList<int>{1, 0}
                                                  << 1 << 1 << 1 << 1;
    QTest::newRow("two phrases of one character") << 2 << QStringList{X, X} << QStringList{XY, XZ} << QList<int>{0, 0}
                                                  << 2 << 0 << 2 << 0;
    QTest::newRow("num 0 counts nothing") << 0 << QStringList{X, Y} << QStringList{XY, XY} << QList<int>{1, 1} << 0 << 0
                                          << 0 << 0;
    // The second item lies beyond num, so its passed flag must not count either: the result is 0
    // of 1 in both modes.
    QTest::newRow("items beyond num are ignored") << 1 << QStringList{X, Y} << QStringList{XY, XZ} << QList<int>{0, 1}
                                                  << 1 << 0 << 1 << 0;
    // The words differ, so the pairs (大, empty) and (小, empty) count as two, while in phrase mode
    // the shared empty phrase counts once.
    QTest::newRow("empty phrases are one phrase") << 2 << QStringList{X, Y} << QStringList{QString(), QString()}
                                                  << QList<int>{0, 0} << 2 << 0 << 1 << 0;
    // The second phrase differs by a trailing space and is not trimmed, so it counts as a phrase
    // of its own.
    QTest::newRow("texts compare exactly") << 2 << QStringList{X, X} << QStringList{XY, XY + u' '} << QList<int>{0, 0}
                                           << 2 << 0 << 2 << 0;
    // The count is cut to what the lists hold: num is 5, but there is one item to count.
    QTest::newRow("num past the arrays") << 5 << QStringList{X} << QStringList{XY} << QList<int>{1} << 1 << 1 << 1 << 1;
    // An item without a pass flag counts as not passed, yet it stays in the total.
    QTest::newRow("fewer pass flags than items") << 2 << QStringList{X, Y} << QStringList{XY, XZ} << QList<int>{1}
                                                 << 2 << 1 << 2 << 1;
}

void TestDictationModel::countingRule()
{
    QFETCH(int, num);
    QFETCH(QStringList, words);
    QFETCH(QStringList, phrases);
    QFETCH(QList<int>, passes);
    QFETCH(int, wordTotal);
    QFETCH(int, wordPass);
    QFETCH(int, phraseTotal);
    QFETCH(int, phrasePass);
    using Rule = Ass_Listen_SituationData;
    // The first argument selects the mode, 1 for characters and 2 for phrases, with the same
    // values as LL_StudyDetail.
    QCOMPARE(Rule::FunAssTotal(1, num, words, phrases), wordTotal);
    QCOMPARE(Rule::FunAssPass(1, num, words, phrases, passes), wordPass);
    QCOMPARE(Rule::FunAssTotal(2, num, words, phrases), phraseTotal);
    QCOMPARE(Rule::FunAssPass(2, num, words, phrases, passes), phrasePass);
}

void TestDictationModel::unitSums()
{
    // The second lesson's items now give 3 of 4 in character mode, 2 of 3 in
    // phrase mode; the other lessons keep their stored counts.
    const auto second = recordOf({QStringLiteral("大"), QStringLiteral("小"), QStringLiteral("大"), QStringLiteral("人")},
                                 {QStringLiteral("大小"), QStringLiteral("大小"), QStringLiteral("大人"),
                                  QStringLiteral("人们")},
                                 {1, 1, 1, 0});
    // The first and third lessons have no record and bring in their stored 2 of 5 and 0 of 3. The
    // second one's stored 1 of 4 must give way to the count from its record.
    setUnit({2, 1, 0}, {5, 4, 3}, {nullptr, second, nullptr});
    for (int mode : {1, 2}) {
        Var_LanguageListen::LL_StudyDetail = mode;
        // The counts are worked out on construction from the model as it stands, so the mode has
        // to be set before this line.
        const Ass_LL_CouseData counts(0, 1);
        QCOMPARE(counts.int_Unit_Num, 0);
        QCOMPARE(counts.int_Course_Num, 1);
        QCOMPARE(counts.obj_Exam_Data, second);
        // The lesson's own counts are given for both modes whichever is chosen. Just the unit sums
        // below depend on LL_StudyDetail.
        QCOMPARE(counts.int_CourseWord_PassNum, 3);
        QCOMPARE(counts.int_CourseWord_TotalNum, 4);
        QCOMPARE(counts.int_CourseWords_PassNum, 2);
        QCOMPARE(counts.int_CourseWords_TotalNum, 3);
        // The passed sum is 2 + 3 + 0 = 5 in character mode and 2 + 2 + 0 = 4 in phrase mode.
        QCOMPARE(counts.int_Unit_PassNum, mode == 1 ? 5 : 4);
        // The total is 5 + 4 + 3 = 12 in character mode and 5 + 3 + 3 = 11 in phrase mode.
        QCOMPARE(counts.int_Unit_TotalNum, mode == 1 ? 12 : 11);
    }
    // The mode is static, so it goes back to 1 for whatever runs next.
    Var_LanguageListen::LL_StudyDetail = 1;
}

void TestDictationModel::emptyWrongBook()
{
    Var_LanguageListen::LL_WrongExam_Num = 0;
    // Words behind the count are left over, not the book's.
    Var_LanguageListen::LL_WrongExam_Word = {QStringLiteral("大")};
    Var_LanguageListen::LL_WrongExam_Words = {QStringLiteral("大小")};
    // The left-over entry is marked passed, so counting the lists without regard to
    // LL_WrongExam_Num would give 1 of 1 and fail the checks below.
    Var_LanguageListen::LL_WrongExam_Pass = {1};
    setUnit({0}, {0}, {recordOf({}, {}, {})});
    const Ass_LL_CouseData counts(0, 0);
    QCOMPARE(counts.int_WrongWord_PassNum, 0);
    QCOMPARE(counts.int_WrongWord_TotalNum, 0);
    QCOMPARE(counts.int_WrongWords_PassNum, 0);
    QCOMPARE(counts.int_WrongWords_TotalNum, 0);
}

// The class with Q_OBJECT is declared in this source file, so the generated .moc file has to be
// included here for its slots to be found.
QUELVA_TEST_MAIN(TestDictationModel)
#include "tst_dictation_model.moc"
