// The word item editor on a stage against the stand-in service: the
// four-character input and its caret, the search and its failure dialog,
// the reading panel's rows and choices, the last panel's cells and fields,
// the sentence check, the one item handed over, the back chain, and the
// item run in the words drill.
#include "Language/Face/Face_L_Add_CiYu.h"
#include "Language/Face/Face_L_CiYu.h"
#include "Language/Var_Language.h"
#include "Platform/BackKey.h"
#include "Platform/Keyboard.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/Var_Basic.h"
#include "standin/StandInService.h"
#include "support/ExamItems.h"
#include "support/RecordedFields.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QGraphicsView>
#include <QInputMethodEvent>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

using Panel = Face_L_Add_CiYu::Panel;

// The button checks take their places from this height: 1136 - 210 = 926 and 1136 - 320 = 816.
constexpr double ScreenHeight = 1136;
// An upper bound for waits on the service; a wait ends as soon as its condition holds, so a large
// value costs time only when a test fails.
constexpr int WaitMs = 10000;
const QString Search = u"user.DX_Search"_s;
const QColor Highlight(0x00, 0x66, 0xCC);
const QColor Plain(0x33, 0x33, 0x33);

// The word search's reply: one item with the readings, the sentence and
// the wrong words.
StandInReply reply(const QString &pinyin, const QString &sentence = QString(), const QStringList &options = {})
{
    // In the pinyin text commas separate the characters and bars the readings of one character:
    // "chánɡ|zhǎnɡ,dà" gives two readings for the first and one for the second. Texts are escaped,
    // so words like <&> arrive intact.
    QString item = u"<item><pinyin>"_s + pinyin.toHtmlEscaped() + u"</pinyin><sentence>"_s
                   + sentence.toHtmlEscaped() + u"</sentence>"_s;
    for (const QString &option : options)
        item += u"<option>"_s + option.toHtmlEscaped() + u"</option>"_s;
    return StandInReply::success(item + u"</item>"_s);
}

// As many as the last panel has wrong-word fields, so the usual reply fills them exactly.
const QStringList Wrong{u"高星"_s, u"高心"_s, u"搞兴"_s};

// The single entry of the record's parallel lists, taken out as one value. word is the typed word,
// and ciyu the sentence, or the word again when the sentence was left empty.
struct Row
{
    QString word, ciyu, pinyin;
    int optionsNum = 0;
    QStringList options;
};

} // namespace


class TestAddCiYu : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opens();
    void fourCharacters_data();
    void fourCharacters();
    void emptyWord();
    void querySentAsTyped_data();
    void querySentAsTyped();
    void typedDuringSearch();
    void searchFails_data();
    void searchFails();
    void readingRows_data();
    void readingRows();
    void choiceAndBackChain();
    void cells_data();
    void cells();
    void handsOneItem_data();
    void handsOneItem();
    void unfilledWrongWordsEmptied();
    void sentenceWithoutWord_data();
    void sentenceWithoutWord();
    void storeFailureKeepsPanel();
    void storeSuccessLeaves();
    void itemRunsInDrill();

private:
    Face_L_Add_CiYu *open();
    void type(const QString &text);
    // One search that succeeds, from the first panel.
    void search(const QString &word, const StandInReply &answer);
    void closeTips(const QString &expected);
    Row handed() const;
    QString cellText(int k, const QString &field) const;
    // "h" for a character in the highlight colour, "." for a plain one.
    static QString marks(TextField *field);

    QPointer<Face_L_Add_CiYu> m_view;
    TestKeyboard *m_keyboard = nullptr;
    // Counts FunAddExam events, so a test can tell a refused hand-over from a repeated one; init
    // sets it back to 0.
    int m_handed = 0;
};

void TestAddCiYu::initTestCase()
{
    m_keyboard = initScreens(TestSupport::Device::Clock | TestSupport::Device::Keyboard).keyboard;
    QVERIFY(m_keyboard);
}

void TestAddCiYu::init()
{
    // Unlike the stage, the view is not set up here: each test calls open itself, which lets
    // fourCharacters activate the window first and itemRunsInDrill bring on another screen.
    setUpStage(ScreenHeight);
    m_service = TestSupport::startService(2000, true);
    QVERIFY(m_service);
    Show_Loading::FunInit(ScreenHeight);
    Var_Basic::User_Session = u"sess-7"_s;
    m_handed = 0;
}

void TestAddCiYu::cleanup()
{
    // The overlay and the exchanges must be over before the stage and the service go, or a late
    // reply would arrive during the teardown.
    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
    QVERIFY(TestSupport::endExchanges(WaitMs));
    tearDownStage(m_view);
    stopService();
}

Face_L_Add_CiYu *TestAddCiYu::open()
{
    auto *view = new Face_L_Add_CiYu;
    // The listener takes the place of the editor's owner and stores nothing; the store's result is
    // given by calling FunAddExamSuccess or FunAddExamFailure in the test.
    view->addEventListener(FaceEvent::FunAddExam, [this](Event &) { ++m_handed; });
    m_view = showScreen(view);
    return m_view;
}

// Adds at the caret without emptying the field, so a caller who wants to replace a word has to
// clear it first, as search does.
void TestAddCiYu::type(const QString &text)
{
    TextField *field = m_view->inputField();
    QVERIFY(field);
    field->setFocus();
    TestSupport::typeText(field, text);
}

void TestAddCiYu::search(const QString &word, const StandInReply &answer)
{
    // Set before the tap so that it is ready for the request.
    m_service->script(Search, answer);
    // After a step back the field still shows the last word. Searching for the same word then goes
    // straight to the button, as a user would, without touching the text.
    if (m_view->inputField()->text() != word) {
        m_view->inputField()->setText(QString());
        type(word);
    }
    QCOMPARE(m_view->str_Add_Words, word);
    tap(m_view->movie_SearchWords_Btn);
    // Waits for the overlay but leaves the panel to the caller: a word with several readings ends
    // on the reading panel, any other on the last one.
    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
}

// Reads the dialog's text before closing it, then waits until it is gone, because the editor
// clears fields and raises the keyboard on closing.
void TestAddCiYu::closeTips(const QString &expected)
{
    Face_Tips *dialog = shownTips(m_view);
    QVERIFY(dialog);
    QCOMPARE(dialog->str_Tips, expected);
    pressTipsButton(dialog, 0);
    QTRY_VERIFY(!shownTips(m_view));
}

Row TestAddCiYu::handed() const
{
    const AddExamRecord &record = *m_view->obj_AddExam;
    // An empty or doubled record comes back as a row that names its count, so a comparison fails
    // with that count instead of an index out of range.
    if (record.addexamnum != 1 || record.addexamword.size() != 1 || record.addexamoptions.size() != 1)
        return {u"<%1 rows>"_s.arg(record.addexamnum), {}, {}, 0, {}};
    return {record.addexamword[0], record.addexamwords[0], record.addexampinyin[0], record.addexamoptionsnum[0],
            record.addexamoptions[0]};
}

QString TestAddCiYu::cellText(int k, const QString &field) const
{
    auto *text = qobject_cast<TextField *>(m_view->part(u"mc_Step2.mc_Word%1"_s.arg(k))->findByPath(field));
    // The cast gives null for a wrong path as well as for a part of another type, and both read as
    // a marker that no test expects.
    return text ? text->text() : u"<missing>"_s;
}

QString TestAddCiYu::marks(TextField *field)
{
    QString line;
    // Colours are read per text unit. A colour that is neither of the two becomes "?", so it
    // cannot pass for a plain character.
    for (int i = 0; field && i < field->text().size(); ++i)
        line += field->colorAt(i) == Highlight ? u'h' : field->colorAt(i) == Plain ? u'.' : u'?';
    return line;
}

// --- the first panel ---------------------------------------------------------------

void TestAddCiYu::opens()
{
    open();
    QCOMPARE(m_view->panel(), Panel::Step1);
    QVERIFY(m_view->part(u"mc_Step1"_s)->isVisible());
    QVERIFY(!m_view->part(u"mc_Choose_Pinyin"_s)->isVisible());
    QVERIFY(!m_view->part(u"mc_Step2"_s)->isVisible());
    QCOMPARE(m_view->inputField()->text(), QString());
    // Opening the editor has to raise the keyboard by itself, without a tap on the field.
    QCOMPARE(m_keyboard->raisedField(), m_view->inputField());
    QCOMPARE(m_view->movie_SearchWords_Btn->y(), 140.0);
    QCOMPARE(m_view->movie_ChoosePinyin_Btn->y(), ScreenHeight - 210);
    QCOMPARE(m_view->movie_UpStep_Btn->y(), ScreenHeight - 320);
    QCOMPARE(m_view->movie_AddWords_Btn->y(), ScreenHeight - 210);
    // The three panels have a confirm button each, and the label must be set on all of them from
    // the start, not when their panel first shows.
    for (MovieClip *button : {m_view->movie_SearchWords_Btn.data(), m_view->movie_ChoosePinyin_Btn.data(),
                              m_view->movie_AddWords_Btn.data()})
        QCOMPARE(button->child<TextField>(u"txt_Name"_s)->text(), u"确 定"_s);
    // The back key leaves from here.
    m_key->press();
    QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
}

void TestAddCiYu::fourCharacters_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("caretAfter");
    QTest::newRow("four typed") << QString() << 0 << u"春夏秋冬"_s << false << u"春夏秋冬"_s << 4;
    // The limit is four text units: a change that would exceed it is taken back whole, and the
    // text before it returns.
    QTest::newRow("a fifth at the end") << u"春夏秋冬"_s << 4 << u"雪"_s << false << u"春夏秋冬"_s << 4;
    // The caret moves on with the refused character, 1 + 1 = 2, and stays there when the old text
    // is put back. At the end of the text it would be 5 and is held to the length, 4.
    QTest::newRow("a fifth in the middle") << u"春夏秋冬"_s << 1 << u"雪"_s << false << u"春夏秋冬"_s << 2;
    // Five units are not cut to four; nothing of the paste stays.
    QTest::newRow("five pasted into an empty field") << QString() << 0 << u"一二三四五"_s << true << QString() << 0;
    // One and three make exactly four, so the whole paste is kept and the caret ends behind it.
    QTest::newRow("three pasted after one") << u"大"_s << 1 << u"小多少"_s << true << u"大小多少"_s << 4;
    // An emoji takes two text units.
    QTest::newRow("two emoji") << QString() << 0 << u"😀😀"_s << false << u"😀😀"_s << 4;
    // 3 + 2 = 5 units, one too many. Cutting at four would leave half an emoji, so the old text
    // must come back whole.
    QTest::newRow("an emoji after three") << u"高兴啊"_s << 3 << u"😀"_s << false << u"高兴啊"_s << 3;
    QTest::newRow("markup and blanks") << QString() << 0 << u"<& >"_s << false << u"<& >"_s << 4;
}

void TestAddCiYu::fourCharacters()
{
    QFETCH(QString, before);
    QFETCH(int, caret);
    QFETCH(QString, typed);
    QFETCH(bool, pasted);
    QFETCH(QString, shown);
    QFETCH(int, caretAfter);
    // An active window, so that the field takes the focus.
    m_stage->show();
    m_stage->view()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_stage->view()));
    open();
    TextField *field = m_view->inputField();
    if (!before.isEmpty())
        type(before);
    QCOMPARE(m_view->str_Add_Words, before);
    field->setCaretIndex(caret);
    if (pasted) {
        // The commit string reaches the editor as one change, the way pasted text does, so the
        // limit is tried against all of it at once.
        QInputMethodEvent commit;
        commit.setCommitString(typed);
        QCoreApplication::sendEvent(field->editor(), &commit);
    } else {
        TestSupport::typeText(field, typed);
    }
    QCOMPARE(field->text(), shown);
    // The stored word must follow the corrected text, since the search sends this and not what was
    // typed.
    QCOMPARE(m_view->str_Add_Words, shown);
    QCOMPARE(field->caretIndex(), caretAfter);
    QVERIFY(field->hasFocus());
}

void TestAddCiYu::emptyWord()
{
    open();
    // Opening has already raised the keyboard once, so the test compares with this count to see
    // that closing the dialog raises it again.
    const int raised = m_keyboard->raiseCount();
    tap(m_view->movie_SearchWords_Btn);
    QVERIFY(!Show_Loading::isShown());
    closeTips(u"请输入词语"_s);
    QCOMPARE(m_keyboard->raiseCount(), raised + 1);
    QCOMPARE(m_keyboard->raisedField(), m_view->inputField());
    // The empty word is caught before the network: neither the overlay nor a request may appear.
    QVERIFY(m_service->requests(Search).isEmpty());
    QCOMPARE(m_view->panel(), Panel::Step1);
}

void TestAddCiYu::querySentAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("a word") << u"高兴"_s;
    // Neither the leading blank nor the inner one may be trimmed.
    QTest::newRow("blanks stay") << u" 高 兴"_s;
    QTest::newRow("markup") << u"a&<b"_s;
}

void TestAddCiYu::querySentAsTyped()
{
    QFETCH(QString, typed);
    open();
    // A refusal is enough, as the test is about the request and not about what the editor does
    // with a reply.
    m_service->script(Search, StandInReply::refused(u"no"_s));
    type(typed);
    tap(m_view->movie_SearchWords_Btn);
    QVERIFY(Show_Loading::isShown());
    QCOMPARE(Show_Loading::caption(), u"搜索词语中..."_s);
    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
    const QList<RecordedRequest> sent = m_service->requests(Search);
    QCOMPARE(sent.size(), 1);
    // The request has one field. The decoded value is compared here and the raw XML below, where
    // a&<b must stand as a&amp;&lt;b.
    QCOMPARE(TestSupport::fieldLines(sent.first()), QStringList{u"words="_s + typed});
    QVERIFY2(sent.first().rawXml.contains(u"<words>"_s + typed.toHtmlEscaped() + u"</words>"_s),
             qPrintable(sent.first().rawXml));
}

void TestAddCiYu::typedDuringSearch()
{
    open();
    // The delay keeps the request open long enough for another character to be typed under the
    // overlay.
    m_service->script(Search, reply(u"ɡāo,xìnɡ"_s, u"我很高兴。"_s, Wrong).delayed(200));
    type(u"高兴"_s);
    tap(m_view->movie_SearchWords_Btn);
    QVERIFY(Show_Loading::isShown());
    // With this character the field would read 高兴啊, three characters against two readings. The
    // editor has to go back to the word it sent.
    type(u"啊"_s);
    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
    // The readings are those of the word sent, and so is the item.
    QCOMPARE(m_view->panel(), Panel::Step2);
    QCOMPARE(m_view->str_Add_Words, u"高兴"_s);
    // The third cell; two characters use the cells 0 and 1.
    QVERIFY(!m_view->part(u"mc_Step2.mc_Word2"_s)->isVisible());
    tap(m_view->movie_AddWords_Btn);
    QCOMPARE(handed().word, u"高兴"_s);
    QCOMPARE(handed().pinyin, u"ɡāo,xìnɡ"_s);
    m_key->press();
    QCOMPARE(m_view->inputField()->text(), u"高兴"_s);
}

void TestAddCiYu::searchFails_data()
{
    QTest::addColumn<StandInReply>("answer");
    QTest::newRow("refused") << StandInReply::refused(u"no"_s);
    QTest::newRow("garbage") << StandInReply::garbage();
    QTest::newRow("dropped") << StandInReply::dropConnection();
    // A reply that succeeds but holds no item gives no readings, so it counts as a failure too.
    QTest::newRow("no item") << StandInReply::success();
    // Readings are paired with characters by order: one short would put
    // readings under the wrong characters.
    QTest::newRow("fewer readings than characters") << reply(u"ɡāo"_s, u"我很高兴。"_s, Wrong);
    // The comma comes first, so the first character's reading is empty although the number of
    // parts is right.
    QTest::newRow("an empty reading") << reply(u",xìnɡ"_s, u"我很高兴。"_s, Wrong);
    // A bar with nothing on either side splits into empty readings, which leaves the second
    // character with none.
    QTest::newRow("only bars") << reply(u"ɡāo,|"_s, u"我很高兴。"_s, Wrong);
}

void TestAddCiYu::searchFails()
{
    QFETCH(StandInReply, answer);
    open();
    m_service->script(Search, answer);
    type(u"高兴"_s);
    tap(m_view->movie_SearchWords_Btn);
    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
    QCOMPARE(m_view->panel(), Panel::Step1);
    // The word stays until the dialog closes.
    QCOMPARE(m_view->inputField()->text(), u"高兴"_s);
    const int raised = m_keyboard->raiseCount();
    closeTips(u"搜索字失败"_s);
    // The word is cleared on closing the dialog, not when the reply fails, so the user can still
    // see which word was looked up.
    QCOMPARE(m_view->str_Add_Words, QString());
    QCOMPARE(m_view->inputField()->text(), QString());
    QCOMPARE(m_keyboard->raiseCount(), raised + 1);
    QCOMPARE(m_keyboard->raisedField(), m_view->inputField());
    QCOMPARE(m_handed, 0);
    // A later search works.
    search(u"高兴"_s, reply(u"ɡāo,xìnɡ"_s, u"我很高兴。"_s, Wrong));
    QCOMPARE(m_view->panel(), Panel::Step2);
}

// --- the reading panel -------------------------------------------------------------

void TestAddCiYu::readingRows_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("pinyin");
    QTest::addColumn<QList<int>>("rowOf");     // the characters with a row
    QTest::addColumn<QList<double>>("tops");
    // A row with two readings is 100 high, one with three or four 160, and one with five 220. The
    // tops are the sums of the heights above: 0, 160, 160 + 160 = 320.
    QTest::addColumn<QList<double>>("heights");
    QTest::addColumn<QStringList>("rowMarks"); // highlighted characters per row
    QTest::addColumn<QStringList>("rowCells"); // shown cells per row
    // 大 has one reading and gets no row, so the row for 了 follows directly at 100 with no gap for
    // it.
    QTest::newRow("first and third of three") << u"长大了"_s << u"chánɡ|zhǎnɡ,dà,le|liǎo"_s << QList<int>{0, 2}
                                              << QList<double>{0, 100} << QList<double>{100, 100}
                                              << QStringList{u"h.."_s, u"..h"_s}
                                              << QStringList{u"1100"_s, u"1100"_s};
    // Characters are highlighted by what they are, not by place, so both 看 light up in both rows;
    // the rows still choose their readings separately.
    QTest::newRow("one character twice") << u"看看"_s << u"kàn|kān,kàn|kān"_s << QList<int>{0, 1}
                                         << QList<double>{0, 100} << QList<double>{100, 100}
                                         << QStringList{u"hh"_s, u"hh"_s} << QStringList{u"1100"_s, u"1100"_s};
    // Five readings add to the row's height, yet four cells show: the fifth reading has no cell.
    QTest::newRow("three, four and five readings") << u"一二三"_s << u"a|b|c,d|e|f|g,h|i|j|k|l"_s
                                                   << QList<int>{0, 1, 2} << QList<double>{0, 160, 320}
                                                   << QList<double>{160, 160, 220}
                                                   << QStringList{u"h.."_s, u".h."_s, u"..h"_s}
                                                   << QStringList{u"1110"_s, u"1111"_s, u"1111"_s};
}

void TestAddCiYu::readingRows()
{
    QFETCH(QString, word);
    QFETCH(QString, pinyin);
    QFETCH(QList<int>, rowOf);
    QFETCH(QList<double>, tops);
    QFETCH(QList<double>, heights);
    QFETCH(QStringList, rowMarks);
    QFETCH(QStringList, rowCells);
    open();
    search(word, reply(pinyin, QString(), Wrong));
    QCOMPARE(m_view->panel(), Panel::ChoosePinyin);
    QVERIFY(m_view->boo_HasDuoYin);
    QVERIFY(!m_view->part(u"mc_Step1"_s)->isVisible());
    QVERIFY(m_view->part(u"mc_Choose_Pinyin"_s)->isVisible());
    QVERIFY(!m_view->part(u"mc_Step2"_s)->isVisible());
    // There is an entry for every character, also for those with one reading and no row, so the
    // index is the character's place in the word.
    QCOMPARE(m_view->arr_Add_Pinyin_NowChoose, QList<int>(word.size(), 0));
    const QList<QPointer<DisplayObject>> rows = m_view->arr_ChoosePinyin_Movie;
    QCOMPARE(rows.size(), word.size());
    QList<double> shownTops, shownHeights;
    QStringList shownMarks, shownCells;
    for (int k = 0; k < rows.size(); ++k) {
        // The rows are indexed by character as well, with null where there is nothing to choose.
        // Code that walks this list must allow for the gaps.
        QCOMPARE(bool(rows[k]), rowOf.contains(k));
        if (!rows[k])
            continue;
        DisplayObject *row = rows[k];
        QCOMPARE(row->parentObject(), m_view->part(u"mc_Choose_Pinyin.mc_Show"_s));
        shownTops << row->y();
        shownHeights << qRound(row->childByName(u"mc_Back"_s)->height());
        auto *words = row->child<TextField>(u"txt_Words"_s);
        QCOMPARE(words->text(), word);
        // Centred in its row.
        QCOMPARE(words->y() * 2 + words->fieldHeight(), shownHeights.last());
        shownMarks << marks(words);
        QString cells;
        for (int m = 0; m < 4; ++m)
            cells += row->childByName(u"mc_Pinyin%1"_s.arg(m))->isVisible() ? u'1' : u'0';
        shownCells << cells;
        // The first reading is chosen.
        auto *first = qobject_cast<MovieClip *>(row->findByPath(u"mc_Pinyin0.mc_Back"_s));
        // Frame 2 is the look of a chosen reading and frame 1 that of the others.
        QCOMPARE(first->currentFrame(), 2);
        QCOMPARE(qobject_cast<MovieClip *>(row->findByPath(u"mc_Pinyin1.mc_Back"_s))->currentFrame(), 1);
        auto *text = qobject_cast<TextField *>(row->findByPath(u"mc_Pinyin0.txt_Pinyin"_s));
        QCOMPARE(text->text(), m_view->arr_Add_Pinyin[k][0]);
        QCOMPARE(text->color(), Highlight);
    }
    QCOMPARE(shownTops, tops);
    QCOMPARE(shownHeights, heights);
    QCOMPARE(shownMarks, rowMarks);
    QCOMPARE(shownCells, rowCells);

    // Only the first four readings can be chosen.
    const int last = rowOf.last();
    tap(rows[last]->childByName(u"mc_Pinyin1"_s));
    QCOMPARE(m_view->arr_Add_Pinyin_NowChoose[last], 1);
    QCOMPARE(m_view->arr_Add_Pinyin_NowChoose[rowOf.first()], 0);
    QCOMPARE(qobject_cast<MovieClip *>(rows[last]->findByPath(u"mc_Pinyin1.mc_Back"_s))->currentFrame(), 2);
    QCOMPARE(qobject_cast<MovieClip *>(rows[last]->findByPath(u"mc_Pinyin0.mc_Back"_s))->currentFrame(), 1);
    QCOMPARE(qobject_cast<TextField *>(rows[last]->findByPath(u"mc_Pinyin0.txt_Pinyin"_s))->color(), Plain);
}

void TestAddCiYu::choiceAndBackChain()
{
    open();
    search(u"长大了"_s, reply(u"chánɡ|zhǎnɡ,dà,le|liǎo"_s, u"他长大了。"_s, Wrong));
    // Picks liǎo, so entry 2 of the choices becomes 1.
    tap(m_view->arr_ChoosePinyin_Movie[2]->childByName(u"mc_Pinyin1"_s));
    // Back to the first panel and on again with the same choices.
    m_key->press();
    QCOMPARE(m_view->panel(), Panel::Step1);
    // Retried because the rows may go after the key press has returned. Left in place, they would
    // lie under the ones built next.
    QTRY_VERIFY(m_view->part(u"mc_Choose_Pinyin.mc_Show"_s)->children().isEmpty());
    QCOMPARE(m_view->inputField()->text(), u"长大了"_s);
    QCOMPARE(m_keyboard->raisedField(), m_view->inputField());
    QCOMPARE(m_view->arr_Add_Pinyin_NowChoose, (QList<int>{0, 0, 1}));
    QVERIFY(m_events.isEmpty());

    // A new search starts over.
    search(u"长大了"_s, reply(u"chánɡ|zhǎnɡ,dà,le|liǎo"_s, u"他长大了。"_s, Wrong));
    QCOMPARE(m_view->arr_Add_Pinyin_NowChoose, (QList<int>{0, 0, 0}));
    tap(m_view->arr_ChoosePinyin_Movie[0]->childByName(u"mc_Pinyin1"_s));
    tap(m_view->movie_ChoosePinyin_Btn);
    QCOMPARE(m_view->panel(), Panel::Step2);
    QTRY_VERIFY(m_view->part(u"mc_Choose_Pinyin.mc_Show"_s)->children().isEmpty());
    // Choices {1, 0, 0} applied to the readings: the second of 长, the only one of 大 and the first
    // of 了.
    QCOMPARE(cellText(0, u"txt_Pinyin"_s), u"zhǎnɡ"_s);
    QCOMPARE(cellText(1, u"txt_Pinyin"_s), u"dà"_s);
    QCOMPARE(cellText(2, u"txt_Pinyin"_s), u"le"_s);

    // "上一步" rebuilds the rows with the choices kept.
    tap(m_view->movie_UpStep_Btn);
    QCOMPARE(m_view->panel(), Panel::ChoosePinyin);
    DisplayObject *row = m_view->arr_ChoosePinyin_Movie.value(0);
    QVERIFY(row);
    // The rows here are new objects, so the mark on the second reading must come from the stored
    // choices.
    QCOMPARE(qobject_cast<MovieClip *>(row->findByPath(u"mc_Pinyin1.mc_Back"_s))->currentFrame(), 2);
    tap(m_view->movie_ChoosePinyin_Btn);
    // The back key from the last panel too.
    m_key->press();
    QCOMPARE(m_view->panel(), Panel::ChoosePinyin);
    m_key->press();
    QCOMPARE(m_view->panel(), Panel::Step1);
    m_key->press();
    QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
}

// --- the last panel ----------------------------------------------------------------

void TestAddCiYu::cells_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("pinyin");
    QTest::addColumn<QStringList>("characters");
    // Cells are 120 apart and centred on 320: n cells start at 320 - 60 * (n - 1), so two start at
    // 260 and four at 140.
    QTest::addColumn<QList<double>>("xs");
    // Null means that the reply's readings are stored unchanged.
    QTest::addColumn<QString>("stored");
    QTest::newRow("one") << u"日"_s << u"rì"_s << QStringList{u"日"_s} << QList<double>{320} << QString();
    QTest::newRow("two") << u"高兴"_s << u"ɡāo,xìnɡ"_s << QStringList{u"高"_s, u"兴"_s} << QList<double>{260, 380} << QString();
    QTest::newRow("three") << u"向日葵"_s << u"xiànɡ,rì,kuí"_s << QStringList{u"向"_s, u"日"_s, u"葵"_s}
                           << QList<double>{200, 320, 440} << QString();
    QTest::newRow("four") << u"五颜六色"_s << u"wǔ,yán,liù,sè"_s
                          << QStringList{u"五"_s, u"颜"_s, u"六"_s, u"色"_s} << QList<double>{140, 260, 380, 500} << QString();
    QTest::newRow("markup") << u"<&>"_s << u"a,b,c"_s << QStringList{u"<"_s, u"&"_s, u">"_s}
                            << QList<double>{200, 320, 440} << QString();
    // Readings past the word's characters belong to nothing.
    QTest::newRow("more readings than characters") << u"高兴"_s << u"ɡāo,xìnɡ,le"_s << QStringList{u"高"_s, u"兴"_s}
                                                   << QList<double>{260, 380} << u"ɡāo,xìnɡ"_s;
    // An emoji is one character, never split.
    QTest::newRow("emoji") << u"😀😀"_s << u"a,b"_s << QStringList{u"😀"_s, u"😀"_s} << QList<double>{260, 380} << QString();
}

void TestAddCiYu::cells()
{
    QFETCH(QString, word);
    QFETCH(QString, pinyin);
    QFETCH(QStringList, characters);
    QFETCH(QList<double>, xs);
    QFETCH(QString, stored);
    open();
    // The word serves as its own sentence, so the sentence check passes and every row can be
    // handed over.
    search(word, reply(pinyin, word, Wrong));
    // No character of several readings: straight to the last panel.
    QCOMPARE(m_view->panel(), Panel::Step2);
    QVERIFY(!m_view->boo_HasDuoYin);
    QVERIFY(m_view->arr_ChoosePinyin_Movie.isEmpty());
    QVERIFY(!m_view->part(u"mc_Step1"_s)->isVisible());
    QVERIFY(m_view->part(u"mc_Step2"_s)->isVisible());
    // Readings are paired with cells by order, so the same index serves both.
    const QStringList readings = pinyin.split(u',');
    QList<double> shownXs;
    QStringList shown;
    for (int k = 0; k < 4; ++k) {
        DisplayObject *cell = m_view->part(u"mc_Step2.mc_Word%1"_s.arg(k));
        QCOMPARE(cell->isVisible(), k < xs.size());
        if (!cell->isVisible())
            continue;
        shownXs << cell->x();
        shown << cellText(k, u"txt_Word"_s);
        QCOMPARE(cellText(k, u"txt_Pinyin"_s), readings[k]);
    }
    QCOMPARE(shownXs, xs);
    QCOMPARE(shown, characters);
    QCOMPARE(m_view->sentenceField()->text(), word);

    tap(m_view->movie_AddWords_Btn);
    QCOMPARE(m_handed, 1);
    QCOMPARE(handed().word, word);
    QCOMPARE(handed().pinyin, stored.isNull() ? pinyin : stored);
    // "上一步" goes back to the first panel.
    tap(m_view->movie_UpStep_Btn);
    // No reading panel was shown on the way here, so the step back passes over it.
    QCOMPARE(m_view->panel(), Panel::Step1);
    QCOMPARE(m_view->inputField()->text(), word);
}

void TestAddCiYu::handsOneItem_data()
{
    QTest::addColumn<QStringList>("options");    // of the reply
    QTest::addColumn<QString>("sentence");       // typed over the reply's; null keeps it
    QTest::addColumn<QStringList>("typed");      // into the wrong-word fields; null keeps them
    QTest::addColumn<QString>("ciyu");
    QTest::addColumn<QStringList>("stored");
    const QString given = u"我今天很高兴。"_s;
    QTest::newRow("as the search gave") << Wrong << QString() << QStringList() << given << Wrong;
    // The panel has three fields, but the fourth word of the reply is stored too, behind the three
    // that can be edited.
    QTest::newRow("more than three wrong words")
        << (Wrong + QStringList{u"告兴"_s}) << QString() << QStringList() << given
        << (Wrong + QStringList{u"告兴"_s});
    QTest::newRow("an empty sentence stores the word") << Wrong << u""_s << QStringList() << u"高兴"_s << Wrong;
    QTest::newRow("the word twice") << Wrong << u"高兴，真高兴！"_s << QStringList() << u"高兴，真高兴！"_s << Wrong;
    QTest::newRow("markup in the sentence") << Wrong << u"<b>高兴</b> & 快乐"_s << QStringList()
                                            << u"<b>高兴</b> & 快乐"_s << Wrong;
    // An emptied field is stored as an empty entry and not dropped, so the words after it keep
    // their places.
    QTest::newRow("edited and emptied wrong words")
        << Wrong << QString() << QStringList{u"搞星"_s, QString(), u"😀"_s} << given
        << QStringList{u"搞星"_s, QString(), u"😀"_s};
    // The three fields give three empty entries; the list does not shrink to nothing.
    QTest::newRow("no wrong words") << QStringList() << QString() << QStringList() << given
                                    << QStringList{QString(), QString(), QString()};
}

void TestAddCiYu::handsOneItem()
{
    QFETCH(QStringList, options);
    QFETCH(QString, sentence);
    QFETCH(QStringList, typed);
    QFETCH(QString, ciyu);
    QFETCH(QStringList, stored);
    open();
    search(u"高兴"_s, reply(u"ɡāo,xìnɡ"_s, u"我今天很高兴。"_s, options));
    QCOMPARE(m_view->sentenceField()->text(), u"我今天很高兴。"_s);
    // Past the end of the reply's list the expected text is empty, which covers the row without
    // wrong words.
    for (int j = 0; j < 3; ++j)
        QCOMPARE(m_view->optionField(j)->text(), options.value(j));
    if (!sentence.isNull())
        m_view->sentenceField()->setText(sentence);
    for (int j = 0; j < typed.size(); ++j)
        m_view->optionField(j)->setText(typed[j]);
    tap(m_view->movie_AddWords_Btn);
    QCOMPARE(m_handed, 1);
    QVERIFY(!shownTips(m_view));
    const Row row = handed();
    QCOMPARE(row.word, u"高兴"_s);
    QCOMPARE(row.ciyu, ciyu);
    QCOMPARE(row.pinyin, u"ɡāo,xìnɡ"_s);
    QCOMPARE(row.options, stored);
    // The number must match the list, empty entries included, as they travel as separate fields of
    // the record.
    QCOMPARE(row.optionsNum, int(stored.size()));
    // Handing over does not leave the panel; that waits for the answer about the store.
    QCOMPARE(m_view->panel(), Panel::Step2);
    QVERIFY(m_events.isEmpty());
}

void TestAddCiYu::unfilledWrongWordsEmptied()
{
    open();
    search(u"高兴"_s, reply(u"ɡāo,xìnɡ"_s, u"我很高兴。"_s, Wrong));
    m_key->press();
    // This word's reply has one wrong word: the other fields must not keep
    // the last word's.
    search(u"快乐"_s, reply(u"kuài,lè"_s, u"节日快乐！"_s, {u"块乐"_s}));
    QCOMPARE(m_view->optionField(0)->text(), u"块乐"_s);
    QCOMPARE(m_view->optionField(1)->text(), QString());
    QCOMPARE(m_view->optionField(2)->text(), QString());
    tap(m_view->movie_AddWords_Btn);
    // The fields left empty by the short reply are stored as empty entries, not as 高心 and 搞兴 from
    // the search before.
    QCOMPARE(handed().options, (QStringList{u"块乐"_s, QString(), QString()}));
    QCOMPARE(handed().ciyu, u"节日快乐！"_s);

    // Edits to the wrong words are lost on the way back and forth; an
    // edited sentence stays once the add button has been pressed.
    m_view->optionField(0)->setText(u"筷乐"_s);
    m_view->sentenceField()->setText(u"新年快乐"_s);
    tap(m_view->movie_AddWords_Btn);
    QCOMPARE(m_handed, 2);
    // Changed after the last hand-over, so this text is in no record and must be gone after the
    // next search.
    m_view->optionField(0)->setText(u"会丢"_s);
    m_key->press();
    QCOMPARE(m_view->panel(), Panel::Step1);
    // The word is still in the field and the reply set for 快乐 answers again, so its sentence and
    // wrong word must overwrite both edits.
    tap(m_view->movie_SearchWords_Btn);
    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
    // The repeated search replaces the sentence again.
    QCOMPARE(m_view->sentenceField()->text(), u"节日快乐！"_s);
    QCOMPARE(m_view->optionField(0)->text(), u"块乐"_s);
}

void TestAddCiYu::sentenceWithoutWord_data()
{
    QTest::addColumn<QString>("sentence");
    QTest::newRow("another word") << u"我很快乐。"_s;
    // The word has to occur in one piece: its characters with another one or a blank between them
    // do not count.
    QTest::newRow("the characters apart") << u"高了兴"_s;
    QTest::newRow("a blank inside") << u"我很高 兴。"_s;
}

void TestAddCiYu::sentenceWithoutWord()
{
    QFETCH(QString, sentence);
    open();
    search(u"高兴"_s, reply(u"ɡāo,xìnɡ"_s, u"我很高兴。"_s, Wrong));
    m_view->sentenceField()->setText(sentence);
    tap(m_view->movie_AddWords_Btn);
    QCOMPARE(m_handed, 0);
    // The check comes before the record is filled, so a refused sentence leaves no half-made item
    // behind.
    QCOMPARE(m_view->obj_AddExam->addexamnum, 0);
    closeTips(u"您输入的句子中不包含添加词语"_s);
    // Closing the dialog leads back to the sentence, the field to be corrected, and leaves its
    // text as typed.
    QCOMPARE(m_keyboard->raisedField(), m_view->sentenceField());
    QCOMPARE(m_view->panel(), Panel::Step2);
    QCOMPARE(m_view->sentenceField()->text(), sentence);
}

void TestAddCiYu::storeFailureKeepsPanel()
{
    open();
    search(u"高兴"_s, reply(u"ɡāo,xìnɡ"_s, u"我很高兴。"_s, Wrong));
    // An edit that differs from the reply, so the test can tell kept fields from fields filled
    // again.
    m_view->optionField(1)->setText(u"膏兴"_s);
    tap(m_view->movie_AddWords_Btn);
    QCOMPARE(m_handed, 1);
    m_view->FunAddExamFailure();
    closeTips(u"添加题目失败"_s);
    QCOMPARE(m_view->panel(), Panel::Step2);
    QCOMPARE(m_view->optionField(1)->text(), u"膏兴"_s);
    QCOMPARE(m_view->sentenceField()->text(), u"我很高兴。"_s);
    QVERIFY(m_events.isEmpty());
    // The back key works again after the dialog, and the item can be sent again.
    tap(m_view->movie_AddWords_Btn);
    QCOMPARE(m_handed, 2);
    // The record is built again from the fields: the edited second word stands between the two
    // unchanged ones, and there is still one row.
    QCOMPARE(handed().options, (QStringList{u"高星"_s, u"膏兴"_s, u"搞兴"_s}));
    m_key->press();
    QCOMPARE(m_view->panel(), Panel::Step1);
}

void TestAddCiYu::storeSuccessLeaves()
{
    open();
    search(u"高兴"_s, reply(u"ɡāo,xìnɡ"_s, u"我很高兴。"_s, Wrong));
    tap(m_view->movie_AddWords_Btn);
    // The editor leaves on this call and not on the tap, as the owner reports whether the item was
    // stored.
    m_view->FunAddExamSuccess();
    QCOMPARE(m_events, QStringList{FaceEvent::FunExit});
}

// The item as the service keeps it for the words drill: the word alone
// becomes an empty sentence, so the drill shows the readings in the boxes.
void TestAddCiYu::itemRunsInDrill()
{
    open();
    search(u"长大了"_s, reply(u"chánɡ|zhǎnɡ,dà,le|liǎo"_s, u"他长大了。"_s, Wrong));
    // Takes the second reading, so the drill can show that the choice and not the default was
    // stored.
    tap(m_view->arr_ChoosePinyin_Movie[0]->childByName(u"mc_Pinyin1"_s));
    tap(m_view->movie_ChoosePinyin_Btn);
    // With no sentence the record repeats the word in its place.
    m_view->sentenceField()->setText(QString());
    tap(m_view->movie_AddWords_Btn);
    const Row row = handed();
    QCOMPARE(row.ciyu, row.word);
    // The editor goes first, as the drill is shown on the same stage.
    m_view->FunRemove();

    // Mode 1 fills the boxes with readings and mode 0 offers words to choose from; the same item
    // has to work in both.
    for (const int mode : {1, 0}) {
        // The sentence is given empty here, the way the service keeps an item whose sentence is
        // the word alone.
        TestSupport::fillExam(7, {{row.word, QString(), row.pinyin, row.options.mid(0, 3), u"1"_s, u"1"_s}}, u"w"_s);
        Var_Language::L_CiYu_DoType = mode;
        QPointer<Face_L_CiYu> drill = showScreen(new Face_L_CiYu);
        if (mode == 1) {
            const QStringList readings{u"zhǎnɡ"_s, u"dà"_s, u"le"_s};
            for (int b = 0; b < 4; ++b) {
                DisplayObject *box = drill->wordBox(b);
                // The drill has four boxes, and a word of three characters must hide the last.
                QCOMPARE(box->isVisible(), b < 3);
                if (b < 3)
                    QCOMPARE(qobject_cast<TextField *>(box->findByPath(u"mc_Show.txt_Pinyin"_s))->text(), readings[b]);
            }
        } else {
            // The three wrong words and the right one.
            QCOMPARE(drill->arr_Exam_Options_Num.value(0), 4);
            QStringList offered = drill->arr_Exam_Options.value(0);
            // Both lists are sorted because this check is about which words are offered and not
            // about their order.
            offered.sort();
            QStringList expected = Wrong + QStringList{row.word};
            expected.sort();
            QCOMPARE(offered, expected);
        }
        drill->FunRemove();
    }
    // The mode is static and outlives this test, so it is put back to 0.
    Var_Language::L_CiYu_DoType = 0;
}

QUELVA_TEST_MAIN(TestAddCiYu)
#include "tst_add_ciyu.moc"
