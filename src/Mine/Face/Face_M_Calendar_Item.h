#pragma once

#include "Public/Face/SymbolScreen.h"

#include <QPointer>
#include <QString>
#include <QStringList>

class MovieClip;

// One month table of the year calendar ("m_Calendar_Item", 213 x 250): the
// month's name and six weeks of day cells from Sunday, frame 1 an ordinary
// day, 2 today, 3 a day with a record. The calendar places it, listens to
// its taps and reads boo_HasRecord.
class Face_M_Calendar_Item : public SymbolScreen
{
    Q_OBJECT
public:
    static constexpr int CellCount = 42;
    static constexpr double Width = 213;
    static constexpr double Height = 250;
    static constexpr int FrameDay = 1;
    static constexpr int FrameToday = 2;
    static constexpr int FrameRecord = 3;

    explicit Face_M_Calendar_Item(DisplayObject *parent = nullptr);

    bool boo_HasRecord = false;
    int int_Show_Month = 0;
    QPointer<DisplayObject> movie_Item;

    // Fills the table of that month; today's date and the record dates are
    // date texts ("2024-09-16"), each record date counting as a record. A
    // text that names no day of this month marks nothing.
    void FunShow(int year, int month, const QString &todayDate, const QStringList &recordDates);
    void FunRemove();

    MovieClip *cell(int index) const;
    // Shows the press on a table that takes taps.
    void FunShowPressed(bool pressed);

    // The month names, 1 to 12; empty outside.
    static QString monthName(int month);
};
