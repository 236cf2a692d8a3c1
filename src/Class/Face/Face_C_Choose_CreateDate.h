#pragma once

#include "Public/Face/SymbolScreen.h"

#include <QList>
#include <QPointer>

class Ass_Move;
class MovieClip;

// The founding years a new class can have: the device's year and the seven
// before it, newest first. It only reports "FunExit": int_Choose_Num is the
// row tapped, -1 when it was left without a choice.
class Face_C_Choose_CreateDate : public SymbolScreen
{
    Q_OBJECT
public:
    explicit Face_C_Choose_CreateDate(DisplayObject *parent = nullptr);

    static constexpr int YearCount = 8;
    // The years offered in the year `year`: year down to year - 7.
    static QList<int> FunYears(int year);

    void FunShow();
    void FunRemove();

    QList<int> arr_CreateDate;
    int int_Choose_Num = -1;

private:
    void FunChoose(int index);

    QList<QPointer<MovieClip>> arr_Item;
    QPointer<Ass_Move> move_List;
};
