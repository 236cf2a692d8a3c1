// A whole recitation run through the real screens against the stand-in
// service's demo: the hub, the poem exercise's recitation group, each line
// recited into the test microphone and heard as the script says, the
// sentence judge of the stand-in, the report card and the upload on the wire.
#include "HomePage/Face/Face_HP_Exercise_Detail.h"
#include "Language/Face/Face_L_ShiCi_Recitei.h"
#include "Language/Face/Face_L_ShiCi_Recitei_Over.h"
#include "Language/Var_Language.h"
#include "Platform/Clock.h"
#include "Platform/Microphone.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "standin/StandInService.h"
#include "support/DemoRoadFixture.h"
#include "support/RecordedFields.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

namespace {

constexpr int PoemExerciseId = 103;
const QString SpeechPath = StandInService::speechPath();
const QString JudgePath = StandInService::judgePath();

using TestSupport::UploadedItem;
using TestSupport::uploadedItems;

QList<float> voice()
{
    QList<float> block(1600);
    for (int s = 0; s < block.size(); ++s)
        block[s] = s % 2 ? 0.4f : -0.4f;
    return block;
}

} // namespace

class TestShiCiReciteiRoad : public QObject, public DemoRoadFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void recitedRun();
    void demoHearsEachAskedLine();

private:
    // Holds the record button, speaks and lets go; the recogniser hears `heard`.
    void recite(Face_L_ShiCi_Recitei *drill, const QString &heard);
    // Waits for the answer and steps over the pause after a right one.
    bool settled(Face_L_ShiCi_Recitei *drill) const;
    int requestsTo(const QString &path) const;
};

void TestShiCiReciteiRoad::initTestCase()
{
    initRoad(TestSupport::Device::Clock);
}

void TestShiCiReciteiRoad::init()
{
    TestMicrophone::install();
    QVERIFY(setUpRoad());
}

void TestShiCiReciteiRoad::cleanup()
{
    tearDownRoad();
    Microphone::setFactory({});
}

void TestShiCiReciteiRoad::recite(Face_L_ShiCi_Recitei *drill, const QString &heard)
{
    m_service->setSpokenText(heard);
    DisplayObject *button = drill->part(QStringLiteral("mc_RecordingBtn"));
    QVERIFY(button && button->isVisible());
    const QPointF at = button->localToStage(button->bounds().center());
    m_stage->pointerDown(at);
    QVERIFY(drill->FunRecording());
    for (int b = 0; b < 5; ++b)
        TestMicrophone::last()->feed(voice());
    m_stage->pointerUp(at);
}

bool TestShiCiReciteiRoad::settled(Face_L_ShiCi_Recitei *drill) const
{
    const bool answered = QTest::qWaitFor([drill] {
        return drill->sprite_AnswerOver || drill->timer_NextExam_Waiting->isActive()
               || !drill->part(QStringLiteral("mc_Isolation"))->isVisible();
    }, WaitMs);
    if (answered && drill->timer_NextExam_Waiting->isActive())
        m_clock->advance(Face_L_ShiCi_Recitei::PauseMs);
    return answered;
}

int TestShiCiReciteiRoad::requestsTo(const QString &path) const
{
    int n = 0;
    for (const RecordedRequest &request : m_service->requests())
        n += request.path == path ? 1 : 0;
    return n;
}

void TestShiCiReciteiRoad::recitedRun()
{
    QVERIFY(openHub());
    Face_HP_Exercise_Detail *detail = openDetail(PoemExerciseId);
    QVERIFY(detail);
    auto *drill = startDrill<Face_L_ShiCi_Recitei>(detail->arr_List_Movie.value(0));
    QVERIFY(drill);
    QCOMPARE(Var_Language::L_ShiCi_DoType, 1);
    QVERIFY(drill->sprite_Recitei->onStage());
    const int items = Var_Language::L_Exam_Num;
    QVERIFY(items > 1);
    const QString missed = Var_Language::L_Exam_Id.at(0);

    // The first line misheard in its last character: the stand-in's judge
    // marks it wrong, and a practice recording closes it for this round.
    QString misheard = drill->str_Now_ReciteiAnswer;
    misheard.chop(1);
    misheard += QStringLiteral("了");
    recite(drill, misheard + QStringLiteral("。"));
    QVERIFY(settled(drill));
    QCOMPARE(drill->part<MovieClip>(QStringLiteral("mc_Detail.mc_Hook"))->currentFrame(), Face_L_ShiCi_Recitei::HookWrong);
    QCOMPARE(requestsTo(JudgePath), 1);
    recite(drill, drill->str_Now_ReciteiAnswer);
    QVERIFY(settled(drill));

    // Every line recited right from then on, the first again in round two.
    int recitations = 0;
    while (!drill->sprite_AnswerOver && recitations++ < 2 * items) {
        recite(drill, drill->str_Now_ReciteiAnswer + QStringLiteral("。"));
        QVERIFY(settled(drill));
    }
    QVERIFY(drill->sprite_AnswerOver);
    QCOMPARE(recitations, items);
    QCOMPARE(requestsTo(JudgePath), 1);
    QCOMPARE(requestsTo(SpeechPath), items + 2);
    // Every recording went up as a 16 kHz upload of its own.
    for (const RecordedRequest &request : m_service->requests()) {
        if (request.path == SpeechPath)
            QCOMPARE(request.contentType, QByteArray("audio/L16; rate=16000"));
    }
    // Recited answers: nothing goes up before the pupil confirms the card.
    QVERIFY(m_service->requests(Upload).isEmpty());
    QVERIFY(confirmCard(drill->sprite_AnswerOver));
    QCOMPARE(m_service->requests(Upload).size(), 1);
    const QList<UploadedItem> sent = uploadedItems(m_service->requests(Upload).first());
    TestSupport::checkOneMissed(sent, items, missed);
}

// Without a scripted text the demo hears every recording with sound as the
// line it asked for next, so a pupil who recites each line in turn passes
// the whole group in one round.
void TestShiCiReciteiRoad::demoHearsEachAskedLine()
{
    QVERIFY(openHub());
    Face_HP_Exercise_Detail *detail = openDetail(PoemExerciseId);
    QVERIFY(detail);
    auto *drill = startDrill<Face_L_ShiCi_Recitei>(detail->arr_List_Movie.value(0));
    QVERIFY(drill);
    const int items = Var_Language::L_Exam_Num;
    int recitations = 0;
    while (!drill->sprite_AnswerOver && recitations++ < 2 * items) {
        recite(drill, QString());
        QVERIFY(settled(drill));
    }
    QVERIFY(drill->sprite_AnswerOver);
    QCOMPARE(recitations, items);
    QCOMPARE(requestsTo(JudgePath), 0);
    QVERIFY(confirmCard(drill->sprite_AnswerOver));
    const QList<UploadedItem> sent = uploadedItems(m_service->requests(Upload).first());
    QCOMPARE(sent.size(), items);
    for (const UploadedItem &item : sent)
        QCOMPARE(item.selpass, 1);
}

QUELVA_TEST_MAIN(TestShiCiReciteiRoad)
#include "tst_shici_recitei_road.moc"
