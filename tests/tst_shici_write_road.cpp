// Poem runs through the real screens against the stand-in service's demo:
// the hub, the exercise detail, the knowledge group answered by tapping the
// choices (one wrong on purpose) and the writing group answered by
// characters written with the pointer and read by the stand-in's recogniser
// (one wrong on purpose), the report card and the upload on the wire.
#include "Language/Face/Face_L_HandWriting.h"
#include "Language/Face/Face_L_ShiCi_Write.h"
#include "Language/Face/Face_L_ShiCi_Write_Over.h"
#include "Language/Face_Language_Answer.h"
#include "Language/Var_Language.h"
#include "Platform/BackKey.h"
#include "Platform/Clock.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "standin/StandInService.h"
#include "support/DemoRoadFixture.h"
#include "support/RecordedFields.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <map>

namespace {

constexpr int PoemId = 103;
// The exercise's groups in the detail's order: recitation, writing, knowledge.
constexpr int WritingGroup = 1;
constexpr int KnowledgeGroup = 2;

using Stroke = QList<QPointF>;

// Characters as a pupil writes them, stroke by stroke, on a 100-unit grid, in
// the order the recogniser's model knows them by.
const std::map<QString, QList<Stroke>> &characters()
{
    static const std::map<QString, QList<Stroke>> table{
        {QStringLiteral("只"), {{{25, 10}, {25, 55}}, {{25, 10}, {75, 10}, {75, 55}}, {{25, 55}, {75, 55}},
                               {{40, 68}, {15, 92}}, {{60, 68}, {88, 92}}}},
        {QStringLiteral("在"), {{{10, 30}, {90, 30}}, {{45, 5}, {10, 95}}, {{30, 55}, {30, 98}}, {{45, 62}, {85, 62}},
                               {{65, 40}, {65, 92}}, {{40, 92}, {92, 92}}}},
        {QStringLiteral("此"), {{{30, 10}, {30, 85}}, {{30, 45}, {50, 45}}, {{10, 35}, {10, 88}}, {{5, 88}, {55, 80}},
                               {{66, 5}, {66, 85}, {72, 90}, {96, 90}, {96, 72}}, {{88, 25}, {66, 42}}}},
        {QStringLiteral("山"), {{{15, 40}, {15, 90}, {85, 90}}, {{50, 5}, {50, 90}}, {{85, 40}, {85, 90}}}},
        {QStringLiteral("中"), {{{15, 25}, {15, 70}}, {{15, 25}, {85, 25}, {85, 70}}, {{15, 70}, {85, 70}}, {{50, 5}, {50, 95}}}},
    };
    return table;
}

using TestSupport::UploadedItem;
using TestSupport::uploadedItems;

} // namespace

class TestShiCiWriteRoad : public QObject, public DemoRoadFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void knowledgeRun();
    void writingRun();

private:
    // Opens the poem exercise and starts the run of one of its groups.
    Face_L_ShiCi_Write *startRun(int group);
    // Writes the character with the pointer inside the pad's frame.
    void writeCharacter(Face_L_ShiCi_Write *drill, const QString &character);
    // Until the drill takes answers again, stepping over the pause after a pass.
    bool ready(Face_L_ShiCi_Write *drill) const;
};

void TestShiCiWriteRoad::initTestCase()
{
    // The drill's pauses pass when the test says so.
    initRoad(TestSupport::Device::Clock);
}

void TestShiCiWriteRoad::init()
{
    QVERIFY(setUpRoad());
}

void TestShiCiWriteRoad::cleanup()
{
    tearDownRoad();
}

Face_L_ShiCi_Write *TestShiCiWriteRoad::startRun(int group)
{
    return startDrill<Face_L_ShiCi_Write>(openGroup(PoemId, group));
}

void TestShiCiWriteRoad::writeCharacter(Face_L_ShiCi_Write *drill, const QString &character)
{
    DisplayObject *frame = drill->part(QStringLiteral("mc_Box"));
    QVERIFY(frame);
    const QRectF area(frame->localToStage(frame->bounds().topLeft()), frame->localToStage(frame->bounds().bottomRight()));
    const auto at = [&area](const QPointF &p) {
        return area.topLeft() + QPointF(area.width() * (0.1 + p.x() * 0.008), area.height() * (0.1 + p.y() * 0.008));
    };
    const auto found = characters().find(character);
    QVERIFY2(found != characters().end(), qPrintable(character));
    for (const Stroke &stroke : found->second)
        TestSupport::drawStroke(m_stage.get(), stroke, 12, at);
}

bool TestShiCiWriteRoad::ready(Face_L_ShiCi_Write *drill) const
{
    return readyAgain(drill, Face_L_ShiCi_Write::PauseMs);
}

void TestShiCiWriteRoad::knowledgeRun()
{
    Face_L_ShiCi_Write *drill = startRun(KnowledgeGroup);
    QVERIFY(drill);
    QCOMPARE(Var_Language::L_ShiCi_DoType, 2);
    const int items = Var_Language::L_Exam_Num;
    QVERIFY(items > 1);
    const QString missed = Var_Language::L_Exam_Id.at(0);
    QVERIFY(m_service->requests(Upload).isEmpty());

    // The first item gets a wrong choice once; the right slot then leads on.
    bool wrongOnce = true;
    int taps = 0;
    while (!drill->sprite_AnswerOver && taps++ < 4 * items) {
        int slot = drill->int_Choose_Answer;
        if (wrongOnce) {
            slot = (slot + 1) % (1 + int(drill->arr_Exam_Options.at(drill->int_Now_Exam_Num).size()));
            wrongOnce = false;
        }
        QVERIFY(slot >= 0);
        tap(drill->optionClip(slot));
        QVERIFY(ready(drill));
    }
    QVERIFY(drill->sprite_AnswerOver);
    // Choices only: the result went up as the card showed.
    QTRY_COMPARE(m_service->requests(Upload).size(), 1);
    const QList<UploadedItem> sent = uploadedItems(m_service->requests(Upload).first());
    TestSupport::checkOneMissed(sent, items, missed);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(confirmCard(drill->sprite_AnswerOver));
    QVERIFY(waitIdle());
    QCOMPARE(m_service->requests(Upload).size(), 1);
}

void TestShiCiWriteRoad::writingRun()
{
    Face_L_ShiCi_Write *drill = startRun(WritingGroup);
    QVERIFY(drill);
    QCOMPARE(Var_Language::L_ShiCi_DoType, 3);
    QVERIFY(drill->sprite_HandWriting->sprite_HandWriting->onStage());
    const QString first = Var_Language::L_Exam_Id.at(0);
    const QStringList line = drill->arr_Write_Word;
    QCOMPARE(line.join(QString()), QStringLiteral("只在此山中"));

    // The first box gets another character of the line: judged wrong, the
    // hint shows and leads back to it.
    QStringList written = line;
    written[0] = line[4];
    for (const QString &character : std::as_const(written)) {
        writeCharacter(drill, character);
        if (QTest::currentTestFailed())
            return;
        tap(drill->part(QStringLiteral("btn_Yes")));
    }
    QVERIFY(ready(drill));
    QCOMPARE(drill->arr_Write_Result, (QList<int>{3, 2, 2, 2, 2}));
    QCOMPARE(drill->int_Now_WriteNum, 0);
    QVERIFY(!drill->boo_JugeWrite_Result);
    writeCharacter(drill, line[0]);
    tap(drill->part(QStringLiteral("btn_Yes")));
    QVERIFY(ready(drill));
    // Passed after the hint: the next item shows; the pupil leaves there.
    QCOMPARE(drill->int_Now_Exam_Num, 1);
    QVERIFY(m_service->requests(Upload).isEmpty());
    m_key->press();
    QVERIFY(drill->sprite_AnswerOver);
    QCOMPARE(drill->sprite_AnswerOver->arr_Exam_Id, QStringList{first});
    // A written row can be turned: nothing goes up before OK.
    QVERIFY(waitIdle());
    QVERIFY(m_service->requests(Upload).isEmpty());
    QVERIFY(confirmCard(drill->sprite_AnswerOver));
    QCOMPARE(m_service->requests(Upload).size(), 1);
    const QList<UploadedItem> sent = uploadedItems(m_service->requests(Upload).first());
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().topicid, first);
    QCOMPARE(sent.first().docnt, 1);
    QCOMPARE(sent.first().wrongcnt, 1);
    QCOMPARE(sent.first().selpass, 0);
}

QUELVA_TEST_MAIN(TestShiCiWriteRoad)
#include "tst_shici_write_road.moc"
