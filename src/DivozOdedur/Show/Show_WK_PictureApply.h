#pragma once

#include "Public/Show/ScreenController.h"
#include <QImage>

// PLACEHOLDER [CF]: the white-out controller: hosts Face_WK_PictureApply_S over the cut-out and routes its events.
class Show_WK_PictureApply : public ScreenController
{
    Q_OBJECT
public:
    Show_WK_PictureApply(const QImage &picture, RemoveFunction removePrevious, QObject *parent = nullptr);
};
