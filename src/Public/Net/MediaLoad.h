#pragma once

#include "Public/Var/Var_Basic.h"

#include <QByteArray>
#include <QObject>
#include <QUrl>

class BoundedReply;

// What the picture and sound loaders share: one GET of an http or https
// address, its body taken whole under a size cap, the whole load bounded by
// the media time-out of the settings. At most one callback runs, once, and
// never before the loader's constructor has returned: success when the body
// has arrived and take() accepted it; failure on an HTTP or connection error,
// a body past the cap (the download is aborted there), the time-out, content
// take() refuses, and at once (no request) for any other kind of address.
// Deleting the loader abandons the load, calling nobody.
class MediaLoad : public QObject
{
    Q_OBJECT
public:
    ~MediaLoad() override;

protected:
    MediaLoad(Callback success, Callback failure, QObject *parent);
    void start(const QUrl &url, qint64 cap);
    // The whole body: true when it was taken into the result field.
    virtual bool take(const QByteArray &body) = 0;

private:
    void finish(bool ok);

    Callback m_success;
    Callback m_failure;
    BoundedReply *m_exchange = nullptr;
    bool m_done = false;
};
