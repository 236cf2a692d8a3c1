/*
 * Builds the request that gives one member role 1 in the class on show and sends it from the
 * constructor, so creating the object is the whole call.
 */
#include "Class/Net/Net_C_Administrator.h"

#include "Class/Var_Class.h"
#include "Public/Net/RequestEnvelope.h"

namespace {
constexpr int AdministratorRole = 1;
}

Net_C_Administrator::Net_C_Administrator(int memberId, Callback success, Callback failure, QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
{
    // The class id is read at construction, so the request stays with the room open now.
    str_UpData = RequestEnvelope(QStringLiteral("user.CG_EditManageRole"))
                     .add(QStringLiteral("uid"), memberId)
                     .add(QStringLiteral("clsid"), Var_Class::C_NowShow_Id)
                     .add(QStringLiteral("role"), AdministratorRole)
                     .toString();
    send();
}
