/*
 * Plays a user on the real screens by sending pointer events to the stage and polling static state
 * until the expected screen shows. The order is initRoad() once, then setUpRoad() and
 * tearDownRoad() around each test. In between, each step needs the screen the one before it
 * opened: openHub(), openDetail() or openGroup(), startDrillView(), drillReady() after an answer,
 * and confirmCard() at the end. Steps report failure by false or null, and null can be passed on
 * to startDrillView() and confirmCard().
 */
#include "support/DemoRoadFixture.h"

#include "HomePage/Face/Face_HP_Exercise_Detail.h"
#include "HomePage/Face/Face_HomePage.h"
#include "HomePage/Show/Show_HomePage.h"
#include "HomePage/Var_HomePage.h"
#include "Language/Face/DrillView.h"
#include "Language/Face_Language_Answer.h"
#include "MathCount/Var_MathCount.h"
#include "Platform/BackKey.h"
#include "Platform/Clock.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Ass/Ass_Move.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Net/Net_Login.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Basic.h"
#include "Public/Var/Var_Net.h"
#include "standin/StandInService.h"
#include "support/TestDevices.h"
#include "support/TestSupport.h"

#include <QTest>

#include <memory>

DemoRoadFixture::DemoRoadFixture() = default;
DemoRoadFixture::~DemoRoadFixture() = default;

void DemoRoadFixture::initRoad(TestSupport::Devices more)
{
    using TestSupport::Device;
    const TestSupport::TestDevices devices =
        TestSupport::setUpDevices(Device::Settings | Device::BackKey | Device::AppState | more);
    m_key = devices.backKey;
    m_clock = devices.clock;
}

bool DemoRoadFixture::setUpRoad()
{
    TestSupport::failOnMissingParts();
    m_service = TestSupport::startService(TimeoutMs, true);
    if (!m_service)
        return false;
    // These are statics, so what an earlier test left in them would carry over into this one.
    Var_Basic::System_Type = 1;
    Var_Basic::Screen_Show_Height = ShowHeight;
    Var_Basic::User_HasLoader_InOtherPlace = 0;
    Var_Basic::User_Information_TipsChange = 0;
    Var_Basic::Version_Net.clear();
    Var_Basic::Set_Exam_DoNum = 10;
    Var_Net();
    m_stage = std::make_unique<Stage>(QSize(640, int(ShowHeight)), 60);
    m_stage->root()->addChild(new Face_Parents);
    Show_Loading::FunInit(ShowHeight);
    Ass_Android_Back::FunRegister();
    return true;
}

void DemoRoadFixture::tearDownRoad()
{
    // There is no stage when setUpRoad() failed, so nothing is waited for. A failing QVERIFY here
    // returns at once, and the steps below do not run.
    if (m_stage)
        QVERIFY(waitIdle());
    // Preloads outlive the screens; let them end before the service goes.
    QTRY_VERIFY_WITH_TIMEOUT(!Var_HomePage::HP_Exercise_Loader.contains(LoadState::Loading)
                                 && !Var_HomePage::Exercise_AddList_Loader.contains(LoadState::Loading),
                             WaitMs);
    Show_Loading::FunRemove();
    // The stage goes before the queued deletions are run, so deletions its screens queue while
    // going down are included. The service is still up then and is reset further down.
    m_stage.reset();
    TestSupport::flushDeletes();
    // The arithmetic preload's intro movies wait unparented in the module
    // state; none may outlive the test. One still loading fails with the
    // service gone.
    Var_MathCount::FunClearStudyList();
    m_service.reset();
    QVERIFY(TestSupport::endExchanges(WaitMs));
    TestSupport::useCommittedSettings();
}

// The press goes to the stage at that point and not to the object itself. With a null object
// QVERIFY fails the test but returns only from here, so the caller runs on.
void DemoRoadFixture::tap(DisplayObject *object)
{
    QVERIFY(object);
    const QPointF at = object->localToStage(object->bounds().center());
    m_stage->pointerDown(at);
    m_stage->pointerUp(at);
}

bool DemoRoadFixture::waitIdle() const
{
    return QTest::qWaitFor([] { return Ass_Android_Back::int_Android_Status == 1; }, WaitMs);
}

bool DemoRoadFixture::openHub()
{
    Var_Basic::User_Name = QStringLiteral("demo");
    Var_Basic::User_Password = QStringLiteral("123456");
    // Shared: a sign-in answered after a give-up must not write to this frame.
    const auto signedIn = std::make_shared<bool>(false);
    // Only this callback sets the flag, so a sign-in that never calls it costs the full WaitMs of
    // 10000 ms before openHub() gives up.
    new Net_Login([signedIn] { *signedIn = true; }, {});
    if (!QTest::qWaitFor([signedIn] { return *signedIn; }, WaitMs))
        return false;
    new Show_HomePage(Show_Face::fun_Show_Remove, Face_Parents::sprite_Parents);
    // Both are needed: the hub's data counted as loaded and the hub as the current screen.
    return QTest::qWaitFor([this] {
        return Var_Net::Net_HomePage_Success == int(LoadState::Loaded) && shown<Face_HomePage>() != nullptr;
    }, WaitMs);
}

// Succeeds at once when the tile already takes a tap. Otherwise it makes one fixed drag and checks
// again, returning false if the tile is still out of reach.
bool DemoRoadFixture::bringIntoView(int exerciseId, int sys)
{
    auto *hub = shown<Face_HomePage>();
    DisplayObject *tile = hub ? hub->arr_Exercise_Movie.value(Var_HomePage::FunFindExercise(exerciseId, sys)).data()
                              : nullptr;
    if (!tile || !m_clock)
        return false;
    // The topmost object at the tile's centre must be the tile or something inside it, so a tile
    // that is covered or outside the view does not count.
    const auto tappable = [this, tile] {
        DisplayObject *hit = m_stage->root()->hitTest(tile->localToStage(tile->bounds().center()));
        return hit && (hit == tile || tile->isAncestorOf(hit));
    };
    if (tappable())
        return true;
    // A slow drag upward, so it does not fling.
    const QPointF from = tile->localToStage(tile->bounds().center()) - QPointF(0, 300);
    m_stage->pointerDown(from);
    // 30 moves of 10 with 50 ms between them cover 300 in 1500 ms of test clock. The last move
    // ends where the release happens, and the 500 ms held before it leaves the list no speed.
    for (int step = 1; step <= 30; ++step) {
        m_clock->advance(50);
        m_stage->pointerMove(from - QPointF(0, step * 10));
    }
    m_clock->advance(500);
    m_stage->pointerUp(from - QPointF(0, 300));
    if (!TestSupport::restList(hub->move_Detail, m_clock, WaitMs))
        return false;
    return QTest::qWaitFor(tappable, WaitMs);
}

Face_HP_Exercise_Detail *DemoRoadFixture::openDetail(int exerciseId, int sys)
{
    const int at = Var_HomePage::FunFindExercise(exerciseId, sys);
    auto *hub = shown<Face_HomePage>();
    // The lookup can give a negative index, and the tile's entry can be null; both end here before
    // the tap.
    if (!hub || at < 0 || !hub->arr_Exercise_Movie.value(at))
        return nullptr;
    // Whether preloaded already or still out, the detail opens once it is in.
    tap(hub->arr_Exercise_Movie.value(at));
    if (!QTest::qWaitFor([this] { return shown<Face_HP_Exercise_Detail>() != nullptr; }, WaitMs))
        return nullptr;
    return shown<Face_HP_Exercise_Detail>();
}

// Null also when `index` lies outside the detail's list, as value() then gives a default entry.
DisplayObject *DemoRoadFixture::openGroup(int exerciseId, int index, int sys)
{
    if (!openHub())
        return nullptr;
    Face_HP_Exercise_Detail *detail = openDetail(exerciseId, sys);
    return detail ? detail->arr_List_Movie.value(index) : nullptr;
}

DrillView *DemoRoadFixture::startDrillView(DisplayObject *group)
{
    if (!group)
        return nullptr;
    tap(group);
    if (!QTest::qWaitFor([this] { return shown<Face_Language_Answer>() != nullptr; }, WaitMs))
        return nullptr;
    return shown<Face_Language_Answer>()->sprite_Drill.data();
}

bool DemoRoadFixture::confirmCard(DisplayObject *card)
{
    DisplayObject *ok = card ? TestSupport::findShown(card, QStringLiteral("btn_Yes")) : nullptr;
    if (!ok)
        return false;
    tap(ok);
    return QTest::qWaitFor([this] { return shown<Face_HP_Exercise_Detail>() != nullptr; }, WaitMs);
}

// Needs the clock device, since the pause is stepped over on m_clock. The first wait ends when the
// card is up, the isolation layer is hidden or the pause timer has started.
bool DemoRoadFixture::drillReady(DrillView *drill, const std::function<bool()> &carded, int pauseMs) const
{
    const auto taking = [&] { return carded() || !drill->part(QStringLiteral("mc_Isolation"))->isVisible(); };
    const bool settled
        = QTest::qWaitFor([&] { return taking() || drill->timer_NextExam_Waiting->isActive(); }, WaitMs);
    if (settled && drill->timer_NextExam_Waiting->isActive())
        m_clock->advance(pauseMs);
    // Asked once more without waiting: after the advance the drill must already take input, so a
    // `pauseMs` shorter than the pause gives false.
    return settled && taking();
}
