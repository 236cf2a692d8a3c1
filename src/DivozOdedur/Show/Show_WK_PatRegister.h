#pragma once

#include "Public/Show/ScreenController.h"

#include <QByteArray>
#include <QImage>
#include <QPointer>

#include <utility>

class PictureSource;

class Show_WK_PictureHandle;

// Gets a photograph from the picture source (the camera, else a file) and
// hands it, decoded twice, to the crop controller that it builds as soon as
// the photograph is taken. A cancel changes nothing: the screen on show stays
// in use. It touches the screen before in no other way than passing its
// remove function on, and goes once the photograph is handed over or the
// source was cancelled. While one waits for the source, another asks for
// nothing.
class Show_WK_PatRegister : public ScreenController
{
    Q_OBJECT
public:
    Show_WK_PatRegister(RemoveFunction removePrevious, QObject *parent = nullptr);

    // Both copies of the photograph's bytes at their own pixel size; null
    // pictures when they cannot be decoded.
    static std::pair<QImage, QImage> FunDecode(const QByteArray &bytes);

private:
    void FunTaken();
    void FunDelivered(const QByteArray &bytes);
    void FunEnd();

    QPointer<PictureSource> m_source;
    QPointer<Show_WK_PictureHandle> m_crop;
};
