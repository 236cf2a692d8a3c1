/*
 * Arms one capture, from a timer or from a countdown of shown screens; the next drawn frame then
 * renders the stage to a PNG and ends the event loop, with exit code 0 when the file was written
 * and 1 otherwise.
 */
#include "Platform/StageCapture.h"

#include "Platform/Stage.h"

#include <QCoreApplication>
#include <QImage>
#include <QTimer>

#include <cstdio>

StageCapture::StageCapture(Stage *stage, const QString &path, QObject *parent)
    : QObject(parent), m_stage(stage), m_path(path)
{
}

void StageCapture::afterMs(int ms)
{
    QTimer::singleShot(ms, this, &StageCapture::captureOnNextFrame);
}

void StageCapture::afterScreens(int count)
{
    m_screensLeft = count;
}

void StageCapture::onScreenShown()
{
    if (m_screensLeft > 0 && --m_screensLeft == 0)
        captureOnNextFrame();
}

void StageCapture::captureOnNextFrame()
{
    // Timer and countdown may both ask for the picture; the second request is dropped.
    if (m_armed)
        return;
    m_armed = true;
    connect(m_stage, &Stage::frameDrawn, this, &StageCapture::capture, Qt::SingleShotConnection);
}

void StageCapture::capture()
{
    const bool ok = m_stage->grab().save(m_path, "PNG");
    if (ok)
        std::fprintf(stdout, "quelva: stage written to %s\n", qPrintable(m_path));
    else
        std::fprintf(stderr, "quelva: cannot write %s\n", qPrintable(m_path));
    std::fflush(stdout);
    emit written(ok);
    QCoreApplication::exit(ok ? 0 : 1);
}
