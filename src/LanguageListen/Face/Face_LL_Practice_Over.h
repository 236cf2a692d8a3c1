#pragma once

#include "LanguageListen/PracticeOverData.h"
#include "Public/Face/SymbolScreen.h"

// The practice's report card ("成绩单"), laid over the practice screen. Its
// OK button uploads the result to the upload of the run's origin; once that
// has answered it dispatches "FunExit". Given no item it dispatches
// "FunExit" as the last step of being shown, without an upload.
class Face_LL_Practice_Over : public SymbolScreen
{
    Q_OBJECT
public:
    explicit Face_LL_Practice_Over(DisplayObject *parent = nullptr);
    ~Face_LL_Practice_Over() override;

    void FunShow(const PracticeOverData &data);
    void FunRemove();
};
