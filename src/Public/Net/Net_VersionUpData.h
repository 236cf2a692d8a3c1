#pragma once

#include "Public/Net/ReplyEnvelope.h"

#include <QObject>
#include <QPointer>
#include <QString>

class Net_Data;

// user.ST_Vupd: tells the service that this platform runs the installed
// version. Nothing is read back and the result is ignored. Sends on
// construction and deletes itself once answered.
class Net_VersionUpData : public QObject
{
    Q_OBJECT
public:
    explicit Net_VersionUpData(QObject *context = nullptr);

    QString str_UpData;
    ReplyEnvelope xml_Return;

private:
    void onDone();

    QPointer<Net_Data> m_net;
};
