// Whole homophone runs through the real screens against the stand-in
// service's demo: the hub, the exercise detail, the drill answered by taps
// and by strokes written with the pointer, the report card and the upload
// on the wire.
#include "Language/Face/Face_L_HandWriting.h"
#include "Language/Face/Face_L_TongYin.h"
#include "Language/Face/Face_L_TongYin_Over.h"
#include "Language/Face_Language_Answer.h"
#include "Language/Var_Language.h"
#include "Platform/Clock.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "standin/StandInService.h"
#include "support/DemoRoadFixture.h"
#include "support/RecordedFields.h"
#include "support/Settle.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <memory>

namespace {

const QString RecognizerPath = StandInService::recognizerPath();
constexpr int HomophoneId = 101;

using TestSupport::UploadedItem;
using TestSupport::uploadedItems;

} // namespace

class TestTongYinRoad : public QObject, public DemoRoadFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void chosenRun();
    void writtenRun();

private:
    // Signs the demo account in, opens the homophone exercise and starts the
    // run of its first group; the drill on show.
    Face_L_TongYin *startRun(int answerMode);
    // Waits until the drill takes input again after a pause or a judgement.
    bool ready(Face_L_TongYin *drill) const;
    void writeStroke(Face_L_TongYin *drill);
    // Confirms the card and waits for the detail screen with the upload in.
    RecordedRequest finish(Face_L_TongYin *drill);
};

void TestTongYinRoad::initTestCase()
{
    // The drill's pauses pass when the test says so.
    initRoad(TestSupport::Device::Clock);
}

void TestTongYinRoad::init()
{
    QVERIFY(setUpRoad());
}

void TestTongYinRoad::cleanup()
{
    tearDownRoad();
}

Face_L_TongYin *TestTongYinRoad::startRun(int answerMode)
{
    DisplayObject *group = openGroup(HomophoneId, 1);
    if (!group)
        return nullptr;
    // The pupil's answer mode, as the detail screen's switch leaves it.
    Var_Language::L_TongYin_DoType = answerMode;
    return startDrill<Face_L_TongYin>(group);
}

bool TestTongYinRoad::ready(Face_L_TongYin *drill) const
{
    return readyAgain(drill, Face_L_TongYin::PauseMs);
}

// One stroke written with the pointer across the writing area.
void TestTongYinRoad::writeStroke(Face_L_TongYin *drill)
{
    DisplayObject *area = drill->part(QStringLiteral("mc_Box"));
    QVERIFY(area);
    const QPointF from = area->localToStage(area->bounds().center() - QPointF(120, 0));
    m_stage->pointerDown(from);
    for (int step = 1; step <= 12; ++step)
        m_stage->pointerMove(from + QPointF(step * 20, step % 2));
    m_stage->pointerUp(from + QPointF(240, 0));
}

RecordedRequest TestTongYinRoad::finish(Face_L_TongYin *drill)
{
    if (!confirmCard(drill->sprite_AnswerOver))
        return {};
    return m_service->requests(Upload).value(0);
}

void TestTongYinRoad::chosenRun()
{
    Face_L_TongYin *drill = startRun(0);
    QVERIFY(drill);
    QVERIFY(drill->sprite_TongYin->onStage());
    const int items = Var_Language::L_Exam_Num;
    QVERIFY(items > 1);
    const QString missed = Var_Language::L_Exam_Id.at(0);

    // The first item wrong once, then every choice right.
    const int wrong = (drill->int_Answer + 1) % drill->int_Options_Num;
    tap(drill->optionClip(wrong));
    QVERIFY(drill->boo_Show_Answer);
    tap(drill->optionClip(drill->int_Answer));
    int taps = 0;
    while (!drill->sprite_AnswerOver && taps++ < 3 * items) {
        QVERIFY(ready(drill));
        if (drill->sprite_AnswerOver)
            break;
        tap(drill->optionClip(drill->int_Answer));
    }
    QTRY_VERIFY_WITH_TIMEOUT(drill->sprite_AnswerOver, WaitMs);
    // Chosen answers only: the upload is out while the card shows.
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests(Upload).size(), 1, WaitMs);

    const RecordedRequest upload = finish(drill);
    QCOMPARE(m_service->requests(Upload).size(), 1);
    const QList<UploadedItem> sent = uploadedItems(upload);
    // The item that went wrong leads the list.
    TestSupport::checkOneMissed(sent, items, missed);
}

void TestTongYinRoad::writtenRun()
{
    Face_L_TongYin *drill = startRun(1);
    QVERIFY(drill);
    const int items = Var_Language::L_Exam_Num;
    QVERIFY(items > 1);
    QVERIFY(drill->sprite_HandWriting->sprite_HandWriting->onStage());

    // The first writing is read as something else: the answer shows.
    m_service->scriptPath(RecognizerPath, StandInReply::raw(TestSupport::recognizerReply(QStringLiteral("一二")), "text/plain"));
    writeStroke(drill);
    QCOMPARE(drill->sprite_HandWriting->arr_Gestures_Point_All->size(), 1);
    tap(drill->part(QStringLiteral("mc_YesBtn")));
    QVERIFY(ready(drill));
    QVERIFY(drill->boo_Show_Answer);

    int writings = 0;
    while (!drill->sprite_AnswerOver && writings++ < 3 * items) {
        const QString word = Var_Language::L_Exam_Word.value(drill->int_Now_Answer);
        m_service->scriptPath(RecognizerPath, StandInReply::raw(TestSupport::recognizerReply(word), "text/plain"));
        writeStroke(drill);
        tap(drill->part(QStringLiteral("mc_YesBtn")));
        QVERIFY(ready(drill));
    }
    QTRY_VERIFY_WITH_TIMEOUT(drill->sprite_AnswerOver, WaitMs);
    // Written answers: nothing goes up before the pupil confirms the card.
    QVERIFY(TestSupport::settle());
    QVERIFY(m_service->requests(Upload).isEmpty());
    // Every written character went to the recogniser as the pad's strokes.
    const QList<RecordedRequest> all = m_service->requests();
    int recognised = 0;
    for (const RecordedRequest &request : all) {
        if (request.path != RecognizerPath)
            continue;
        ++recognised;
        QVERIFY(request.rawBody.startsWith("type=1&wd="));
        QVERIFY(!request.rawBody.contains("aa"));
    }
    QCOMPARE(recognised, items + 2);

    const RecordedRequest upload = finish(drill);
    const QList<UploadedItem> sent = uploadedItems(upload);
    QCOMPARE(sent.size(), items);
    QCOMPARE(sent.first().docnt, 2);
    QCOMPARE(sent.first().wrongcnt, 1);
    QCOMPARE(sent.first().selpass, 0);
}

QUELVA_TEST_MAIN(TestTongYinRoad)
#include "tst_tongyin_road.moc"
