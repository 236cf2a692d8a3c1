#pragma once

#include "Public/Face/SymbolScreen.h"

#include <QList>
#include <QPointer>

class MovieClip;

// The month calendar dialog ("public_Calendar"): six weeks from Sunday, paged
// by month. It answers with "FunExit" on a tap on a day (the answer is that
// day, bool_DayTapped set) and on a tap on the shield or the back key (the
// answer is the date it was opened with, whatever page shows, so a dismissal
// never answers a day the month lacks). The owner adds it over its view,
// listens for "FunExit", then calls FunRemove(), takes it off and registers
// its own back-key handler again.
class Face_Calendar : public SymbolScreen
{
    Q_OBJECT
public:
    static constexpr int CellCount = 42;

    // What a cell holds on the page on show.
    enum class DayRole { PreviousMonth, ThisMonth, NextMonth };

    explicit Face_Calendar(DisplayObject *parent = nullptr);

    // The answer, readable after FunRemove().
    int int_Now_Year = 0;
    int int_Now_Month = 0;
    int int_Now_Date = 0;
    // True once the answer came from a tap on a day (not a dismissal).
    bool bool_DayTapped = false;

    double num_Show_Y = 0;
    int int_Start_Year = 0;
    int int_Start_Month = 0;
    int int_Start_Date = 0;
    // The page on show.
    int int_Page_Year = 0;
    int int_Page_Month = 0;
    int int_Date_Num = 0;
    int int_MonthStart_Day = 0;
    QPointer<DisplayObject> sprite_Calendar;

    // The shield's y inside the dialog, then the date shown highlighted.
    void FunShow(double showY, int year, int month, int day);
    void FunRemove();

    MovieClip *cell(int index) const;
    // The day number and role of a cell on the page on show.
    int cellDay(int index) const;
    DayRole cellRole(int index) const;

private:
    struct DayCell
    {
        int day = 0;
        DayRole role = DayRole::ThisMonth;
    };

    void FunShowPage();
    void FunPage(int step);
    // Shows a cell plain (frame 1 in the colour of its kind) or lit (frame 2,
    // white); the start date stays lit on its own page.
    void FunShowCell(int index, bool lit);
    bool isStartCell(int index) const;
    void onDayTap(int index);
    void FunExit();

    QList<DayCell> m_cells;
};
