#include "Public/Net/CachedApiRequest.h"

#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Net.h"

#include <QPointer>

#include <utility>

CachedApiRequest::CachedApiRequest(int &flag, Callback success, Callback failure, QObject *context)
    : CachedApiRequest([&flag] { return &flag; }, std::move(success), std::move(failure), context)
{
}

CachedApiRequest::CachedApiRequest(LoadStateGate::FlagRef flag, Callback success, Callback failure,
                                     QObject *context)
    : ApiRequest({}, {}, context)
    , m_flag(std::move(flag))
    , m_success(std::move(success))
    , m_failure(std::move(failure))
    , m_generation(Var_Net::Net_Generation)
{
    // The base deletes the request later; a frame or a reply in between must
    // not reach the caller any more.
    if (context)
        connect(context, &QObject::destroyed, this, [this] { m_dropped = true; });
}

CachedApiRequest::~CachedApiRequest()
{
    releaseLoad();
}

void CachedApiRequest::releaseLoad()
{
    m_dropped = true;
    if (m_release)
        std::exchange(m_release, {})();
}

void CachedApiRequest::load()
{
    const int *flag = m_flag();
    if (!flag) {
        settle(false);
        return;
    }
    switch (*flag) {
    case LoadState::Loaded:
        succeedLoaded();
        break;
    case LoadState::NotLoaded:
        sendLoad();
        break;
    default:
        waitLoad();
        break;
    }
}

void CachedApiRequest::sendLoad()
{
    int *flag = m_flag();
    if (!flag) {
        settle(false);
        return;
    }
    *flag = LoadState::Loading;
    sendWith(
        [this] {
            int *flag = m_flag();
            if (flag)
                *flag = LoadState::Loaded;
            settle(flag != nullptr);
        },
        [this] {
            if (int *flag = m_flag())
                *flag = LoadState::NotLoaded;
            settle(false);
        });
}

void CachedApiRequest::waitLoad()
{
    // The gate owns the flag from here: it sets 1 before it hands us the
    // send, and 2 or 0 through done and failed.
    QPointer<CachedApiRequest> self(this);
    LoadStateGate::run(this,
        m_flag,
        [self](Callback done, Callback failed) {
            if (!self) {
                failed();
                return;
            }
            self->sendWith(std::move(done), std::move(failed));
        },
        [self] {
            if (self)
                self->settle(true);
        },
        [self] {
            if (self)
                self->settle(false);
        });
}

bool CachedApiRequest::stale() const
{
    return m_generation != Var_Net::Net_Generation;
}

void CachedApiRequest::dropStale()
{
    // The flag is the newer sign-in's now: neither released nor settled.
    m_release = nullptr;
    settle(false);
}

void CachedApiRequest::succeedLoaded()
{
    settle(true);
}

void CachedApiRequest::sendWith(Callback loaded, Callback failed)
{
    m_release = failed;
    // The base copies the reply, then calls fun_Success; its failure calls
    // fun_Failure. Both move the flag before the caller hears of it.
    fun_Success = [this, loaded = std::move(loaded)] {
        m_release = nullptr;
        loaded();
    };
    fun_Failure = [this, failed = std::move(failed)] {
        m_release = nullptr;
        failed();
    };
    send();
}

void CachedApiRequest::settle(bool ok)
{
    if (m_dropped)
        return;
    deleteLater();
    const Callback &callback = ok ? m_success : m_failure;
    if (callback)
        callback();
}
