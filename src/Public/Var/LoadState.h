#pragma once

#include "Public/Var/Var_Basic.h"

#include <QObject>

#include <functional>


// The three-state flag of a data set loaded once per sign-in.
namespace LoadState {
enum : int { NotLoaded = 0, Loading = 1, Loaded = 2 };
}

// Runs the load-once rule over one flag: in state 0 it marks the flag
// loading and sends; in state 2 it succeeds at once; in state 1 it waits
// frame by frame for the other caller's request to settle. The wait is
// bounded (a stuck flag would otherwise keep an overlay up for ever): past
// the bound on the Clock it fails as a time-out. Deletes itself when done.
class LoadStateGate : public QObject
{
    Q_OBJECT
public:
    // send(done, failed) sends the request; the caller's done/failed copy
    // the reply and must be called exactly once.
    using Sender = std::function<void(Callback done, Callback failed)>;
    // Where the flag stands now, looked up at every use; null once the data
    // set it belongs to is gone, which ends the load as a failure.
    using FlagRef = std::function<int *()>;

    static void run(int &flag, Sender send, Callback onSuccess, Callback onFailure);
    // The same, ending with `owner` when that goes first.
    static void run(QObject *owner, int &flag, Sender send, Callback onSuccess, Callback onFailure);
    static void run(QObject *owner, FlagRef flag, Sender send, Callback onSuccess, Callback onFailure);
    // How long state 1 is waited for before giving up; derived from the
    // request time-out.
    static int waitBoundMs();

private:
    LoadStateGate(FlagRef flag, Sender send, Callback onSuccess, Callback onFailure);
    void start();
    void sendNow();
    void onSettled();
    void finish(bool ok);

    FlagRef m_flag;
    Sender m_send;
    Callback m_success;
    Callback m_failure;
};
