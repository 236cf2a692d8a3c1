// The add-words screen on a stage against the stand-in service: the typed
// text normalised as it is typed, the search and its failures, the reading
// chooser, the recordings, step 2's tiles, target characters, long press and
// deletion, the back chain, and the words handed to the add request.
#include "LanguageListen/Face/Face_LL_AddWords.h"
#include "LanguageListen/DictationListRecord.h"
#include "LanguageListen/RecordingState.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Platform/BackKey.h"
#include "Platform/Clock.h"
#include "Platform/MovieClip.h"
#include "Platform/SimpleButton.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Platform/Sound.h"
#include "Public/Ass/Ass_Play_Sound.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Basic.h"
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
using Panel = Face_LL_AddWords::Panel;

// The stage and the loading overlay are both set up with this height, so the two must keep sharing
// it.
constexpr double ScreenHeight = 1136;
// Upper limit for the polling checks, in milliseconds. A poll returns as soon as its condition
// holds, so a generous value costs time only when a test fails.
constexpr int WaitMs = 10000;
constexpr int BookId = 201;
const QString Search = u"user.DX_SearchWords"_s;
const QString AddWords = u"user.DX_AddTopic4Tx"_s;

// "<words>" of each word, "char:reading/reading" for each character.
QString reply(const QList<QList<std::pair<QString, QStringList>>> &words)
{
    // The texts go in unescaped, so callers must pass no markup characters. An empty word still
    // yields an empty words element, and a character with an empty reading list yields an item
    // without any pinyin; noChooserBackToStep1 and searchFails depend on these two shapes.
    QString fields;
    for (const auto &word : words) {
        fields += u"<words>"_s;
        for (const auto &[character, readings] : word) {
            fields += u"<item><word>"_s + character + u"</word>"_s;
            for (const QString &reading : readings)
                fields += u"<pinyin>"_s + reading + u"</pinyin>"_s;
            fields += u"</item>"_s;
        }
        fields += u"</words>"_s;
    }
    return fields;
}

// One book with one loaded lesson holding 大小.
void setModel(int detail)
{
    // These are static fields that outlive a test, so init calls this before each one. The counts
    // must agree with the lengths of the lists beside them, and the nested lists are indexed by
    // unit, then by lesson.
    V::LL_BookId = BookId;
    V::LL_StudyDetail = detail;
    V::LL_Book_Num = 1;
    V::LL_Book_Id = {BookId};
    V::LL_Book_Sys = {3};
    V::LL_Book_HasChoose = {1};
    V::LL_NowChoose_Book = 0;
    V::LL_Wrong_PassNum = 0;
    V::LL_Wrong_TotalNum = 0;
    V::LL_Unit_Num = 1;
    V::LL_Unit_PassNum = {0};
    V::LL_Unit_TotalNum = {1};
    V::LL_Unit_CourseNum = {1};
    V::LL_Unit_CourseId = {{1001}};
    V::LL_Unit_CoursePassNum = {{0}};
    V::LL_Unit_CourseTotalNum = {{1}};
    // A fresh record on every call keeps the words that addsWords appends from showing up in a
    // later test.
    auto record = std::make_shared<DictationListRecord>();
    DictationItem item;
    item.topicid = 4;
    item.sys = 1;
    item.word = u"大"_s;
    item.ciyu = u"大小"_s;
    item.pinyin = u"dà"_s;
    item.pinyinOther = u"xiǎo"_s;
    item.passResult = {0, 0};
    record->append(item);
    V::LL_Unit_CourseData = {{record}};
    V::LL_Unit_CourseLoader = {{LoadState::Loaded}};
    V::LL_Custom_Num = 0;
    V::LL_Custom_Id = {};
    V::LL_Custom_Data = {};
    V::LL_Custom_Loader = {};
    V::LL_WrongExam_Num = 0;
    Var_Net::Net_LL_Wrong_Success = LoadState::Loaded;
    V::LL_ShowStart_Type = 1;
    // Unit 0 and lesson 0 are the shown lesson, the same entry that the add tests read back from
    // LL_Unit_CourseData.
    V::LL_ShowUnit = 0;
    V::LL_ShowCourse = 0;
}

} // namespace

// Qt Test runs init before and cleanup after each test function and each data row. The stage,
// clock, back key, service and recorded events come from ScreenFixture; QObject has to stay the
// first base for moc.
class TestAddWordsScreen : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void normalise_data();
    void normalise();
    void caret_data();
    void caret();
    void emptyField();
    void typedMarkup();
    void searchFails_data();
    void searchFails();
    void chooserRows();
    void noChooserBackToStep1();
    void backKeyOffWhileLoading();
    void soundButtons();
    void longPressDeletes();
    void backToChooserKeepsChoices();
    void deleteLastLeaves();
    void phraseMode();
    void addsWords();
    void addFailureKeepsStep2();

private:
    // The detail value goes into the model: 1 gives tiles with a selectable target character, 2
    // the phrase mode without one.
    Face_LL_AddWords *open(int detail = 1);
    void type(const QString &text);
    // The fields are the inner part of a successful answer, normally built with reply().
    void search(const QString &text, const QString &fields);
    // Waits for step 2 after the recordings, all of which fail unless scripted.
    void toStep2();
    // QList::value gives null past the end, which lets box and soundOf answer null for a missing
    // tile instead of asserting.
    DisplayObject *tile(int word) const { return m_view->arr_Words_Movie.value(word); }
    DisplayObject *box(int word, int k) const;
    MovieClip *soundOf(int word, bool phrase) const;
    void longPress(DisplayObject *object);
    QString boxColours(int word) const;

    // The QPointer turns null by itself if the screen is deleted, so no helper is left holding a
    // dangling pointer.
    QPointer<Face_LL_AddWords> m_view;
};

void TestAddWordsScreen::initTestCase()
{
    initScreens(TestSupport::Device::Clock | TestSupport::Device::Keyboard | TestSupport::Device::AppState);
}

void TestAddWordsScreen::init()
{
    setUpStage(ScreenHeight);
    m_service = TestSupport::startService(2000, true);
    // A failed check here ends init, and Qt Test then does not run the test function.
    QVERIFY(m_service);
    Show_Loading::FunInit(ScreenHeight);
    Var_Basic::User_Session = u"sess-5"_s;
    // The temporary is dropped at once, so it counts only for what its constructor does. setModel
    // comes afterwards because it writes a static field of the same class.
    Var_Net();
    setModel(1);
    // From here on the sounds are caught by TestSoundChannel, where tests can look at them;
    // cleanup undoes this by setting an empty factory.
    TestSoundChannel::install();
    // Recordings fail unless a test scripts them, so the load ends at once.
    m_service->scriptPath(StandInService::textToSpeechPath(), StandInReply::raw("gone").withStatus(404));
}

void TestAddWordsScreen::cleanup()
{
    // The order matters: the overlay must be gone and the exchanges finished before the screen is
    // taken down, so that no answer is still on its way to it. The service stops last.
    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
    QVERIFY(TestSupport::endExchanges(WaitMs));
    tearDownStage(m_view);
    Ass_Play_Sound::FunStopPlaySound();
    SoundChannel::setFactory({});
    stopService();
}

Face_LL_AddWords *TestAddWordsScreen::open(int detail)
{
    // Set before the screen is built, because the layout right after opening already depends on
    // it, as emptyField and phraseMode check.
    V::LL_StudyDetail = detail;
    m_view = showScreen(new Face_LL_AddWords);
    return m_view;
}

void TestAddWordsScreen::type(const QString &text)
{
    TextField *field = m_view->inputField();
    // A failing QVERIFY returns from this helper alone; the calling test carries on with its next
    // statement.
    QVERIFY(field);
    field->setFocus();
    TestSupport::typeText(field, text);
}

void TestAddWordsScreen::search(const QString &text, const QString &fields)
{
    // The answer has to be scripted before the tap that sends the request. With empty fields
    // nothing is scripted, so an answer set up by the caller stays in place.
    if (!fields.isEmpty())
        m_service->script(Search, StandInReply::success(fields));
    type(text);
    tap(m_view->btn_Search);
    // This relies on the tap raising the overlay at once, which searchFails checks. If it rose
    // later, the wait would pass before the search had begun.
    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
}

void TestAddWordsScreen::toStep2()
{
    // The panel is polled, but the overlay is checked just once after it, so the overlay must
    // already be hidden when the poll sees step 2.
    QTRY_COMPARE_WITH_TIMEOUT(m_view->panel(), Panel::Step2, WaitMs);
    QVERIFY(!Show_Loading::isShown());
}

DisplayObject *TestAddWordsScreen::box(int word, int k) const
{
    DisplayObject *t = tile(word);
    return t ? t->childByName(u"mc_Word%1"_s.arg(k)) : nullptr;
}

MovieClip *TestAddWordsScreen::soundOf(int word, bool phrase) const
{
    DisplayObject *t = tile(word);
    // The two names differ by one letter: mc_Words_Sound plays the whole phrase, mc_Word_Sound the
    // target character.
    return t ? t->child<MovieClip>(phrase ? u"mc_Words_Sound"_s : u"mc_Word_Sound"_s) : nullptr;
}

void TestAddWordsScreen::longPress(DisplayObject *object)
{
    QVERIFY(object);
    // The pointer works in stage coordinates, so the object's centre is converted from its own
    // space first.
    const QPointF at = object->localToStage(object->bounds().center());
    m_stage->pointerDown(at);
    // The hold is made by moving the test clock, without real waiting. longPressDeletes shows that
    // 700 ms still counts as a tap, so the limit lies above 700 and no higher than 800.
    m_clock->advance(800);
    m_stage->pointerUp(at);
}

// "h" for a highlighted box, "." for a plain one, per shown box.
QString TestAddWordsScreen::boxColours(int word) const
{
    // The loop ends at the first missing or hidden box, so the length of the result is also the
    // number of boxes shown. Eight is enough because normalising splits longer words.
    QString line;
    for (int k = 0; k < 8; ++k) {
        DisplayObject *b = box(word, k);
        if (!b || !b->isVisible())
            break;
        auto *text = b->child<TextField>(u"txt_Word"_s);
        // The conditional covers the whole test before it, so a box without a text field counts as
        // plain.
        line += text && text->color() == QColor(0x00, 0x66, 0xCC) ? u'h' : u'.';
    }
    return line;
}

// --- typing -------------------------------------------------------------------------

void TestAddWordsScreen::normalise_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("first blank vanishes") << u" 大小"_s << u"大小"_s;
    QTest::newRow("two blanks become one") << u"大小  行人"_s << u"大小 行人"_s;
    // A single final blank has to survive, since the text is normalised during typing and a second
    // word could otherwise never be started.
    QTest::newRow("final blank stays") << u"大小 "_s << u"大小 "_s;
    QTest::newRow("final blanks become one") << u"大小   "_s << u"大小 "_s;
    QTest::newRow("blanks only") << u"   "_s << QString();
    // The full-width blank is a different character from the ASCII one and does not separate
    // words.
    QTest::newRow("full-width blank belongs to the word") << u"大　小"_s << u"大　小"_s;
    QTest::newRow("comma and bar are blanks") << u"大,小|人,"_s << u"大 小 人 "_s;
    QTest::newRow("eight stay") << u"一二三四五六七八"_s << u"一二三四五六七八"_s;
    QTest::newRow("9 -> 5 + 4") << u"一二三四五六七八九"_s << u"一二三四五 六七八九"_s;
    // Not an even 5 + 5. The split rows all fit this rule: divide the length by eight and round up
    // to get the number of parts, then make each part the length divided by that number, rounded
    // down, plus one, but at most eight. Here that is 2 parts, 10 / 2 + 1 = 6, leaving 4. For 16
    // the 9 is capped to 8, and for 17 it is 3 parts of 5 + 1 = 6, the last one getting 5.
    QTest::newRow("10 -> 6 + 4") << u"一二三四五六七八九十"_s << u"一二三四五六 七八九十"_s;
    QTest::newRow("16 -> 8 + 8") << u"一二三四五六七八九十百千万亿兆京"_s << u"一二三四五六七八 九十百千万亿兆京"_s;
    QTest::newRow("17 -> 6 + 6 + 5") << u"一二三四五六七八九十百千万亿兆京垓"_s
                                     << u"一二三四五六 七八九十百千 万亿兆京垓"_s;
    QTest::newRow("24 -> 8 + 8 + 8") << u"一二三四五六七八九十百千万亿兆京垓秭穰沟涧正载极"_s
                                     << u"一二三四五六七八 九十百千万亿兆京 垓秭穰沟涧正载极"_s;
    QTest::newRow("a long word among others") << u"大 一二三四五六七八九 小"_s << u"大 一二三四五 六七八九 小"_s;
    // An emoji is one character of two UTF-16 units; it is never split.
    QTest::newRow("9 emoji -> 5 + 4") << u"😀😀😀😀😀😀😀😀😀"_s << u"😀😀😀😀😀 😀😀😀😀"_s;
}

void TestAddWordsScreen::normalise()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    // Called without a screen, so these rows test the text rule alone; caret() tests it working
    // inside the field.
    QCOMPARE(Face_LL_AddWords::FunHandleAddWords(typed), shown);
}

void TestAddWordsScreen::caret_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // Counting from the end keeps the expectation simple, because normalising may add or drop
    // blanks in front of the caret.
    QTest::addColumn<int>("after"); // characters after the caret
    QTest::newRow("blank before a word") << u"大小"_s << 0 << u" "_s << u"大小"_s << 2;
    // The nine characters split into 5 + 4 right after the typed one. The text is then 10 long
    // with 4 behind the caret, so the caret stands at 6, past the new blank.
    QTest::newRow("ninth in the middle") << u"一二三四五六七八"_s << 4 << u"九"_s << u"一二三四九 五六七八"_s << 4;
    // The caret already stands behind the blank. The second blank is swallowed, and the caret
    // stays in front of 小.
    QTest::newRow("second blank") << u"大 小"_s << 2 << u" "_s << u"大 小"_s << 1;
    QTest::newRow("at the end") << u"大小"_s << 2 << u"人"_s << u"大小人"_s << 0;
}

void TestAddWordsScreen::caret()
{
    QFETCH(QString, before);
    QFETCH(int, caret);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, after);
    open();
    TextField *field = m_view->inputField();
    QVERIFY(field);
    field->setText(before);
    field->setFocus();
    // The caret is placed after the text is set, because its index refers to that text.
    field->setCaretIndex(caret);
    TestSupport::typeText(field, typed);
    QCOMPARE(field->text(), shown);
    // size() is a qsizetype, and QCOMPARE wants both sides to have the same type, hence the cast.
    QCOMPARE(int(field->text().size()) - field->caretIndex(), after);
}

// --- step 1 -------------------------------------------------------------------------

void TestAddWordsScreen::emptyField()
{
    open();
    QCOMPARE(m_view->panel(), Panel::Step1);
    QCOMPARE(m_view->part<MovieClip>(u"mc_Explanation.mc_Tips"_s)->currentFrame(), 1);
    // Step 1 sits lower here, leaving room for the explanation; phraseMode, which hides the
    // explanation, expects 80.
    QCOMPARE(m_view->part(u"mc_Step1"_s)->y(), 190.0);
    tap(m_view->btn_Search);
    QCOMPARE(m_view->tipsField()->text(), u"请输入字词"_s);
    QVERIFY(!Show_Loading::isShown());
    // The empty field is caught on the screen itself, so no request may have reached the service.
    QVERIFY(m_service->requests(Search).isEmpty());
}

void TestAddWordsScreen::typedMarkup()
{
    open();
    // A refusal is enough, as the test looks only at the request that was sent.
    m_service->script(Search, StandInReply::refused(u"no"_s));
    type(u"A&B <😀"_s);
    tap(m_view->btn_Search);
    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
    const RecordedRequest sent = m_service->requests(Search).first();
    // The parsed field shows the blank between words sent as a comma. The raw XML is checked
    // separately, because escaping can no longer be seen once the text is parsed.
    QCOMPARE(TestSupport::fieldLines(sent), QStringList{u"words=A&B,<😀"_s});
    QVERIFY2(sent.rawXml.contains(u"<words>A&amp;B,&lt;😀</words>"_s), qPrintable(sent.rawXml));
}

void TestAddWordsScreen::searchFails_data()
{
    QTest::addColumn<StandInReply>("answer");
    QTest::newRow("refused") << StandInReply::refused(u"no"_s);
    QTest::newRow("no word") << StandInReply::success(QString());
    // An empty word fails the search only when nothing else came with it; beside a real word it is
    // dropped, as noChooserBackToStep1 shows.
    QTest::newRow("an empty word only") << StandInReply::success(u"<words></words>"_s);
    // One character without a reading spoils the whole answer, although 大 has a valid one.
    QTest::newRow("a character without reading")
        << StandInReply::success(reply({{{u"大"_s, {u"dà"_s}}, {u"㐀"_s, {}}}}));
    QTest::newRow("garbage") << StandInReply::garbage();
}

void TestAddWordsScreen::searchFails()
{
    QFETCH(StandInReply, answer);
    open();
    m_service->script(Search, answer);
    type(u"大㐀"_s);
    tap(m_view->btn_Search);
    // Checked without polling: the overlay must be up as soon as the tap returns, which the wait
    // in search() depends on.
    QVERIFY(Show_Loading::isShown());
    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
    QCOMPARE(m_view->tipsField()->text(), u"检索失败"_s);
    QCOMPARE(m_view->panel(), Panel::Step1);
    // The typed text survives a failure, so the user can correct it or try again.
    QCOMPARE(m_view->inputField()->text(), u"大㐀"_s);
    // Cleared by the next tap.
    tap(m_view->btn_Search);
    // This tap also starts a second search, which is still running here; cleanup waits for it to
    // end.
    QCOMPARE(m_view->tipsField()->text(), QString());
}

void TestAddWordsScreen::chooserRows()
{
    open();
    // 行 twice in one word, once in another with five readings; 大小 single.
    const QStringList five{u"xínɡ"_s, u"hánɡ"_s, u"hànɡ"_s, u"hénɡ"_s, u"xìnɡ"_s};
    // The last letter is U+0261, not the ASCII g. Strings are compared by code unit, so the
    // expected readings further down must be written with the same letter.
    const QStringList two{u"xínɡ"_s, u"hánɡ"_s};
    search(u"行行 银行 大小"_s,
           reply({{{u"行"_s, two}, {u"行"_s, two}},
                  {{u"银"_s, {u"yín"_s}}, {u"行"_s, five}},
                  {{u"大"_s, {u"dà"_s}}, {u"小"_s, {u"xiǎo"_s}}}}));
    QCOMPARE(TestSupport::fieldLines(m_service->requests(Search).first()), QStringList{u"words=行行,银行,大小"_s});
    QCOMPARE(m_view->panel(), Panel::ChoosePinyin);
    QVERIFY(!m_view->part(u"mc_Explanation"_s)->isVisible());
    // Three words but two rows: 大小 has a single reading per character and gets no row, and 行行 gets
    // one row for both of its characters.
    QCOMPARE(m_view->arr_Pinyin_Movie.size(), 2);
    QList<double> tops;
    QStringList shown;
    for (DisplayObject *row : std::as_const(m_view->arr_Pinyin_Movie)) {
        QVERIFY(row);
        tops << row->y();
        QString line = row->child<TextField>(u"txt_Words"_s)->text() + u':';
        // A row has four reading boxes. 行 with two readings shows 1100, and with five readings it
        // shows 1111, so the fifth reading cannot be chosen.
        for (int k = 0; k < 4; ++k)
            line += row->childByName(u"mc_Pinyin%1"_s.arg(k))->isVisible() ? u'1' : u'0';
        shown << line;
    }
    QCOMPARE(tops, (QList<double>{0, 100}));
    QCOMPARE(shown, (QStringList{u"行行:1100"_s, u"银行:1111"_s}));
    // Both 行 of the first word highlighted, 银 plain.
    auto *second = m_view->arr_Pinyin_Movie.at(1)->child<TextField>(u"txt_Words"_s);
    QCOMPARE(second->colorAt(0), QColor(0x33, 0x33, 0x33));
    QCOMPARE(second->colorAt(1), QColor(0x00, 0x66, 0xCC));

    // A choice applies to both 行 of its word and to nothing else.
    tap(m_view->arr_Pinyin_Movie.at(0)->childByName(u"mc_Pinyin1"_s));
    // Indexed by word, then by character, with the reading's index as the value. Words without a
    // row keep their zeros, so the positions still match the searched words.
    QCOMPARE(m_view->arr_Now_ChoosePinyin, (QList<QList<int>>{{1, 1}, {0, 0}, {0, 0}}));
    auto *chosen = m_view->arr_Pinyin_Movie.at(0)->findByPath(u"mc_Pinyin1.mc_Back"_s);
    // Frame 2 of the background marks the chosen reading.
    QCOMPARE(qobject_cast<MovieClip *>(chosen)->currentFrame(), 2);
    tap(m_view->arr_Pinyin_Movie.at(1)->childByName(u"mc_Pinyin3"_s));
    QCOMPARE(m_view->arr_Now_ChoosePinyin, (QList<QList<int>>{{1, 1}, {0, 3}, {0, 0}}));

    tap(m_view->btn_CheckPinyin);
    toStep2();
    // The choices turned into texts: index 1 gives hánɡ for both 行 of the first word, and index 3
    // of the five readings gives hénɡ for the one in 银行.
    QCOMPARE(m_view->arr_Word_Pinyin, (QList<QStringList>{{u"hánɡ"_s, u"hánɡ"_s}, {u"yín"_s, u"hénɡ"_s},
                                                          {u"dà"_s, u"xiǎo"_s}}));
    QCOMPARE(m_view->arr_Words_Movie.size(), 3);
    // Tiles are stacked 151 apart, so the third one starts at 302.
    QCOMPARE(tile(2)->y(), 2 * 151.0);
    QVERIFY(m_view->part(u"mc_Explanation"_s)->isVisible());
    QCOMPARE(m_view->part<MovieClip>(u"mc_Explanation.mc_Tips"_s)->currentFrame(), 2);
}

void TestAddWordsScreen::noChooserBackToStep1()
{
    open();
    // No polyphone, so no chooser; the empty last word of the trailing
    // blank makes no tile.
    search(u"大小 "_s, reply({{{u"大"_s, {u"dà"_s}}, {u"小"_s, {u"xiǎo"_s}}}, {}}));
    // The final blank is still in the field and goes out as a trailing comma.
    QCOMPARE(TestSupport::fieldLines(m_service->requests(Search).first()), QStringList{u"words=大小,"_s});
    toStep2();
    QVERIFY(!m_view->boo_Juge_ChoosePinyin);
    QCOMPARE(m_view->arr_Word, (QList<QStringList>{{u"大"_s, u"小"_s}}));
    // With the chooser skipped on the way in, going back skips it too and lands on step 1.
    tap(m_view->btn_Last);
    QCOMPARE(m_view->panel(), Panel::Step1);
    QCOMPARE(m_view->inputField()->text(), u"大小 "_s);
    QVERIFY(m_view->arr_Words_Movie.isEmpty());
    m_key->press();
    // From step 1 the back key leaves the screen, reported as the exit event.
    QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
}

void TestAddWordsScreen::backKeyOffWhileLoading()
{
    open();
    // The phrase recording answers late, so the load is under way.
    m_service->scriptPath(u"/lib/wkword/wk大小.mp3"_s, StandInReply::raw("gone").withStatus(404).delayed(300));
    // The steps of search() are written out because its wait for the overlay to vanish could run
    // past the very load this test wants to catch.
    m_service->script(Search, StandInReply::success(reply({{{u"大"_s, {u"dà"_s}}, {u"小"_s, {u"xiǎo"_s}}}})));
    type(u"大小"_s);
    tap(m_view->btn_Search);
    // The caption is read only while the overlay is up, so a caption left from earlier cannot
    // satisfy the poll.
    QTRY_COMPARE_WITH_TIMEOUT(Show_Loading::isShown() ? Show_Loading::caption() : QString(), u"加载声音..."_s,
                              WaitMs);
    m_key->press();
    QCOMPARE(m_view->panel(), Panel::Step1);
    // The panel is still step 1 during the load, where the key would normally exit. The empty
    // event list is therefore what proves that the key was ignored.
    QVERIFY(m_events.isEmpty());
    toStep2();
    // The key works again.
    m_key->press();
    QCOMPARE(m_view->panel(), Panel::Step1);
}

void TestAddWordsScreen::soundButtons()
{
    open();
    const QByteArray mp3 = QByteArray::fromHex("fff3400400000000") + QByteArray(200, '\0');
    m_service->scriptPath(u"/lib/wkword/wk大小.mp3"_s, StandInReply::raw(mp3, "audio/mpeg"));
    // A character's recording is found by its reading, with the tone mark turned into a final
    // digit: xiǎo becomes xiao3 and dà becomes da4.
    m_service->scriptPath(u"/lib/pinyin/danzi/xiao3.mp3"_s, StandInReply::raw(mp3, "audio/mpeg"));
    m_service->scriptPath(u"/lib/pinyin/danzi/da4.mp3"_s, StandInReply::raw("gone").withStatus(404));
    search(u"大小"_s, reply({{{u"大"_s, {u"dà"_s}}, {u"小"_s, {u"xiǎo"_s}}}}));
    toStep2();
    // Phrases have one state per word, characters one state per character of each word; here 大 has
    // failed and 小 has loaded.
    QCOMPARE(m_view->arr_Words_Sound_Success, QList<int>{RecordingState::Loaded});
    QCOMPARE(m_view->arr_Word_Sound_Success, (QList<QList<int>>{{RecordingState::GivenUp, RecordingState::Loaded}}));
    // Frame 2 is the resting picture of a button with a recording, frame 1 that of a button
    // without one. The character button follows the target, which starts at 大.
    QCOMPARE(soundOf(0, true)->currentFrame(), 2);
    QCOMPARE(soundOf(0, false)->currentFrame(), 1);
    QCOMPARE(soundOf(0, false)->child<TextField>(u"txt_Word"_s)->text(), u"“大”"_s);
    QCOMPARE(boxColours(0), u"h."_s);

    // The phrase plays, its button animated until the end.
    tap(soundOf(0, true));
    QVERIFY(TestSoundChannel::playing());
    QCOMPARE(TestSoundChannel::playing()->sound().bytes(), mp3);
    // Either sign will do, since the animation runs through the frames after 2.
    QVERIFY(soundOf(0, true)->isPlaying() || soundOf(0, true)->currentFrame() > 2);
    // 大's recording is missing: the tap only stops what plays.
    tap(soundOf(0, false));
    QTRY_VERIFY(!TestSoundChannel::playing());
    // Still one sound started in total, so the tap on the missing recording began nothing.
    QCOMPARE(TestSoundChannel::played().size(), 1);
    QCOMPARE(soundOf(0, true)->currentFrame(), 2);
    tap(soundOf(0, true));
    QVERIFY(TestSoundChannel::playing());
    // Here the sound runs out by itself, whereas before it was stopped by a tap; the button must
    // come to rest both ways.
    TestSoundChannel::playing()->end();
    QTRY_COMPARE(soundOf(0, true)->currentFrame(), 2);
    QVERIFY(!soundOf(0, true)->isPlaying());
    // A long press plays nothing.
    longPress(soundOf(0, true));
    QVERIFY(m_view->sprite_DeleteTips);
    // The count stays at the two earlier plays, so neither the press nor its release started a
    // third.
    QCOMPARE(TestSoundChannel::played().size(), 2);
    m_key->press();
    QTRY_VERIFY(!m_view->sprite_DeleteTips);

    // The target moves to 小, whose recording loaded.
    tap(box(0, 1));
    QCOMPARE(m_view->arr_Now_ChooseWord, QList<int>{1});
    QCOMPARE(boxColours(0), u".h"_s);
    QCOMPARE(soundOf(0, false)->currentFrame(), 2);
    QCOMPARE(soundOf(0, false)->child<TextField>(u"txt_Word"_s)->text(), u"“小”"_s);
}

void TestAddWordsScreen::longPressDeletes()
{
    open();
    search(u"大小 行人 上下"_s, reply({{{u"大"_s, {u"dà"_s}}, {u"小"_s, {u"xiǎo"_s}}},
                                       {{u"行"_s, {u"xínɡ"_s}}, {u"人"_s, {u"rén"_s}}},
                                       {{u"上"_s, {u"shànɡ"_s}}, {u"下"_s, {u"xià"_s}}}}));
    toStep2();
    tap(box(2, 1));
    // A press held on a box opens the tip; its release selects nothing.
    longPress(box(1, 1));
    QVERIFY(m_view->sprite_DeleteTips);
    // The 1 belongs to the tap on the third word. The middle word staying at 0 shows that the
    // release of the long press did not select a box.
    QCOMPARE(m_view->arr_Now_ChooseWord, (QList<int>{0, 0, 1}));
    auto *tipText = qobject_cast<TextField *>(m_view->sprite_DeleteTips->findByPath(u"mc_Delete.txt_Tips"_s));
    QVERIFY(tipText);
    QCOMPARE(tipText->text(), u"删除所选的字词"_s);
    // The back key closes the tip and nothing else.
    m_key->press();
    QTRY_VERIFY(!m_view->sprite_DeleteTips);
    QCOMPARE(m_view->int_Words_Num, 3);
    QCOMPARE(m_view->panel(), Panel::Step2);

    // A shorter press is a tap.
    const QPointF at = box(1, 1)->localToStage(box(1, 1)->bounds().center());
    m_stage->pointerDown(at);
    m_clock->advance(700);
    m_stage->pointerUp(at);
    // Held 700 ms and then 200 more after the release: the total of 900 would open the tip if
    // letting go did not end the count.
    m_clock->advance(200);
    QVERIFY(!m_view->sprite_DeleteTips);
    QCOMPARE(m_view->arr_Now_ChooseWord, (QList<int>{0, 1, 1}));

    longPress(soundOf(0, true));
    QVERIFY(m_view->sprite_DeleteTips);
    tap(m_view->sprite_DeleteTips->findByPath(u"mc_Delete.btn_Delete"_s));
    QTRY_VERIFY(!m_view->sprite_DeleteTips);
    // The others keep their targets.
    QCOMPARE(m_view->arr_Word, (QList<QStringList>{{u"行"_s, u"人"_s}, {u"上"_s, u"下"_s}}));
    // The targets were 0, 1, 1; removing the first word takes its entry along and moves the others
    // up, so the lists stay in step.
    QCOMPARE(m_view->arr_Now_ChooseWord, (QList<int>{1, 1}));
    QCOMPARE(boxColours(0), u".h"_s);
    QCOMPARE(m_view->arr_Words_Movie.size(), 2);
    // Deleting changes the words on the screen and sends no add request.
    QVERIFY(m_service->requests(AddWords).isEmpty());
}

void TestAddWordsScreen::backToChooserKeepsChoices()
{
    open();
    const QStringList two{u"xínɡ"_s, u"hánɡ"_s};
    search(u"行人 大小"_s, reply({{{u"行"_s, two}, {u"人"_s, {u"rén"_s}}},
                                 {{u"大"_s, {u"dà"_s}}, {u"小"_s, {u"xiǎo"_s}}}}));
    tap(m_view->arr_Pinyin_Movie.at(0)->childByName(u"mc_Pinyin1"_s));
    tap(m_view->btn_CheckPinyin);
    toStep2();
    tap(box(1, 1));
    // The tile's background takes the long press as well, like the boxes and the sound buttons.
    longPress(tile(0)->childByName(u"mc_Back"_s));
    tap(m_view->sprite_DeleteTips->findByPath(u"mc_Delete.btn_Delete"_s));
    QTRY_COMPARE(m_view->int_Words_Num, 1);

    m_key->press();
    QCOMPARE(m_view->panel(), Panel::ChoosePinyin);
    // The choices still cover both searched words although one was deleted in step 2.
    QCOMPARE(m_view->arr_Now_ChoosePinyin, (QList<QList<int>>{{1, 0}, {0, 0}}));
    auto *chosen = qobject_cast<MovieClip *>(m_view->arr_Pinyin_Movie.at(0)->findByPath(u"mc_Pinyin1.mc_Back"_s));
    QCOMPARE(chosen->currentFrame(), 2);
    tap(m_view->btn_CheckPinyin);
    toStep2();
    // The deleted word is back, every target its first character.
    QCOMPARE(m_view->int_Words_Num, 2);
    QCOMPARE(m_view->arr_Now_ChooseWord, (QList<int>{0, 0}));
    QCOMPARE(m_view->arr_Word_Pinyin.at(0), (QStringList{u"hánɡ"_s, u"rén"_s}));
    // Back twice: the chooser, then step 1 with the text.
    tap(m_view->btn_Last);
    m_key->press();
    QCOMPARE(m_view->panel(), Panel::Step1);
    QCOMPARE(m_view->inputField()->text(), u"行人 大小"_s);
    QVERIFY(m_events.isEmpty());
}

void TestAddWordsScreen::deleteLastLeaves()
{
    open();
    search(u"大"_s, reply({{{u"大"_s, {u"dà"_s}}}}));
    toStep2();
    longPress(box(0, 0));
    QVERIFY(m_view->sprite_DeleteTips);
    tap(m_view->sprite_DeleteTips->findByPath(u"mc_Delete.btn_Delete"_s));
    // With no word left to add, the screen exits by itself rather than showing an empty step 2.
    QTRY_COMPARE(m_events, QStringList{FaceEvent::FunExit});
    QVERIFY(m_service->requests(AddWords).isEmpty());
}

void TestAddWordsScreen::phraseMode()
{
    open(2);
    QVERIFY(!m_view->part(u"mc_Explanation"_s)->isVisible());
    QCOMPARE(m_view->part(u"mc_Step1"_s)->y(), 80.0);
    search(u"行人"_s, reply({{{u"行"_s, {u"xínɡ"_s}}, {u"人"_s, {u"rén"_s}}}}));
    toStep2();
    tap(box(0, 1));
    // Tapping the second character changes nothing, as a phrase is dictated whole and has no
    // target to move.
    QCOMPARE(m_view->arr_Now_ChooseWord, QList<int>{0});
    QCOMPARE(boxColours(0), u".."_s);
    QVERIFY(!soundOf(0, false)->isVisible());
    QCOMPARE(soundOf(0, true)->y(), 56.0);
}

void TestAddWordsScreen::addsWords()
{
    open();
    // One id for each word, in the order of the words: 901 goes to 人 and 902 to 大一小.
    m_service->script(AddWords, StandInReply::success(u"<addid>901,902</addid>"_s));
    search(u"人 大一小"_s, reply({{{u"人"_s, {u"rén"_s}}},
                                 {{u"大"_s, {u"dà"_s}}, {u"一"_s, {u"yī"_s}}, {u"小"_s, {u"xiǎo"_s}}}}));
    toStep2();
    // Moves the target to 一, so that its reading must be separated from those on both sides of it.
    tap(box(1, 1));
    tap(m_view->btn_AddWords);
    QVERIFY(Show_Loading::isShown());
    QTRY_COMPARE_WITH_TIMEOUT(m_events, QStringList{FaceEvent::FunExit}, WaitMs);
    QVERIFY(!Show_Loading::isShown());
    const QList<RecordedRequest> sent = m_service->requests(AddWords);
    QCOMPARE(sent.size(), 1);
    // Flattened to one line per item, so a failing check can print everything that was sent.
    QStringList items;
    for (const TestSupport::Fields &group : TestSupport::groups(sent.first(), u"item"_s)) {
        QStringList line;
        for (const auto &[name, value] : group)
            line << name + u'=' + value;
        items << line.join(u' ');
    }
    const DictationListRecord &record = *V::LL_Unit_CourseData.at(0).at(0);
    // One word from setModel plus two new ones. The checks below use mid(1) to skip that first
    // entry.
    QCOMPARE(record.examnum, 3);
    QCOMPARE(record.examid.mid(1), (QList<int>{901, 902}));
    QCOMPARE(record.examword.mid(1), (QStringList{u"人"_s, u"一"_s}));
    QCOMPARE(record.examwords.mid(1), (QStringList{u"人"_s, u"大一小"_s}));
    QCOMPARE(record.exampinyin.mid(1), (QStringList{u"rén"_s, u"yī"_s}));
    // The readings of the other characters, joined by commas without the target's own; a word of
    // one character has none.
    QCOMPARE(record.exampinyinother.mid(1), (QStringList{QString(), u"dà,xiǎo"_s}));
    // No recording could be had: the words go with state 2.
    QCOMPARE(record.examwordsoundsuccess.mid(1), (QList<int>{RecordingState::GivenUp, RecordingState::GivenUp}));
    QCOMPARE(record.examwordssoundsuccess.mid(1), (QList<int>{RecordingState::GivenUp, RecordingState::GivenUp}));
    // The words went on the wire with their reading texts.
    QVERIFY2(items.join(u'\n').contains(u"yī|dà,xiǎo"_s), qPrintable(items.join(u'\n')));
}

void TestAddWordsScreen::addFailureKeepsStep2()
{
    open();
    m_service->script(AddWords, StandInReply::refused(u"no"_s));
    search(u"行人"_s, reply({{{u"行"_s, {u"xínɡ"_s}}, {u"人"_s, {u"rén"_s}}}}));
    toStep2();
    tap(box(0, 1));
    tap(m_view->btn_AddWords);
    QTRY_VERIFY_WITH_TIMEOUT(shownTips(m_view), WaitMs);
    Face_Tips *dialog = shownTips(m_view);
    // A failed add is reported in a dialog, unlike a failed search, which writes into the tips
    // field.
    QCOMPARE(dialog->str_Tips, u"添加听写字失败"_s);
    QCOMPARE(dialog->arr_Btn_Name, QStringList{u"确定"_s});
    QVERIFY(m_events.isEmpty());
    pressTipsButton(dialog, 0);
    QTRY_VERIFY(!shownTips(m_view));
    QCOMPARE(m_view->panel(), Panel::Step2);
    // The target chosen before the failed attempt is kept, so the user can simply try again.
    QCOMPARE(m_view->arr_Now_ChooseWord, QList<int>{1});
    // The lesson holds what it held.
    QCOMPARE(V::LL_Unit_CourseData.at(0).at(0)->examnum, 1);
    // The back key is the screen's again.
    m_key->press();
    QCOMPARE(m_view->panel(), Panel::Step1);
}

// The moc file is included below because a class with Q_OBJECT is defined in this source file
// itself.
QUELVA_TEST_MAIN(TestAddWordsScreen)
#include "tst_ll_addwords.moc"
