#pragma once

#include <QObject>
#include <QString>

class Stage;

// Writes the stage as a PNG once a time has passed or a number of screens
// has gone on show, then quits: a look at any screen without a display.
class StageCapture : public QObject
{
    Q_OBJECT
public:
    StageCapture(Stage *stage, const QString &path, QObject *parent = nullptr);

    void afterMs(int ms);
    // Counts screen shows; the picture is taken on the next drawn frame.
    void afterScreens(int count);
    void onScreenShown();

signals:
    void written(bool ok);

private:
    void captureOnNextFrame();
    void capture();

    Stage *m_stage;
    QString m_path;
    int m_screensLeft = -1;
    bool m_armed = false;
};
