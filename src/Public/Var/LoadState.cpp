/*
 * Lets several callers share one load: whoever finds the flag not loaded sends the request, and
 * whoever finds it loading waits for it to settle. The run overloads funnel into one that builds a
 * gate on the heap; start, sendNow and onSettled then branch on the flag, and finish reports the
 * outcome and schedules the gate's deletion. The flag is looked up afresh at each step, because it
 * can vanish in between.
 */
#include "Public/Var/LoadState.h"

#include "Platform/BoundedWait.h"
#include "Platform/DisplayObject.h"
#include "Public/Face/Face_Parents.h"
#include "common/Settings.h"

#include <QPointer>

void LoadStateGate::run(int &flag, Sender send, Callback onSuccess, Callback onFailure)
{
    run(nullptr, flag, std::move(send), std::move(onSuccess), std::move(onFailure));
}

void LoadStateGate::run(QObject *owner, int &flag, Sender send, Callback onSuccess, Callback onFailure)
{
    // The flag is captured by reference, so the int must outlive the gate; one inside an object
    // that may be deleted needs the FlagRef overload.
    run(owner, [&flag] { return &flag; }, std::move(send), std::move(onSuccess), std::move(onFailure));
}

void LoadStateGate::run(QObject *owner, FlagRef flag, Sender send, Callback onSuccess, Callback onFailure)
{
    auto *gate = new LoadStateGate(std::move(flag), std::move(send), std::move(onSuccess), std::move(onFailure));
    gate->setParent(owner);
    gate->start();
}

int LoadStateGate::waitBoundMs()
{
    // One full request time-out plus a second of slack for the reply to be stored.
    return Settings::current().requestTimeoutMs + 1000;
}

LoadStateGate::LoadStateGate(FlagRef flag, Sender send, Callback onSuccess, Callback onFailure)
    : m_flag(std::move(flag)), m_send(std::move(send)), m_success(std::move(onSuccess)), m_failure(std::move(onFailure))
{
}

void LoadStateGate::start()
{
    const int *flag = m_flag();
    if (!flag) {
        finish(false);
        return;
    }
    if (*flag == LoadState::Loaded) {
        finish(true);
        return;
    }
    if (*flag == LoadState::NotLoaded) {
        sendNow();
        return;
    }
    DisplayObject *root = Face_Parents::sprite_Parents;
    if (!root) {
        Var_Basic::Net_Failure_Type = NetFailure::TimeOut;
        finish(false);
        return;
    }
    // A restart throws the root away; nobody is left to call back then.
    connect(root, &QObject::destroyed, this, &QObject::deleteLater);
    // Waiting stops once the flag is gone or leaves Loading, or at the bound. The bool is ignored
    // because onSettled reads the flag itself.
    BoundedWait::start(this, root, waitBoundMs(), [this] {
        const int *flag = m_flag();
        return !flag || *flag != LoadState::Loading;
    }, [this](bool) { onSettled(); });
}

void LoadStateGate::sendNow()
{
    int *flag = m_flag();
    if (!flag) {
        finish(false);
        return;
    }
    *flag = LoadState::Loading;
    QPointer<LoadStateGate> self(this);
    m_send(
        [self] {
            if (!self)
                return;
            int *flag = self->m_flag();
            if (flag)
                *flag = LoadState::Loaded;
            self->finish(flag != nullptr);
        },
        [self] {
            if (!self)
                return;
            if (int *flag = self->m_flag())
                *flag = LoadState::NotLoaded;
            self->finish(false);
        });
}

void LoadStateGate::onSettled()
{
    const int *flag = m_flag();
    if (!flag) {
        finish(false);
    } else if (*flag == LoadState::Loaded) {
        finish(true);
    } else if (*flag == LoadState::NotLoaded) {
        // The other caller's request failed and reset the flag, so this gate takes over and sends
        // its own.
        sendNow();
    } else {
        Var_Basic::Net_Failure_Type = NetFailure::TimeOut;
        finish(false);
    }
}

void LoadStateGate::finish(bool ok)
{
    // Moved into a local, so the callable stays alive while it runs even if it destroys the gate.
    Callback cb = ok ? std::move(m_success) : std::move(m_failure);
    deleteLater();
    if (cb)
        cb();
}
