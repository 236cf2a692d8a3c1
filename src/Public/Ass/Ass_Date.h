#pragma once

#include <QString>

// PLACEHOLDER [CAL]: the static date rules of the calendars.
class Ass_Date
{
public:
    Ass_Date() = delete;

    // Weekday of that date, 0 Sunday to 6 Saturday.
    static int FunAssDay(int year, int month, int day);
    // Days of the month; 0 outside 1 to 12.
    static int FunAssMonthDateNum(int year, int month);
    // True when the first three parts of `date` cut at "-", read as integers,
    // equal year, month and day.
    static bool FunJugeDate(int year, int month, int day, const QString &date);
};
