/*
 * Loads the study-time series and hosts a view of its own in place of the base's FunShow(), so
 * obj_Records is not filled here. Leaving still runs through the base's FunOpen().
 */
#include "Mine/Show/Show_M_Statistics_StudyTime.h"

#include "Mine/Face/Face_M_Statistics_StudyTime.h"
#include "Mine/Net/Net_M_Statistics_StudyTime.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Show/Show_Loading.h"

#include <utility>

Show_M_Statistics_StudyTime::Show_M_Statistics_StudyTime(RemoveFunction removePrevious, QObject *parent)
    : StatisticsController(std::move(removePrevious), parent)
{
    FunGetData();
}

void Show_M_Statistics_StudyTime::FunGetData()
{
    FunLoad<Net_M_Statistics_StudyTime>(QStringLiteral("加载学习时间统计数据..."),
                                        [this] { FunShowStudyTime(); });
}

void Show_M_Statistics_StudyTime::FunShowStudyTime()
{
    Show_Loading::FunRemove();
    auto *view = new Face_M_Statistics_StudyTime;
    sprite_Statistics = view;
    // No fill callback is passed, because this view reads its series from Var_Mine.
    FunHost<Face_M_Statistics_StudyTime>(view, {FaceEvent::FunExit});
}
