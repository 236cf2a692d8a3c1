#pragma once

#include "Language/Face/WordPairDrill.h"

// The antonym drill of exercise type 4 ("language_FanYi", titled "反义词练习").
class Face_L_FanYi : public WordPairDrill
{
    Q_OBJECT
public:
    explicit Face_L_FanYi(DisplayObject *parent = nullptr);
};
