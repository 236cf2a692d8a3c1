/*
 * Creates a school in a county and keeps the id the server gives it. The constructor copies the
 * county and name into constant fields, so they can still be read beside the new id once FunRead
 * has accepted the reply.
 */
#include "Class/Net/Net_C_CreateSchool.h"

#include "Public/Net/RequestEnvelope.h"

Net_C_CreateSchool::Net_C_CreateSchool(int countyId, const QString &schoolName, Callback success, Callback failure,
                                       QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
    , int_CountyId(countyId)
    , str_SchoolName(schoolName)
{
    str_UpData = RequestEnvelope(QStringLiteral("user.CG_CreateSchool"))
                     .add(QStringLiteral("uid"), Var_Basic::User_Session)
                     .add(QStringLiteral("areaid"), countyId)
                     .add(QStringLiteral("school"), schoolName)
                     .toString();
    sendStep([this] { FunRead(); });
}

void Net_C_CreateSchool::FunRead()
{
    bool ok = false;
    const int id = xml_Return.number(QStringLiteral("schoolid"), &ok);
    // An id of 0 or below is refused like a missing one, and int_SchoolId stays 0.
    if (!ok || id <= 0) {
        failUnreadable();
        return;
    }
    int_SchoolId = id;
    succeed();
}
