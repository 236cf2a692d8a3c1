#include "Mine/Show/Show_M_Statistics_Listen.h"

#include "Mine/Net/Net_M_Statistics_Listen.h"
#include "Mine/Var_Mine.h"
#include "Public/Show/Show_Loading.h"

#include <utility>

Show_M_Statistics_Listen::Show_M_Statistics_Listen(RemoveFunction removePrevious, QObject *parent)
    : StatisticsController(std::move(removePrevious), parent)
{
    FunGetData();
}

void Show_M_Statistics_Listen::FunGetData()
{
    Show_Loading::FunShow(QStringLiteral("加载听写统计数据..."));
    // Loaded already, this answers before the constructor returns.
    new Net_M_Statistics_Listen(FunGuarded([this] { FunShowSeries(); }), FunGuarded([this] { FunFailure(); }), this);
}

void Show_M_Statistics_Listen::FunShowSeries()
{
    using V = Var_Mine;
    StatisticsRecordSet records;
    records.recordnum = V::S_Listen_Record_Num;
    records.recorddate = V::S_Listen_Record_Date;
    records.recorddonum = V::S_Listen_Record_DoNum;
    records.recordwrongnun = V::S_Listen_Record_WrongNun;
    records.recordusetime = V::S_Listen_Record_UseTime;
    records.recorddotimes = V::S_Listen_Record_DoTimes;
    records.recordcorrectrate = V::S_Listen_Record_CorrectRate;
    records.iconnum = 1;
    records.titlename = QStringLiteral("听写");
    FunShow(records);
}
