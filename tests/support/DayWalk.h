#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class DisplayObject;
class Stage;
class StandInService;
class TestBackKey;
class TestClock;

// A pupil's day through the real screens, by taps on the stage, against the
// stand-in service's demo over loopback: sign-in, drill runs of every kind,
// dictations, arithmetic runs, the wrong-question book, the class room, the
// personal area, sign-out and sign-in again. One walk serves the long-day
// test and its benchmark, so it reports with a message and never through a
// test macro.
//
// Every screen it opens it also leaves, and it checks that the screen left
// was deleted. A lap ends on the hub, so the figures taken between laps are
// taken in the same place.
class DayWalk
{
public:
    // The parts of a lap, in walking order.
    enum class Step { SignIn, Drills, Dictations, Arithmetic, Book, ClassRoom, PersonalArea, SignOut };

    struct Lap
    {
        int drillRuns = 1;      // of every drill kind
        int dictations = 1;
        int arithmeticRuns = 1;
        // A step walked first against a service that answers nothing: the
        // screen it opens must give up at its bound and let the walk go on.
        QList<Step> silentSteps;
    };

    // The devices the walk needs, once per program: the settings, the back
    // key, the application state and the clock, with a microphone and sound
    // output that do nothing.
    static void setUpDevices();

    DayWalk();
    ~DayWalk();
    DayWalk(const DayWalk &) = delete;
    DayWalk &operator=(const DayWalk &) = delete;

    // A fresh service with its demo and a stage with the root view; false when
    // the service cannot start. `boundMs` bounds every wait of the client on
    // the service (request, recogniser, speech, judge and media time-outs).
    [[nodiscard]] bool start(int boundMs);
    // One lap; false at the first step that did not come out as it should,
    // with failure() saying which.
    [[nodiscard]] bool walk(const Lap &lap);
    // Lets every exchange end and takes the stage and the service down.
    [[nodiscard]] bool stop();

    QString failure() const { return m_failure; }
    // The classes of the screens and drills opened so far, in order.
    QStringList opened() const { return m_opened; }
    StandInService *service() const { return m_service.get(); }
    // Every answer of the service this much late from now on.
    void setReplyDelay(int ms);
    // The figures taken after a lap: display objects alive once the deletions
    // queued have run.
    static qsizetype liveDisplayObjects();

    static constexpr int WaitMs = 20000;

private:
    bool fail(const QString &what);
    void tap(DisplayObject *object);
    DisplayObject *shown() const;
    // Waits until a screen of that class shows and the loading overlay has
    // gone; the screen left before it must be deleted by then.
    bool arrive(const char *className, const QPointer<DisplayObject> &left, int waitMs = WaitMs);
    // Every exchange ended, stepping the clock over the bounds of waits that
    // run on it.
    bool settle();
    // Every exchange ended and the key back, within a short while; the
    // connections stay open for the next.
    bool quiet();
    bool idle() const;
    // Presses the back key and arrives at that screen.
    bool back(const char *className);

    // Answers every tip dialog on show with the back key.
    bool closeTips();
    bool signIn();
    bool toHub();
    bool drills(int runs);
    bool drillRun(int exerciseId, int sys, int group);
    bool dictations(int runs);
    bool arithmetic(int runs);
    bool book();
    bool classRoom();
    bool personalArea();
    bool signOut();
    // The step walked against the silent service: whatever it opened gave up
    // and the walk is back on the hub, or on the start screen for sign-in.
    bool silently(Step step);
    bool walkStep(Step step, const Lap &lap);

    std::unique_ptr<StandInService> m_service;
    std::unique_ptr<Stage> m_stage;
    TestBackKey *m_key = nullptr;
    TestClock *m_clock = nullptr;
    QString m_failure;
    QStringList m_opened;
    int m_boundMs = 0;
};
