// Registering missed words in the wrong-word book against the stand-in:
// which typed words the book holds, the target and reading choosers, the
// long press that deletes a new word, the word search, the add and the
// upload in their order, and the replies that end in "登记失败".
#include "LanguageListen/Ass/WrongRegistration.h"
#include "LanguageListen/Face/Face_LL_Wrong_WordsList.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Platform/BackKey.h"
#include "Platform/Clock.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Net.h"
#include "standin/StandInService.h"
#include "support/RecordedFields.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

using V = Var_LanguageListen;

// The stage and Show_Loading are both set up with this height in init, so they have to agree.
constexpr double ScreenHeight = 960;
// The three requests of a registration, in the order they go out: search the new words, add them,
// upload the results. Replies are scripted and requests looked up by these names.
const QString SearchTag = u"user.DX_SearchWords"_s;
const QString AddTag = u"user.DX_AddTopic4Tx2"_s;
const QString UploadTag = u"user.DX_UplTopics4Txct"_s;

// Starts in character mode (LL_StudyDetail 1) with passed words hidden. Tests that need phrase
// mode set LL_StudyDetail to 2 themselves, after init has run.
void setStudyList()
{
    V::LL_BookId = 7;
    V::LL_StudyDetail = 1;
    V::LL_HasShow_Pass = 0;
    V::LL_Wrong_PassNum = 1;
    V::LL_Wrong_TotalNum = 4;
    Var_Net::Net_LL_Detail_Success = LoadState::Loaded;
}

// 大小 with the targets 大 and 小 (大 passed), 天空 (passed) and 人.
void setBook()
{
    // The lists are parallel: index 0 in each of them is entry 301. A change to the book has to
    // touch them all, and this count as well.
    V::LL_WrongExam_Num = 4;
    V::LL_WrongExam_Id = {301, 302, 303, 304};
    // Entry 304 differs from the others in this value, so the tests can see that it travels with
    // the entry into the plan and the upload.
    V::LL_WrongExam_Sys = {1, 1, 1, 0};
    V::LL_WrongExam_Word = {u"大"_s, u"小"_s, u"天"_s, u"人"_s};
    V::LL_WrongExam_Words = {u"大小"_s, u"大小"_s, u"天空"_s, u"人"_s};
    V::LL_WrongExam_Pinyin = {u"dà"_s, u"xiǎo"_s, u"tiān"_s, u"rén"_s};
    V::LL_WrongExam_Pinyin_Other = {u"xiǎo"_s, u"dà"_s, u"kōng"_s, QString()};
    V::LL_WrongExam_Pass = {1, 0, 1, 0};
    // One inner list per entry with one value per character of its phrase: two for 大小, one for 人.
    V::LL_WrongExam_PassResult = {{1, 1}, {0, 0}, {1, 1}, {0}};
    Var_Net::Net_LL_Wrong_Success = LoadState::Loaded;
}

// One <words> element per word; each character written as "字:reading,reading".
QString searchReply(const QStringList &words)
{
    QString xml;
    for (const QString &word : words) {
        xml += u"<words>"_s;
        for (const QString &character : word.split(u' ', Qt::SkipEmptyParts)) {
            const QStringList parts = character.split(u':');
            xml += u"<item><word>"_s + parts.at(0) + u"</word>"_s;
            // value(1) is an empty string when nothing follows the colon, so "水:" yields a
            // character without any reading. One of the failure rows depends on that.
            for (const QString &reading : parts.value(1).split(u',', Qt::SkipEmptyParts))
                xml += u"<pinyin>"_s + reading + u"</pinyin>"_s;
            xml += u"</item>"_s;
        }
        xml += u"</words>"_s;
    }
    return xml;
}

// "id/sys/docnt/wrongcnt/pass/cyrecord" of every item uploaded.
QStringList uploaded(const RecordedRequest &request)
{
    QStringList items;
    for (const TestSupport::Fields &item : TestSupport::groups(request, u"item"_s)) {
        QStringList values;
        // cyrecord is itself a comma list with one value per character, so the line for an entry
        // of 大小 ends in "2,2".
        for (const QString &name : {u"topicid"_s, u"sys"_s, u"docnt"_s, u"wrongcnt"_s, u"pass"_s, u"cyrecord"_s})
            values.append(TestSupport::field(item, name));
        items.append(values.join(u'/'));
    }
    return items;
}

// "ciyu/word/pinyin" of every word added.
QStringList added(const RecordedRequest &request)
{
    QStringList items;
    // The pinyin field puts the target's reading before the bar and those of the other characters
    // after it, as in "山水/山/shān|shuǐ".
    for (const TestSupport::Fields &item : TestSupport::groups(request, u"item"_s))
        items.append(TestSupport::field(item, u"ciyu"_s) + u'/' + TestSupport::field(item, u"word"_s) + u'/'
                     + TestSupport::field(item, u"pinyin"_s));
    return items;
}

// Accepts a null object and answers with a marker text when the path leads to no text field. An
// empty string would hide a missing field behind a field that is merely blank.
QString textOf(DisplayObject *object, const QString &path)
{
    auto *field = object ? qobject_cast<TextField *>(object->findByPath(path)) : nullptr;
    return field ? field->text() : u"<none>"_s;
}

} // namespace

// QObject has to stay the first base, as moc requires it. The screen fixture supplies the stage,
// the service, the clock and the back key, and init and cleanup renew the stage and the service
// around each data row.
class TestWrongBookRegister : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void plan_data();
    void plan();
    void replyFits_data();
    void replyFits();

    void emptyTextAsksForWords();
    void onlyBookWordsUploadAlone_data();
    void onlyBookWordsUploadAlone();
    void phraseModeSkipsTheTargetChooser();
    void targetChosenAndReadingChosen();
    void longWordShowsEightRegisteredWhole();
    void longPressDeletesANewWord();
    void everyNewWordDeletedUploadsTheBookWords();
    void backFromTheChoosers();
    void failuresEndInTheTip_data();
    void failuresEndInTheTip();

private:
    Face_LL_Wrong_WordsList *show();
    void typeAndAdd(const QString &text);
    DisplayObject *confirmOf(DisplayObject *panel) const;
    // value() returns null for an index outside the list instead of asserting, so a test can check
    // the item before using it.
    DisplayObject *chooseWordItem(int index) const { return m_view->arr_ChooseWord_Movie.value(index); }
    Face_Tips *tips() const { return shownTips(m_view); }
    QString typedText() const { return m_view->textField()->text(); }

    // Null until show() runs, which the plan and replyFits tests never call, and null again by
    // itself once the view is deleted. cleanup can therefore pass it on without holding a stale
    // pointer.
    QPointer<Face_LL_Wrong_WordsList> m_view;
};

void TestWrongBookRegister::initTestCase()
{
    // The long-press tests move time by hand through m_clock. Requests still run in real time,
    // which is why they are awaited with the QTRY macros.
    initScreens(TestSupport::Device::Clock | TestSupport::Device::AppState);
}

void TestWrongBookRegister::init()
{
    setUpStage(ScreenHeight);
    // A failed check in init makes Qt Test skip the test function, so no test runs without its
    // service.
    QVERIFY(startService());
    Show_Loading::FunInit(ScreenHeight);
    Var_Basic::User_Session = u"sess-4"_s;
    // Builds a temporary just for what its constructor does. The load states are set to Loaded
    // after this line, by setStudyList and setBook.
    Var_Net();
    setStudyList();
    setBook();
}

void TestWrongBookRegister::cleanup()
{
    // The order matters: wait until the loading display is gone and the exchanges are over, then
    // take down the view, then stop the service. Otherwise a late reply could arrive for a view
    // that no longer exists.
    QTRY_VERIFY(!Show_Loading::isShown());
    QTRY_VERIFY(TestSupport::endExchanges(5000));
    tearDownStage(m_view);
    stopService();
}

Face_LL_Wrong_WordsList *TestWrongBookRegister::show()
{
    m_view = new Face_LL_Wrong_WordsList;
    showScreen(m_view.data());
    return m_view;
}

// Types the text exactly as given, so the caller decides with a closing blank whether the last
// word is finished. The tap on the button then starts the registration.
void TestWrongBookRegister::typeAndAdd(const QString &text)
{
    TextField *field = m_view->textField();
    field->setFocus();
    TestSupport::typeText(field, text);
    tap(m_view->part(u"mc_Add_Words.btn_Add"_s));
}

// The confirm button has no path of its own here and is found as the first child that contains a
// txt_Name. Another child with such a field placed before it would be picked instead.
DisplayObject *TestWrongBookRegister::confirmOf(DisplayObject *panel) const
{
    for (DisplayObject *child : panel->children()) {
        if (child->findByPath(u"txt_Name"_s))
            return child;
    }
    return nullptr;
}

void TestWrongBookRegister::plan_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("changes"); // id/sys/phrase

    // 大小 brings both its entries although 301 is already passed, because a word missed again
    // counts for every target of its phrase. The changes come out in book order.
    QTest::newRow("every entry of a held phrase, passed or not")
        << u"大小 人 "_s << QStringList{} << u"301/1/大小 302/1/大小 304/0/人"_s;
    QTest::newRow("new words in typed order") << u"山水 大小 行人 "_s << QStringList{u"山水"_s, u"行人"_s}
                                              << u"301/1/大小 302/1/大小"_s;
    // Ten characters would be cut into two tiles on the screen, but the plan keeps the word in one
    // piece, as it has to be registered.
    QTest::newRow("a long word whole") << u"一二三四五六七八九十 "_s << QStringList{u"一二三四五六七八九十"_s}
                                       << QString();
    // 大 is a target in the book, but its phrase there is 大小. Matching goes by phrase, so 大 alone
    // counts as a new word.
    QTest::newRow("only a whole phrase matches") << u"大 天空大 "_s << QStringList{u"大"_s, u"天空大"_s} << QString();
    // Comma and bar act as blanks, which leaves three words. 人 has no blank after it and is
    // planned all the same.
    QTest::newRow("the wire's separators split") << u"山,水|人"_s << QStringList{u"山"_s, u"水"_s}
                                                 << u"304/0/人"_s;
}

void TestWrongBookRegister::plan()
{
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    QFETCH(QString, changes);
    const WrongRegistration::Plan plan = WrongRegistration::FunPlan(text);
    QCOMPARE(plan.words, words);
    QStringList got;
    for (const WrongRegistration::Change &change : plan.changes)
        got.append(u"%1/%2/%3"_s.arg(change.id).arg(change.sys).arg(change.words));
    QCOMPARE(got.join(u' '), changes);
}

void TestWrongBookRegister::replyFits_data()
{
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QList<QStringList>>("reply");
    // The number of readings for each character of each answered word: {2, 1} means two for 行 and
    // one for 人.
    QTest::addColumn<QList<QList<int>>>("readings");
    QTest::addColumn<bool>("fits");

    const QList<QStringList> two{{u"行"_s, u"人"_s}, {u"山"_s}};
    QTest::newRow("word for word") << QStringList{u"行人"_s, u"山"_s} << two << QList<QList<int>>{{2, 1}, {1}} << true;
    // mid(0, 1) keeps just the first word, so one answer stands against two words sent.
    QTest::newRow("a word short") << QStringList{u"行人"_s, u"山"_s} << two.mid(0, 1) << QList<QList<int>>{{2, 1}}
                                  << false;
    // The counts agree here, two words against two, but 山 is answered where 水 was sent. Comparing
    // sizes alone would let this through.
    QTest::newRow("another word") << QStringList{u"行人"_s, u"水"_s} << two << QList<QList<int>>{{2, 1}, {1}}
                                  << false;
    QTest::newRow("a character short") << QStringList{u"行人"_s} << QList<QStringList>{{u"行"_s}}
                                       << QList<QList<int>>{{2}} << false;
    // A count of 0 leaves no reading to choose or to send with the add, so the whole reply is
    // turned down.
    QTest::newRow("a character without readings")
        << QStringList{u"行人"_s} << two.mid(0, 1) << QList<QList<int>>{{2, 0}} << false;
    QTest::newRow("nothing sent, nothing answered") << QStringList{} << QList<QStringList>{} << QList<QList<int>>{}
                                                    << true;
}

void TestWrongBookRegister::replyFits()
{
    QFETCH(QStringList, sent);
    QFETCH(QList<QStringList>, reply);
    QFETCH(QList<QList<int>>, readings);
    QFETCH(bool, fits);
    QCOMPARE(WrongRegistration::FunReplyFits(sent, reply, readings), fits);
}

void TestWrongBookRegister::emptyTextAsksForWords()
{
    show();
    tap(m_view->part(u"mc_Add_Words.btn_Add"_s));
    QVERIFY(tips());
    QCOMPARE(tips()->str_Tips, u"请先输入您听写的错词"_s);
    QVERIFY(!m_view->chooseWordPanel()->isVisible());
    // Waiting for the exchanges first gives a wrongly sent request time to be recorded; without it
    // the empty lists below would prove little.
    QVERIFY(TestSupport::endExchanges(5000));
    QVERIFY(m_service->requests(SearchTag).isEmpty());
    QVERIFY(m_service->requests(UploadTag).isEmpty());
}

void TestWrongBookRegister::onlyBookWordsUploadAlone_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("character mode") << 1;
    QTest::newRow("phrase mode") << 2;
}

void TestWrongBookRegister::onlyBookWordsUploadAlone()
{
    QFETCH(int, mode);
    V::LL_StudyDetail = mode;
    m_service->script(UploadTag, StandInReply::success());
    show();
    // The last word has no blank after it yet.
    typeAndAdd(u"大小 人"_s);
    // Checked without waiting: with no new word to search or add, the tap itself starts the
    // upload, in both modes.
    QVERIFY(Show_Loading::isShown());
    QCOMPARE(Show_Loading::caption(), u"上传答题信息..."_s);
    QTRY_COMPARE(m_service->requests(UploadTag).size(), 1);
    QTRY_VERIFY(!Show_Loading::isShown());
    // Every entry of those phrases, each target, once wrong.
    QCOMPARE(uploaded(m_service->requests(UploadTag).first()),
             (QStringList{u"301/1/1/1/0/2,2"_s, u"302/1/1/1/0/2,2"_s, u"304/0/1/1/0/2"_s}));
    QCOMPARE(TestSupport::field(m_service->requests(UploadTag).first(), u"txlx"_s), u"1"_s);
    QVERIFY(m_service->requests(SearchTag).isEmpty());
    QVERIFY(m_service->requests(AddTag).isEmpty());
    // 301 was passed and falls back to 0, like the rest of the typed entries. 303 belongs to 天空,
    // which was not typed, and keeps its 1.
    QCOMPARE(V::LL_WrongExam_Pass, (QList<int>{0, 0, 1, 0}));
    // The text box empty again with its hint, the words unpassed tiles.
    QCOMPARE(typedText(), QString());
    QCOMPARE(m_view->part<TextField>(u"mc_Add_Words.txt_Tips"_s)->text(), u"可输入多个词语，空格分开"_s);
    QVERIFY(m_view->arr_RegisterExam_Movie.isEmpty());
    // Character mode shows 大小 once per target, phrase mode once in all. 天空 is missing from both
    // because it is passed and passed words are hidden.
    QCOMPARE(m_view->arr_WrongExam_Words, mode == 1 ? (QStringList{u"大小"_s, u"大小"_s, u"人"_s})
                                                    : (QStringList{u"大小"_s, u"人"_s}));
    QVERIFY(!tips());
}

void TestWrongBookRegister::phraseModeSkipsTheTargetChooser()
{
    V::LL_StudyDetail = 2;
    m_service->script(SearchTag, StandInReply::success(searchReply({u"山:shān 水:shuǐ"_s})));
    m_service->script(AddTag, StandInReply::success(u"<addid>81</addid>"_s));
    m_service->script(UploadTag, StandInReply::success());
    show();
    typeAndAdd(u"山水 人 "_s);
    QVERIFY(!m_view->chooseWordPanel()->isVisible());
    QCOMPARE(Show_Loading::caption(), u"搜索字词..."_s);
    QTRY_COMPARE(m_service->requests(SearchTag).size(), 1);
    // 人 is already in the book, so the search carries the new word alone.
    QCOMPARE(TestSupport::field(m_service->requests(SearchTag).first(), u"words"_s), u"山水"_s);
    // Single readings: no reading chooser, the first character the target.
    QTRY_COMPARE(m_service->requests(AddTag).size(), 1);
    QVERIFY(!m_view->choosePinyinPanel()->isVisible());
    // With 山 as the target, shān stands before the bar and shuǐ after it.
    QCOMPARE(added(m_service->requests(AddTag).first()), QStringList{u"山水/山/shān|shuǐ"_s});
    QTRY_COMPARE(m_service->requests(UploadTag).size(), 1);
    // The book's 人 first, then the new word with its new id.
    QCOMPARE(uploaded(m_service->requests(UploadTag).first()),
             (QStringList{u"304/0/1/1/0/2"_s, u"81/0/1/1/0/2,2"_s}));
    QTRY_VERIFY(!Show_Loading::isShown());
    // The new word goes to the front of the book's lists, ahead of 大小, and starts as not passed.
    QCOMPARE(V::LL_WrongExam_Words.value(0), u"山水"_s);
    QCOMPARE(V::LL_WrongExam_Pass.value(0), 0);
    QCOMPARE(m_view->arr_WrongExam_Words.value(0), u"山水"_s);
    QCOMPARE(typedText(), QString());
}

void TestWrongBookRegister::targetChosenAndReadingChosen()
{
    // 行 occurs twice with two readings and 人 once with a single one, so the word exercises both
    // choosers.
    m_service->script(SearchTag, StandInReply::success(searchReply({u"行:xíng,háng 人:rén 行:xíng,háng"_s})));
    m_service->script(AddTag, StandInReply::success(u"<addid>82</addid>"_s));
    m_service->script(UploadTag, StandInReply::success());
    show();
    typeAndAdd(u"行人行 "_s);
    QVERIFY(m_view->chooseWordPanel()->isVisible());
    QCOMPARE(m_view->arr_ChooseWord_Movie.size(), 1);
    DisplayObject *item = chooseWordItem(0);
    QCOMPARE(textOf(item, u"mc_Word1.txt_Word"_s), u"人"_s);
    // Boxes count from 0, so three characters fill mc_Word0 to mc_Word2 and the fourth box has to
    // be hidden.
    QVERIFY(!item->findByPath(u"mc_Word3"_s)->isVisible());
    // Three characters: the boxes of a short word.
    QCOMPARE(item->findByPath(u"mc_Word1"_s)->x(), 160.0);
    // The new word is not sent anywhere while the target is still being chosen.
    QVERIFY(TestSupport::endExchanges(5000));
    QVERIFY(m_service->requests(SearchTag).isEmpty());
    // The panel lies over the book's tiles: they take no taps.
    QVERIFY(!m_view->arr_WrongExam_Movie.isEmpty());
    tap(m_view->arr_WrongExam_Movie.first());
    QCOMPARE(typedText(), u"行人行 "_s);

    tap(item->findByPath(u"mc_Word1"_s));
    // The choice is kept twice, as the position in the word and as the character itself, and both
    // have to change together.
    QCOMPARE(m_view->arr_AddExam_ChooseWord, QList<int>{1});
    QCOMPARE(m_view->arr_AddExam_Word, QStringList{u"人"_s});
    auto *second = item->findByPath(u"mc_Word1.txt_Word"_s);
    QCOMPARE(qobject_cast<TextField *>(second)->color(), QColor(0x0066CC));
    // The first character is the target until another is tapped, so choosing 人 has to give 行 its
    // plain colour back.
    QCOMPARE(qobject_cast<TextField *>(item->findByPath(u"mc_Word0.txt_Word"_s))->color(), QColor(0x333333));

    tap(confirmOf(m_view->chooseWordPanel()));
    QVERIFY(!m_view->chooseWordPanel()->isVisible());
    // 行 twice in the word: one row, two readings.
    QTRY_VERIFY(m_view->choosePinyinPanel()->isVisible());
    QCOMPARE(m_view->arr_ChoosePinyin_Movie.size(), 1);
    DisplayObject *row = m_view->arr_ChoosePinyin_Movie.first();
    QCOMPARE(textOf(row, u"txt_Words"_s), u"行人行"_s);
    QCOMPARE(textOf(row, u"mc_Pinyin1.txt_Pinyin"_s), u"háng"_s);
    QVERIFY(!row->findByPath(u"mc_Pinyin2"_s)->isVisible());
    tap(row->findByPath(u"mc_Pinyin1"_s));
    // The single tap sets both places of 行, positions 0 and 2, to reading 1. 人 has one reading,
    // gets no row and stays at 0.
    QCOMPARE(m_view->arr_Now_ChoosePinyin, (QList<QList<int>>{{1, 0, 1}}));
    QCOMPARE(qobject_cast<MovieClip *>(row->findByPath(u"mc_Pinyin1.mc_Back"_s))->currentFrame(), 2);
    QVERIFY(m_service->requests(AddTag).isEmpty());

    tap(confirmOf(m_view->choosePinyinPanel()));
    QVERIFY(!m_view->choosePinyinPanel()->isVisible());
    // The target's reading, then the others' in order.
    QTRY_COMPARE(m_service->requests(AddTag).size(), 1);
    // 人 is the target, so rén leads. The two readings of 行 follow after the bar in word order,
    // with its own place left out.
    QCOMPARE(added(m_service->requests(AddTag).first()), QStringList{u"行人行/人/rén|háng,háng"_s});
    QTRY_COMPARE(m_service->requests(UploadTag).size(), 1);
    // The id comes from the add's reply, so the upload cannot start before it. Three characters
    // give three values.
    QCOMPARE(uploaded(m_service->requests(UploadTag).first()), QStringList{u"82/0/1/1/0/2,2,2"_s});
    QTRY_VERIFY(!Show_Loading::isShown());
    QCOMPARE(m_view->arr_WrongExam_Words.value(0), u"行人行"_s);
}

void TestWrongBookRegister::longWordShowsEightRegisteredWhole()
{
    const QString word = u"一二三四五六七八九十"_s;
    m_service->script(SearchTag, StandInReply::success(searchReply(
                                     {u"一:yī 二:èr 三:sān 四:sì 五:wǔ 六:liù 七:qī 八:bā 九:jiǔ 十:shí"_s})));
    m_service->script(AddTag, StandInReply::success(u"<addid>83</addid>"_s));
    m_service->script(UploadTag, StandInReply::success());
    show();
    typeAndAdd(word + u' ');
    DisplayObject *item = chooseWordItem(0);
    QVERIFY(item);
    QVERIFY(item->findByPath(u"mc_Word7"_s)->isVisible());
    QCOMPARE(textOf(item, u"mc_Word7.txt_Word"_s), u"八"_s);
    // The boxes of eight characters.
    QCOMPARE(item->findByPath(u"mc_Word7"_s)->x(), 52.0 + 57 * 7);
    tap(item->findByPath(u"mc_Word7"_s));
    tap(confirmOf(m_view->chooseWordPanel()));
    QTRY_COMPARE(m_service->requests(AddTag).size(), 1);
    // The two characters without a box are still searched and added, so cutting the display does
    // not shorten the word.
    QCOMPARE(TestSupport::field(m_service->requests(SearchTag).first(), u"words"_s), word);
    QCOMPARE(added(m_service->requests(AddTag).first()),
             QStringList{word + u"/八/bā|yī,èr,sān,sì,wǔ,liù,qī,jiǔ,shí"_s});
    QTRY_COMPARE(m_service->requests(UploadTag).size(), 1);
    QTRY_VERIFY(!Show_Loading::isShown());
}

void TestWrongBookRegister::longPressDeletesANewWord()
{
    show();
    typeAndAdd(u"山水 行人 天地 "_s);
    QCOMPARE(m_view->arr_ChooseWord_Movie.size(), 3);
    // Targets chosen before the delete stay with their words.
    tap(chooseWordItem(2)->findByPath(u"mc_Word1"_s));
    DisplayObject *slot = chooseWordItem(1)->findByPath(u"mc_Word1"_s);
    const QPointF at = slot->localToStage(slot->bounds().center());
    m_stage->pointerDown(at);
    // 799 must not be enough and the next step, the 800th, must be, which pins down the exact
    // threshold.
    m_clock->advance(799);
    QVERIFY(!m_view->sprite_DeleteTips);
    m_clock->advance(1);
    QVERIFY(m_view->sprite_DeleteTips);
    QCOMPARE(textOf(m_view->sprite_DeleteTips, u"mc_Delete.txt_Tips"_s), u"删除所选的词语"_s);
    m_stage->pointerUp(at);
    // The press that opened the tip chose nothing.
    QCOMPARE(m_view->arr_AddExam_ChooseWord, (QList<int>{0, 0, 1}));

    // The backdrop, away from the panel, closes the tip.
    const QPointF away = m_view->sprite_DeleteTips->findByPath(u"mc_Back"_s)->localToStage({20, 20});
    m_stage->pointerDown(away);
    m_stage->pointerUp(away);
    QVERIFY(!m_view->sprite_DeleteTips);
    QCOMPARE(m_view->arr_ChooseWord_Movie.size(), 3);

    // A press lifted early opens nothing.
    m_stage->pointerDown(at);
    // 400 before the lift and 800 after it make 1200 in all, well past the threshold: lifting has
    // to cancel the press, not just pause it.
    m_clock->advance(400);
    m_stage->pointerUp(at);
    m_clock->advance(800);
    QVERIFY(!m_view->sprite_DeleteTips);

    // The tip holds the back key while it is open.
    m_stage->pointerDown(at);
    m_clock->advance(800);
    m_stage->pointerUp(at);
    // Had the chooser taken this key as well, its three words would be gone in the check below.
    m_key->press();
    QVERIFY(!m_view->sprite_DeleteTips);
    QCOMPARE(m_view->arr_ChooseWord_Movie.size(), 3);

    m_stage->pointerDown(at);
    m_clock->advance(800);
    m_stage->pointerUp(at);
    QVERIFY(m_view->sprite_DeleteTips);
    // Deleting the middle word takes its place out of every parallel list: the choices {0, 0, 1}
    // become {0, 1}, and 地 stays the target of 天地.
    tap(m_view->sprite_DeleteTips->findByPath(u"mc_Delete.btn_Delete"_s));
    QVERIFY(!m_view->sprite_DeleteTips);
    QCOMPARE(m_view->arr_AddExam_Words, (QStringList{u"山水"_s, u"天地"_s}));
    QCOMPARE(m_view->arr_AddExam_ChooseWord, (QList<int>{0, 1}));
    QCOMPARE(m_view->arr_AddExam_Word, (QStringList{u"山"_s, u"地"_s}));
    QVERIFY(m_view->chooseWordPanel()->isVisible());
    QCOMPARE(m_view->arr_ChooseWord_Movie.size(), 2);
    QCOMPARE(textOf(chooseWordItem(1), u"mc_Word0.txt_Word"_s), u"天"_s);
    // The typed text is not changed.
    QCOMPARE(typedText(), u"山水 行人 天地 "_s);

    // The chooser holds the back key again: it closes, the text stays.
    m_key->press();
    QVERIFY(!m_view->chooseWordPanel()->isVisible());
    QVERIFY(m_view->arr_ChooseWord_Movie.isEmpty());
    QCOMPARE(typedText(), u"山水 行人 天地 "_s);
    // The screen itself saw none of the back presses; otherwise an event would have been recorded.
    QVERIFY(m_events.isEmpty());
}

void TestWrongBookRegister::everyNewWordDeletedUploadsTheBookWords()
{
    m_service->script(UploadTag, StandInReply::success());
    show();
    typeAndAdd(u"山水 人 "_s);
    DisplayObject *item = chooseWordItem(0);
    // The press lands on the middle of the whole item, not on a character box as in the test
    // above, and opens the same tip.
    const QPointF at = item->localToStage(item->bounds().center());
    m_stage->pointerDown(at);
    m_clock->advance(800);
    m_stage->pointerUp(at);
    tap(m_view->sprite_DeleteTips->findByPath(u"mc_Delete.btn_Delete"_s));
    // Deleting the last new word leaves the panel open but empty. The confirm button then skips
    // search and add and uploads the entry of 人 alone.
    QVERIFY(m_view->chooseWordPanel()->isVisible());
    QVERIFY(m_view->arr_ChooseWord_Movie.isEmpty());
    tap(confirmOf(m_view->chooseWordPanel()));
    QTRY_COMPARE(m_service->requests(UploadTag).size(), 1);
    QCOMPARE(uploaded(m_service->requests(UploadTag).first()), QStringList{u"304/0/1/1/0/2"_s});
    QVERIFY(m_service->requests(SearchTag).isEmpty());
    QVERIFY(m_service->requests(AddTag).isEmpty());
}

void TestWrongBookRegister::backFromTheChoosers()
{
    // This one scripted reply serves both searches of the test.
    m_service->script(SearchTag, StandInReply::success(searchReply({u"行:xíng,háng 人:rén"_s})));
    show();
    typeAndAdd(u"行人 "_s);
    tap(chooseWordItem(0)->findByPath(u"mc_Word1"_s));
    tap(confirmOf(m_view->chooseWordPanel()));
    QTRY_VERIFY(m_view->choosePinyinPanel()->isVisible());
    tap(m_view->arr_ChoosePinyin_Movie.first()->findByPath(u"mc_Pinyin1"_s));
    QVERIFY(!Show_Loading::isShown());
    // Back: the target chooser again with the target chosen before.
    m_key->press();
    QVERIFY(!m_view->choosePinyinPanel()->isVisible());
    QVERIFY(m_view->chooseWordPanel()->isVisible());
    // The way back keeps the target, unlike the readings, which are dropped and begin at {0, 0}
    // after the next search.
    QCOMPARE(m_view->arr_AddExam_ChooseWord, QList<int>{1});
    QCOMPARE(qobject_cast<TextField *>(chooseWordItem(0)->findByPath(u"mc_Word1.txt_Word"_s))->color(),
             QColor(0x0066CC));
    // A new search; the readings start again at the first.
    tap(confirmOf(m_view->chooseWordPanel()));
    // Confirming again sends a second request for the same word; the first reply is not reused.
    QTRY_COMPARE(m_service->requests(SearchTag).size(), 2);
    QTRY_VERIFY(m_view->choosePinyinPanel()->isVisible());
    QCOMPARE(m_view->arr_Now_ChoosePinyin, (QList<QList<int>>{{0, 0}}));
    QVERIFY(m_service->requests(AddTag).isEmpty());

    // In phrase mode back from the reading chooser ends the registration.
    V::LL_StudyDetail = 2;
    m_key->press();
    QVERIFY(!m_view->choosePinyinPanel()->isVisible());
    QVERIFY(!m_view->chooseWordPanel()->isVisible());
    QCOMPARE(typedText(), u"行人 "_s);
    QVERIFY(m_events.isEmpty());
    // With no chooser left to close, the key now reaches the screen, which asks to leave.
    m_key->press();
    QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
}

void TestWrongBookRegister::failuresEndInTheTip_data()
{
    QTest::addColumn<QString>("search"); // empty: refused
    QTest::addColumn<QString>("addid");  // empty: refused
    QTest::addColumn<bool>("addSent");

    QTest::newRow("search refused") << QString() << QString() << false;
    QTest::newRow("search lists no word") << u"<none/>"_s << QString() << false;
    // Two words are answered for the two sent, 山水 and 地, but they are different words.
    QTest::newRow("search answers other words") << searchReply({u"山:shān"_s, u"人:rén"_s}) << QString() << false;
    QTest::newRow("search leaves a character out") << searchReply({u"山:shān"_s, u"地:dì"_s}) << QString() << false;
    // 水 is listed with nothing after its colon, so the reply has every character but lacks a
    // reading.
    QTest::newRow("a character of no reading") << searchReply({u"山:shān 水:"_s, u"地:dì"_s}) << QString()
                                               << false;
    QTest::newRow("add refused") << searchReply({u"山:shān 水:shuǐ"_s, u"地:dì"_s}) << QString() << true;
    // Two new words but one id: the second word could not be named in the upload, so nothing is
    // uploaded even though the add itself succeeded.
    QTest::newRow("addid shorter than the words") << searchReply({u"山:shān 水:shuǐ"_s, u"地:dì"_s}) << u"84"_s
                                                  << true;
}

void TestWrongBookRegister::failuresEndInTheTip()
{
    QFETCH(QString, search);
    QFETCH(QString, addid);
    QFETCH(bool, addSent);
    // In phrase mode the tap leads straight to the search, with no target chooser to confirm
    // first.
    V::LL_StudyDetail = 2;
    m_service->script(SearchTag, search.isEmpty() ? StandInReply::refused(u"busy"_s) : StandInReply::success(search));
    m_service->script(AddTag, addid.isEmpty() ? StandInReply::refused(u"busy"_s)
                                              : StandInReply::success(u"<addid>"_s + addid + u"</addid>"_s));
    show();
    // A copy taken before the registration, to show afterwards that a failure has not touched any
    // pass value.
    const QList<int> pass = V::LL_WrongExam_Pass;
    typeAndAdd(u"山水 地 "_s);
    QTRY_VERIFY(tips());
    QVERIFY(!Show_Loading::isShown());
    QCOMPARE(tips()->str_Tips, u"登记失败"_s);
    // The tip may show before the exchanges are over; waiting here would reveal an add or upload
    // that still went out after the failure.
    QVERIFY(TestSupport::endExchanges(5000));
    QCOMPARE(m_service->requests(AddTag).size(), addSent ? 1 : 0);
    QVERIFY(m_service->requests(UploadTag).isEmpty());
    // The book as it was, the text kept for another try.
    QCOMPARE(V::LL_WrongExam_Num, 4);
    QCOMPARE(V::LL_WrongExam_Pass, pass);
    QCOMPARE(typedText(), u"山水 地 "_s);
    pressTipsButton(tips(), 0);
    QVERIFY(!tips());
}

QUELVA_TEST_MAIN(TestWrongBookRegister)
#include "tst_wrong_book_register.moc"
