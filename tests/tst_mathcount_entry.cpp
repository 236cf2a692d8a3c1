// The way into mental arithmetic and back, through the real screens with the
// demo account: the home page's arithmetic button opens the drill list from
// the preloaded study list, the list goes back home, a study list that cannot
// load keeps the home page, and a drill whose problem set cannot load keeps
// the drill list. The study list is scripted in the service's reply format.
#include "HomePage/Face/Face_HomePage.h"
#include "MathCount/Face/Face_MC_Against.h"
#include "MathCount/Face/Face_MC_AddCustom.h"
#include "MathCount/Face/Face_MC_Detail.h"
#include "MathCount/Var_MathCount.h"
#include "Platform/BackKey.h"
#include "Platform/MovieClip.h"
#include "Platform/SimpleButton.h"
#include "Platform/TextField.h"
#include "Public/Face/Face_Top.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Net.h"
#include "standin/StandInService.h"
#include "support/DemoRoadFixture.h"
#include "support/TestMain.h"

#include <QtTest>

namespace {

using V = Var_MathCount;

const QString StudyList = QStringLiteral("user.DX_GetStudyList24Ks");
const QString GetExam = QStringLiteral("user.DX_GetKs");
const QString MakeExam = QStringLiteral("user.MATH_MakeOuttopics");

// Two units and one custom drill; the second unit open.
StandInReply studyList()
{
    return StandInReply::success(QStringLiteral(
        "<open>1</open><modelid>12</modelid><sys>0</sys>"
        "<dy><dyid>501</dyid><dyname>第一单元</dyname>"
        "<firstletter><firstletterid>5011</firstletterid><name>20以内加法</name><times>6</times><percent>90</percent>"
        "<ecnt>2</ecnt><swf></swf><wincnt>3</wincnt><losecnt>1</losecnt><bscore>95</bscore><usedtime>48</usedtime>"
        "</firstletter></dy>"
        "<dy><dyid>502</dyid><dyname>第二单元</dyname>"
        "<firstletter><firstletterid>5021</firstletterid><name>两位数加一位数</name><times>2</times>"
        "<percent>85</percent><ecnt>1</ecnt><swf></swf></firstletter>"
        "<firstletter><firstletterid>5022</firstletterid><name>两位数减两位数</name><times>0</times>"
        "<percent>0</percent><ecnt>2</ecnt><swf></swf></firstletter></dy>"
        "<custom><customid>9001</customid><prjname>两位数进位加法</prjname><times>1</times><percent>80</percent>"
        "<ksgz><limitcnt>20</limitcnt><yunsuan>1</yunsuan><weishu_1>2</weishu_1><weishu_2>2</weishu_2>"
        "<para_1>0</para_1><para_2>0</para_2><min_result>0</min_result><max_result>10000</max_result>"
        "<jinweiflag>1</jinweiflag><tuiweiflag></tuiweiflag></ksgz></custom>"));
}

QString textOf(DisplayObject *row, const QString &name)
{
    auto *field = row ? row->child<TextField>(name) : nullptr;
    return field ? field->text() : QString();
}

bool gone(const SymbolScreen *screen)
{
    return !screen || (!screen->screen() && !screen->parentObject());
}

} // namespace

class TestMathCountEntry : public QObject, public DemoRoadFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void doorAndWayBack_data();
    void doorAndWayBack();
    void studyListFails();
    void examFails_data();
    void examFails();
    void doorsOpenAtOnce();

private:
    Face_MC_Detail *openList();
    DisplayObject *leftButton(Face_MC_Detail *list) const
    {
        return list->sprite_Top->sprite_Top->findByPath(QStringLiteral("btn_Exit"));
    }
};

void TestMathCountEntry::initTestCase()
{
    initRoad();
}

void TestMathCountEntry::init()
{
    QVERIFY(setUpRoad());
    V::fun_Exit_Face = nullptr;
    V::MC_NowShow_Y = V::NoShowY;
    m_service->script(StudyList, studyList());
}

void TestMathCountEntry::cleanup()
{
    tearDownRoad();
    V::fun_Exit_Face = nullptr;
}

Face_MC_Detail *TestMathCountEntry::openList()
{
    if (!openHub())
        return nullptr;
    // The study list was preloaded with the home page.
    if (!QTest::qWaitFor([] { return Var_Net::Net_MC_Detail_Success == int(LoadState::Loaded); }, WaitMs))
        return nullptr;
    auto *home = shown<Face_HomePage>();
    tap(home->part(QStringLiteral("btn_MathCount")));
    if (!QTest::qWaitFor([this] { return shown<Face_MC_Detail>() != nullptr; }, WaitMs))
        return nullptr;
    return shown<Face_MC_Detail>();
}

void TestMathCountEntry::doorAndWayBack_data()
{
    QTest::addColumn<bool>("backKey");
    QTest::newRow("top bar's back arrow") << false;
    QTest::newRow("back key") << true;
}

void TestMathCountEntry::doorAndWayBack()
{
    QFETCH(bool, backKey);
    QVERIFY(openHub());
    QPointer<SymbolScreen> home = shown<Face_HomePage>();
    QTRY_COMPARE_WITH_TIMEOUT(Var_Net::Net_MC_Detail_Success, int(LoadState::Loaded), WaitMs);
    tap(home->part(QStringLiteral("btn_MathCount")));
    // Loaded already: the list shows at once, and the home page goes then.
    QPointer<Face_MC_Detail> list = shown<Face_MC_Detail>();
    QVERIFY(list);
    QVERIFY(!Show_Loading::isShown());
    QVERIFY(V::fun_Exit_Face);
    QTRY_VERIFY(gone(home.data()));
    QCOMPARE(m_service->requests(StudyList).size(), 1);
    QCOMPARE(list->sprite_Top->str_Title_Name, QStringLiteral("口算"));
    QVERIFY(list->movie_CustomHead->isVisible());
    QCOMPARE(list->arr_Mold_Movie.size(), 2);
    QCOMPARE(textOf(list->arr_Mold_Movie.value(1), QStringLiteral("txt_Mold_Name")), QStringLiteral("第二单元"));
    QCOMPARE(list->arr_Practice_Movie.size(), 2);
    QCOMPARE(textOf(list->arr_Practice_Movie.value(0), QStringLiteral("txt_Name")), QStringLiteral("两位数加一位数"));
    QCOMPARE(textOf(list->arr_Practice_Movie.value(0), QStringLiteral("txt_CorrectRate")), QStringLiteral("85分"));
    const double listY = list->list()->y();

    // Home again; the list goes once the home page shows and keeps its place.
    QVERIFY(waitIdle());
    if (backKey)
        m_key->press();
    else
        tap(leftButton(list));
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_HomePage>() != nullptr, WaitMs);
    QTRY_VERIFY(gone(list.data()));
    QCOMPARE(V::MC_NowShow_Y, listY);

    // The way in again needs no request and shows the list where it was.
    QVERIFY(waitIdle());
    tap(shown<Face_HomePage>()->part(QStringLiteral("btn_MathCount")));
    QVERIFY(shown<Face_MC_Detail>());
    QCOMPARE(shown<Face_MC_Detail>()->list()->y(), listY);
    QCOMPARE(m_service->requests(StudyList).size(), 1);
}

void TestMathCountEntry::studyListFails()
{
    m_service->script(StudyList, StandInReply::refused(QStringLiteral("busy")));
    QVERIFY(openHub());
    QPointer<SymbolScreen> home = shown<Face_HomePage>();
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests(StudyList).size(), 1, WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(Var_Net::Net_MC_Detail_Success, int(LoadState::NotLoaded), WaitMs);
    QVERIFY(waitIdle());
    tap(home->part(QStringLiteral("btn_MathCount")));
    QCOMPARE(Show_Loading::caption(), QStringLiteral("加载口算界面数据..."));
    // Asked again, refused again: the home page stays, without a message.
    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
    QCOMPARE(m_service->requests(StudyList).size(), 2);
    QCOMPARE(shown<Face_HomePage>(), home.data());
    QVERIFY(home->screen());
}

void TestMathCountEntry::examFails_data()
{
    QTest::addColumn<bool>("custom");
    QTest::newRow("a unit's drill type") << false;
    QTest::newRow("a custom drill") << true;
}

void TestMathCountEntry::examFails()
{
    QFETCH(bool, custom);
    m_service->script(GetExam, StandInReply::refused(QStringLiteral("busy")));
    m_service->script(MakeExam, StandInReply::refused(QStringLiteral("busy")));
    QPointer<Face_MC_Detail> list = openList();
    QVERIFY(list);
    QVERIFY(waitIdle());
    if (custom) {
        tap(list->movie_CustomHead);
        QTRY_VERIFY(list->arr_Custom_Movie.value(0));
        QVERIFY(waitIdle());
        tap(list->arr_Custom_Movie.value(0));
        QCOMPARE(V::MC_NowShow_Custom, 0);
    } else {
        tap(list->arr_Practice_Movie.value(1));
        QCOMPARE(V::MC_NowShow_Mold, 1);
        QCOMPARE(V::MC_NowShow_Practice, 1);
    }
    QCOMPARE(Show_Loading::caption(), QStringLiteral("加载口算练习数据..."));
    // The list stays, without a message, and still answers.
    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), WaitMs);
    QCOMPARE(shown<Face_MC_Detail>(), list.data());
    QVERIFY(list->screen());
    QVERIFY(waitIdle());
    tap(leftButton(list));
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_HomePage>() != nullptr, WaitMs);
}

void TestMathCountEntry::doorsOpenAtOnce()
{
    QPointer<Face_MC_Detail> list = openList();
    QVERIFY(list);
    QVERIFY(waitIdle());
    m_service->clear();
    // "添加" opens the custom-drill editor at once, asking nothing.
    tap(list->sprite_Top->sprite_Top->findByPath(QStringLiteral("mc_OtherBtn")));
    QVERIFY(!Show_Loading::isShown());
    QVERIFY(shown<Face_MC_AddCustom>());
    QCOMPARE(m_service->tags({QStringLiteral("user.DX_GetStudyList3")}), QStringList());
    QTRY_VERIFY(!list);
    // Back on the drill list, the versus list needs nothing loaded either and
    // takes the drill list's place.
    m_key->press();
    QTRY_VERIFY_WITH_TIMEOUT(shown<Face_MC_Detail>() != nullptr, WaitMs);
    list = shown<Face_MC_Detail>();
    QVERIFY(waitIdle());
    m_service->clear();
    tap(list->againstButton());
    QVERIFY(!Show_Loading::isShown());
    QTRY_VERIFY(shown<Face_MC_Against>() != nullptr);
    QTRY_VERIFY(!list);
    // The home page's own loads go on underneath meanwhile.
    QCOMPARE(m_service->tags({QStringLiteral("user.DX_GetStudyList3")}), QStringList());
}

QUELVA_TEST_MAIN(TestMathCountEntry)
#include "tst_mathcount_entry.moc"
