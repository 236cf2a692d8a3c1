#pragma once

#include "Public/Net/ReplyEnvelope.h"

#include <QObject>
#include <QPointer>
#include <QString>

class Net_Data;

// user.GetVersionSS: asks for the newest version. The reply's `version` and
// `url` go to Var_Basic::Version_Net and Version_Net_Address; a failure is
// ignored. Sends on construction and deletes itself once answered; with a
// context, a reply that comes after the context is gone changes nothing.
class Net_Version : public QObject
{
    Q_OBJECT
public:
    explicit Net_Version(QObject *context = nullptr);

    QString str_UpData;
    ReplyEnvelope xml_Return;

private:
    void onSuccess();

    QPointer<Net_Data> m_net;
};
