// Symbol documents: a downloaded animation built through the library, a
// symbol file loaded into a library of its own and built, and a theme file.
// The first byte picks which; the rest is the document.
#include "FuzzSupport.h"

#include "Platform/DisplayObject.h"
#include "Platform/SymbolLibrary.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

QString writeFile(const QByteArray &bytes)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fuzz.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    FuzzSupport::app();
    const QByteArray document(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    switch (data[0] % 3) {
    case 0: {
        std::unique_ptr<DisplayObject> built(SymbolLibrary::instance().createFromJson(document));
        FuzzSupport::keep(built ? built->numChildren() : -1);
        break;
    }
    case 1: {
        SymbolLibrary library;
        library.loadTheme(QStringLiteral(":/assets/theme.json"));
        library.loadFile(writeFile(document));
        for (const QString &name : library.symbolNames()) {
            std::unique_ptr<DisplayObject> built(library.create(name));
            FuzzSupport::keep(built->numChildren());
        }
        break;
    }
    default: {
        SymbolLibrary library;
        library.loadTheme(writeFile(document));
        FuzzSupport::keep(library.typeSize(QStringLiteral("body")));
        break;
    }
    }
    return 0;
}
