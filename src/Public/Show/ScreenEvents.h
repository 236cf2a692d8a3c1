#pragma once

#include <QObject>

// Tells observers outside the screens (the stage capture) that a screen
// view went on show.
class ScreenEvents : public QObject
{
    Q_OBJECT
public:
    static ScreenEvents *instance();

signals:
    void screenShown();

private:
    using QObject::QObject;
};
