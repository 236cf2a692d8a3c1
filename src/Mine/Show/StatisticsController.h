#pragma once

#include "Mine/StatisticsRecordSet.h"
#include "Public/Face/SymbolScreen.h"
#include "Public/Show/ScreenController.h"

#include <QPointer>
#include <QString>

// What the four statistics controllers share: the series loads under the
// overlay; a failure only takes the overlay away, leaving the dashboard on
// show and in use without a message; a success shows the view and removes
// the dashboard. The view's "FunExit" builds a new dashboard, which removes
// this screen once it shows.
class StatisticsController : public ScreenController
{
    Q_OBJECT
public:
    QPointer<SymbolScreen> sprite_Statistics;
    // The series the statistics view was given.
    StatisticsRecordSet obj_Records;

protected:
    StatisticsController(RemoveFunction removePrevious, QObject *parent);

    // Shows a series in the statistics view.
    void FunShow(const StatisticsRecordSet &records);
    void FunFailure();

private:
    void FunOpen(const QString &door) override;
    void FunExit();
};
