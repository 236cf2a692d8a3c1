/*
 * Sends the removal of one subscribed exercise from the constructor, naming it by the id and sys
 * at the index; value() turns an index outside either array into 0, and the request still goes
 * out.
 */
#include "HomePage/Net/Net_HP_DeleteExercise.h"

#include "HomePage/Var_HomePage.h"
#include "Public/Net/RequestEnvelope.h"

Net_HP_DeleteExercise::Net_HP_DeleteExercise(int index, Callback success, Callback failure, QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
    , int_Exercise_Id(Var_HomePage::HP_Exercise_Id.value(index))
    , int_Exercise_Sys(Var_HomePage::HP_Exercise_Sys.value(index))
{
    str_UpData = RequestEnvelope(QStringLiteral("user.DX_DelModel"))
                     .add(QStringLiteral("uid"), Var_Basic::User_Session)
                     .add(QStringLiteral("modelid"), int_Exercise_Id)
                     .add(QStringLiteral("sys"), int_Exercise_Sys)
                     .toString();
    send();
}
