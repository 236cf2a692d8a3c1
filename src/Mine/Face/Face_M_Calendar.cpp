#include "Mine/Face/Face_M_Calendar.h"

Face_M_Calendar::Face_M_Calendar(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

void Face_M_Calendar::FunShow(int year, const QString &todayDate, const QStringList &recordDates)
{
    Q_UNUSED(year);
    Q_UNUSED(todayDate);
    Q_UNUSED(recordDates);
}

void Face_M_Calendar::FunRemove()
{
    takeDownScreen();
}
