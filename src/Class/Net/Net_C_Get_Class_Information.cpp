/*
 * Looks up the class behind an invitation code and keeps its id with the class, school and place
 * names in the object's own fields. The constructor sends the request and FunRead reads the reply.
 */
#include "Class/Net/Net_C_Get_Class_Information.h"

#include "Public/Net/RequestEnvelope.h"

Net_C_Get_Class_Information::Net_C_Get_Class_Information(const QString &invitationCode, Callback success,
                                                         Callback failure, QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
    , str_InvitationCode(invitationCode)
{
    str_UpData = RequestEnvelope(QStringLiteral("user.CG_GetClassFullname"))
                     .add(QStringLiteral("code"), str_InvitationCode)
                     .toString();
    sendStep([this] { FunRead(); });
}

void Net_C_Get_Class_Information::FunRead()
{
    bool ok = false;
    const int id = xml_Return.number(QStringLiteral("clsid"), &ok);
    // Only the id decides between success and failure; the names below are taken unchecked and may
    // be empty.
    if (!ok || id <= 0) {
        failUnreadable();
        return;
    }
    int_Class_Id = id;
    str_Class_Name = xml_Return.text(QStringLiteral("clsname"));
    str_School_Name = xml_Return.text(QStringLiteral("schoolname"));
    str_Province_Name = xml_Return.text(QStringLiteral("provincename"));
    str_City_Name = xml_Return.text(QStringLiteral("cityname"));
    str_County_Name = xml_Return.text(QStringLiteral("areaname"));
    // Comes last, so that the fields are filled before success is reported.
    succeed();
}
