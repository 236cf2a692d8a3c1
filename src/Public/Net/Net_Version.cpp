/*
 * Sends its one request as soon as it is built and passes empty callbacks, so the outcome shows
 * only in the two globals that readReply() fills.
 */
#include "Public/Net/Net_Version.h"

#include "Public/Net/RequestEnvelope.h"

Net_Version::Net_Version(QObject *context)
    : ApiRequest({}, {}, context)
{
    str_UpData = RequestEnvelope(QStringLiteral("user.GetVersionSS")).add(QStringLiteral("type"), 0).toString();
    send();
}

void Net_Version::readReply()
{
    Var_Basic::Version_Net = xml_Return.text(QStringLiteral("version"));
    Var_Basic::Version_Net_Address = xml_Return.text(QStringLiteral("url"));
}
