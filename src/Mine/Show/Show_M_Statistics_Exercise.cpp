/*
 * Loads the tapped exercise's statistics, then shows the record set cached with the hub's list.
 * Between the two steps the exercise is kept by id and sys, not by position.
 */
#include "Mine/Show/Show_M_Statistics_Exercise.h"

#include "Mine/Net/Net_M_Statistics_Exercise.h"
#include "Mine/Var_Mine.h"

#include <memory>
#include <utility>

Show_M_Statistics_Exercise::Show_M_Statistics_Exercise(RemoveFunction removePrevious, QObject *parent)
    : StatisticsController(std::move(removePrevious), parent)
{
    FunGetData();
}

void Show_M_Statistics_Exercise::FunGetData()
{
    // The tile's exercise by its identity, as its load follows it.
    const int at = Var_Mine::M_Exercise_Now;
    m_id = Var_Mine::M_Exercise_Id->value(at);
    m_sys = Var_Mine::M_Exercise_Sys->value(at);
    FunLoad<Net_M_Statistics_Exercise>(
        QStringLiteral("加载练习统计数据..."), [this] { FunShowExercise(); }, at);
}

void Show_M_Statistics_Exercise::FunShowExercise()
{
    using V = Var_Mine;
    // The position is looked up afresh, since the hub's lists can change during the load. Not
    // found and an empty cache slot both end in FunFailure().
    const int at = Net_M_Statistics_Exercise::FunFindExercise(m_id, m_sys);
    std::shared_ptr<StatisticsRecordSet> records = at >= 0 ? V::M_Exercise_StatisticsData->value(at) : nullptr;
    if (!records) {
        FunFailure();
        return;
    }
    // Written into the shared cached set itself; type 3, for example, gives frame 5.
    records->iconnum = FunIconFrame(V::M_Exercise_Type->value(at));
    records->titlename = V::M_Exercise_Name->value(at);
    FunShow(*records);
}
