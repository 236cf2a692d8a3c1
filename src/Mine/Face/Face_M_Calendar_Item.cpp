/*
 * Fills a fixed grid of day cells for one month. FunShow reduces the record dates to a set of day
 * numbers, blanks the grid, then shows the month's days from its first weekday on. It can run
 * again for another month: the symbol is built once, while the cells and boo_HasRecord are reset
 * on each call.
 */
#include "Mine/Face/Face_M_Calendar_Item.h"

#include "Platform/MovieClip.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Date.h"
#include "Public/Ass/Ass_Text.h"

#include <QSet>

namespace {

// The day a date text names in that month, 0 when it names none. The day
// part is read once per text and the date rule confirms it, so marking a
// month stays linear in the number of records.
int dayInMonth(int year, int month, const QString &date)
{
    // Sections count from 0, so "2024-09-16" gives "16" and day 16. A missing or non-numeric third
    // part gives 0, which is turned away before the date rule is asked.
    const int day = date.section(QLatin1Char('-'), 2, 2).toInt();
    return day > 0 && Ass_Date::FunJugeDate(year, month, day, date) ? day : 0;
}

} // namespace

Face_M_Calendar_Item::Face_M_Calendar_Item(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

QString Face_M_Calendar_Item::monthName(int month)
{
    static const QStringList names = {
        QStringLiteral("一月"), QStringLiteral("二月"), QStringLiteral("三月"), QStringLiteral("四月"),
        QStringLiteral("五月"), QStringLiteral("六月"), QStringLiteral("七月"), QStringLiteral("八月"),
        QStringLiteral("九月"), QStringLiteral("十月"), QStringLiteral("十一月"), QStringLiteral("十二月"),
    };
    return names.value(month - 1);
}

void Face_M_Calendar_Item::FunShow(int year, int month, const QString &todayDate, const QStringList &recordDates)
{
    if (!movie_Item)
        movie_Item = buildScreen(QStringLiteral("m_Calendar_Item"));
    boo_HasRecord = false;
    int_Show_Month = month;
    const int days = Ass_Date::FunAssMonthDateNum(year, month);
    const int firstWeekday = Ass_Date::FunAssDay(year, month, 1);

    // A set, so a date listed twice counts once and the lookup for each day does not walk the
    // records again.
    QSet<int> recordDays;
    for (const QString &date : recordDates) {
        if (const int day = dayInMonth(year, month, date))
            recordDays.insert(day);
    }
    const int today = dayInMonth(year, month, todayDate);

    // The whole grid is blanked first; otherwise cells before day 1 or after the last day could
    // keep what an earlier month left there.
    for (int i = 0; i < CellCount; ++i) {
        if (MovieClip *day = cell(i)) {
            day->gotoAndStop(FrameDay);
            day->setVisible(false);
            Ass_Text::FunAss(day->child<TextField>(QStringLiteral("txt_Day")), QString());
        }
    }
    for (int d = 1; d <= days; ++d) {
        // With firstWeekday 3, day 1 goes to cell 3 and day 31 to cell 33. The latest start, 6,
        // needs cell 36 at most, inside the 42.
        MovieClip *day = cell(d - 1 + firstWeekday);
        if (!day)
            continue;
        int frame = FrameDay;
        // A record outranks today: when today has one, the record frame is shown.
        if (recordDays.contains(d)) {
            frame = FrameRecord;
            boo_HasRecord = true;
        } else if (d == today) {
            frame = FrameToday;
        }
        day->gotoAndStop(frame);
        day->setVisible(true);
        // Each frame has its own text field.
        Ass_Text::FunAss(day->child<TextField>(QStringLiteral("txt_Day")), QString::number(d));
    }
    Ass_Text::FunAss(part<TextField>(QStringLiteral("txt_Month")), monthName(month));
}

void Face_M_Calendar_Item::FunRemove()
{
    takeDownScreen();
    movie_Item = nullptr;
}

MovieClip *Face_M_Calendar_Item::cell(int index) const
{
    return movie_Item ? part<MovieClip>(QStringLiteral("mc_Day%1").arg(index)) : nullptr;
}

void Face_M_Calendar_Item::FunShowPressed(bool pressed)
{
    // A month without a record keeps its shade hidden even while pressed, matching the calendar,
    // which ignores its tap.
    if (DisplayObject *shade = movie_Item ? part(QStringLiteral("mc_Press")) : nullptr)
        shade->setVisible(pressed && boo_HasRecord);
}
