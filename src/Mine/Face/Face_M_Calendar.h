#pragma once

#include "Public/Face/SymbolScreen.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class Ass_Move;
class Face_M_Calendar_Item;

// One year of a statistics series as twelve month tables ("m_Calendar"),
// laid over its owner as the owner's child; it takes the back key. A tap on
// a month with a record sets int_Choose_Month and raises "FunChooseMonth";
// the back button and the back key raise "FunExit". On either the owner
// calls FunRemove(), takes it off and takes the back key back.
class Face_M_Calendar : public SymbolScreen
{
    Q_OBJECT
public:
    static constexpr double ContentHeight = 1000;
    static constexpr int Columns = 3;

    explicit Face_M_Calendar(DisplayObject *parent = nullptr);

    // The year shown, today's date (yyyy-MM-dd, the server's) and the
    // series' record dates, each counting as a record.
    void FunShow(int year, const QString &todayDate, const QStringList &recordDates);
    void FunRemove();

    // Where month m's table stands in the scrolled content: three columns,
    // January at the top left, December at the bottom right.
    static QPointF monthPosition(int month);

    int int_Show_Year = 0;
    QString str_TodayDate;
    QStringList arr_Record_Date;
    int int_Choose_Month = 0; // 1 to 12
    // Entry m is month m's table; entry 0 stays empty.
    QList<QPointer<Face_M_Calendar_Item>> arr_Calendar_Item;
    double num_Show_Height = ContentHeight;
    double num_Mask_Height = 0;
    QPointer<Ass_Move> move_List;
    QPointer<DisplayObject> sprite_Calendar;

private:
    void FunShowItems();
    void FunChooseMonth(int month);
    void FunExit();
};
