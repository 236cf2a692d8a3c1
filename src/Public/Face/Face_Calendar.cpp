#include "Public/Face/Face_Calendar.h"

Face_Calendar::Face_Calendar(DisplayObject *parent)
    : DisplayObject(parent)
{
}

void Face_Calendar::FunShow(double, int year, int month, int day)
{
    int_Now_Year = year;
    int_Now_Month = month;
    int_Now_Date = day;
}

void Face_Calendar::FunRemove()
{
}
