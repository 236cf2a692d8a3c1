/*
 * Asks for the arithmetic series on construction; a finished load hands the Var_Mine arrays to the
 * base class, which packs them into one record set and shows it.
 */
#include "Mine/Show/Show_M_Statistics_Count.h"

#include "Mine/Net/Net_M_Statistics_Count.h"
#include "Mine/Var_Mine.h"

#include <utility>

Show_M_Statistics_Count::Show_M_Statistics_Count(RemoveFunction removePrevious, QObject *parent)
    : StatisticsController(std::move(removePrevious), parent)
{
    // The load may answer before this call returns, so anything its callback needs must be set up
    // above it.
    FunGetData();
}

void Show_M_Statistics_Count::FunGetData()
{
    FunLoad<Net_M_Statistics_Count>(QStringLiteral("加载口算统计数据..."), [this] { FunShowSeries(); });
}

void Show_M_Statistics_Count::FunShowSeries()
{
    using V = Var_Mine;
    FunShow(V::S_Count_Record_Num, V::S_Count_Record_Date, V::S_Count_Record_DoNum, V::S_Count_Record_WrongNun,
            V::S_Count_Record_UseTime, V::S_Count_Record_DoTimes, V::S_Count_Record_CorrectRate, 8,
            QStringLiteral("口算"));
}
