#pragma once

#include "Public/Var/Var_Basic.h"

#include <QObject>
#include <QPointer>
#include <QString>

class MovieClip;
class BoundedReply;

// Loads an animation resource: a clip symbol document (the format of
// assets/symbols/README.md) at an http or https address, built through the
// symbol library into movie_Swf. The document is data: its frames and named
// clips are built, nothing in it runs, and it is not added to the library.
//
// At most one callback runs, once, and never before the constructor has
// returned: success when the whole document has arrived and built a clip;
// failure on an HTTP or connection error, on content that is not a valid
// clip symbol, as soon as the content passes the picture cap of the settings
// (the download is aborted there), when the load has not ended within the
// media time-out of the settings, and at once (no request) for any other
// kind of address. Deleting the loader abandons the load, calling nobody.
class Net_Loader_Swf : public QObject
{
    Q_OBJECT
public:
    Net_Loader_Swf(const QString &address, Callback success, Callback failure, QObject *parent = nullptr);
    ~Net_Loader_Swf() override;

    // The resource's root clip, set before success runs. Unplaced, and the
    // caller's from then on: the loader never deletes it.
    MovieClip *movie_Swf = nullptr;

private:
    void onDone(bool ok, const QByteArray &body);
    void finish(bool ok);

    Callback m_success;
    Callback m_failure;
    QPointer<BoundedReply> m_reply;
    bool m_done = false;
};
