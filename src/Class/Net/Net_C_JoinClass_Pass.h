#pragma once

#include "Public/Net/ApiRequest.h"

// user.CG_AddIdentity: admits the applicant of one join request to the class
// on show under the identity chosen (0 student, 1 teacher). Sent at once.
// On success the applicant joins the room's members as an ordinary member
// and the join request leaves the local list, before the caller hears of it.
class Net_C_JoinClass_Pass : public ApiRequest
{
    Q_OBJECT
public:
    Net_C_JoinClass_Pass(int index, int identity, Callback success, Callback failure, QObject *context = nullptr);

    // Takes the join request at index out of the six arrays, the others kept
    // in order, and lowers the count; an index outside the list changes
    // nothing.
    static void FunRemoveRequest(int index);

    int int_Show_Num = 0;
    int int_Choose_Role = 0;
    int int_Class_Id = 0;
    int int_Request_Id = 0;
    int int_Member_Id = 0;

private:
    void readReply() override;

    int m_opening = 0;
};
