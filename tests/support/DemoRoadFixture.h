#pragma once

#include "Public/Show/Show_Face.h"

#include <memory>

class DisplayObject;
class Face_HP_Exercise_Detail;
class Stage;
class StandInService;
class TestBackKey;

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

    // Once per program: test paths, the back key and the application state.
    void initRoad();
    // Per test: a fresh service and stage; false when the service cannot start.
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
    // Signs the demo account in and opens the hub.
    [[nodiscard]] bool openHub();
    // Opens a subscribed exercise from the hub; null when it does not show.
    Face_HP_Exercise_Detail *openDetail(int exerciseId, int sys = 0);

    std::unique_ptr<StandInService> m_service;
    std::unique_ptr<Stage> m_stage;
    TestBackKey *m_key = nullptr;
};
