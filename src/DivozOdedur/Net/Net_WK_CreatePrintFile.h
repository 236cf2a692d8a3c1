#pragma once

#include "Public/Net/ReplyEnvelope.h"
#include "Public/Var/Var_Basic.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class BoundedReply;

// Asks the sign-in host for a printable document of the chosen questions:
// one GET of its own endpoint, whose reply is scrambled like the transport's.
// The back key is off from the construction until a callback; exactly one
// callback runs, never from inside the constructor, and the object deletes
// itself afterwards. Every outcome but a readable reply with success 1 is a
// failure, -1 included (no notice of a sign-in elsewhere follows). The
// request time-out of the settings bounds the wait: a service that never
// answers must not hold the back key and its caller's loading overlay for
// ever. With a context, the callbacks are skipped once the context is gone.
class Net_WK_CreatePrintFile : public QObject
{
    Q_OBJECT
public:
    Net_WK_CreatePrintFile(const QList<int> &topicIds, Callback success, Callback failure, QObject *context = nullptr);
    ~Net_WK_CreatePrintFile() override;

    static constexpr const char *Path = "/qelvx_v2/api4swf_v4/toctdoc.php";
    static constexpr int FillerAt = 7;
    static constexpr int FillerCount = 7;

    // "uid=<user id>&topicids=<id>,<id>..." in this order, digits unencoded.
    static QString FunQuery(int userId, const QList<int> &topicIds);

    // What a reply body says: the fields below filled and true when it is a
    // document made (success 1 with an id).
    struct Document
    {
        int id = 0;
        QString date;
        QString address;
    };
    static bool FunReadReply(const QByteArray &body, Document &document, ReplyEnvelope *parsed = nullptr);

    ReplyEnvelope xml_Return;
    int int_CreateFile_Id = 0;
    QString str_CreateFile_Date;
    QString str_CreateFile_Address;

private:
    void onDone(bool ok, const QByteArray &body);
    void finish(bool ok);

    Callback m_success;
    Callback m_failure;
    QPointer<QObject> m_context;
    bool m_hasContext = false;
    BoundedReply *m_exchange = nullptr;
    bool m_done = false;
};
