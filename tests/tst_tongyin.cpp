// The homophone drill: the answer mode, options and their judging, the look
// of right and wrong answers, writing judged by the recogniser over loopback,
// cycles until every item is passed, the shown answer, the countdown,
// leaving, the run without items, and the one record handed up per run.
#include "Language/Face/Face_L_HandWriting.h"
#include "Language/Face/Face_L_TongYin.h"
#include "Language/Face/Face_L_TongYin_Over.h"
#include "Language/Var_Language.h"
#include "Platform/BackKey.h"
#include "Platform/Bitmap.h"
#include "Platform/Clock.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "Platform/SymbolLibrary.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Net/Net_Data.h"
#include "Public/Var/Var_Basic.h"
#include "standin/StandInService.h"
#include "support/SceneDump.h"
#include "support/ScreenFixture.h"
#include "support/TestDevices.h"
#include "support/Settle.h"
#include "support/ExamItems.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <memory>

namespace {

// Canvas height for every test here; judgedTilesShowVerdict also uses it to park the pointer near
// the bottom edge.
constexpr double ShowHeight = 1100;
const QString RecognizerPath = StandInService::recognizerPath();

using Item = TestSupport::ExamItem;

// Takes the list by value, so marking the items as passed changes a copy and TwoItems stays as
// written.
void fill(QList<Item> items)
{
    // Passed before the run: the drill must not care.
    for (Item &item : items)
        item.pass = QStringLiteral("1");
    TestSupport::fillExam(0, items);
}

// Each item gives the word, the phrase holding it, the reading and the other options. The first
// has three others, so four tiles; the second has one, so two. 做 is the first character of its
// phrase and 在 the second of its own, so the target box differs between them.
const QList<Item> TwoItems{
    {QStringLiteral("做"), QStringLiteral("做作业"), QStringLiteral("zuò"), {QStringLiteral("作"), QStringLiteral("坐"), QStringLiteral("座")}},
    {QStringLiteral("在"), QStringLiteral("现在"), QStringLiteral("zài"), {QStringLiteral("再")}},
};

// Walks the tree depth first, a parent before its children, and gives an empty list for a null
// root. The first entry is therefore the first bitmap in child order.
QList<Bitmap *> bitmaps(DisplayObject *root)
{
    QList<Bitmap *> found;
    if (!root)
        return found;
    if (auto *bitmap = qobject_cast<Bitmap *>(root))
        found << bitmap;
    for (DisplayObject *child : root->children())
        found += bitmaps(child);
    return found;
}

// WCAG contrast ratio of two opaque colours.
double contrast(const QColor &a, const QColor &b)
{
    // Each channel is made linear before weighting. White gives 1 and black 0, so their contrast
    // is 1.05 / 0.05 = 21. Taking the larger luminance on top makes the order of the two colours
    // irrelevant.
    const auto luminance = [](const QColor &c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Expected colours are looked up by role, so a changed theme moves the expectation along with the
// drawing.
QColor theme(const QString &role)
{
    return SymbolLibrary::instance().color(role);
}

// Maps two opposite corners, so the rectangle includes any scaling and offset of the parents. It
// fits objects that are not rotated.
QRectF stageRect(DisplayObject *object)
{
    return QRectF(object->localToStage(object->bounds().topLeft()), object->localToStage(object->bounds().bottomRight()));
}

} // namespace

// A test calls show() with a mode and items, then answers through the drill's own methods or by
// pointer. Time moves when the test advances m_clock, so a pause ends exactly when pause() is
// called. Recogniser replies come over a real connection, so those tests wait with QTRY. Stage,
// clock, key, service and m_events come from ScreenFixture.
class TestTongYin : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void boxesShowWordAndReading();
    void scene();
    void answerModeReading_data();
    void answerModeReading();
    void optionsHoldWordAndItsOptionsOnce_data();
    void optionsHoldWordAndItsOptionsOnce();
    void rightChoicesEndRunOnChooseCard();
    void wrongThenRightComesBackNextCycle();
    void judgedTilesShowVerdict_data();
    void judgedTilesShowVerdict();
    void marksAtLeast40_data();
    void marksAtLeast40();
    void heldOptionHighlights();
    void writingJudgedByFirstTwoCandidates_data();
    void writingJudgedByFirstTwoCandidates();
    void writingSendsStrokesAndWaits();
    void writingRecognisedByService();
    void emptyPadLeavesConfirmAndClearAlone();
    void showAnswerBeforeWriting();
    void writtenRunSendsOnCardOk();
    void twoTargetsShareAnswer();
    void shownAnswerLargeBesidePicture();
    void countdownStopsAtZero();
    void leaveBeforeAnswerSendsNothing();
    void runWithoutItems_data();
    void runWithoutItems();
    void backKeyDuringLastPauseOpensOneCard();
    void lateRecognizerAnswerChangesNothing();

private:
    Face_L_TongYin *show(int mode, const QList<Item> &items = TwoItems);
    void write();
    // Null while no card is open and also once the drill itself is gone, so tests can use it as a
    // plain yes or no.
    Face_L_TongYin_Over *card() const { return m_drill ? m_drill->sprite_AnswerOver.data() : nullptr; }
    // The verdict mark of one box. The tests read its frame: 1 is right, 2 wrong and 4 still
    // judging.
    MovieClip *mark(int box) const;
    // The colour drawn at a point of an object, in its own units.
    QColor drawnAt(DisplayObject *object, const QPointF &local) const;

    // The pause after a right answer.
    void pause() { m_clock->advance(Face_L_TongYin::PauseMs); }

    // A QPointer, so it turns null if the drill is deleted during a test, and card() checks for
    // that.
    QPointer<Face_L_TongYin> m_drill;
    // Counts FunUpData apart from m_events, to show that a run hands up its record once at most.
    int m_upData = 0;
};

void TestTongYin::initTestCase()
{
    initScreens(TestSupport::Device::Clock);
}

// The service is started again for each row, so replies scripted and requests recorded by one test
// do not reach the next. If it does not start, the row fails here and its test body is not run.
void TestTongYin::init()
{
    setUpStage(ShowHeight);
    QVERIFY(startService());
    m_upData = 0;
}

// The drill goes before the service it sends to. The mode is a global that outlives the drill, so
// it is put back to 0 for whatever runs next.
void TestTongYin::cleanup()
{
    tearDownStage(m_drill);
    stopService();
    Var_Language::L_TongYin_DoType = 0;
}

// Items and mode are written to globals first, because the drill is made without arguments and
// takes both from there. The counting listener is added once the drill is on the stage.
Face_L_TongYin *TestTongYin::show(int mode, const QList<Item> &items)
{
    fill(items);
    Var_Language::L_TongYin_DoType = mode;
    m_drill = showScreen(new Face_L_TongYin);
    m_drill->addEventListener(QStringLiteral("FunUpData"), [this](Event &) { ++m_upData; });
    return m_drill;
}

// A stroke of three moves on the pad.
void TestTongYin::write()
{
    Face_L_HandWriting *pad = m_drill->sprite_HandWriting;
    // On failure this returns from write() alone; the calling test goes on with the failure
    // recorded.
    QVERIFY(pad);
    // The first point is where the finger goes down, and the other three are the moves. The
    // request checked in writingSendsStrokesAndWaits holds just the moves.
    TestSupport::stroke(pad, {{200, 500}, {220, 500}, {260, 502}, {300, 504}});
}

// value() gives null for a box number out of range, so a missing box yields a null mark and not an
// invalid access.
MovieClip *TestTongYin::mark(int box) const
{
    DisplayObject *clip = m_drill->arr_ShowBox_Movie.value(box);
    return clip ? clip->child<MovieClip>(QStringLiteral("mc_Hook")) : nullptr;
}

// Reads the finished picture of the stage and not a colour property, so anything drawn over the
// point counts. The local point is mapped to the stage and rounded to a pixel.
QColor TestTongYin::drawnAt(DisplayObject *object, const QPointF &local) const
{
    return QColor(m_stage->grab().pixel(object->localToStage(local).toPoint()));
}

// 做作业 makes three boxes. Type 1 marks the box whose character is the word asked for; it shows the
// reading and leaves the character empty. The type 0 boxes show their characters.
void TestTongYin::boxesShowWordAndReading()
{
    show(0);
    QCOMPARE(m_drill->int_ShowBox_Num, 3);
    QCOMPARE(m_drill->arr_ShowBox_Type, (QList<int>{1, 0, 0}));
    for (int b = 0; b < 3; ++b) {
        DisplayObject *box = m_drill->arr_ShowBox_Movie[b];
        QVERIFY(box);
        QCOMPARE(box->x(), Face_L_TongYin::FunBoxX(b, 3));
        QCOMPARE(box->child<MovieClip>(QStringLiteral("mc_Box"))->currentFrame(), b == 0 ? 1 : 2);
        QVERIFY(!mark(b)->isVisible());
    }
    // The row is centred on the canvas.
    QCOMPARE(Face_L_TongYin::FunBoxX(0, 3) + Face_L_TongYin::FunBoxX(2, 3), 640.0);
    auto text = [this](int box, const QString &path) {
        return qobject_cast<TextField *>(m_drill->arr_ShowBox_Movie[box]->findByPath(path))->text();
    };
    QCOMPARE(text(0, QStringLiteral("mc_Show.txt_Pinyin")), QStringLiteral("zuò"));
    QCOMPARE(text(0, QStringLiteral("mc_Show.txt_Word")), QString());
    QCOMPARE(text(1, QStringLiteral("mc_Show.txt_Word")), QStringLiteral("作"));
    QCOMPARE(text(2, QStringLiteral("mc_Show.txt_Word")), QStringLiteral("业"));
    // Choosing mode: options up, writing controls away.
    QVERIFY(m_drill->part(QStringLiteral("mc_Options"))->isVisible());
    QVERIFY(!m_drill->part(QStringLiteral("mc_HandWriting"))->isVisible());
    QVERIFY(!m_drill->part(QStringLiteral("mc_YesBtn"))->isVisible());
    QVERIFY(!m_drill->part(QStringLiteral("mc_Isolation"))->isVisible());
    // This is the number of items still to pass, not the number in the run: it drops to 1 after
    // the first right answer in rightChoicesEndRunOnChooseCard.
    QCOMPARE(qobject_cast<TextField *>(m_drill->part(QStringLiteral("mc_Information.txt_Num")))->text(), QStringLiteral("2"));
}

// Mode 1 alone means writing. The odd values -1 and 99 make sure that anything else falls back to
// choosing and not to a screen with neither way to answer.
void TestTongYin::answerModeReading_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("writing");
    QTest::newRow("0 chooses") << 0 << false;
    QTest::newRow("1 writes") << 1 << true;
    QTest::newRow("2 chooses") << 2 << false;
    QTest::newRow("-1 chooses") << -1 << false;
    QTest::newRow("99 chooses") << 99 << false;
}

// Layout and options read the mode alike: never empty options without a pad.
void TestTongYin::answerModeReading()
{
    QFETCH(int, mode);
    QFETCH(bool, writing);
    // The rule is checked by itself first, then on a built screen, so a failure tells whether the
    // rule or the layout is wrong.
    QCOMPARE(Face_L_TongYin::FunWritingMode(mode), writing);
    show(mode);
    QCOMPARE(m_drill->part(QStringLiteral("mc_Options"))->isVisible(), !writing);
    for (const QString &control : {QStringLiteral("mc_HandWriting"), QStringLiteral("mc_YesBtn"),
                                   QStringLiteral("btn_No"), QStringLiteral("mc_Tips"), QStringLiteral("mc_Box")})
        QVERIFY2(m_drill->part(control)->isVisible() == writing, qPrintable(control));
    if (writing) {
        // Writing mode builds no options, so the tile checks below do not apply to it.
        QCOMPARE(m_drill->int_Options_Num, 0);
        return;
    }
    // Three other options and the word itself.
    QCOMPARE(m_drill->int_Options_Num, 4);
    for (int p = 0; p < 4; ++p) {
        QVERIFY(m_drill->optionClip(p)->isVisible());
        QVERIFY(!m_drill->optionClip(p)->child<TextField>(QStringLiteral("txt_Option"))->text().isEmpty());
    }
    // A real tap and not a call, to prove that the visible tile takes touches and answers with its
    // own index.
    moveAndTap(m_drill->optionClip(m_drill->int_Answer));
    QCOMPARE(m_drill->arr_Exam_Pass[0], 1);
}

// From no other option up to three, which together with the word fill all four tiles.
void TestTongYin::optionsHoldWordAndItsOptionsOnce_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::newRow("none") << QStringList();
    QTest::newRow("one") << QStringList{QStringLiteral("坐")};
    QTest::newRow("two") << QStringList{QStringLiteral("坐"), QStringLiteral("作")};
    QTest::newRow("three") << QStringList{QStringLiteral("作"), QStringLiteral("坐"), QStringLiteral("座")};
}

void TestTongYin::optionsHoldWordAndItsOptionsOnce()
{
    QFETCH(QStringList, options);
    show(0, {{QStringLiteral("做"), QStringLiteral("做饭"), QStringLiteral("zuò"), options}});
    QCOMPARE(m_drill->int_Options_Num, options.size() + 1);
    // A copy, because it gets sorted. The drill's own list must keep its order, since int_Answer
    // is an index into it.
    QStringList offered = m_drill->arr_Options;
    QCOMPARE(m_drill->arr_Options.value(m_drill->int_Answer), QStringLiteral("做"));
    QStringList expected = options;
    expected << QStringLiteral("做");
    offered.sort();
    expected.sort();
    QCOMPARE(offered, expected);
    const int shown = int(options.size()) + 1;
    for (int p = 0; p < 4; ++p) {
        MovieClip *tile = m_drill->optionClip(p);
        // value() gives an empty string past the end, so this also demands that the unused tiles
        // hold no leftover text.
        QCOMPARE(tile->child<TextField>(QStringLiteral("txt_Option"))->text(), m_drill->arr_Options.value(p));
        // Only as many tiles as options.
        QCOMPARE(tile->isVisible(), p < shown);
    }
    // The tiles shown make a row centred on the canvas.
    MovieClip *first = m_drill->optionClip(0);
    MovieClip *last = m_drill->optionClip(shown - 1);
    // Equal margins on both sides make left plus right equal the canvas width of 640. With a
    // single tile both ends belong to the same clip.
    QCOMPARE(stageRect(first).left() + stageRect(last).right(), 640.0);
    // A slot without an option ignores taps.
    m_drill->FunChooseOption(shown);
    QCOMPARE(m_drill->arr_Exam_DoNum[0], 0);

    // The one right option passes the item and ends the run.
    m_drill->FunChooseOption(m_drill->int_Answer);
    QCOMPARE(m_drill->arr_Exam_Pass[0], 1);
    // The item counts as passed at once, but the card waits for the pause, so the pupil sees the
    // verdict first.
    QVERIFY(!card());
    pause();
    QVERIFY(card());
}

// Follows a faultless run from start to end: choose, pause, next item, card, record, OK, exit. The
// events are compared as whole lists, so one sent twice or in another order fails.
void TestTongYin::rightChoicesEndRunOnChooseCard()
{
    show(0);
    m_drill->FunChooseOption(m_drill->int_Answer);
    QCOMPARE(m_drill->arr_Exam_Pass[0], 1);
    QCOMPARE(m_drill->optionClip(m_drill->int_Answer)->currentFrame(), Face_L_TongYin::OptionRight);
    QCOMPARE(mark(0)->currentFrame(), 1);
    QVERIFY(mark(0)->isVisible());
    QVERIFY(m_drill->part(QStringLiteral("mc_Isolation"))->isVisible());
    // Taps during the pause are ignored by the isolation layer; the item is already passed.
    QCOMPARE(m_drill->int_Now_Answer, 0);
    pause();
    QCOMPARE(m_drill->int_Now_Answer, 1);
    QVERIFY(!m_drill->part(QStringLiteral("mc_Isolation"))->isVisible());
    QCOMPARE(qobject_cast<TextField *>(m_drill->part(QStringLiteral("mc_Information.txt_Num")))->text(), QStringLiteral("1"));

    m_drill->FunChooseOption(m_drill->int_Answer);
    pause();
    QVERIFY(card());
    // Chosen answers only: the record goes up as the card shows.
    QCOMPARE(m_events, QStringList{QStringLiteral("FunUpData")});
    // The lists of the record run in parallel: entry i of each belongs to item i of the run.
    const std::shared_ptr<AnswerResultRecord> record = m_drill->obj_AnswerResult;
    QVERIFY(record);
    QCOMPARE(record->examnum, 2);
    QCOMPARE(record->examid, (QStringList{QStringLiteral("t0"), QStringLiteral("t1")}));
    QCOMPARE(record->examdonum, (QList<int>{1, 1}));
    QCOMPARE(record->examwrongnum, (QList<int>{0, 0}));
    QCOMPARE(record->exampass, (QList<int>{1, 1}));
    // While the card shows the back key is its own and does nothing.
    m_key->press();
    QCOMPARE(m_events, QStringList{QStringLiteral("FunUpData")});

    pressOk(card());
    QCOMPARE(m_events, (QStringList{QStringLiteral("FunUpData"), QStringLiteral("FunExit")}));
    QVERIFY(!card());
    // The key is the drill's again until its owner takes it down; the run is
    // over, so it opens no second card and sends nothing more.
    m_key->press();
    QVERIFY(!card());
    QCOMPARE(m_upData, 1);
}

// After a wrong choice the same item stays open with its answer shown. Choosing the right option
// then leads on without counting, and the item returns once the others have been visited.
void TestTongYin::wrongThenRightComesBackNextCycle()
{
    show(0);
    // The neighbour of the right option, wrapping round at the end: with the answer at 3 of 4 this
    // gives 0. It needs at least two options to be a different one.
    const int wrong = (m_drill->int_Answer + 1) % m_drill->int_Options_Num;
    // Kept now, because arr_Options is filled anew for the following items.
    const QString wrongText = m_drill->arr_Options[wrong];
    m_drill->FunChooseOption(wrong);
    QVERIFY(m_drill->boo_Show_Answer);
    QCOMPARE(mark(0)->currentFrame(), 2);
    for (int p = 0; p < m_drill->int_Options_Num; ++p) {
        const int look = p == m_drill->int_Answer ? Face_L_TongYin::OptionRight
                         : p == wrong             ? Face_L_TongYin::OptionWrong
                                                  : Face_L_TongYin::OptionStruck;
        QCOMPARE(m_drill->optionClip(p)->currentFrame(), look);
    }
    // Only the right option leads on now, and at once.
    m_drill->FunChooseOption(wrong);
    QCOMPARE(m_drill->int_Now_Answer, 0);
    // No pause() is needed before the next check: with the answer already shown, the right option
    // leads on immediately.
    m_drill->FunChooseOption(m_drill->int_Answer);
    QCOMPARE(m_drill->int_Now_Answer, 1);
    QCOMPARE(m_drill->arr_Exam_DoNum[0], 1);
    QCOMPARE(m_drill->arr_Exam_WrongNum[0], 1);
    QCOMPARE(m_drill->arr_Exam_Pass[0], 0);

    m_drill->FunChooseOption(m_drill->int_Answer);
    // The next cycle visits only the item not yet passed.
    pause();
    QCOMPARE(m_drill->int_Now_Answer, 0);
    QVERIFY(!m_drill->boo_Show_Answer);
    m_drill->FunChooseOption(m_drill->int_Answer);
    pause();
    QVERIFY(card());

    // The first answer decides what is reported. Item 0 was wrong and then right, so it was done 2
    // times with 1 wrong, and its pass stays 0 although the second cycle got it right. The answer
    // text is likewise the first, wrong one.
    const TongYinOverData data = m_drill->FunAnswerOverData();
    QCOMPARE(data.examword, (QStringList{QStringLiteral("做"), QStringLiteral("在")}));
    QCOMPARE(data.examwords, (QStringList{QStringLiteral("做作业"), QStringLiteral("现在")}));
    QCOMPARE(data.examdonum, (QList<int>{2, 1}));
    QCOMPARE(data.examwrongnum, (QList<int>{1, 0}));
    QCOMPARE(data.exampass, (QList<int>{0, 1}));
    QCOMPARE(data.examanswer.value(0).text, wrongText);
    QVERIFY(data.examanswer.value(0).picture.isNull());
    QCOMPARE(data.examanswertype, (QList<AnswerKind>{AnswerKind::Chosen, AnswerKind::Chosen}));
    const std::shared_ptr<AnswerResultRecord> record = m_drill->obj_AnswerResult;
    QVERIFY(record);
    QCOMPARE(record->examdonum.value(0), 2);
    QCOMPARE(record->examwrongnum.value(0), 1);
    QCOMPARE(record->exampass.value(0), 0);
}

void TestTongYin::judgedTilesShowVerdict_data()
{
    QTest::addColumn<bool>("right");
    QTest::newRow("right choice") << true;
    QTest::newRow("wrong choice") << false;
}

// Chosen with the pointer, a tile shows its verdict in the theme's colours,
// and keeps it when the pointer moves on.
void TestTongYin::judgedTilesShowVerdict()
{
    QFETCH(bool, right);
    show(0);
    const int answer = m_drill->int_Answer;
    // Again the neighbour of the right option, so that the wrong row is wrong whatever the shuffle
    // did.
    const int chosen = right ? answer : (answer + 1) % m_drill->int_Options_Num;
    moveAndTap(m_drill->optionClip(chosen));
    // Moves the pointer off the tiles, so a hover or pressed look cannot pass for the verdict.
    m_stage->pointerMove({320, ShowHeight - 10});

    // A failed check inside the lambda leaves the lambda alone, so the second call still reports
    // on its own tile.
    const auto judged = [this](int p, int frame, const QString &fill) {
        MovieClip *tile = m_drill->optionClip(p);
        QCOMPARE(tile->currentFrame(), frame);
        QVERIFY(tile->childByName(QStringLiteral("mc_Mark"))->isVisible());
        // Left of the character, inside the border.
        const QColor drawn = drawnAt(tile, {12, 55});
        const QColor expected = theme(fill);
        // Each channel may differ by 2, which allows for rounding in the drawing.
        QVERIFY2(qAbs(drawn.red() - expected.red()) <= 2 && qAbs(drawn.green() - expected.green()) <= 2
                     && qAbs(drawn.blue() - expected.blue()) <= 2,
                 qPrintable(drawn.name() + QStringLiteral(" drawn, ") + expected.name() + QStringLiteral(" wanted")));
        const QColor ink = tile->child<TextField>(QStringLiteral("txt_Option"))->color();
        // 4.5 is the WCAG AA minimum for normal text. The character is measured against the colour
        // really drawn behind it.
        QVERIFY2(contrast(ink, drawn) >= 4.5, qPrintable(QString::number(contrast(ink, drawn))));
    };
    judged(answer, Face_L_TongYin::OptionRight, QStringLiteral("right"));
    if (!right)
        judged(chosen, Face_L_TongYin::OptionWrong, QStringLiteral("wrong"));
}

void TestTongYin::marksAtLeast40_data()
{
    QTest::addColumn<bool>("onTile");
    QTest::addColumn<int>("frame");
    QTest::newRow("box, right") << false << 1;
    QTest::newRow("box, wrong") << false << 2;
    QTest::newRow("box, judging") << false << 4;
    QTest::newRow("tile, right") << true << int(Face_L_TongYin::OptionRight);
    QTest::newRow("tile, wrong") << true << int(Face_L_TongYin::OptionWrong);
}

// Sets the frames directly and does not answer anything, so every look can be measured alone. On a
// tile the mark is a child clip; on a box the clip is itself the mark.
void TestTongYin::marksAtLeast40()
{
    QFETCH(bool, onTile);
    QFETCH(int, frame);
    show(0);
    MovieClip *clip = onTile ? m_drill->optionClip(0) : mark(0);
    clip->setVisible(true);
    clip->gotoAndStop(frame);
    DisplayObject *shown = onTile ? clip->childByName(QStringLiteral("mc_Mark")) : clip;
    QVERIFY(shown);
    // Measured in stage units, so a large symbol shrunk by its parent would fail.
    const QRectF r = stageRect(shown);
    QVERIFY2(r.width() >= 40 && r.height() >= 40, qPrintable(QStringLiteral("%1 x %2").arg(r.width()).arg(r.height())));
}

void TestTongYin::heldOptionHighlights()
{
    show(0);
    const int wrong = (m_drill->int_Answer + 1) % m_drill->int_Options_Num;
    MovieClip *option = m_drill->optionClip(wrong);
    // Worked out once, so every later move and release comes back to exactly the same point.
    const QPointF at = option->localToStage(option->bounds().center());
    // The mouse passing over is no press; a finger on it highlights it.
    m_stage->pointerMove(at);
    QCOMPARE(option->currentFrame(), 1);
    m_stage->pointerDown(at, 1);
    QCOMPARE(option->currentFrame(), 2);
    m_stage->pointerMove(QPointF(5, 5), 1);
    QCOMPARE(option->currentFrame(), 1);
    m_stage->pointerMove(at, 1);
    QCOMPARE(option->currentFrame(), 2);
    // Let go on it: chosen, and struck out with its character still on top.
    m_stage->pointerUp(at, 1);
    QVERIFY(m_drill->boo_Show_Answer);
    QCOMPARE(option->currentFrame(), int(Face_L_TongYin::OptionWrong));
    auto *label = option->child<TextField>(QStringLiteral("txt_Option"));
    QVERIFY(label->isVisibleTo(option));
    // A higher child index is drawn later, so the character lies above the artwork of the verdict
    // frame.
    QVERIFY(option->childIndex(label) > option->childIndex(option->frameLayer(Face_L_TongYin::OptionWrong)));
    // With the answer shown, a press highlights nothing.
    for (int p : {wrong, m_drill->int_Answer}) {
        MovieClip *held = m_drill->optionClip(p);
        const int frame = held->currentFrame();
        m_stage->pointerDown(held->localToStage(held->bounds().center()), 2);
        QCOMPARE(held->currentFrame(), frame);
        // Released in the corner on purpose: letting go on the right tile would count as choosing
        // it and lead on to the next item.
        m_stage->pointerUp(QPointF(5, 5), 2);
        QCOMPARE(held->currentFrame(), frame);
    }
}

// The reply lists candidates by rank, and the writing is right if 做 is among the first two. No
// candidates and a broken connection both count as wrong, so the pupil is not left waiting.
void TestTongYin::writingJudgedByFirstTwoCandidates_data()
{
    QTest::addColumn<QString>("candidates");
    QTest::addColumn<bool>("drop");
    QTest::addColumn<bool>("right");
    QTest::newRow("first") << QStringLiteral("做作") << false << true;
    QTest::newRow("second") << QStringLiteral("作做坐") << false << true;
    QTest::newRow("third") << QStringLiteral("作坐做") << false << false;
    QTest::newRow("none") << QString() << false << false;
    QTest::newRow("unreachable") << QString() << true << false;
}

void TestTongYin::writingJudgedByFirstTwoCandidates()
{
    QFETCH(QString, candidates);
    QFETCH(bool, drop);
    QFETCH(bool, right);
    // Scripted before the drill opens, so the reply is in place whenever the request arrives.
    m_service->scriptPath(RecognizerPath, drop ? StandInReply::dropConnection()
                                               : StandInReply::raw(TestSupport::recognizerReply(candidates), "text/plain"));
    show(1);
    write();
    m_drill->FunConfirmWriting();
    // Judging starts inside the call: the mark and the isolation layer are up before the event
    // loop has run, so no input can slip in between.
    QCOMPARE(mark(0)->currentFrame(), 4);
    QVERIFY(m_drill->part(QStringLiteral("mc_Isolation"))->isVisible());
    // Waits for the mark to leave the judging frame, whatever the verdict, so the checks below
    // report the real result.
    QTRY_VERIFY(mark(0)->currentFrame() != 4);

    QCOMPARE(mark(0)->currentFrame(), right ? 1 : 2);
    QCOMPARE(m_drill->arr_Exam_Pass[0], right ? 1 : 0);
    QCOMPARE(m_drill->arr_Exam_DoNum[0], 1);
    QCOMPARE(m_drill->arr_Exam_WrongNum[0], right ? 0 : 1);
    QCOMPARE(m_drill->arr_Exam_AnswerType[0], AnswerKind::Handwritten);
    // The first answer is the picture in the first target box.
    const QImage first = m_drill->arr_Exam_Answer[0].picture;
    QVERIFY(!first.isNull());
    QCOMPARE(first, m_drill->arr_Show_AnswerPicture[0]);
    if (right) {
        QVERIFY(m_drill->part(QStringLiteral("mc_Isolation"))->isVisible());
        pause();
        QCOMPARE(m_drill->int_Now_Answer, 1);
    } else {
        // The answer shows and the pupil may write again.
        QVERIFY(m_drill->boo_Show_Answer);
        auto *tip = m_drill->arr_ShowBox_Movie[0]->childByName(QStringLiteral("mc_Tips_Words"));
        QVERIFY(tip->isVisible());
        QCOMPARE(qobject_cast<TextField *>(tip->childByName(QStringLiteral("txt_Word")))->text(), QStringLiteral("做"));
        QVERIFY(!m_drill->part(QStringLiteral("mc_Isolation"))->isVisible());
        // A right writing now only leads on; the item comes back.
        m_service->scriptPath(RecognizerPath, StandInReply::raw(TestSupport::recognizerReply(QStringLiteral("做")), "text/plain"));
        write();
        m_drill->FunConfirmWriting();
        // Unlike a choice, a right writing after the answer was shown still goes through the pause
        // before leading on. The counts, the pass and the stored picture stay those of the first
        // try.
        QTRY_COMPARE(mark(0)->currentFrame(), 1);
        pause();
        QCOMPARE(m_drill->int_Now_Answer, 1);
        QCOMPARE(m_drill->arr_Exam_Pass[0], 0);
        QCOMPARE(m_drill->arr_Exam_DoNum[0], 1);
        QCOMPARE(m_drill->arr_Exam_Answer[0].picture, first);
    }
}

void TestTongYin::writingSendsStrokesAndWaits()
{
    show(1);
    QVERIFY(m_drill->part(QStringLiteral("mc_HandWriting"))->isVisible());
    QVERIFY(!m_drill->part(QStringLiteral("mc_Options"))->isVisible());
    write();
    // Holds on to the stroke list itself. Comparing shared pointers tests for the same object, so
    // the drill must take over this very list while the pad goes on with an empty one.
    const std::shared_ptr<StrokeList> strokes = m_drill->sprite_HandWriting->arr_Gestures_Point_All;
    m_drill->FunConfirmWriting();
    // The pad is clear for the next try; the strokes sent are kept.
    QCOMPARE(m_drill->arr_Show_Gestures, strokes);
    QVERIFY(m_drill->sprite_HandWriting->arr_Gestures_Point_All->isEmpty());
    QTRY_COMPARE(m_service->requests().size(), 1);
    const RecordedRequest request = m_service->requests().first();
    QCOMPARE(request.path, RecognizerPath);
    QCOMPARE(request.method, QByteArray("POST"));
    // The points are written as x and y joined by the letter a: 220,500 then 260,502 then 300,504.
    // The point 200,500, where the finger went down, is not sent.
    QCOMPARE(request.rawBody, QByteArray("type=1&wd=220a500a260a502a300a504"));
    // The picture in the box is fitted into 60 by 60.
    const QList<Bitmap *> shown = bitmaps(m_drill->arr_ShowBox_Movie[0]);
    QVERIFY(!shown.isEmpty());
    // Either side may be the one that reaches 60, depending on the shape of what was written. This
    // stroke is far wider than high.
    QVERIFY(qAbs(shown.first()->width() - 60) < 0.01 || qAbs(shown.first()->height() - 60) < 0.01);
}

// The stand-in's own recogniser reads a horizontal stroke written with the
// pointer across the pad as 一.
void TestTongYin::writingRecognisedByService()
{
    // The second item keeps the run from ending with the first. No reply is scripted, so the
    // service judges the strokes itself.
    show(1, {{QStringLiteral("一"), QStringLiteral("一个"), QStringLiteral("yī"), {QStringLiteral("衣")}},
             TwoItems.first()});
    // The inner sprite takes the drawing, so the start and end points are given in its units and
    // then mapped to the stage.
    DisplayObject *pad = m_drill->sprite_HandWriting->sprite_HandWriting;
    QVERIFY(pad);
    const QPointF from = pad->localToStage({170, 640});
    const QPointF to = pad->localToStage({470, 640});
    m_stage->pointerDown(from);
    // Sixty equal steps along the line, every third one a unit lower, so the stroke is slightly
    // uneven like a hand's but still horizontal.
    for (int step = 1; step <= 60; ++step)
        m_stage->pointerMove(from + (to - from) * step / 60.0 + QPointF(0, step % 3 == 0 ? 1 : 0));
    m_stage->pointerUp(to);
    QCOMPARE(m_drill->sprite_HandWriting->arr_Gestures_Point_All->size(), 1);
    m_drill->FunConfirmWriting();
    // The count changes when the verdict is in, so it serves as the signal to wait for.
    QTRY_COMPARE(m_drill->arr_Exam_DoNum[0], 1);
    QCOMPARE(m_drill->arr_Exam_Pass[0], 1);
    QCOMPARE(mark(0)->currentFrame(), 1);
}

void TestTongYin::emptyPadLeavesConfirmAndClearAlone()
{
    show(1);
    Face_L_HandWriting *pad = m_drill->sprite_HandWriting;
    // A touch without a move raises the gesture count to 1 but leaves nothing to send. Confirming
    // must then neither reset that count, nor judge, nor lock the screen.
    pad->HandWritingMouseDown({100, 600});
    pad->HandWritingMouseUp();
    m_drill->FunConfirmWriting();
    QCOMPARE(pad->int_Gestures_Num, 1);
    QCOMPARE(m_drill->arr_Exam_DoNum[0], 0);
    QVERIFY(!m_drill->part(QStringLiteral("mc_Isolation"))->isVisible());
    // Gives a request time to arrive; without the wait, an empty list would prove nothing.
    QVERIFY(TestSupport::settle());
    QVERIFY(m_service->requests().isEmpty());

    // Clear with strokes clears the pad; without, the pictures go.
    write();
    m_drill->FunClear();
    QVERIFY(pad->arr_Gestures_Point_All->isEmpty());
    QCOMPARE(pad->int_Gestures_Num, 0);
}

// Asking for the answer counts as one wrong try, of the handwritten kind but without a picture.
// That is enough for the closing card to have something to list.
void TestTongYin::showAnswerBeforeWriting()
{
    show(1);
    m_drill->FunShowAnswer();
    QVERIFY(m_drill->boo_Show_Answer);
    QCOMPARE(m_drill->arr_Exam_DoNum[0], 1);
    QCOMPARE(m_drill->arr_Exam_WrongNum[0], 1);
    QCOMPARE(m_drill->arr_Exam_AnswerType[0], AnswerKind::Handwritten);
    QVERIFY(m_drill->arr_Exam_Answer[0].picture.isNull());
    // A second press counts nothing more.
    m_drill->FunShowAnswer();
    QCOMPARE(m_drill->arr_Exam_WrongNum[0], 1);

    m_drill->FunLeave();
    QVERIFY(card());
    const TongYinOverData data = m_drill->FunAnswerOverData();
    // The run has two items, but the card is given just the one that was dealt with.
    QCOMPARE(data.examnum, 1);
    // No picture: nothing had been written.
    QCOMPARE(data.examanswertype, QList<AnswerKind>{AnswerKind::Handwritten});
    QVERIFY(data.examanswer.value(0).picture.isNull());
}

// A run with writing hands up its record when OK is pressed on the card, whereas a run of choices
// does so as the card opens. Hence the empty event list before pressOk and both events after it.
void TestTongYin::writtenRunSendsOnCardOk()
{
    m_service->scriptPath(RecognizerPath, StandInReply::raw(TestSupport::recognizerReply(QStringLiteral("做在")), "text/plain"));
    show(1);
    write();
    m_drill->FunConfirmWriting();
    QTRY_COMPARE(mark(0)->currentFrame(), 1);
    pause();
    QCOMPARE(m_drill->int_Now_Answer, 1);
    // Scripted anew for the second item: the earlier reply had 在 in second place, this one has it
    // first.
    m_service->scriptPath(RecognizerPath, StandInReply::raw(TestSupport::recognizerReply(QStringLiteral("在")), "text/plain"));
    write();
    m_drill->FunConfirmWriting();
    // 在 is the second character of 现在.
    QTRY_COMPARE(mark(1)->currentFrame(), 1);
    pause();
    QVERIFY(card());
    QVERIFY(m_events.isEmpty());
    pressOk(card());
    QCOMPARE(m_events, (QStringList{QStringLiteral("FunUpData"), QStringLiteral("FunExit")}));
    QCOMPARE(m_drill->obj_AnswerResult->exampass, (QList<int>{1, 1}));
    QCOMPARE(m_drill->obj_AnswerResult->usertime, m_drill->int_User_Time);
}

// 轻轻 holds the word twice, so both boxes are targets. One writing fills both with the same
// picture, and both take the same mark and show the answer.
void TestTongYin::twoTargetsShareAnswer()
{
    m_service->scriptPath(RecognizerPath, StandInReply::raw(TestSupport::recognizerReply(QString()), "text/plain"));
    show(1, {{QStringLiteral("轻"), QStringLiteral("轻轻"), QStringLiteral("qīnɡ"), {QStringLiteral("青")}}});
    QCOMPARE(m_drill->arr_ShowBox_Type, (QList<int>{1, 1}));
    write();
    m_drill->FunConfirmWriting();
    // The pictures are there as soon as the writing is confirmed, before the recogniser has
    // replied.
    QVERIFY(!m_drill->arr_Show_AnswerPicture[0].isNull());
    QCOMPARE(m_drill->arr_Show_AnswerPicture[0], m_drill->arr_Show_AnswerPicture[1]);
    QTRY_COMPARE(mark(0)->currentFrame(), 2);
    QCOMPARE(mark(1)->currentFrame(), 2);
    for (int b = 0; b < 2; ++b) {
        DisplayObject *tip = m_drill->arr_ShowBox_Movie[b]->childByName(QStringLiteral("mc_Tips_Words"));
        QVERIFY(tip->isVisible());
    }
}

// After a wrong writing the right character stands large under the pupil's
// picture, apart from it and from the mark, and readable on its tile.
void TestTongYin::shownAnswerLargeBesidePicture()
{
    m_service->scriptPath(RecognizerPath, StandInReply::raw(TestSupport::recognizerReply(QString()), "text/plain"));
    show(1);
    write();
    m_drill->FunConfirmWriting();
    QTRY_VERIFY(m_drill->boo_Show_Answer);
    DisplayObject *box = m_drill->arr_ShowBox_Movie[0];
    DisplayObject *tip = box->childByName(QStringLiteral("mc_Tips_Words"));
    QVERIFY(tip->isVisible());
    auto *answer = tip->child<TextField>(QStringLiteral("txt_Word"));
    QCOMPARE(answer->text(), QStringLiteral("做"));
    // At least as large as the characters of the phrase, and at least 48 whatever size those have.
    QVERIFY(answer->fontSize() >= qobject_cast<TextField *>(box->findByPath(QStringLiteral("mc_Show.txt_Word")))->fontSize());
    QVERIFY(answer->fontSize() >= 48);

    const QList<Bitmap *> pictures = bitmaps(box);
    // Must be exactly one, since the distances below are measured from it.
    QCOMPARE(pictures.size(), 1);
    const QRectF picture = stageRect(pictures.first());
    const QRectF shown = stageRect(tip);
    QVERIFY(!shown.intersects(picture));
    QVERIFY(!shown.intersects(stageRect(mark(0))));
    // Below the picture but less than 100 units away, so the two can be compared at a glance.
    QVERIFY(shown.top() > picture.bottom() && shown.top() - picture.bottom() < 100);
    QVERIFY(qAbs(shown.center().x() - picture.center().x()) < 1);
    // A point near the left edge of the tile, taken as the background behind the character.
    const QColor drawn = drawnAt(tip, {8, 43});
    QVERIFY2(contrast(answer->color(), drawn) >= 4.5, qPrintable(drawn.name()));
}

void TestTongYin::countdownStopsAtZero()
{
    show(0);
    // A digit clip shows digit d on frame d + 1: 20 gives frames 3 and 1, and the 9 of 19 gives
    // frame 10.
    auto digit = [this](int n) {
        return qobject_cast<MovieClip *>(m_drill->part(QStringLiteral("mc_Information.mc_Time.mc_Second%1").arg(n)))->currentFrame();
    };
    QCOMPARE(m_drill->int_Countdown_Time, 20);
    QCOMPARE(digit(1), 3);
    QCOMPARE(digit(2), 1);
    m_clock->advance(1000);
    QCOMPARE(m_drill->int_Countdown_Time, 19);
    QCOMPARE(digit(2), 10);
    // Makes 25 seconds in all, five past the end of the countdown. It must stand at 0 and not go
    // negative.
    m_clock->advance(24 * 1000);
    QCOMPARE(m_drill->int_Countdown_Time, 0);
    // The run's time count goes on while the item stays open.
    QCOMPARE(m_drill->int_User_Time, 25);
    QCOMPARE(m_drill->int_Countdown_Waiting, 0);
    QCOMPARE(digit(1), 1);
    QCOMPARE(digit(2), 1);
    // The item stays open and nothing was counted.
    QCOMPARE(m_drill->arr_Exam_DoNum[0], 0);
    // Running out of time does not close the item: a right answer still passes it.
    m_drill->FunChooseOption(m_drill->int_Answer);
    QCOMPARE(m_drill->arr_Exam_Pass[0], 1);
}

// Compare showAnswerBeforeWriting: one counted try is enough to keep the card open. Here there is
// none, so leaving raises FunExit alone and hands up no record.
void TestTongYin::leaveBeforeAnswerSendsNothing()
{
    show(0);
    m_key->press();
    // The card had nothing to list and closed itself.
    QVERIFY(!card());
    QCOMPARE(m_events, QStringList{QStringLiteral("FunExit")});
    QCOMPARE(m_upData, 0);
}

void TestTongYin::runWithoutItems_data()
{
    QTest::addColumn<bool>("byBackKey");
    QTest::newRow("its button") << false;
    QTest::newRow("the back key") << true;
}

// As every drill: a tip instead of a run, and its answer leaves.
void TestTongYin::runWithoutItems()
{
    QFETCH(bool, byBackKey);
    // An empty list is passed on purpose, in place of the default two items.
    show(0, {});
    QVERIFY(m_events.isEmpty());
    QVERIFY(!card());
    // The time count has not started, as there is no run to measure.
    QCOMPARE(m_drill->int_HasStart_UseTime, 0);
    // Held apart from the drill, which clears its own pointer on the answer. This one shows at the
    // end that the tip was really deleted.
    const QPointer<Face_Tips> tips = m_drill->sprite_Tips;
    QVERIFY(tips && tips->sprite_Tips);
    QCOMPARE(tips->str_Tips, QStringLiteral("没有可以做的题目，点击确定退出。"));
    QCOMPARE(tips->int_Btn_Num, 1);
    QCOMPARE(tips->arr_Btn_Name, QStringList{QStringLiteral("确定")});
    // No empty tiles behind it.
    for (int p = 0; p < 4; ++p)
        QVERIFY(!m_drill->optionClip(p)->isVisible());

    if (byBackKey)
        m_key->press();
    else
        moveAndTap(tips->sprite_Tips->findByPath(QStringLiteral("mc_Show.mc_Choose0")));
    QCOMPARE(m_events, QStringList{QStringLiteral("FunExit")});
    QVERIFY(!m_drill->sprite_Tips);

    // Answered once: neither the key nor the top bar leads anywhere more.
    m_key->press();
    // Raises the top bar's event directly, which reaches the drill's handler whether or not the
    // bar could be touched at that moment.
    m_drill->sprite_Top->dispatchEvent(QStringLiteral("FunLeftBtn"));
    QCOMPARE(m_events, QStringList{QStringLiteral("FunExit")});
    QVERIFY(!card());
    QCOMPARE(m_upData, 0);
    TestSupport::flushDeletes();
    QVERIFY(!tips);
}

// Two ways lead to the card: the pause running out and the back key. The key is pressed while the
// pause is still pending, so the pause ends with the card already open and must neither replace it
// nor send a second record.
void TestTongYin::backKeyDuringLastPauseOpensOneCard()
{
    show(0, {TwoItems.first()});
    m_drill->FunChooseOption(m_drill->int_Answer);
    m_key->press();
    QVERIFY(card());
    QCOMPARE(m_upData, 1);
    const QPointer<Face_L_TongYin_Over> opened = card();
    pause();
    QCOMPARE(card(), opened.data());
    // Counted among the children, because card() shows just the one the drill points to and would
    // miss a second left behind it.
    int cards = 0;
    for (DisplayObject *child : m_drill->children())
        cards += qobject_cast<Face_L_TongYin_Over *>(child) ? 1 : 0;
    QCOMPARE(cards, 1);
    QCOMPARE(m_upData, 1);
}

void TestTongYin::lateRecognizerAnswerChangesNothing()
{
    // The delay keeps the reply back until the drill has been left and the test is waiting for it.
    m_service->scriptPath(RecognizerPath,
                          StandInReply::raw(TestSupport::recognizerReply(QStringLiteral("做")), "text/plain").delayed(300));
    // Created before the request goes out. It watches the client side, so the last checks run
    // after the reply has really come in and not merely after it was sent.
    QSignalSpy replies(Net_Data::network(), &QNetworkAccessManager::finished);
    show(1);
    write();
    m_drill->FunConfirmWriting();
    // Left while judging: nothing answered yet, so the card closed at once.
    m_drill->FunLeave();
    QCOMPARE(m_events, QStringList{QStringLiteral("FunExit")});
    QTRY_COMPARE(m_service->requests().size(), 1);
    // The late answer reaches the client and is dropped.
    QVERIFY(replies.wait(5000));
    QCOMPARE(m_drill->arr_Exam_DoNum[0], 0);
    QCOMPARE(m_drill->arr_Exam_Pass[0], 0);
}

void TestTongYin::scene()
{
    // One item without other options: a single tile, so the shuffle cannot change the scene.
    const QList<Item> one{{QStringLiteral("在"), QStringLiteral("现在"), QStringLiteral("zài"), {}}};
    // Init and cleanup do not run between the two modes, so the loop takes the first drill down
    // itself before it shows the next.
    for (int mode : {0, 1}) {
        show(mode, one);
        COMPARE_SCENE(QStringLiteral("homophone_drill_mode%1").arg(mode), m_drill.data());
        m_drill->FunRemove();
        // Cleared by hand, so that after the last round cleanup starts without a drill.
        m_drill = nullptr;
        TestSupport::flushDeletes();
    }
}

QUELVA_TEST_MAIN(TestTongYin)
#include "tst_tongyin.moc"
