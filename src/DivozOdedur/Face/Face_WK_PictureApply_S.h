#pragma once

#include "Public/Face/SymbolScreen.h"

#include <QImage>

// PLACEHOLDER [WO]: the white-out screen ("wk_PictureApply_S") over one cut-out picture; saves it among the pending pictures (counting rule) and dispatches "FunContinue", "FunContinueOld", "FunHandleExam" (batch filled) or "FunExit".
class Face_WK_PictureApply_S : public SymbolScreen
{
    Q_OBJECT
public:
    explicit Face_WK_PictureApply_S(DisplayObject *parent = nullptr);

    // 1 once the picture is among the pending pictures (the last one).
    int int_HasAss_Pat = 0;

    void FunShow(const QImage &picture);
    void FunRemove();

};
