// The words drill: the sentence fitted into three rows with its boxes, the
// row of boxes of an item without a sentence, the options and their sizes,
// choosing over rounds, writing judged box by box by the recogniser over
// loopback with stale answers ignored, the shown answer, the countdown,
// leaving, the run without items, and the one record handed up per run.
#include "Language/CiYuSentence.h"
#include "Language/Face/Face_L_CiYu.h"
#include "Language/Face/Face_L_CiYu_Over.h"
#include "Language/Face/Face_L_HandWriting.h"
#include "Language/Var_Language.h"
#include "Platform/BackKey.h"
#include "Platform/Clock.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Var/Var_Basic.h"
#include "standin/StandInService.h"
#include "support/ScreenFixture.h"
#include "support/Settle.h"
#include "support/TestDevices.h"
#include "support/ExamItems.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <memory>

namespace {

// The screen height handed to setUpStage(). The drill places its sentence area from it, so the
// expected positions below are worked out from the same number.
constexpr double ShowHeight = 1136;
constexpr double RowX = 15;
const QString RecognizerPath = StandInService::recognizerPath();
// The marker in an item's sentence that stands for the word. FunFit replaces it with two
// ideographic spaces for each character of the word.
const QString Blank = QStringLiteral("（﹍﹍）");
// The full-width space, which takes as much room as an ideograph. Two of them hold the place of
// one box.
constexpr QChar Space(0x3000);

struct Word
{
    // The order matters, since items are built by position. The pinyin holds one reading per
    // character, separated by commas, and options lists only the wrong words, because the drill
    // adds the right one itself.
    QString word, sentence, pinyin;
    QStringList options;
};

void load(const QList<Word> &items)
{
    QList<TestSupport::ExamItem> exam;
    // Passed before the run: the drill starts every item afresh.
    for (const Word &item : items)
        exam.append({item.word, item.sentence, item.pinyin, item.options, QStringLiteral("1"), QStringLiteral("1")});
    // Fills the shared exam data the drill reads when it is created, so it has to run before the
    // screen is made. The prefix gives the items the ids w0, w1 and so on, which the record is
    // checked against.
    TestSupport::fillExam(7, exam, QStringLiteral("w"));
}

// Two wrong words give this item three options, while Geese below has two.
const Word Autumn{QStringLiteral("秋天"), QStringLiteral("天气凉了，（﹍﹍）来了。"), QStringLiteral("qiū,tiān"),
                  {QStringLiteral("秋田"), QStringLiteral("丘天")}};
const Word Geese{QStringLiteral("大雁"), QStringLiteral("一群（﹍﹍）往南飞。"), QStringLiteral("dà,yàn"),
                 {QStringLiteral("大燕")}};
// The empty sentence makes the drill show a plain row of boxes. As a one-character word it is also
// decided by a single writing.
const Word Sun{QStringLiteral("日"), QString(), QStringLiteral("rì"), {QStringLiteral("目")}};

// Characters on one row at the size: every ideograph and space is as wide.
int perRow(int size)
{
    // Measured with the font in use, so the sentences below are built to the exact row length and
    // not to a fixed count. The sample of 200 only has to be longer than a row.
    return Ass_Text::FunAssShowTextNum(QString(200, QChar(0x6625)), size, CiYuSentence::RowWidth);
}

QString ideographs(int count)
{
    QString text;
    // Runs through 50 different characters, so a character lost or moved at a row end changes the
    // text. A single repeated one could hide that.
    for (int c = 0; c < count; ++c)
        text += QChar(0x4e00 + 0x100 + c % 50);
    return text;
}

} // namespace

// Lets a Word be a column of the countdown data and be fetched again.
Q_DECLARE_METATYPE(Word)

class TestCiYu : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sentenceFitting_data();
    void sentenceFitting();
    void sentenceOnScreen();
    void rowWithoutSentence_data();
    void rowWithoutSentence();
    void optionSize_data();
    void optionSize();
    void optionsOfAnItem();
    void choosingOverRounds();
    void writingJudgedPerBox_data();
    void writingJudgedPerBox();
    void decidedOnlyWhenNoBoxWaits();
    void staleAnswerIgnored();
    void emptyConfirmsShowAnswer();
    void answerFirstThenRewrittenRight();
    void clearAndTapStepBoxes();
    void countdown_data();
    void countdown();
    void leaveBeforeAnswer();
    void backKeyDuringPause();
    void runWithoutItems();
    void lateAnswerAfterRemove();

private:
    Face_L_CiYu *show(int mode, const QList<Word> &items);
    void write();
    void wait();
    void recognise(const QString &candidates);
    // Requests that reached the recogniser, each in the client's form.
    int recognised() const;
    // Null for a box that does not exist. Otherwise the clip whose frame tells whether the box is
    // waiting, right or wrong.
    MovieClip *mark(int box) const;
    bool isolated() const { return m_drill->part(QStringLiteral("mc_Isolation"))->isVisible(); }
    // Null both before the report card opens and once the drill is gone, so a test can ask at any
    // moment.
    Face_L_CiYu_Over *card() const { return m_drill ? m_drill->sprite_AnswerOver.data() : nullptr; }

    QPointer<Face_L_CiYu> m_drill;
};

void TestCiYu::initTestCase()
{
    initScreens(TestSupport::Device::Clock);
}

void TestCiYu::init()
{
    setUpStage(ShowHeight);
    QVERIFY(startService());
}

void TestCiYu::cleanup()
{
    // The stage and the drill go before the service, so no screen is left to send a request to a
    // stopped service. The mode is a static that would otherwise carry over to the next test.
    tearDownStage(m_drill);
    stopService();
    Var_Language::L_CiYu_DoType = 0;
}

Face_L_CiYu *TestCiYu::show(int mode, const QList<Word> &items)
{
    // Items and mode are statics and are set before the drill is constructed. Mode 0 is choosing
    // an option and mode 1 is writing.
    load(items);
    Var_Language::L_CiYu_DoType = mode;
    m_drill = showScreen(new Face_L_CiYu);
    return m_drill;
}

// A stroke across the pad.
void TestCiYu::write()
{
    Face_L_HandWriting *pad = m_drill->sprite_HandWriting;
    QVERIFY(pad);
    TestSupport::stroke(pad, {{200, 700}, {240, 700}, {320, 702}, {400, 704}});
}

// Every recogniser answer sent for has come.
void TestCiYu::wait()
{
    QVERIFY(TestSupport::settle());
}

int TestCiYu::recognised() const
{
    int sent = 0;
    for (const RecordedRequest &request : m_service->requests()) {
        // Only requests that begin with the expected form fields count. One sent in another form
        // would leave the number too low and fail the test.
        if (request.path == RecognizerPath && request.rawBody.startsWith("type=1&wd="))
            ++sent;
    }
    return sent;
}

void TestCiYu::recognise(const QString &candidates)
{
    // The same reply serves every request to the recogniser, with the candidates in order of
    // preference. One reply of two characters can therefore suit two boxes.
    m_service->scriptPath(RecognizerPath, StandInReply::raw(TestSupport::recognizerReply(candidates), "text/plain"));
}

MovieClip *TestCiYu::mark(int box) const
{
    DisplayObject *clip = m_drill->wordBox(box);
    return clip ? clip->child<MovieClip>(QStringLiteral("mc_Hook")) : nullptr;
}

// --- the sentence -----------------------------------------------------------------

void TestCiYu::sentenceFitting_data()
{
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<int>("letters");
    QTest::addColumn<int>("size");
    QTest::addColumn<QList<int>>("boxesPerRow");
    QTest::addColumn<int>("inserted");

    // Row lengths at the three sizes that are tried in turn. The cases below place the blank by
    // counting back from these ends.
    const int at30 = perRow(30);
    const int at27 = perRow(27);
    const int at24 = perRow(24);
    QTest::newRow("short, at 30") << QStringLiteral("天气凉了，（﹍﹍）来了。") << 2 << 30 << QList<int>{2, 0, 0} << 0;
    // One place is left on the first row, too little for a pair. An extra space fills it and both
    // pairs start on the second row.
    QTest::newRow("pair cut at the row end: one more space")
        << ideographs(at30 - 1) + Blank + ideographs(5) << 2 << 30 << QList<int>{0, 2, 0} << 1;
    // Two places are left, exactly one pair, so the blank divides between the rows with no extra
    // space.
    QTest::newRow("blank split between pairs")
        << ideographs(at30 - 2) + Blank + ideographs(5) << 2 << 30 << QList<int>{1, 1, 0} << 0;
    // Three places are left: the first pair takes two, an extra space fills the third, and the
    // other two pairs go to the second row.
    QTest::newRow("three characters, pair cut: one more space")
        << ideographs(at30 - 3) + Blank + ideographs(5) << 3 << 30 << QList<int>{1, 2, 0} << 1;
    QTest::newRow("four characters on the second row")
        << ideographs(at30 + 2) + Blank + ideographs(3) << 4 << 30 << QList<int>{0, 4, 0} << 0;
    // Text and blank come to 3 * at30 - 2 + 4 places, two more than three rows hold at 30.
    QTest::newRow("too long for 30: 27")
        << ideographs(3 * at30 - 2) + Blank << 2 << 27 << QList<int>{0, 0, 2} << 0;
    // Here 3 + 4 + 3 * at27 - 5 is two places too many at 27, so the size drops once more.
    QTest::newRow("too long for 27: 24")
        << ideographs(3) + Blank + ideographs(3 * at27 - 5) << 2 << 24 << QList<int>{2, 0, 0} << 0;
    // Seven places too many even at 24, the smallest size. The last row is then allowed to run
    // over its width.
    QTest::newRow("too long for 24: drawn at 24 whole")
        << ideographs(5) + Blank + ideographs(3 * at24) << 1 << 24 << QList<int>{1, 0, 0} << 0;
}

void TestCiYu::sentenceFitting()
{
    QFETCH(QString, sentence);
    QFETCH(int, letters);
    QFETCH(int, size);
    QFETCH(QList<int>, boxesPerRow);
    QFETCH(int, inserted);

    const CiYuSentence fit = CiYuSentence::FunFit(sentence, letters, RowX);
    QCOMPARE(fit.size, size);
    QCOMPARE(fit.rows.size(), 3);
    // Nothing of the text is lost, not even at the smallest size.
    QCOMPARE(fit.rows.join(QString()), fit.text);
    // Two spaces for each character, plus those put in to keep a pair together. Any other count
    // means a pair was lost or doubled.
    QCOMPARE(int(fit.text.count(Space)), 2 * letters + inserted);
    QCOMPARE(QString(fit.text).remove(Space), CiYuSentence::FunBlankText(sentence, letters).remove(Space));
    // Tells whether the last row fits. If it does not, the loop checks only the first two rows,
    // which have to keep to the width in every case.
    const bool whole = Ass_Text::FunAssTextWidth(fit.rows[2], size) <= CiYuSentence::RowWidth;
    for (int r = 0; r < 2 || (r < 3 && whole); ++r)
        QVERIFY(Ass_Text::FunAssTextWidth(fit.rows[r], size) <= CiYuSentence::RowWidth);

    // One box per pair, none lost across the row end, each centred over its
    // pair on its row's line.
    QCOMPARE(fit.boxes.size(), std::min(letters, 4));
    // Counts the boxes met on each row. It also numbers the pairs within a row, so the boxes must
    // come in reading order.
    QList<int> perRowFound(3, 0);
    for (const CiYuSentence::Box &box : fit.boxes) {
        const QString &row = fit.rows[box.row];
        const int j = perRowFound[box.row]++;
        // The pairs of a row stand one after the other from its first space on. Pair j begins at
        // first + 2 * j, and the width of the text before it gives its left edge.
        const qsizetype first = row.indexOf(Space);
        const double from = RowX + Ass_Text::FunAssTextWidth(row.left(first + 2 * j), size);
        const double to = RowX + Ass_Text::FunAssTextWidth(row.left(first + 2 * j + 2), size);
        QVERIFY2(box.x > from && box.x < to, qPrintable(QStringLiteral("%1 not in %2..%3").arg(box.x).arg(from).arg(to)));
        QCOMPARE(box.y, fit.rowY[box.row] + fit.lineHeight / 2);
        // Boxes are drawn for a text size of 40 and shrink with the sentence: 30 gives 0.75 and 24
        // gives 0.6.
        QCOMPARE(box.scale, size / 40.0);
        QCOMPARE(box.scale * CiYuSentence::BoxWidth, 108.3 * size / 40);
    }
    QCOMPARE(perRowFound, boxesPerRow);
    // Rows with a blank stand further apart than plain ones.
    QCOMPARE(fit.lineHeight, Ass_Text::FunAssTextHeight(QStringLiteral("测试"), size, 500));
    // A row with boxes needs room above its text. The first row starts at 20 + 15 = 35 with a
    // blank and at 20 without.
    const double firstGap = boxesPerRow[0] > 0 ? 15 : 0;
    QCOMPARE(fit.rowY[0], 20 + firstGap);
    if (!fit.rows[1].isEmpty()) {
        // The gap below a row is 20 with boxes and 5 without, and a following row with boxes adds
        // 30. With the blank only on the second row, that row starts at 20 + line height + 5 + 30.
        const double after0 = fit.rowY[0] + fit.lineHeight + (boxesPerRow[0] > 0 ? 20 : 5);
        QCOMPARE(fit.rowY[1], after0 + (boxesPerRow[1] > 0 ? 30 : 0));
    }
}

void TestCiYu::sentenceOnScreen()
{
    show(0, {Geese});
    const CiYuSentence &fit = m_drill->obj_Sentence;
    QCOMPARE(fit.size, 30);
    auto *row0 = qobject_cast<TextField *>(m_drill->part(QStringLiteral("mc_Sentence.txt_Sentence_Row0")));
    QCOMPARE(row0->text(), QStringLiteral("一群　　　　往南飞。"));
    QVERIFY(row0->isVisible());
    QVERIFY(!m_drill->part(QStringLiteral("mc_Sentence.txt_Sentence_Row1"))->isVisible());
    QVERIFY(!m_drill->part(QStringLiteral("mc_Sentence.txt_Sentence_Row2"))->isVisible());
    DisplayObject *area = m_drill->part(QStringLiteral("mc_Sentence"));
    // The sentence is centred in a band that begins at 170 and grows with the screen. For 1136 the
    // band is (1136 - 300) * 240 / 660 = 304 units high.
    QCOMPARE(area->y(), 170 + ((ShowHeight - 300) * 240 / 660 - fit.height) / 2);
    for (int b = 0; b < 4; ++b) {
        DisplayObject *box = m_drill->wordBox(b);
        QCOMPARE(box->isVisible(), b < 2);
        if (b < 2) {
            QCOMPARE(box->x(), fit.boxes[b].x);
            QCOMPARE(box->scaleX(), 0.75);
            // Boxes in a sentence carry no reading.
            QCOMPARE(qobject_cast<TextField *>(box->findByPath(QStringLiteral("mc_Show.txt_Pinyin")))->text(), QString());
        }
    }
}

void TestCiYu::rowWithoutSentence_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("pinyin");
    // Holds one entry per box, empty where the pinyin runs out. Its length is therefore also the
    // expected number of boxes.
    QTest::addColumn<QStringList>("readings");
    QTest::newRow("one") << QStringLiteral("日") << QStringLiteral("rì") << QStringList{QStringLiteral("rì")};
    QTest::newRow("two") << QStringLiteral("朋友") << QStringLiteral("pénɡ,you")
                         << QStringList{QStringLiteral("pénɡ"), QStringLiteral("you")};
    QTest::newRow("four, readings missing") << QStringLiteral("五颜六色") << QStringLiteral("wǔ,yán")
                                            << QStringList{QStringLiteral("wǔ"), QStringLiteral("yán"), QString(), QString()};
}

void TestCiYu::rowWithoutSentence()
{
    QFETCH(QString, word);
    QFETCH(QString, pinyin);
    QFETCH(QStringList, readings);
    show(1, {{word, QString(), pinyin, {}}});
    const int n = int(readings.size());
    DisplayObject *area = m_drill->part(QStringLiteral("mc_Sentence"));
    // Without a sentence there is no text height to subtract, so the area sits at the middle of
    // the band: 180 + 304 / 2 = 332.
    QCOMPARE(area->y(), 180 + (ShowHeight - 300) * 240 / 660 / 2);
    for (int r = 0; r < 3; ++r)
        QVERIFY(!m_drill->part(QStringLiteral("mc_Sentence.txt_Sentence_Row%1").arg(r))->isVisible());
    for (int b = 0; b < 4; ++b) {
        DisplayObject *box = m_drill->wordBox(b);
        QCOMPARE(box->isVisible(), b < n);
        if (b >= n)
            continue;
        QCOMPARE(box->y(), 10.0);
        QCOMPARE(box->scaleX(), 1.3);
        QCOMPARE(qobject_cast<TextField *>(box->findByPath(QStringLiteral("mc_Show.txt_Pinyin")))->text(), readings[b]);
        // Each box one step after the one before.
        if (b > 0)
            QCOMPARE(box->x() - m_drill->wordBox(b - 1)->x(), Face_L_CiYu::RowBoxStep);
    }
    // The row is centred on the canvas.
    QCOMPARE(m_drill->wordBox(0)->x() + m_drill->wordBox(n - 1)->x(), 640.0);
}

// --- choosing ------------------------------------------------------------------------

void TestCiYu::optionSize_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("centred");
    QTest::newRow("a word at 52") << QStringLiteral("秋天") << 52 << true;
    QTest::newRow("six characters at 40") << QStringLiteral("五颜六色的花") << 40 << true;
    QTest::newRow("seven characters at 30") << QStringLiteral("一望无际的田野") << 30 << true;
    QTest::newRow("too wide: 25, left") << QStringLiteral("一望无际的金黄色田野") << 25 << false;
}

void TestCiYu::optionSize()
{
    QFETCH(QString, option);
    QFETCH(int, size);
    QFETCH(bool, centred);
    // The size is first asked of the function alone and then read from the real option below, so a
    // screen that ignores the result fails too.
    const Face_L_CiYu::OptionFit fit = Face_L_CiYu::FunOptionFit(option);
    QCOMPARE(fit.size, size);
    QCOMPARE(fit.centred, centred);

    show(0, {{QStringLiteral("秋"), QString(), QStringLiteral("qiū"), {option}}});
    // With one wrong word there are two options, in places 0 and 1. The wrong one is in whichever
    // place the answer is not.
    const int place = 1 - m_drill->arr_Exam_Answer[0];
    auto *text = m_drill->optionClip(place)->child<TextField>(QStringLiteral("txt_Option"));
    QCOMPARE(text->text(), option);
    QCOMPARE(text->fontSize(), size);
    QCOMPARE(text->align(), centred ? TextField::Align::Center : TextField::Align::Left);
}

void TestCiYu::optionsOfAnItem()
{
    // Without wrong words the word is the only option.
    show(0, {{QStringLiteral("大雁"), QStringLiteral("一群（﹍﹍）往南飞。"), QString(), {}}});
    QCOMPARE(m_drill->arr_Exam_Options_Num[0], 1);
    QCOMPARE(m_drill->arr_Exam_Answer[0], 0);
    for (int p = 1; p < 4; ++p) {
        MovieClip *option = m_drill->optionClip(p);
        QCOMPARE(option->child<TextField>(QStringLiteral("txt_Option"))->text(), QString());
        QVERIFY(!option->mouseEnabled());
    }
    // Place 2 is empty, so the call must be ignored and no attempt counted.
    m_drill->FunChooseOption(2);
    QCOMPARE(m_drill->arr_Exam_User_SelectDoNum[0], 0);
    m_drill->optionClip(0)->dispatchEvent(EventType::PressStart);
    QCOMPARE(m_drill->optionClip(0)->currentFrame(), Face_L_CiYu::OptionPressed);
    m_drill->optionClip(0)->dispatchEvent(EventType::PressEnd);
    QCOMPARE(m_drill->optionClip(0)->currentFrame(), Face_L_CiYu::OptionNormal);
    // Boxes take no taps while choosing.
    QVERIFY(!m_drill->wordBox(0)->mouseEnabled());

    // A wrong word longer than the word fills only the word's boxes.
    m_drill->FunRemove();
    show(0, {{QStringLiteral("大雁"), QStringLiteral("一群（﹍﹍）往南飞。"), QString(), {QStringLiteral("大燕子")}}});
    const int wrong = 1 - m_drill->arr_Exam_Answer[0];
    m_drill->FunChooseOption(wrong);
    const auto boxWord = [this](int b) {
        return qobject_cast<TextField *>(m_drill->wordBox(b)->findByPath(QStringLiteral("mc_Show.txt_Word")))->text();
    };
    QCOMPARE(boxWord(0), QStringLiteral("大"));
    QCOMPARE(boxWord(1), QStringLiteral("燕"));
    QCOMPARE(boxWord(2), QString());
    QVERIFY(!m_drill->wordBox(2)->isVisible());
    // The second box holds the character that differs from the word, so its mark must show wrong.
    // The last check expects the right option to be pointed out as well.
    QCOMPARE(mark(1)->currentFrame(), Face_L_CiYu::MarkWrong);
    QVERIFY(mark(1)->isVisible());
    QVERIFY(m_drill->optionClip(m_drill->arr_Exam_Answer[0])->childByName(QStringLiteral("mc_Right"))->isVisible());
}

// Item A wrong in the first round and right in the second while B stays
// unpassed: A comes back in the third round, and the count leaves it out.
void TestCiYu::choosingOverRounds()
{
    show(0, {Autumn, Geese});
    // Answers the current item and lets the pause run out, so the drill has moved on when this
    // returns. The wrong choice is the place after the answer, wrapping round, which needs at
    // least two options.
    const auto choose = [this](bool right) {
        const int i = m_drill->int_Now_Exam_Num;
        const int answer = m_drill->arr_Exam_Answer[i];
        m_drill->FunChooseOption(right ? answer : (answer + 1) % m_drill->arr_Exam_Options_Num[i]);
        QVERIFY(isolated());
        m_clock->advance(right ? Face_L_CiYu::RightPauseMs : Face_L_CiYu::WrongPauseMs);
    };
    const auto counter = [this] {
        return qobject_cast<TextField *>(m_drill->part(QStringLiteral("mc_Information.txt_New_Num")))->text();
    };
    // The count shows the items not yet passed, and so falls to 1 once A is right.
    QCOMPARE(counter(), QStringLiteral("2"));
    choose(false); // A
    choose(false); // B
    QCOMPARE(m_drill->int_Now_Exam_Num, 0);
    choose(true);  // A
    QCOMPARE(m_drill->int_Now_Exam_Num, 1);
    QCOMPARE(counter(), QStringLiteral("1"));
    choose(false); // B
    // A is asked again although it is passed, because a round goes through the whole list while
    // any item is still open.
    QCOMPARE(m_drill->int_Now_Exam_Num, 0);
    QVERIFY(!card());
    choose(true);  // A, third round
    choose(true);  // B
    QVERIFY(card());
    // Chosen only: the record goes up as the card shows.
    QCOMPARE(m_events, QStringList{QStringLiteral("FunUpData")});
    const std::shared_ptr<AnswerResultRecord> record = m_drill->obj_AnswerResult;
    QCOMPARE(record->examid, (QStringList{QStringLiteral("w0"), QStringLiteral("w1")}));
    // A went wrong, right, right and B wrong, wrong, right, which makes three attempts each with
    // one and two wrong. Both were missed at first, and both have 0 in exampass.
    QCOMPARE(record->examdonum, (QList<int>{3, 3}));
    QCOMPARE(record->examwrongnum, (QList<int>{1, 2}));
    QCOMPARE(record->exampass, (QList<int>{0, 0}));
    QVERIFY(!m_drill->timer_UseTime->isActive());
    QVERIFY(!m_drill->timer_Countdown_Waiting->isActive());
}

// --- writing ---------------------------------------------------------------------

void TestCiYu::writingJudgedPerBox_data()
{
    QTest::addColumn<QString>("candidates");
    QTest::addColumn<bool>("right");
    // A character is accepted as the first or second candidate. The third comes too late, and an
    // empty reply counts as wrong.
    QTest::newRow("first candidate") << QStringLiteral("日目") << true;
    QTest::newRow("second candidate") << QStringLiteral("目日") << true;
    QTest::newRow("third candidate") << QStringLiteral("目白日") << false;
    QTest::newRow("nothing recognised") << QString() << false;
}

void TestCiYu::writingJudgedPerBox()
{
    QFETCH(QString, candidates);
    QFETCH(bool, right);
    recognise(candidates);
    // The second item is there so that moving on can be told from staying: int_Now_Exam_Num
    // becomes 1 only when the drill has stepped.
    show(1, {Sun, Autumn});
    QVERIFY(m_drill->part(QStringLiteral("mc_HandWriting"))->isVisible());
    QVERIFY(!m_drill->part(QStringLiteral("mc_Options"))->isVisible());
    write();
    m_drill->FunConfirm();
    // A one-character word: isolated until its answer is in.
    QVERIFY(isolated());
    QCOMPARE(mark(0)->currentFrame(), Face_L_CiYu::MarkWaiting);
    QCOMPARE(m_drill->FunWaitingBoxes(), 1);
    QVERIFY(m_drill->part(QStringLiteral("btn_Next_Exam"))->isVisible());
    QVERIFY(!m_drill->part(QStringLiteral("btn_Yes"))->isVisible());
    wait();
    QCOMPARE(recognised(), 1);

    QCOMPARE(mark(0)->currentFrame(), right ? Face_L_CiYu::MarkRight : Face_L_CiYu::MarkWrong);
    QCOMPARE(m_drill->arr_Exam_User_WriteDoNum[0], 1);
    QCOMPARE(m_drill->arr_Exam_User_WriteWrongNum[0], right ? 0 : 1);
    QCOMPARE(m_drill->arr_Exam_WritePass[0], right ? 1 : 0);
    // In arr_Exam_User_Pass 1 stands for right and 2 for wrong, while arr_Exam_WritePass only
    // turns to 1 for a right writing.
    QCOMPARE(m_drill->arr_Exam_User_Pass[0], right ? 1 : 2);
    // The first judged showing's picture is kept for the card.
    QVERIFY(!m_drill->arr_Exam_WritingPicture[0].value(0).isNull());
    // After a right answer the screen stays blocked for the pause and then moves on by itself.
    // After a wrong one it is free at once, so the pupil can study the shown character.
    QCOMPARE(isolated(), right);
    auto *tip = m_drill->wordBox(0)->childByName(QStringLiteral("mc_Tips_Words"));
    QCOMPARE(tip->isVisible(), !right);
    if (right) {
        m_clock->advance(Face_L_CiYu::WrittenPauseMs);
        QCOMPARE(m_drill->int_Now_Exam_Num, 1);
        QVERIFY(!isolated());
        return;
    }
    QCOMPARE(qobject_cast<TextField *>(tip->findByPath(QStringLiteral("txt_Word")))->text(), QStringLiteral("日"));
    // A wrong writing starts no timed step. Even after the full pause the item stays until
    // FunNext().
    m_clock->advance(Face_L_CiYu::WrittenPauseMs);
    QCOMPARE(m_drill->int_Now_Exam_Num, 0);
    m_drill->FunNext();
    QCOMPARE(m_drill->int_Now_Exam_Num, 1);
}

// The second box confirmed before the first box's answer came: nothing is
// decided until both are in; two right characters count as one writing.
void TestCiYu::decidedOnlyWhenNoBoxWaits()
{
    // One reply is right for both boxes, since the first box finds its character as first
    // candidate and the second as second.
    recognise(QStringLiteral("秋天"));
    show(1, {Autumn});
    write();
    m_drill->FunConfirm();
    // Another box is still empty, so the screen stays open for writing while the first answer is
    // on its way.
    QVERIFY(!isolated());
    QCOMPARE(m_drill->int_HandWriting_Num, 1);
    write();
    m_drill->FunConfirm();
    QVERIFY(isolated());
    QCOMPARE(m_drill->FunWaitingBoxes(), 2);
    // Both boxes are confirmed but no answer has been taken in yet, so the attempt must not be
    // counted.
    QCOMPARE(m_drill->arr_Exam_User_WriteDoNum[0], 0);
    wait();
    // Each request carried its own box's character and both were right.
    QCOMPARE(m_drill->arr_Show_WritingResult, (QList<int>{1, 1}));
    QCOMPARE(m_drill->arr_Exam_User_WriteDoNum[0], 1);
    QCOMPARE(m_drill->arr_Exam_User_WriteWrongNum[0], 0);
    QCOMPARE(m_drill->arr_Exam_WritePass[0], 1);
    m_clock->advance(Face_L_CiYu::WrittenPauseMs);
    QVERIFY(card());
    // One picture for each box of the word.
    QCOMPARE(m_drill->arr_Exam_WritingPicture[0].size(), 2);
    // A written item: the record waits for the card's OK.
    QVERIFY(m_events.isEmpty());
}

void TestCiYu::staleAnswerIgnored()
{
    m_service->scriptPath(RecognizerPath,
                          StandInReply::raw(TestSupport::recognizerReply(QStringLiteral("秋")), "text/plain").delayed(200));
    show(1, {Autumn});
    write();
    m_drill->FunConfirm();
    QCOMPARE(m_drill->FunWaitingBoxes(), 1);
    // Emptied while its answer is on the way.
    m_drill->FunTapBox(0);
    QCOMPARE(m_drill->int_HandWriting_Num, 0);
    QVERIFY(m_drill->arr_Show_WritingPicture[0].isNull());
    wait();
    // Shows that the request did reach the service, so the unjudged box below is the result of
    // ignoring its answer and not of a request never sent.
    QCOMPARE(recognised(), 1);
    QCOMPARE(m_drill->arr_Show_WritingResult[0], Face_L_CiYu::NotJudged);
    QVERIFY(!mark(0)->isVisible());
    QCOMPARE(m_drill->arr_Exam_User_WriteDoNum[0], 0);
}

void TestCiYu::emptyConfirmsShowAnswer()
{
    show(1, {Autumn, Geese});
    m_drill->FunConfirm();
    // Confirming an empty box with another one left only steps on. Nothing is sent and nothing
    // counts yet.
    QCOMPARE(m_drill->int_HandWriting_Num, 1);
    QCOMPARE(m_drill->arr_Exam_User_WriteDoNum[0], 0);
    m_drill->FunConfirm();
    // Past the last box: the answer shows, counted as one wrong writing.
    QCOMPARE(m_drill->arr_Exam_User_WriteDoNum[0], 1);
    QCOMPARE(m_drill->arr_Exam_User_WriteWrongNum[0], 1);
    QCOMPARE(m_drill->arr_Exam_User_Pass[0], 2);
    QVERIFY(!isolated());
    for (int b = 0; b < 2; ++b)
        QVERIFY(m_drill->wordBox(b)->childByName(QStringLiteral("mc_Tips_Words"))->isVisible());
    // Nothing was written, yet there is an entry for each box, a null image, so the list keeps one
    // place per character.
    QCOMPARE(m_drill->arr_Exam_WritingPicture[0], (QList<QImage>{QImage(), QImage()}));
    QVERIFY(m_drill->part(QStringLiteral("btn_Next_Exam"))->isVisible());
    // The drill waits for next.
    m_clock->advance(Face_L_CiYu::WrittenPauseMs);
    QCOMPARE(m_drill->int_Now_Exam_Num, 0);
    QCOMPARE(recognised(), 0);
}

// The answer shown before anything was written counts as wrong; writing every
// box right afterwards moves on without counting, and the item comes back.
void TestCiYu::answerFirstThenRewrittenRight()
{
    recognise(QStringLiteral("日"));
    show(1, {Sun, Autumn});
    // Asking for the answer uses up this showing's judgement. boo_Write_Juge is then false, and
    // whatever is written afterwards leaves the counts alone.
    m_drill->FunShowAnswer();
    QCOMPARE(m_drill->arr_Exam_User_WriteDoNum[0], 1);
    QCOMPARE(m_drill->arr_Exam_User_WriteWrongNum[0], 1);
    QVERIFY(!m_drill->boo_Write_Juge);
    write();
    m_drill->FunConfirm();
    wait();
    QVERIFY(isolated());
    m_clock->advance(Face_L_CiYu::WrittenPauseMs);
    QCOMPARE(m_drill->int_Now_Exam_Num, 1);
    // The right writing moved the drill on, but the count is still the single wrong one from the
    // shown answer. The item stays unpassed and comes back.
    QCOMPARE(m_drill->arr_Exam_User_WriteDoNum[0], 1);
    QCOMPARE(m_drill->arr_Exam_User_Pass[0], 2);
    QCOMPARE(m_drill->arr_Exam_WritePass[0], 0);
    // Autumn by its answer too; the next round asks Sun again.
    m_drill->FunShowAnswer();
    m_drill->FunNext();
    QCOMPARE(m_drill->int_Now_Exam_Num, 0);
    write();
    m_drill->FunConfirm();
    wait();
    m_clock->advance(Face_L_CiYu::WrittenPauseMs);
    // Right now, but not at its first judged writing.
    QCOMPARE(m_drill->arr_Exam_User_Pass[0], 1);
    QCOMPARE(m_drill->arr_Exam_WritePass[0], 0);
    QCOMPARE(m_drill->arr_Exam_User_WriteDoNum[0], 2);
    QCOMPARE(m_drill->int_Now_Exam_Num, 1);
}

void TestCiYu::clearAndTapStepBoxes()
{
    // The recogniser stays silent, so no judgement changes the boxes while they are stepped
    // through.
    m_service->scriptPath(RecognizerPath, StandInReply::neverAnswer());
    show(1, {{QStringLiteral("五颜六色"), QString(), QStringLiteral("wǔ,yán,liù,sè"), {}}});
    // Nothing to clear on an empty first box.
    m_drill->FunClear();
    QCOMPARE(m_drill->int_HandWriting_Num, 0);
    write();
    // With strokes on the pad, clear wipes them and stays on the box.
    m_drill->FunClear();
    QVERIFY(m_drill->sprite_HandWriting->arr_Gestures_Point_All->isEmpty());
    QCOMPARE(m_drill->int_HandWriting_Num, 0);
    write();
    // The first call confirms the written box 0 and the second passes the empty box 1, which
    // leaves box 2 current.
    m_drill->FunConfirm();
    m_drill->FunConfirm();
    QCOMPARE(m_drill->int_HandWriting_Num, 2);
    const auto frame = [this](int b) {
        return m_drill->wordBox(b)->child<MovieClip>(QStringLiteral("mc_Box"))->currentFrame();
    };
    QCOMPARE(frame(2), Face_L_CiYu::CurrentBox);
    QCOMPARE(frame(0), Face_L_CiYu::OtherBox);
    QVERIFY(m_drill->wordBox(2)->childByName(QStringLiteral("mc_Mask"))->isVisible());
    QVERIFY(!m_drill->wordBox(0)->childByName(QStringLiteral("mc_Mask"))->isVisible());
    // An empty current box: clear steps back and empties that one.
    m_drill->FunClear();
    QCOMPARE(m_drill->int_HandWriting_Num, 1);
    m_drill->FunClear();
    QCOMPARE(m_drill->int_HandWriting_Num, 0);
    QVERIFY(m_drill->arr_Show_WritingPicture[0].isNull());
    QVERIFY(!mark(0)->isVisible());
    // A tap makes a box current.
    m_drill->FunTapBox(3);
    QCOMPARE(m_drill->int_HandWriting_Num, 3);
    QCOMPARE(frame(3), Face_L_CiYu::CurrentBox);
    // The word has boxes 0 to 3, so 4 is out of range and the current box must not change.
    m_drill->FunTapBox(4);
    QCOMPARE(m_drill->int_HandWriting_Num, 3);
    QVERIFY(m_drill->part(QStringLiteral("btn_Yes"))->isVisible());
    QVERIFY(!m_drill->part(QStringLiteral("btn_Next_Exam"))->isVisible());
}

void TestCiYu::countdown_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<Word>("item");
    QTest::addColumn<int>("seconds");
    // Choosing gives 20 seconds. In writing the time depends on the word's length: 20 for one
    // character and 30 for two.
    QTest::newRow("choosing") << 0 << Autumn << 20;
    QTest::newRow("writing one character") << 1 << Sun << 20;
    QTest::newRow("writing two characters") << 1 << Autumn << 30;
}

void TestCiYu::countdown()
{
    QFETCH(int, mode);
    QFETCH(Word, item);
    QFETCH(int, seconds);
    show(mode, {item});
    QCOMPARE(m_drill->int_Countdown_Time, seconds);
    const auto digit = [this](const QString &name) {
        return m_drill->part<MovieClip>(QStringLiteral("mc_Information.mc_Time.") + name)->currentFrame();
    };
    // Frame 1 shows the digit 0, so a digit d is on frame d + 1. For 20 seconds the frames are 3
    // and 1.
    QCOMPARE(digit(QStringLiteral("mc_Second1")), seconds / 10 + 1);
    QCOMPARE(digit(QStringLiteral("mc_Second2")), 1);
    // Runs five seconds past the end to show that the countdown stops at 0 and does not go
    // negative. The time spent is counted separately and goes on, to 25 or 35.
    for (int s = 0; s < seconds + 5; ++s)
        m_clock->advance(1000);
    QCOMPARE(m_drill->int_Countdown_Time, 0);
    QVERIFY(!m_drill->timer_Countdown_Waiting->isActive());
    QCOMPARE(digit(QStringLiteral("mc_Second1")), 1);
    // Nothing else happens at 0.
    QCOMPARE(m_drill->int_Now_Exam_Num, 0);
    QVERIFY(!card());
    QCOMPARE(m_drill->int_User_Time, seconds + 5);
}

void TestCiYu::leaveBeforeAnswer()
{
    show(1, {Autumn});
    QCOMPARE(m_drill->sprite_Top->str_Title_Name, QStringLiteral("词语练习"));
    // The title bar's left button is played by its event, without a touch.
    m_drill->sprite_Top->dispatchEvent(QStringLiteral("FunLeftBtn"));
    // Nothing answered: the card closes at once and nothing goes up.
    QCOMPARE(m_events, QStringList{QStringLiteral("FunExit")});
    QVERIFY(!card());
    QVERIFY(!m_drill->timer_UseTime->isActive());
    // The drill has already left, so a key press afterwards must not send a second exit.
    m_key->press();
    QCOMPARE(m_events, QStringList{QStringLiteral("FunExit")});
}

void TestCiYu::backKeyDuringPause()
{
    show(0, {Autumn, Geese});
    // A right choice starts the pause before the next item. The key is pressed inside that pause.
    m_drill->FunChooseOption(m_drill->arr_Exam_Answer[0]);
    QVERIFY(m_drill->timer_NextExam_Waiting->isActive());
    m_key->press();
    QVERIFY(card());
    QVERIFY(!m_drill->timer_NextExam_Waiting->isActive());
    QCOMPARE(m_events, QStringList{QStringLiteral("FunUpData")});
    // Two items were loaded but only one was answered, and only that one goes into the record.
    QCOMPARE(m_drill->obj_AnswerResult->examnum, 1);
    const QPointer<Face_L_CiYu_Over> opened = card();
    // Lets time pass and presses the key again. A timer still running would have moved to the next
    // item, and a second way out would have opened another card or sent the record twice.
    m_clock->advance(Face_L_CiYu::WrongPauseMs);
    m_key->press();
    QCOMPARE(card(), opened.data());
    QCOMPARE(m_drill->int_Now_Exam_Num, 0);
    QCOMPARE(m_events, QStringList{QStringLiteral("FunUpData")});
}

void TestCiYu::runWithoutItems()
{
    show(1, {});
    QVERIFY(!m_drill->part(QStringLiteral("mc_Sentence"))->isVisible());
    QVERIFY(!m_drill->timer_UseTime->isActive());
    const QPointer<Face_Tips> tips = m_drill->sprite_Tips;
    QVERIFY(tips);
    QCOMPARE(tips->str_Tips, QStringLiteral("没有可以做的题目，点击确定退出。"));
    QCOMPARE(tips->arr_Btn_Name, QStringList{QStringLiteral("确定")});
    // The back key acts on the notice here, closing it and leaving the drill with a single exit
    // event.
    m_key->press();
    QCOMPARE(m_events, QStringList{QStringLiteral("FunExit")});
    QVERIFY(!m_drill->sprite_Tips);
    // The drill's own exit holds the key again, and leads nowhere more.
    m_key->press();
    m_drill->sprite_Top->dispatchEvent(QStringLiteral("FunLeftBtn"));
    QCOMPARE(m_events, QStringList{QStringLiteral("FunExit")});
    QVERIFY(!card());
}

void TestCiYu::lateAnswerAfterRemove()
{
    m_service->scriptPath(RecognizerPath,
                          StandInReply::raw(TestSupport::recognizerReply(QStringLiteral("日")), "text/plain").delayed(100));
    show(1, {Sun});
    write();
    m_drill->FunConfirm();
    m_drill->FunRemove();
    QVERIFY(!m_drill->timer_UseTime->isActive());
    QVERIFY(!m_drill->timer_Countdown_Waiting->isActive());
    // The answer comes in now, while the drill object still exists but has been taken down. It
    // must change no count and send no event.
    wait();
    QCOMPARE(m_drill->arr_Exam_User_WriteDoNum[0], 0);
    QVERIFY(m_events.isEmpty());
    TestSupport::flushDeletes();
}

QUELVA_TEST_MAIN(TestCiYu)
#include "tst_ciyu.moc"
