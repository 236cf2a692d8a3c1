#pragma once

#include "Language/Face/WordPairCard.h"

// The antonym drill's report card ("language_FanYi_Over").
class Face_L_FanYi_Over : public WordPairCard
{
    Q_OBJECT
public:
    explicit Face_L_FanYi_Over(DisplayObject *parent = nullptr);
};
