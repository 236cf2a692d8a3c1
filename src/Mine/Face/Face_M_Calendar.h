#pragma once

#include "Public/Face/SymbolScreen.h"

#include <QString>
#include <QStringList>

// One year of a statistics series as twelve month tables ("m_Calendar"),
// laid over its owner as the owner's child; it takes the back key. A tap on
// a month with a record sets int_Choose_Month and raises "FunChooseMonth";
// the back button and the back key raise "FunExit". On either the owner
// calls FunRemove(), takes it off and takes the back key back.
// Placeholder until the view lands: it shows nothing.
class Face_M_Calendar : public SymbolScreen
{
    Q_OBJECT
public:
    explicit Face_M_Calendar(DisplayObject *parent = nullptr);

    // The year shown, today's date (yyyy-MM-dd, the server's) and the
    // series' record dates, each counting as a record.
    void FunShow(int year, const QString &todayDate, const QStringList &recordDates);
    void FunRemove();

    int int_Choose_Month = 0; // 1 to 12
};
