#pragma once

#include "DivozOdedur/Show/CaptureController.h"

#include <QImage>
#include <QPointer>

class Face_WK_PictureApply_S;

// The white-out controller: hosts Face_WK_PictureApply_S over the cut-out
// picture and routes its events: another photograph, another question of the
// same photograph, or leaving with an upload.
class Show_WK_PictureApply : public CaptureController
{
    Q_OBJECT
public:
    Show_WK_PictureApply(const QImage &picture, RemoveFunction removePrevious, QObject *parent = nullptr);

    QPointer<Face_WK_PictureApply_S> sprite_PictureApply;

    // The events of the view that this controller handles.
    static const QStringList Doors;

protected:
    void FunOpen(const QString &door) override;
};
