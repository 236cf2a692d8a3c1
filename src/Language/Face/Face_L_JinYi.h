#pragma once

#include "Language/Face/WordPairDrill.h"

// The synonym drill of exercise type 5 ("language_JinYi", titled "近义词练习").
class Face_L_JinYi : public WordPairDrill
{
    Q_OBJECT
public:
    explicit Face_L_JinYi(DisplayObject *parent = nullptr);
};
