#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class BoundedReply;

// POSTs one byte buffer, as it is, to an address and reads the answer as a
// transport reply. One object per upload, owned by the network rather than
// by whoever asked, so an upload outlives a screen that moves on; it deletes
// itself once it has reported.
//
// It reports once, never from within uploadData(): true when the service
// answered a readable reply of success 1; false on a connection or security
// error, an HTTP error status, an answer past the reply cap, an unreadable
// answer, a refusal, or no answer within the request time-out (settings), so
// its owner can tell a recording that did not arrive.
class BinUpload : public QObject
{
    Q_OBJECT
public:
    // What the service expects, though the body is the raw bytes.
    static constexpr const char *ContentType = "multipart/octet-stream";

    using Done = std::function<void(bool ok)>;

    // Sends `bytes`; `done` runs only while `owner` is still there.
    static BinUpload *uploadData(QObject *owner, const QString &address, const QByteArray &bytes, Done done);

    ~BinUpload() override;

private:
    BinUpload(QObject *owner, Done done);
    void send(const QString &address, const QByteArray &bytes);
    void finish(bool ok);

    QPointer<QObject> m_owner;
    Done m_done;
    BoundedReply *m_exchange = nullptr;
    bool m_over = false;
};
