/*
 * Asks for the dictation series as soon as it is built; a finished load passes the Var_Mine arrays
 * on to the statistics view.
 */
#include "Mine/Show/Show_M_Statistics_Listen.h"

#include "Mine/Net/Net_M_Statistics_Listen.h"
#include "Mine/Var_Mine.h"

#include <utility>

Show_M_Statistics_Listen::Show_M_Statistics_Listen(RemoveFunction removePrevious, QObject *parent)
    : StatisticsController(std::move(removePrevious), parent)
{
    FunGetData();
}

void Show_M_Statistics_Listen::FunGetData()
{
    FunLoad<Net_M_Statistics_Listen>(QStringLiteral("加载听写统计数据..."), [this] { FunShowSeries(); });
}

void Show_M_Statistics_Listen::FunShowSeries()
{
    using V = Var_Mine;
    // Four of these lists share the type QList<int>, so a swapped pair would still compile and
    // show wrong figures.
    FunShow(V::S_Listen_Record_Num, V::S_Listen_Record_Date, V::S_Listen_Record_DoNum, V::S_Listen_Record_WrongNun,
            V::S_Listen_Record_UseTime, V::S_Listen_Record_DoTimes, V::S_Listen_Record_CorrectRate, 1,
            QStringLiteral("听写"));
}
