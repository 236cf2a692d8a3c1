#pragma once

#include "Public/Net/ApiRequest.h"

// Stores grade (0 to 5) and semester (1 upper, 2 lower) with
// user.ST_UpdNianji; firstLogin is 1 from the first-login form, 0 from the
// grade settings. Only a success writes them into the user record.
class Net_Set_StudyGrade : public ApiRequest
{
    Q_OBJECT
public:
    Net_Set_StudyGrade(int firstLogin, int gradeId, int semester, Callback success, Callback failure,
                       QObject *context = nullptr);

    QString str_User_Session;
    int int_Grade_Id = 0;
    int int_Grace_Semester = 1;

private:
    void readReply() override;
};
