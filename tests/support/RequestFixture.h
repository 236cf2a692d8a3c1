#pragma once

#include "Platform/Stage.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Var/Var_Basic.h"
#include "Public/Var/Var_Net.h"
#include "common/Settings.h"
#include "standin/StandInService.h"
#include "support/TestSupport.h"

#include <QList>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <memory>
#include <utility>

// For tests that build request objects themselves, with no shell: a
// stand-in service, the requests a test started and what their callbacks
// saw, and a stage for requests that show their waits and tips. A test class
// inherits it next to QObject, with its own Outcome.
template<typename Outcome>
class RequestFixture
{
protected:
    // The service the settings and the API address point at; with `demo`,
    // what no script answers comes from the demo data set.
    [[nodiscard]] bool setUp(int timeoutMs, bool demo = false)
    {
        m_timeoutMs = timeoutMs;
        m_service = TestSupport::startService(timeoutMs, demo);
        return m_service != nullptr;
    }
    // A stage holding the root view, with no frame timer: the tests step
    // the frames that the waits look at. False when the root view is missing.
    [[nodiscard]] bool setUpStage()
    {
        m_stage = std::make_unique<Stage>(QSize(360, 480), 0);
        new Face_Parents(m_stage->root());
        return Face_Parents::sprite_Parents != nullptr;
    }
    // Signed in here alone with `session`, no failure kept from a test
    // before, and every load flag cleared.
    static void signIn(const QString &session)
    {
        Var_Basic::User_HasLoader_InOtherPlace = 0;
        Var_Basic::Net_Failure_Type = 0;
        Var_Basic::User_Session = session;
        Var_Net flags;
    }
    // A request the test starts, watched by waitEnded().
    template<typename Request, typename... Args>
    Request *start(Args &&...args)
    {
        auto *request = new Request(std::forward<Args>(args)...);
        m_requests.append(request);
        return request;
    }
    // Every exchange started so far has been answered, so the service has
    // recorded whatever was sent. A recording a list load fetched ends within
    // the media bound, not the request's: the stand-in makes it with
    // external programs, which a busy machine can make slow.
    [[nodiscard]] bool allAnswered()
    {
        return TestSupport::endExchanges(m_timeoutMs * 10 + Settings::current().mediaTimeoutMs);
    }
    QList<RecordedRequest> sent(const QString &tag) const { return m_service->requests(tag); }
    // Kept until tearDown(), as a callback may run until then.
    Outcome *outcome()
    {
        m_outcomes.append(std::make_shared<Outcome>());
        return m_outcomes.last().get();
    }
    // Every request in m_requests ends within its time-out, so that none
    // calls into the next test; false when one is still there.
    [[nodiscard]] bool waitEnded(int timeoutMs)
    {
        const QList<QPointer<QObject>> requests = std::exchange(m_requests, {});
        const auto ended = [](const QPointer<QObject> &request) { return request.isNull(); };
        return QTest::qWaitFor([&] { return std::all_of(requests.cbegin(), requests.cend(), ended); },
                               timeoutMs);
    }
    // What deleted itself late, the stage, the service and what was still
    // out, the outcomes, then the committed settings again.
    void tearDown()
    {
        TestSupport::flushDeletes();
        if (m_stage) {
            m_stage.reset();
            TestSupport::flushDeletes();
        }
        m_service.reset();
        if (!TestSupport::endExchanges(m_timeoutMs * 5))
            qWarning("an exchange was still out after the test");
        m_outcomes.clear();
        TestSupport::useCommittedSettings();
    }

    std::unique_ptr<StandInService> m_service;
    std::unique_ptr<Stage> m_stage; // from setUpStage()
    QList<QPointer<QObject>> m_requests;

private:
    QList<std::shared_ptr<Outcome>> m_outcomes;
    int m_timeoutMs = 0;
};
