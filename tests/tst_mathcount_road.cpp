// Practice with the demo account through the real screens: from the home
// page to the drill list, a drill type's intro page and start cover, every
// answer written with the pointer and read by the stand-in's recogniser,
// a mark turned on the report card, OK, the upload on the wire and the new
// count and score on the list; then a custom drill the same way, and one
// made in the editor, previewed, saved and practised.
#include "HomePage/Face/Face_HomePage.h"
#include "MathCount/Face/Face_MC_AddCustom.h"
#include "MathCount/Face/Face_MC_Answer.h"
#include "MathCount/Face/Face_MC_Answer_Over.h"
#include "MathCount/Face/Face_MC_Detail.h"
#include "MathCount/Face/Face_MC_Explain.h"
#include "MathCount/Face/Face_MC_HandWriting.h"
#include "MathCount/Net/Net_MC_Detail.h"
#include "MathCount/Var_MathCount.h"
#include "Platform/Clock.h"
#include "Platform/MovieClip.h"
#include "Platform/SimpleButton.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Face/Face_Top.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Net.h"
#include "standin/HandwritingRecognizer.h"
#include "standin/StandInService.h"
#include "support/DemoRoadFixture.h"
#include "support/RecordedFields.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

namespace {

using V = Var_MathCount;
const QString UploadTag = QStringLiteral("user.DX_UplKsTopics");
// Where the digits go on the pad, clear of its buttons, and how large.
constexpr double WriteLeft = 100;
constexpr double WriteTop = 820;
constexpr double DigitScale = 1.0;
constexpr double DigitStep = 110;
constexpr double Lean = 0.06;

QString textOf(DisplayObject *row, const QString &name)
{
    auto *field = row ? row->child<TextField>(name) : nullptr;
    return field ? field->text() : QStringLiteral("<missing>");
}

// The answer with its last digit changed: as long, and wrong.
QString wrongAnswer(const QString &answer)
{
    // A 1 is read as no other digit, nor as any shape a 2 is taken for.
    QString wrong = answer;
    wrong.back() = wrong.back() == QLatin1Char('1') ? QLatin1Char('7') : QLatin1Char('1');
    return wrong;
}

} // namespace

class TestMathCountRoad : public QObject, public DemoRoadFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void drillTypeRun();
    void customDrillRun();
    void customDrillMadeInEditor();

private:
    Face_MC_Detail *openList();
    Face_MC_Answer *startRun(DisplayObject *row);
    void writeAnswer(const QString &digits);
    // Writes every answer, `wrong` wrongly; false when the card never opens.
    [[nodiscard]] bool answerAll(Face_MC_Answer *answer, int wrong);
    // Turns the mark of the first right row on the card's details, then OK;
    // the screen's marks as handed up.
    void turnOneAndConfirm(Face_MC_Answer_Over *card);
};

void TestMathCountRoad::initTestCase()
{
    // The pad's waits and the clock pass when the test says so.
    initRoad(TestSupport::Device::Clock);
}

void TestMathCountRoad::init()
{
    QVERIFY(setUpRoad());
    V::fun_Exit_Face = nullptr;
    V::MC_NowShow_Y = V::NoShowY;
}

void TestMathCountRoad::cleanup()
{
    tearDownRoad();
    V::fun_Exit_Face = nullptr;
}

Face_MC_Detail *TestMathCountRoad::openList()
{
    if (!openHub())
        return nullptr;
    if (!QTest::qWaitFor([] { return Var_Net::Net_MC_Detail_Success == int(LoadState::Loaded); }, WaitMs))
        return nullptr;
    tap(shown<Face_HomePage>()->part(QStringLiteral("btn_MathCount")));
    if (!QTest::qWaitFor([this] { return shown<Face_MC_Detail>() != nullptr; }, WaitMs))
        return nullptr;
    return shown<Face_MC_Detail>();
}

Face_MC_Answer *TestMathCountRoad::startRun(DisplayObject *row)
{
    if (!row || !waitIdle())
        return nullptr;
    tap(row);
    if (!QTest::qWaitFor([this] { return shown<Face_MC_Answer>() != nullptr; }, WaitMs))
        return nullptr;
    return shown<Face_MC_Answer>();
}

void TestMathCountRoad::writeAnswer(const QString &digits)
{
    double left = WriteLeft;
    for (const QChar character : digits) {
        // Leaning a little, as a hand writes: an upright stem of a 4 is no
        // wider than a line and would share no extent with its bar.
        const auto at = [left](const QPointF &p) {
            return QPointF(left + (p.x() + p.y() * Lean) * DigitScale, WriteTop + p.y() * DigitScale);
        };
        // The finger goes down on each stroke's first point and moves
        // through the rest.
        for (const QList<QPoint> &stroke : HandwritingRecognizer::digitTemplate(character.digitValue())) {
            QList<QPointF> points;
            for (const QPoint &point : stroke)
                points << QPointF(point);
            TestSupport::drawStroke(m_stage.get(), points, 1, at);
        }
        left += DigitStep;
    }
}

bool TestMathCountRoad::answerAll(Face_MC_Answer *answer, int wrong)
{
    const int n = answer->int_Exam_Num;
    for (int k = 0; k < n; ++k) {
        if (answer->int_Now_Exam != k)
            return false;
        // One judgement at a time: the last answer is judged last, so that
        // the card shows every mark.
        if (!QTest::qWaitFor([answer] { return answer->judge()->judgementsOut() == 0; }, WaitMs))
            return false;
        const QString right = answer->arr_Exam_Answer.at(k);
        writeAnswer(k == wrong ? wrongAnswer(right) : right);
        m_clock->advance(Face_MC_HandWriting::CompleteWaitMs);
    }
    return QTest::qWaitFor([answer] { return answer->sprite_AnswerOver != nullptr; }, WaitMs);
}

void TestMathCountRoad::turnOneAndConfirm(Face_MC_Answer_Over *card)
{
    tap(card->part(QStringLiteral("btn_More")));
    const int row = int(card->arr_Show_Type.indexOf(Face_MC_Answer_Over::RightMark));
    QVERIFY(row >= 0);
    tap(card->arr_Show_Movie.value(row));
    QCOMPARE(card->arr_Show_Type.at(row), Face_MC_Answer_Over::WrongMark);
    tap(card->part(QStringLiteral("mc_More.btn_Yes")));
    tap(TestSupport::findShown(card, QStringLiteral("btn_Yes")));
}

void TestMathCountRoad::drillTypeRun()
{
    QPointer<Face_MC_Detail> list = openList();
    QVERIFY(list);
    // The intro movie of the first drill type came with the study list.
    QTRY_VERIFY_WITH_TIMEOUT(V::MC_Mold_Practice_IntroductionMovie.value(0).value(0), WaitMs);
    QCOMPARE(V::MC_Mold_Practice_Id.at(0).at(0), 5011);
    const int times = V::MC_Mold_Practice_Times.at(0).at(0);

    QPointer<Face_MC_Answer> answer = startRun(list->arr_Practice_Movie.value(0));
    QVERIFY(answer);
    QTRY_VERIFY(!list);
    const int n = answer->int_Exam_Num;
    QVERIFY(n > 1);
    QCOMPARE(answer->str_Exam_Title, QStringLiteral("20以内加法"));
    // The intro panel first, the clock still.
    QVERIFY(answer->sprite_Explain);
    QVERIFY(answer->part(QStringLiteral("mc_Explain"))->isVisible());
    QCOMPARE(answer->sprite_Top->str_Title_Name, QStringLiteral("口算练习"));
    QVERIFY(!answer->timer_Minute->isActive());
    tap(answer->part(QStringLiteral("mc_Explain.btn_Start")));
    QVERIFY(!answer->sprite_Explain);
    QCOMPARE(answer->sprite_Top->str_Title_Name, QStringLiteral("1/%1").arg(n));
    QVERIFY(answer->part(QStringLiteral("mc_Start"))->isVisible());
    QVERIFY(!answer->timer_Minute->isActive());
    tap(answer->part(QStringLiteral("mc_Start.mc_Panel.btn_Start")));
    QVERIFY(answer->timer_Minute->isActive());

    QVERIFY(answerAll(answer, 0));
    QCOMPARE(answer->sprite_Top->str_Title_Name, QStringLiteral("%1/%1").arg(n));
    QList<int> expected(n, 1);
    expected[0] = 2;
    QCOMPARE(answer->arr_Exam_Result, expected);
    QVERIFY(answer->arr_Exam_AnswerPicture.at(0).width() > 0);
    const int seconds = answer->int_All_TimeNum / 1000;
    QVERIFY(m_service->requests(UploadTag).isEmpty());

    turnOneAndConfirm(answer->sprite_AnswerOver);
    QTRY_VERIFY_WITH_TIMEOUT((list = shown<Face_MC_Detail>()), WaitMs);
    const QList<RecordedRequest> sent = m_service->requests(UploadTag);
    QCOMPARE(sent.size(), 1);
    const int rate = 100 * (n - 2) / n;
    QCOMPARE(TestSupport::fieldLines(sent.first()),
             QStringList({QStringLiteral("uid=") + Var_Basic::User_Session, QStringLiteral("firstletterid=5011"),
                          QStringLiteral("customid="), QStringLiteral("docnt=%1").arg(n),
                          QStringLiteral("wrongcnt=2"), QStringLiteral("usedtime=%1").arg(seconds)}));
    QCOMPARE(V::MC_Mold_Practice_Times.at(0).at(0), times + 1);
    QCOMPARE(V::MC_Mold_Practice_CorrectRate.at(0).at(0), rate);
    QCOMPARE(textOf(list->arr_Practice_Movie.value(0), QStringLiteral("txt_Times")), QString::number(times + 1));
    QCOMPARE(textOf(list->arr_Practice_Movie.value(0), QStringLiteral("txt_CorrectRate")),
             QStringLiteral("%1分").arg(rate));
}

void TestMathCountRoad::customDrillRun()
{
    QPointer<Face_MC_Detail> list = openList();
    QVERIFY(list);
    QVERIFY(waitIdle());
    tap(list->movie_CustomHead);
    QTRY_VERIFY(list->arr_Custom_Movie.value(0));
    QCOMPARE(V::MC_Custom_Id.at(0), 9001);
    const int times = V::MC_Custom_Times.at(0);

    QPointer<Face_MC_Answer> answer = startRun(list->arr_Custom_Movie.value(0));
    QVERIFY(answer);
    const int n = answer->int_Exam_Num;
    QVERIFY(n > 1);
    // No intro for a custom drill: straight to the start cover.
    QVERIFY(!answer->sprite_Explain);
    QVERIFY(answer->part(QStringLiteral("mc_Start"))->isVisible());
    tap(answer->part(QStringLiteral("mc_Start.mc_Panel.btn_Start")));

    QVERIFY(answerAll(answer, -1));
    QCOMPARE(answer->arr_Exam_Result, QList<int>(n, 1));
    const int seconds = answer->int_All_TimeNum / 1000;
    turnOneAndConfirm(answer->sprite_AnswerOver);
    QTRY_VERIFY_WITH_TIMEOUT((list = shown<Face_MC_Detail>()), WaitMs);
    const QList<RecordedRequest> sent = m_service->requests(UploadTag);
    QCOMPARE(sent.size(), 1);
    const int rate = 100 * (n - 1) / n;
    QCOMPARE(TestSupport::fieldLines(sent.first()),
             QStringList({QStringLiteral("uid=") + Var_Basic::User_Session, QStringLiteral("firstletterid="),
                          QStringLiteral("customid=9001"), QStringLiteral("docnt=%1").arg(n),
                          QStringLiteral("wrongcnt=1"), QStringLiteral("usedtime=%1").arg(seconds)}));
    QCOMPARE(V::MC_Custom_Times.at(0), times + 1);
    QCOMPARE(V::MC_Custom_CorrectRate.at(0), rate);
    QTRY_VERIFY(list->arr_Custom_Movie.value(0));
    QCOMPARE(textOf(list->arr_Custom_Movie.value(0), QStringLiteral("txt_CorrectRate")), QStringLiteral("%1分").arg(rate));
}

void TestMathCountRoad::customDrillMadeInEditor()
{
    QPointer<Face_MC_Detail> list = openList();
    QVERIFY(list);
    QVERIFY(waitIdle());
    const int customs = V::MC_Custom_Num;
    tap(list->sprite_Top->sprite_Top->findByPath(QStringLiteral("mc_OtherBtn")));
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_MC_AddCustom>(), WaitMs);
    QPointer<Face_MC_AddCustom> editor = shown<Face_MC_AddCustom>();
    QTRY_VERIFY(!list);
    // Its back arrow goes back to the drill list, nothing stored; then in
    // again.
    tap(editor->sprite_Top->sprite_Top->findByPath(QStringLiteral("btn_Exit")));
    QTRY_VERIFY_WITH_TIMEOUT((list = shown<Face_MC_Detail>()), WaitMs);
    QTRY_VERIFY(!editor);
    QCOMPARE(V::MC_Custom_Num, customs);
    tap(list->sprite_Top->sprite_Top->findByPath(QStringLiteral("mc_OtherBtn")));
    QTRY_VERIFY_WITH_TIMEOUT((editor = shown<Face_MC_AddCustom>()), WaitMs);

    const QString name = QStringLiteral("一位数加法");
    TestSupport::typeText(editor->part<TextField>(QStringLiteral("txt_Name")), name);
    auto choose = [&editor, this](const QString &clip, int index) {
        tap(editor->part<SimpleButton>(clip + QStringLiteral(".mc_Choose%1").arg(index)));
    };
    choose(QStringLiteral("mc_Choose_Operation"), 0);
    choose(QStringLiteral("mc_Parameters1.mc_Bit"), 0);
    choose(QStringLiteral("mc_Parameters2.mc_Bit"), 0);
    choose(QStringLiteral("mc_HasBit"), 2);
    tap(editor->sprite_Btn);
    QTRY_VERIFY_WITH_TIMEOUT(editor->part(QStringLiteral("mc_ExamExample"))->isVisible(), WaitMs);
    // The generator's first problems, by the rule: one-digit sums, no carry.
    const QStringList lines = editor->part<TextField>(QStringLiteral("mc_ExamExample.txt_Exam"))->text().split(
        QLatin1Char('\n'));
    QCOMPARE(lines.size(), 8);
    QCOMPARE(lines, V::MC_Exam_Problem.mid(0, 8));
    for (int k = 0; k < 8; ++k)
        QVERIFY2(V::MC_Exam_Answer.at(k).toInt() <= 9, qPrintable(lines.at(k)));
    tap(editor->part(QStringLiteral("mc_ExamExample.btn_Yes")));

    QTRY_VERIFY_WITH_TIMEOUT((list = shown<Face_MC_Detail>()), WaitMs);
    QTRY_VERIFY(!editor);
    const int id = V::MC_Custom_Id.value(0);
    QVERIFY(id > 0);
    QCOMPARE(V::MC_Custom_Num, customs + 1);
    QCOMPARE(V::MC_NowOpen, -1);
    // The custom group is open with the new drill first, not run yet.
    QTRY_VERIFY(list->arr_Custom_Movie.value(0));
    QCOMPARE(textOf(list->arr_Custom_Movie.value(0), QStringLiteral("txt_Name")), name);
    QCOMPARE(textOf(list->arr_Custom_Movie.value(0), QStringLiteral("txt_Times")), QString());

    QPointer<Face_MC_Answer> answer = startRun(list->arr_Custom_Movie.value(0));
    QVERIFY(answer);
    QCOMPARE(answer->int_Exam_Num, 10);
    QCOMPARE(answer->str_Exam_Title, name);
    tap(answer->part(QStringLiteral("mc_Start.mc_Panel.btn_Start")));
    QVERIFY(answerAll(answer, -1));
    turnOneAndConfirm(answer->sprite_AnswerOver);
    QTRY_VERIFY_WITH_TIMEOUT((list = shown<Face_MC_Detail>()), WaitMs);
    const QList<RecordedRequest> sent = m_service->requests(UploadTag);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(TestSupport::field(sent.first(), QStringLiteral("customid")), QString::number(id));
    QCOMPARE(TestSupport::field(sent.first(), QStringLiteral("wrongcnt")), QStringLiteral("1"));

    // The service keeps the drill with its run: a new study list brings it.
    m_service->clear();
    V::FunClearStudyList();
    Var_Net::Net_MC_Detail_Success = int(LoadState::NotLoaded);
    new Net_MC_Detail({}, {});
    QTRY_VERIFY_WITH_TIMEOUT(Var_Net::Net_MC_Detail_Success == int(LoadState::Loaded), WaitMs);
    QCOMPARE(V::MC_Custom_Id.value(0), id);
    QCOMPARE(V::MC_Custom_Name.value(0), name);
    QCOMPARE(V::MC_Custom_Times.value(0), 1);
    QCOMPARE(V::MC_Custom_CorrectRate.value(0), 90);
    QCOMPARE(V::MC_Custom_Configure.value(0).hascarry, QStringLiteral("0"));
    QCOMPARE(V::MC_Custom_Configure.value(0).answermax, 100);
}

QUELVA_TEST_MAIN(TestMathCountRoad)
#include "tst_mathcount_road.moc"
