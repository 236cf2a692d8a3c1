#pragma once

#include <QDateTime>
#include <QObject>

// Activation and deactivation of the application, the device clock that
// the time away is measured with, and quitting.
class AppState : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    static AppState *instance();
    static void setInstance(AppState *state);
    virtual QDateTime now() const { return QDateTime::currentDateTime(); }
    // Ends the application once the event loop has unwound.
    virtual void quit();

signals:
    void activated();
    void deactivated();
};

// Follows Qt's application state.
class QtAppState : public AppState
{
    Q_OBJECT
public:
    explicit QtAppState(QObject *parent = nullptr);

private:
    bool m_active = true;
};

// Test double with a clock that only moves when told.
class TestAppState : public AppState
{
    Q_OBJECT
public:
    using AppState::AppState;
    QDateTime now() const override { return m_now; }
    void setNow(const QDateTime &t) { m_now = t; }
    void advance(qint64 seconds) { m_now = m_now.addSecs(seconds); }
    void activate() { emit activated(); }
    void deactivate() { emit deactivated(); }
    void quit() override { ++m_quits; }
    int quitRequests() const { return m_quits; }

private:
    QDateTime m_now = QDateTime(QDate(2026, 1, 1), QTime(8, 0));
    int m_quits = 0;
};
