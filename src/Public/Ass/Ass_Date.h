#pragma once

#include <QString>

// The static date rules of the calendars.
class Ass_Date
{
public:
    Ass_Date() = delete;

    // Weekday of that date, 0 Sunday to 6 Saturday; 0 for a date the
    // calendar does not have.
    static int FunAssDay(int year, int month, int day);
    // Days of the month, February by the Gregorian rule; 0 outside 1 to 12.
    static int FunAssMonthDateNum(int year, int month);
    // True when the first three parts of `date` cut at "-", read as integers,
    // equal year, month and day.
    static bool FunJugeDate(int year, int month, int day, const QString &date);
};
