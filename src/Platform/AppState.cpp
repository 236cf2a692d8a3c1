/*
 * Creates the shared AppState on first use and turns Qt's application states into activated and
 * deactivated. The last state is remembered, so a move between two states that are both not
 * active, such as inactive to suspended, emits nothing.
 */
#include "Platform/AppState.h"

#include <QGuiApplication>
#include <QPointer>

namespace {
// Guarded: a test's replacement may die before it is unset.
QPointer<AppState> s_appState;
}

AppState *AppState::instance()
{
    if (!s_appState)
        s_appState = new QtAppState(QCoreApplication::instance());
    return s_appState;
}

void AppState::setInstance(AppState *state)
{
    s_appState = state;
}

QtAppState::QtAppState(QObject *parent)
    : AppState(parent)
{
    // Without a GUI application there is no state to follow: m_active stays true and neither
    // signal is raised.
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!app)
        return;
    m_active = QGuiApplication::applicationState() == Qt::ApplicationActive;
    connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        const bool active = state == Qt::ApplicationActive;
        if (active == m_active)
            return;
        m_active = active;
        if (active)
            emit activated();
        else
            emit deactivated();
    });
}

void AppState::quit()
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}
