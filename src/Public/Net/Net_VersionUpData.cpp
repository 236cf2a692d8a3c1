/*
 * Sends a report with a single field on construction, with empty callbacks and no readReply() of
 * its own.
 */
#include "Public/Net/Net_VersionUpData.h"

#include "Public/Net/RequestEnvelope.h"
#include "Public/Var/Var_Basic.h"

namespace {

// The update report numbers the platforms its own way.
int platformFlag()
{
    // System_Type 2 is sent as 0 and 3 as 1; every other value is sent as 2.
    switch (Var_Basic::System_Type) {
    case 2:
        return 0;
    case 3:
        return 1;
    default:
        return 2;
    }
}

} // namespace

Net_VersionUpData::Net_VersionUpData(QObject *context)
    : ApiRequest({}, {}, context)
{
    str_UpData =
        RequestEnvelope(QStringLiteral("user.ST_Vupd")).add(QStringLiteral("flag"), platformFlag()).toString();
    send();
}
