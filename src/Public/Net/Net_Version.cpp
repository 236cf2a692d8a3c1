#include "Public/Net/Net_Version.h"

#include "Public/Net/Net_Data.h"
#include "Public/Net/RequestEnvelope.h"
#include "Public/Var/Var_Basic.h"

Net_Version::Net_Version(QObject *context)
{
    if (context)
        connect(context, &QObject::destroyed, this, &QObject::deleteLater);
    str_UpData = RequestEnvelope(QStringLiteral("user.GetVersionSS")).add(QStringLiteral("type"), 0).toString();
    m_net = new Net_Data(
        str_UpData, [this] { onSuccess(); }, [this] { deleteLater(); }, this);
    // A completion the transport tells nobody about (signed in elsewhere) still ends it.
    connect(m_net, &QObject::destroyed, this, &QObject::deleteLater);
}

void Net_Version::onSuccess()
{
    xml_Return = m_net->xml_Return;
    Var_Basic::Version_Net = xml_Return.text(QStringLiteral("version"));
    Var_Basic::Version_Net_Address = xml_Return.text(QStringLiteral("url"));
    deleteLater();
}
