#pragma once

#include "Public/Face/SymbolScreen.h"

#include <QImage>

// PLACEHOLDER [CR]: the crop screen ("wk_PictureHandle_S"): waits under "加载图片..." for the photograph, then turn, zoom, pan, box and grey; dispatches "FunFinish" (bitmap_Cut holds the cut), "FunExit" and "FunHandleExam" (the registration batch filled from the pending pictures).
class Face_WK_PictureHandle_S : public SymbolScreen
{
    Q_OBJECT
public:
    explicit Face_WK_PictureHandle_S(DisplayObject *parent = nullptr);

    QImage bitmap_Cut;

    void FunShow();
    // The two decoded copies of one photograph.
    void FunShowOriginalPicture(const QImage &copy1, const QImage &copy2);
    void FunRemove();

};
