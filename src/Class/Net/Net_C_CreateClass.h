#pragma once

#include "Public/Net/ApiRequest.h"

#include <QString>

// user.CG_CreateClass: a new class in the school, founded in `year`, named
// "<year>级<name>", with the sender as its teacher. Success needs the reply's
// clsid and code; a reply missing either is a failure, so no class without
// an id or a code is ever shown.
class Net_C_CreateClass : public ApiRequest
{
    Q_OBJECT
public:
    Net_C_CreateClass(int schoolId, int year, const QString &name, Callback success, Callback failure,
                      QObject *context = nullptr);

    // The full name: the year, "级" and the name.
    static QString FunFullName(int year, const QString &name);

    int int_ClassId = 0;
    QString str_ClassInvitationCode;

private:
    void FunRead();
};
