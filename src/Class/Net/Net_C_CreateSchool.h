#pragma once

#include "Public/Net/ApiRequest.h"

#include <QString>

// user.CG_CreateSchool: a new school of the given name in the county. The
// name goes out as typed. Success needs the reply's schoolid; a reply
// without one is a failure, so no school without an id enters the list.
class Net_C_CreateSchool : public ApiRequest
{
    Q_OBJECT
public:
    Net_C_CreateSchool(int countyId, const QString &schoolName, Callback success, Callback failure,
                       QObject *context = nullptr);

    const int int_CountyId;
    const QString str_SchoolName;
    int int_SchoolId = 0;

private:
    void FunRead();
};
