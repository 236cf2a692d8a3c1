#pragma once

#include "Public/Face/SymbolScreen.h"

#include <QPointer>
#include <QString>

class Face_Calendar;
class MovieClip;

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

// The print screen's date filter overlay ("wk_Print_Screening"): the bounds,
// the count and the two ends of the range, each chosen on the calendar. Every
// way out (the button, the back arrow, the back key) dispatches "FunExit";
// the owner then reads str_StartDate and str_OverDate (readable after
// FunRemove()).
class Face_WK_Print_Screening : public SymbolScreen
{
    Q_OBJECT
public:
    // Which end the open calendar edits.
    static constexpr int ChooseStart = 1;
    static constexpr int ChooseOver = 2;
    // Where the calendar lies over the overlay: below the top bar, its
    // shield reaching up over it.
    static constexpr double CalendarY = 80;
    static constexpr double ConfirmX = 80;
    static constexpr double ConfirmY = 420;

    explicit Face_WK_Print_Screening(DisplayObject *parent = nullptr);

    QString str_StartDate;
    QString str_OverDate;
    QString str_MinDate;
    QString str_MaxDate;
    int int_TotalNum = 0;
    int int_ChooseType = 0;
    QPointer<DisplayObject> sprite_Screening;
    QPointer<Face_Calendar> sprite_Calendar;
    QPointer<MovieClip> sprite_Btn;

    void FunShow(const PrintFilterOptions &options);
    void FunRemove();

    // Calendar order of two date texts (year, month, day between the
    // hyphens, each read as an integer; unreadable parts read 0): -1 when a
    // is earlier, 0 equal, 1 later.
    static int FunCompareDate(const QString &a, const QString &b);
    // "yyyy-MM-dd" of the three numbers.
    static QString FunDateText(int year, int month, int day);

private:
    void FunRegisterExitKey();
    void FunShowDates();
    void FunShowDateFrame(MovieClip *button, const QString &date, int frame);
    void FunOpenCalendar(int chooseType);
    void FunCloseCalendar();
    void FunTakeDate(const QString &date);
};
