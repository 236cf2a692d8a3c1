#include "DivozOdedur/Face/Face_WK_Print_Screening.h"

#include <QStringList>

Face_WK_Print_Screening::Face_WK_Print_Screening(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

void Face_WK_Print_Screening::FunShow(const PrintFilterOptions &options)
{
    str_StartDate = options.startdate;
    str_OverDate = options.overdate;
}

void Face_WK_Print_Screening::FunRemove()
{
}

int Face_WK_Print_Screening::FunCompareDate(const QString &a, const QString &b)
{
    const QStringList pa = a.split(QLatin1Char('-'));
    const QStringList pb = b.split(QLatin1Char('-'));
    for (int i = 0; i < 3; ++i) {
        const int x = i < pa.size() ? pa.at(i).trimmed().toInt() : 0;
        const int y = i < pb.size() ? pb.at(i).trimmed().toInt() : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}
