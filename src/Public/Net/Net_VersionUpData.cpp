#include "Public/Net/Net_VersionUpData.h"

#include "Public/Net/Net_Data.h"
#include "Public/Net/RequestEnvelope.h"
#include "Public/Var/Var_Basic.h"

namespace {

// The update report numbers the platforms its own way.
int platformFlag()
{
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
{
    if (context)
        connect(context, &QObject::destroyed, this, &QObject::deleteLater);
    str_UpData =
        RequestEnvelope(QStringLiteral("user.ST_Vupd")).add(QStringLiteral("flag"), platformFlag()).toString();
    m_net = new Net_Data(
        str_UpData, [this] { onDone(); }, [this] { onDone(); }, this);
    // A completion the transport tells nobody about (signed in elsewhere) still ends it.
    connect(m_net, &QObject::destroyed, this, &QObject::deleteLater);
}

void Net_VersionUpData::onDone()
{
    xml_Return = m_net->xml_Return;
    deleteLater();
}
