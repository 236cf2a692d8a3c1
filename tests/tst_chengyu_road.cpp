// A whole idiom run through the real screens against the stand-in service's
// demo: the hub, the exercise detail, the drill answered by characters
// written with the pointer and read by the stand-in's recogniser, one of
// them wrong on purpose, the report card and the upload on the wire.
#include "Language/Face/Face_L_ChengYu.h"
#include "Language/Face/Face_L_ChengYu_Over.h"
#include "Language/Face/Face_L_HandWriting.h"
#include "Language/Face_Language_Answer.h"
#include "Language/Var_Language.h"
#include "Platform/Clock.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "standin/StandInService.h"
#include "support/DemoRoadFixture.h"
#include "support/RecordedFields.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

namespace {

constexpr int IdiomId = 104;

using Stroke = QLineF;

// Characters drawn as straight strokes in a square of 1000, in writing order.
QList<Stroke> strokesOf(const QString &character)
{
    static const QHash<QString, QList<Stroke>> table{
        {QStringLiteral("一"), {{100, 500, 900, 500}}},
        {QStringLiteral("二"), {{250, 300, 750, 300}, {100, 700, 900, 700}}},
        {QStringLiteral("三"), {{250, 200, 750, 200}, {300, 500, 700, 500}, {100, 800, 900, 800}}},
        {QStringLiteral("十"), {{100, 450, 900, 450}, {500, 100, 500, 900}}},
        {QStringLiteral("上"), {{450, 100, 450, 800}, {450, 450, 750, 450}, {100, 800, 900, 800}}},
        {QStringLiteral("下"), {{100, 200, 900, 200}, {500, 200, 500, 900}, {520, 450, 700, 600}}},
        {QStringLiteral("工"), {{200, 150, 800, 150}, {500, 150, 500, 850}, {100, 850, 900, 850}}},
    };
    return table.value(character);
}

using TestSupport::UploadedItem;
using TestSupport::uploadedItems;

} // namespace

class TestChengYuRoad : public QObject, public DemoRoadFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void writtenRun();

private:
    // Opens the idiom exercise and starts the run of its first group, whose
    // blanks are characters of a few straight strokes.
    Face_L_ChengYu *startRun();
    // Writes the character with the pointer inside the writing frame.
    void writeCharacter(Face_L_ChengYu *drill, const QString &character);
    // Until the drill takes writing again, stepping over the pause after a pass.
    bool ready(Face_L_ChengYu *drill) const;

};

void TestChengYuRoad::initTestCase()
{
    // The drill's pauses pass when the test says so.
    initRoad(TestSupport::Device::Clock);
}

void TestChengYuRoad::init()
{
    QVERIFY(setUpRoad());
}

void TestChengYuRoad::cleanup()
{
    tearDownRoad();
}

Face_L_ChengYu *TestChengYuRoad::startRun()
{
    return startDrill<Face_L_ChengYu>(openGroup(IdiomId, 0));
}

void TestChengYuRoad::writeCharacter(Face_L_ChengYu *drill, const QString &character)
{
    DisplayObject *frame = drill->part(QStringLiteral("mc_Box"));
    QVERIFY(frame);
    const QRectF area(frame->localToStage(frame->bounds().topLeft()), frame->localToStage(frame->bounds().bottomRight()));
    const auto at = [&area](const QPointF &p) {
        return area.topLeft() + QPointF(p.x() * area.width() / 1000, p.y() * area.height() / 1000);
    };
    const QList<Stroke> strokes = strokesOf(character);
    QVERIFY2(!strokes.isEmpty(), qPrintable(character));
    for (const Stroke &stroke : strokes)
        TestSupport::drawStroke(m_stage.get(), {stroke.p1(), stroke.p2()}, 12, at);
}

bool TestChengYuRoad::ready(Face_L_ChengYu *drill) const
{
    return readyAgain(drill, Face_L_ChengYu::PauseMs);
}

void TestChengYuRoad::writtenRun()
{
    Face_L_ChengYu *drill = startRun();
    QVERIFY(drill);
    QVERIFY(drill->sprite_HandWriting->sprite_HandWriting->onStage());
    const int items = Var_Language::L_Exam_Num;
    QVERIFY(items > 1);
    const QString missed = Var_Language::L_Exam_Id.at(0);
    QVERIFY(drill->int_Show_WordBox_Num > 1);

    // The first box gets a wrong character once: the answer is revealed.
    bool wrongOnce = true;
    int writings = 0;
    while (!drill->sprite_AnswerOver && writings++ < 40) {
        const int box = drill->int_Now_WriteNum;
        const QString expected = drill->arr_Show_Word.value(box);
        const QString written = !wrongOnce ? expected : expected == QStringLiteral("十") ? QStringLiteral("工") : QStringLiteral("十");
        wrongOnce = false;
        writeCharacter(drill, written);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(drill->sprite_HandWriting->arr_Gestures_Point_All->size(), strokesOf(written).size());
        tap(drill->part(QStringLiteral("btn_Yes")));
        QVERIFY(ready(drill));
    }
    QVERIFY(drill->sprite_AnswerOver);
    QCOMPARE(drill->sprite_AnswerOver->int_Exam_Num, items);
    // Every row can be turned: nothing goes up before the pupil confirms the card.
    QVERIFY(waitIdle());
    QVERIFY(m_service->requests(Upload).isEmpty());

    QVERIFY(confirmCard(drill->sprite_AnswerOver));
    QCOMPARE(m_service->requests(Upload).size(), 1);
    const RecordedRequest upload = m_service->requests(Upload).first();
    const QList<UploadedItem> sent = uploadedItems(upload);
    // The revealed item leads, passed twice, once after the reveal; every
    // other writing was read right the first time.
    TestSupport::checkOneMissed(sent, items, missed);
}

QUELVA_TEST_MAIN(TestChengYuRoad)
#include "tst_chengyu_road.moc"
