#pragma once

#include "Public/Show/ScreenController.h"
#include <QImage>

// PLACEHOLDER [CF]: the crop controller: hosts Face_WK_PictureHandle_S and routes its events.
class Show_WK_PictureHandle : public ScreenController
{
    Q_OBJECT
public:
    Show_WK_PictureHandle(RemoveFunction removePrevious, QObject *parent = nullptr);

    // Keeps both copies as the photograph's kept copies and shows them.
    void FunShowPicture(const QImage &copy1, const QImage &copy2);
};
