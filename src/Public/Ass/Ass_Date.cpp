#include "Public/Ass/Ass_Date.h"

int Ass_Date::FunAssDay(int, int, int)
{
    return 0;
}

int Ass_Date::FunAssMonthDateNum(int, int)
{
    return 0;
}

bool Ass_Date::FunJugeDate(int, int, int, const QString &)
{
    return false;
}
