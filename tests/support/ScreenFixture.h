#pragma once

#include "support/TestDevices.h"

#include <QPointer>
#include <QStringList>

#include <memory>
#include <utility>

class DisplayObject;
class Face_Tips;
class Stage;
class StandInService;
class SymbolScreen;
class TestBackKey;
class TestClock;

// For tests of one drill or report card on a stage: the stage with the root
// view and the back key, the events the screen dispatched, taps on its parts,
// and the stand-in service for the screens that send. A test class inherits
// it next to QObject.
class ScreenFixture
{
protected:
    ScreenFixture();
    ~ScreenFixture();

    // Once per program: test paths, settings, the back key and the `more`
    // devices asked for (the clock lands in m_clock).
    TestSupport::TestDevices initScreens(TestSupport::Devices more = {});
    // Per test, from init(): a stage `showHeight` units high with the root
    // view, the back key registered, no events yet; a warning about a
    // missing part fails the test.
    void setUpStage(double showHeight);
    // From cleanup(): removes the screen when it still lives, then takes the
    // stage down and deletes what was queued.
    template<typename Screen>
    void tearDownStage(QPointer<Screen> &screen)
    {
        if (screen)
            screen->FunRemove();
        screen = nullptr;
        tearDownStage();
    }
    void tearDownStage();
    // A service on loopback that recognises what was written, unscripted.
    [[nodiscard]] bool startService();
    // Takes the service down first, so that exchanges it never answered fail
    // at once, waits for them to end and restores the settings.
    void stopService();

    // Records each "FunUpData" and "FunExit" the screen dispatches in m_events.
    void recordEvents(DisplayObject *screen);
    // Adds the screen to the host layer and records its events.
    void host(DisplayObject *screen);
    // Hosts the screen and shows it with `args` (a card's data, nothing for a
    // drill), so an event it dispatches while showing is recorded too.
    template<typename Screen, typename... Args>
    Screen *showScreen(Screen *screen, Args &&...args)
    {
        host(screen);
        screen->FunShow(std::forward<Args>(args)...);
        return screen;
    }
    // A press and release at the object's centre.
    void tap(DisplayObject *object);
    // The same with the mouse moved there first.
    void moveAndTap(DisplayObject *object);
    // Taps the OK the card shows.
    void pressOk(DisplayObject *card);
    // The tip dialog shown last over the view; null when none is shown.
    static Face_Tips *shownTips(const DisplayObject *view);
    // Taps button `index` of the dialog.
    void pressTipsButton(Face_Tips *dialog, int index);
    // The text of the card's message field `name` ("txt_Score", ...);
    // "<missing>" when the card has no such field, so the test fails on it
    // rather than crashing.
    static QString messageText(const SymbolScreen *card, const QString &name);

    TestBackKey *m_key = nullptr;
    TestClock *m_clock = nullptr;
    std::unique_ptr<Stage> m_stage;
    std::unique_ptr<StandInService> m_service;
    QStringList m_events;
};
