#pragma once

#include "Public/Net/MediaLoad.h"

#include <QByteArray>
#include <QImage>
#include <QString>

// Loads one picture into bitmap_Picture (the rules of MediaLoad, under the
// picture cap); the address is used unchanged. Content that is no picture
// Qt can decode fails.
class Net_Loader_Picture : public MediaLoad
{
    Q_OBJECT
public:
    Net_Loader_Picture(const QString &address, Callback success, Callback failure, QObject *parent = nullptr);

    // Set before success runs.
    QImage bitmap_Picture;

    // The picture in `bytes`; null when they hold none, or one whose pixels
    // would take more than MaxDecodedMegabytes.
    static QImage decode(const QByteArray &bytes);
    static constexpr int MaxDecodedMegabytes = 64;

protected:
    bool take(const QByteArray &body) override;
};
