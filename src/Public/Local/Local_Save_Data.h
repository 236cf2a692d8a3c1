#pragma once

#include <QString>

// Writes files of the storage directory.
class Local_Save_Data
{
public:
    // Replaces the named file's whole content with the text as UTF-8, all at
    // once: a write that fails or is cut short leaves the old file whole.
    // False on failure, with one line on standard error.
    static bool FunSave(const QString &fileName, const QString &text);
    // Renames the named file to a name beside it that no file has yet
    // ("Set.xml.broken-1", "-2" ...) and gives that name. Empty on failure;
    // the reason goes into error when given, else onto standard error.
    static QString FunKeepAside(const QString &fileName, QString *error = nullptr);
};
