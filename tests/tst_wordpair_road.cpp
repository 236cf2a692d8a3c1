// Whole antonym and synonym runs through the real screens against the
// stand-in service's demo: the hub, the exercise detail, the drill answered
// by characters written with the pointer that the stand-in's recogniser
// reads, the answer tip, a wrong answer, an other pupils' answer, rounds,
// the report card and the upload on the wire.
#include "HomePage/Face/Face_HP_Exercise_Detail.h"
#include "HomePage/Var_HomePage.h"
#include "HomePage/Face/Face_HomePage.h"
#include "Language/Face/Face_L_HandWriting.h"
#include "Language/Face/WordPairCard.h"
#include "Language/Face/WordPairDrill.h"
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

#include <map>

namespace {

const QString RecognizerPath = StandInService::recognizerPath();
constexpr int AntonymId = 105;
constexpr int SynonymId = 106;

using Stroke = QList<QPointF>;

// Characters as a pupil writes them, stroke by stroke, on a 100-unit grid.
const std::map<QString, QList<Stroke>> &characters()
{
    static const std::map<QString, QList<Stroke>> table{
        {QStringLiteral("一"), {{{10, 50}, {90, 52}}}},
        {QStringLiteral("上"), {{{50, 5}, {50, 90}}, {{50, 45}, {80, 45}}, {{10, 90}, {90, 90}}}},
        {QStringLiteral("下"), {{{10, 10}, {90, 10}}, {{50, 10}, {50, 95}}, {{55, 40}, {70, 55}}}},
        {QStringLiteral("小"), {{{50, 5}, {50, 90}, {40, 85}}, {{25, 35}, {10, 70}}, {{75, 35}, {90, 70}}}},
        {QStringLiteral("白"), {{{50, 5}, {40, 20}}, {{20, 20}, {20, 95}}, {{20, 20}, {80, 20}, {80, 95}},
                               {{20, 57}, {80, 57}}, {{20, 95}, {80, 95}}}},
        {QStringLiteral("正"), {{{15, 10}, {85, 10}}, {{50, 10}, {50, 90}}, {{50, 50}, {80, 50}}, {{25, 40}, {25, 90}},
                               {{10, 90}, {90, 90}}}},
        {QStringLiteral("日"), {{{20, 5}, {20, 95}}, {{20, 5}, {80, 5}, {80, 95}}, {{20, 50}, {80, 50}}, {{20, 95}, {80, 95}}}},
        {QStringLiteral("中"), {{{15, 25}, {15, 70}}, {{15, 25}, {85, 25}, {85, 70}}, {{15, 70}, {85, 70}}, {{50, 5}, {50, 95}}}},
        {QStringLiteral("王"), {{{15, 10}, {85, 10}}, {{20, 50}, {80, 50}}, {{50, 10}, {50, 90}}, {{10, 90}, {90, 90}}}},
        {QStringLiteral("同"), {{{10, 5}, {10, 95}}, {{10, 5}, {90, 5}, {90, 95}, {80, 90}}, {{30, 30}, {70, 30}},
                               {{30, 50}, {30, 80}}, {{30, 50}, {70, 50}, {70, 80}}, {{30, 80}, {70, 80}}}},
    };
    return table;
}

struct UploadedItem
{
    QString topicid, synonym;
    int selpass = -1, docnt = -1, wrongcnt = -1;
};

QList<UploadedItem> uploadedItems(const RecordedRequest &request)
{
    QList<UploadedItem> items;
    for (const TestSupport::Fields &item : TestSupport::groups(request, QStringLiteral("item"))) {
        QStringList names;
        for (const auto &field : item)
            names << field.first;
        // Every item carries the pupil's answer last.
        if (names != QStringList{"topicid", "selpass", "docnt", "wrongcnt", "sys", "synonym"})
            return {};
        items.append({TestSupport::field(item, "topicid"), TestSupport::field(item, "synonym"),
                      TestSupport::field(item, "selpass").toInt(), TestSupport::field(item, "docnt").toInt(),
                      TestSupport::field(item, "wrongcnt").toInt()});
    }
    return items;
}

} // namespace

class TestWordPairRoad : public QObject, public DemoRoadFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void antonymRun();
    void synonymRun();

private:
    // Signs the demo account in, opens the exercise and starts its first
    // group; the drill on show.
    WordPairDrill *startRun(int exerciseId);
    // Writes the characters with the pointer, one box each, and waits for
    // the verdict (the pause after a right one stepped over).
    bool answer(WordPairDrill *drill, const QString &word);
    void writeCharacter(WordPairDrill *drill, const QString &character);
    bool ready(WordPairDrill *drill) const;
    // Confirms the card and waits for the detail screen with the upload in.
    RecordedRequest finish(WordPairDrill *drill);
};

void TestWordPairRoad::initTestCase()
{
    // The drill's pauses pass when the test says so.
    initRoad(TestSupport::Device::Clock);
}

void TestWordPairRoad::init()
{
    QVERIFY(setUpRoad());
}

void TestWordPairRoad::cleanup()
{
    tearDownRoad();
}

WordPairDrill *TestWordPairRoad::startRun(int exerciseId)
{
    if (!openHub())
        return nullptr;
    if (!bringIntoView(exerciseId))
        return nullptr;
    Face_HP_Exercise_Detail *detail = openDetail(exerciseId);
    DisplayObject *group = detail ? detail->arr_List_Movie.value(0) : nullptr;
    return startDrill<WordPairDrill>(group);
}

void TestWordPairRoad::writeCharacter(WordPairDrill *drill, const QString &character)
{
    DisplayObject *area = drill->part(QStringLiteral("mc_Box"));
    QVERIFY(area);
    const auto found = characters().find(character);
    QVERIFY2(found != characters().end(), qPrintable(character));
    // The character about 300 units across, in the middle of the guide.
    const QPointF origin = area->localToStage(area->bounds().center()) - QPointF(150, 150);
    for (const Stroke &stroke : found->second)
        TestSupport::drawStroke(m_stage.get(), stroke, 10, [&origin](const QPointF &p) { return origin + p * 3; });
    tap(drill->part(QStringLiteral("btn_Yes")));
}

bool TestWordPairRoad::ready(WordPairDrill *drill) const
{
    return readyAgain(drill, WordPairDrill::PauseMs);
}

bool TestWordPairRoad::answer(WordPairDrill *drill, const QString &word)
{
    for (const QString &character : WordPairDrill::FunCharacters(word)) {
        writeCharacter(drill, character);
        if (QTest::currentTestFailed())
            return false;
    }
    return ready(drill);
}

RecordedRequest TestWordPairRoad::finish(WordPairDrill *drill)
{
    if (!confirmCard(drill->sprite_AnswerOver))
        return {};
    return m_service->requests(Upload).value(0);
}

void TestWordPairRoad::antonymRun()
{
    WordPairDrill *drill = startRun(AntonymId);
    QVERIFY(drill);
    QCOMPARE(drill->screenSymbol(), QStringLiteral("language_FanYi"));
    QVERIFY(drill->sprite_HandWriting->sprite_HandWriting->onStage());
    QCOMPARE(Var_Language::L_Exam_Words.mid(0, Var_Language::L_Exam_Num),
             (QStringList{"上", "下", "大", "黑", "反"}));

    // The answer tip on the first item, then its answer: it comes back.
    tap(drill->part(QStringLiteral("mc_Tips")));
    QVERIFY(answer(drill, QStringLiteral("下")));
    QCOMPARE(drill->arr_Exam_User_Pass[0], 2);
    for (const QString &word : {QStringLiteral("上"), QStringLiteral("小"), QStringLiteral("白"), QStringLiteral("正")})
        QVERIFY2(answer(drill, word), qPrintable(word));
    QCOMPARE(drill->int_Now_Exam, 0);
    QVERIFY(!drill->sprite_AnswerOver);
    QVERIFY(answer(drill, QStringLiteral("下")));
    QTRY_VERIFY_WITH_TIMEOUT(drill->sprite_AnswerOver, WaitMs);
    // Nothing can be turned: the upload is out while the card shows.
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests(Upload).size(), 1, WaitMs);

    const RecordedRequest upload = finish(drill);
    QCOMPARE(m_service->requests(Upload).size(), 1);
    const QList<UploadedItem> sent = uploadedItems(upload);
    QCOMPARE(sent.size(), 5);
    QCOMPARE(sent[0].topicid, QStringLiteral("10501"));
    QCOMPARE(sent[0].docnt, 2);
    QCOMPARE(sent[0].wrongcnt, 1);
    QCOMPARE(sent[0].selpass, 0);
    // Passed in the second round: its answer goes up, its first verdict stays wrong.
    QCOMPARE(sent[0].synonym, QStringLiteral("上|下"));
    const QStringList answers{"下|上", "大|小", "黑|白", "反|正"};
    for (int i = 1; i < sent.size(); ++i) {
        QCOMPARE(sent[i].topicid, QStringLiteral("1050%1").arg(i + 1));
        QCOMPARE(sent[i].docnt, 1);
        QCOMPARE(sent[i].wrongcnt, 0);
        QCOMPARE(sent[i].selpass, 1);
        QCOMPARE(sent[i].synonym, answers[i - 1]);
    }
}

void TestWordPairRoad::synonymRun()
{
    WordPairDrill *drill = startRun(SynonymId);
    QVERIFY(drill);
    QCOMPARE(drill->screenSymbol(), QStringLiteral("language_JinYi"));
    QCOMPARE(Var_Language::L_Exam_Words.mid(0, Var_Language::L_Exam_Num), (QStringList{"每天", "一起", "中央"}));

    QVERIFY(answer(drill, QStringLiteral("日日")));
    QCOMPARE(drill->arr_Exam_User_Pass[0], 1);
    // Wrong, then right in the same showing: it comes back.
    QVERIFY(answer(drill, QStringLiteral("王王")));
    QVERIFY(drill->part(QStringLiteral("btn_ImRight"))->isVisible());
    QVERIFY(answer(drill, QStringLiteral("一同")));
    QCOMPARE(drill->arr_Exam_User_Pass[1], 2);
    // What other pupils answered: counted once the pupil goes on.
    QVERIFY(answer(drill, QStringLiteral("正中")));
    QVERIFY(drill->part(QStringLiteral("btn_Next_Exam"))->isVisible());
    tap(drill->part(QStringLiteral("btn_Next_Exam")));
    QCOMPARE(drill->int_Now_Exam, 1);
    QVERIFY(answer(drill, QStringLiteral("一同")));
    QTRY_VERIFY_WITH_TIMEOUT(drill->sprite_AnswerOver, WaitMs);

    // Every character went to the recogniser as the strokes written.
    int recognised = 0;
    for (const RecordedRequest &request : m_service->requests()) {
        if (request.path == RecognizerPath) {
            ++recognised;
            QVERIFY(request.rawBody.startsWith("type=1&wd="));
        }
    }
    QCOMPARE(recognised, 10);

    const RecordedRequest upload = finish(drill);
    QCOMPARE(m_service->requests(Upload).size(), 1);
    const QList<UploadedItem> sent = uploadedItems(upload);
    QCOMPARE(sent.size(), 3);
    // Wrong at first, passed in the next round: its answer goes up, not its pass.
    QCOMPARE(sent[0].topicid, QStringLiteral("10602"));
    QCOMPARE(sent[0].docnt, 2);
    QCOMPARE(sent[0].wrongcnt, 1);
    QCOMPARE(sent[0].selpass, 0);
    QCOMPARE(sent[0].synonym, QStringLiteral("一起|一同"));
    QCOMPARE(sent[1].topicid, QStringLiteral("10601"));
    QCOMPARE(sent[1].synonym, QStringLiteral("每天|日日"));
    QCOMPARE(sent[2].topicid, QStringLiteral("10603"));
    QCOMPARE(sent[2].synonym, QStringLiteral("中央|正中"));
    for (int i = 1; i < 3; ++i) {
        QCOMPARE(sent[i].docnt, 1);
        QCOMPARE(sent[i].wrongcnt, 0);
        QCOMPARE(sent[i].selpass, 1);
    }
}

QUELVA_TEST_MAIN(TestWordPairRoad)
#include "tst_wordpair_road.moc"
