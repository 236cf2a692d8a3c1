/*
 * Runs a MediaLoad under the settings' picture cap and accepts the body only if it decodes to a
 * non-null image.
 */
#include "Public/Net/Net_Loader_Picture.h"

#include "common/Settings.h"

#include <QBuffer>
#include <QImageReader>
#include <QUrl>

Net_Loader_Picture::Net_Loader_Picture(const QString &address, Callback success, Callback failure, QObject *parent)
    : MediaLoad(std::move(success), std::move(failure), parent)
{
    start(QUrl(address), Settings::current().pictureMaxBytes);
}

QImage Net_Loader_Picture::decode(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // The limit counts decoded pixels: 5000 x 5000 at 4 bytes each needs about 95 MB, over 64, so
    // read() returns a null image.
    QImageReader reader(&buffer);
    // A few kilobytes may declare a picture of gigapixels.
    reader.setAllocationLimit(MaxDecodedMegabytes);
    return reader.read();
}

bool Net_Loader_Picture::take(const QByteArray &body)
{
    bitmap_Picture = decode(body);
    return !bitmap_Picture.isNull();
}
