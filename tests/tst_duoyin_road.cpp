// Whole polyphone runs through the real screens against the stand-in
// service's demo: the hub, the exercise detail, the drill answered by
// touching the pieces of each reading, the report card and the upload on the
// wire; and a run left by the back key half-way.
#include "Language/DuoYinPinyin.h"
#include "Language/Face/Face_L_DuoYin.h"
#include "Language/Face/Face_L_DuoYin_Over.h"
#include "Language/Face_Language_Answer.h"
#include "Language/Var_Language.h"
#include "Platform/BackKey.h"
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

namespace {

using Row = Face_L_DuoYin::Row;
constexpr int PolyphoneId = 102;

QStringList names(const TestSupport::Fields &fields)
{
    QStringList out;
    for (const auto &field : fields)
        out << field.first;
    return out;
}

} // namespace

class TestDuoYinRoad : public QObject, public DemoRoadFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void runToTheEnd();
    void leftByBackKeyHalfWay();

private:
    // Signs the demo account in, opens the polyphone exercise and starts the
    // run of its first group; the drill on show.
    Face_L_DuoYin *startRun();
    // Touches the buttons that build the reading (the right one, or the
    // right one in another tone) and OK.
    void answer(Face_L_DuoYin *drill, bool right);
};

void TestDuoYinRoad::initTestCase()
{
    // The drill's pauses pass when the test says so.
    initRoad(TestSupport::Device::Clock);
}

void TestDuoYinRoad::init()
{
    QVERIFY(setUpRoad());
}

void TestDuoYinRoad::cleanup()
{
    tearDownRoad();
}

Face_L_DuoYin *TestDuoYinRoad::startRun()
{
    return startDrill<Face_L_DuoYin>(openGroup(PolyphoneId, 0));
}

void TestDuoYinRoad::answer(Face_L_DuoYin *drill, bool right)
{
    const QString reading = drill->arr_Exam_Pinyin.value(drill->int_Now_Exam_Num);
    const QString plain = DuoYinPinyin::FunTurnPinyin(reading);
    const QString final = DuoYinPinyin::FunExtractYunMu(plain);
    QString initial;
    int tone = -1;
    for (int t = 0; t <= 4 && tone < 0; ++t) {
        for (const QString &i : {DuoYinPinyin::FunExtractShengMu(plain), QString()}) {
            if (DuoYinPinyin::FunBuildPinyin(i, final, t) == reading) {
                initial = i;
                tone = t;
                break;
            }
        }
    }
    QVERIFY2(tone >= 0, qPrintable(reading));
    if (!right)
        tone = tone % 4 + 1;
    if (!initial.isEmpty()) {
        const int k = int(drill->arr_Exam_Show_ShengMu.indexOf(initial));
        QVERIFY(k >= 0);
        tap(drill->buttonClip(Row::ShengMu, k));
    }
    const int k = int(drill->arr_Exam_Show_YunMu.indexOf(final));
    QVERIFY(k >= 0);
    tap(drill->buttonClip(Row::YunMu, k));
    if (tone > 0)
        tap(drill->buttonClip(Row::ShengDiao, tone - 1));
    QCOMPARE(drill->str_NowShow_Pinyin == reading, right);
    tap(drill->part(QStringLiteral("mc_Options.btn_Yes")));
}

void TestDuoYinRoad::runToTheEnd()
{
    Face_L_DuoYin *drill = startRun();
    QVERIFY(drill);
    QVERIFY(drill->sprite_DuoYin->onStage());
    const int items = Var_Language::L_Exam_Num;
    QVERIFY(items > 1);
    const QStringList ids = drill->arr_Exam_Id;
    const QStringList sys = drill->arr_Exam_Sys;
    // The demo's readings hold yuè and huì, which only the written finals build.
    QVERIFY(drill->arr_Exam_Pinyin.contains(QStringLiteral("yuè")));
    QVERIFY(drill->arr_Exam_Pinyin.contains(QStringLiteral("huì")));

    // The second item wrong, then built right: it comes back after the sweep.
    answer(drill, true);
    m_clock->advance(Face_L_DuoYin::PauseMs);
    answer(drill, false);
    QVERIFY(drill->part(QStringLiteral("mc_Right_Pinyin"))->isVisible());
    answer(drill, true);
    int pauses = 1;
    while (!drill->sprite_AnswerOver && pauses <= items + 1) {
        m_clock->advance(Face_L_DuoYin::PauseMs);
        ++pauses;
        if (!drill->sprite_AnswerOver)
            answer(drill, true);
    }
    QVERIFY(drill->sprite_AnswerOver);
    QCOMPARE(pauses, items + 1);
    // Nothing can be turned on this card: the upload is out while it shows.
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests(Upload).size(), 1, WaitMs);
    QVERIFY(confirmCard(drill->sprite_AnswerOver));
    QVERIFY(TestSupport::settle());
    QCOMPARE(m_service->requests(Upload).size(), 1);

    const RecordedRequest upload = m_service->requests(Upload).first();
    QCOMPARE(TestSupport::field(upload, QStringLiteral("usedtime")), QString::number(pauses));
    const QList<TestSupport::Fields> sent = TestSupport::groups(upload, QStringLiteral("item"));
    QCOMPARE(sent.size(), items);
    // The item that went wrong leads.
    QStringList order = ids;
    order.swapItemsAt(0, 1);
    for (int i = 0; i < items; ++i) {
        QCOMPARE(names(sent[i]), (QStringList{"topicid", "selpass", "docnt", "wrongcnt", "sys"}));
        const int item = int(ids.indexOf(TestSupport::field(sent[i], "topicid")));
        QCOMPARE(TestSupport::field(sent[i], "topicid"), order[i]);
        QCOMPARE(TestSupport::field(sent[i], "sys"), sys.value(item));
        const bool missed = order[i] == ids[1];
        QCOMPARE(TestSupport::field(sent[i], "selpass"), QString::number(missed ? 0 : 1));
        QCOMPARE(TestSupport::field(sent[i], "docnt"), QString::number(missed ? 2 : 1));
        QCOMPARE(TestSupport::field(sent[i], "wrongcnt"), QString::number(missed ? 1 : 0));
    }
}

void TestDuoYinRoad::leftByBackKeyHalfWay()
{
    Face_L_DuoYin *drill = startRun();
    QVERIFY(drill);
    QVERIFY(Var_Language::L_Exam_Num > 2);
    const QStringList ids = drill->arr_Exam_Id;
    answer(drill, true);
    m_clock->advance(Face_L_DuoYin::PauseMs);
    answer(drill, false);
    // Left with the second item wrong; the rest never answered.
    m_key->press();
    QVERIFY(drill->sprite_AnswerOver);
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests(Upload).size(), 1, WaitMs);
    // The card holds the back key; steps of the clock move nothing on.
    m_key->press();
    m_clock->advance(5 * Face_L_DuoYin::PauseMs);
    QVERIFY(confirmCard(drill->sprite_AnswerOver));
    QVERIFY(TestSupport::settle());
    QCOMPARE(m_service->requests(Upload).size(), 1);
    const QList<TestSupport::Fields> sent = TestSupport::groups(m_service->requests(Upload).first(), QStringLiteral("item"));
    QCOMPARE(sent.size(), 2);
    QCOMPARE(TestSupport::field(sent[0], "topicid"), ids.value(1));
    QCOMPARE(TestSupport::field(sent[0], "selpass"), QStringLiteral("0"));
    QCOMPARE(TestSupport::field(sent[0], "wrongcnt"), QStringLiteral("1"));
    QCOMPARE(TestSupport::field(sent[1], "topicid"), ids.value(0));
    QCOMPARE(TestSupport::field(sent[1], "selpass"), QStringLiteral("1"));
}

QUELVA_TEST_MAIN(TestDuoYinRoad)
#include "tst_duoyin_road.moc"
