// The polyphone drill on a stage: the word tiles, the rows of pieces, the
// reading built by touches and judged, right and wrong answers with their
// counts, sweeps until every item is passed, the countdown, leaving at every
// step, the run without items, bad items, and one card and one record per
// run.
#include "Language/DuoYinPinyin.h"
#include "Language/Face/Face_L_DuoYin.h"
#include "Language/Face/Face_L_DuoYin_Over.h"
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
#include "Public/Var/Var_Basic.h"
#include "support/ScreenFixture.h"
#include "support/TestDevices.h"
#include "support/ExamItems.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <memory>

namespace {

using Row = Face_L_DuoYin::Row;
// The stage height given to setUpStage(). The layout checks compute their expected positions from
// it, so another height moves both sides together.
constexpr double ShowHeight = 1136;

using Item = TestSupport::ExamItem;

// Turns plain a and g into the letter forms U+0251 and U+0261 that the expected readings use.
// Vowels with a tone mark are other characters and stay: in "zhǎng" just the g changes, while
// "zhang" changes in both places.
QString service(QString text)
{
    text.replace(QChar(u'a'), QChar(0x0251));
    text.replace(QChar(u'g'), QChar(0x0261));
    return text;
}

// Takes the list by value because it numbers the items itself: sys becomes "s0", "s1" and so on,
// which the record checks compare later. Values that a caller puts in sys or pass are overwritten.
void fill(QList<Item> items)
{
    for (int i = 0; i < items.size(); ++i) {
        items[i].sys = QStringLiteral("s%1").arg(i);
        items[i].pass = QStringLiteral("1");
    }
    TestSupport::fillExam(1, items);
}

// The first item matters most: several tests build its readings by name. Its two readings put both
// zh and ch on the row of initials, so a wrong answer with the other initial can be built from it.
const QList<Item> ThreeItems{
    {QStringLiteral("长"), QStringLiteral("长大"), service(QStringLiteral("zhǎng")), {service(QStringLiteral("cháng"))}},
    {QStringLiteral("乐"), QStringLiteral("音乐"), QStringLiteral("yuè"), {QStringLiteral("lè")}},
    {QStringLiteral("会"), QStringLiteral("开会"), QStringLiteral("huì"), {QStringLiteral("kuài")}},
};

// The pieces and tone of a reading, as the pupil would choose them.
struct Choice
{
    // An empty piece means that no button of its row is touched.
    QString initial, final;
    // 0 is the neutral tone and touches no button; 1 to 4 stand for the four buttons of the tone
    // row.
    int tone = 0;
};

} // namespace

// Lets an Item be a column of a data table and be fetched with QFETCH.
Q_DECLARE_METATYPE(Item)

class TestDuoYin : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void wordTiles_data();
    void wordTiles();
    void rowsHoldTheReadingsPiecesShuffled();
    void readingsBuiltByTouch_data();
    void readingsBuiltByTouch();
    void choosingAgainUnchooses();
    void toneAloneIsNotJudged();
    void rightFirstAnswerPassesAfterPause();
    void wrongThenRightComesBackInNextSweep();
    void twoWrongAnswersInOneShowing();
    void clearKeepsMarkAndRightReading();
    void countdownStopsAtZeroAndKeepsItsBeat();
    void leaveBeforeAnyAnswerSendsNothing();
    void leaveDuringLastPauseOpensOneCard();
    void backKeyOnCardDoesNothing();
    void runWithoutItems_data();
    void runWithoutItems();
    void removedMidPauseStopsEverything();
    void shortItemFieldsShowWhatTheyCan();

private:
    // Fills the exam data and puts a new drill on the stage. Without an argument the drill runs
    // over ThreeItems.
    Face_L_DuoYin *show(const QList<Item> &items = ThreeItems);
    // Touches the buttons of a choice on the screen; false when a piece is
    // not on its row.
    bool choose(const Choice &choice);
    void confirm() { moveAndTap(m_drill->part(QStringLiteral("mc_Options.btn_Yes"))); }
    // The right reading of the item on show, chosen and confirmed.
    void answerRight();
    // Builds the right pieces with another tone and confirms, so the answer is wrong by its tone
    // alone.
    void answerWrong();
    Choice rightChoice() const;
    QString builtText() const;
    MovieClip *mark() const { return m_drill->part<MovieClip>(QStringLiteral("mc_Pinyin.mc_Hook")); }
    bool shown(const QString &path) const { return m_drill->part(path)->isVisible(); }
    // Moves the test clock by exactly the wait after a right answer, which brings the next item or
    // the card without real waiting.
    void pause() { m_clock->advance(Face_L_DuoYin::PauseMs); }
    // Null when no card is open and also when the drill itself is gone, so a test can ask at any
    // moment.
    Face_L_DuoYin_Over *card() const { return m_drill ? m_drill->sprite_AnswerOver.data() : nullptr; }

    // A guarded pointer: it turns null if the drill is deleted during a test, and cleanup() then
    // does not hold a dangling screen.
    QPointer<Face_L_DuoYin> m_drill;
};

void TestDuoYin::initTestCase()
{
    // Asks for the clock device, since the pause, the countdown and the use time are all driven
    // through m_clock.
    initScreens(TestSupport::Device::Clock);
}

void TestDuoYin::init()
{
    setUpStage(ShowHeight);
}

void TestDuoYin::cleanup()
{
    tearDownStage(m_drill);
}

Face_L_DuoYin *TestDuoYin::show(const QList<Item> &items)
{
    // The data has to be in place before the drill is made and shown, because the drill takes its
    // items from there.
    fill(items);
    m_drill = showScreen(new Face_L_DuoYin);
    return m_drill;
}

// Both pieces are looked up before the first touch, so a missing one returns false with the rows
// left as they were. The lookup goes by text because the rows are shuffled and a piece has no
// fixed button.
bool TestDuoYin::choose(const Choice &choice)
{
    const int initial = choice.initial.isEmpty() ? -1 : int(m_drill->arr_Exam_Show_ShengMu.indexOf(choice.initial));
    const int final = choice.final.isEmpty() ? -1 : int(m_drill->arr_Exam_Show_YunMu.indexOf(choice.final));
    if ((!choice.initial.isEmpty() && initial < 0) || (!choice.final.isEmpty() && final < 0))
        return false;
    if (initial >= 0)
        moveAndTap(m_drill->buttonClip(Row::ShengMu, initial));
    if (final >= 0)
        moveAndTap(m_drill->buttonClip(Row::YunMu, final));
    // Tone 3 is button 2. Tone 0 skips the touch and leaves the reading without a mark.
    if (choice.tone > 0)
        moveAndTap(m_drill->buttonClip(Row::ShengDiao, choice.tone - 1));
    return true;
}

// Finds the pieces by building: the reading is stripped of its tone and split, then the tones 0 to
// 4 are tried until FunBuildPinyin() gives back exactly the reading of the item on show. This way
// the answer follows the same spelling rules that the drill applies to touches.
Choice TestDuoYin::rightChoice() const
{
    const QString right = m_drill->arr_Exam_Pinyin.value(m_drill->int_Now_Exam_Num);
    const QString plain = DuoYinPinyin::FunTurnPinyin(right);
    Choice choice{DuoYinPinyin::FunExtractShengMu(plain), DuoYinPinyin::FunExtractYunMu(plain), 0};
    for (int tone = 0; tone <= 4; ++tone) {
        // Each tone is tried with the extracted initial first and then with none, so a reading
        // that is built from its final alone is found too.
        for (const QString &initial : {choice.initial, QString()}) {
            if (DuoYinPinyin::FunBuildPinyin(initial, choice.final, tone) == right)
                return {initial, choice.final, tone};
        }
    }
    // No combination gave the reading. The pieces go back with tone 0, and the comparison in
    // answerRight() then fails.
    return choice;
}

void TestDuoYin::answerRight()
{
    // A failed check here returns from this helper but not from the calling test, which runs on;
    // the first failure reported is the one to look at.
    QVERIFY(choose(rightChoice()));
    // Compares before confirming, so a badly built reading shows up as such and not as a wrong
    // mark later.
    QCOMPARE(m_drill->str_NowShow_Pinyin, m_drill->arr_Exam_Pinyin.value(m_drill->int_Now_Exam_Num));
    confirm();
}

void TestDuoYin::answerWrong()
{
    Choice choice = rightChoice();
    // Moves to the next tone and wraps round: 3 becomes 4, 4 becomes 1, and the neutral 0 becomes
    // 1. The result lies in 1 to 4 and is never the tone it started from.
    choice.tone = choice.tone % 4 + 1;
    QVERIFY(choose(choice));
    // Makes sure the changed tone really gave another reading; otherwise the tests of wrong
    // answers would confirm a right one.
    QVERIFY(m_drill->str_NowShow_Pinyin != m_drill->arr_Exam_Pinyin.value(m_drill->int_Now_Exam_Num));
    confirm();
}

QString TestDuoYin::builtText() const
{
    return m_drill->part<TextField>(QStringLiteral("mc_Pinyin.txt_Pinyin"))->text();
}

void TestDuoYin::wordTiles_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("target");
    // The expected centre of each visible tile, measured from the holder's own origin. The length
    // of this list is also the number of tiles that must be visible.
    QTest::addColumn<QList<double>>("x");
    QTest::addColumn<QList<int>>("frames");
    QTest::newRow("one target, centred") << QStringLiteral("长") << QStringLiteral("长") << QList<double>{0} << QList<int>{1};
    // The tiles are 100 wide for the target and 82 for another character, with 6 between them.
    // Together that is 188, so the word runs from -94 to 94: the target's centre is -94 + 50 = -44
    // and the other's is 94 - 41 = 53.
    QTest::newRow("target first") << QStringLiteral("长大") << QStringLiteral("长") << QList<double>{-44, 53}
                                  << QList<int>{1, 2};
    QTest::newRow("target in the middle") << QStringLiteral("一只鸟") << QStringLiteral("只")
                                          << QList<double>{-97, 0, 97} << QList<int>{2, 1, 2};
    // The start is the same -94 as with one target, although both tiles are 100 wide. The second
    // centre is -44 + 106 = 62, so this word reaches 112 on the right and is not centred.
    QTest::newRow("target twice") << QStringLiteral("好好") << QStringLiteral("好") << QList<double>{-44, 62}
                                  << QList<int>{1, 1};
    // The start counts all five characters: 100 + 4 * 82 + 4 * 6 = 452, so the left edge is -226
    // and the first centre -185. The fifth has no tile, which leaves its space empty on the right.
    QTest::newRow("five characters show four") << QStringLiteral("一行白鹭上") << QStringLiteral("行")
                                               << QList<double>{-185, -88, 9, 97} << QList<int>{2, 1, 2, 2};
}

void TestDuoYin::wordTiles()
{
    QFETCH(QString, word);
    QFETCH(QString, target);
    QFETCH(QList<double>, x);
    QFETCH(QList<int>, frames);
    // The reading plays no part in the tiles; one is given so that the item is complete.
    show({{target, word, QStringLiteral("hánɡ"), {}}});
    // Splits the word with the drill's own function, so a character is counted here just as the
    // drill counts it.
    const QStringList characters = Face_L_DuoYin::FunCharacters(word);
    for (int t = 0; t < Face_L_DuoYin::WordTiles; ++t) {
        auto *tile = m_drill->part<MovieClip>(QStringLiteral("mc_Words.mc_Word%1").arg(t));
        // Tiles past the end of the word must be hidden. The loop then skips them, as there is no
        // expected position to read.
        QCOMPARE(tile->isVisible(), t < x.size());
        if (t >= x.size())
            continue;
        QCOMPARE(tile->x(), x[t]);
        // Frame 1 is the target's look and frame 2 that of the other characters.
        QCOMPARE(tile->currentFrame(), frames[t]);
        QCOMPARE(tile->child<TextField>(QStringLiteral("txt_Word"))->text(), characters[t]);
    }
    // A word with one target stands centred on its holder, the widths being
    // 100 for the target and 82 for the others.
    if (frames.count(1) == 1 && x.size() == characters.size()) {
        // The outer edges are the first and last centres moved out by half a tile, 50 or 41. For
        // "长大" that gives -94 and 94, whose sum is zero. Words with two targets or with more
        // characters than tiles are kept out by the condition above.
        const double left = x.first() - (frames.first() == 1 ? 50 : 41);
        const double right = x.last() + (frames.last() == 1 ? 50 : 41);
        QCOMPARE(left + right, 0.0);
    }
}

void TestDuoYin::rowsHoldTheReadingsPiecesShuffled()
{
    show();
    QCOMPARE(m_drill->int_Exam_Num, 3);
    const auto row = [this](Row r, int k) {
        return m_drill->buttonClip(r, k)->child<TextField>(QStringLiteral("txt_Option"))->text();
    };
    // Sets, because the order on the rows is random. Four members in a set also prove that no
    // piece is offered twice.
    QSet<QString> initials;
    QSet<QString> finals;
    for (int k = 0; k < 4; ++k) {
        // What the button shows and what the list holds must agree place by place, since choose()
        // finds a button by its index in the list.
        QCOMPARE(row(Row::ShengMu, k), m_drill->arr_Exam_Show_ShengMu[k]);
        QCOMPARE(row(Row::YunMu, k), m_drill->arr_Exam_Show_YunMu[k]);
        initials << row(Row::ShengMu, k);
        finals << row(Row::YunMu, k);
        for (Row r : {Row::ShengMu, Row::YunMu, Row::ShengDiao})
            QCOMPARE(m_drill->buttonClip(r, k)->currentFrame(), Face_L_DuoYin::ButtonNormal);
    }
    // zhǎnɡ and chánɡ: both initials, and the final ɑnɡ with its group.
    QCOMPARE(initials, (QSet<QString>{"zh", "ch", "z", "sh"}));
    QCOMPARE(finals, (QSet<QString>{service("ang"), service("an"), service("eng"), service("ing")}));
    // This field shows how many items are still to be passed, so it starts at the full count.
    QCOMPARE(m_drill->part<TextField>(QStringLiteral("mc_Information.txt_New_Num"))->text(), QStringLiteral("3"));
    QCOMPARE(m_drill->int_Countdown_Time, Face_L_DuoYin::CountdownStart);
    // The digit clips count frames from 1, so digit d stands on frame d + 1. The 15 of the start
    // is therefore frames 2 and 6.
    QCOMPARE(m_drill->part<MovieClip>(QStringLiteral("mc_Information.mc_Time.mc_Second1"))->currentFrame(), 2);
    QCOMPARE(m_drill->part<MovieClip>(QStringLiteral("mc_Information.mc_Time.mc_Second2"))->currentFrame(), 6);
    QVERIFY(!shown(QStringLiteral("mc_Right_Pinyin")));
    QVERIFY(!shown(QStringLiteral("mc_Pinyin.mc_Hook")));
    QVERIFY(!shown(QStringLiteral("mc_Isolation")));
    // The top bar has to sit inside its holder on the drill, not merely exist.
    QCOMPARE(m_drill->sprite_Top->parentObject(), m_drill->part(QStringLiteral("mc_Top")));
    // The layout against the screen height.
    QCOMPARE(m_drill->part(QStringLiteral("mc_Options"))->y(), ShowHeight - 330);
    // With 1136 this is 313 + 210 = 523. The reading then stands about 165.67 above it and the
    // right reading about 100.58 below, as these two distances grow with the height against 960.
    const double words = (ShowHeight - 510) / 2 + 210;
    QCOMPARE(m_drill->part(QStringLiteral("mc_Words"))->y(), words);
    QCOMPARE(m_drill->part(QStringLiteral("mc_Pinyin"))->y(), words - 140 * ShowHeight / 960);
    QCOMPARE(m_drill->part(QStringLiteral("mc_Right_Pinyin"))->y(), words + 85 * ShowHeight / 960);
}

void TestDuoYin::readingsBuiltByTouch_data()
{
    QTest::addColumn<Item>("item");
    QTest::addColumn<QString>("initial");
    // The pieces as they are written on the buttons, which can differ from their spelling in the
    // finished reading.
    QTest::addColumn<QString>("final");
    QTest::addColumn<int>("tone");
    QTest::addColumn<bool>("right");
    const Item jue{QStringLiteral("觉"), QStringLiteral("觉得"), QStringLiteral("jué"), {QStringLiteral("jiào")}};
    const Item nv{QStringLiteral("女"), QStringLiteral("女儿"), QStringLiteral("nǚ"), {}};
    const Item lve{QStringLiteral("略"), QStringLiteral("省略"), QStringLiteral("lüè"), {}};
    const Item an{QStringLiteral("暗"), QStringLiteral("黑暗"), QStringLiteral("àn"), {}};
    const Item de{QStringLiteral("得"), QStringLiteral("跑得快"), QStringLiteral("de"), {QStringLiteral("dé"), QStringLiteral("děi")}};
    const Item hui{QStringLiteral("会"), QStringLiteral("开会"), QStringLiteral("huì"), {QStringLiteral("kuài")}};
    const Item yue{QStringLiteral("乐"), QStringLiteral("音乐"), QStringLiteral("yuè"), {QStringLiteral("lè")}};
    const Item shui{QStringLiteral("说"), QStringLiteral("游说"), QStringLiteral("shuì"), {QStringLiteral("shuō")}};
    // The button says üe, but after j the dots are dropped and the reading becomes jué. The y row
    // below does the same, while n and l keep the dots in nǚ and lüè.
    QTest::newRow("jué") << jue << "j" << "üe" << 2 << true;
    QTest::newRow("nǚ") << nv << "n" << "ü" << 3 << true;
    QTest::newRow("lüè") << lve << "l" << "üe" << 4 << true;
    QTest::newRow("àn without initial") << an << "" << service("an") << 4 << true;
    // The same item as the row above with one touch more: the n that the row of initials offers
    // gives nàn, which must be judged wrong.
    QTest::newRow("nàn with the offered n") << an << "n" << service("an") << 4 << false;
    // No tone button is touched, and that alone must equal the neutral reading. The next row adds
    // tone 2, which is another reading of the same character and still wrong here.
    QTest::newRow("neutral de") << de << "d" << "e" << 0 << true;
    QTest::newRow("dé is not de") << de << "d" << "e" << 2 << false;
    QTest::newRow("huì") << hui << "h" << "ui" << 4 << true;
    QTest::newRow("yuè") << yue << "y" << "üe" << 4 << true;
    QTest::newRow("shuì") << shui << "sh" << "ui" << 4 << true;
    // One piece is enough for a judgement, even if it can't be a whole reading. A tone with no
    // piece is not; toneAloneIsNotJudged() covers that side.
    QTest::newRow("initial alone is judged") << hui << "h" << "" << 0 << false;
}

void TestDuoYin::readingsBuiltByTouch()
{
    QFETCH(Item, item);
    QFETCH(QString, initial);
    QFETCH(QString, final);
    QFETCH(int, tone);
    QFETCH(bool, right);
    show({item});
    // Applies to the àn item alone: its row of initials has to offer n, or the case that touches
    // it would prove nothing. For the other items the second half is true.
    QVERIFY(m_drill->arr_Exam_Show_ShengMu.contains(QStringLiteral("n")) || item.pinyin != QStringLiteral("àn"));
    // On failure the message lists both rows, since they are partly random and can't be read off
    // the table.
    QVERIFY2(choose({initial, final, tone}),
             qPrintable(m_drill->arr_Exam_Show_ShengMu.join(u' ') + " | " + m_drill->arr_Exam_Show_YunMu.join(u' ')));
    // Compares two truth values: the built reading equals the item's reading exactly when the
    // table calls it right.
    QCOMPARE(m_drill->str_NowShow_Pinyin == item.pinyin, right);
    QCOMPARE(builtText(), m_drill->str_NowShow_Pinyin);
    confirm();
    QCOMPARE(mark()->currentFrame(), right ? Face_L_DuoYin::MarkRight : Face_L_DuoYin::MarkWrong);
    // 1 is passed and 2 is answered wrong; 0 stays for an item without a judged answer.
    QCOMPARE(m_drill->arr_Exam_User_Pass[0], right ? 1 : 2);
    // The right reading is revealed by a wrong answer and stays hidden after a right one.
    QCOMPARE(shown(QStringLiteral("mc_Right_Pinyin")), !right);
}

void TestDuoYin::choosingAgainUnchooses()
{
    show();
    QVERIFY(choose({QStringLiteral("zh"), service(QStringLiteral("ang")), 3}));
    QCOMPARE(builtText(), service(QStringLiteral("zhǎng")));
    // Holds the index of the button, not the tone: the third tone is index 2.
    const int tone = m_drill->int_NowChoose_ShengDiao;
    QCOMPARE(m_drill->buttonClip(Row::ShengDiao, tone)->currentFrame(), Face_L_DuoYin::ButtonChosen);
    // The tone again: the mark goes.
    moveAndTap(m_drill->buttonClip(Row::ShengDiao, tone));
    // -1 means that nothing is chosen on the row.
    QCOMPARE(m_drill->int_NowChoose_ShengDiao, -1);
    QCOMPARE(m_drill->buttonClip(Row::ShengDiao, tone)->currentFrame(), Face_L_DuoYin::ButtonNormal);
    QCOMPARE(builtText(), service(QStringLiteral("zhang")));
    // Another initial replaces the chosen one; the chosen initial again leaves only the final.
    const int zh = m_drill->int_NowChoose_ShengMu;
    // The row is shuffled, so the place of ch is looked up; ch is there because the item's other
    // reading needs it.
    const int ch = int(m_drill->arr_Exam_Show_ShengMu.indexOf(QStringLiteral("ch")));
    moveAndTap(m_drill->buttonClip(Row::ShengMu, ch));
    // One choice per row: the button chosen before must fall back to its normal frame when another
    // takes over.
    QCOMPARE(m_drill->buttonClip(Row::ShengMu, zh)->currentFrame(), Face_L_DuoYin::ButtonNormal);
    QCOMPARE(m_drill->buttonClip(Row::ShengMu, ch)->currentFrame(), Face_L_DuoYin::ButtonChosen);
    QCOMPARE(builtText(), service(QStringLiteral("chang")));
    moveAndTap(m_drill->buttonClip(Row::ShengMu, ch));
    QCOMPARE(builtText(), service(QStringLiteral("ang")));
    // The pieces stay written on their buttons through every frame change.
    for (int k = 0; k < 4; ++k)
        QCOMPARE(m_drill->buttonClip(Row::ShengMu, k)->child<TextField>(QStringLiteral("txt_Option"))->text(),
                 m_drill->arr_Exam_Show_ShengMu[k]);
}

void TestDuoYin::toneAloneIsNotJudged()
{
    show();
    // Index 2 is the third tone. Without an initial or a final there is nothing to carry the mark,
    // so the built reading stays empty and OK counts no answer.
    moveAndTap(m_drill->buttonClip(Row::ShengDiao, 2));
    QCOMPARE(m_drill->str_NowShow_Pinyin, QString());
    confirm();
    QVERIFY(!mark()->isVisible());
    QCOMPARE(m_drill->arr_Exam_User_DoNum[0], 0);
    QCOMPARE(m_drill->arr_Exam_User_Pass[0], 0);
}

void TestDuoYin::rightFirstAnswerPassesAfterPause()
{
    show();
    answerRight();
    QCOMPARE(mark()->currentFrame(), Face_L_DuoYin::MarkRight);
    QVERIFY(mark()->isVisible());
    // Pass, result and the two pass flags are set at the moment of the answer. The pause delays
    // the next item, not the judgement.
    QCOMPARE(m_drill->arr_Exam_User_Pass[0], 1);
    QCOMPARE(m_drill->arr_Exam_User_Result[0], 1);
    QCOMPARE(m_drill->arr_Exam_SelectPass[0], 1);
    QCOMPARE(m_drill->arr_Exam_WritePass[0], 1);
    QCOMPARE(m_drill->arr_Exam_User_DoNum[0], 1);
    QCOMPARE(m_drill->arr_Exam_User_WrongNum[0], 0);
    QCOMPARE(m_drill->arr_Exam_User_Answer[0], m_drill->arr_Exam_Pinyin[0]);
    // The cover keeps the rows from the finger during the pause.
    QVERIFY(shown(QStringLiteral("mc_Isolation")));
    const int initial = m_drill->int_NowChoose_ShengMu;
    // A neighbour on the same row, wrapping from 3 to 0, so that it is surely a button not yet
    // chosen.
    MovieClip *other = m_drill->buttonClip(Row::ShengMu, (initial + 1) % 4);
    // Asks the stage what lies on top at the button's centre. The tap after it then shows that the
    // choice is really unchanged and not just covered.
    QCOMPARE(m_stage->root()->hitTest(other->localToStage(other->bounds().center())),
             m_drill->part(QStringLiteral("mc_Isolation")));
    moveAndTap(other);
    QCOMPARE(m_drill->int_NowChoose_ShengMu, initial);
    QCOMPARE(m_drill->int_Now_Exam_Num, 0);
    // One millisecond short of the pause nothing may have moved; the last one brings the next
    // item. Together the two steps fix the length exactly.
    m_clock->advance(Face_L_DuoYin::PauseMs - 1);
    QCOMPARE(m_drill->int_Now_Exam_Num, 0);
    m_clock->advance(1);
    QCOMPARE(m_drill->int_Now_Exam_Num, 1);
    QVERIFY(!shown(QStringLiteral("mc_Isolation")));
    QVERIFY(!mark()->isVisible());
    QCOMPARE(builtText(), QString());
    // Two of the three items are still unpassed.
    QCOMPARE(m_drill->part<TextField>(QStringLiteral("mc_Information.txt_New_Num"))->text(), QStringLiteral("2"));
}

void TestDuoYin::wrongThenRightComesBackInNextSweep()
{
    show();
    answerWrong();
    // Kept now because the next answer is right, and the drill must still hold this wrong reading
    // at the end of the run.
    const QString wrongReading = m_drill->arr_Exam_User_Answer[0];
    QCOMPARE(mark()->currentFrame(), Face_L_DuoYin::MarkWrong);
    QVERIFY(shown(QStringLiteral("mc_Right_Pinyin")));
    QCOMPARE(m_drill->part<TextField>(QStringLiteral("mc_Right_Pinyin.txt_Right_Pinyin"))->text(),
             m_drill->arr_Exam_Pinyin[0]);
    // No cover after a wrong answer: the rows stay open so that the pupil can build the reading
    // again.
    QVERIFY(!shown(QStringLiteral("mc_Isolation")));
    // Now built right in the same showing: the drill goes on, the item stays wrong.
    answerRight();
    QCOMPARE(mark()->currentFrame(), Face_L_DuoYin::MarkRight);
    pause();
    QCOMPARE(m_drill->int_Now_Exam_Num, 1);
    // The correction does not turn the item into a passed one: the 2 stays, and so the next sweep
    // picks the item up again.
    QCOMPARE(m_drill->arr_Exam_User_Pass[0], 2);
    QCOMPARE(m_drill->arr_Exam_User_Result[0], 2);
    QCOMPARE(m_drill->arr_Exam_SelectPass[0], 0);
    QCOMPARE(m_drill->arr_Exam_WritePass[0], 0);
    // The correction is not counted as an answer either. The one answer here is the wrong one.
    QCOMPARE(m_drill->arr_Exam_User_DoNum[0], 1);
    QCOMPARE(m_drill->arr_Exam_User_WrongNum[0], 1);

    for (int i = 1; i < 3; ++i) {
        answerRight();
        pause();
    }
    // The next sweep shows only the item not passed, and right now passes it.
    QCOMPARE(m_drill->int_Now_Exam_Num, 0);
    // Items 1 and 2 have passed, so one is left.
    QCOMPARE(m_drill->part<TextField>(QStringLiteral("mc_Information.txt_New_Num"))->text(), QStringLiteral("1"));
    QVERIFY(!card());
    answerRight();
    // A first answer that is right in a later showing passes the item. Pass moves from 2 to 1,
    // while the result, the pass flags and the stored reading below keep the verdict of the first
    // showing.
    QCOMPARE(m_drill->arr_Exam_User_Pass[0], 1);
    // Two answers in all: the wrong one of the first sweep and the right one now.
    QCOMPARE(m_drill->arr_Exam_User_DoNum[0], 2);
    QCOMPARE(m_drill->arr_Exam_User_WrongNum[0], 1);
    QCOMPARE(m_drill->arr_Exam_User_Result[0], 2);
    QCOMPARE(m_drill->arr_Exam_SelectPass[0], 0);
    QCOMPARE(m_drill->arr_Exam_User_Answer[0], wrongReading);
    pause();

    QVERIFY(card());
    QCOMPARE(m_events, QStringList{QStringLiteral("FunUpData")});
    const std::shared_ptr<AnswerResultRecord> record = m_drill->obj_AnswerResult;
    QVERIFY(record);
    QCOMPARE(record->examid, (QStringList{"t0", "t1", "t2"}));
    QCOMPARE(record->examsys, (QStringList{"s0", "s1", "s2"}));
    QCOMPARE(record->examdonum, (QList<int>{2, 1, 1}));
    QCOMPARE(record->examwrongnum, (QList<int>{1, 0, 0}));
    // Item 0 goes up as 0 although it passed in the end, because the record reports whether the
    // item was right at once.
    QCOMPARE(record->exampass, (QList<int>{0, 1, 1}));
    // With the card open neither the use time nor the countdown may run on.
    QVERIFY(!m_drill->timer_UseTime->isActive());
    QVERIFY(!m_drill->timer_Countdown_Waiting->isActive());
}

void TestDuoYin::twoWrongAnswersInOneShowing()
{
    show();
    answerWrong();
    // The wrong reading stays in its field, with nothing chosen.
    const QString first = m_drill->arr_Exam_User_Answer[0];
    QCOMPARE(builtText(), first);
    QCOMPARE(m_drill->str_NowShow_Pinyin, QString());
    for (Row r : {Row::ShengMu, Row::YunMu, Row::ShengDiao})
        for (int k = 0; k < 4; ++k)
            QCOMPARE(m_drill->buttonClip(r, k)->currentFrame(), Face_L_DuoYin::ButtonNormal);
    // OK on the left-over field judges nothing.
    confirm();
    QCOMPARE(m_drill->arr_Exam_User_DoNum[0], 1);

    // Built by name from the first item: the ch of its other reading with the first tone, a
    // reading that fits neither of the two.
    QVERIFY(choose({QStringLiteral("ch"), service(QStringLiteral("ang")), 1}));
    confirm();
    // Unlike a right correction, each further wrong answer in the same showing counts, both as
    // done and as wrong.
    QCOMPARE(m_drill->arr_Exam_User_DoNum[0], 2);
    QCOMPARE(m_drill->arr_Exam_User_WrongNum[0], 2);
    // The later wrong reading replaces the earlier one.
    QCOMPARE(m_drill->arr_Exam_User_Answer[0], service(QStringLiteral("chāng")));
    QCOMPARE(m_drill->arr_Exam_User_Pass[0], 2);
}

void TestDuoYin::clearKeepsMarkAndRightReading()
{
    show();
    answerWrong();
    QVERIFY(choose({QStringLiteral("zh"), service(QStringLiteral("ang")), 3}));
    // Clear empties the choices and the field alone. The mark and the revealed reading belong to
    // the last judgement and have to survive it.
    moveAndTap(m_drill->part(QStringLiteral("mc_Options.btn_Clear")));
    QCOMPARE(builtText(), QString());
    QCOMPARE(m_drill->int_NowChoose_ShengMu, -1);
    QCOMPARE(m_drill->int_NowChoose_YunMu, -1);
    QCOMPARE(m_drill->int_NowChoose_ShengDiao, -1);
    QVERIFY(mark()->isVisible());
    QVERIFY(shown(QStringLiteral("mc_Right_Pinyin")));
}

void TestDuoYin::countdownStopsAtZeroAndKeepsItsBeat()
{
    show();
    // Moves off the full second, so that a countdown restarted with the next item would tick at
    // another moment than the one already running.
    m_clock->advance(400);
    answerRight();
    // The next showing starts at 15 again on the beat already running.
    m_clock->advance(Face_L_DuoYin::PauseMs);
    QCOMPARE(m_drill->int_Now_Exam_Num, 1);
    QCOMPARE(m_drill->int_Countdown_Time, Face_L_DuoYin::CountdownStart);
    // The 400 ms before the answer, the pause, these 599 ms and the next one end on a full second,
    // and there the count falls to 14. A beat started anew with the item would not have ticked
    // yet.
    m_clock->advance(599);
    QCOMPARE(m_drill->int_Countdown_Time, Face_L_DuoYin::CountdownStart);
    m_clock->advance(1);
    QCOMPARE(m_drill->int_Countdown_Time, Face_L_DuoYin::CountdownStart - 1);
    // Far more seconds than the 14 left, so a countdown that ran below zero would show.
    for (int s = 0; s < 30; ++s)
        m_clock->advance(1000);
    QCOMPARE(m_drill->int_Countdown_Time, 0);
    QVERIFY(!m_drill->timer_Countdown_Waiting->isActive());
    // Both digits on frame 1 read 00.
    QCOMPARE(m_drill->part<MovieClip>(QStringLiteral("mc_Information.mc_Time.mc_Second1"))->currentFrame(), 1);
    QCOMPARE(m_drill->part<MovieClip>(QStringLiteral("mc_Information.mc_Time.mc_Second2"))->currentFrame(), 1);
    // The item stays on show and can still be answered.
    QCOMPARE(m_drill->int_Now_Exam_Num, 1);
    answerRight();
    QCOMPARE(m_drill->arr_Exam_User_Pass[1], 1);
    // One second of use time per second of the run.
    QCOMPARE(m_drill->int_User_Time, 32);
}

void TestDuoYin::leaveBeforeAnyAnswerSendsNothing()
{
    show();
    moveAndTap(TestSupport::findShown(m_drill->sprite_Top, QStringLiteral("btn_Exit")));
    // Without a judged answer there is nothing to report, so the drill asks to close directly and
    // makes neither a card nor a record.
    QCOMPARE(m_events, QStringList{QStringLiteral("FunExit")});
    QVERIFY(!card());
    QVERIFY(!m_drill->obj_AnswerResult);
    QVERIFY(!m_drill->timer_UseTime->isActive());
    QVERIFY(!m_drill->timer_Countdown_Waiting->isActive());
}

void TestDuoYin::leaveDuringLastPauseOpensOneCard()
{
    show();
    for (int i = 0; i < 2; ++i) {
        answerRight();
        pause();
    }
    // The last item has passed, but the card would come after the pause. The back key falls into
    // that gap.
    answerRight();
    m_key->press();
    QVERIFY(card());
    // Guarded, so that a card deleted or exchanged later is noticed by the comparison at the end.
    const QPointer<Face_L_DuoYin_Over> first = card();
    QCOMPARE(m_events, QStringList{QStringLiteral("FunUpData")});
    // The third item counts although its pause was cut short.
    QCOMPARE(m_drill->obj_AnswerResult->exampass, (QList<int>{1, 1, 1}));
    // The pause that was running must not open a second card or send the record again.
    pause();
    m_clock->advance(5000);
    QCOMPARE(card(), first.data());
    QCOMPARE(m_events, QStringList{QStringLiteral("FunUpData")});
}

void TestDuoYin::backKeyOnCardDoesNothing()
{
    show();
    answerWrong();
    // One answer is needed for the card to open; leaving without an answer would close the drill
    // at once.
    m_key->press();
    QVERIFY(card());
    QCOMPARE(m_events, QStringList{QStringLiteral("FunUpData")});
    // The card has taken the key over from the drill, so these presses reach neither a second
    // record nor the exit.
    m_key->press();
    m_key->press();
    QCOMPARE(m_events, QStringList{QStringLiteral("FunUpData")});
    moveAndTap(TestSupport::findShown(card(), QStringLiteral("btn_Yes")));
    QCOMPARE(m_events, (QStringList{QStringLiteral("FunUpData"), QStringLiteral("FunExit")}));
    QVERIFY(!card());
    // The drill holds the key again, and its run is over.
    m_key->press();
    // The key comes back to the drill, but leaving is done once per run, so no third event
    // follows.
    QCOMPARE(m_events.size(), 2);
}

void TestDuoYin::runWithoutItems_data()
{
    // Both ways out of the message must end the same way.
    QTest::addColumn<bool>("byBackKey");
    QTest::newRow("button") << false;
    QTest::newRow("back key") << true;
}

void TestDuoYin::runWithoutItems()
{
    QFETCH(bool, byBackKey);
    // The braces are an empty list, not the default argument, so this run really has no items.
    show({});
    QVERIFY(m_drill->sprite_Tips);
    QCOMPARE(m_drill->part<TextField>(QStringLiteral("mc_Information.txt_New_Num"))->text(), QStringLiteral("0"));
    if (byBackKey)
        m_key->press();
    else
        moveAndTap(TestSupport::findShown(m_drill->sprite_Tips, QStringLiteral("mc_Choose0")));
    // One exit and no record, whichever way the message was closed.
    QCOMPARE(m_events, QStringList{QStringLiteral("FunExit")});
    QVERIFY(!m_drill->sprite_Tips);
    QVERIFY(!card());
    QVERIFY(!m_drill->timer_UseTime->isActive());
    // The message is gone and the run is over: neither another press nor time passing may send a
    // second exit.
    m_key->press();
    m_clock->advance(5000);
    QCOMPARE(m_events, QStringList{QStringLiteral("FunExit")});
}

void TestDuoYin::removedMidPauseStopsEverything()
{
    show();
    answerRight();
    // The wait has to be running here, otherwise the checks after the removal would prove nothing.
    QVERIFY(m_drill->timer_NextExam_Waiting->isActive());
    m_drill->FunRemove();
    for (ClockTimer *timer : {m_drill->timer_NextExam_Waiting, m_drill->timer_Countdown_Waiting, m_drill->timer_UseTime})
        QVERIFY(!timer->isActive());
    // Long enough for all three timers to have fired if one had survived.
    m_clock->advance(5000);
    m_key->press();
    QVERIFY(!card());
    QVERIFY(m_events.isEmpty());
    // The next item never came: the drill still stands where it was removed.
    QCOMPARE(m_drill->int_Now_Exam_Num, 0);
}

// More items than fields, more options counted than given, an empty word
// and an empty reading: every item shows what it has, and the run ends.
void TestDuoYin::shortItemFieldsShowWhatTheyCan()
{
    // Filled directly and not through show(), because the counts have to be changed between
    // filling the data and showing the drill.
    fill({{QStringLiteral("长"), QStringLiteral("长大"), service(QStringLiteral("zhǎng")), {}}});
    Var_Language::L_Exam_Num = 3;
    // Promises three other readings where none is given. The drill must end up with the item's own
    // reading alone.
    Var_Language::L_Exam_Options_Num[0] = 3;
    m_drill = showScreen(new Face_L_DuoYin);
    QCOMPARE(m_drill->int_Exam_Num, 3);
    QCOMPARE(m_drill->arr_Exam_Options[0], QStringList{service(QStringLiteral("zhǎng"))});
    answerRight();
    pause();
    // An item with nothing: no tiles, four random pieces per row, never right.
    QCOMPARE(m_drill->int_Now_Exam_Num, 1);
    for (int t = 0; t < Face_L_DuoYin::WordTiles; ++t)
        QVERIFY(!m_drill->part(QStringLiteral("mc_Words.mc_Word%1").arg(t))->isVisible());
    // The set again proves four different pieces: filling a row at random must not repeat one.
    QCOMPARE(QSet<QString>(m_drill->arr_Exam_Show_ShengMu.cbegin(), m_drill->arr_Exam_Show_ShengMu.cend()).size(), 4);
    QCOMPARE(QSet<QString>(m_drill->arr_Exam_Show_YunMu.cbegin(), m_drill->arr_Exam_Show_YunMu.cend()).size(), 4);
    // A final is enough to be judged, and whatever it is, it can't equal an empty reading.
    moveAndTap(m_drill->buttonClip(Row::YunMu, 0));
    confirm();
    QCOMPARE(m_drill->arr_Exam_User_Pass[1], 2);
    m_key->press();
    QVERIFY(card());
    // The item without an id comes first because it was answered wrong, the right one follows, and
    // the third was never answered and is left out.
    QCOMPARE(m_drill->obj_AnswerResult->examid, (QStringList{"", "t0"}));
}

QUELVA_TEST_MAIN(TestDuoYin)
#include "tst_duoyin.moc"
