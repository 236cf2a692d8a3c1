#pragma once

#include "Public/Face/SymbolScreen.h"

#include <QPointer>

class MovieClip;

// The catalogue's subscription popup ("face_AddExercise"): the exercise's
// description and the choice of rate, daily or weekly (weekly unless the
// pupil taps daily), over a backdrop as high as the screen. It only reports:
// "FunAddExercise" (confirmed; the rate in int_AddExercise_Rate) or
// "FunExit" (cancelled, also by the back key, which it takes on show). The
// owner removes it and takes the back key again.
class Face_HP_AddExercise : public SymbolScreen
{
    Q_OBJECT
public:
    static constexpr int Daily = 0;
    static constexpr int Weekly = 1;

    explicit Face_HP_AddExercise(DisplayObject *parent = nullptr);

    // The catalogue entry shown.
    int int_AddExercise_Num = -1;
    // 0 daily, 1 weekly
    int int_AddExercise_Rate = Weekly;
    QPointer<DisplayObject> sprite_AddExercise;

    void FunShow(int index);
    void FunRemove();

private:
    void FunChooseRate(int rate);
};
