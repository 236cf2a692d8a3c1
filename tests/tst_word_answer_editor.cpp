// The synonym and antonym editors against the stand-in service: the query on
// the wire, the rows and candidates they lay out, ticks, own candidates and
// their checks, the rows handed over, the back steps, failed searches and
// stores, replies that are odd, and the rows as their drill reads them.
#include "Language/AddExamRecord.h"
#include "Language/Face/Face_L_Add_FanYi.h"
#include "Language/Face/Face_L_Add_JinYi.h"
#include "Language/Face/DrillView.h"
#include "Language/Face/WordPairDrill.h"
#include "Platform/BackKey.h"
#include "Platform/Keyboard.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/Var_Basic.h"
#include "standin/StandInService.h"
#include "support/ScreenFixture.h"
#include "support/Settle.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Heights checked below follow from this number: the step 2 background is 960 - 80 = 880 high and
// the list's mask 960 - 360 = 600.
constexpr double ShowHeight = 960;
const QString Synonyms = u"jinyi"_s;
const QString Antonyms = u"fanyi"_s;

// The synonym editor's search goes out under the antonym tag and the other
// way round: the service files them so.
QString tagOf(const QString &kind)
{
    return kind == Synonyms ? u"user.DX_SearchAntonym"_s : u"user.DX_SearchSynonym"_s;
}

// Fills the "%1" of the checks' tips, so one table serves both editors: 添加%1已存在 becomes 添加近义词已存在
// for synonyms and 添加反义词已存在 for antonyms.
QString nounOf(const QString &kind)
{
    return kind == Synonyms ? u"近义词"_s : u"反义词"_s;
}

// Builds one item of the service's reply. Word and candidates are escaped, so <快> travels as text
// and not as an element. An empty word still gives an empty ciyu element; an item with no such
// element at all has to be written by hand, as oddReplies does.
QString item(const QString &word, const QStringList &candidates)
{
    QString xml = u"<item><ciyu>"_s + word.toHtmlEscaped() + u"</ciyu>"_s;
    for (const QString &candidate : candidates)
        xml += u"<word>"_s + candidate.toHtmlEscaped() + u"</word>"_s;
    return xml + u"</item>"_s;
}

// 高兴 with three candidates and 美丽 with none.
QString twoWords()
{
    return item(u"高兴"_s, {u"快乐"_s, u"愉快"_s, u"开心"_s}) + item(u"美丽"_s, {});
}

// "ciyu:word:pinyin:options" of every row.
QStringList rows(const AddExamRecord &record)
{
    // The last part adds the options count to the size of the options list, so a 0 there covers
    // both columns at once. value(i) gives an empty text or 0 past the end, so a list that is too
    // short shows up as a failed comparison and not as a crash. Example: 高兴 with 愉快 ticked reads
    // "高兴:愉快::0".
    QStringList texts;
    for (int i = 0; i < record.addexamnum; ++i)
        texts << u"%1:%2:%3:%4"_s.arg(record.addexamwords.value(i), record.addexamword.value(i),
                                      record.addexampinyin.value(i))
                     .arg(record.addexamoptionsnum.value(i) + record.addexamoptions.value(i).size());
    return texts;
}

// A missing button or text field gives "<missing>", so the caller's comparison fails with a
// readable text instead of following a null pointer.
QString caption(const MovieClip *button)
{
    const auto *name = button ? button->child<TextField>(u"txt_Name"_s) : nullptr;
    return name ? name->text() : u"<missing>"_s;
}

} // namespace

// The tests play the editor's host themselves: they count the rows handed over and call
// FunAddExamFailure or FunAddExamSuccess by hand. Nothing else answers a hand-over, so an editor
// stays at step 2 after 确定 until a test replies.
class TestWordAnswerEditor : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opens_data();
    void opens();
    void query_data();
    void query();
    void listLayout();
    void fiveCandidates();
    void ticks();
    void ownCandidateAndConfirm_data();
    void ownCandidateAndConfirm();
    void rebuiltListKeepsItsOffset();
    void ownCandidateChecks_data();
    void ownCandidateChecks();
    void backSteps();
    void leavingStep2ClosesThePanel();
    void searchAgainDropsChoices();
    void searchFailure_data();
    void searchFailure();
    void storeFailureKeepsState();
    void storeSuccessLeaves();
    void oddReplies_data();
    void oddReplies();
    void rowsRunInTheirDrill_data();
    void rowsRunInTheirDrill();

private:
    // Has to come before reach(), which picks the reply's tag from the kind remembered here.
    WordAnswerEditor *open(const QString &kind = Synonyms);
    // Types and taps "下一步"; the reply is whatever the service was given.
    void search(const QString &typed);
    // Scripts the reply, searches and waits for step 2.
    bool reach(const QString &items, const QString &typed = u"高兴 美丽"_s);
    // Polls for up to ten seconds. On a timeout the macro marks the test as failed but returns
    // from this helper alone, so the caller runs on.
    void waitIdle() { QTRY_COMPARE_WITH_TIMEOUT(Ass_Android_Back::int_Android_Status, 1, 10000); }
    void openPanel(int row) { tap(m_editor->rowOf(row)->childByName(u"mc_AddBtn"_s)); }
    // Presses the panel's 确定 without checking the outcome, because ownCandidateChecks also uses it
    // for texts that are refused.
    void addOwn(int row, const QString &typed);
    // Taps the button whether it is enabled or not; oddReplies relies on that to show that a
    // disabled button hands nothing over.
    void confirm() { tap(m_editor->movie_YesBtn); }
    QPointF candidatePos(int i, int j) const { return m_editor->candidateOf(i, j)->pos(); }
    // Frame 1 is a ticked candidate and frame 2 an unticked one. Candidates arrive ticked, so the
    // first tap on one takes its tick away.
    int tick(int i, int j) const { return m_editor->candidateOf(i, j)->currentFrame(); }
    // The mark shows on a row without a ticked candidate, be it that the row has none at all or
    // that the last tick was taken off.
    bool warned(int i) const { return m_editor->rowOf(i)->childByName(u"mc_Tips"_s)->isVisible(); }

    TestKeyboard *m_keyboard = nullptr;
    // Turns null by itself when the editor is deleted, so cleanup() does not pass on a dangling
    // pointer.
    QPointer<WordAnswerEditor> m_editor;
    QString m_kind;
    // Counts FunAddExam events. QtTest runs the test functions on one object, so init() has to set
    // it back to 0 each time.
    int m_handed = 0;
};

// Runs once before the tests. If a check fails here QtTest skips the test functions, so none of
// them meets a null keyboard.
void TestWordAnswerEditor::initTestCase()
{
    const TestSupport::TestDevices devices = initScreens(TestSupport::Device::Keyboard);
    QVERIFY(devices.ok);
    m_keyboard = devices.keyboard;
    QVERIFY(m_keyboard);
}

// Runs before each test function and again before each row of its data, so a row finds a fresh
// stage and a fresh service.
void TestWordAnswerEditor::init()
{
    setUpStage(ShowHeight);
    Show_Loading::FunInit(ShowHeight);
    QVERIFY(startService());
    // A session is set on purpose: query() then shows that the search leaves it out although there
    // is one to send.
    Var_Basic::User_Session = u"sess-wa"_s;
    Var_Basic::User_HasLoader_InOtherPlace = 0;
    m_handed = 0;
}

// The status must be back at 1 before anything is taken down. The service is stopped last, so it
// is still there while the editor is removed.
void TestWordAnswerEditor::cleanup()
{
    waitIdle();
    Show_Loading::FunRemove();
    tearDownStage(m_editor);
    stopService();
}

WordAnswerEditor *TestWordAnswerEditor::open(const QString &kind)
{
    m_kind = kind;
    if (kind == Synonyms)
        m_editor = new Face_L_Add_JinYi;
    else
        m_editor = new Face_L_Add_FanYi;
    // The listener is attached before the editor is shown, so no hand-over can slip past the
    // count. It only counts; the record itself is read from obj_AddExam by the tests.
    m_editor->addEventListener(FaceEvent::FunAddExam, [this](Event &) { ++m_handed; });
    showScreen(m_editor.data());
    return m_editor;
}

// setText replaces what the field held, so a second search does not append to the first. The tap
// returns before the reply is handled, which lets callers look at the state in between.
void TestWordAnswerEditor::search(const QString &typed)
{
    m_editor->inputField()->setText(typed);
    tap(m_editor->movie_NextBtn);
}

// Returns a bool because the QtTest macros leave by a plain return and so need a void function.
// Callers wrap it in QVERIFY, which ends the test itself when step 2 is not reached.
bool TestWordAnswerEditor::reach(const QString &items, const QString &typed)
{
    // The reply is scripted before the tap, so it is in place when the request arrives.
    m_service->scriptOnce(tagOf(m_kind), StandInReply::success(items));
    search(typed);
    if (!QTest::qWaitFor([this] { return m_editor->currentStep() == 2; }, 10000))
        return false;
    // Reaching step 2 is not enough: the loading display must be gone by then too.
    return !Show_Loading::isShown();
}

void TestWordAnswerEditor::addOwn(int row, const QString &typed)
{
    openPanel(row);
    // A failure here leaves addOwn alone; the calling test goes on and fails at its own checks.
    QVERIFY(m_editor->panelOpen());
    m_editor->panelInput()->setText(typed);
    tap(m_editor->panel()->childByName(u"btn_Yes"_s));
}

void TestWordAnswerEditor::opens_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("title");
    QTest::newRow("synonyms") << Synonyms << u"添加近义词"_s;
    QTest::newRow("antonyms") << Antonyms << u"添加反义词"_s;
}

// Checks the state before the first tap: step 1 shown, step 2 and its panel hidden, and the
// keyboard already raised for the empty input field.
void TestWordAnswerEditor::opens()
{
    QFETCH(QString, kind);
    QFETCH(QString, title);
    open(kind);
    QCOMPARE(m_editor->sprite_Top->str_Title_Name, title);
    QCOMPARE(m_editor->sprite_Top->int_Left_BtnType, 2);
    QCOMPARE(m_editor->sprite_Top->str_Right_BtnName, QString());
    QCOMPARE(m_editor->currentStep(), 1);
    QVERIFY(m_editor->part(u"mc_Step1"_s)->isVisible());
    QVERIFY(!m_editor->part(u"mc_Step2"_s)->isVisible());
    QVERIFY(!m_editor->panel()->isVisible());
    QCOMPARE(m_editor->part(u"mc_Step2.mc_AddWords.mc_Back"_s)->height(), ShowHeight - 80);
    QCOMPARE(m_editor->inputField()->text(), QString());
    QCOMPARE(m_keyboard->raisedField(), m_editor->inputField());
    QCOMPARE(caption(m_editor->movie_NextBtn), u"下一步"_s);
    QCOMPARE(caption(m_editor->movie_UpBtn), u"上一步"_s);
    QCOMPARE(caption(m_editor->movie_YesBtn), u"确定"_s);
}

// Each blank turns into one comma and nothing is merged or trimmed, so two blanks give ",," with
// an empty piece between. The ideographic blank is no separator and stays inside its piece.
void TestWordAnswerEditor::query_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent"); // the ciyu field; "<none>" nothing is sent
    QTest::addColumn<QString>("onWire"); // inside <ciyu>, "" not checked
    QTest::newRow("one blank") << Synonyms << u"高兴 快乐"_s << u"高兴,快乐"_s << QString();
    QTest::newRow("antonyms' tag") << Antonyms << u"高兴 快乐"_s << u"高兴,快乐"_s << QString();
    QTest::newRow("two blanks") << Synonyms << u"高兴  快乐"_s << u"高兴,,快乐"_s << QString();
    QTest::newRow("an ideographic blank keeps one piece") << Synonyms << u"高兴　快乐"_s << u"高兴　快乐"_s
                                                          << QString();
    // A lone blank is not an empty text: it becomes "," and is sent. Compare the last row, where
    // nothing was typed and the search stops with a tip.
    QTest::newRow("one blank alone") << Antonyms << u" "_s << u","_s << QString();
    // "sent" is the field after the service has decoded it, "onWire" the raw text of the request.
    // They differ just where characters have to be escaped.
    QTest::newRow("& and < escaped") << Synonyms << u"高&兴 <快>"_s << u"高&兴,<快>"_s
                                     << u"高&amp;兴,&lt;快&gt;"_s;
    QTest::newRow("emoji") << Antonyms << u"开心😀"_s << u"开心😀"_s << QString();
    QTest::newRow("empty") << Synonyms << QString() << u"<none>"_s << QString();
}

void TestWordAnswerEditor::query()
{
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    QFETCH(QString, onWire);
    open(kind);
    // Scripted for the empty row as well, so a request sent by mistake would be answered and then
    // seen in tags().
    m_service->script(tagOf(kind), StandInReply::success());
    search(typed);
    if (sent == u"<none>"_s) {
        QCOMPARE(m_editor->tipsField()->text(), u"添加词语不能为空"_s);
        QVERIFY(!Show_Loading::isShown());
        // Gives a request that might be under way the time to arrive; without this the check for
        // no tags could pass too early.
        QVERIFY(TestSupport::settle());
        QCOMPARE(m_service->tags(), QStringList());
        QCOMPARE(m_editor->currentStep(), 1);
        return;
    }
    // Has to be checked straight after the tap, before the event loop runs and the reply takes the
    // display away again.
    QVERIFY(Show_Loading::isShown());
    QCOMPARE(Show_Loading::caption(), u"搜索词语..."_s);
    // The scripted success carries no items, and the editor still moves on to step 2.
    QTRY_COMPARE_WITH_TIMEOUT(m_editor->currentStep(), 2, 10000);
    QVERIFY(!Show_Loading::isShown());
    const QList<RecordedRequest> requests = m_service->requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.at(0).tag, tagOf(kind));
    // One field and no session.
    QCOMPARE(requests.at(0).fields.size(), 1);
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(requests.at(0).fields.at(0), (QPair<QString, QString>{u"ciyu"_s, sent}));
    if (!onWire.isEmpty())
        QVERIFY2(requests.at(0).rawXml.contains(u"<ciyu>"_s + onWire + u"</ciyu>"_s), qPrintable(requests.at(0).rawXml));
}

void TestWordAnswerEditor::listLayout()
{
    open();
    QVERIFY(reach(twoWords()));
    QCOMPARE(m_editor->int_Words_Num, 2);
    QCOMPARE(m_editor->arr_Words, (QStringList{u"高兴"_s, u"美丽"_s}));
    DisplayObject *first = m_editor->rowOf(0);
    DisplayObject *second = m_editor->rowOf(1);
    QVERIFY(first && second);
    QCOMPARE(first->parentObject(), m_editor->listClip());
    QCOMPARE(first->y(), 0.0);
    QCOMPARE(first->childByName(u"mc_Back"_s)->height(), 145.0);
    // Rows are stacked without a gap: the second starts where the first, 145 high, ends.
    QCOMPARE(second->y(), 145.0);
    QCOMPARE(second->childByName(u"mc_Back"_s)->height(), 90.0);
    // Marks, add button and word centred on the row's height.
    QCOMPARE(first->childByName(u"mc_Title"_s)->y(), 145.0 / 2 - 32);
    QCOMPARE(first->childByName(u"mc_AddBtn"_s)->y(), 145.0 / 2);
    QCOMPARE(first->child<TextField>(u"txt_Words"_s)->y(), 145.0 / 2 - 16);
    QCOMPARE(first->child<TextField>(u"txt_Words"_s)->text(), u"高兴"_s);
    QCOMPARE(second->child<TextField>(u"txt_Words"_s)->text(), u"美丽"_s);
    QCOMPARE(candidatePos(0, 0), QPointF(340, 45));
    QCOMPARE(candidatePos(0, 1), QPointF(490, 45));
    // The third candidate opens the second line: back to x 340, and y 45 + 55 = 100.
    QCOMPARE(candidatePos(0, 2), QPointF(340, 100));
    QCOMPARE(m_editor->candidateOf(0, 2)->child<TextField>(u"txt_Words"_s)->text(), u"开心"_s);
    // Asking for a candidate that does not exist gives null, which other tests use to show that
    // nothing was added.
    QCOMPARE(m_editor->candidateOf(1, 0), nullptr);
    for (int j = 0; j < 3; ++j)
        QCOMPARE(tick(0, j), 1);
    QVERIFY(!warned(0));
    QVERIFY(warned(1));
    QCOMPARE(m_editor->listMask()->height(), ShowHeight - 360);
    // The list's background covers both rows: 145 + 90 = 235.
    QCOMPARE(m_editor->listClip()->childByName(u"mc_Back"_s)->height(), 235.0);
    // Frame 3 is the disabled look, frame 1 the enabled one. 美丽 has nothing ticked, and one such
    // row is enough to disable the button.
    QCOMPARE(m_editor->movie_YesBtn->currentFrame(), 3);
    // Disabled: neither the press look nor a hand-over.
    m_stage->pointerDown(m_editor->movie_YesBtn->localToStage(m_editor->movie_YesBtn->bounds().center()));
    QCOMPARE(m_editor->movie_YesBtn->currentFrame(), 3);
    // Press and release are sent apart, and not through tap(), so the frame can be checked while
    // the pointer is down.
    m_stage->pointerUp(m_editor->movie_YesBtn->localToStage(m_editor->movie_YesBtn->bounds().center()));
    QCOMPARE(m_handed, 0);
    QCOMPARE(m_editor->movie_YesBtn->currentFrame(), 3);
}

// An odd count leaves its last line half full. Five candidates need three lines: the row is 90 + 2
// * 55 = 200 high and the fifth candidate stands at y 45 + 2 * 55 = 155.
void TestWordAnswerEditor::fiveCandidates()
{
    open(Antonyms);
    QVERIFY(reach(item(u"大"_s, {u"小"_s, u"微"_s, u"细"_s, u"少"_s, u"短"_s}) + item(u"多"_s, {u"少"_s})));
    QCOMPARE(m_editor->rowOf(0)->childByName(u"mc_Back"_s)->height(), 200.0);
    QCOMPARE(candidatePos(0, 4), QPointF(340, 155));
    QCOMPARE(m_editor->rowOf(1)->y(), 200.0);
    QCOMPARE(m_editor->movie_YesBtn->currentFrame(), 1);
}

// 确定 is enabled while each row has at least one tick. The steps take the ticks away until both
// rows warn and then give them back one by one, with the button's frame checked on the way.
void TestWordAnswerEditor::ticks()
{
    open();
    QVERIFY(reach(item(u"高兴"_s, {u"快乐"_s, u"愉快"_s}) + item(u"美丽"_s, {u"漂亮"_s})));
    QCOMPARE(m_editor->movie_YesBtn->currentFrame(), 1);
    tap(m_editor->candidateOf(0, 0));
    QCOMPARE(tick(0, 0), 2);
    QVERIFY(!warned(0));
    // 愉快 is still ticked, so losing 快乐 costs the row nothing.
    QCOMPARE(m_editor->movie_YesBtn->currentFrame(), 1);
    tap(m_editor->candidateOf(0, 1));
    QVERIFY(warned(0));
    QCOMPARE(m_editor->movie_YesBtn->currentFrame(), 3);
    tap(m_editor->candidateOf(1, 0));
    QVERIFY(warned(1));
    // One word ticked again is not enough while the other shows its mark.
    tap(m_editor->candidateOf(0, 1));
    QCOMPARE(tick(0, 1), 1);
    QVERIFY(!warned(0));
    QCOMPARE(m_editor->movie_YesBtn->currentFrame(), 3);
    tap(m_editor->candidateOf(1, 0));
    QCOMPARE(m_editor->movie_YesBtn->currentFrame(), 1);
    confirm();
    QCOMPARE(m_handed, 1);
    // The unticked 快乐 is left out of the record; a single remaining candidate stands without a
    // bar.
    QCOMPARE(rows(*m_editor->obj_AddExam), (QStringList{u"高兴:愉快::0"_s, u"美丽:漂亮::0"_s}));
}

void TestWordAnswerEditor::ownCandidateAndConfirm_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("synonyms") << Synonyms;
    QTest::newRow("antonyms") << Antonyms;
}

// Follows one own candidate from the panel into the record, starting from a row that had none and
// so kept 确定 disabled.
void TestWordAnswerEditor::ownCandidateAndConfirm()
{
    QFETCH(QString, kind);
    open(kind);
    QVERIFY(reach(twoWords()));
    // Read before the panel opens, since taking the new candidate lays the list out again.
    const double offset = m_editor->listClip()->y();
    openPanel(1);
    QVERIFY(m_editor->panel()->isVisible());
    // Holds the row the panel was opened for, counted from 0.
    QCOMPARE(m_editor->int_AddWords_Num, 1);
    QCOMPARE(m_keyboard->raisedField(), m_editor->panelInput());
    m_editor->panelInput()->setText(u"漂亮"_s);
    tap(m_editor->panel()->childByName(u"btn_Yes"_s));
    QVERIFY(!m_editor->panelOpen());
    QVERIFY(!m_editor->panel()->isVisible());
    QCOMPARE(m_editor->listClip()->y(), offset);
    QCOMPARE(candidatePos(1, 0), QPointF(340, 45));
    QCOMPARE(m_editor->candidateOf(1, 0)->child<TextField>(u"txt_Words"_s)->text(), u"漂亮"_s);
    // An own candidate arrives ticked. That takes the row's mark away and, as 高兴 has its ticks,
    // enables 确定.
    QCOMPARE(tick(1, 0), 1);
    QVERIFY(!warned(1));
    QCOMPARE(m_editor->movie_YesBtn->currentFrame(), 1);
    tap(m_editor->candidateOf(0, 1));
    QCOMPARE(tick(0, 1), 2);
    confirm();
    QCOMPARE(m_handed, 1);
    const AddExamRecord &record = *m_editor->obj_AddExam;
    QCOMPARE(record.addexamnum, 2);
    QCOMPARE(record.addexamwords, (QStringList{u"高兴"_s, u"美丽"_s}));
    // Ticked candidates are joined with bars in their order on screen: without 愉快 the first row
    // gives "快乐|开心".
    QCOMPARE(record.addexamword, (QStringList{u"快乐|开心"_s, u"漂亮"_s}));
    // Pinyin, option counts and options hold nothing here but still get one entry per row, so the
    // record's lists stay equally long.
    QCOMPARE(record.addexampinyin, (QStringList{QString(), QString()}));
    QCOMPARE(record.addexamoptionsnum, (QList<int>{0, 0}));
    QCOMPARE(record.addexamoptions, (QList<QStringList>{{}, {}}));
    // Handed over, the editor stays as it was until the host answers.
    QCOMPARE(m_editor->currentStep(), 2);
    QCOMPARE(m_events, QStringList());
}

// The previous test compares the offset of a list that was never moved, where a jump back to the
// start would go unnoticed. Here the list is moved first.
void TestWordAnswerEditor::rebuiltListKeepsItsOffset()
{
    open(Synonyms);
    // Taller than its window, so it can stand scrolled.
    QString reply = twoWords();
    // The two words take 235, and twelve rows with one candidate each add 12 * 90 = 1080. That
    // makes 1315, well above the window of 600.
    for (int i = 0; i < 12; ++i)
        reply += item(u"词%1"_s.arg(i), {u"语%1"_s.arg(i)});
    QVERIFY(reach(reply));
    m_editor->listClip()->setY(m_editor->listClip()->y() - 40);
    const double offset = m_editor->listClip()->y();
    openPanel(1);
    m_editor->panelInput()->setText(u"漂亮"_s);
    tap(m_editor->panel()->childByName(u"btn_Yes"_s));
    QVERIFY(!m_editor->panelOpen());
    QCOMPARE(m_editor->listClip()->y(), offset);
    QCOMPARE(m_editor->candidateOf(1, 0)->child<TextField>(u"txt_Words"_s)->text(), u"漂亮"_s);
}

// The word is 高兴, two characters, with 快乐 unticked and 愉快 ticked by the time the text is typed.
// The rows also fix the order of the checks: the emptiness tip and the marks tip both win over the
// length tip.
void TestWordAnswerEditor::ownCandidateChecks_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("tip"); // with "%1" for the editor's noun; "" taken
    const QString empty = u"添加%1不能为空"_s;
    const QString length = u"添加%1需要与词语长度一样"_s;
    const QString listed = u"添加%1已存在"_s;
    // Both marks have a meaning in the stored text: the bar separates answers and what follows "&"
    // is cut off when the drill reads them. A candidate holding either would come back changed.
    const QString marks = u"添加%1不能含有“|”或“&”"_s;
    QTest::newRow("empty") << Synonyms << QString() << empty;
    QTest::newRow("empty, antonyms") << Antonyms << QString() << empty;
    QTest::newRow("longer") << Synonyms << u"高兴啊"_s << length;
    QTest::newRow("shorter, antonyms") << Antonyms << u"悲"_s << length;
    QTest::newRow("an unticked candidate") << Synonyms << u"快乐"_s << listed;
    QTest::newRow("a ticked candidate, antonyms") << Antonyms << u"愉快"_s << listed;
    // Two characters long like the word, so the length check cannot be what refuses it.
    QTest::newRow("a bar") << Synonyms << u"快|"_s << marks;
    QTest::newRow("an ampersand, antonyms") << Antonyms << u"快&"_s << marks;
    QTest::newRow("a bar before the length") << Synonyms << u"快|乐乐"_s << marks;
    // Two UTF-16 units but one character. 高兴 has two of each, so this tip shows that characters
    // are counted and not units.
    QTest::newRow("an emoji as long in units") << Synonyms << u"😀"_s << length;
    QTest::newRow("the word itself") << Synonyms << u"高兴"_s << QString();
    QTest::newRow("blanks count as characters") << Antonyms << u"  "_s << QString();
    QTest::newRow("markup stays text") << Synonyms << u"<b"_s << QString();
}

void TestWordAnswerEditor::ownCandidateChecks()
{
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    QFETCH(QString, tip);
    open(kind);
    QVERIFY(reach(item(u"高兴"_s, {u"快乐"_s, u"愉快"_s})));
    // Unticked before the own candidate comes, so the checks below can tell whether earlier
    // choices outlive the rebuilt list.
    tap(m_editor->candidateOf(0, 0));
    addOwn(0, typed);
    if (!tip.isEmpty()) {
        QCOMPARE(m_editor->panelTips()->text(), tip.arg(nounOf(kind)));
        QVERIFY(m_editor->panelOpen());
        QVERIFY(m_editor->panel()->isVisible());
        // The item came with candidates 0 and 1; a null at 2 means the refused text was not added.
        QCOMPARE(m_editor->candidateOf(0, 2), nullptr);
        QCOMPARE(tick(0, 0), 2);
        // A fitting text afterwards clears the tip and is taken.
        m_editor->panelInput()->setText(u"开心"_s);
        tap(m_editor->panel()->childByName(u"btn_Yes"_s));
        QVERIFY(!m_editor->panelOpen());
        // From here on both kinds of row share the checks, so the expected text becomes the one
        // that was taken in the end.
        typed = u"开心"_s;
    }
    QVERIFY(!m_editor->panelOpen());
    QCOMPARE(m_editor->candidateOf(0, 2)->child<TextField>(u"txt_Words"_s)->text(), typed);
    QCOMPARE(tick(0, 2), 1);
    QCOMPARE(tick(0, 0), 2);
    // The own candidate is the third, which starts a second line and raises the row from 90 to
    // 145.
    QCOMPARE(m_editor->rowOf(0)->childByName(u"mc_Back"_s)->height(), 145.0);
    confirm();
    // 快乐 stays out although the list was rebuilt after it was unticked; the own candidate comes
    // last.
    QCOMPARE(m_editor->obj_AddExam->addexamword, QStringList{u"愉快|"_s + typed});
    QCOMPARE(m_editor->obj_AddExam->addexamwords, QStringList{u"高兴"_s});
}

// One press of the back key undoes one level: panel, then step 2, then the editor.
void TestWordAnswerEditor::backSteps()
{
    open();
    QVERIFY(reach(twoWords()));
    // The panel takes the back key first.
    openPanel(0);
    m_key->press();
    QVERIFY(!m_editor->panelOpen());
    QCOMPARE(m_editor->currentStep(), 2);
    m_key->press();
    QCOMPARE(m_editor->currentStep(), 1);
    QVERIFY(m_editor->part(u"mc_Step1"_s)->isVisible());
    QVERIFY(!m_editor->part(u"mc_Step2"_s)->isVisible());
    QCOMPARE(m_editor->inputField()->text(), u"高兴 美丽"_s);
    QCOMPARE(m_keyboard->raisedField(), m_editor->inputField());
    QCOMPARE(m_editor->int_HasShow_List, 0);
    // The rows are deleted through deferred deletion, so rowOf(0) is compared with null after the
    // pending deletes have run.
    TestSupport::flushDeletes();
    QCOMPARE(m_editor->rowOf(0), nullptr);
    QCOMPARE(m_events, QStringList());
    m_key->press();
    // FunExit is just a request to the host. The test does not act on it, so the same editor can
    // go on with the second half.
    QCOMPARE(m_events, QStringList{u"FunExit"_s});

    // "上一步" and the panel's cancel do the same from their states.
    m_events.clear();
    QVERIFY(reach(twoWords()));
    openPanel(1);
    tap(m_editor->panel()->childByName(u"btn_No"_s));
    QVERIFY(!m_editor->panelOpen());
    QCOMPARE(m_editor->currentStep(), 2);
    tap(m_editor->movie_UpBtn);
    QCOMPARE(m_editor->currentStep(), 1);
    m_editor->sprite_Top->dispatchEvent(u"FunLeftBtn"_s);
    QCOMPARE(m_events, QStringList{u"FunExit"_s});
}

// The arrow differs from the back key: it leaves step 2 at once even with the panel open, so the
// panel has to be closed along the way.
void TestWordAnswerEditor::leavingStep2ClosesThePanel()
{
    open();
    QVERIFY(reach(twoWords()));
    openPanel(1);
    // The top bar's arrow sits beside the panel: step 1, and the panel goes.
    m_editor->sprite_Top->dispatchEvent(u"FunLeftBtn"_s);
    QCOMPARE(m_editor->currentStep(), 1);
    QVERIFY(!m_editor->panelOpen());
    QVERIFY(!m_editor->panel()->isVisible());
    // The next list shows no panel of the old one.
    QVERIFY(reach(item(u"大"_s, {u"小"_s})));
    QVERIFY(!m_editor->panel()->isVisible());
    // This press must lead straight to step 1. Had the old panel still counted as open, the press
    // would have been spent on closing it.
    m_key->press();
    QCOMPARE(m_editor->currentStep(), 1);
    m_key->press();
    QCOMPARE(m_events, QStringList{u"FunExit"_s});
}

// The same words are searched twice. The second list is built from the reply alone: the tick taken
// off is back, and the own candidate is gone along with the choices.
void TestWordAnswerEditor::searchAgainDropsChoices()
{
    open();
    QVERIFY(reach(twoWords()));
    tap(m_editor->candidateOf(0, 0));
    addOwn(1, u"漂亮"_s);
    tap(m_editor->movie_UpBtn);
    QVERIFY(reach(twoWords()));
    // The repeated text is sent again and not answered from what the editor already has.
    QCOMPARE(m_service->requests(tagOf(Synonyms)).size(), 2);
    QCOMPARE(tick(0, 0), 1);
    QCOMPARE(m_editor->candidateOf(1, 0), nullptr);
    QVERIFY(warned(1));
}

// Three different ways to fail, which the editor answers with the same tip.
void TestWordAnswerEditor::searchFailure_data()
{
    QTest::addColumn<StandInReply>("reply");
    QTest::newRow("refused") << StandInReply::refused(u"no"_s);
    QTest::newRow("unreadable") << StandInReply::garbage();
    QTest::newRow("connection dropped") << StandInReply::dropConnection();
}

void TestWordAnswerEditor::searchFailure()
{
    QFETCH(StandInReply, reply);
    open(Antonyms);
    m_service->script(tagOf(Antonyms), reply);
    search(u"高兴 美丽"_s);
    QTRY_COMPARE_WITH_TIMEOUT(m_editor->tipsField()->text(), u"搜索失败"_s, 10000);
    QVERIFY(!Show_Loading::isShown());
    QCOMPARE(m_editor->currentStep(), 1);
    // The typed words survive the failure, so the user can search again without typing.
    QCOMPARE(m_editor->inputField()->text(), u"高兴 美丽"_s);
    QCOMPARE(m_editor->int_Words_Num, 0);
    // Searching again clears the tip first and then succeeds.
    waitIdle();
    m_service->script(tagOf(Antonyms), StandInReply::success(twoWords()));
    search(u"高兴 美丽"_s);
    // Checked before the second reply can arrive, so it is the search itself that clears the old
    // tip.
    QCOMPARE(m_editor->tipsField()->text(), QString());
    QTRY_COMPARE_WITH_TIMEOUT(m_editor->currentStep(), 2, 10000);
}

void TestWordAnswerEditor::storeFailureKeepsState()
{
    open();
    QVERIFY(reach(twoWords()));
    addOwn(1, u"漂亮"_s);
    tap(m_editor->candidateOf(0, 1));
    confirm();
    QCOMPARE(m_handed, 1);
    // The test stands in for the host that could not store the rows.
    m_editor->FunAddExamFailure();
    Face_Tips *tips = shownTips(m_editor);
    QVERIFY(tips);
    QCOMPARE(tips->str_Tips, u"添加题目失败"_s);
    QCOMPARE(m_editor->currentStep(), 2);
    pressTipsButton(tips, 0);
    QCOMPARE(shownTips(m_editor), nullptr);
    QCOMPARE(m_editor->currentStep(), 2);
    // Both kinds of choice must outlive the tips: the candidate unticked by hand and the own one,
    // which came in ticked.
    QCOMPARE(tick(0, 1), 2);
    QCOMPARE(tick(1, 0), 1);
    confirm();
    QCOMPARE(m_handed, 2);
    // The second hand-over gives the same rows as the first would, so a failed store costs the
    // user nothing but another tap.
    QCOMPARE(rows(*m_editor->obj_AddExam), (QStringList{u"高兴:快乐|开心::0"_s, u"美丽:漂亮::0"_s}));
    // The back key belongs to the back step again.
    m_key->press();
    QCOMPARE(m_editor->currentStep(), 1);
}

// A stored record ends the editor with the same FunExit as leaving it by hand.
void TestWordAnswerEditor::storeSuccessLeaves()
{
    open(Antonyms);
    QVERIFY(reach(item(u"大"_s, {u"小"_s})));
    confirm();
    m_editor->FunAddExamSuccess();
    QCOMPARE(m_events, QStringList{u"FunExit"_s});
}

void TestWordAnswerEditor::oddReplies_data()
{
    QTest::addColumn<QString>("items");
    QTest::addColumn<QStringList>("words"); // the rows listed
    // Taken from the reply and not from the typed text: each case types just 高兴, yet three items
    // give three rows.
    QTest::addColumn<int>("yesFrame");
    QTest::addColumn<QStringList>("handed"); // "ciyu:word:pinyin:options", when 确定 is enabled
    QTest::newRow("no items") << QString() << QStringList() << 1 << QStringList();
    QTest::newRow("more items than typed words")
        << item(u"高兴"_s, {u"快乐"_s}) + item(u"开心"_s, {u"快乐"_s}) + item(u"快乐"_s, {u"高兴"_s})
        << QStringList{u"高兴"_s, u"开心"_s, u"快乐"_s} << 1
        << QStringList{u"高兴:快乐::0"_s, u"开心:快乐::0"_s, u"快乐:高兴::0"_s};
    // Covers both shapes: an empty ciyu element and no ciyu element. Neither leaves a gap, so the
    // next item becomes row 0.
    QTest::newRow("an item without its word is left out")
        << item(QString(), {u"快乐"_s}) + u"<item><word>悲伤</word></item>"_s + item(u"高兴"_s, {u"快乐"_s})
        << QStringList{u"高兴"_s} << 1 << QStringList{u"高兴:快乐::0"_s};
    QTest::newRow("empty candidates are left out")
        << item(u"高兴"_s, {QString(), u"快乐"_s, QString()}) << QStringList{u"高兴"_s} << 1
        << QStringList{u"高兴:快乐::0"_s};
    // Once the empty candidate is dropped the row has nothing to tick, so it counts like 美丽 in the
    // other tests and 确定 is disabled.
    QTest::newRow("only empty candidates leave a warning")
        << item(u"高兴"_s, {QString()}) << QStringList{u"高兴"_s} << 3 << QStringList();
    QTest::newRow("markup and emoji shown as text")
        << item(u"<开&心>"_s, {u"<快>"_s, u"😀😀"_s}) << QStringList{u"<开&心>"_s} << 1
        << QStringList{u"<开&心>:<快>|😀😀::0"_s};
}

void TestWordAnswerEditor::oddReplies()
{
    QFETCH(QString, items);
    QFETCH(QStringList, words);
    QFETCH(int, yesFrame);
    QFETCH(QStringList, handed);
    open();
    QVERIFY(reach(items, u"高兴"_s));
    QCOMPARE(m_editor->arr_Words, words);
    QCOMPARE(m_editor->int_Words_Num, int(words.size()));
    for (int i = 0; i < words.size(); ++i)
        QCOMPARE(m_editor->rowOf(i)->child<TextField>(u"txt_Words"_s)->text(), words.at(i));
    QCOMPARE(m_editor->movie_YesBtn->currentFrame(), yesFrame);
    confirm();
    // The tap is made in each case; just the enabled button may raise the count.
    QCOMPARE(m_handed, yesFrame == 1 ? 1 : 0);
    if (yesFrame == 1)
        QCOMPARE(rows(*m_editor->obj_AddExam), handed);
}

void TestWordAnswerEditor::rowsRunInTheirDrill_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("written"); // what the recogniser reads in the boxes, one character each
    // An index into the answers handed over, here 愉快, 开心, 欢喜, so 开心 is 1 and the own 欢喜 is 2.
    QTest::addColumn<int>("match");       // the answer taken, -1 none
    QTest::newRow("synonyms, a ticked candidate") << Synonyms << u"开心"_s << 1;
    QTest::newRow("synonyms, the own candidate") << Synonyms << u"欢喜"_s << 2;
    QTest::newRow("antonyms, an unticked candidate is no answer") << Antonyms << u"快乐"_s << -1;
}

// Joins the two ends: what the editor hands over goes straight into the drill's own functions for
// splitting and matching answers.
void TestWordAnswerEditor::rowsRunInTheirDrill()
{
    QFETCH(QString, kind);
    QFETCH(QString, written);
    QFETCH(int, match);
    open(kind);
    QVERIFY(reach(item(u"高兴"_s, {u"快乐"_s, u"愉快"_s, u"开心"_s})));
    tap(m_editor->candidateOf(0, 0));
    addOwn(0, u"欢喜"_s);
    confirm();
    const AddExamRecord &record = *m_editor->obj_AddExam;
    QCOMPARE(record.addexamwords.value(0), u"高兴"_s);
    // The drill takes the row's word as its answers and writes one box per
    // character of the given word.
    const QStringList answers = WordPairDrill::FunAnswers(record.addexamword.value(0));
    QCOMPARE(answers, (QStringList{u"愉快"_s, u"开心"_s, u"欢喜"_s}));
    // The wanted character is put second in each box, behind 一, so a match cannot rest on the
    // first candidate alone.
    QList<QStringList> boxes;
    for (const QString &character : DrillView::FunCharacters(written))
        boxes << QStringList{u"一"_s, character};
    // Two boxes for a two-character word. This is why the editor insists on own candidates as long
    // as the word.
    QCOMPARE(boxes.size(), DrillView::FunCharacters(record.addexamwords.value(0)).size());
    QCOMPARE(WordPairDrill::FunFindMatch(answers, boxes), match);
}

// The class is declared in a .cpp file with Q_OBJECT, so its moc output has to be included here,
// after the class.
QUELVA_TEST_MAIN(TestWordAnswerEditor)
#include "tst_word_answer_editor.moc"
