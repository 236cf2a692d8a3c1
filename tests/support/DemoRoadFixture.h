#pragma once

#include "Public/Show/Show_Face.h"
#include "support/TestDevices.h"

#include <QString>

#include <functional>
#include <memory>

class DisplayObject;
class DrillView;
class Face_HP_Exercise_Detail;
class Stage;
class StandInService;
class TestBackKey;
class TestClock;

// For tests that take the demo account along the road of an exercise
// through the real screens: the stand-in service with its demo data, a
// stage with the root view and the loading overlay, and the back key.
// A test class inherits it next to QObject.
class DemoRoadFixture
{
protected:
    DemoRoadFixture();
    ~DemoRoadFixture();

    static constexpr int TimeoutMs = 2000;
    static constexpr int WaitMs = TimeoutMs * 5;
    static constexpr double ShowHeight = 1136;
    // The tag of the request that takes a run's results up.
    static inline const QString Upload = QStringLiteral("user.DX_UplStudyTopics");

    // Once per program: test paths, the back key, the application state and
    // the `more` devices asked for (the clock lands in m_clock).
    void initRoad(TestSupport::Devices more = {});
    // Per test: a fresh service and stage; false when the service cannot start.
    // A warning about a missing part fails the test.
    [[nodiscard]] bool setUpRoad();
    // Lets every request and preload end, then takes it all down.
    void tearDownRoad();

    template<typename T>
    T *shown() const
    {
        return qobject_cast<T *>(Show_Face::sprite_Show.data());
    }
    // A press and release at the object's centre.
    void tap(DisplayObject *object);
    // Every request out has been answered.
    [[nodiscard]] bool waitIdle() const;
    // Waits until the drill takes input again after a judgement, or shows its
    // card, stepping over the pause of `pauseMs` between items.
    template<typename Drill>
    [[nodiscard]] bool readyAgain(Drill *drill, int pauseMs) const
    {
        return drillReady(drill, [drill] { return bool(drill->sprite_AnswerOver); }, pauseMs);
    }
    [[nodiscard]] bool drillReady(DrillView *drill, const std::function<bool()> &carded, int pauseMs) const;
    // Signs the demo account in and opens the hub.
    [[nodiscard]] bool openHub();
    // Drags the hub's list until the exercise's tile takes a tap; needs the
    // clock device.
    [[nodiscard]] bool bringIntoView(int exerciseId, int sys = 0);
    // Opens a subscribed exercise from the hub; null when it does not show.
    Face_HP_Exercise_Detail *openDetail(int exerciseId, int sys = 0);
    // Signs in and opens the exercise; the group at `index` of its detail
    // screen, null when any of it does not show.
    DisplayObject *openGroup(int exerciseId, int index, int sys = 0);
    // Taps a group of the detail screen and waits for the answer screen;
    // its drill, null when none shows or it is not a T.
    template<typename T>
    T *startDrill(DisplayObject *group)
    {
        return qobject_cast<T *>(startDrillView(group));
    }
    DrillView *startDrillView(DisplayObject *group);
    // Confirms the report card and waits for the detail screen; false when
    // there is no card or it shows no OK.
    [[nodiscard]] bool confirmCard(DisplayObject *card);

    std::unique_ptr<StandInService> m_service;
    std::unique_ptr<Stage> m_stage;
    TestBackKey *m_key = nullptr;
    TestClock *m_clock = nullptr;
};
