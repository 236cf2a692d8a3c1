#pragma once

#include "LanguageListen/Face/ListenRunScreen.h"

// The handwriting practice over the run set ("ll_Practice").
class Face_LL_Practice : public ListenRunScreen
{
    Q_OBJECT
public:
    explicit Face_LL_Practice(DisplayObject *parent = nullptr);
    ~Face_LL_Practice() override;

    void FunShow(int enterType) override;
    void FunRemove() override;
};
