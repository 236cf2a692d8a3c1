#pragma once

#include <QByteArray>
#include <QPointF>
#include <QPointer>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class DisplayObject;
class Face_Start;
class QTemporaryDir;
class Stage;
class StandInService;
class TestProtectedStore;
class TextField;
class Varnek_Phone;

// For tests that drive the shell from its start screen: a fresh storage
// folder, secrets in memory, a stand-in service the settings point at, and
// the stage with the shell on it. A test class inherits it next to QObject.
class ShellFixture
{
protected:
    ShellFixture();
    // A test stopped half-way must not leave its store installed.
    ~ShellFixture();

    // The storage folder, the store and the service; false when one is not
    // there. Without secretsInMemory the platform's own store stays.
    [[nodiscard]] bool setUp(int timeoutMs, bool secretsInMemory = true);
    // A new stage, 30 frames a second, with a new shell on it. The shell's
    // constructor clears some flags; beforeAdding runs after it, before the
    // shell is on the stage.
    Varnek_Phone *place(int systemType = 1, QSize device = QSize(360, 640),
                        const std::function<void()> &beforeAdding = {});
    // The start screen shows within five time-outs: it waits for the
    // remembered secrets, read on the event loop.
    [[nodiscard]] bool waitForStart() const;
    // The stage's window shown and active, so that input fields take focus.
    [[nodiscard]] bool activate();
    // Every request out has completed: the transport switched the back key
    // on again.
    void waitIdle() const;
    // The stage and what it left to delete, so nothing of it outlives a test.
    void closeStage();
    // Undoes setUp() and place() and brings the committed settings back.
    void tearDown();

    // A press and release at the object's centre with that pointer.
    void tap(DisplayObject *object, int pointerId = 1);
    // The same at a point in the object's own units.
    void tap(DisplayObject *object, QPointF local, int pointerId = 1);
    // A tap on the field, then the wait until it has the focus.
    void focus(TextField *field);
    // The field focused and its text typed anew, with the focus left there.
    void retype(TextField *field, const QString &text);
    // No account remembered, none signed in with a third party's login.
    static void forgetAccounts();

    Face_Start *startScreen() const;
    QString storageFile(const QString &name) const;
    // The remembered accounts' file as written; empty when there is none.
    QByteArray readAccounts() const;

    std::unique_ptr<StandInService> m_service;
    std::unique_ptr<Stage> m_stage;
    QPointer<Varnek_Phone> m_phone;
    TestProtectedStore *m_store = nullptr;

private:
    int m_timeoutMs = 0;
    std::unique_ptr<QTemporaryDir> m_dir;
};
