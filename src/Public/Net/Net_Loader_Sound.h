#pragma once

#include "Platform/Sound.h"
#include "Public/Net/MediaLoad.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

// Loads one MP3 sound whole into sound_Loader (the rules of MediaLoad, under
// the sound cap). Content that is no MP3 (an error page served as 200, say)
// fails, so the caller falls back as for a missing recording.
class Net_Loader_Sound : public MediaLoad
{
    Q_OBJECT
public:
    // A text address, encoded as a whole first (encodeAddress()).
    Net_Loader_Sound(const QString &address, Callback success, Callback failure, QObject *parent = nullptr);
    // An address already built from encoded parts: requested as built.
    Net_Loader_Sound(const QUrl &url, Callback success, Callback failure, QObject *parent = nullptr);

    // A new sound per loader, set before success runs.
    Sound sound_Loader;

    // Letters, digits, the reserved and unreserved characters of RFC 2396
    // and "#" stay; everything else, "%" included, becomes the upper-case
    // percent escapes of its UTF-8 bytes.
    static QByteArray encodeAddress(const QString &address);
    // An ID3 tag or an MPEG audio frame at the start.
    static bool looksLikeMp3(const QByteArray &bytes);

protected:
    bool take(const QByteArray &body) override;
};
