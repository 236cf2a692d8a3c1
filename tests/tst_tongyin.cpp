// The homophone drill: options and their judging, writing judged by the
// recogniser over loopback, cycles until every item is passed, the shown
// answer, the countdown, leaving, and the one record handed up per run.
#include "Language/Face/Face_L_HandWriting.h"
#include "Language/Face/Face_L_TongYin.h"
#include "Language/Face/Face_L_TongYin_Over.h"
#include "Language/Var_Language.h"
#include "Platform/BackKey.h"
#include "Platform/Bitmap.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Var/Var_Basic.h"
#include "standin/StandInService.h"
#include "support/TestSupport.h"

#include <QStandardPaths>
#include <QtTest>

#include <memory>

namespace {

constexpr double ShowHeight = 1100;
const QString RecognizerPath = StandInService::recognizerPath();

struct Item
{
    QString word, words, pinyin;
    QStringList options;
};

void fill(const QList<Item> &items)
{
    Var_Language::L_DoType = 0;
    Var_Language::L_Exam_Num = int(items.size());
    Var_Language::L_Exam_Id.clear();
    Var_Language::L_Exam_Word.clear();
    Var_Language::L_Exam_Words.clear();
    Var_Language::L_Exam_Pinyin.clear();
    Var_Language::L_Exam_Sys.clear();
    Var_Language::L_Exam_Pass.clear();
    Var_Language::L_Exam_Options.clear();
    Var_Language::L_Exam_Options_Num.clear();
    for (int i = 0; i < items.size(); ++i) {
        Var_Language::L_Exam_Id << QStringLiteral("t%1").arg(i);
        Var_Language::L_Exam_Word << items[i].word;
        Var_Language::L_Exam_Words << items[i].words;
        Var_Language::L_Exam_Pinyin << items[i].pinyin;
        Var_Language::L_Exam_Sys << QStringLiteral("0");
        // Passed before the run: the drill must not care.
        Var_Language::L_Exam_Pass << QStringLiteral("1");
        Var_Language::L_Exam_Options << items[i].options;
        Var_Language::L_Exam_Options_Num << int(items[i].options.size());
    }
}

const QList<Item> TwoItems{
    {QStringLiteral("做"), QStringLiteral("做作业"), QStringLiteral("zuò"), {QStringLiteral("作"), QStringLiteral("坐"), QStringLiteral("座")}},
    {QStringLiteral("在"), QStringLiteral("现在"), QStringLiteral("zài"), {QStringLiteral("再")}},
};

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

} // namespace

class TestTongYin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void boxesShowWordAndReading();
    void optionsHoldWordAndItsOptionsOnce_data();
    void optionsHoldWordAndItsOptionsOnce();
    void rightChoicesEndRunOnChooseCard();
    void wrongThenRightComesBackNextCycle();
    void heldOptionHighlights();
    void writingJudgedByFirstTwoCandidates_data();
    void writingJudgedByFirstTwoCandidates();
    void writingSendsStrokesAndWaits();
    void writingRecognisedByService();
    void emptyPadLeavesConfirmAndClearAlone();
    void showAnswerBeforeWriting();
    void writtenRunSendsOnCardOk();
    void twoTargetsShareAnswer();
    void countdownStopsAtZero();
    void leaveBeforeAnswerSendsNothing();
    void runWithoutItems();
    void backKeyDuringLastPauseOpensOneCard();
    void lateRecognizerAnswerChangesNothing();

private:
    Face_L_TongYin *show(int mode, const QList<Item> &items = TwoItems);
    void write();
    Face_L_TongYin_Over *card() const { return m_drill ? m_drill->sprite_AnswerOver.data() : nullptr; }
    MovieClip *mark(int box) const;
    void pressCardOk();

    TestBackKey *m_key = nullptr;
    std::unique_ptr<StandInService> m_service;
    std::unique_ptr<Stage> m_stage;
    QPointer<Face_L_TongYin> m_drill;
    QStringList m_events;
    int m_upData = 0;
};

void TestTongYin::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    TestSupport::useCommittedSettings();
    m_key = TestSupport::installBackKey();
}

void TestTongYin::init()
{
    Var_Basic::System_Type = 1;
    Var_Basic::Screen_Show_Height = ShowHeight;
    m_stage = std::make_unique<Stage>(QSize(640, int(ShowHeight)), 0);
    m_stage->root()->addChild(new Face_Parents);
    Ass_Android_Back::FunRegister();
    // Unscripted, the service recognises what was written.
    m_service = TestSupport::startService(5000);
    QVERIFY(m_service);
    m_events.clear();
    m_upData = 0;
}

void TestTongYin::cleanup()
{
    if (m_drill)
        m_drill->FunRemove();
    m_drill = nullptr;
    m_stage.reset();
    TestSupport::flushDeletes();
    m_service.reset();
    TestSupport::useCommittedSettings();
    Var_Basic::System_Android_Back = nullptr;
    Var_Language::L_TongYin_DoType = 0;
}

Face_L_TongYin *TestTongYin::show(int mode, const QList<Item> &items)
{
    fill(items);
    Var_Language::L_TongYin_DoType = mode;
    m_drill = new Face_L_TongYin;
    Face_Parents::hostLayer()->addChild(m_drill);
    m_drill->FunShow();
    m_drill->addEventListener(QStringLiteral("FunUpData"), [this](Event &) {
        m_events << QStringLiteral("FunUpData");
        ++m_upData;
    });
    m_drill->addEventListener(QStringLiteral("FunExit"), [this](Event &) { m_events << QStringLiteral("FunExit"); });
    return m_drill;
}

// A stroke of three moves on the pad.
void TestTongYin::write()
{
    Face_L_HandWriting *pad = m_drill->sprite_HandWriting;
    QVERIFY(pad);
    pad->HandWritingMouseDown({200, 500});
    pad->HandWritingMouseMove({220, 500});
    pad->HandWritingMouseMove({260, 502});
    pad->HandWritingMouseMove({300, 504});
    pad->HandWritingMouseUp();
}

MovieClip *TestTongYin::mark(int box) const
{
    DisplayObject *clip = m_drill->arr_ShowBox_Movie.value(box);
    return clip ? clip->child<MovieClip>(QStringLiteral("mc_Hook")) : nullptr;
}

void TestTongYin::pressCardOk()
{
    QVERIFY(card());
    DisplayObject *ok = TestSupport::findShown(card(), QStringLiteral("btn_Yes"));
    QVERIFY(ok);
    const QPointF at = ok->localToStage(ok->bounds().center());
    m_stage->pointerDown(at);
    m_stage->pointerUp(at);
}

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
    QCOMPARE(qobject_cast<TextField *>(m_drill->part(QStringLiteral("mc_Information.txt_Num")))->text(), QStringLiteral("2"));
}

void TestTongYin::optionsHoldWordAndItsOptionsOnce_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::newRow("none") << QStringList();
    QTest::newRow("one") << QStringList{QStringLiteral("坐")};
    QTest::newRow("three") << QStringList{QStringLiteral("作"), QStringLiteral("坐"), QStringLiteral("座")};
}

void TestTongYin::optionsHoldWordAndItsOptionsOnce()
{
    QFETCH(QStringList, options);
    show(0, {{QStringLiteral("做"), QStringLiteral("做饭"), QStringLiteral("zuò"), options}});
    QCOMPARE(m_drill->int_Options_Num, options.size() + 1);
    QStringList offered = m_drill->arr_Options;
    QCOMPARE(m_drill->arr_Options.value(m_drill->int_Answer), QStringLiteral("做"));
    QStringList expected = options;
    expected << QStringLiteral("做");
    offered.sort();
    expected.sort();
    QCOMPARE(offered, expected);
    for (int p = 0; p < 4; ++p) {
        auto *label = m_drill->optionClip(p)->child<TextField>(QStringLiteral("txt_Option"));
        QCOMPARE(label->text(), m_drill->arr_Options.value(p));
    }
    // An empty slot ignores taps.
    m_drill->FunChooseOption(int(options.size()) + 1);
    QCOMPARE(m_drill->arr_Exam_DoNum[0], 0);

    // The one right option passes the item and ends the run.
    m_drill->FunChooseOption(m_drill->int_Answer);
    QCOMPARE(m_drill->arr_Exam_Pass[0], 1);
    QTRY_VERIFY(card());
}

void TestTongYin::rightChoicesEndRunOnChooseCard()
{
    show(0);
    m_drill->FunChooseOption(m_drill->int_Answer);
    QCOMPARE(m_drill->arr_Exam_Pass[0], 1);
    QCOMPARE(mark(0)->currentFrame(), 1);
    QVERIFY(mark(0)->isVisible());
    QVERIFY(m_drill->part(QStringLiteral("mc_Isolation"))->isVisible());
    // Taps during the pause are ignored by the isolation layer; the item is already passed.
    QCOMPARE(m_drill->int_Now_Answer, 0);
    QTRY_COMPARE(m_drill->int_Now_Answer, 1);
    QVERIFY(!m_drill->part(QStringLiteral("mc_Isolation"))->isVisible());
    QCOMPARE(qobject_cast<TextField *>(m_drill->part(QStringLiteral("mc_Information.txt_Num")))->text(), QStringLiteral("1"));

    m_drill->FunChooseOption(m_drill->int_Answer);
    QTRY_VERIFY(card());
    // Chosen answers only: the record goes up as the card shows.
    QCOMPARE(m_events, QStringList{QStringLiteral("FunUpData")});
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

    pressCardOk();
    QCOMPARE(m_events, (QStringList{QStringLiteral("FunUpData"), QStringLiteral("FunExit")}));
    QVERIFY(!card());
}

void TestTongYin::wrongThenRightComesBackNextCycle()
{
    show(0);
    const int wrong = (m_drill->int_Answer + 1) % m_drill->int_Options_Num;
    const QString wrongText = m_drill->arr_Options[wrong];
    m_drill->FunChooseOption(wrong);
    QVERIFY(m_drill->boo_Show_Answer);
    QCOMPARE(mark(0)->currentFrame(), 2);
    for (int p = 0; p < m_drill->int_Options_Num; ++p)
        QCOMPARE(m_drill->optionClip(p)->currentFrame(), p == m_drill->int_Answer ? 1 : 3);
    // Only the right option leads on now, and at once.
    m_drill->FunChooseOption(wrong);
    QCOMPARE(m_drill->int_Now_Answer, 0);
    m_drill->FunChooseOption(m_drill->int_Answer);
    QCOMPARE(m_drill->int_Now_Answer, 1);
    QCOMPARE(m_drill->arr_Exam_DoNum[0], 1);
    QCOMPARE(m_drill->arr_Exam_WrongNum[0], 1);
    QCOMPARE(m_drill->arr_Exam_Pass[0], 0);

    m_drill->FunChooseOption(m_drill->int_Answer);
    // The next cycle visits only the item not yet passed.
    QTRY_COMPARE(m_drill->int_Now_Answer, 0);
    QVERIFY(!m_drill->boo_Show_Answer);
    m_drill->FunChooseOption(m_drill->int_Answer);
    QTRY_VERIFY(card());

    const AnswerOverData data = m_drill->FunAnswerOverData();
    QCOMPARE(data.fields.value(QStringLiteral("examdonum")).value<QList<int>>(), (QList<int>{2, 1}));
    QCOMPARE(data.fields.value(QStringLiteral("examwrongnum")).value<QList<int>>(), (QList<int>{1, 0}));
    QCOMPARE(data.fields.value(QStringLiteral("exampass")).value<QList<int>>(), (QList<int>{0, 1}));
    QCOMPARE(data.fields.value(QStringLiteral("examanswer")).toList().value(0).toString(), wrongText);
    QCOMPARE(data.fields.value(QStringLiteral("examanswertype")).value<QList<int>>(), (QList<int>{2, 2}));
    const std::shared_ptr<AnswerResultRecord> record = m_drill->obj_AnswerResult;
    QVERIFY(record);
    QCOMPARE(record->examdonum.value(0), 2);
    QCOMPARE(record->examwrongnum.value(0), 1);
    QCOMPARE(record->exampass.value(0), 0);
}

void TestTongYin::heldOptionHighlights()
{
    show(0);
    const int wrong = (m_drill->int_Answer + 1) % m_drill->int_Options_Num;
    MovieClip *option = m_drill->optionClip(wrong);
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
    QCOMPARE(option->currentFrame(), 3);
    auto *label = option->child<TextField>(QStringLiteral("txt_Option"));
    QVERIFY(label->isVisibleTo(option));
    QVERIFY(option->childIndex(label) > option->childIndex(option->frameLayer(3)));
    // With the answer shown, a press highlights nothing.
    for (int p : {wrong, m_drill->int_Answer}) {
        MovieClip *held = m_drill->optionClip(p);
        const int frame = held->currentFrame();
        m_stage->pointerDown(held->localToStage(held->bounds().center()), 2);
        QCOMPARE(held->currentFrame(), frame);
        m_stage->pointerUp(QPointF(5, 5), 2);
        QCOMPARE(held->currentFrame(), frame);
    }
}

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
    m_service->scriptPath(RecognizerPath, drop ? StandInReply::dropConnection()
                                               : StandInReply::raw(TestSupport::recognizerReply(candidates), "text/plain"));
    show(1);
    write();
    m_drill->FunConfirmWriting();
    QCOMPARE(mark(0)->currentFrame(), 4);
    QVERIFY(m_drill->part(QStringLiteral("mc_Isolation"))->isVisible());
    QTRY_VERIFY(mark(0)->currentFrame() != 4);

    QCOMPARE(mark(0)->currentFrame(), right ? 1 : 2);
    QCOMPARE(m_drill->arr_Exam_Pass[0], right ? 1 : 0);
    QCOMPARE(m_drill->arr_Exam_DoNum[0], 1);
    QCOMPARE(m_drill->arr_Exam_WrongNum[0], right ? 0 : 1);
    QCOMPARE(m_drill->arr_Exam_AnswerType[0], 1);
    // The first answer is the picture in the first target box.
    const QImage first = m_drill->arr_Exam_Answer[0].value<QImage>();
    QVERIFY(!first.isNull());
    QCOMPARE(first, m_drill->arr_Show_AnswerPicture[0]);
    if (right) {
        QVERIFY(m_drill->part(QStringLiteral("mc_Isolation"))->isVisible());
        QTRY_COMPARE(m_drill->int_Now_Answer, 1);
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
        QTRY_COMPARE(m_drill->int_Now_Answer, 1);
        QCOMPARE(m_drill->arr_Exam_Pass[0], 0);
        QCOMPARE(m_drill->arr_Exam_DoNum[0], 1);
        QCOMPARE(m_drill->arr_Exam_Answer[0].value<QImage>(), first);
    }
}

void TestTongYin::writingSendsStrokesAndWaits()
{
    show(1);
    QVERIFY(m_drill->part(QStringLiteral("mc_HandWriting"))->isVisible());
    QVERIFY(!m_drill->part(QStringLiteral("mc_Options"))->isVisible());
    write();
    const std::shared_ptr<StrokeList> strokes = m_drill->sprite_HandWriting->arr_Gestures_Point_All;
    m_drill->FunConfirmWriting();
    // The pad is clear for the next try; the strokes sent are kept.
    QCOMPARE(m_drill->arr_Show_Gestures, strokes);
    QVERIFY(m_drill->sprite_HandWriting->arr_Gestures_Point_All->isEmpty());
    QTRY_COMPARE(m_service->requests().size(), 1);
    const RecordedRequest request = m_service->requests().first();
    QCOMPARE(request.path, RecognizerPath);
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.rawBody, QByteArray("type=1&wd=220a500a260a502a300a504"));
    // The picture in the box is fitted into 60 by 60.
    const QList<Bitmap *> shown = bitmaps(m_drill->arr_ShowBox_Movie[0]);
    QVERIFY(!shown.isEmpty());
    QVERIFY(qAbs(shown.first()->width() - 60) < 0.01 || qAbs(shown.first()->height() - 60) < 0.01);
}

// The stand-in's own recogniser reads a horizontal stroke written with the
// pointer across the pad as 一.
void TestTongYin::writingRecognisedByService()
{
    show(1, {{QStringLiteral("一"), QStringLiteral("一个"), QStringLiteral("yī"), {QStringLiteral("衣")}},
             TwoItems.first()});
    DisplayObject *pad = m_drill->sprite_HandWriting->sprite_HandWriting;
    QVERIFY(pad);
    const QPointF from = pad->localToStage({170, 640});
    const QPointF to = pad->localToStage({470, 640});
    m_stage->pointerDown(from);
    for (int step = 1; step <= 60; ++step)
        m_stage->pointerMove(from + (to - from) * step / 60.0 + QPointF(0, step % 3 == 0 ? 1 : 0));
    m_stage->pointerUp(to);
    QCOMPARE(m_drill->sprite_HandWriting->arr_Gestures_Point_All->size(), 1);
    m_drill->FunConfirmWriting();
    QTRY_COMPARE(m_drill->arr_Exam_DoNum[0], 1);
    QCOMPARE(m_drill->arr_Exam_Pass[0], 1);
    QCOMPARE(mark(0)->currentFrame(), 1);
}

void TestTongYin::emptyPadLeavesConfirmAndClearAlone()
{
    show(1);
    Face_L_HandWriting *pad = m_drill->sprite_HandWriting;
    pad->HandWritingMouseDown({100, 600});
    pad->HandWritingMouseUp();
    m_drill->FunConfirmWriting();
    QCOMPARE(pad->int_Gestures_Num, 1);
    QCOMPARE(m_drill->arr_Exam_DoNum[0], 0);
    QVERIFY(!m_drill->part(QStringLiteral("mc_Isolation"))->isVisible());
    QTest::qWait(50);
    QVERIFY(m_service->requests().isEmpty());

    // Clear with strokes clears the pad; without, the pictures go.
    write();
    m_drill->FunClear();
    QVERIFY(pad->arr_Gestures_Point_All->isEmpty());
    QCOMPARE(pad->int_Gestures_Num, 0);
}

void TestTongYin::showAnswerBeforeWriting()
{
    show(1);
    m_drill->FunShowAnswer();
    QVERIFY(m_drill->boo_Show_Answer);
    QCOMPARE(m_drill->arr_Exam_DoNum[0], 1);
    QCOMPARE(m_drill->arr_Exam_WrongNum[0], 1);
    QCOMPARE(m_drill->arr_Exam_AnswerType[0], 1);
    QVERIFY(!m_drill->arr_Exam_Answer[0].isValid());
    // A second press counts nothing more.
    m_drill->FunShowAnswer();
    QCOMPARE(m_drill->arr_Exam_WrongNum[0], 1);

    m_drill->FunLeave();
    QVERIFY(card());
    const AnswerOverData data = m_drill->FunAnswerOverData();
    QCOMPARE(data.examnum, 1);
    // No picture: nothing had been written.
    QVERIFY(data.fields.value(QStringLiteral("examanswer")).toList().value(0).value<QImage>().isNull());
}

void TestTongYin::writtenRunSendsOnCardOk()
{
    m_service->scriptPath(RecognizerPath, StandInReply::raw(TestSupport::recognizerReply(QStringLiteral("做在")), "text/plain"));
    show(1);
    write();
    m_drill->FunConfirmWriting();
    QTRY_COMPARE(m_drill->int_Now_Answer, 1);
    m_service->scriptPath(RecognizerPath, StandInReply::raw(TestSupport::recognizerReply(QStringLiteral("在")), "text/plain"));
    write();
    m_drill->FunConfirmWriting();
    QTRY_VERIFY(card());
    QVERIFY(m_events.isEmpty());
    pressCardOk();
    QCOMPARE(m_events, (QStringList{QStringLiteral("FunUpData"), QStringLiteral("FunExit")}));
    QCOMPARE(m_drill->obj_AnswerResult->exampass, (QList<int>{1, 1}));
    QCOMPARE(m_drill->obj_AnswerResult->usertime, m_drill->int_User_Time);
}

void TestTongYin::twoTargetsShareAnswer()
{
    m_service->scriptPath(RecognizerPath, StandInReply::raw(TestSupport::recognizerReply(QString()), "text/plain"));
    show(1, {{QStringLiteral("轻"), QStringLiteral("轻轻"), QStringLiteral("qīnɡ"), {QStringLiteral("青")}}});
    QCOMPARE(m_drill->arr_ShowBox_Type, (QList<int>{1, 1}));
    write();
    m_drill->FunConfirmWriting();
    QVERIFY(!m_drill->arr_Show_AnswerPicture[0].isNull());
    QCOMPARE(m_drill->arr_Show_AnswerPicture[0], m_drill->arr_Show_AnswerPicture[1]);
    QTRY_COMPARE(mark(0)->currentFrame(), 2);
    QCOMPARE(mark(1)->currentFrame(), 2);
    for (int b = 0; b < 2; ++b) {
        DisplayObject *tip = m_drill->arr_ShowBox_Movie[b]->childByName(QStringLiteral("mc_Tips_Words"));
        QVERIFY(tip->isVisible());
    }
}

void TestTongYin::countdownStopsAtZero()
{
    show(0);
    auto digit = [this](int n) {
        return qobject_cast<MovieClip *>(m_drill->part(QStringLiteral("mc_Information.mc_Time.mc_Second%1").arg(n)))->currentFrame();
    };
    QCOMPARE(m_drill->int_Countdown_Time, 20);
    QCOMPARE(digit(1), 3);
    QCOMPARE(digit(2), 1);
    for (int s = 0; s < 25; ++s)
        m_drill->FunCountdownTick();
    QCOMPARE(m_drill->int_Countdown_Time, 0);
    QCOMPARE(m_drill->int_Countdown_Waiting, 0);
    QCOMPARE(digit(1), 1);
    QCOMPARE(digit(2), 1);
    // The item stays open and nothing was counted.
    QCOMPARE(m_drill->arr_Exam_DoNum[0], 0);
    m_drill->FunChooseOption(m_drill->int_Answer);
    QCOMPARE(m_drill->arr_Exam_Pass[0], 1);
}

void TestTongYin::leaveBeforeAnswerSendsNothing()
{
    show(0);
    m_key->press();
    // The card had nothing to list and closed itself.
    QVERIFY(!card());
    QCOMPARE(m_events, QStringList{QStringLiteral("FunExit")});
    QCOMPARE(m_upData, 0);
}

void TestTongYin::runWithoutItems()
{
    // The run ends inside FunShow, before anyone listens.
    show(0, {});
    QVERIFY(m_events.isEmpty());
    QVERIFY(!card());
    QCOMPARE(m_drill->int_HasStart_UseTime, 0);
    // Leaving opens a card again, which closes at once; this time it is heard.
    m_key->press();
    QCOMPARE(m_events, QStringList{QStringLiteral("FunExit")});
    QCOMPARE(m_upData, 0);
}

void TestTongYin::backKeyDuringLastPauseOpensOneCard()
{
    show(0, {TwoItems.first()});
    m_drill->FunChooseOption(m_drill->int_Answer);
    m_key->press();
    QVERIFY(card());
    QCOMPARE(m_upData, 1);
    const QPointer<Face_L_TongYin_Over> opened = card();
    QTest::qWait(Face_L_TongYin::PauseMs + 300);
    QCOMPARE(card(), opened.data());
    int cards = 0;
    for (DisplayObject *child : m_drill->children())
        cards += qobject_cast<Face_L_TongYin_Over *>(child) ? 1 : 0;
    QCOMPARE(cards, 1);
    QCOMPARE(m_upData, 1);
}

void TestTongYin::lateRecognizerAnswerChangesNothing()
{
    m_service->scriptPath(RecognizerPath,
                          StandInReply::raw(TestSupport::recognizerReply(QStringLiteral("做")), "text/plain").delayed(300));
    show(1);
    write();
    m_drill->FunConfirmWriting();
    // Left while judging: nothing answered yet, so the card closed at once.
    m_drill->FunLeave();
    QCOMPARE(m_events, QStringList{QStringLiteral("FunExit")});
    QTRY_COMPARE(m_service->requests().size(), 1);
    QTest::qWait(600);
    QCOMPARE(m_drill->arr_Exam_DoNum[0], 0);
    QCOMPARE(m_drill->arr_Exam_Pass[0], 0);
}

QTEST_MAIN(TestTongYin)
#include "tst_tongyin.moc"
