#pragma once

#include <QDomDocument>
#include <QString>

// Reads XML files of the installation directory and of the storage directory.
class Local_Get_Data
{
public:
    // The storage files hold a few hundred bytes and Version.xml less; a
    // larger file counts as broken and is not read further.
    static constexpr qint64 MaxFileBytes = 1024 * 1024;

    // The whole file of the storage directory as UTF-8, parsed by
    // Ass_Xml::FunRead. A missing or broken file (not UTF-8, not readable
    // XML, a DTD, nested too deeply, larger than MaxFileBytes) gives a null
    // document; the reason goes into error when given, else onto standard
    // error as one line.
    static QDomDocument FunGetXML(const QString &fileName, QString *error = nullptr);
    // FunGetXML for the readers of the storage files, which never lose a
    // broken file: a null document when the file is missing or unreadable.
    // An unreadable file is moved aside first, with one line on standard
    // error naming the kept copy. renew tells the reader to write the file
    // afresh; it stays false when the broken file could not be moved aside.
    static QDomDocument FunGetOrKeepAside(const QString &fileName, bool *renew);
    // The whole file as UTF-8 (a leading byte-order mark skipped), parsed.
    // A missing or broken file gives a null document and one line on
    // standard error.
    static QDomDocument FunGetInstalXML(const QString &fileName);
    // The installation directory: beside the executable.
    static QString installDir();
    static void setInstallDir(const QString &dir); // tests
    // The storage directory, the application's data location unless set;
    // created when missing.
    static QString storageDir();
    static void setStorageDir(const QString &dir); // tests
};
