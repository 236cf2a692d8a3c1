#pragma once

#include "Language/Face/Face_L_HandWriting.h"

// The dictation practice's writing pad ("ll_HandWriting"): the drills' pad
// over the dictation's own symbol, written with the pen the practice gives.
class Face_LL_HandWriting : public Face_L_HandWriting
{
    Q_OBJECT
public:
    explicit Face_LL_HandWriting(DisplayObject *parent = nullptr);
};
