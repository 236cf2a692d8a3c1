#pragma once

#include <QObject>

// The hardware back key. Escape stands in for it on a desktop and
// Qt::Key_Back is the key itself on Android. The system's own action for the
// key is always suppressed.
class BackKey : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    static BackKey *instance();
    // Installs a replacement (tests); the previous one is not deleted.
    static void setInstance(BackKey *key);

signals:
    void pressed();
};

// Listens to the application's key presses.
class QtBackKey : public BackKey
{
    Q_OBJECT
public:
    explicit QtBackKey(QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Test double: press() raises the key.
class TestBackKey : public BackKey
{
    Q_OBJECT
public:
    using BackKey::BackKey;
    void press() { emit pressed(); }
};
