#pragma once

#include <QDomDocument>
#include <QString>

// Reads XML files of the installation directory.
class Local_Get_Data
{
public:
    // The whole file as UTF-8 (a leading byte-order mark skipped), parsed.
    // A missing or broken file gives a null document and one line on
    // standard error.
    static QDomDocument FunGetInstalXML(const QString &fileName);
    // The installation directory: beside the executable.
    static QString installDir();
    static void setInstallDir(const QString &dir); // tests
};
