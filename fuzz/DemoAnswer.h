#pragma once

#include "standin/StandInReply.h"

#include <QString>

namespace FuzzSupport {

// Whatever a demo area is sent, it answers with a plain success or refusal.
inline bool answered(const StandInReply &reply)
{
    const QString text = reply.replyXml();
    return text.startsWith(QLatin1String("<root><success>1</success>"))
           || text.startsWith(QLatin1String("<root><success>0</success>"));
}

} // namespace FuzzSupport
