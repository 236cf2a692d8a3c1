#pragma once

#include "Public/Var/Var_Basic.h"

#include <QObject>
#include <QPointer>

class DisplayObject;
class ListenRunScreen;

// What the controllers of the two dictation runs share: the recordings the
// run set lacks loaded under the overlay while the screen the run was started
// from stays on show, the run screen shown, the screen left removed, and on
// the screen's "FunExit" the way back by the enter type. A controller serves
// one run; a derived constructor calls FunLoaderSound().
class ListenRunController : public QObject
{
    Q_OBJECT
public:
    int int_Enter_Type = 0;
    RemoveFunction fun_Remove;
    QPointer<ListenRunScreen> sprite_Run;

    // The remove function handed to the controller returned to.
    void FunRemove();

protected:
    ListenRunController(int enterType, RemoveFunction removePrevious, QObject *parent);

    // Shows the overlay, holds the back key and starts the loader.
    void FunLoaderSound();
    // Builds the pre-run loader with its one completion callback.
    virtual void FunLoad(Callback over);
    virtual ListenRunScreen *FunMakeScreen() = 0;

private:
    void FunLoaded();
    void FunShow();
    void FunExit();
    bool FunLeaving() const;
    RemoveFunction FunOwnRemove();

    // The screen on show when the run was asked for; the run starts only
    // over it.
    QPointer<DisplayObject> m_from;
    bool m_hadFrom = false;
    QPointer<QObject> m_next;
};
