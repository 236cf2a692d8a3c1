/*
 * Creates a class on the server and keeps the id and invitation code it gets back. The constructor
 * sends the request, and FunRead then checks the reply, fills the public fields and ends in either
 * success or failure.
 */
#include "Class/Net/Net_C_CreateClass.h"

#include "Public/Net/RequestEnvelope.h"

Net_C_CreateClass::Net_C_CreateClass(int schoolId, int year, const QString &name, Callback success,
                                     Callback failure, QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
{
    str_UpData = RequestEnvelope(QStringLiteral("user.CG_CreateClass"))
                     .add(QStringLiteral("uid"), Var_Basic::User_Session)
                     .add(QStringLiteral("schoolid"), schoolId)
                     .add(QStringLiteral("yearm"), year)
                     .add(QStringLiteral("clsname"), FunFullName(year, name))
                     // The creator is always the class's teacher.
                     .add(QStringLiteral("identity"), 1)
                     .toString();
    sendStep([this] { FunRead(); });
}

QString Net_C_CreateClass::FunFullName(int year, const QString &name)
{
    // Year 2015 and name "3班" give "2015级3班"; an empty name leaves just "2015级".
    return QString::number(year) + QStringLiteral("级") + name;
}

void Net_C_CreateClass::FunRead()
{
    bool ok = false;
    const int id = xml_Return.number(QStringLiteral("clsid"), &ok);
    const QString code = xml_Return.text(QStringLiteral("code"));
    // Both fields stay at their defaults on this path, since nothing is stored before the check
    // passes.
    if (!ok || id <= 0 || code.isEmpty()) {
        failUnreadable();
        return;
    }
    int_ClassId = id;
    str_ClassInvitationCode = code;
    succeed();
}
