/*
 * Loads XML files from two directories through one shared reader, readXml, which checks size,
 * encoding and syntax in that order and hands back a null document with a reason on failure. The
 * public readers differ in the directory they use and in what they do with that reason. The two
 * directory overrides are process-wide, and an empty string brings the default location back.
 */
#include "Public/Local/Local_Get_Data.h"

#include "Public/Ass/Ass_Xml.h"
#include "Public/Local/Local_Juge.h"
#include "Public/Local/Local_Save_Data.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringDecoder>

#include <cstdio>

namespace {
QString s_installDir;
QString s_storageDir;

// Reads and parses the file; on failure the reason, naming the path.
QDomDocument readXml(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return {};
    }
    // One byte past the cap tells a file that is too large without reading it all.
    QByteArray bytes = file.read(Local_Get_Data::MaxFileBytes + 1);
    // The cap itself is still allowed: a file of 1048576 bytes passes, while one of 1048577 or
    // more yields the extra byte and is refused.
    if (bytes.size() > Local_Get_Data::MaxFileBytes) {
        *error = QStringLiteral("%1 is larger than %2 bytes").arg(path).arg(Local_Get_Data::MaxFileBytes);
        return {};
    }
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    // Stateless makes a multi-byte character cut off at the end of the file an error, instead of
    // keeping it for a next chunk that never comes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        *error = QStringLiteral("%1 is not readable XML (invalid UTF-8)").arg(path);
        return {};
    }
    QString parseError;
    QDomDocument doc = Ass_Xml::FunRead(text, &parseError);
    if (doc.isNull())
        *error = QStringLiteral("%1 is not readable XML (%2)").arg(path, parseError);
    return doc;
}
} // namespace

QString Local_Get_Data::installDir()
{
    if (!s_installDir.isEmpty())
        return s_installDir;
    return QCoreApplication::applicationDirPath();
}

void Local_Get_Data::setInstallDir(const QString &dir)
{
    s_installDir = dir;
}

QString Local_Get_Data::storageDir()
{
    const QString dir = s_storageDir.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                                               : s_storageDir;
    // A failure here is only reported. The path is returned all the same, and the caller's own
    // file access then fails with its own reason.
    if (!QDir(dir).exists() && !QDir().mkpath(dir))
        std::fprintf(stderr, "quelva: cannot create the storage directory %s\n", qPrintable(dir));
    return dir;
}

void Local_Get_Data::setStorageDir(const QString &dir)
{
    s_storageDir = dir;
}

QDomDocument Local_Get_Data::FunGetXML(const QString &fileName, QString *error)
{
    QString reason;
    QDomDocument doc = readXml(storageDir() + QLatin1Char('/') + fileName, &reason);
    if (doc.isNull()) {
        if (error)
            *error = reason;
        else
            std::fprintf(stderr, "quelva: %s\n", qPrintable(reason));
    }
    return doc;
}

QDomDocument Local_Get_Data::FunGetOrKeepAside(const QString &fileName, bool *renew)
{
    *renew = true;
    // A missing file leaves here with renew still true, so the reader writes a first one.
    if (!Local_Juge::FunJuge(fileName))
        return {};
    QString error;
    // Passing error keeps FunGetXML from printing, so the reason can share one line with the
    // outcome of the move below.
    QDomDocument doc = FunGetXML(fileName, &error);
    if (!doc.isNull())
        return doc;
    QString keepError;
    const QString kept = Local_Save_Data::FunKeepAside(fileName, &keepError);
    // An empty name means the move failed. The broken file is then still in place, and clearing
    // renew keeps the reader from writing over it.
    if (kept.isEmpty()) {
        *renew = false;
        std::fprintf(stderr, "quelva: %s; %s, so it is left as it is and defaults are used\n", qPrintable(error),
                     qPrintable(keepError));
    } else {
        std::fprintf(stderr, "quelva: %s; kept as %s and made afresh\n", qPrintable(error), qPrintable(kept));
    }
    return {};
}

QDomDocument Local_Get_Data::FunGetInstalXML(const QString &fileName)
{
    QString reason;
    QDomDocument doc = readXml(installDir() + QLatin1Char('/') + fileName, &reason);
    if (doc.isNull())
        std::fprintf(stderr, "quelva: %s\n", qPrintable(reason));
    return doc;
}
