// The poem drill of the knowledge and writing modes: the poem's rows with the
// line's boxes, the shuffled choices and their taps, writing judged by the
// recogniser over loopback with stale verdicts dropped, the hint, the mark
// that overrules a wrong line, clearing and tapping boxes, the counts of
// wrong-then-right answers over two rounds, the countdown, leaving at every
// step, and one card per run.
#include "Language/Face/Face_L_HandWriting.h"
#include "Language/Face/Face_L_ShiCi_Write.h"
#include "Language/Face/Face_L_ShiCi_Write_Over.h"
#include "Language/ShiCiPoem.h"
#include "Language/Var_Language.h"
#include "Platform/BackKey.h"
#include "Platform/Clock.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Net/Net_Data.h"
#include "Public/Var/Var_Basic.h"
#include "common/Settings.h"
#include "standin/StandInService.h"
#include "support/ScreenFixture.h"
#include "support/ExamItems.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <memory>

namespace {

constexpr double ShowHeight = 1136;
const QString RecognizerPath = StandInService::recognizerPath();

// One exercise item: word is the right answer, poem the text shown with it, options the wrong
// choices. The right answer is not repeated among the options, and a line to be written has none.
struct Item
{
    QString word, poem;
    QStringList options;
};

// Loads the items into the shared exam lists and sets the mode: 2 is choosing, 3 is writing. The
// drill works from these globals, so they must be filled before the screen is made.
void fill(const QList<Item> &items, int mode)
{
    QList<TestSupport::ExamItem> exam;
    for (const Item &item : items)
        exam.append({item.word, item.poem, QString(), item.options});
    TestSupport::fillExam(2, exam);
    Var_Language::L_ShiCi_DoType = mode;
}

const QString Snow = QStringLiteral("千山鸟飞绝，万径人踪灭。孤舟蓑笠翁，独钓寒江雪。");
const Item SnowLine{QStringLiteral("万径人踪灭"), Snow, {}};
// Two characters are enough for most writing tests: one box leaves the line open and the second
// completes it.
const Item TwoLine{QStringLiteral("二三"), QStringLiteral("一二三，四五六。"), {}};
const Item Author{QStringLiteral("柳宗元"), QStringLiteral("《江雪》 千山鸟飞绝，万径人踪灭。"),
                  {QStringLiteral("韩愈"), QStringLiteral("刘禹锡"), QStringLiteral("白居易")}};
const Item Dynasty{QStringLiteral("唐"), QStringLiteral("《悯农》 锄禾日当午，汗滴禾下土。"), {QStringLiteral("宋")}};

// Builds the recogniser's answer for one box, with one candidate per character, best first. Since
// the best two count, the single reply "二三" is right for the box of 二 and for the box of 三. One
// script can therefore serve a whole line.
StandInReply recognised(const QString &candidates)
{
    return StandInReply::raw(TestSupport::recognizerReply(candidates), "text/plain");
}

} // namespace

// Two kinds of waiting meet in these tests. The drill's pause and countdown move when m_clock is
// advanced, while verdicts arrive through the event loop and are awaited with the QTRY macros.
// Events sent out by the drill are collected in m_events.
class TestShiCiWrite : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void rowsAndBoxes_data();
    void rowsAndBoxes();
    void choicesInRandomSlots_data();
    void choicesInRandomSlots();
    void rightChoicePassesAfterPause();
    void wrongThenRightOverTwoRounds_data();
    void wrongThenRightOverTwoRounds();
    void verdictTakesTwoBestCandidates_data();
    void verdictTakesTwoBestCandidates();
    void recogniserNeverAnswering();
    void emptyPadChangesNothing();
    void staleVerdictsDropped();
    void hintMakesLineWrong();
    void markOverrulesWrongLine();
    void countdownJudgesNothing();
    void shortListsShowWhatTheyHave();
    void noItems_data();
    void noItems();
    void leavingOpensOneCard_data();
    void leavingOpensOneCard();
    void removedWhileJudgingStopsEverything();

private:
    Face_L_ShiCi_Write *show(const QList<Item> &items, int mode);
    void write();
    // Writes into the current box and confirms it, which sends the picture off and moves on to the
    // next box. It returns before the verdict is in, so the box is still waiting afterwards.
    void writeBox()
    {
        write();
        m_drill->FunConfirmWriting();
    }
    MovieClip *mark() const;
    MovieClip *boxFrame(int box) const;
    DisplayObject *hint(int box) const;
    QStringList rowTexts() const;
    // The cover lies over the screen while a complete line is being judged and during the pause
    // after a right answer.
    bool covered() const { return m_drill->part(QStringLiteral("mc_Isolation"))->isVisible(); }
    // Runs out the pause after a right answer, upon which the drill shows the next item or opens
    // the card.
    void pause() { m_clock->advance(Face_L_ShiCi_Write::PauseMs); }
    // The right slot, or a slot holding another choice.
    int slotOf(bool right) const;

    // A guarded pointer: it becomes null if the drill is deleted, so cleanup does not get a
    // dangling one.
    QPointer<Face_L_ShiCi_Write> m_drill;
};

void TestShiCiWrite::initTestCase()
{
    initScreens(TestSupport::Device::Clock);
}

// Stage and service are set up anew for each row, so scripted replies and collected events do not
// carry over.
void TestShiCiWrite::init()
{
    setUpStage(ShowHeight);
    QVERIFY(startService());
}

// The drill goes down first, while the service it asks is still running.
void TestShiCiWrite::cleanup()
{
    tearDownStage(m_drill);
    stopService();
}

Face_L_ShiCi_Write *TestShiCiWrite::show(const QList<Item> &items, int mode)
{
    fill(items, mode);
    m_drill = showScreen(new Face_L_ShiCi_Write);
    return m_drill;
}

void TestShiCiWrite::write()
{
    Face_L_HandWriting *pad = m_drill->sprite_HandWriting;
    QVERIFY(pad);
    // The shape of the stroke does not matter, since the verdict comes from the scripted reply.
    // The pad just has to hold some strokes, because confirming an empty one does nothing.
    TestSupport::stroke(pad, {{200, 800}, {240, 800}, {300, 802}});
}

// The mark's frames as the tests read them: 1 right, 2 wrong, 3 while the verdicts are out.
MovieClip *TestShiCiWrite::mark() const
{
    return qobject_cast<MovieClip *>(m_drill->part(QStringLiteral("mc_Detail.mc_Hook")));
}

// Frame 1 is the current box, frame 2 one that is not. An index without a box gives null.
MovieClip *TestShiCiWrite::boxFrame(int box) const
{
    DisplayObject *clip = m_drill->arr_Write_Box.value(box);
    return clip ? clip->child<MovieClip>(QStringLiteral("mc_Box")) : nullptr;
}

// The box must exist: unlike boxFrame, this does not check for a missing one.
DisplayObject *TestShiCiWrite::hint(int box) const
{
    return m_drill->arr_Write_Box.value(box)->childByName(QStringLiteral("mc_Tips_Words"));
}

// Reads the poem holder in child order. A whole row carries txt_Line, the single character after
// the boxes carries txt_Mark, and a child with neither is taken as a box.
QStringList TestShiCiWrite::rowTexts() const
{
    QStringList texts;
    const QList<DisplayObject *> children = m_drill->part(QStringLiteral("mc_Detail.mc_Show"))->children();
    for (DisplayObject *child : children) {
        auto *field = child->child<TextField>(QStringLiteral("txt_Line"));
        if (!field)
            field = child->child<TextField>(QStringLiteral("txt_Mark"));
        if (field)
            texts << field->text();
        else
            texts << QStringLiteral("[]");
    }
    return texts;
}

// The choices are shuffled, so a test finds its slot by text. Empty slots are passed over, or the
// search for a wrong choice could end on one that ignores taps. Gives -1 when no slot fits.
int TestShiCiWrite::slotOf(bool right) const
{
    for (int slot = 0; slot < Face_L_ShiCi_Write::OptionSlots; ++slot) {
        const QString text = m_drill->arr_Choose_Detail.value(slot);
        if (!text.isEmpty() && (text == m_drill->str_Choose_Answer) == right)
            return slot;
    }
    return -1;
}

// --- writing: the poem's rows ---------------------------------------------------

void TestShiCiWrite::rowsAndBoxes_data()
{
    QTest::addColumn<QString>("poem");
    QTest::addColumn<QString>("line");
    // What the holder shows, in order: texts, "[]" for a box.
    QTest::addColumn<QStringList>("shown");
    // The row is centred, so the first box moves with the row's width. A character after the boxes
    // shifts it 25 to the left (184 to 159), and each further box shifts it 34, as from 159 with
    // five boxes to 91 with seven.
    QTest::addColumn<double>("firstBoxX");

    const QString box = QStringLiteral("[]");
    QTest::newRow("five and a comma") << Snow << QStringLiteral("千山鸟飞绝")
                                      << QStringList{box, box, box, box, box, QStringLiteral("，"), "万径人踪灭。",
                                                     "孤舟蓑笠翁，", "独钓寒江雪。"}
                                      << 159.0;
    // The row ends with the line and has no closing mark, so nothing follows the boxes and they
    // start at 184 instead of 159.
    QTest::newRow("row equal to the line") << QStringLiteral("床前明月光，疑是地上霜") << QStringLiteral("疑是地上霜")
                                           << QStringList{"床前明月光，", box, box, box, box, box} << 184.0;
    // After the boxes stands the row's character at the line's length.
    QTest::newRow("no mark: one row") << QStringLiteral("床前明月光疑是地上霜") << QStringLiteral("疑是地上霜")
                                      << QStringList{box, box, box, box, box, QStringLiteral("疑")} << 159.0;
    // Neither 、 nor ； ends a row, so the poem is one row. Counting from 0, its character 5 is 项,
    // and that is what stands after the five boxes.
    QTest::newRow("other marks do not cut") << QStringLiteral("鹅、鹅；曲项向天歌。") << QStringLiteral("曲项向天歌")
                                            << QStringList{box, box, box, box, box, QStringLiteral("项")} << 159.0;
    QTest::newRow("question and exclamation") << QStringLiteral("借问酒家何处有？牧童遥指杏花村！")
                                              << QStringLiteral("牧童遥指杏花村")
                                              << QStringList{"借问酒家何处有？", box, box, box, box, box, box, box,
                                                             QStringLiteral("！")}
                                              << 91.0;
    // The line lies in no single row, so both rows stay as text and the boxes come after them. The
    // comma inside the line gets a box of its own, which makes three.
    QTest::newRow("line across a mark") << QStringLiteral("一二，三四。") << QStringLiteral("二，三")
                                        << QStringList{"一二，", "三四。", box, box, box} << 252.0;
    // The line occurs in both rows. The first gives way to the box and the second stays as text.
    QTest::newRow("first of two rows holding the line") << QStringLiteral("鹅，鹅，") << QStringLiteral("鹅")
                                                        << QStringList{box, QStringLiteral("，"), "鹅，"} << 295.0;
}

// Checks the screen as it first appears in writing mode: the rows, the spacing of the boxes, the
// titles, and which parts are visible.
void TestShiCiWrite::rowsAndBoxes()
{
    QFETCH(QString, poem);
    QFETCH(QString, line);
    QFETCH(QStringList, shown);
    QFETCH(double, firstBoxX);
    show({{line, poem, {}}}, 3);
    QCOMPARE(rowTexts(), shown);
    // Boxes are counted by characters as FunCharacters splits them, not by the length of the
    // string.
    QCOMPARE(m_drill->arr_Write_Box.size(), DrillView::FunCharacters(line).size());
    QCOMPARE(m_drill->arr_Write_Box.first()->x(), firstBoxX);
    for (int b = 1; b < m_drill->arr_Write_Box.size(); ++b)
        QCOMPARE(m_drill->arr_Write_Box[b]->x() - m_drill->arr_Write_Box[b - 1]->x(), ShiCiPoem::BoxSpacing);
    QCOMPARE(m_drill->sprite_Top->str_Title_Name, QStringLiteral("诗词练习"));
    QCOMPARE(qobject_cast<TextField *>(m_drill->part(QStringLiteral("mc_Problem.txt_Problem")))->text(),
             QStringLiteral("请写出正确的诗词"));
    // Writing shows the pad and its buttons, not the choices.
    for (const char *name : {"mc_Box", "mc_HandWriting", "btn_Yes", "btn_No", "mc_Tips"})
        QVERIFY2(m_drill->part(QLatin1String(name))->isVisible(), name);
    for (const char *name : {"mc_Options", "btn_Next_Exam", "mc_Isolation", "mc_Detail.txt_Detail", "mc_Detail.mc_Hook"})
        QVERIFY2(!m_drill->part(QLatin1String(name))->isVisible(), name);
    // The first box is current, the others veiled.
    QCOMPARE(boxFrame(0)->currentFrame(), 1);
    for (int b = 1; b < m_drill->arr_Write_Box.size(); ++b) {
        QCOMPARE(boxFrame(b)->currentFrame(), 2);
        QVERIFY(m_drill->arr_Write_Box[b]->childByName(QStringLiteral("mc_Mask"))->isVisible());
    }
}

// --- choosing -------------------------------------------------------------------

void TestShiCiWrite::choicesInRandomSlots_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::newRow("three options") << QStringList{QStringLiteral("韩愈"), QStringLiteral("刘禹锡"), QStringLiteral("白居易")};
    QTest::newRow("one option") << QStringList{QStringLiteral("宋")};
    QTest::newRow("none") << QStringList{};
}

void TestShiCiWrite::choicesInRandomSlots()
{
    QFETCH(QStringList, options);
    // An item with more choices comes first, so that its texts could linger.
    show({Author, {QStringLiteral("李白"), QStringLiteral("《静夜思》 床前明月光"), options}}, 2);
    QCOMPARE(qobject_cast<TextField *>(m_drill->part(QStringLiteral("mc_Problem.txt_Problem")))->text(),
             QStringLiteral("选择正确的朝代或作者"));
    QVERIFY(m_drill->part(QStringLiteral("mc_Options"))->isVisible());
    QVERIFY(m_drill->part(QStringLiteral("mc_Detail.txt_Detail"))->isVisible());
    for (const char *name : {"mc_Box", "mc_HandWriting", "btn_Yes", "btn_No", "mc_Tips", "btn_Next_Exam"})
        QVERIFY2(!m_drill->part(QLatin1String(name))->isVisible(), name);
    // Passes the first item so that the second one, with the row's options, is on the screen.
    m_drill->FunChooseOption(slotOf(true));
    pause();
    QCOMPARE(m_drill->int_Now_Exam_Num, 1);

    // The right answer plus the options. The loop below requires the choices to fill the first
    // slots without gaps: with one option, slots 0 and 1 hold text and the rest are empty.
    const int count = 1 + int(options.size());
    QStringList shown;
    for (int slot = 0; slot < Face_L_ShiCi_Write::OptionSlots; ++slot) {
        const QString text = m_drill->optionClip(slot)->child<TextField>(QStringLiteral("txt_Option"))->text();
        QCOMPARE(text.isEmpty(), slot >= count);
        if (slot < count)
            shown << text;
    }
    QStringList expected = QStringList{QStringLiteral("李白")} + options;
    // The order is random, so both lists are sorted and compared as sets of texts.
    shown.sort();
    expected.sort();
    QCOMPARE(shown, expected);
    // The index of the right slot has to follow the shuffle, as the verdict on a tap depends on
    // it.
    QCOMPARE(m_drill->arr_Choose_Detail.value(m_drill->int_Choose_Answer), QStringLiteral("李白"));
    QCOMPARE(qobject_cast<TextField *>(m_drill->part(QStringLiteral("mc_Detail.txt_Detail")))->text(),
             QStringLiteral("《静夜思》 床前明月光"));
    // Empty slots ignore taps.
    for (int slot = count; slot < Face_L_ShiCi_Write::OptionSlots; ++slot) {
        // The counters are per item, hence index 1 for the second item. A tap that was judged
        // would show the mark and raise the count.
        m_drill->FunChooseOption(slot);
        QCOMPARE(m_drill->arr_Exam_User_DoNum[1], 0);
        QVERIFY(!mark()->isVisible());
    }
}

void TestShiCiWrite::rightChoicePassesAfterPause()
{
    show({Author, Dynasty}, 2);
    m_drill->FunChooseOption(slotOf(true));
    QVERIFY(covered());
    QCOMPARE(mark()->currentFrame(), 1);
    QCOMPARE(m_drill->arr_Exam_User_Result[0], 1);
    QCOMPARE(m_drill->arr_Exam_User_Pass[0], 1);
    QCOMPARE(m_drill->arr_Exam_SelectPass[0], 1);
    QCOMPARE(m_drill->arr_Exam_User_DoNum[0], 1);
    QCOMPARE(m_drill->arr_Exam_User_WrongNum[0], 0);
    // Under the cover a second tap counts nothing.
    m_drill->FunChooseOption(slotOf(true));
    QCOMPARE(m_drill->arr_Exam_User_DoNum[0], 1);
    pause();
    QCOMPARE(m_drill->int_Now_Exam_Num, 1);
    // The field shows how many items are still to pass: two at the start, one left after the
    // first.
    QCOMPARE(qobject_cast<TextField *>(m_drill->part(QStringLiteral("mc_Information.txt_New_Num")))->text(),
             QStringLiteral("1"));
    m_drill->FunChooseOption(slotOf(true));
    pause();
    // Choices only: the card sends as it shows.
    QVERIFY(m_drill->sprite_AnswerOver);
    QCOMPARE(m_events, QStringList{QStringLiteral("FunUpData")});
    QCOMPARE(m_drill->obj_AnswerResult->exampass, (QList<int>{1, 1}));
}

void TestShiCiWrite::wrongThenRightOverTwoRounds_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("choosing") << 2;
    QTest::newRow("writing") << 3;
}

// Takes the first item through wrong then right, the second through right at once, and the first
// again in round two. Both modes must arrive at the same counts, so the checks after each branch
// are shared.
void TestShiCiWrite::wrongThenRightOverTwoRounds()
{
    QFETCH(int, mode);
    const bool choosing = mode == 2;
    if (choosing) {
        show({Author, Dynasty}, mode);
        m_drill->FunChooseOption(slotOf(false));
        QCOMPARE(mark()->currentFrame(), 2);
        // The flag stays false for the rest of this showing, so the right tap that follows does
        // not turn the item into a pass.
        QVERIFY(!m_drill->boo_JugeChoose_Result);
        // The right slot shows its mark, the others are struck; only the right one reacts.
        const int right = m_drill->int_Choose_Answer;
        for (int slot = 0; slot < 4; ++slot) {
            QCOMPARE(m_drill->optionClip(slot)->currentFrame(), slot == right ? 1 : 3);
            QCOMPARE(m_drill->optionClip(slot)->childByName(QStringLiteral("mc_Right"))->isVisible(), slot == right);
        }
        // After a wrong choice another wrong tap is ignored, and the item stays where it is.
        m_drill->FunChooseOption(slotOf(false));
        QCOMPARE(m_drill->int_Now_Exam_Num, 0);
        // The right tap after a wrong one moves on at once. There is no pause to run out here,
        // unlike after a first right answer.
        m_drill->FunChooseOption(right);
    } else {
        m_service->scriptPath(RecognizerPath, recognised(QStringLiteral("二")));
        show({TwoLine, {QStringLiteral("四五"), QStringLiteral("一二三，四五。"), {}}}, mode);
        writeBox();
        // The verdict must be in before the script changes below, or the first box could be
        // answered with the second reply.
        QTRY_COMPARE(m_drill->arr_Write_Result[0], int(Face_L_ShiCi_Write::BoxRight));
        m_service->scriptPath(RecognizerPath, recognised(QStringLiteral("七八")));
        writeBox();
        // The second box completes the line, so the cover stays until the last verdict is in.
        QVERIFY(covered());
        QCOMPARE(mark()->currentFrame(), 3);
        QTRY_COMPARE(mark()->currentFrame(), 2);
        QVERIFY(!covered());
        // State 2 is a right box and 3 a wrong one. 七 and 八 are both not 三, so the second box
        // fails while the first keeps its verdict.
        QCOMPARE(m_drill->arr_Write_Result, (QList<int>{2, 3}));
        // Judged wrong: the hint shows, the wrong box is current; nothing counted yet.
        QVERIFY(hint(0)->isVisible() && hint(1)->isVisible());
        QCOMPARE(hint(1)->child<TextField>(QStringLiteral("txt_Word"))->text(), QStringLiteral("三"));
        QCOMPARE(m_drill->int_Now_WriteNum, 1);
        QCOMPARE(m_drill->arr_Exam_User_DoNum[0], 0);
        m_service->scriptPath(RecognizerPath, recognised(QStringLiteral("三")));
        // One box is enough to complete the line again, because the right one does not have to be
        // rewritten.
        writeBox();
        QTRY_COMPARE(mark()->currentFrame(), 1);
        pause();
    }
    // One wrong answer: result 2, asked again.
    QCOMPARE(m_drill->int_Now_Exam_Num, 1);
    // The item closes with its wrong answer counted although the line ended up right. Pass value 2
    // brings it back in the next round.
    QCOMPARE(m_drill->arr_Exam_User_Result[0], 2);
    QCOMPARE(m_drill->arr_Exam_User_Pass[0], 2);
    QCOMPARE(m_drill->arr_Exam_SelectPass[0], 0);
    QCOMPARE(m_drill->arr_Exam_WritePass[0], 0);
    QCOMPARE(m_drill->arr_Exam_User_DoNum[0], 1);
    QCOMPARE(m_drill->arr_Exam_User_WrongNum[0], 1);

    // The second item right at once, then the first comes back, right this time.
    if (choosing) {
        m_drill->FunChooseOption(slotOf(true));
        pause();
        QCOMPARE(m_drill->int_Now_Exam_Num, 0);
        m_drill->FunChooseOption(slotOf(true));
    } else {
        // Both best candidates count, so this reply is right for 四 and for 五.
        m_service->scriptPath(RecognizerPath, recognised(QStringLiteral("四五")));
        writeBox();
        writeBox();
        QTRY_VERIFY(m_drill->timer_NextExam_Waiting->isActive());
        pause();
        QCOMPARE(m_drill->int_Now_Exam_Num, 0);
        // A new showing starts with the flag set again, so the item can pass this time.
        QVERIFY(m_drill->boo_JugeWrite_Result);
        m_service->scriptPath(RecognizerPath, recognised(QStringLiteral("二三")));
        writeBox();
        writeBox();
        QTRY_VERIFY(m_drill->timer_NextExam_Waiting->isActive());
    }
    // Round two changes pass to 1 and raises the done count to 2. The result and the select pass
    // keep the first outcome, and no wrong answer is added.
    QCOMPARE(m_drill->arr_Exam_User_Pass[0], 1);
    QCOMPARE(m_drill->arr_Exam_User_DoNum[0], 2);
    QCOMPARE(m_drill->arr_Exam_User_WrongNum[0], 1);
    QCOMPARE(m_drill->arr_Exam_User_Result[0], 2);
    QCOMPARE(m_drill->arr_Exam_SelectPass[0], 0);
    pause();
    QVERIFY(m_drill->sprite_AnswerOver);
    const ShiCiWriteOverData data = m_drill->FunAnswerOverData();
    QCOMPARE(data.examuserdonum, (QList<int>{2, 1}));
    QCOMPARE(data.examuserwrongnum, (QList<int>{1, 0}));
    QCOMPARE(data.examuserresult, (QList<int>{2, 1}));
    // Counts the wrong options as loaded, without the right answer: three for the author and one
    // for the dynasty.
    QCOMPARE(data.examoptionsnum, choosing ? (QList<int>{3, 1}) : (QList<int>{0, 0}));
    if (!choosing) {
        // The first completion's writing went to the card, one picture per character.
        QCOMPARE(data.examuseranswer[0].size(), 2);
        QVERIFY(!data.examuseranswer[0][0].isNull() && !data.examuseranswer[0][1].isNull());
    }
}

// The box expects 二. A third-best match is too late, and a reply that is empty, unreadable or cut
// off counts as wrong, so a box does not stay waiting after a failure.
void TestShiCiWrite::verdictTakesTwoBestCandidates_data()
{
    QTest::addColumn<StandInReply>("reply");
    QTest::addColumn<int>("state");
    QTest::newRow("first") << recognised(QStringLiteral("二")) << Face_L_ShiCi_Write::BoxRight;
    QTest::newRow("second") << recognised(QStringLiteral("三二")) << Face_L_ShiCi_Write::BoxRight;
    QTest::newRow("third") << recognised(QStringLiteral("三五二")) << Face_L_ShiCi_Write::BoxWrong;
    QTest::newRow("nothing recognised") << recognised(QString()) << Face_L_ShiCi_Write::BoxWrong;
    QTest::newRow("garbage") << StandInReply::garbage() << Face_L_ShiCi_Write::BoxWrong;
    QTest::newRow("connection dropped") << StandInReply::dropConnection() << Face_L_ShiCi_Write::BoxWrong;
}

void TestShiCiWrite::verdictTakesTwoBestCandidates()
{
    QFETCH(StandInReply, reply);
    QFETCH(int, state);
    m_service->scriptPath(RecognizerPath, reply);
    show({TwoLine}, 3);
    writeBox();
    // The reply needs the event loop, which has not run since the confirm, so the waiting state
    // can be checked here without a race.
    QCOMPARE(m_drill->arr_Write_Result[0], int(Face_L_ShiCi_Write::BoxWaiting));
    QTRY_COMPARE(m_drill->arr_Write_Result[0], state);
    // One box of two: nothing judged yet, the pupil writes on.
    QCOMPARE(m_drill->int_Now_WriteNum, 1);
    QVERIFY(!mark()->isVisible());
    QVERIFY(!covered());
}

void TestShiCiWrite::recogniserNeverAnswering()
{
    Settings settings = Settings::current();
    // Just the recogniser's timeout is shortened, so the two unanswered requests end quickly in
    // real time. The simulated clock plays no part in this wait.
    settings.recognizerTimeoutMs = 200;
    Settings::setCurrent(settings);
    m_service->scriptPath(RecognizerPath, StandInReply::neverAnswer());
    show({TwoLine}, 3);
    writeBox();
    writeBox();
    QVERIFY(covered());
    // The bounded wait gives up: both characters wrong, the cover goes and the pupil writes again.
    QTRY_COMPARE(mark()->currentFrame(), 2);
    QVERIFY(!covered());
    QCOMPARE(m_drill->arr_Write_Result, (QList<int>{3, 3}));
    m_service->scriptPath(RecognizerPath, recognised(QStringLiteral("二三")));
    writeBox();
    writeBox();
    QTRY_COMPARE(mark()->currentFrame(), 1);
    // The failed line and its rewriting are one completion, so the item counts once as done and
    // once as wrong.
    QCOMPARE(m_drill->arr_Exam_User_DoNum[0], 1);
    QCOMPARE(m_drill->arr_Exam_User_WrongNum[0], 1);
}

void TestShiCiWrite::emptyPadChangesNothing()
{
    show({TwoLine}, 3);
    // Without strokes there is nothing to send: the box does not go into waiting and the next one
    // does not become current.
    m_drill->FunConfirmWriting();
    QCOMPARE(m_drill->arr_Write_Result, (QList<int>{0, 0}));
    // On the first box there is nothing to step back to, so the number stays at 0 and does not
    // become negative.
    m_drill->FunClear();
    QCOMPARE(m_drill->int_Now_WriteNum, 0);
    QSignalSpy replies(Net_Data::network(), &QNetworkAccessManager::finished);
    // Strokes on the pad: clear wipes them; on an empty pad it steps back a box.
    m_service->scriptPath(RecognizerPath, recognised(QStringLiteral("二")).delayed(100));
    writeBox();
    write();
    // The first clear finds strokes in box 1 and wipes those alone. The second finds the pad
    // empty, steps back to box 0 and resets its state and picture.
    m_drill->FunClear();
    QVERIFY(m_drill->sprite_HandWriting->arr_Gestures_Point_All->isEmpty());
    QCOMPARE(m_drill->int_Now_WriteNum, 1);
    m_drill->FunClear();
    QCOMPARE(m_drill->int_Now_WriteNum, 0);
    QCOMPARE(m_drill->arr_Write_Result, (QList<int>{0, 0}));
    QVERIFY(m_drill->arr_Write_Picture[0].isNull());
    // Waits until the late reply has really arrived. Without this the last check would hold simply
    // because nothing had come yet.
    QTRY_COMPARE(replies.count(), 1);
    // The answer for the cleared box is dropped.
    QCOMPARE(m_drill->arr_Write_Result, (QList<int>{0, 0}));
}

// Each confirmed box sends its own request, and a reply counts only while the writing it belongs
// to is still current. The spy counts finished replies, so the checks run after the late ones have
// landed.
void TestShiCiWrite::staleVerdictsDropped()
{
    m_service->scriptPath(RecognizerPath, recognised(QStringLiteral("二三")).delayed(200));
    QSignalSpy replies(Net_Data::network(), &QNetworkAccessManager::finished);
    show({TwoLine, SnowLine}, 3);
    writeBox();
    // Written again before its verdict: only the second writing's verdict counts.
    m_drill->FunTapBox(0);
    QCOMPARE(m_drill->arr_Write_Result[0], 0);
    QCOMPARE(m_drill->int_Now_WriteNum, 0);
    writeBox();
    writeBox();
    QVERIFY(covered());
    // Three replies: two for the first box, written twice, and one for the second.
    QTRY_COMPARE(replies.count(), 3);
    QCOMPARE(mark()->currentFrame(), 1);
    QCOMPARE(m_drill->arr_Exam_User_DoNum[0], 1);
    // The back key while the next item's verdicts are out: they land on nothing.
    pause();
    writeBox();
    m_key->press();
    QVERIFY(m_drill->sprite_AnswerOver);
    // The fourth reply is for the first box of the second item. That box still reads waiting
    // afterwards, which shows the verdict was dropped once the card was open.
    QTRY_COMPARE(replies.count(), 4);
    QCOMPARE(m_drill->arr_Write_Result[0], int(Face_L_ShiCi_Write::BoxWaiting));
    QCOMPARE(m_drill->arr_Exam_User_DoNum[1], 0);
}

void TestShiCiWrite::hintMakesLineWrong()
{
    m_service->scriptPath(RecognizerPath, recognised(QStringLiteral("二三")));
    show({TwoLine}, 3);
    m_drill->FunShowTips();
    // Asking for the hint is enough to lose the pass. The line is then written correctly and gets
    // the right mark, yet it closes with pass 2 and one wrong answer.
    QVERIFY(!m_drill->boo_JugeWrite_Result);
    QVERIFY(hint(0)->isVisible());
    QCOMPARE(hint(0)->child<TextField>(QStringLiteral("txt_Word"))->text(), QStringLiteral("二"));
    writeBox();
    writeBox();
    QTRY_COMPARE(mark()->currentFrame(), 1);
    QCOMPARE(m_drill->arr_Exam_User_Pass[0], 2);
    QCOMPARE(m_drill->arr_Exam_User_WrongNum[0], 1);
    QCOMPARE(m_drill->arr_Exam_User_Result[0], 2);
    // Nothing was written before the hint; the later writing is the item's first completion.
    QVERIFY(!m_drill->arr_Exam_User_Answer[0][0].isNull());
    pause();
    QVERIFY(!m_drill->sprite_AnswerOver);
    // The only item did not pass, so it comes round again, this time with its hint hidden.
    QCOMPARE(m_drill->int_Now_Exam_Num, 0);
    QVERIFY(!hint(0)->isVisible());
}

// The mark works as a switch once a line is judged wrong: each tap flips the verdict. Nothing is
// counted until the next button is pressed with the mark at right.
void TestShiCiWrite::markOverrulesWrongLine()
{
    m_service->scriptPath(RecognizerPath, recognised(QStringLiteral("七")));
    show({TwoLine}, 3);
    // Before a line is judged wrong the mark takes no taps.
    m_drill->FunTapMark();
    QVERIFY(m_drill->boo_JugeWrite_Result);
    writeBox();
    writeBox();
    QTRY_COMPARE(mark()->currentFrame(), 2);
    // Keeps the pictures as they stood at the verdict, to compare with what the card gets in the
    // end.
    const QList<QImage> judged = m_drill->arr_Exam_User_Answer[0];
    QVERIFY(!judged[0].isNull() && !judged[1].isNull());
    m_drill->FunTapMark();
    QCOMPARE(mark()->currentFrame(), 1);
    QVERIFY(m_drill->part(QStringLiteral("btn_Next_Exam"))->isVisible());
    QVERIFY(!m_drill->part(QStringLiteral("btn_Yes"))->isVisible());
    m_drill->FunTapMark();
    QCOMPARE(mark()->currentFrame(), 2);
    QVERIFY(!m_drill->part(QStringLiteral("btn_Next_Exam"))->isVisible());
    // While the mark stands at wrong the next button has no effect, so the done count stays 0.
    m_drill->FunNextExamBtn();
    QCOMPARE(m_drill->arr_Exam_User_DoNum[0], 0);
    m_drill->FunTapMark();
    // Written again after the verdict, then overruled: the card keeps the writing as judged.
    m_drill->FunNextExamBtn();
    // The item passes and was the only one, so the card opens directly, without the pause.
    QVERIFY(m_drill->sprite_AnswerOver);
    QCOMPARE(m_drill->arr_Exam_User_Pass[0], 1);
    // An overruled line counts as right from the start: result 1 and no wrong answer.
    QCOMPARE(m_drill->arr_Exam_User_Result[0], 1);
    QCOMPARE(m_drill->arr_Exam_User_DoNum[0], 1);
    QCOMPARE(m_drill->arr_Exam_User_WrongNum[0], 0);
    QCOMPARE(m_drill->arr_Exam_User_Answer[0], judged);
    // Written by hand: nothing goes up before OK.
    QVERIFY(m_events.isEmpty());
}

void TestShiCiWrite::countdownJudgesNothing()
{
    show({TwoLine}, 3);
    // A digit's frame is its value plus one, as frame 1 shows 0. For 60 the first digit is on
    // frame 7 and the second on frame 1.
    auto digit = [this](int n) {
        return qobject_cast<MovieClip *>(m_drill->part(QStringLiteral("mc_Problem.mc_Time.mc_Second%1").arg(n)))
            ->currentFrame();
    };
    QCOMPARE(m_drill->int_Countdown_Time, 60);
    QCOMPARE(digit(1), 7);
    QCOMPARE(digit(2), 1);
    // One second more than the countdown holds, to show that it stops at 0 and does not go below.
    m_clock->advance(61 * 1000);
    QCOMPARE(m_drill->int_Countdown_Time, 0);
    QCOMPARE(digit(1), 1);
    QVERIFY(!m_drill->timer_Countdown_Waiting->isActive());
    QCOMPARE(m_drill->int_Now_Exam_Num, 0);
    QCOMPARE(m_drill->arr_Exam_User_DoNum[0], 0);
    QVERIFY(!m_drill->sprite_AnswerOver);
    // The time used runs separately from the countdown and goes on after it has ended.
    QCOMPARE(m_drill->int_User_Time, 61);
}

void TestShiCiWrite::shortListsShowWhatTheyHave()
{
    // More items announced than the lists hold: the missing ones have no word and are skipped.
    fill({Author}, 2);
    // Changed after the fill and before the screen is made. For the same reason show is not used
    // here, since it would fill the lists again.
    Var_Language::L_Exam_Num = 3;
    Var_Language::L_Exam_Options_Num.clear();
    m_drill = showScreen(new Face_L_ShiCi_Write);
    QCOMPARE(m_drill->int_Exam_Num, 3);
    // One item can be done, so the field starts at 1 and not at the announced 3.
    QCOMPARE(qobject_cast<TextField *>(m_drill->part(QStringLiteral("mc_Information.txt_New_Num")))->text(),
             QStringLiteral("1"));
    m_drill->FunChooseOption(slotOf(true));
    pause();
    QVERIFY(m_drill->sprite_AnswerOver);
    // The result lists just the item that was done, while the card's data below keeps a place for
    // all three, with 0 for the missing ones.
    QCOMPARE(m_drill->obj_AnswerResult->examid, QStringList{QStringLiteral("t0")});
    const ShiCiWriteOverData data = m_drill->FunAnswerOverData();
    QCOMPARE(data.examuserresult, (QList<int>{1, 0, 0}));
    // The list of option numbers was emptied, yet the first item still reports 3, so the number
    // comes from the options themselves.
    QCOMPARE(data.examoptionsnum, (QList<int>{3, 0, 0}));
}

void TestShiCiWrite::noItems_data()
{
    QTest::addColumn<QList<Item>>("items");
    QTest::addColumn<int>("mode");
    QTest::newRow("none") << QList<Item>{} << 3;
    // An item with an empty word cannot be asked, so a list of nothing else counts as having no
    // items, in either mode.
    QTest::newRow("only empty words, writing") << QList<Item>{{QString(), Snow, {}}} << 3;
    QTest::newRow("only empty words, choosing") << QList<Item>{{QString(), Snow, {QStringLiteral("宋")}}} << 2;
}

// With nothing to do the drill shows a message, runs no timer and opens no card. The first back
// key leaves, and further ones must not send FunExit again.
void TestShiCiWrite::noItems()
{
    QFETCH(QList<Item>, items);
    QFETCH(int, mode);
    show(items, mode);
    const QPointer<Face_Tips> tips = m_drill->sprite_Tips;
    QVERIFY(tips);
    QCOMPARE(tips->str_Tips, QStringLiteral("没有可以做的题目，点击确定退出。"));
    QVERIFY(!m_drill->timer_UseTime->isActive());
    m_key->press();
    QCOMPARE(m_events, QStringList{QStringLiteral("FunExit")});
    m_key->press();
    m_drill->sprite_Top->dispatchEvent(QStringLiteral("FunLeftBtn"));
    QCOMPARE(m_events, QStringList{QStringLiteral("FunExit")});
    QVERIFY(!m_drill->sprite_AnswerOver);
}

void TestShiCiWrite::leavingOpensOneCard_data()
{
    QTest::addColumn<QString>("step");
    QTest::newRow("before any answer") << QStringLiteral("start");
    QTest::newRow("while judging") << QStringLiteral("judging");
    QTest::newRow("in the pause after the last item") << QStringLiteral("pause");
    QTest::newRow("after a line judged wrong") << QStringLiteral("wrong");
}

// The back key is pressed at four points of a run. Leaving must end in exactly one exit or one
// card, whatever timers or verdicts are still out.
void TestShiCiWrite::leavingOpensOneCard()
{
    QFETCH(QString, step);
    // The delay applies to the judging row, where the verdicts must still be out when the key is
    // pressed. For the wrong row 七 fails both boxes.
    m_service->scriptPath(RecognizerPath, recognised(step == QLatin1String("wrong") ? QStringLiteral("七") : QStringLiteral("二三"))
                                              .delayed(step == QLatin1String("judging") ? 300 : 0));
    show({TwoLine}, 3);
    if (step != QLatin1String("start")) {
        writeBox();
        writeBox();
    }
    if (step == QLatin1String("pause"))
        QTRY_VERIFY(m_drill->timer_NextExam_Waiting->isActive());
    if (step == QLatin1String("wrong"))
        QTRY_COMPARE(mark()->currentFrame(), 2);
    m_key->press();
    if (step == QLatin1String("start") || step == QLatin1String("judging") || step == QLatin1String("wrong")) {
        // Nothing completed: no item to list, the card closed at once.
        QCOMPARE(m_events, QStringList{QStringLiteral("FunExit")});
        QVERIFY(!m_drill->sprite_AnswerOver);
        // Lets the outstanding requests finish, so the second look at the events would catch a
        // late verdict that sent another exit or opened a card.
        QVERIFY(TestSupport::endExchanges(5000));
        QCOMPARE(m_events, QStringList{QStringLiteral("FunExit")});
        return;
    }
    const QPointer<Face_L_ShiCi_Write_Over> card = m_drill->sprite_AnswerOver;
    QVERIFY(card);
    // Both timers must have stopped with the opening of the card. A pause still running would move
    // the drill on behind it.
    QVERIFY(!m_drill->timer_NextExam_Waiting->isActive() && !m_drill->timer_UseTime->isActive());
    // Tries every way of leaving a second time: the pause running out, the back key and the button
    // in the top bar. The same card has to survive them all.
    pause();
    m_key->press();
    m_drill->sprite_Top->dispatchEvent(QStringLiteral("FunLeftBtn"));
    QCOMPARE(m_drill->sprite_AnswerOver.data(), card.data());
    QVERIFY(m_events.isEmpty());
}

void TestShiCiWrite::removedWhileJudgingStopsEverything()
{
    m_service->scriptPath(RecognizerPath, recognised(QStringLiteral("二三")).delayed(200));
    QSignalSpy replies(Net_Data::network(), &QNetworkAccessManager::finished);
    show({TwoLine}, 3);
    writeBox();
    writeBox();
    // Takes the drill off the stage with both verdicts still out. The object itself lives on, so
    // its timers and counts can be read afterwards.
    m_drill->FunRemove();
    QVERIFY(!m_drill->timer_UseTime->isActive());
    QVERIFY(!m_drill->timer_Countdown_Waiting->isActive());
    QVERIFY(!m_drill->timer_NextExam_Waiting->isActive());
    // Both replies have to come in before the counts are checked, since the point is what they do
    // to a drill that was removed.
    QTRY_COMPARE(replies.count(), 2);
    QCOMPARE(m_drill->arr_Exam_User_DoNum[0], 0);
    QVERIFY(!m_drill->sprite_AnswerOver);
    QVERIFY(m_events.isEmpty());
}

QUELVA_TEST_MAIN(TestShiCiWrite)
#include "tst_shici_write.moc"
