#pragma once

#include "Public/Show/ScreenController.h"

#include <QPointer>

// The one-key runner, built at the start of a run and again each time an
// entry is done, with the remove function of the screen on show: it ends the
// run on the overview after the last entry, or fetches every entry not yet
// loaded or loading (each under its own LoadState, questions not yet passed
// only) and opens the current one under "获取题目..." once it is loaded.
//
// An entry's reply outlives the runner that asked for it; it opens its entry
// only through the runner built last, and only once. A failed current entry
// ends the run on the overview; any other failed entry is asked for again by
// the next runner.
class Show_WK_KeyToExercise : public ScreenController
{
    Q_OBJECT
public:
    Show_WK_KeyToExercise(RemoveFunction removePrevious, QObject *parent = nullptr);

    // The runner built last; null once it has opened its entry or ended.
    static QPointer<Show_WK_KeyToExercise> sprite_Last;
    // A new run list was written: replies asked for the old one are dropped.
    static void FunNewRun();

private:
    void FunLoad(int entry);
    // An entry's reply, for the runner built last.
    static void FunLoaded(int entry);
    static void FunFailed(int entry);
    void FunOpenEntry(int entry);
    void FunEnd();
    // Hands the screen on show over to what follows, once.
    RemoveFunction FunHandOn();

    bool m_done = false;
};
