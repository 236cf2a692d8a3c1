// The versus list with the demo account through the real screens: from the
// drill list to the versus list with the demo's records, the kind switch
// kept across a visit to the drill list, and an accepted upload's figures on
// the list when it is shown again; a match against a demo opponent answered
// on the pad, a mark turned, a rematch, the list's and the service's new
// figures, and the match offered to another account.
#include "HomePage/Face/Face_HomePage.h"
#include "MathCount/AgainstResultData.h"
#include "MathCount/Face/Face_MC_Against.h"
#include "MathCount/Face/Face_MC_Answer_Against_Over.h"
#include "MathCount/Face/Face_MC_Answer_NetAgainst.h"
#include "MathCount/Face/Face_MC_Detail.h"
#include "MathCount/Face/Face_MC_HandWriting.h"
#include "MathCount/Net/Net_MC_AgainstList.h"
#include "MathCount/Net/Net_MC_AgainstSituation.h"
#include "MathCount/Net/Net_MC_Detail.h"
#include "MathCount/Var_MathCount.h"
#include "Platform/BackKey.h"
#include "Platform/Clock.h"
#include "Platform/MovieClip.h"
#include "Platform/SimpleButton.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Net/Net_OpenId_Login.h"
#include "Public/Var/Var_Basic.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Net.h"
#include "standin/HandwritingRecognizer.h"
#include "standin/StandInService.h"
#include "support/DemoRoadFixture.h"
#include "support/RecordedFields.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

using V = Var_MathCount;
// Where the digits go on the pad, clear of its buttons.
constexpr double WriteLeft = 100;
constexpr double WriteTop = 820;
constexpr double DigitStep = 110;
constexpr double Lean = 0.06;

// "name wins losses score" of row `index`, "-" for an empty field.
QString rowText(const Face_MC_Against *list, int index)
{
    MovieClip *row = list ? list->arr_Practice_Movie.value(index).data() : nullptr;
    if (!row)
        return u"<no row>"_s;
    QStringList values;
    for (const QString &name : {u"txt_Name"_s, u"txt_Win"_s, u"txt_Lose"_s, u"txt_Score"_s}) {
        auto *field = row->child<TextField>(name);
        values << (!field ? u"<missing>"_s : field->text().isEmpty() ? u"-"_s : field->text());
    }
    return values.join(u' ');
}

} // namespace

class TestMcAgainstRoad : public QObject, public DemoRoadFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void versusList();
    void match();

private:
    void writeAnswer(const QString &digits);
    // Writes every answer of the run, those at `wrong` wrongly; false when
    // the result screen never opens.
    [[nodiscard]] bool answerAll(Face_MC_Answer_NetAgainst *match, const QList<int> &wrong);
    Face_MC_Detail *openList();
    Face_MC_Against *openAgainst(Face_MC_Detail *list);
};

void TestMcAgainstRoad::initTestCase()
{
    initRoad(TestSupport::Device::Clock);
}

void TestMcAgainstRoad::init()
{
    QVERIFY(setUpRoad());
    V::fun_Exit_Face = nullptr;
}

void TestMcAgainstRoad::cleanup()
{
    tearDownRoad();
    V::fun_Exit_Face = nullptr;
}

Face_MC_Detail *TestMcAgainstRoad::openList()
{
    if (!openHub())
        return nullptr;
    if (!QTest::qWaitFor([] { return Var_Net::Net_MC_Detail_Success == int(LoadState::Loaded); }, WaitMs))
        return nullptr;
    tap(shown<Face_HomePage>()->part(u"btn_MathCount"_s));
    if (!QTest::qWaitFor([this] { return shown<Face_MC_Detail>() != nullptr; }, WaitMs))
        return nullptr;
    return shown<Face_MC_Detail>();
}

Face_MC_Against *TestMcAgainstRoad::openAgainst(Face_MC_Detail *list)
{
    if (!list || !waitIdle())
        return nullptr;
    tap(list->againstButton());
    if (!QTest::qWaitFor([this] { return shown<Face_MC_Against>() != nullptr; }, WaitMs))
        return nullptr;
    return shown<Face_MC_Against>();
}

void TestMcAgainstRoad::versusList()
{
    QPointer<Face_MC_Against> against = openAgainst(openList());
    QVERIFY(against);
    QCOMPARE(rowText(against, 0), u"20以内加法 3 1 95"_s);
    QCOMPARE(rowText(against, 2), u"20以内退位减法 0 0 -"_s);
    QCOMPARE(rowText(against, 3), u"表内乘法 0 1 70"_s);
    QCOMPARE(against->arr_Practice_Movie.size(), 5);

    // The kind chosen outlives a visit to the drill list.
    tap(against->movie_DoDetail);
    QCOMPARE(V::MC_AgainstType, 2);
    QVERIFY(waitIdle());
    m_key->press();
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_MC_Detail>() != nullptr, WaitMs);
    QTRY_VERIFY(!against);

    // A match on 表内乘法 played to the end: 19 of 20 right, won.
    V::MC_NowShow_Mold = 1;
    V::MC_NowShow_Practice = 0;
    auto result = std::make_shared<AgainstResultData>();
    result->entertype = 1;
    result->challengeresult = 1;
    result->againsttype = 20002;
    result->userrightnum = 19;
    result->userwrongnum = 1;
    result->userusertime = 66;
    result->againstrightnum = 19;
    result->againstwrongnum = 1;
    result->againstusertime = 70;
    int accepted = 0;
    result->funsuccess = [&accepted] { ++accepted; };
    new Net_MC_AgainstSituation(result);
    QTRY_COMPARE_WITH_TIMEOUT(accepted, 1, WaitMs);
    QCOMPARE(m_service->requests(u"user.CG_UplKsOnline"_s).size(), 1);

    against = openAgainst(shown<Face_MC_Detail>());
    QVERIFY(against);
    QCOMPARE(against->movie_DoDetail->currentFrame(), 2);
    QCOMPARE(rowText(against, 3), u"表内乘法 1 1 95"_s);
}

void TestMcAgainstRoad::writeAnswer(const QString &digits)
{
    double left = WriteLeft;
    for (const QChar character : digits) {
        const auto at = [left](const QPointF &p) { return QPointF(left + p.x() + p.y() * Lean, WriteTop + p.y()); };
        for (const QList<QPoint> &stroke : HandwritingRecognizer::digitTemplate(character.digitValue())) {
            QList<QPointF> points;
            for (const QPoint &point : stroke)
                points << QPointF(point);
            TestSupport::drawStroke(m_stage.get(), points, 1, at);
        }
        left += DigitStep;
    }
}

bool TestMcAgainstRoad::answerAll(Face_MC_Answer_NetAgainst *match, const QList<int> &wrong)
{
    for (int k = 0; k < match->int_Exam_Num; ++k) {
        if (match->int_Now_Exam != k)
            return false;
        // One judgement at a time, so that the last one ends the run with
        // every mark in.
        if (!QTest::qWaitFor([match] { return match->judge()->judgementsOut() == 0; }, WaitMs))
            return false;
        QString answer = match->arr_Exam_Answer.at(k);
        // A 1 is read as no other digit.
        if (wrong.contains(k))
            answer.back() = answer.back() == u'1' ? u'7' : u'1';
        writeAnswer(answer);
        m_clock->advance(Face_MC_HandWriting::CompleteWaitMs);
    }
    return QTest::qWaitFor([match] { return match->sprite_AgainstOver != nullptr; }, WaitMs);
}

void TestMcAgainstRoad::match()
{
    QPointer<Face_MC_Against> against = openAgainst(openList());
    QVERIFY(against);
    tap(against->movie_DoDetail);
    QCOMPARE(V::MC_AgainstType, 2);
    QVERIFY(waitIdle());

    // 20以内加法 has five demo opponents; four are offered.
    tap(against->arr_Practice_Movie.value(0));
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_MC_Answer_NetAgainst>() != nullptr, WaitMs);
    QPointer<Face_MC_Answer_NetAgainst> match = shown<Face_MC_Answer_NetAgainst>();
    QTRY_VERIFY(!against);
    QCOMPARE(V::MC_AgainstList_Num, 5);
    QVERIFY(match->part(u"mc_StartChoose.mc_Choose.btn_Choose3"_s)->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(match->int_HasGet_Exam, 1, WaitMs);
    const int n = match->int_Exam_Num;
    QVERIFY(n > 1);
    // 小刚: 1 wrong in 52 s.
    tap(match->part(u"mc_StartChoose.mc_Choose.btn_Choose0"_s));
    QCOMPARE(V::MC_Against_UserNickName, u"小刚"_s);
    tap(match->part(u"mc_Start.mc_Start.btn_Start"_s));

    QVERIFY(answerAll(match, {0}));
    QPointer<Face_MC_Answer_Against_Over> over = match->sprite_AgainstOver;
    QList<int> expected(n, 1);
    expected[0] = 2;
    QCOMPARE(match->arr_Exam_Result, expected);
    const int seconds = match->int_User_UseTime;
    QVERIFY(seconds < 52);
    QCOMPARE(over->int_Challenge_Result, 1);
    QCOMPARE(over->int_User_WrongNum, 1);

    // The wrong answer turned right on the user's list, then confirmed.
    tap(over->part(u"mc_Result.btn_Mine"_s));
    tap(over->arr_User_Movie.value(0));
    tap(over->part(u"mc_User_Result.btn_Yes"_s));
    QCOMPARE(over->int_User_WrongNum, 0);
    QVERIFY(m_service->requests(u"user.CG_UplKsOnline"_s).isEmpty());

    // A rematch: the first result goes up as turned.
    tap(over->btn_Again);
    QTRY_VERIFY(!over);
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests(u"user.CG_UplKsOnline"_s).size(), 1, WaitMs);
    const QStringList head = {u"uid="_s + Var_Basic::User_Session, u"id=12"_s, u"sys=0"_s, u"firstletterid=5011"_s,
                              u"customid="_s, u"win=1"_s, u"opp=20001"_s, u"gv=0"_s};
    const QStringList counts = {u"udocnt=%1"_s.arg(n), u"uwrongcnt=0"_s, u"uusedtime=%1"_s.arg(seconds),
                                u"odocnt=20"_s,        u"owrongcnt=1"_s, u"ousedtime=52"_s};
    QCOMPARE(TestSupport::fieldLines(m_service->requests(u"user.CG_UplKsOnline"_s).first()), head + counts);
    QCOMPARE(match->int_Now_Exam, 0);
    QVERIFY(!match->part(u"mc_Start"_s)->isVisible());

    // Two wrong of the rematch: lost; finished, and back to the list.
    QVERIFY(answerAll(match, {0, 1}));
    over = match->sprite_AgainstOver;
    QCOMPARE(over->int_Challenge_Result, 0);
    tap(over->btn_Yes);
    QVERIFY(QTest::qWaitFor([this] {
        TestSupport::frames(m_stage.get());
        return shown<Face_MC_Against>() != nullptr;
    }, WaitMs));
    against = shown<Face_MC_Against>();
    QTRY_VERIFY(!match);
    QCOMPARE(m_service->requests(u"user.CG_UplKsOnline"_s).size(), 2);
    QCOMPARE(against->movie_DoDetail->currentFrame(), 2);
    // The demo started at 3 wins, 1 loss and 95.
    QCOMPARE(rowText(against, 0), u"20以内加法 4 2 100"_s);
    const int bestTime = V::MC_Mold_Practice_VSBestUseTime.at(0).at(0);
    QCOMPARE(bestTime, seconds);

    // The service's study list says the same.
    QVERIFY(waitIdle());
    bool loaded = false;
    new Net_MC_Detail([&loaded] { loaded = true; }, {});
    QTRY_VERIFY_WITH_TIMEOUT(loaded, WaitMs);
    QCOMPARE(QList<int>({V::MC_Mold_Practice_VSWinNum.at(0).at(0), V::MC_Mold_Practice_VSLoseNum.at(0).at(0),
                         V::MC_Mold_Practice_VSBestScore.at(0).at(0), V::MC_Mold_Practice_VSBestUseTime.at(0).at(0)}),
             QList<int>({4, 2, 100, bestTime}));

    // Both runs are offered to another account, newest first; not to the demo.
    new Net_MC_AgainstList([] {}, {});
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests(u"user.CG_GetOpp"_s).size(), 2, WaitMs);
    QTRY_COMPARE(V::MC_AgainstList_Num, 5);
    Var_Basic::Login_OpenId = u"qq-demo-openid-0001"_s;
    bool signedIn = false;
    new Net_OpenId_Login([&signedIn] { signedIn = true; }, {});
    QTRY_VERIFY_WITH_TIMEOUT(signedIn, WaitMs);
    bool offered = false;
    new Net_MC_AgainstList([&offered] { offered = true; }, {});
    QTRY_VERIFY_WITH_TIMEOUT(offered, WaitMs);
    QCOMPARE(V::MC_AgainstList_Num, 7);
    QCOMPARE(V::MC_AgainstList_UserNickName.mid(0, 3), QStringList({u"小明"_s, u"小明"_s, u"小刚"_s}));
    QCOMPARE(V::MC_AgainstList_WrongNum.mid(0, 2), QList<int>({2, 0}));
    QCOMPARE(V::MC_AgainstList_RightNum.mid(0, 2), QList<int>({n - 2, n}));
}

QUELVA_TEST_MAIN(TestMcAgainstRoad)
#include "tst_mc_against_road.moc"
