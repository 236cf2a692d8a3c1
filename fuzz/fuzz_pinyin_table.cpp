// The stand-in's reader of the pinyin table file, through the file as the
// service reads it at start. Whatever the file holds, every reading it keeps
// is one non-empty reading in the service's form, with none of the table's
// separators left in it.
#include "FuzzSupport.h"

#include "standin/PinyinTable.h"

#include <QTemporaryFile>

#include <cctype>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::app();
    static QTemporaryFile *file = [] {
        auto *made = new QTemporaryFile;
        if (!made->open())
            std::abort();
        return made;
    }();
    file->resize(0);
    file->seek(0);
    file->write(reinterpret_cast<const char *>(data), qint64(size));
    file->flush();

    PinyinTable table;
    const bool loaded = table.load(file->fileName());
    if (loaded == table.isEmpty())
        std::abort();
    // The characters the file names are the likeliest to have readings.
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    for (qsizetype at = text.indexOf(QLatin1String("0x")); at >= 0; at = text.indexOf(QLatin1String("0x"), at + 2)) {
        qsizetype digits = 0;
        while (digits < 6 && at + 2 + digits < text.size() && isxdigit(text.at(at + 2 + digits).toLatin1()))
            ++digits;
        bool ok = false;
        const uint code = QStringView(text).mid(at + 2, digits).toUInt(&ok, 16);
        for (const QString &reading : ok ? table.readings(char32_t(code)) : QStringList()) {
            if (reading.isEmpty() || reading.contains(QLatin1Char(',')) || reading.contains(QLatin1Char('"'))
                || reading.contains(QLatin1Char('\n')) || reading.contains(QLatin1Char('a'))
                || reading.contains(QLatin1Char('g')))
                std::abort();
        }
    }
    return 0;
}
