#include "Mine/Net/Net_M_Statistics_Exercise.h"

#include "Mine/Net/StatisticsItems.h"
#include "Mine/Var_Mine.h"
#include "Public/Net/RequestEnvelope.h"

#include <QtGlobal>

#include <memory>
#include <utility>

namespace {

// The hub keeps its parallel lists the same length; the shortest bounds a
// lookup all the same.
int subscribed()
{
    using V = Var_Mine;
    return int(qMin(qMin(V::M_Exercise_Id->size(), V::M_Exercise_Sys->size()),
                    qMin(V::M_Exercise_StatisticsLoader->size(), V::M_Exercise_StatisticsData->size())));
}

bool knownAt(int index)
{
    return index >= 0 && index < subscribed();
}

// Looks the flag up by a copy of the exercise's identity, never through the
// request: the base settles the flag from its destructor, after the
// request's own part has gone.
LoadStateGate::FlagRef loaderOf(int index)
{
    const bool known = knownAt(index);
    const int id = known ? Var_Mine::M_Exercise_Id->at(index) : 0;
    const int sys = known ? Var_Mine::M_Exercise_Sys->at(index) : 0;
    return [known, id, sys]() -> int * {
        const int at = known ? Net_M_Statistics_Exercise::FunFindExercise(id, sys) : -1;
        return at >= 0 ? &(*Var_Mine::M_Exercise_StatisticsLoader)[at] : nullptr;
    };
}

} // namespace

Net_M_Statistics_Exercise::Net_M_Statistics_Exercise(int index, Callback success, Callback failure, QObject *context)
    : CachedApiRequest(loaderOf(index), std::move(success), std::move(failure), context)
    , str_User_Session(Var_Basic::User_Session)
    , int_Exercise_Now(index)
{
    m_known = knownAt(index);
    if (m_known) {
        int_Exercise_Id = Var_Mine::M_Exercise_Id->at(index);
        int_Exercise_Sys = Var_Mine::M_Exercise_Sys->at(index);
    }
    str_UpData = RequestEnvelope(QStringLiteral("user.ST_GetModel"))
                     .add(QStringLiteral("uid"), str_User_Session)
                     .add(QStringLiteral("id"), int_Exercise_Id)
                     .add(QStringLiteral("sys"), int_Exercise_Sys)
                     .toString();
    load();
}

int Net_M_Statistics_Exercise::FunFindExercise(int id, int sys)
{
    const int n = subscribed();
    for (int i = 0; i < n; ++i) {
        if (Var_Mine::M_Exercise_Id->at(i) == id && Var_Mine::M_Exercise_Sys->at(i) == sys)
            return i;
    }
    return -1;
}

void Net_M_Statistics_Exercise::readReply()
{
    // Gone meanwhile: the base then finds no flag and fails the load.
    const int at = m_known ? FunFindExercise(int_Exercise_Id, int_Exercise_Sys) : -1;
    if (at < 0)
        return;
    (*Var_Mine::M_Exercise_StatisticsData)[at] = std::make_shared<StatisticsRecordSet>(StatisticsItems::FunRead(xml_Return));
}
