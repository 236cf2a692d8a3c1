// The load-once rule of the data sets cached per sign-in, and the flags.
#include "Face_Public.h"
#include "Platform/Clock.h"
#include "Platform/Stage.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Net.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <memory>

namespace {
// A request whose completion the test decides.
struct FakeRequest
{
    // Stays 0 when the gate answers or waits without sending, which several tests rely on.
    int sent = 0;
    Callback done;
    Callback failed;
    // The returned function keeps a pointer to this object, so the request must stay in place for
    // as long as the gate may call it. Sending only stores the gate's callbacks; nothing completes
    // until the test calls done() or failed().
    LoadStateGate::Sender sender()
    {
        return [this](Callback d, Callback f) {
            ++sent;
            done = std::move(d);
            failed = std::move(f);
        };
    }
};
}

class TestLoadState : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        using TestSupport::Device;
        // The clock is kept so that a test can move time forward itself instead of waiting for it.
        m_clock = TestSupport::setUpDevices(Device::Settings | Device::BackKey | Device::AppState | Device::Clock).clock;
    }
    void init()
    {
        m_stage = std::make_unique<Stage>(QSize(360, 480), 30);
        m_shell = new Face_Public(1, [](RemoveFunction) {});
        m_stage->root()->addChild(m_shell);
        // Every test starts unloaded; a state left by the one before would change which path the
        // gate takes.
        m_flag = LoadState::NotLoaded;
    }
    void cleanup()
    {
        // Stepping the clock also ends the shell's wait for the keyring, and
        // the start then asks for the version: end that exchange here.
        QVERIFY(TestSupport::endExchanges(5000));
        m_stage.reset();
        TestSupport::flushDeletes();
    }

    void loadedSucceedsAtOnce()
    {
        m_flag = LoadState::Loaded;
        FakeRequest req;
        bool ok = false;
        // A loaded flag must not lead to a failure, so that callback fails the test outright.
        LoadStateGate::run(m_flag, req.sender(), [&ok] { ok = true; }, [] { QFAIL("failure"); });
        QVERIFY(ok); // within the call
        QCOMPARE(req.sent, 0);
    }

    void notLoadedSendsAndStores()
    {
        FakeRequest req;
        int ok = 0;
        LoadStateGate::run(m_flag, req.sender(), [&ok] { ++ok; }, [] {});
        QCOMPARE(req.sent, 1);
        // The gate marks the flag when it sends, before any reply, so a second caller can see that
        // a request is under way.
        QCOMPARE(m_flag, int(LoadState::Loading));
        // This is the gate's callback, not the caller's: it first stores the result in the flag
        // and the caller's own callback counts through it.
        req.done();
        QCOMPARE(m_flag, int(LoadState::Loaded));
        QCOMPARE(ok, 1);
    }

    void failureResetsFlag()
    {
        FakeRequest req;
        int failed = 0;
        LoadStateGate::run(m_flag, req.sender(), [] {}, [&failed] { ++failed; });
        req.failed();
        // Back to NotLoaded and not left at Loading, so the next call sends again.
        QCOMPARE(m_flag, int(LoadState::NotLoaded));
        QCOMPARE(failed, 1);
    }

    void secondCallerWaitsForFirst()
    {
        FakeRequest first, second;
        int firstOk = 0, secondOk = 0;
        LoadStateGate::run(m_flag, first.sender(), [&firstOk] { ++firstOk; }, [] {});
        LoadStateGate::run(m_flag, second.sender(), [&secondOk] { ++secondOk; }, [] {});
        // Frames alone do not release the waiter while the flag stays at Loading.
        TestSupport::frames(m_stage.get(), 3);
        QCOMPARE(secondOk, 0);
        first.done();
        QCOMPARE(secondOk, 0); // only on the next frame
        TestSupport::frames(m_stage.get());
        QCOMPARE(secondOk, 1);
        QCOMPARE(firstOk, 1);
        // One request served both callers.
        QCOMPARE(second.sent, 0);
    }

    void waiterSendsItselfAfterFirstFails()
    {
        FakeRequest first, second;
        int firstFailed = 0, secondOk = 0;
        LoadStateGate::run(m_flag, first.sender(), [] {}, [&firstFailed] { ++firstFailed; });
        LoadStateGate::run(m_flag, second.sender(), [&secondOk] { ++secondOk; }, [] {});
        first.failed();
        QCOMPARE(firstFailed, 1);
        // On this frame the waiter finds NotLoaded and takes over as the sender, which sets the
        // flag to Loading again.
        TestSupport::frames(m_stage.get());
        QCOMPARE(second.sent, 1);
        QCOMPARE(m_flag, int(LoadState::Loading));
        second.done();
        QCOMPARE(secondOk, 1);
    }

    void stuckFlagEndsAsTimeOut()
    {
        FakeRequest first, second;
        int secondFailed = 0;
        LoadStateGate::run(m_flag, first.sender(), [] {}, [] {});
        LoadStateGate::run(m_flag, second.sender(), [] {}, [&secondFailed] { ++secondFailed; });
        // The first request never completes (its reply was ignored).
        TestSupport::frames(m_stage.get());
        // One millisecond short of the bound, the waiter must still be waiting even though a frame
        // passes.
        m_clock->advance(LoadStateGate::waitBoundMs() - 1);
        TestSupport::frames(m_stage.get());
        QCOMPARE(secondFailed, 0);
        // The last millisecond reaches the bound, and the failure arrives within advance() itself,
        // without another frame.
        m_clock->advance(1);
        QCOMPARE(secondFailed, 1);
        QCOMPARE(Var_Basic::Net_Failure_Type, 4);
        QCOMPARE(second.sent, 0);
        // The first request ends at last, and its gate with it.
        first.failed();
    }

    void varNetResetsEveryFlag()
    {
        Var_Net::Net_HomePage_Success = 2;
        Var_Net::Net_M_Feedback_Success = 1;
        Var_Net::Net_Class_Success = 2;
        // Constructing the object is what resets the static flags; the variable itself is not
        // used. The flags start at both 1 and 2, so neither value may survive.
        Var_Net flags;
        QCOMPARE(Var_Net::Net_HomePage_Success, 0);
        QCOMPARE(Var_Net::Net_M_Feedback_Success, 0);
        QCOMPARE(Var_Net::Net_Class_Success, 0);
    }

private:
    TestClock *m_clock = nullptr;
    std::unique_ptr<Stage> m_stage;
    Face_Public *m_shell = nullptr;
    // Plays the part of one of the static int flags in Var_Net. It is a member and not a local
    // because a waiting gate reads it again on later frames.
    int m_flag = 0;
};

QUELVA_TEST_MAIN(TestLoadState)
#include "tst_loadstate.moc"
