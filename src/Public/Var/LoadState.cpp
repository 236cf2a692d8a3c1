#include "Public/Var/LoadState.h"

#include "Platform/DisplayObject.h"
#include "Public/Face/Face_Parents.h"
#include "common/Settings.h"

#include <QtMath>

void LoadStateGate::run(int &flag, Sender send, Callback onSuccess, Callback onFailure)
{
    run(nullptr, flag, std::move(send), std::move(onSuccess), std::move(onFailure));
}

void LoadStateGate::run(QObject *owner, int &flag, Sender send, Callback onSuccess, Callback onFailure)
{
    run(owner, [&flag] { return &flag; }, std::move(send), std::move(onSuccess), std::move(onFailure));
}

void LoadStateGate::run(QObject *owner, FlagRef flag, Sender send, Callback onSuccess, Callback onFailure)
{
    auto *gate = new LoadStateGate(std::move(flag), std::move(send), std::move(onSuccess), std::move(onFailure));
    gate->setParent(owner);
    gate->start();
}

int LoadStateGate::waitBoundFrames()
{
    const Settings &s = Settings::current();
    // One full request time-out plus a second of slack for the reply to be stored.
    return qCeil((s.requestTimeoutMs + 1000) / 1000.0 * s.frameRate);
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
    m_frameSource = root;
    // A restart throws the root away; nobody is left to call back then.
    connect(root, &QObject::destroyed, this, &QObject::deleteLater);
    m_frameListener = root->addEventListener(EventType::EnterFrame, [this](Event &) { onFrame(); }, this);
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

void LoadStateGate::onFrame()
{
    const int *flag = m_flag();
    if (flag && *flag == LoadState::Loading && ++m_framesWaited < waitBoundFrames())
        return;
    if (m_frameSource)
        m_frameSource->removeEventListener(m_frameListener);
    m_frameListener = 0;
    if (!flag) {
        finish(false);
    } else if (*flag == LoadState::Loaded) {
        finish(true);
    } else if (*flag == LoadState::NotLoaded) {
        sendNow();
    } else {
        Var_Basic::Net_Failure_Type = NetFailure::TimeOut;
        finish(false);
    }
}

void LoadStateGate::finish(bool ok)
{
    Callback cb = ok ? std::move(m_success) : std::move(m_failure);
    deleteLater();
    if (cb)
        cb();
}
