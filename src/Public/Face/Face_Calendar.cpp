/*
 * Shows one month as a grid of 42 cells and turns a tap into a date. FunShow stores the opening
 * date, builds the symbol and attaches the listeners; FunShowPage then fills m_cells with a day
 * number and a role per cell, and drawing and tapping both read that table. Paging changes only
 * the page fields and refills the table, so the opening date and the answer are untouched by it. A
 * day tap or a dismissal writes the int_Now fields first and dispatches FunExit last, since the
 * owner may take the calendar down while handling it.
 */
#include "Public/Face/Face_Calendar.h"

#include "Platform/MovieClip.h"
#include "Platform/SymbolLibrary.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Ass/Ass_Date.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Var/Var_Basic.h"

#include <QtGlobal>

namespace {
constexpr int CellPlain = 1;
constexpr int CellLit = 2;
constexpr int WeekDays = 7;
// The date texts carry four-digit years; paging stays inside them.
constexpr int FirstYear = 1;
constexpr int LastYear = 9999;
}

Face_Calendar::Face_Calendar(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

// The opening date is kept three times: as the start that dismissals return to, as the provisional
// answer, and clamped as the page. With 0, 0, 0 the page becomes year 1, month 1; no cell is lit,
// because the page's year and month do not match the start's.
void Face_Calendar::FunShow(double showY, int year, int month, int day)
{
    num_Show_Y = showY;
    int_Start_Year = year;
    int_Start_Month = month;
    int_Start_Date = day;
    int_Now_Year = year;
    int_Now_Month = month;
    int_Now_Date = day;
    bool_DayTapped = false;
    // A date that did not parse still opens on some page; its answer on a
    // dismissal stays what was given.
    int_Page_Year = qBound(FirstYear, year, LastYear);
    int_Page_Month = qBound(1, month, 12);

    // Not held through the screen: the key stays with the calendar after it
    // is taken down, until its owner takes it back.
    Ass_Android_Back::FunAss([self = QPointer<Face_Calendar>(this)] {
        // Once FunRemove has cleared sprite_Calendar the key does nothing. Without this test a
        // late press would reset the int_Now fields to the opening date and overwrite the day the
        // owner is about to read.
        if (self && self->sprite_Calendar)
            self->FunExit();
    });

    sprite_Calendar = buildScreen(QStringLiteral("public_Calendar"));
    if (DisplayObject *shield = part(QStringLiteral("mc_Back"))) {
        shield->setY(showY);
        shield->setHeight(Var_Basic::Screen_Show_Height);
        shield->addEventListener(EventType::Click, [this](Event &) { FunExit(); }, this);
    }
    if (DisplayObject *up = part(QStringLiteral("btn_Up_Month")))
        up->addEventListener(EventType::Click, [this](Event &) { FunPage(-1); }, this);
    if (DisplayObject *down = part(QStringLiteral("btn_Down_Month")))
        down->addEventListener(EventType::Click, [this](Event &) { FunPage(1); }, this);

    // Sized before any handler can run and before FunShowPage, which assigns entries by index and
    // would be out of range on an empty list.
    m_cells = QList<DayCell>(CellCount);
    for (int i = 0; i < CellCount; ++i) {
        MovieClip *day = cell(i);
        if (!day)
            continue;
        // Makes the cell itself the target, so a tap on its day text still counts as a tap on the
        // cell.
        day->setMouseChildren(false);
        day->setProperty("chooseday", (i + 1) % WeekDays);
        // The handlers act by the cell's role on the page now shown.
        for (const QString &on : {EventType::PointerOver, EventType::PressStart})
            day->addEventListener(on, [this, i](Event &) { FunShowCell(i, true); }, this);
        for (const QString &off : {EventType::PointerOut, EventType::PressEnd})
            day->addEventListener(off, [this, i](Event &) { FunShowCell(i, false); }, this);
        day->addEventListener(EventType::Click, [this, i](Event &) { onDayTap(i); }, this);
    }
    FunShowPage();
}

// The listeners go while the parts can still be found through sprite_Calendar, then the symbol is
// taken down. The answer fields and m_cells are left alone, so the result stays readable. If the
// symbol is already gone, both loops find nothing.
void Face_Calendar::FunRemove()
{
    for (const QString &path : {QStringLiteral("mc_Back"), QStringLiteral("btn_Up_Month"),
                                QStringLiteral("btn_Down_Month")}) {
        if (DisplayObject *object = sprite_Calendar ? sprite_Calendar->findByPath(path) : nullptr)
            object->removeEventListeners(this);
    }
    for (int i = 0; i < CellCount; ++i) {
        if (MovieClip *day = sprite_Calendar ? cell(i) : nullptr)
            day->removeEventListeners(this);
    }
    takeDownScreen();
    sprite_Calendar = nullptr;
}

MovieClip *Face_Calendar::cell(int index) const
{
    return sprite_Calendar ? part<MovieClip>(QStringLiteral("mc_Day%1").arg(index)) : nullptr;
}

// An index outside the table yields a default entry: day 0 with role ThisMonth. Day 0 is what
// marks it, since its role looks like that of a real cell.
int Face_Calendar::cellDay(int index) const
{
    return m_cells.value(index).day;
}

Face_Calendar::DayRole Face_Calendar::cellRole(int index) const
{
    return m_cells.value(index).role;
}

// Needs int_Page_Year and int_Page_Month set. It rebuilds the entire table and redraws each cell
// unlit, so a highlight left by a pointer does not carry over to the new page.
void Face_Calendar::FunShowPage()
{
    int_Date_Num = Ass_Date::FunAssMonthDateNum(int_Page_Year, int_Page_Month);
    // Sunday counts 7, so every page opens with one to seven days of the
    // month before.
    const int weekday = Ass_Date::FunAssDay(int_Page_Year, int_Page_Month, 1);
    int_MonthStart_Day = weekday == 0 ? WeekDays : weekday;
    const int previous = int_Page_Month == 1 ? Ass_Date::FunAssMonthDateNum(int_Page_Year - 1, 12)
                                             : Ass_Date::FunAssMonthDateNum(int_Page_Year, int_Page_Month - 1);

    // Suppose the 1st is a Wednesday (3), this month has 30 days and the one before 31. Cells 0 to
    // 2 get 31 - 3 + 1 + i, that is 29, 30, 31; cells 3 to 32 get 1 to 30; cells 33 to 41 get 1 to
    // 9 of the next month. The longest case is 7 + 31 = 38 cells, so 42 are enough.
    for (int i = 0; i < CellCount; ++i) {
        DayCell &entry = m_cells[i];
        if (i < int_MonthStart_Day) {
            entry = {previous - int_MonthStart_Day + 1 + i, DayRole::PreviousMonth};
        } else if (i < int_MonthStart_Day + int_Date_Num) {
            entry = {i - int_MonthStart_Day + 1, DayRole::ThisMonth};
        } else {
            entry = {i - int_MonthStart_Day - int_Date_Num + 1, DayRole::NextMonth};
        }
        if (MovieClip *day = cell(i))
            day->setProperty("choosedate", entry.day);
        FunShowCell(i, false);
    }
    Ass_Text::FunAss(part<TextField>(QStringLiteral("txt_Year_Month")),
                     QStringLiteral("%1年%2月").arg(int_Page_Year).arg(int_Page_Month));
}

// Works on local copies and commits them only if the year is allowed: a step forward from December
// 9999 gives year 10000 and leaves the page as it was. A single carry is enough because step is -1
// or 1.
void Face_Calendar::FunPage(int step)
{
    int month = int_Page_Month + step;
    int year = int_Page_Year;
    if (month < 1) {
        month = 12;
        --year;
    } else if (month > 12) {
        month = 1;
        ++year;
    }
    if (year < FirstYear || year > LastYear)
        return;
    int_Page_Year = year;
    int_Page_Month = month;
    FunShowPage();
}

// The role has to match as well as the number: a page can show a 30 from the month before next to
// its own 30, and only the latter may be the opening date. The index must be valid; FunShowCell
// checks it before calling.
bool Face_Calendar::isStartCell(int index) const
{
    const DayCell &entry = m_cells.at(index);
    return entry.role == DayRole::ThisMonth && int_Page_Year == int_Start_Year && int_Page_Month == int_Start_Month
           && entry.day == int_Start_Date;
}

// Pointer handlers pass lit as the pointer comes and goes, but the opening date counts as lit
// either way, so leaving it does not dim it. Colour goes by role first and column second: a Sunday
// of a neighbouring month gets the other-month ink, not the weekend one.
void Face_Calendar::FunShowCell(int index, bool lit)
{
    MovieClip *day = cell(index);
    if (!day || index < 0 || index >= m_cells.size())
        return;
    const DayCell &entry = m_cells.at(index);
    const bool shownLit = lit || isStartCell(index);
    QString ink = QStringLiteral("calendarChosenInk");
    if (!shownLit) {
        const int column = index % WeekDays;
        if (entry.role != DayRole::ThisMonth)
            ink = QStringLiteral("calendarOtherMonthInk");
        else if (column == 0 || column == WeekDays - 1)
            ink = QStringLiteral("calendarWeekendInk");
        else
            ink = QStringLiteral("calendarDayInk");
    }
    // The frame is switched before the text field is looked up, so number and colour land on the
    // field of the frame now showing.
    day->gotoAndStop(shownLit ? CellLit : CellPlain);
    // Each frame has its own text field.
    if (auto *text = day->child<TextField>(QStringLiteral("txt_Day"))) {
        Ass_Text::FunAss(text, QString::number(entry.day));
        text->setColor(SymbolLibrary::instance().color(ink));
    }
}

void Face_Calendar::onDayTap(int index)
{
    if (index < 0 || index >= m_cells.size())
        return;
    const DayCell &entry = m_cells.at(index);
    int year = int_Page_Year;
    int month = int_Page_Month;
    // The && steps the month only for a cell of the matching neighbour month. On a January 2024
    // page a leading cell takes month from 1 to 0, which becomes December 2023; a cell of the
    // page's own month changes neither value.
    if (entry.role == DayRole::PreviousMonth && --month < 1) {
        month = 12;
        --year;
    } else if (entry.role == DayRole::NextMonth && ++month > 12) {
        month = 1;
        ++year;
    }
    int_Now_Year = year;
    int_Now_Month = month;
    int_Now_Date = entry.day;
    bool_DayTapped = true;
    dispatchEvent(FaceEvent::FunExit);
}

void Face_Calendar::FunExit()
{
    // A dismissal answers the date given at opening.
    int_Now_Year = int_Start_Year;
    int_Now_Month = int_Start_Month;
    int_Now_Date = int_Start_Date;
    bool_DayTapped = false;
    dispatchEvent(FaceEvent::FunExit);
}
