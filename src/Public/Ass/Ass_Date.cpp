/*
 * Answers calendar questions from the arguments alone, keeping no state; input that is no date
 * gives 0 or false.
 */
#include "Public/Ass/Ass_Date.h"

#include <QDate>
#include <QStringList>

int Ass_Date::FunAssDay(int year, int month, int day)
{
    // Qt counts Monday 1 to Sunday 7; an invalid date gives 0.
    return QDate(year, month, day).dayOfWeek() % 7;
}

int Ass_Date::FunAssMonthDateNum(int year, int month)
{
    switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
        return 31;
    case 4: case 6: case 9: case 11:
        return 30;
    case 2:
        // 2024 and 2000 give 29, 1900 gives 28: a century year must also divide by 400.
        return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 29 : 28;
    default:
        return 0;
    }
}

bool Ass_Date::FunJugeDate(int year, int month, int day, const QString &date)
{
    const QStringList parts = date.split(QLatin1Char('-'));
    if (parts.size() < 3)
        return false;
    const int wanted[] = {year, month, day};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        // Compared as numbers, so "2024-03-05" matches 2024, 3, 5 despite the leading zeros.
        const int value = parts.at(i).trimmed().toInt(&ok);
        if (!ok || value != wanted[i])
            return false;
    }
    return true;
}
