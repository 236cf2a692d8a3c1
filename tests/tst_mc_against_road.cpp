// The versus list with the demo account through the real screens: from the
// drill list to the versus list with the demo's records, the kind switch
// kept across a visit to the drill list, and an accepted upload's figures on
// the list when it is shown again.
#include "HomePage/Face/Face_HomePage.h"
#include "MathCount/AgainstResultData.h"
#include "MathCount/Face/Face_MC_Against.h"
#include "MathCount/Face/Face_MC_Detail.h"
#include "MathCount/Net/Net_MC_AgainstSituation.h"
#include "MathCount/Var_MathCount.h"
#include "Platform/BackKey.h"
#include "Platform/MovieClip.h"
#include "Platform/SimpleButton.h"
#include "Platform/TextField.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Net.h"
#include "standin/StandInService.h"
#include "support/DemoRoadFixture.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

using V = Var_MathCount;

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

private:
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

QTEST_MAIN(TestMcAgainstRoad)
#include "tst_mc_against_road.moc"
