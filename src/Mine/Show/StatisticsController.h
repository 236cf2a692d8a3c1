#pragma once

#include "Mine/StatisticsRecordSet.h"
#include "Public/Face/SymbolScreen.h"
#include "Public/Show/ScreenController.h"
#include "Public/Show/Show_Loading.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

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

    // Loads a series under the overlay with a Load request made from `args`
    // and the callbacks: `loaded` on success, FunFailure() on failure, both
    // only while this controller lives.
    template<class Load, class... Args>
    void FunLoad(const QString &message, std::function<void()> loaded, Args &&...args)
    {
        Show_Loading::FunShow(message);
        // Loaded already, this answers before the constructor returns.
        new Load(std::forward<Args>(args)..., FunGuarded(std::move(loaded)), FunGuarded([this] { FunFailure(); }),
                 this);
    }
    // Shows a series in the statistics view.
    void FunShow(const StatisticsRecordSet &records);
    // Shows a series kept in parallel arrays, under the icon frame and title.
    void FunShow(int num, const QStringList &date, const QList<int> &doNum, const QList<int> &wrongNum,
                 const QList<int> &useTime, const QList<int> &doTimes, const QList<double> &correctRate, int iconNum,
                 const QString &title);
    void FunFailure();

private:
    void FunOpen(const QString &door) override;
    void FunExit();
};
