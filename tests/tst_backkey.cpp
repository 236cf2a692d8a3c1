// The back-key dispatcher: one handler, the request switch, other system types.
#include "Platform/BackKey.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Var/Var_Basic.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

// The tests act on static members, which outlive a test function, so init() has to put them back
// before the next one runs.
class TestBackKeyDispatch : public QObject
{
    Q_OBJECT

private slots:
    // One key source serves the whole run, and the tests raise the key by calling its press().
    void initTestCase() { m_key = TestSupport::installBackKey(); }
    void init()
    {
        // Type 1 is the system on which the tests expect the key to be heard; iosIgnoresTheKey
        // overrides it with 2 and 3.
        Var_Basic::System_Type = 1;
        Var_Basic::System_Android_Back = nullptr;
        Ass_Android_Back::int_Android_Status = 0;
    }

    // A handler alone is not enough: the press before FunRegister() leaves calls at 0. The same
    // handler, not passed in again, then gets the next press.
    void offUntilRegistered()
    {
        int calls = 0;
        Ass_Android_Back::FunAss([&calls] { ++calls; });
        m_key->press();
        QCOMPARE(calls, 0);
        Ass_Android_Back::FunRegister();
        m_key->press();
        QCOMPARE(calls, 1);
    }

    void noHandler()
    {
        Ass_Android_Back::FunRegister();
        m_key->press(); // nothing registered: nothing happens, nothing crashes
        QCOMPARE(Ass_Android_Back::int_Android_Status, 1);
    }

    // A second FunAss() replaces the first handler instead of stacking on it, so one press logs
    // "dialog" alone.
    void oneHandlerAtATime()
    {
        QStringList log;
        Ass_Android_Back::FunRegister();
        Ass_Android_Back::FunAss([&log] { log << QStringLiteral("screen"); });
        Ass_Android_Back::FunAss([&log] { log << QStringLiteral("dialog"); });
        m_key->press();
        QCOMPARE(log, QStringList{QStringLiteral("dialog")});
    }

    // The dialog's handler replaces itself while it is running. It keeps its own copy of
    // screenExit, so the first press logs "dialog" and hands over, and the second logs "screen".
    void dialogClosedGivesKeyBackToOwner()
    {
        QStringList log;
        Ass_Android_Back::FunRegister();
        Callback screenExit = [&log] { log << QStringLiteral("screen"); };
        Ass_Android_Back::FunAss(screenExit);
        // The dialog's handler closes it, and the owner takes the key again.
        Ass_Android_Back::FunAss([&log, screenExit] {
            log << QStringLiteral("dialog");
            Ass_Android_Back::FunAss(screenExit);
        });
        m_key->press();
        m_key->press();
        QCOMPARE(log, (QStringList{QStringLiteral("dialog"), QStringLiteral("screen")}));
    }

    // Switching off keeps the handler: it is not given again, yet the press after the second
    // FunRegister() reaches it.
    void switchedOffWhileRequestOut()
    {
        int calls = 0;
        Ass_Android_Back::FunRegister();
        Ass_Android_Back::FunAss([&calls] { ++calls; });
        Ass_Android_Back::FunRemove(); // a request goes out
        m_key->press();
        QCOMPARE(calls, 0);
        Ass_Android_Back::FunRegister(); // its reply is handled
        QCOMPARE(calls, 0); // the lost press is not replayed
        m_key->press();
        QCOMPARE(calls, 1);
    }

    // If each FunRegister() added a listener, this single press would count 2.
    void registerTwiceListensOnce()
    {
        int calls = 0;
        Ass_Android_Back::FunRegister();
        Ass_Android_Back::FunRegister();
        Ass_Android_Back::FunAss([&calls] { ++calls; });
        m_key->press();
        QCOMPARE(calls, 1);
    }

    void iosIgnoresTheKey_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("iOS phone") << 2;
        QTest::newRow("iOS tablet") << 3;
    }
    void iosIgnoresTheKey()
    {
        QFETCH(int, type);
        Var_Basic::System_Type = type;
        int calls = 0;
        // The handler is set and the switch moved both ways, so a press that got through would be
        // counted. The status has to stay at the 0 that init() gave it.
        Ass_Android_Back::FunAss([&calls] { ++calls; });
        Ass_Android_Back::FunRegister();
        Ass_Android_Back::FunRemove();
        Ass_Android_Back::FunRegister();
        QCOMPARE(Ass_Android_Back::int_Android_Status, 0);
        m_key->press();
        QCOMPARE(calls, 0);
    }

    void escapeIsTheBackKeyOnDesktop()
    {
        // The real key source: Escape is consumed and raised as the back key.
        QtBackKey key;
        QSignalSpy spy(&key, &BackKey::pressed);
        QWidget target;
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QVERIFY(QCoreApplication::sendEvent(&target, &esc));
        QCOMPARE(spy.count(), 1);
        // A second key shows that the count follows Escape and not just any key press: it stays at
        // 1.
        QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
        QCoreApplication::sendEvent(&target, &other);
        QCOMPARE(spy.count(), 1);
    }

private:
    TestBackKey *m_key = nullptr;
};

QUELVA_TEST_MAIN(TestBackKeyDispatch)
#include "tst_backkey.moc"
