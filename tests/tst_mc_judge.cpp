// The arithmetic answer judge against the stand-in's recogniser with
// scripted replies: accepted readings, the judge by digits in left-to-right
// order, the hand-over to the judge by strokes, failed recognitions paced on
// the clock, the run's end by its last problem, and judgements dropped with
// their owner.
#include "MathCount/AnswerJudge.h"
#include "Platform/Clock.h"
#include "common/Settings.h"
#include "standin/RecordedRequest.h"
#include "standin/StandInService.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QTcpServer>
#include <QtTest>

#include <memory>

namespace {

const QString RecognizerPath = StandInService::recognizerPath();

// A stroke from (x, 100) down to (x + 10, 200): its left edge is x.
QList<int> stroke(int x)
{
    return {x, 100, x + 5, 150, x + 10, 200};
}

StandInReply read(const QString &candidates)
{
    return StandInReply::raw(TestSupport::recognizerReply(candidates), "text/plain");
}

// The practice screen's part in a judgement; the run ends as practice's
// does, with the run-over flag set.
class Owner : public AnswerJudge::Owner
{
public:
    QStringList answers;
    QList<int> results;
    int now = 0;
    int hasOver = 0;
    int shown = 0;
    int overs = 0;

    QString judgeAnswer(int exam) const override { return answers.value(exam); }
    int judgeExamNum() const override { return int(answers.size()); }
    int judgeNowExam() const override { return now; }
    void judgeSetNowExam(int exam) override { now = exam; }
    bool judgeHasOver() const override { return hasOver == 1; }
    void judgeSetResult(int exam, int mark) override { results[exam] = mark; }
    void FunShowExam() override { ++shown; }
    void FunAnswerOver() override
    {
        ++overs;
        hasOver = 1;
    }
};

} // namespace

class TestMcJudge : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void readings_data();
    void readings();
    void strokesNeeded_data();
    void strokesNeeded();

    void digitsRightToLeft();
    void fortyFiveByStrokes();
    void strayThirdDigit();
    void shortAnswerByNextButton();
    void unreachableRecogniser();
    void lastJudgedFirst();
    void droppedWithOwner_data();
    void droppedWithOwner();

private:
    void setAnswers(const QStringList &answers);
    QStringList sentStrokes() const;

    TestClock *m_clock = nullptr;
    Settings m_settings;
    std::unique_ptr<StandInService> m_service;
    Owner m_owner;
    std::unique_ptr<AnswerJudge> m_judge;
};

void TestMcJudge::initTestCase()
{
    m_clock = TestSupport::setUpDevices(TestSupport::Device::Settings | TestSupport::Device::Clock).clock;
    QVERIFY(m_clock);
    m_settings = Settings::current();
}

void TestMcJudge::init()
{
    m_service = TestSupport::startService(20000);
    QVERIFY(m_service);
    // Whatever a test does not script reads as nothing it asks for.
    m_service->scriptPath(RecognizerPath, read(QStringLiteral("口")));
    m_owner = Owner();
    m_judge = std::make_unique<AnswerJudge>(&m_owner);
}

void TestMcJudge::cleanup()
{
    m_judge.reset();
    m_service.reset();
    QVERIFY(TestSupport::endExchanges(15000));
    Settings::setCurrent(m_settings);
}

// Marks start at 0, so that a judgement that sets none shows.
void TestMcJudge::setAnswers(const QStringList &answers)
{
    m_owner.answers = answers;
    m_owner.results = QList<int>(answers.size(), 0);
}

// The stroke texts the recogniser received, sorted: the requests of one
// judgement go out together and may arrive in any order.
QStringList TestMcJudge::sentStrokes() const
{
    QStringList sent;
    for (const RecordedRequest &request : m_service->requests()) {
        if (request.path == RecognizerPath)
            sent.append(QUrlQuery(QString::fromUtf8(request.rawBody)).queryItemValue(QStringLiteral("wd")));
    }
    sent.sort();
    return sent;
}

void TestMcJudge::readings_data()
{
    QTest::addColumn<QStringList>("candidates");
    QTest::addColumn<QString>("character");
    QTest::addColumn<bool>("right");

    for (const QString &shape : {QStringLiteral("乙"), QStringLiteral("工"), QStringLiteral("L"), QStringLiteral("Z"),
                                 QStringLiteral("之")}) {
        QTest::addRow("2 read as %s", qPrintable(shape)) << QStringList{QStringLiteral("口"), shape}
                                                         << QStringLiteral("2") << true;
        QTest::addRow("3 read as %s", qPrintable(shape)) << QStringList{shape} << QStringLiteral("3") << false;
    }
    QTest::newRow("2 read as itself") << QStringList{QStringLiteral("2")} << QStringLiteral("2") << true;
    QTest::newRow("2 read as 3") << QStringList{QStringLiteral("3")} << QStringLiteral("2") << false;
    QTest::newRow("last of many") << QStringList{QStringLiteral("丨"), QStringLiteral("l"), QStringLiteral("1")}
                                  << QStringLiteral("1") << true;
    QTest::newRow("1 read as a stroke only") << QStringList{QStringLiteral("丨")} << QStringLiteral("1") << false;
    QTest::newRow("no candidates") << QStringList{} << QStringLiteral("2") << false;
}

void TestMcJudge::readings()
{
    QFETCH(QStringList, candidates);
    QFETCH(QString, character);
    QFETCH(bool, right);
    QCOMPARE(AnswerJudge::FunIsRightReading(candidates, character), right);
}

void TestMcJudge::strokesNeeded_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("needed");

    QTest::newRow("45") << QStringLiteral("45") << 4;
    QTest::newRow("12") << QStringLiteral("12") << 2;
    QTest::newRow("5054") << QStringLiteral("5054") << 7;
    QTest::newRow("empty") << QString() << 0;
}

void TestMcJudge::strokesNeeded()
{
    QFETCH(QString, answer);
    QFETCH(int, needed);
    QCOMPARE(AnswerJudge::FunStrokesNeeded(answer), needed);
}

// The units digit first, the tens to its left: compared left to right, and
// right at once, without the judge by strokes.
void TestMcJudge::digitsRightToLeft()
{
    setAnswers({QStringLiteral("12"), QStringLiteral("3")});
    const QList<int> one = stroke(100);
    const QList<int> two = stroke(300);
    m_service->scriptStrokes(Ass_Discern::FunStrokeText({one}), read(QStringLiteral("1")));
    m_service->scriptStrokes(Ass_Discern::FunStrokeText({two}), read(QStringLiteral("乙")));

    m_judge->FunJugeAnswerResult(2, {{two}, {one}}, {300, 100});
    // Moved on without waiting for a reply.
    QCOMPARE(m_owner.now, 1);
    QCOMPARE(m_owner.shown, 1);
    QCOMPARE(m_owner.results, (QList<int>{0, 0}));

    QTRY_COMPARE(m_owner.results, (QList<int>{1, 0}));
    QCOMPARE(m_owner.overs, 0);
    QCOMPARE(m_judge->judgementsOut(), 0);
    QCOMPARE(sentStrokes(), (QStringList{Ass_Discern::FunStrokeText({one}), Ass_Discern::FunStrokeText({two})}));
}

// 45 written right to left as four strokes that the pad grouped into three
// digits: the judge by digits fails, and the judge by strokes sends the two
// leftmost strokes as the 4 and the next two as the 5, each pair left to
// right.
void TestMcJudge::fortyFiveByStrokes()
{
    setAnswers({QStringLiteral("45")});
    const QList<int> fiveBody = stroke(300);
    const QList<int> fiveBar = stroke(290);
    const QList<int> fourLeft = stroke(100);
    const QList<int> fourRight = stroke(160);
    const QString four = Ass_Discern::FunStrokeText({fourLeft, fourRight});
    const QString five = Ass_Discern::FunStrokeText({fiveBar, fiveBody});
    m_service->scriptStrokes(four, read(QStringLiteral("4")));
    m_service->scriptStrokes(five, read(QStringLiteral("5")));

    m_judge->FunJugeAnswerResult(3, {{fiveBody, fiveBar}, {fourLeft}, {fourRight}}, {290, 100, 160});
    QCOMPARE(m_owner.now, 1);
    QCOMPARE(m_owner.shown, 0);

    QTRY_COMPARE(m_owner.overs, 1);
    QCOMPARE(m_owner.results, QList<int>{1});
    // The digits' two requests (the third digit is past the answer), then
    // the strokes' two.
    QStringList expected{Ass_Discern::FunStrokeText({fourLeft}), Ass_Discern::FunStrokeText({fourRight}), four, five};
    expected.sort();
    QCOMPARE(sentStrokes(), expected);
}

void TestMcJudge::strayThirdDigit()
{
    setAnswers({QStringLiteral("12")});
    const QList<int> one = stroke(100);
    const QList<int> two = stroke(200);
    const QList<int> stray = stroke(300);
    m_service->scriptStrokes(Ass_Discern::FunStrokeText({one}), read(QStringLiteral("1")));
    m_service->scriptStrokes(Ass_Discern::FunStrokeText({two}), read(QStringLiteral("2")));

    m_judge->FunJugeAnswerResult(3, {{one}, {two}, {stray}}, {100, 200, 300});
    QTRY_COMPARE(m_owner.overs, 1);
    QCOMPARE(m_owner.results, QList<int>{2});
    // Three strokes where two are needed: no request of the judge by strokes.
    QCOMPARE(sentStrokes(), (QStringList{Ass_Discern::FunStrokeText({one}), Ass_Discern::FunStrokeText({two})}));
    QCOMPARE(m_judge->judgementsOut(), 0);
}

void TestMcJudge::shortAnswerByNextButton()
{
    setAnswers({QStringLiteral("12"), QStringLiteral("3")});
    m_judge->FunJugeWritingAnswerResult(0, 1, {{stroke(100)}});
    // Neither advanced nor marked inside the call.
    QCOMPARE(m_owner.now, 0);
    QCOMPARE(m_owner.shown, 0);
    QCOMPARE(m_owner.results, (QList<int>{0, 0}));
    QTRY_COMPARE(m_owner.results, (QList<int>{2, 0}));
    QCOMPARE(m_owner.overs, 0);
    QVERIFY(sentStrokes().isEmpty());
}

// An earlier problem's judgement starts again a second after each failure
// while the run lasts; the last problem's settles at once as wrong and ends
// the run; the pause still running then ends without a mark.
void TestMcJudge::unreachableRecogniser()
{
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    Settings settings = Settings::current();
    settings.contentHost = QStringLiteral("http://127.0.0.1:%1").arg(port);
    Settings::setCurrent(settings);

    setAnswers({QStringLiteral("3"), QStringLiteral("7")});
    m_judge->FunJugeWritingAnswerResult(0, 1, {{stroke(100)}});
    QTRY_COMPARE(m_clock->pendingTimers(), 1);
    QCOMPARE(m_owner.results, (QList<int>{0, 0}));
    m_clock->advance(AnswerJudge::RetryMs - 1);
    QCOMPARE(m_clock->pendingTimers(), 1);
    m_clock->advance(1);
    // The second attempt is out, and fails in its turn.
    QCOMPARE(m_clock->pendingTimers(), 0);
    QCOMPARE(m_judge->judgementsOut(), 1);
    QTRY_COMPARE(m_clock->pendingTimers(), 1);
    QCOMPARE(m_owner.results, (QList<int>{0, 0}));
    QCOMPARE(m_owner.overs, 0);

    m_judge->FunJugeWritingAnswerResult(1, 1, {{stroke(100)}});
    QTRY_COMPARE(m_owner.overs, 1);
    QCOMPARE(m_owner.results, (QList<int>{0, 2}));
    QCOMPARE(m_judge->judgementsOut(), 1);

    m_clock->advance(AnswerJudge::RetryMs);
    QCOMPARE(m_judge->judgementsOut(), 0);
    QCOMPARE(m_clock->pendingTimers(), 0);
    QCOMPARE(m_owner.results, (QList<int>{0, 2}));
    QCOMPARE(m_owner.overs, 1);
}

void TestMcJudge::lastJudgedFirst()
{
    setAnswers({QStringLiteral("3"), QStringLiteral("7")});
    const QList<int> three = stroke(100);
    const QList<int> seven = stroke(200);
    m_service->scriptStrokes(Ass_Discern::FunStrokeText({three}), read(QStringLiteral("3")).delayed(1500));
    m_service->scriptStrokes(Ass_Discern::FunStrokeText({seven}), read(QStringLiteral("7")));

    m_judge->FunJugeAnswerResult(1, {{three}}, {100});
    m_judge->FunJugeAnswerResult(1, {{seven}}, {200});
    QCOMPARE(m_owner.now, 2);
    QCOMPARE(m_owner.shown, 1);

    // The run ends without waiting for the earlier problem.
    QTRY_COMPARE(m_owner.overs, 1);
    QCOMPARE(m_owner.results, (QList<int>{0, 1}));
    QCOMPARE(m_judge->judgementsOut(), 1);

    // Its judgement still completes, and changes nothing of the run over.
    QTRY_COMPARE_WITH_TIMEOUT(m_judge->judgementsOut(), 0, 15000);
    QCOMPARE(m_owner.results, (QList<int>{0, 1}));
    QCOMPARE(m_owner.overs, 1);
}

void TestMcJudge::droppedWithOwner_data()
{
    QTest::addColumn<bool>("deleteJudge");
    QTest::newRow("closed") << false;
    QTest::newRow("deleted") << true;
}

void TestMcJudge::droppedWithOwner()
{
    QFETCH(bool, deleteJudge);

    setAnswers({QStringLiteral("3"), QStringLiteral("8"), QStringLiteral("9")});
    const QList<int> three = stroke(100);
    const QList<int> eight = stroke(200);
    m_service->scriptStrokes(Ass_Discern::FunStrokeText({three}), read(QStringLiteral("3")).delayed(300));
    m_service->scriptStrokes(Ass_Discern::FunStrokeText({eight}), read(QString()));
    m_judge->FunJugeAnswerResult(1, {{three}}, {100});
    // A failed one, pausing before its second attempt, goes too.
    m_judge->FunJugeWritingAnswerResult(1, 1, {{eight}});
    QTRY_COMPARE(m_clock->pendingTimers(), 1);
    QCOMPARE(m_service->requests().size(), 2);

    if (deleteJudge) {
        m_judge.reset();
    } else {
        m_judge->FunRemove();
        QCOMPARE(m_judge->judgementsOut(), 0);
    }
    // Every exchange ends, the delayed reply's without being heard.
    QVERIFY(TestSupport::endExchanges(15000));
    TestSupport::flushDeletes();
    QCOMPARE(m_clock->pendingTimers(), 0);
    m_clock->advance(AnswerJudge::RetryMs);
    QCOMPARE(m_service->requests().size(), 2);
    QCOMPARE(m_owner.results, (QList<int>{0, 0, 0}));
    QCOMPARE(m_owner.overs, 0);
}

QUELVA_TEST_MAIN(TestMcJudge)
#include "tst_mc_judge.moc"
