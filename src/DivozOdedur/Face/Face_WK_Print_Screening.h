#pragma once

#include "Public/Face/SymbolScreen.h"

#include <QString>

// What the print screen hands the date filter: the range in force, the
// subject's printable total and its earliest and latest question dates.
// Dates are "yyyy-MM-dd".
struct PrintFilterOptions
{
    QString startdate;
    QString overdate;
    int examtotalnum = 0;
    QString mindate;
    QString maxdate;
};

// PLACEHOLDER [CAL]: the print screen's date filter overlay; dispatches
// "FunExit"; the owner then reads str_StartDate and str_OverDate (readable
// after FunRemove()).
class Face_WK_Print_Screening : public SymbolScreen
{
    Q_OBJECT
public:
    explicit Face_WK_Print_Screening(DisplayObject *parent = nullptr);

    QString str_StartDate;
    QString str_OverDate;

    void FunShow(const PrintFilterOptions &options);
    void FunRemove();

    // Calendar order of two date texts (year, month, day between the
    // hyphens, each read as an integer; unreadable parts read 0): -1 when a
    // is earlier, 0 equal, 1 later.
    static int FunCompareDate(const QString &a, const QString &b);
};
