#include "Mine/Show/Show_M_Statistics_Count.h"

#include "Mine/Net/Net_M_Statistics_Count.h"
#include "Mine/Var_Mine.h"
#include "Public/Show/Show_Loading.h"

#include <utility>

Show_M_Statistics_Count::Show_M_Statistics_Count(RemoveFunction removePrevious, QObject *parent)
    : StatisticsController(std::move(removePrevious), parent)
{
    FunGetData();
}

void Show_M_Statistics_Count::FunGetData()
{
    Show_Loading::FunShow(QStringLiteral("加载口算统计数据..."));
    // Loaded already, this answers before the constructor returns.
    new Net_M_Statistics_Count(FunGuarded([this] { FunShowSeries(); }), FunGuarded([this] { FunFailure(); }), this);
}

void Show_M_Statistics_Count::FunShowSeries()
{
    using V = Var_Mine;
    StatisticsRecordSet records;
    records.recordnum = V::S_Count_Record_Num;
    records.recorddate = V::S_Count_Record_Date;
    records.recorddonum = V::S_Count_Record_DoNum;
    records.recordwrongnun = V::S_Count_Record_WrongNun;
    records.recordusetime = V::S_Count_Record_UseTime;
    records.recorddotimes = V::S_Count_Record_DoTimes;
    records.recordcorrectrate = V::S_Count_Record_CorrectRate;
    records.iconnum = 8;
    records.titlename = QStringLiteral("口算");
    FunShow(records);
}
