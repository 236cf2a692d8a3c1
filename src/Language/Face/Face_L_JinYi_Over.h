#pragma once

#include "Language/Face/WordPairCard.h"

// The synonym drill's report card ("language_JinYi_Over").
class Face_L_JinYi_Over : public WordPairCard
{
    Q_OBJECT
public:
    explicit Face_L_JinYi_Over(DisplayObject *parent = nullptr);
};
