#include "Public/Local/Local_Get_Data.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>

#include <cstdio>

namespace {
QString s_installDir;
}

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

QDomDocument Local_Get_Data::FunGetInstalXML(const QString &fileName)
{
    const QString path = installDir() + QLatin1Char('/') + fileName;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "quelva: cannot read %s: %s\n", qPrintable(path), qPrintable(file.errorString()));
        return {};
    }
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    QDomDocument doc;
    QString error;
    int line = 0;
    if (utf8.hasError() || !doc.setContent(text, &error, &line)) {
        std::fprintf(stderr, "quelva: %s is not readable XML (%s, line %d)\n", qPrintable(path),
                     utf8.hasError() ? "invalid UTF-8" : qPrintable(error), line);
        return {};
    }
    return doc;
}
