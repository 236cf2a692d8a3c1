// Whole words runs through the real screens against the stand-in service's
// demo: the hub, the exercise detail, the drill answered by choosing and by
// characters written with the pointer that the stand-in's recogniser reads,
// the report card and the upload on the wire.
#include "Language/Face/Face_L_CiYu.h"
#include "Language/Face/Face_L_CiYu_Over.h"
#include "Language/Face/Face_L_HandWriting.h"
#include "Language/Face/Face_L_TongYin.h"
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

constexpr int WordsId = 108;
constexpr int WordsSys = 1;
constexpr int SentenceGroup = 1;
constexpr int NumberWordsGroup = 2;

// The strokes of the characters the demo's number words are written with,
// in the usual order, in a 640-unit square.
using Line = std::pair<QPointF, QPointF>;
const QHash<QString, QList<Line>> &strokes()
{
    static const QHash<QString, QList<Line>> table{
        {QStringLiteral("一"), {{{120, 300}, {520, 300}}}},
        {QStringLiteral("十"), {{{120, 260}, {520, 260}}, {{320, 60}, {320, 460}}}},
        {QStringLiteral("二"), {{{180, 180}, {460, 180}}, {{120, 360}, {520, 360}}}},
        {QStringLiteral("三"), {{{180, 140}, {460, 140}}, {{210, 260}, {430, 260}}, {{120, 400}, {520, 400}}}},
    };
    return table;
}

using TestSupport::UploadedItem;
using TestSupport::uploadedItems;

} // namespace

class TestCiYuRoad : public QObject, public DemoRoadFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void chosenRun();
    void writtenRun();

private:
    Face_L_CiYu *startRun(int group, int answerMode);
    // Waits until the drill takes input again, stepping over a pause.
    bool ready(Face_L_CiYu *drill) const;
    void writeCharacter(Face_L_CiYu *drill, const QString &character);
    RecordedRequest finish(Face_L_CiYu *drill);
};

void TestCiYuRoad::initTestCase()
{
    // The drill's pauses pass when the test says so.
    initRoad(TestSupport::Device::Clock);
}

void TestCiYuRoad::init()
{
    QVERIFY(setUpRoad());
}

void TestCiYuRoad::cleanup()
{
    tearDownRoad();
}

Face_L_CiYu *TestCiYuRoad::startRun(int group, int answerMode)
{
    DisplayObject *tile = openGroup(WordsId, group, WordsSys);
    if (!tile)
        return nullptr;
    // The pupil's answer mode, as the detail screen's switch leaves it.
    Var_Language::L_CiYu_DoType = answerMode;
    return startDrill<Face_L_CiYu>(tile);
}

bool TestCiYuRoad::ready(Face_L_CiYu *drill) const
{
    return readyAgain(drill, Face_L_CiYu::WrongPauseMs);
}

// The character's strokes written with the pointer inside the writing frame.
void TestCiYuRoad::writeCharacter(Face_L_CiYu *drill, const QString &character)
{
    DisplayObject *frame = drill->part(QStringLiteral("mc_Box"));
    QVERIFY(frame);
    QVERIFY2(strokes().contains(character), qPrintable(character));
    const QPointF origin = frame->localToStage(frame->bounds().topLeft());
    const double scale = frame->width() / 640;
    const auto at = [&](const QPointF &p) { return origin + p * scale; };
    for (const Line &line : strokes().value(character))
        TestSupport::drawStroke(m_stage.get(), {line.first, line.second}, 10, at);
}

RecordedRequest TestCiYuRoad::finish(Face_L_CiYu *drill)
{
    if (!confirmCard(drill->sprite_AnswerOver))
        return {};
    return m_service->requests(Upload).value(0);
}

void TestCiYuRoad::chosenRun()
{
    Face_L_CiYu *drill = startRun(SentenceGroup, 0);
    QVERIFY(drill);
    QVERIFY(drill->sprite_CiYu->onStage());
    const int items = Var_Language::L_Exam_Num;
    QVERIFY(items > 1);
    // Every item of the group sits in its sentence.
    QVERIFY(!Var_Language::L_Exam_Words.value(0).isEmpty());
    const QString missed = Var_Language::L_Exam_Id.at(0);

    // The first item wrong in the first round, every other choice right.
    const int answer = drill->arr_Exam_Answer[0];
    tap(drill->optionClip((answer + 1) % drill->arr_Exam_Options_Num[0]));
    QVERIFY(ready(drill));
    int taps = 0;
    while (!drill->sprite_AnswerOver && taps++ < 3 * items) {
        tap(drill->optionClip(drill->arr_Exam_Answer[drill->int_Now_Exam_Num]));
        QVERIFY(ready(drill));
    }
    QVERIFY(drill->sprite_AnswerOver);
    // Chosen only: the upload is out while the card shows.
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests(Upload).size(), 1, WaitMs);

    const RecordedRequest upload = finish(drill);
    QCOMPARE(m_service->requests(Upload).size(), 1);
    const QList<UploadedItem> sent = uploadedItems(upload);
    // In the drill's order; the missed item chosen wrong, then right in the
    // second round, which ends the run.
    TestSupport::checkOneMissed(sent, items, missed);
    if (QTest::currentTestFailed())
        return;
    for (int i = 1; i < sent.size(); ++i)
        QCOMPARE(sent[i].topicid, Var_Language::L_Exam_Id.at(i));
}

void TestCiYuRoad::writtenRun()
{
    Face_L_CiYu *drill = startRun(NumberWordsGroup, 1);
    QVERIFY(drill);
    const int items = Var_Language::L_Exam_Num;
    QVERIFY(items > 1);
    QVERIFY(drill->sprite_HandWriting->sprite_HandWriting->onStage());

    int words = 0;
    while (!drill->sprite_AnswerOver && words++ < 2 * items) {
        const QStringList characters = Face_L_TongYin::FunCharacters(Var_Language::L_Exam_Word.value(drill->int_Now_Exam_Num));
        for (const QString &character : characters) {
            writeCharacter(drill, character);
            tap(drill->part(QStringLiteral("btn_Yes")));
        }
        QVERIFY(ready(drill));
    }
    QVERIFY(drill->sprite_AnswerOver);
    // Every character went to the recogniser as the pad's strokes.
    int recognised = 0;
    for (const RecordedRequest &request : m_service->requests()) {
        if (request.path == StandInService::recognizerPath() && request.rawBody.startsWith("type=1&wd="))
            ++recognised;
    }
    QCOMPARE(recognised, 2 * items);
    // Written items: nothing goes up before the pupil confirms the card.
    QVERIFY(m_service->requests(Upload).isEmpty());

    const RecordedRequest upload = finish(drill);
    const QList<UploadedItem> sent = uploadedItems(upload);
    QCOMPARE(sent.size(), items);
    // Each word read right at its first writing.
    for (int i = 0; i < items; ++i) {
        QCOMPARE(sent[i].topicid, Var_Language::L_Exam_Id.at(i));
        QCOMPARE(sent[i].docnt, 1);
        QCOMPARE(sent[i].wrongcnt, 0);
        QCOMPARE(sent[i].selpass, 1);
    }
}

QUELVA_TEST_MAIN(TestCiYuRoad)
#include "tst_ciyu_road.moc"
