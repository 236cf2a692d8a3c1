// Downloaded media as the loaders take it: a picture body decoded under the
// loader's allocation limit, and the check that a sound body is MP3.
#include "FuzzSupport.h"

#include "Public/Net/Net_Loader_Picture.h"
#include "Public/Net/Net_Loader_Sound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::app();
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    const QImage picture = Net_Loader_Picture::decode(body);
    if (!picture.isNull() && qint64(picture.sizeInBytes()) > qint64(Net_Loader_Picture::MaxDecodedMegabytes) * 1024 * 1024)
        std::abort();
    Net_Loader_Sound::looksLikeMp3(body);
    return 0;
}
