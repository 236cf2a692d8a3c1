#include "Platform/BackKey.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>

namespace {
// Guarded: a test's replacement may die before it is unset.
QPointer<BackKey> s_backKey;
}

BackKey *BackKey::instance()
{
    if (!s_backKey)
        s_backKey = new QtBackKey(QCoreApplication::instance());
    return s_backKey;
}

void BackKey::setInstance(BackKey *key)
{
    s_backKey = key;
}

QtBackKey::QtBackKey(QObject *parent)
    : BackKey(parent)
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

bool QtBackKey::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type t = event->type();
    if (t != QEvent::KeyPress && t != QEvent::KeyRelease)
        return BackKey::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
#ifdef Q_OS_ANDROID
    const bool back = key->key() == Qt::Key_Back;
#else
    const bool back = key->key() == Qt::Key_Back || key->key() == Qt::Key_Escape;
#endif
    if (!back)
        return BackKey::eventFilter(watched, event);
    if (t == QEvent::KeyPress && !key->isAutoRepeat())
        emit pressed();
    // Both halves are eaten so the system never closes the window itself.
    return true;
}
