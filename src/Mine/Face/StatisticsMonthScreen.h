#pragma once

#include "Public/Face/SymbolScreen.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class Ass_Move;
class Face_M_Calendar;
class MovieClip;

// What the statistics views share: a series of daily records shown a month
// at a time in a scrolled content ("mc_Show" under "mc_Mask") with the month
// table, stepping back and forward over months without a charted value, the
// year calendar and bar charts of one value per day. A subclass gives the
// value that makes a month count as not empty and draws its charts.
//
// Record dates that do not parse as a calendar day are kept (the calendar
// gets them all) but never charted and never bound the stepping.
class StatisticsMonthScreen : public SymbolScreen
{
    Q_OBJECT
public:
    static constexpr int CellCount = 42;
    static constexpr int CellPlain = 1;
    static constexpr int CellToday = 2;
    static constexpr int CellRecord = 3;
    static constexpr int BarWeekday = 1;
    static constexpr int BarWeekend = 2;
    static constexpr double BarX = 75;
    static constexpr double BarPitch = 17;
    // Five steps of a scale.
    static constexpr double ChartHeight = 250;

    explicit StatisticsMonthScreen(DisplayObject *parent = nullptr);

    // -1, 0 or 1 as date a is an earlier, the same or a later day than b,
    // by the whole numbers of their year, month and day parts.
    static int FunJugeDate(const QString &a, const QString &b);
    // The calendar day of a date text (the first three parts cut at "-");
    // an invalid date for a text that names none.
    static QDate FunParseDate(const QString &text);
    // A scale's step for a largest value: 1 up to 5, else a fifth rounded up.
    static qint64 FunStep(qint64 max);
    // The label under day `day` of a month of dateNum days: "1日", every
    // fifth day up to 25 and the last day; "" for the others.
    static QString FunDayLabel(int day, int dateNum);

    // The index of the last record of that day, or -1.
    int FunJugeHasRecord(int year, int month, int day) const;

    // The month on show with the buttons' rules: back to the nearest
    // earlier month with a charted value, at most to the earliest record's
    // month; forward to the nearest later one, at most to today's month.
    void FunShowUpMonth();
    void FunShowNextMonth();
    // Clears the month on show and draws that one, empty or not.
    void FunShowMonth(int year, int month);

    MovieClip *dayCell(int index) const;

    QString str_Min_Date;
    QString str_Max_Date;
    QString str_TodayDate;
    int int_Show_Year = 0;
    int int_Show_Month = 0;
    int int_Date_Num = 0;
    int int_Start_Day = 0;
    double num_Show_Height = 0;
    double num_Mask_Height = 0;
    QPointer<Face_M_Calendar> sprite_Calendar;
    QPointer<Ass_Move> move_List;

protected:
    // The value whose being above 0 makes a day count for the stepping.
    virtual qint64 stepValue(int record) const = 0;
    // Draws the charts of the month on show (after its table).
    virtual void FunShowCharts() = 0;
    // Takes the charts' bars out.
    virtual void FunRemoveCharts() = 0;

    // Builds the symbol and its top bar, takes the record dates (exactly the
    // records'), finds the earliest and latest date, shows today's month,
    // starts the scroller and wires the buttons. The values stepValue()
    // reads must be in place.
    void openMonthScreen(const QString &symbol, const QString &title, double contentHeight,
                         const QStringList &recordDates);
    void closeMonthScreen();

    // Per day of the month on show, the index of its record or -1.
    QList<int> dayRecords() const;
    // One bar per day of the month on show at the base line y, of the
    // heights given (kept within 0 to the chart's height), into mc_Show.
    QList<QPointer<MovieClip>> FunMakeBars(const QList<double> &heights, double y);
    static void FunRemoveBars(QList<QPointer<MovieClip>> &bars);
    // Labels prefix0..4 with 1 to 5 steps.
    void FunShowScale(const QString &prefix, qint64 step);
    void FunShowPart(const QString &path, bool shown);

private:
    void FunExit();
    void FunShowDate();
    void FunShowDateTable();
    void FunRemoveDate();
    void FunOpenCalendar();
    void FunCloseCalendar(bool chosen);
    static int monthKey(const QDate &date) { return date.year() * 12 + date.month() - 1; }
    static qint64 dayKey(int year, int month, int day) { return (qint64(year) * 13 + month) * 32 + day; }
    void showKey(int key);

    QStringList m_dates;
    // The last record of each day, by dayKey.
    QHash<qint64, int> m_dayRecord;
    // Month keys with a day above 0, ascending.
    QList<int> m_filledMonths;
    QDate m_min;
    QDate m_max;
    QDate m_today;
    bool m_drawn = false;
};
