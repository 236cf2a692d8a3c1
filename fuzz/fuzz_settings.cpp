// The settings file, written as given and read as the client and the
// stand-in service read it.
#include "FuzzSupport.h"

#include "common/Settings.h"

#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    FuzzSupport::app();
    const QString path = dir.filePath(QStringLiteral("quelva.ini"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
            std::abort();
    }
    const Settings settings = Settings::load(path);
    FuzzSupport::keep(settings.apiHost.size() + settings.fillerAlphabet.size() + settings.replyMaxBytes);
    return 0;
}
