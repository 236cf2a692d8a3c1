/*
 * Sends the request from the constructor and hands the reply to FunStore, which ends in either
 * failUnreadable or succeed. The exercise's id and sys are copied at the start, because the user
 * may open another exercise before the reply arrives.
 */
#include "HomePage/Net/Net_HP_AddCustom.h"

#include "HomePage/Var_HomePage.h"
#include "Public/Net/RequestEnvelope.h"
#include "Public/Var/LoadState.h"

Net_HP_AddCustom::Net_HP_AddCustom(const QString &name, Callback success, Callback failure, QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
    , str_Name(name)
    , str_User_Session(Var_Basic::User_Session)
    , int_Exercise_Now(Var_HomePage::Exercise_Now)
    , int_Exercise_Id(Var_HomePage::Exercise_Id)
    , int_Exercise_Type(Var_HomePage::Exercise_Type)
    , int_Exercise_Sys(Var_HomePage::Exercise_Sys)
{
    str_UpData = RequestEnvelope(QStringLiteral("user.DX_AddCustomSetting"))
                     .add(QStringLiteral("uid"), str_User_Session)
                     .add(QStringLiteral("id"), int_Exercise_Id)
                     .add(QStringLiteral("type"), int_Exercise_Type)
                     .add(QStringLiteral("sys"), int_Exercise_Sys)
                     .add(QStringLiteral("prjname"), str_Name)
                     .toString();
    sendStep([this] { FunStore(); });
}

void Net_HP_AddCustom::FunStore()
{
    bool ok = false;
    const int id = xml_Return.number(QStringLiteral("prjid"), &ok);
    if (!ok || id <= 0) {
        failUnreadable();
        return;
    }
    int_CustomId = id;
    // Id and sys together identify an exercise, so both must match before the new list goes into
    // the open exercise's lists.
    if (Var_HomePage::Exercise_Id == int_Exercise_Id && Var_HomePage::Exercise_Sys == int_Exercise_Sys) {
        Var_HomePage::FunInsertCustomList(id, str_Name);
    } else {
        // Another exercise is open now: its own record is reloaded when it
        // next opens, and then holds the new list.
        const int at = Var_HomePage::FunFindExercise(int_Exercise_Id, int_Exercise_Sys);
        // A negative position means the exercise has left the hub. Only a Loaded record is reset;
        // one in another state is left as it is.
        if (at >= 0 && at < Var_HomePage::HP_Exercise_Loader.size()
            && Var_HomePage::HP_Exercise_Loader.at(at) == LoadState::Loaded)
            Var_HomePage::HP_Exercise_Loader[at] = LoadState::NotLoaded;
    }
    succeed();
}
