#pragma once

#include <QString>

// Records an account that has just signed in, registered or changed its name
// or password among the remembered accounts, in memory only; the caller
// writes the accounts file afterwards.
class Ass_UserLister
{
public:
    static void FunAss(const QString &userName, const QString &password);
};
