#include "Public/Local/Local_Save_Data.h"

#include "Public/Local/Local_Get_Data.h"

#include <QFile>
#include <QSaveFile>

#include <cstdio>

bool Local_Save_Data::FunSave(const QString &fileName, const QString &text)
{
    const QString path = Local_Get_Data::storageDir() + QLatin1Char('/') + fileName;
    QSaveFile file(path);
    const QByteArray bytes = text.toUtf8();
    // commit() does not notice a failure of its own final flush (a full disk
    // takes only part of the buffer) and would put the cut-short file in
    // place, so the flush is checked first.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() && file.commit())
        return true;
    std::fprintf(stderr, "quelva: cannot write %s: %s\n", qPrintable(path), qPrintable(file.errorString()));
    file.cancelWriting(); // the old file stays; the temporary one goes
    return false;
}

QString Local_Save_Data::FunKeepAside(const QString &fileName, QString *error)
{
    const QString dir = Local_Get_Data::storageDir() + QLatin1Char('/');
    QFile file(dir + fileName);
    for (int n = 1;; ++n) {
        const QString kept = fileName + QStringLiteral(".broken-") + QString::number(n);
        if (QFile::exists(dir + kept))
            continue;
        // rename() never replaces an existing file, so an earlier copy is safe
        // even if one appeared since the check.
        if (file.rename(dir + kept))
            return kept;
        if (!QFile::exists(dir + kept)) {
            const QString reason =
                QStringLiteral("cannot rename %1 to %2: %3").arg(dir + fileName, kept, file.errorString());
            if (error)
                *error = reason;
            else
                std::fprintf(stderr, "quelva: %s\n", qPrintable(reason));
            return {};
        }
    }
}
