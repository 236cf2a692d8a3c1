// The polyphone item editor on a stage against the stand-in service: the
// input check and the query on the wire, the rows of step 2, the items handed
// over, the back step from each step, a failed search, a failed store, bad
// replies, and an item it makes run in the polyphone drill.
#include "Language/AddExamRecord.h"
#include "Language/DuoYinPinyin.h"
#include "Language/Face/Face_L_Add_DuoYin.h"
#include "Language/Face/Face_L_DuoYin.h"
#include "Platform/BackKey.h"
#include "Platform/Keyboard.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/Var_Basic.h"
#include "standin/StandInService.h"
#include "support/ExamItems.h"
#include "support/RecordedFields.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Height of the stage and of the loading overlay. The expected list mask height is also worked out
// from it, so these uses have to share one value.
constexpr double ScreenHeight = 1136;
// Upper bound in milliseconds for the waits on replies. The QTRY checks end as soon as their
// condition holds, so a passing run rarely spends it.
constexpr int WaitMs = 10000;
const QString Search = u"user.DX_SearchDouyin"_s;

using Readings = QList<std::pair<QString, QString>>;

// One "group" of the reply: (reading, example word) per "item".
QString group(const Readings &readings)
{
    // The readings go into the reply unescaped, so a caller who wants markup characters in a value
    // writes them as entities, as the "a&lt;" case does. An empty list gives a bare group element
    // with no items.
    QString text = u"<group>"_s;
    for (const auto &[pinyin, ciyu] : readings)
        text += u"<item><pinyin>"_s + pinyin + u"</pinyin><ciyu>"_s + ciyu + u"</ciyu></item>"_s;
    return text + u"</group>"_s;
}

// The readings written as the service writes them.
const Readings He{{u"hé"_s, u"和平"_s}, {u"hè"_s, u"附和"_s}, {u"huó"_s, u"和面"_s},
                  {u"huò"_s, u"和药"_s}, {u"hú"_s, u"和牌"_s}};
const Readings Le{{u"lè"_s, u"快乐"_s}, {u"yuè"_s, u"音乐"_s}};
// The last letter here is the script form "ɡ", not the ASCII "g". The comparisons are exact, so
// expected strings must use the same letter; retyping one of them with a plain "g" makes a test
// fail although both look alike.
const Readings Zhang{{u"zhǎnɡ"_s, u"长大"_s}, {u"chánɡ"_s, u"长短"_s}};

// "word ciyu pinyin option,option" per row of the record, marked where the
// option count disagrees with the options.
QStringList rows(const AddExamRecord &record)
{
    // Fields are read with value(), so a list shorter than addexamnum shows up as empty text in
    // the comparison instead of stopping the run. An item without options leaves a blank at the
    // end of its line, as in "天 天空 tiān ".
    QStringList lines;
    for (int i = 0; i < record.addexamnum; ++i) {
        QString line = QStringList{record.addexamword.value(i), record.addexamwords.value(i),
                                   record.addexampinyin.value(i), record.addexamoptions.value(i).join(u',')}
                           .join(u' ');
        // The default of -1 can never equal a list size, so a count that is absent altogether is
        // marked as well as one that is wrong.
        if (record.addexamoptionsnum.value(i, -1) != record.addexamoptions.value(i).size())
            line += u" <count %1>"_s.arg(record.addexamoptionsnum.value(i, -1));
        lines << line;
    }
    return lines;
}

} // namespace

// Each test opens its own editor and drives it through taps, keys and the host's callbacks. It
// then reads the result from the row clips, from obj_AddExam and from the events recorded in
// m_events. The keyboard is the one device shared by the whole run.
class TestAddDuoYin : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensOnStep1();
    void checksInput_data();
    void checksInput();
    void listsAndHandsOver_data();
    void listsAndHandsOver();
    void fiveReadings();
    void backStep_data();
    void backStep();
    void newSearchReplacesTheList();
    void searchFails_data();
    void searchFails();
    void storeFailureKeepsStep2();
    void storeSuccessLeaves();
    void itemRunsInTheDrill();

private:
    Face_L_Add_DuoYin *open();
    void type(const QString &text);
    // Types, taps "下一步" and waits for the overlay to go.
    void search(const QString &text, const QString &groups);
    void confirm();
    TextField *rowField(int row, const QString &path) const;
    // "character: reading/word ..." of each row, filled slots only.
    QStringList shownRows() const;

    // Both screens are held by QPointer, which turns null when the object is deleted, so cleanup
    // can tell whether a screen is still there.
    QPointer<Face_L_Add_DuoYin> m_view;
    QPointer<Face_L_DuoYin> m_drill;
    TestKeyboard *m_keyboard = nullptr;
    // Number of FunAddExam events since init. The event only signals a handover; the rows
    // themselves are read from the editor's obj_AddExam afterwards.
    int m_handedOver = 0;
};

// Runs once for the whole class. The keyboard's raise count therefore carries over from test to
// test, which is why tests compare it with a value taken at their own start.
void TestAddDuoYin::initTestCase()
{
    m_keyboard = initScreens(TestSupport::Device::Clock | TestSupport::Device::Keyboard
                             | TestSupport::Device::AppState).keyboard;
    QVERIFY(m_keyboard);
}

// Runs before each test and before each data row, so every row gets a new stage, a new service and
// a handover count of zero.
void TestAddDuoYin::init()
{
    setUpStage(ScreenHeight);
    m_service = TestSupport::startService(2000);
    QVERIFY(m_service);
    Show_Loading::FunInit(ScreenHeight);
    // A session is set although the search must not send it: checksInput expects the character
    // field alone, which would prove little if no session existed.
    Var_Basic::User_Session = u"sess-31"_s;
    m_handedOver = 0;
}

// Waits for the overlay and the open exchanges first, then takes down the screens and finally the
// service, so no reply is still under way when its receiver goes.
void TestAddDuoYin::cleanup()
{
    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
    QVERIFY(TestSupport::endExchanges(WaitMs));
    // Only itemRunsInTheDrill sets the drill; after the other tests this is null and the step is
    // skipped.
    if (m_drill)
        m_drill->FunRemove();
    m_drill = nullptr;
    tearDownStage(m_view);
    stopService();
}

Face_L_Add_DuoYin *TestAddDuoYin::open()
{
    m_view = new Face_L_Add_DuoYin;
    // Counts on every dispatch, so a test can tell one confirm from two even when both hand over
    // equal rows.
    m_view->addEventListener(FaceEvent::FunAddExam, [this](Event &) { ++m_handedOver; });
    showScreen(m_view.data());
    return m_view;
}

void TestAddDuoYin::type(const QString &text)
{
    TextField *field = m_view->inputField();
    // A failed QVERIFY returns from this helper only, not from the test that called it. The test
    // runs on, and its own later checks see the consequences.
    QVERIFY(field);
    field->setFocus();
    TestSupport::typeText(field, text);
}

void TestAddDuoYin::search(const QString &text, const QString &groups)
{
    // The reply has to be scripted before the tap, because the tap is what sends the query.
    m_service->scriptOnce(Search, StandInReply::success(groups));
    type(text);
    tap(m_view->movie_NextBtn);
    // The overlay going away says that the search has ended, not that it succeeded. Callers check
    // currentStep() or the rows for that.
    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
}

void TestAddDuoYin::confirm()
{
    tap(m_view->movie_YesBtn);
}

TextField *TestAddDuoYin::rowField(int row, const QString &path) const
{
    // value() gives null for a row past the end, and the cast gives null when the path leads to
    // something other than a text field. Callers test one result for both cases.
    DisplayObject *movie = m_view->arr_Word_Movie.value(row);
    return movie ? qobject_cast<TextField *>(movie->findByPath(path)) : nullptr;
}

QStringList TestAddDuoYin::shownRows() const
{
    // Reads the text from the clips rather than from the editor's data, so it checks what is on
    // the screen. A group without readings still gives its character and a colon, as in "天:".
    QStringList lines;
    for (int g = 0; g < m_view->arr_Word_Movie.size(); ++g) {
        TextField *character = rowField(g, u"mc_Word.txt_Word"_s);
        QString line = (character ? character->text() : u"<missing>"_s) + u':';
        for (int r = 0; r < Face_L_Add_DuoYin::ShownReadings; ++r) {
            TextField *reading = rowField(g, u"txt_PinYin%1"_s.arg(r));
            TextField *word = rowField(g, u"txt_Word%1"_s.arg(r));
            // Gives up on the whole list: the single marker line matches none of the expected
            // lists, so a slot absent from the clip fails the comparison.
            if (!reading || !word)
                return {u"<missing slot>"_s};
            // A slot counts as filled when either half has text. A reading without a word
            // therefore appears as "lè/" instead of being dropped.
            if (!reading->text().isEmpty() || !word->text().isEmpty())
                line += u' ' + reading->text() + u'/' + word->text();
        }
        lines << line;
    }
    return lines;
}

void TestAddDuoYin::opensOnStep1()
{
    TestKeyboard *keyboard = m_keyboard;
    // Taken before open(), so the later check proves that opening the editor raises the keyboard
    // exactly once.
    const int raised = keyboard->raiseCount();
    open();
    QCOMPARE(m_view->currentStep(), 1);
    QVERIFY(m_view->part(u"mc_Step1"_s)->isVisible());
    QVERIFY(!m_view->part(u"mc_Step2"_s)->isVisible());
    QCOMPARE(m_view->inputField()->text(), QString());
    QCOMPARE(keyboard->raisedField(), m_view->inputField());
    QCOMPARE(keyboard->raiseCount(), raised + 1);
    QCOMPARE(m_view->titleName(), u"添加多音字"_s);
    QCOMPARE(m_view->int_HasShow_List, 0);
}

void TestAddDuoYin::checksInput_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("query"); // on the wire; unused when a tip shows
    // The two tips are kept apart by what is left after cutting: no piece at all gives the first,
    // a piece longer than one unit gives the second.
    const QString empty = u"添加字不能为空"_s;
    const QString word = u"请输入“字”，而不是“词”"_s;
    QTest::newRow("nothing typed") << QString() << empty << QString();
    QTest::newRow("blanks only") << u"   "_s << empty << QString();
    // The query joins characters with commas, so a typed comma must not pass as a character of its
    // own.
    QTest::newRow("a comma is no character") << u" , "_s << empty << QString();
    QTest::newRow("a word") << u"长大"_s << word << QString();
    // One long piece is enough to refuse the whole input: "长" alone would pass, but "乐大" has two
    // units.
    QTest::newRow("a word among characters") << u"长 乐大"_s << word << QString();
    // Only the ordinary blank separates. With the wide blank between them, the two characters stay
    // one piece of three units.
    QTest::newRow("an ideographic blank does not cut") << u"长　乐"_s << word << QString();
    // Length is counted in UTF-16 units. The emoji is a surrogate pair, so a single visible sign
    // has length two and is taken for a word.
    QTest::newRow("an emoji is two units") << u"😀"_s << word << QString();
    QTest::newRow("one character") << u"长"_s << QString() << u"长"_s;
    QTest::newRow("one blank") << u"长 乐"_s << QString() << u"长,乐"_s;
    QTest::newRow("two blanks leave no empty piece") << u"长  乐"_s << QString() << u"长,乐"_s;
    QTest::newRow("leading and trailing blanks") << u" 长 乐 "_s << QString() << u"长,乐"_s;
    QTest::newRow("markup characters") << u"& <"_s << QString() << u"&,<"_s;
}

void TestAddDuoYin::checksInput()
{
    QFETCH(QString, typed);
    QFETCH(QString, tip);
    QFETCH(QString, query);
    open();
    // A tip from an earlier tap goes at the next one.
    m_view->tipsField()->setText(u"old"_s);
    // Scripted for the refused inputs too, so a query sent by mistake would be answered and then
    // show up in the recorded requests.
    m_service->script(Search, StandInReply::success());
    type(typed);
    tap(m_view->movie_NextBtn);
    if (!tip.isEmpty()) {
        QCOMPARE(m_view->tipsField()->text(), tip);
        QVERIFY(!Show_Loading::isShown());
        QCOMPARE(m_view->currentStep(), 1);
        // A refused input stays in the field just as it was typed, blanks included, so the user
        // can correct it.
        QCOMPARE(m_view->inputField()->text(), typed);
        // Lets any exchange finish before the requests are counted; otherwise a query still on its
        // way could be missed.
        QVERIFY(TestSupport::endExchanges(WaitMs));
        QVERIFY(m_service->requests(Search).isEmpty());
        return;
    }
    QCOMPARE(m_view->tipsField()->text(), QString());
    // Checked straight after the tap, before the waiting loop below gives the reply time to be
    // handled and the overlay taken away.
    QVERIFY(Show_Loading::isShown());
    QCOMPARE(Show_Loading::caption(), u"搜索词语..."_s);
    QTRY_COMPARE_WITH_TIMEOUT(m_view->currentStep(), 2, WaitMs);
    QVERIFY(!Show_Loading::isShown());
    const QList<RecordedRequest> sent = m_service->requests(Search);
    QCOMPARE(sent.size(), 1);
    // One field, no session.
    QCOMPARE(TestSupport::fieldLines(sent.first()), QStringList{u"zi="_s + query});
    // The line above compares the field's value, this one the escaped bytes on the wire. For the
    // input "& <" the query is "&,<" and the body must hold &amp;,&lt; between the tags.
    QVERIFY(sent.first().rawXml.contains(u"<zi>"_s + query.toHtmlEscaped() + u"</zi>"_s));
}

void TestAddDuoYin::listsAndHandsOver_data()
{
    // "shown" has one line per row in the form of shownRows(), "items" one line per record entry
    // in the form of rows(). The two can differ in length, since a row may give several items or
    // none.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("groups");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("two readings, each the other's choice")
        << u"乐"_s << group(Le) << QStringList{u"乐: lè/快乐 yuè/音乐"_s}
        << QStringList{u"乐 快乐 lè yuè"_s, u"乐 音乐 yuè lè"_s};
    QTest::newRow("one reading, no choices")
        << u"天"_s << group({{u"tiān"_s, u"天空"_s}}) << QStringList{u"天: tiān/天空"_s}
        << QStringList{u"天 天空 tiān "_s};
    // The empty group still uses up the second character, so rows keep their match with the typed
    // characters by position.
    QTest::newRow("a group without readings shows its character, no item")
        << u"乐 天"_s << group(Le) + group({}) << QStringList{u"乐: lè/快乐 yuè/音乐"_s, u"天:"_s}
        << QStringList{u"乐 快乐 lè yuè"_s, u"乐 音乐 yuè lè"_s};
    // Cutting at two blanks must not leave an empty piece between the characters, or the second
    // group would be matched with that piece instead of "长".
    QTest::newRow("two blanks: the second group is the second character")
        << u"乐  长"_s << group(Le) + group(Zhang)
        << QStringList{u"乐: lè/快乐 yuè/音乐"_s, u"长: zhǎnɡ/长大 chánɡ/长短"_s}
        << QStringList{u"乐 快乐 lè yuè"_s, u"乐 音乐 yuè lè"_s, u"长 长大 zhǎnɡ chánɡ"_s, u"长 长短 chánɡ zhǎnɡ"_s};
    // Repeated characters are not merged: two groups of two readings give four items.
    QTest::newRow("the same character twice gives its items twice")
        << u"乐 乐"_s << group(Le) + group(Le) << QStringList{u"乐: lè/快乐 yuè/音乐"_s, u"乐: lè/快乐 yuè/音乐"_s}
        << QStringList{u"乐 快乐 lè yuè"_s, u"乐 音乐 yuè lè"_s, u"乐 快乐 lè yuè"_s, u"乐 音乐 yuè lè"_s};
    // An empty reply is a successful search. The editor still goes to step 2, and confirming still
    // hands over, with a record of no items.
    QTest::newRow("no groups: an empty list, nothing to add") << u"乐"_s << QString() << QStringList() << QStringList();
    QTest::newRow("a group past the typed characters is nobody's")
        << u"乐"_s << group(Le) + group(Zhang) << QStringList{u"乐: lè/快乐 yuè/音乐"_s}
        << QStringList{u"乐 快乐 lè yuè"_s, u"乐 音乐 yuè lè"_s};
    QTest::newRow("fewer groups than characters")
        << u"乐 长"_s << group(Le) << QStringList{u"乐: lè/快乐 yuè/音乐"_s}
        << QStringList{u"乐 快乐 lè yuè"_s, u"乐 音乐 yuè lè"_s};
    // The item is dropped as a whole: its word "乐器" appears neither in the row nor in the record,
    // and the other two readings do not get an empty option.
    QTest::newRow("an empty reading is no item and no choice")
        << u"乐"_s << group({{u"lè"_s, u"快乐"_s}, {QString(), u"乐器"_s}, {u"yuè"_s, u"音乐"_s}})
        << QStringList{u"乐: lè/快乐 yuè/音乐"_s} << QStringList{u"乐 快乐 lè yuè"_s, u"乐 音乐 yuè lè"_s};
    // The row leaves the word empty, but the item takes the character itself as its word, which
    // gives "乐 乐 lè " with nothing after the last blank.
    QTest::newRow("a reading without a word asks for the character")
        << u"乐"_s << u"<group><item><pinyin>lè</pinyin></item></group>"_s << QStringList{u"乐: lè/"_s}
        << QStringList{u"乐 乐 lè "_s};
    // The entities are decoded exactly once: "a&lt;" becomes the reading "a<", and "&amp;&lt;"
    // becomes the word "&<". The slash in the expected row is the separator of shownRows().
    QTest::newRow("markup comes back as text")
        << u"&"_s << group({{u"a&lt;"_s, u"&amp;&lt;"_s}}) << QStringList{u"&: a</&<"_s} << QStringList{u"& &< a< "_s};
}

void TestAddDuoYin::listsAndHandsOver()
{
    QFETCH(QString, typed);
    QFETCH(QString, groups);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, items);
    open();
    search(typed, groups);
    QCOMPARE(m_view->currentStep(), 2);
    QVERIFY(!m_view->part(u"mc_Step1"_s)->isVisible());
    QVERIFY(m_view->part(u"mc_Step2"_s)->isVisible());
    QCOMPARE(shownRows(), shown);
    QCOMPARE(m_view->int_HasShow_List, 1);
    DisplayObject *clip = m_view->listClip();
    // Rows are children of the list clip, stacked without gaps from the top: row 0 at y 0, row 1
    // at RowHeight, and so on.
    for (int g = 0; g < shown.size(); ++g) {
        DisplayObject *row = m_view->arr_Word_Movie.value(g);
        QCOMPARE(row->parentObject(), clip);
        QCOMPARE(row->pos(), QPointF(0, Face_L_Add_DuoYin::RowHeight * g));
    }
    // The list's height follows the number of rows, and its background is stretched to match. With
    // no rows both are 0.
    QCOMPARE(m_view->num_ListShow_Height, Face_L_Add_DuoYin::RowHeight * shown.size());
    QCOMPARE(clip->child<DisplayObject>(u"mc_Back"_s)->height(), m_view->num_ListShow_Height);
    // Unlike the list, the mask has a height that depends on the stage alone and stays the same
    // for any number of rows.
    QCOMPARE(m_view->listMask()->height(), ScreenHeight - TwoStepEditor::MaskOffset);
    // "确定" takes taps whatever the list holds.
    QCOMPARE(m_view->movie_YesBtn->currentFrame(), 1);
    // Rows take no taps: tapping one neither hands over nor changes a slot.
    if (!shown.isEmpty())
        tap(m_view->arr_Word_Movie.first());
    QCOMPARE(shownRows(), shown);
    QCOMPARE(m_handedOver, 0);

    confirm();
    QCOMPARE(m_handedOver, 1);
    // The record is filled by the confirm, so it is read only after the event has been counted.
    QCOMPARE(rows(*m_view->obj_AddExam), items);
    QCOMPARE(m_view->obj_AddExam->addexamnum, items.size());
    // The editor waits on step 2 for the store's answer.
    QCOMPARE(m_view->currentStep(), 2);
    QVERIFY(!m_events.contains(FaceEvent::FunExit));
}

void TestAddDuoYin::fiveReadings()
{
    open();
    search(u"和"_s, group(He));
    // With five readings in the reply, "hú" is the one that gets no slot. The row is otherwise
    // unchanged, without any mark that something was left out.
    QCOMPARE(shownRows(), QStringList{u"和: hé/和平 hè/附和 huó/和面 huò/和药"_s});
    // The fifth reading is not shown but has its item; each item carries the
    // four other readings in the service's order.
    confirm();
    // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // commas in the list would otherwise split it into further arguments of QCOMPARE.
    QCOMPARE(rows(*m_view->obj_AddExam), (QStringList{
        u"和 和平 hé hè,huó,huò,hú"_s, u"和 附和 hè hé,huó,huò,hú"_s, u"和 和面 huó hé,hè,huò,hú"_s,
        u"和 和药 huò hé,hè,huó,hú"_s, u"和 和牌 hú hé,hè,huó,huò"_s}));
    // A second confirm replaces the rows instead of adding to them.
    confirm();
    QCOMPARE(m_handedOver, 2);
    QCOMPARE(m_view->obj_AddExam->addexamnum, 5);
}

void TestAddDuoYin::backStep_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("back key") << u"key"_s;
    QTest::newRow("top bar arrow") << u"arrow"_s;
    QTest::newRow("上一步") << u"up"_s;
}

void TestAddDuoYin::backStep()
{
    QFETCH(QString, how);
    TestKeyboard *keyboard = m_keyboard;
    open();
    // All three ways must lead to the same state, so the checks below are written once and only
    // this tap or key press differs.
    const auto back = [&] {
        if (how == u"key"_s)
            m_key->press();
        else if (how == u"arrow"_s)
            tap(m_view->sprite_Top->sprite_Top->childByName(u"btn_Exit"_s));
        else
            tap(m_view->movie_UpBtn);
    };
    search(u"乐 长"_s, group(Le) + group(Zhang));
    QCOMPARE(m_view->currentStep(), 2);
    // Copies of the pointers, because the editor empties its own list on the way back. They are
    // what later shows that the rows were deleted and not merely dropped from the list.
    const QList<QPointer<DisplayObject>> shownRows = m_view->arr_Word_Movie;
    const int raised = keyboard->raiseCount();

    back();
    QCOMPARE(m_view->currentStep(), 1);
    QVERIFY(m_view->part(u"mc_Step1"_s)->isVisible());
    QVERIFY(!m_view->part(u"mc_Step2"_s)->isVisible());
    QCOMPARE(m_view->inputField()->text(), u"乐 长"_s);
    // Returning to step 1 brings the keyboard up again, once, with the typed text still in the
    // field.
    QCOMPARE(keyboard->raiseCount(), raised + 1);
    QCOMPARE(m_view->int_HasShow_List, 0);
    QVERIFY(m_view->arr_Word_Movie.isEmpty());
    // Runs the pending deletes; until then a row that is already released may still exist and its
    // pointer would not be null.
    TestSupport::flushDeletes();
    for (const QPointer<DisplayObject> &row : shownRows)
        QVERIFY(!row);
    QVERIFY(!m_events.contains(FaceEvent::FunExit));

    // From step 1 the key and the arrow leave ("上一步" is hidden there).
    if (how != u"up"_s) {
        back();
        // The whole event list is compared, so this also proves that the first step back sent no
        // exit of its own.
        QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
    }
    QCOMPARE(m_handedOver, 0);
}

void TestAddDuoYin::newSearchReplacesTheList()
{
    open();
    search(u"乐 长"_s, group(Le) + group(Zhang));
    m_key->press();
    // The back step keeps "乐 长" in the field, so it is cleared before the next search types its
    // own character.
    m_view->inputField()->setText(QString());
    search(u"和"_s, group(He));
    QCOMPARE(m_view->currentStep(), 2);
    QCOMPARE(m_view->int_Word_Num, 1);
    QCOMPARE(shownRows(), QStringList{u"和: hé/和平 hè/附和 huó/和面 huò/和药"_s});
    // Old rows waiting for deletion must be gone before the children of the list are counted.
    TestSupport::flushDeletes();
    QCOMPARE(m_view->listClip()->children().size(), 2); // the background and one row
    confirm();
    // Five items for "和" alone: the four belonging to the first search's two characters must not
    // remain in the record.
    QCOMPARE(m_view->obj_AddExam->addexamnum, 5);
    QCOMPARE(m_view->obj_AddExam->addexamword, QStringList(5, u"和"_s));
}

void TestAddDuoYin::searchFails_data()
{
    // Three different kinds of failure that must look the same to the user: one tip, the same step
    // and the text kept.
    QTest::addColumn<StandInReply>("reply");
    QTest::newRow("refused") << StandInReply::refused(u"no"_s);
    QTest::newRow("unreadable") << StandInReply::garbage();
    QTest::newRow("connection dropped") << StandInReply::dropConnection();
}

void TestAddDuoYin::searchFails()
{
    QFETCH(StandInReply, reply);
    open();
    m_service->script(Search, reply);
    type(u"乐"_s);
    tap(m_view->movie_NextBtn);
    QTRY_COMPARE_WITH_TIMEOUT(m_view->tipsField()->text(), u"搜索失败"_s, WaitMs);
    QVERIFY(!Show_Loading::isShown());
    QCOMPARE(m_view->currentStep(), 1);
    QCOMPARE(m_view->inputField()->text(), u"乐"_s);
    // A failed search is reported in the tip field of step 1 only. The dialog is used for a failed
    // store, as storeFailureKeepsStep2 checks.
    QVERIFY(!shownTips(m_view));
    // The back key is the editor's again: it leaves.
    m_key->press();
    QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
}

void TestAddDuoYin::storeFailureKeepsStep2()
{
    open();
    search(u"乐"_s, group(Le));
    confirm();
    // Kept as text, since the second confirm fills the record again and a later look at it could
    // not show the earlier rows.
    const QStringList handed = rows(*m_view->obj_AddExam);
    // The host's answer is played by calling the editor directly, so no request to store anything
    // is involved here.
    m_view->FunAddExamFailure();
    Face_Tips *tips = shownTips(m_view);
    QVERIFY(tips);
    QCOMPARE(tips->str_Tips, u"添加题目失败"_s);
    QCOMPARE(tips->arr_Btn_Name, QStringList{u"确定"_s});
    pressTipsButton(tips, 0);
    QVERIFY(!shownTips(m_view));
    QCOMPARE(m_view->currentStep(), 2);
    QCOMPARE(shownRows(), QStringList{u"乐: lè/快乐 yuè/音乐"_s});
    // Closing the dialog must not leave the editor; the user stays on step 2 with the list intact
    // and can try again.
    QVERIFY(m_events.isEmpty());
    // Confirming again hands over the same rows.
    confirm();
    QCOMPARE(m_handedOver, 2);
    QCOMPARE(rows(*m_view->obj_AddExam), handed);
    // The back key went back to the back step.
    m_key->press();
    QCOMPARE(m_view->currentStep(), 1);
}

void TestAddDuoYin::storeSuccessLeaves()
{
    open();
    search(u"乐"_s, group(Le));
    confirm();
    m_view->FunAddExamSuccess();
    // Success only asks the host to leave. The editor does not remove itself, so its rows are
    // still there to be looked at below.
    QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
    // The host then takes the editor down, list included.
    const QPointer<DisplayObject> row = m_view->arr_Word_Movie.value(0);
    QVERIFY(row);
    // Removing the editor also has to release the rows it built, take it off its screen and reset
    // the list flag.
    m_view->FunRemove();
    TestSupport::flushDeletes();
    QVERIFY(!row);
    QVERIFY(!m_view->screen());
    QCOMPARE(m_view->int_HasShow_List, 0);
}

void TestAddDuoYin::itemRunsInTheDrill()
{
    open();
    search(u"长"_s, group(Zhang));
    confirm();
    // A copy, not a reference: the editor is destroyed a few lines below, and the record is still
    // needed to fill the drill.
    const AddExamRecord record = *m_view->obj_AddExam;
    QCOMPARE(record.addexamnum, 2);
    m_view->FunRemove();
    m_view->destroyLater();
    // With the pointer cleared, cleanup has no editor left to take down.
    m_view = nullptr;
    TestSupport::flushDeletes();

    // The items as the list gives them back: at most three options stored.
    QList<TestSupport::ExamItem> items;
    for (int i = 0; i < record.addexamnum; ++i)
        items << TestSupport::ExamItem{record.addexamword.at(i), record.addexamwords.at(i), record.addexampinyin.at(i),
                                       record.addexamoptions.at(i).mid(0, 3)};
    // The drill reads its items from the shared exam data, so this must come before the drill is
    // created and shown.
    TestSupport::fillExam(1, items);
    m_drill = showScreen(new Face_L_DuoYin);
    QCOMPARE(m_drill->int_Exam_Num, 2);
    // The pupil can build the item's reading from the pieces on the rows.
    const int shown = m_drill->int_Now_Exam_Num;
    // The same index is used in the drill and in the record, so the test works for whichever item
    // comes first, as long as the drill keeps the record's order.
    const QString right = m_drill->arr_Exam_Pinyin.value(shown);
    QCOMPARE(right, record.addexampinyin.value(shown));
    QCOMPARE(m_drill->arr_Exam_Words.value(shown), record.addexamwords.value(shown));
    const QString plain = DuoYinPinyin::FunTurnPinyin(right);
    // The rows hold separate pieces of a reading without tone marks, so the reading is stripped
    // and split first. indexOf gives -1 for a piece that is not on its row, and the checks below
    // stop the test before it is used as an index.
    const int initial = int(m_drill->arr_Exam_Show_ShengMu.indexOf(DuoYinPinyin::FunExtractShengMu(plain)));
    const int final = int(m_drill->arr_Exam_Show_YunMu.indexOf(DuoYinPinyin::FunExtractYunMu(plain)));
    QVERIFY(initial >= 0);
    QVERIFY(final >= 0);
    // The tone is found by trying: each of the four is put on the chosen pieces until the result
    // equals the wanted reading. Zero means none fitted, which also covers a pair of pieces that
    // cannot form it.
    int tone = 0;
    for (int t = 1; t <= 4 && !tone; ++t) {
        if (DuoYinPinyin::FunBuildPinyin(m_drill->arr_Exam_Show_ShengMu.at(initial),
                                         m_drill->arr_Exam_Show_YunMu.at(final), t) == right)
            tone = t;
    }
    QVERIFY(tone > 0);
    moveAndTap(m_drill->buttonClip(Face_L_DuoYin::Row::ShengMu, initial));
    moveAndTap(m_drill->buttonClip(Face_L_DuoYin::Row::YunMu, final));
    // Tones count from 1 but the buttons from 0, so a match at the third tone taps button 2.
    moveAndTap(m_drill->buttonClip(Face_L_DuoYin::Row::ShengDiao, tone - 1));
    QCOMPARE(m_drill->str_NowShow_Pinyin, right);
}

QUELVA_TEST_MAIN(TestAddDuoYin)
#include "tst_add_duoyin.moc"
