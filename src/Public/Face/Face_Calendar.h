#pragma once

#include "Platform/DisplayObject.h"

// PLACEHOLDER [CAL]: the month calendar dialog; the owner adds it over its view, listens for "FunExit", then calls FunRemove(), takes it off and registers its own back-key handler again.
class Face_Calendar : public DisplayObject
{
    Q_OBJECT
public:
    explicit Face_Calendar(DisplayObject *parent = nullptr);

    // The answer, readable after FunRemove().
    int int_Now_Year = 0;
    int int_Now_Month = 0;
    int int_Now_Date = 0;
    // True once the answer came from a tap on a day (not a dismissal).
    bool bool_DayTapped = false;

    // The shield's y inside the dialog, then the date shown highlighted.
    void FunShow(double showY, int year, int month, int day);
    void FunRemove();

};
