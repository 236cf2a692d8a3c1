// The antonym and synonym drills: the answer rules, the item row, writing a
// character a box judged by the recogniser over loopback, the verdicts and
// their bookkeeping, erase and box taps, answers for boxes cleared since,
// rounds, the countdown, leaving, the run without items, short item data and
// the one record handed up per run.
#include "Language/Face/Face_L_FanYi.h"
#include "Language/Face/Face_L_FanYi_Over.h"
#include "Language/Face/Face_L_HandWriting.h"
#include "Language/Face/Face_L_JinYi.h"
#include "Language/Face/Face_L_JinYi_Over.h"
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

// Enters the expected layout through h - 300 = 836, the part that the drill shares out in
// fractions of 660.
constexpr double ShowHeight = 1136;
const QString RecognizerPath = StandInService::recognizerPath();

// The given word, the accepted answers and the answers other people gave. In both answer texts a
// bar separates entries, and an "&" in an accepted entry starts a note that is not part of the
// answer.
struct Item
{
    QString words, answers, other;
};

void fill(int doType, const QList<Item> &items)
{
    QList<TestSupport::ExamItem> exam;
    for (int i = 0; i < items.size(); ++i) {
        // No other answers means an empty list and not a list with one empty text.
        const QStringList options = items[i].other.isEmpty() ? QStringList() : QStringList{items[i].other};
        // The order is turned round here: ExamItem takes the answers first and the given word
        // second.
        exam.append({items[i].answers, items[i].words, QString(), options, QString::number(i % 2), QStringLiteral("1")});
    }
    TestSupport::fillExam(doType, exam);
}

// The first item has two boxes, a note and other answers; the second has one box and nothing
// besides its answer. A verdict thus needs two written boxes on the first and one on the second.
const QList<Item> TwoItems{
    {QStringLiteral("快乐"), QStringLiteral("悲伤&书面|难过"), QStringLiteral("伤心|痛苦")},
    {QStringLiteral("大"), QStringLiteral("小"), QString()},
};

// Candidates per box, "|" between boxes.
QList<QStringList> boxes(const QString &text)
{
    // "准难|过还" gives two boxes with two candidates each. Empty parts are kept by split, so "难|"
    // stands for two boxes of which the second read nothing.
    QList<QStringList> out;
    for (const QString &box : text.split(QLatin1Char('|')))
        out << WordPairDrill::FunCharacters(box);
    return out;
}

} // namespace

class TestWordPair : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void answers_data();
    void answers();
    void kthCharacterRule_data();
    void kthCharacterRule();
    void itemRow_data();
    void itemRow();
    void layoutFollowsHeight();
    void verdicts_data();
    void verdicts();
    void firstBoxAloneJudgesNothing();
    void rightAtFirst();
    void wrongThenRightComesBack();
    void tipThenRight();
    void wrongThenImRight();
    void otherAnswerThenNext();
    void eraseAndBoxTap();
    void answerForClearedBoxIgnored();
    void countdownOnlyShows();
    void exitMidRoundOpensOneCard_data();
    void exitMidRoundOpensOneCard();
    void lateAnswersAfterCardChangeNothing();
    void runWithoutItems_data();
    void runWithoutItems();
    void shortItemData();
    void removedWhileJudging();

private:
    WordPairDrill *show(int doType, const QList<Item> &items = TwoItems);
    // Draws one stroke on the pad and does not confirm it.
    void write();
    // Writes the box at the write position; the recogniser answers these
    // candidates. Waits for the answer.
    void writeBox(const QString &candidates);
    // The mark's frame tells the verdict: 1 right, 2 wrong, 3 still being judged, 4 an answer that
    // others gave.
    MovieClip *mark() const { return m_drill->part<MovieClip>(QStringLiteral("mc_Detail.mc_Hook")); }
    bool visible(const QString &part) const { return m_drill->part(part)->isVisible(); }
    QString text(const QString &path) const { return m_drill->part<TextField>(path)->text(); }
    // Moves the test clock over the pause that follows a right answer, without real waiting.
    void pause() { m_clock->advance(WordPairDrill::PauseMs); }

    // Becomes null when the drill is deleted, so cleanup() cannot be left with a dangling pointer.
    QPointer<WordPairDrill> m_drill;
};

void TestWordPair::initTestCase()
{
    initScreens(TestSupport::Device::Clock);
}

// Runs again for each row of a test's data, so verdicts and recorded requests do not carry over
// from one row to the next.
void TestWordPair::init()
{
    setUpStage(ShowHeight);
    QVERIFY(startService());
}

void TestWordPair::cleanup()
{
    tearDownStage(m_drill);
    stopService();
}

WordPairDrill *TestWordPair::show(int doType, const QList<Item> &items)
{
    // The exam data must be in place before the drill is made and shown.
    fill(doType, items);
    // Type 4 is the antonym drill, and other values give the synonym one. The cast is needed
    // because the two classes share a base but neither converts to the other.
    m_drill = showScreen(doType == 4 ? static_cast<WordPairDrill *>(new Face_L_FanYi) : new Face_L_JinYi);
    return m_drill;
}

void TestWordPair::write()
{
    Face_L_HandWriting *pad = m_drill->sprite_HandWriting;
    QVERIFY(pad);
    TestSupport::stroke(pad, {{200, 700}, {220, 700}, {260, 702}});
}

void TestWordPair::writeBox(const QString &candidates)
{
    // The candidates are given to the service before the box is confirmed, as confirming is what
    // sends the strokes.
    m_service->scriptPath(RecognizerPath, StandInReply::raw(TestSupport::recognizerReply(candidates), "text/plain"));
    write();
    m_drill->FunWriteCharacter();
    // Runs the event loop until the reply has been handled; after that the box is filled and, if
    // it was the last one open, the verdict is there.
    QVERIFY(TestSupport::settle());
}

// --- rules ----------------------------------------------------------------------

void TestWordPair::answers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("answers");
    QTest::newRow("one") << QStringLiteral("小") << QStringList{QStringLiteral("小")};
    // The note is cut from its own entry only, and the entry after the bar stays whole.
    QTest::newRow("note on the first") << QStringLiteral("难过&口语|伤心")
                                       << QStringList{QStringLiteral("难过"), QStringLiteral("伤心")};
    QTest::newRow("cut at the first &") << QStringLiteral("低&矮&下") << QStringList{QStringLiteral("低")};
    QTest::newRow("nothing trimmed") << QStringLiteral(" 低 | 矮") << QStringList{QStringLiteral(" 低 "), QStringLiteral(" 矮")};
    // An empty text gives no answers at all, whereas a bar with nothing before it, as in the next
    // row, gives an empty first entry.
    QTest::newRow("empty") << QString() << QStringList();
    QTest::newRow("empty entry kept") << QStringLiteral("|矮") << QStringList{QString(), QStringLiteral("矮")};
}

void TestWordPair::answers()
{
    QFETCH(QString, text);
    QFETCH(QStringList, answers);
    QCOMPARE(WordPairDrill::FunAnswers(text), answers);
}

// Character k of the answer must be among the first five candidates of box k. The answer may be
// longer than the boxes but not shorter.
void TestWordPair::kthCharacterRule_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("candidates");
    QTest::addColumn<bool>("matches");
    // Neither box has to have its character first: 难 is the second candidate of box 0, 过 the first
    // of box 1.
    QTest::newRow("each box its character") << QStringLiteral("难过") << QStringLiteral("准难|过还") << true;
    QTest::newRow("characters in the wrong boxes") << QStringLiteral("难过") << QStringLiteral("过|难") << false;
    QTest::newRow("fifth candidate counts") << QStringLiteral("小") << QStringLiteral("少心水川小") << true;
    QTest::newRow("sixth does not") << QStringLiteral("小") << QStringLiteral("少心水川个小") << false;
    QTest::newRow("shorter answer never") << QStringLiteral("难") << QStringLiteral("难|过") << false;
    // Two boxes compare two characters, so 难过了 matches on 难过 and the third character is not looked
    // at.
    QTest::newRow("longer compared on its first") << QStringLiteral("难过了") << QStringLiteral("难|过") << true;
    QTest::newRow("a box without candidates") << QStringLiteral("难过") << QStringLiteral("难|") << false;
    QTest::newRow("empty answer") << QString() << QStringLiteral("难") << false;
    // 𠀀 takes two UTF-16 units. Counted in units, 大 would no longer be compared with the second
    // box.
    QTest::newRow("beyond the basic plane") << QStringLiteral("𠀀大") << QStringLiteral("𠀀|大") << true;
}

void TestWordPair::kthCharacterRule()
{
    QFETCH(QString, answer);
    QFETCH(QString, candidates);
    QFETCH(bool, matches);
    QCOMPARE(WordPairDrill::FunMatches(answer, boxes(candidates)), matches);
    // The answer is put behind one that matches none of the cases, so a hit must come back as
    // index 1 and not just as something other than -1.
    const QStringList answers{QStringLiteral("另外"), answer};
    QCOMPARE(WordPairDrill::FunFindMatch(answers, boxes(candidates)), matches ? 1 : -1);
}

void TestWordPair::itemRow_data()
{
    QTest::addColumn<QString>("words");
    QTest::addColumn<int>("size");
    QTest::addColumn<double>("side");
    QTest::newRow("one character") << QStringLiteral("大") << 50 << 72.0;
    QTest::newRow("two characters") << QStringLiteral("美丽") << 50 << 72.0;
    QTest::newRow("three characters") << QStringLiteral("不高兴") << 50 << 72.0;
    // Four characters get a smaller font and smaller boxes. Up to three keep 50 and 72.
    QTest::newRow("four characters") << QStringLiteral("兴高采烈") << 40 << 60.0;
}

void TestWordPair::itemRow()
{
    QFETCH(QString, words);
    QFETCH(int, size);
    QFETCH(double, side);
    show(5, {{words, QStringLiteral("x"), QString()}});
    // Counts UTF-16 units, which is the same as characters for the words used here.
    const int n = int(words.size());
    QCOMPARE(m_drill->arr_Show_WordBox_Movie.size(), n);
    auto *field = m_drill->part<TextField>(QStringLiteral("mc_Detail.mc_Show.txt_Words"));
    QCOMPARE(field->text(), words);
    QCOMPARE(field->fontSize(), size);
    // The field's width depends on its text and font, so it is read from the screen and the other
    // positions are worked out from it.
    const double fieldWidth = field->width();
    const double left = field->x();
    // Centred on the item area: field + 75 + n boxes with their gaps.
    QCOMPARE(left, (640 - (fieldWidth + 75 + n * (side + 3))) / 2);
    const double marker = m_drill->part(QStringLiteral("mc_Detail.mc_Show.mc_Title"))->x();
    // From here the boxes follow. For side 72 the first centre is at marker + 70 + 36 and each
    // next one 75 further on.
    QCOMPARE(marker, left + fieldWidth + 5);
    for (int b = 0; b < n; ++b) {
        DisplayObject *box = m_drill->arr_Show_WordBox_Movie[b];
        QCOMPARE(box->x(), marker + 70 + side / 2 + b * (side + 3));
        // The art, drawn 72 square, made the row's side about the box's centre.
        DisplayObject *art = box->childByName(QStringLiteral("mc_Box"));
        QCOMPARE(art->scaleX() * 72, side);
        QCOMPARE(art->pos(), QPointF(-side / 2, -side / 2));
        // Only the box at the write position is open.
        QCOMPARE(box->child<MovieClip>(QStringLiteral("mc_Box"))->currentFrame(), b == 0 ? 1 : 2);
        QCOMPARE(box->childByName(QStringLiteral("mc_Mask"))->isVisible(), b != 0);
    }
    QCOMPARE(text(QStringLiteral("mc_Information.txt_New_Num")), QStringLiteral("1"));
    QVERIFY(!visible(QStringLiteral("mc_Detail.mc_Hook")));
    // mc_Isolation is what blocks input; it must be hidden while the user may write.
    QVERIFY(!visible(QStringLiteral("mc_Isolation")));
    QVERIFY(visible(QStringLiteral("btn_Yes")) && visible(QStringLiteral("mc_Tips")));
    QVERIFY(!visible(QStringLiteral("btn_Next_Exam")) && !visible(QStringLiteral("btn_ImRight")));
}

// The expected values repeat the layout's formulas with the stage's height. For 1136 the detail
// area starts at 180 + 836 * 120 / 660 = 332.
void TestWordPair::layoutFollowsHeight()
{
    show(4);
    const double h = ShowHeight;
    QCOMPARE(m_drill->part(QStringLiteral("mc_Detail"))->y(), 180 + (h - 300) * 120 / 660);
    // The height would allow 836 * 460 / 660 - 80, about 502, so the cap of 380 decides and the
    // guide box keeps its full size.
    const double side = std::min(380.0, (h - 300) * 460 / 660 - 80);
    DisplayObject *guide = m_drill->part(QStringLiteral("mc_Box"));
    QCOMPARE(guide->y(), h - (h - 300) * 230 / 660 - 120);
    QCOMPARE(guide->scaleX() * 380, side);
    const double erase = guide->y() - side / 2 + 31;
    QCOMPARE(m_drill->part(QStringLiteral("btn_No"))->y(), erase);
    DisplayObject *tip = m_drill->part(QStringLiteral("mc_Tips"));
    // The tip button is placed by its lower edge, 30 above the erase button, so its own height
    // enters the check.
    QCOMPARE(tip->y() + tip->height(), erase - 30);
    QCOMPARE(m_drill->part(QStringLiteral("btn_Yes"))->y(), h - 80);
    // Both buttons stand at one height; the verdicts show one or the other.
    QCOMPARE(m_drill->part(QStringLiteral("btn_Next_Exam"))->y(), h - 80);
    QCOMPARE(m_drill->sprite_HandWriting->num_Show_Height, h);
    QCOMPARE(m_drill->sprite_Top->str_Title_Name, QStringLiteral("反义词练习"));
}

// --- verdicts ------------------------------------------------------------------------

void TestWordPair::verdicts_data()
{
    QTest::addColumn<QString>("answers");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QStringList>("written"); // candidates per box
    QTest::addColumn<int>("frame");
    // The number of the mc_Tips panel shown: 2 for an answer others gave, 3 for a wrong one and 0
    // for none. Panel 1 belongs to the tip button.
    QTest::addColumn<int>("panel");
    QTest::addColumn<QString>("tips");
    QTest::addColumn<QString>("shownAnswer");
    const QString accepted = QStringLiteral("悲伤&书面|难过");
    const QString others = QStringLiteral("伤心|痛苦");
    QTest::newRow("first accepted") << accepted << others << QStringList{QStringLiteral("悲非"), QStringLiteral("伤")}
                                    << 1 << 0 << QString() << QStringLiteral("悲伤");
    // The answer shown is the one that matched, 难过, and not the recogniser's first choices, which
    // would read 准过.
    QTest::newRow("second accepted") << accepted << others << QStringList{QStringLiteral("准难"), QStringLiteral("过")}
                                     << 1 << 0 << QString() << QStringLiteral("难过");
    // 伤心 stands in both lists. The accepted ones are tried first, so it counts as right and no
    // panel opens.
    QTest::newRow("accepted before other") << QStringLiteral("伤心") << QStringLiteral("伤心")
                                           << QStringList{QStringLiteral("伤"), QStringLiteral("心")}
                                           << 1 << 0 << QString() << QStringLiteral("伤心");
    QTest::newRow("second other") << accepted << others << QStringList{QStringLiteral("痛"), QStringLiteral("苦")}
                                  << 4 << 2 << QStringLiteral("痛苦。答案与多人相同") << QStringLiteral("痛苦");
    // Without accepted answers the others are still tried, and the panel's answer line stays
    // empty.
    QTest::newRow("empty accepted, other matches") << QString() << others
                                                   << QStringList{QStringLiteral("伤"), QStringLiteral("心")}
                                                   << 4 << 2 << QStringLiteral("伤心。答案与多人相同") << QStringLiteral("伤心");
    // For a wrong answer the first candidate of each box is put together: 开 from 开大 and 心 give 开心.
    QTest::newRow("wrong") << accepted << others << QStringList{QStringLiteral("开大"), QStringLiteral("心")}
                           << 2 << 3 << QStringLiteral("你写的答案是：开心") << QStringLiteral("开心");
    // A box that read nothing adds nothing to the text shown, so just 过 remains. The box still
    // counts as written, or no verdict would come.
    QTest::newRow("recogniser read nothing") << accepted << others << QStringList{QString(), QStringLiteral("过")}
                                             << 2 << 3 << QStringLiteral("你写的答案是：过") << QStringLiteral("过");
}

void TestWordPair::verdicts()
{
    QFETCH(QString, answers);
    QFETCH(QString, other);
    QFETCH(QStringList, written);
    QFETCH(int, frame);
    QFETCH(int, panel);
    QFETCH(QString, tips);
    QFETCH(QString, shownAnswer);
    // A second item follows, so that a right answer has something to move on to and does not end
    // the run.
    show(5, {{QStringLiteral("快乐"), answers, other}, TwoItems[1]});
    for (const QString &candidates : written)
        writeBox(candidates);
    QCOMPARE(mark()->currentFrame(), frame);
    QVERIFY(visible(QStringLiteral("mc_Detail.mc_Hook")));
    QCOMPARE(m_drill->str_Show_Answer, shownAnswer);
    // At most the expected panel may be open; the other two must be hidden.
    for (int p = 1; p <= 3; ++p)
        QCOMPARE(visible(QStringLiteral("mc_Detail.mc_Tips%1").arg(p)), p == panel);
    if (panel > 0) {
        const QString at = QStringLiteral("mc_Detail.mc_Tips%1.").arg(panel);
        // The notes are cut before the answers are joined, so 悲伤&书面|难过 is shown as 悲伤，难过.
        QCOMPARE(text(at + QStringLiteral("txt_Answer")),
                 WordPairDrill::FunAnswers(answers).join(QStringLiteral("，")));
        QCOMPARE(text(at + QStringLiteral("txt_Tips")), tips);
    }
    switch (frame) {
    case 1: // right: blocked through the pause, counted at once
        QVERIFY(visible(QStringLiteral("mc_Isolation")));
        QCOMPARE(m_drill->arr_Exam_User_Pass[0], 1);
        QCOMPARE(m_drill->arr_Exam_User_Answer[0], shownAnswer);
        pause();
        QCOMPARE(m_drill->int_Now_Exam, 1);
        break;
    case 4: // other: waits for Next, nothing counted
        QVERIFY(!visible(QStringLiteral("mc_Isolation")));
        QVERIFY(!visible(QStringLiteral("btn_Yes")));
        QVERIFY(visible(QStringLiteral("btn_Next_Exam")));
        QCOMPARE(m_drill->arr_Exam_User_DoNum[0], 0);
        QCOMPARE(m_drill->arr_Exam_User_Result[0], 0);
        break;
    default: // wrong: the boxes empty again and I'm right offered
        QVERIFY(!visible(QStringLiteral("mc_Isolation")));
        QVERIFY(!visible(QStringLiteral("mc_Tips")));
        QVERIFY(visible(QStringLiteral("btn_ImRight")));
        // Back to the first box with both boxes marked unwritten, so the user can try again on the
        // same item.
        QCOMPARE(m_drill->int_Now_WriteNum, 0);
        QCOMPARE(m_drill->arr_Show_WritePicture_Juge, (QList<int>{0, 0}));
        QCOMPARE(m_drill->arr_Exam_User_DoNum[0], 0);
        // The first verdict is noted at once although the item is not finished, which is why the
        // count of times done is still 0.
        QCOMPARE(m_drill->arr_Exam_User_Result[0], 2);
        QCOMPARE(m_drill->arr_Exam_SelectPass[0], 0);
        QCOMPARE(m_drill->arr_Exam_WritePass[0], 0);
        break;
    }
}

// A verdict needs each box filled. After the first of two the drill stores the reading and moves
// on, with input open and no mark shown.
void TestWordPair::firstBoxAloneJudgesNothing()
{
    show(4);
    writeBox(QStringLiteral("悲"));
    QCOMPARE(m_drill->int_Now_WriteNum, 1);
    QCOMPARE(m_drill->arr_Show_WriteWord[0], QStringList{QStringLiteral("悲")});
    QVERIFY(!visible(QStringLiteral("mc_Detail.mc_Hook")));
    QVERIFY(!visible(QStringLiteral("mc_Isolation")));
    // The picture fills the box, fitted into 60 by 60.
    QVERIFY(!m_drill->arr_Show_WritePicture[0].isNull());
    // The box just written is closed and the next one open, as the write position has moved from 0
    // to 1.
    QCOMPARE(m_drill->arr_Show_WordBox_Movie[0]->child<MovieClip>(QStringLiteral("mc_Box"))->currentFrame(), 2);
    QCOMPARE(m_drill->arr_Show_WordBox_Movie[1]->child<MovieClip>(QStringLiteral("mc_Box"))->currentFrame(), 1);
    // The pad is clear; the stroke went to the recogniser as written.
    QVERIFY(m_drill->sprite_HandWriting->arr_Gestures_Point_All->isEmpty());
    // The body holds the points 220,700 and 260,702 joined with "a". The first point of the
    // stroke, 200,700, is not in it.
    QCOMPARE(m_service->requests().last().rawBody, QByteArray("type=1&wd=220a700a260a702"));
    // An empty pad confirms nothing.
    m_drill->FunWriteCharacter();
    QVERIFY(TestSupport::settle());
    // Still the one request from before: a pad without strokes sends nothing.
    QCOMPARE(m_service->requests().size(), 1);
}

void TestWordPair::rightAtFirst()
{
    show(4);
    writeBox(QStringLiteral("难"));
    // Copied now, since the first picture is compared with the one stored after the verdict.
    const QImage first = m_drill->arr_Show_WritePicture[0];
    writeBox(QStringLiteral("过"));
    QCOMPARE(m_drill->arr_Exam_User_Result[0], 1);
    QCOMPARE(m_drill->arr_Exam_User_Pass[0], 1);
    QCOMPARE(m_drill->arr_Exam_User_DoNum[0], 1);
    QCOMPARE(m_drill->arr_Exam_User_WrongNum[0], 0);
    QCOMPARE(m_drill->arr_Exam_User_Answer[0], QStringLiteral("难过"));
    QCOMPARE(m_drill->arr_Exam_SelectPass[0], 1);
    QCOMPARE(m_drill->arr_Exam_User_AnswerPicture[0].size(), 2);
    // Copies of a QImage share their cache key until one is changed, so equal keys show that the
    // same picture was stored.
    QCOMPARE(m_drill->arr_Exam_User_AnswerPicture[0][0].cacheKey(), first.cacheKey());
    QVERIFY(!m_drill->arr_Exam_User_AnswerPicture[0][1].isNull());
    pause();
    // Item 1 and then the card: item 0 is not shown again.
    writeBox(QStringLiteral("小"));
    pause();
    QVERIFY(m_drill->sprite_AnswerOver);
    QCOMPARE(m_events, (QStringList{QStringLiteral("FunUpData")}));
    QVERIFY(qobject_cast<Face_L_FanYi_Over *>(m_drill->sprite_AnswerOver.data()));
    // One entry per finished item: the given word, a bar and the answer that counted.
    QCOMPARE(m_drill->obj_AnswerResult->examuseranswer,
             (QStringList{QStringLiteral("快乐|难过"), QStringLiteral("大|小")}));
}

// Follows an item through two rounds. Its first verdict stays on record, and it has to be answered
// right without a mistake before it leaves the rounds.
void TestWordPair::wrongThenRightComesBack()
{
    show(5);
    writeBox(QStringLiteral("开"));
    writeBox(QStringLiteral("心"));
    // The pictures are stored when the wrong verdict falls; the boxes on screen are emptied right
    // after it.
    const QList<QImage> stored = m_drill->arr_Exam_User_AnswerPicture[0];
    QVERIFY(!stored.value(0).isNull() && !stored.value(1).isNull());
    writeBox(QStringLiteral("难"));
    writeBox(QStringLiteral("过"));
    QCOMPARE(mark()->currentFrame(), 1);
    // Result keeps the first verdict, 2 for wrong. Pass tells how the round ended: 2 means right
    // after a mistake, so the item comes back, and 1 means passed.
    QCOMPARE(m_drill->arr_Exam_User_Result[0], 2);
    QCOMPARE(m_drill->arr_Exam_User_Pass[0], 2);
    // Two attempts in one round count as done once and wrong once.
    QCOMPARE(m_drill->arr_Exam_User_DoNum[0], 1);
    QCOMPARE(m_drill->arr_Exam_User_WrongNum[0], 1);
    // An answer found after a mistake is not recorded; the text is filled in when the item passes.
    QCOMPARE(m_drill->arr_Exam_User_Answer[0], QString());
    // The pictures of the first verdict stay.
    QCOMPARE(m_drill->arr_Exam_User_AnswerPicture[0][0].cacheKey(), stored[0].cacheKey());
    pause();
    QCOMPARE(m_drill->int_Now_Exam, 1);
    writeBox(QStringLiteral("小"));
    pause();
    // The next round brings item 0 back; right at once passes it.
    QCOMPARE(m_drill->int_Now_Exam, 0);
    // Item 1 has passed and item 0 has not, so the run goes on with item 0 instead of opening the
    // card.
    QVERIFY(!m_drill->sprite_AnswerOver);
    QCOMPARE(text(QStringLiteral("mc_Information.txt_New_Num")), QStringLiteral("1"));
    writeBox(QStringLiteral("悲"));
    writeBox(QStringLiteral("伤"));
    QCOMPARE(m_drill->arr_Exam_User_Pass[0], 1);
    QCOMPARE(m_drill->arr_Exam_User_DoNum[0], 2);
    QCOMPARE(m_drill->arr_Exam_User_WrongNum[0], 1);
    // Passing in the second round raises the times done to 2 but does not rewrite the first
    // verdict.
    QCOMPARE(m_drill->arr_Exam_User_Result[0], 2);
    QCOMPARE(m_drill->arr_Exam_User_Answer[0], QStringLiteral("悲伤"));
    pause();
    QVERIFY(m_drill->sprite_AnswerOver);
}

// Looking at the answers counts as a mistake. The item is noted as wrong before anything is
// written, so the right answer that follows gives Pass 2.
void TestWordPair::tipThenRight()
{
    show(4);
    tap(m_drill->part(QStringLiteral("mc_Tips")));
    QVERIFY(visible(QStringLiteral("mc_Detail.mc_Tips1")));
    QCOMPARE(text(QStringLiteral("mc_Detail.mc_Tips1.txt_Answer")), QStringLiteral("悲伤，难过"));
    QCOMPARE(m_drill->arr_Exam_User_Result[0], 2);
    QCOMPARE(m_drill->arr_Exam_SelectPass[0], 0);
    QVERIFY(visible(QStringLiteral("mc_Tips")));
    writeBox(QStringLiteral("难"));
    writeBox(QStringLiteral("过"));
    QCOMPARE(m_drill->arr_Exam_User_Pass[0], 2);
    QCOMPARE(m_drill->arr_Exam_User_DoNum[0], 1);
    QCOMPARE(m_drill->arr_Exam_User_WrongNum[0], 1);
    // Two null pictures: the first verdict came from the tip, when nothing had been written that
    // could be stored.
    QCOMPARE(m_drill->arr_Exam_User_AnswerPicture[0], QList<QImage>(2));
}

// The user overrules a wrong verdict. The bookkeeping then reads as if the answer had been right
// at first, with no wrong count.
void TestWordPair::wrongThenImRight()
{
    show(4);
    writeBox(QStringLiteral("开"));
    writeBox(QStringLiteral("心"));
    tap(m_drill->part(QStringLiteral("btn_ImRight")));
    QCOMPARE(m_drill->arr_Exam_User_Result[0], 1);
    QCOMPARE(m_drill->arr_Exam_SelectPass[0], 1);
    QCOMPARE(m_drill->arr_Exam_WritePass[0], 1);
    QCOMPARE(m_drill->arr_Exam_User_Pass[0], 1);
    QCOMPARE(m_drill->arr_Exam_User_DoNum[0], 1);
    QCOMPARE(m_drill->arr_Exam_User_WrongNum[0], 0);
    // What the recogniser read becomes the recorded answer, although the item does not list it.
    QCOMPARE(m_drill->arr_Exam_User_Answer[0], QStringLiteral("开心"));
    // On at once, and the button goes with the item.
    QCOMPARE(m_drill->int_Now_Exam, 1);
    QVERIFY(!visible(QStringLiteral("btn_ImRight")));
    // Called directly, past the hidden button: without a wrong verdict on the new item it must not
    // count anything.
    m_drill->ImRightBtn();
    QCOMPARE(m_drill->arr_Exam_User_DoNum[1], 0);
}

void TestWordPair::otherAnswerThenNext()
{
    show(4);
    writeBox(QStringLiteral("伤"));
    writeBox(QStringLiteral("心"));
    // An answer given by others stays open, as the user may still rewrite it. It is counted when
    // Next is tapped.
    QCOMPARE(m_drill->arr_Exam_User_DoNum[0], 0);
    tap(m_drill->part(QStringLiteral("btn_Next_Exam")));
    QCOMPARE(m_drill->arr_Exam_User_Result[0], 1);
    QCOMPARE(m_drill->arr_Exam_User_Pass[0], 1);
    QCOMPARE(m_drill->arr_Exam_User_DoNum[0], 1);
    QCOMPARE(m_drill->arr_Exam_User_WrongNum[0], 0);
    QCOMPARE(m_drill->arr_Exam_User_Answer[0], QStringLiteral("伤心"));
    QVERIFY(!m_drill->arr_Exam_User_AnswerPicture[0].value(1).isNull());
    // No pause: the next item is up.
    QCOMPARE(m_drill->int_Now_Exam, 1);
    QVERIFY(!visible(QStringLiteral("btn_Next_Exam")));
    // The handler is called again with its button hidden; the new item has no such answer waiting,
    // so nothing is counted for it.
    m_drill->NextExamBtn();
    QCOMPARE(m_drill->arr_Exam_User_DoNum[1], 0);
}

void TestWordPair::eraseAndBoxTap()
{
    show(4);
    writeBox(QStringLiteral("难"));
    // With strokes on the pad, erase clears only the pad.
    write();
    tap(m_drill->part(QStringLiteral("btn_No")));
    QVERIFY(m_drill->sprite_HandWriting->arr_Gestures_Point_All->isEmpty());
    // The stroke went but the box already written was left alone, so the position is still 1.
    QCOMPARE(m_drill->int_Now_WriteNum, 1);
    // Without, it steps back and clears that box.
    tap(m_drill->part(QStringLiteral("btn_No")));
    QCOMPARE(m_drill->int_Now_WriteNum, 0);
    QCOMPARE(m_drill->arr_Show_WritePicture_Juge[0], 0);
    QVERIFY(m_drill->arr_Show_WriteWord[0].isEmpty());
    tap(m_drill->part(QStringLiteral("btn_No")));
    // At the first box there is nothing to step back to, and the position stays at 0.
    QCOMPARE(m_drill->int_Now_WriteNum, 0);

    // An other answer, then a tap on the first box: writing again; the
    // second box keeps what it holds and the write position moves past it.
    writeBox(QStringLiteral("伤"));
    writeBox(QStringLiteral("心"));
    QVERIFY(visible(QStringLiteral("btn_Next_Exam")));
    // A tap on a written box opens that box again and withdraws the verdict, so the confirm button
    // takes the place of Next.
    tap(m_drill->arr_Show_WordBox_Movie[0]);
    QCOMPARE(m_drill->int_Now_WriteNum, 0);
    QVERIFY(visible(QStringLiteral("btn_Yes")) && !visible(QStringLiteral("btn_Next_Exam")));
    QCOMPARE(m_drill->arr_Show_WriteWord[1], QStringList{QStringLiteral("心")});
    QCOMPARE(m_drill->arr_Show_WordBox_Movie[0]->child<MovieClip>(QStringLiteral("mc_Box"))->currentFrame(), 1);
    // Scripted by hand and not through writeBox, which would wait for the answer. The checks below
    // look at the time before it comes.
    m_service->scriptPath(RecognizerPath, StandInReply::raw(TestSupport::recognizerReply(QStringLiteral("痛")), "text/plain"));
    write();
    m_drill->FunWriteCharacter();
    // Box 1 still holds 心, so the position skips it and reaches 2, past the last box, and judging
    // starts.
    QCOMPARE(m_drill->int_Now_WriteNum, 2);
    QVERIFY(visible(QStringLiteral("mc_Isolation")));
    QCOMPARE(mark()->currentFrame(), 3);
    QVERIFY(TestSupport::settle());
    // 痛心 is neither accepted nor given by others.
    QCOMPARE(mark()->currentFrame(), 2);
}

// The recogniser's answer may arrive after its box was cleared. It belongs to writing that no
// longer exists and must not fill the box.
void TestWordPair::answerForClearedBoxIgnored()
{
    show(4);
    m_service->scriptPath(RecognizerPath, StandInReply::raw(TestSupport::recognizerReply(QStringLiteral("难")), "text/plain"));
    write();
    m_drill->FunWriteCharacter();
    // Cleared before its answer came: the answer fills nothing.
    m_drill->WordBoxBtn(0);
    QVERIFY(TestSupport::settle());
    // The request did go out and settle() has let its answer arrive, so the empty box below is not
    // just a matter of timing.
    QCOMPARE(m_service->requests().size(), 1);
    QVERIFY(m_drill->arr_Show_WriteWord[0].isEmpty());
    // Written again, only the new answer counts.
    writeBox(QStringLiteral("悲"));
    writeBox(QStringLiteral("伤"));
    QCOMPARE(m_drill->arr_Exam_User_Answer[0], QStringLiteral("悲伤"));
}

void TestWordPair::countdownOnlyShows()
{
    show(4);
    // Each digit is a clip whose frame 1 shows 0, so the digit is the frame minus 1.
    auto digits = [this] {
        return QStringLiteral("%1%2")
            .arg(m_drill->part<MovieClip>(QStringLiteral("mc_Information.mc_Time.mc_Second1"))->currentFrame() - 1)
            .arg(m_drill->part<MovieClip>(QStringLiteral("mc_Information.mc_Time.mc_Second2"))->currentFrame() - 1);
    };
    QCOMPARE(digits(), QStringLiteral("20"));
    m_clock->advance(1000);
    QCOMPARE(digits(), QStringLiteral("19"));
    // With the second before, 26 seconds pass. The countdown starts at 20, so it has to stop at 00
    // and not run below.
    for (int s = 0; s < 25; ++s)
        m_clock->advance(1000);
    QCOMPARE(digits(), QStringLiteral("00"));
    // Reaching zero neither changes the item nor blocks writing.
    QCOMPARE(m_drill->int_Now_Exam, 0);
    QVERIFY(visible(QStringLiteral("btn_Yes")));
    // The time used is counted apart from the countdown and goes on after zero: 1 + 25 = 26.
    QCOMPARE(m_drill->int_User_Time, 26);
    // A wrong verdict does not restart it; the next item does.
    writeBox(QStringLiteral("开"));
    writeBox(QStringLiteral("心"));
    QCOMPARE(digits(), QStringLiteral("00"));
    m_drill->ImRightBtn();
    QCOMPARE(digits(), QStringLiteral("20"));
}

void TestWordPair::exitMidRoundOpensOneCard_data()
{
    QTest::addColumn<bool>("byBackKey");
    QTest::newRow("back key") << true;
    QTest::newRow("back arrow") << false;
}

void TestWordPair::exitMidRoundOpensOneCard()
{
    QFETCH(bool, byBackKey);
    show(5);
    writeBox(QStringLiteral("开"));
    writeBox(QStringLiteral("心"));
    // Finishes item 0 and moves to item 1, so the run is left with one item done and one open.
    m_drill->ImRightBtn();
    // The key and the bar's arrow have to end in the same card, so both rows share the checks
    // below.
    const auto leave = [&] {
        if (byBackKey)
            m_key->press();
        else
            m_drill->sprite_Top->dispatchEvent(QStringLiteral("FunLeftBtn"));
    };
    leave();
    QPointer<WordPairCard> card = m_drill->sprite_AnswerOver;
    QVERIFY(qobject_cast<Face_L_JinYi_Over *>(card.data()));
    // The card stops both the timer of the time used and the countdown, so neither runs on behind
    // it.
    QVERIFY(m_drill->timer_UseTime && !m_drill->timer_UseTime->isActive());
    QVERIFY(!m_drill->timer_Countdown_Waiting->isActive());
    QCOMPARE(m_events, QStringList{QStringLiteral("FunUpData")});
    // The record holds finished items only: item 0, with id t0. Item 1 was shown but not answered.
    QCOMPARE(m_drill->obj_AnswerResult->examnum, 1);
    QCOMPARE(m_drill->obj_AnswerResult->examid, QStringList{QStringLiteral("t0")});
    // The card holds the back key; it does nothing, and no second card opens.
    leave();
    m_key->press();
    // The same pointer shows that the first card is still open and was not replaced by a second.
    QCOMPARE(m_drill->sprite_AnswerOver, card);
    QCOMPARE(m_events, QStringList{QStringLiteral("FunUpData")});
    tap(TestSupport::findShown(card, QStringLiteral("btn_Yes")));
    // The record goes up when the card opens and the exit is asked for when the card is closed,
    // each once.
    QCOMPARE(m_events, (QStringList{QStringLiteral("FunUpData"), QStringLiteral("FunExit")}));
    QVERIFY(!m_drill->sprite_AnswerOver);
}

void TestWordPair::lateAnswersAfterCardChangeNothing()
{
    // An item with a single box, so that confirming one character already starts the judging.
    show(4, {TwoItems[1]});
    m_service->scriptPath(RecognizerPath,
                          StandInReply::raw(TestSupport::recognizerReply(QStringLiteral("小")), "text/plain").delayed(200));
    write();
    m_drill->FunWriteCharacter();
    // Input is blocked while the answer is awaited, yet the back key must still work.
    QVERIFY(visible(QStringLiteral("mc_Isolation")));
    // The answer is still out: left from the judging.
    m_key->press();
    QVERIFY(TestSupport::settle());
    QCOMPARE(m_drill->arr_Exam_User_DoNum[0], 0);
    // The delayed answer came in after the run had ended and was dropped.
    QVERIFY(m_drill->arr_Show_WriteWord[0].isEmpty());
    // Nothing finished: the card asked to close at once, nothing went up.
    QCOMPARE(m_events, QStringList{QStringLiteral("FunExit")});
    // Far longer than the pause after a verdict, so a timer left running would show itself as a
    // further event.
    m_clock->advance(5000);
    QCOMPARE(m_events, QStringList{QStringLiteral("FunExit")});
}

void TestWordPair::runWithoutItems_data()
{
    QTest::addColumn<bool>("byBackKey");
    QTest::newRow("its button") << false;
    QTest::newRow("the back key") << true;
}

void TestWordPair::runWithoutItems()
{
    QFETCH(bool, byBackKey);
    // An empty list replaces the two default items.
    show(4, {});
    const QPointer<Face_Tips> tips = m_drill->sprite_Tips;
    QVERIFY(tips);
    QCOMPARE(tips->str_Tips, QStringLiteral("没有可以做的题目，点击确定退出。"));
    // A single button, so 确定 and the back key are the two ways out, and both rows must end in one
    // FunExit.
    QCOMPARE(tips->arr_Btn_Name, QStringList{QStringLiteral("确定")});
    QVERIFY(!visible(QStringLiteral("btn_Yes")));
    if (byBackKey)
        m_key->press();
    else
        tap(tips->sprite_Tips->findByPath(QStringLiteral("mc_Show.mc_Choose0")));
    QCOMPARE(m_events, QStringList{QStringLiteral("FunExit")});
    QVERIFY(!m_drill->sprite_Tips);
    QVERIFY(!m_drill->timer_UseTime->isActive());
    // The drill holds the key again; neither it nor the bar opens a card.
    m_key->press();
    // The run is already over, so the arrow raises no second FunExit either.
    m_drill->sprite_Top->dispatchEvent(QStringLiteral("FunLeftBtn"));
    QCOMPARE(m_events, QStringList{QStringLiteral("FunExit")});
    QVERIFY(!m_drill->sprite_AnswerOver);
}

// More items than data, an empty given word and a recogniser that reads
// nothing: the drill shows what it can and still finishes.
void TestWordPair::shortItemData()
{
    fill(4, {{QString(), QStringLiteral("小"), QString()}, TwoItems[1]});
    // Set after fill(), which was given two items, so the drill is told of one item more than
    // there is data for.
    Var_Language::L_Exam_Num = 3;
    m_drill = showScreen(new Face_L_FanYi);
    // The lists are sized by the count of 3 and not by the data.
    QCOMPARE(m_drill->arr_Exam_Id.size(), 3);
    // The first given word is empty, and boxes are made one per character, so there are none to
    // write in.
    QVERIFY(m_drill->arr_Show_WordBox_Movie.isEmpty());
    // No box: writing confirms nothing; the tip still acts.
    write();
    m_drill->FunWriteCharacter();
    QVERIFY(TestSupport::settle());
    QVERIFY(m_service->requests().isEmpty());
    m_drill->TipsBtn();
    QCOMPARE(m_drill->arr_Exam_User_Result[0], 2);
    // The third item has no data behind it; its list of pictures exists and is empty.
    QCOMPARE(m_drill->arr_Exam_User_AnswerPicture.value(2).size(), 0);
    // Left with nothing finished: the card lists nothing and closes at once.
    m_drill->FunExit();
    // The tip noted a mistake but did not finish the item, so no FunUpData comes before the exit.
    QCOMPARE(m_events, QStringList{QStringLiteral("FunExit")});
    QVERIFY(!m_drill->sprite_AnswerOver);
}

// Removes the drill while the recogniser still owes an answer, the moment when request, timers and
// screen are in use together.
void TestWordPair::removedWhileJudging()
{
    show(4, {TwoItems[1]});
    m_service->scriptPath(RecognizerPath, StandInReply::neverAnswer());
    write();
    m_drill->FunWriteCharacter();
    // Waits until the service has the request, so the removal really falls into the judging.
    QTRY_COMPARE(m_service->requests().size(), 1);
    m_drill->FunRemove();
    // Covers the timer of the pause before the next item as well; each must be stopped by
    // FunRemove itself.
    for (ClockTimer *timer : {m_drill->timer_UseTime, m_drill->timer_Countdown_Waiting, m_drill->timer_NextExam_Waiting})
        QVERIFY(!timer->isActive());
    QVERIFY(!m_drill->sprite_Screen);
    // A minute on the test clock gives a forgotten timer its chance to fire; no event may follow.
    m_clock->advance(60000);
    QCOMPARE(m_events, QStringList());
}

// The moc output must follow the class, since Q_OBJECT is used inside this .cpp file.
QUELVA_TEST_MAIN(TestWordPair)
#include "tst_wordpair.moc"
