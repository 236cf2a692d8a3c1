#pragma once

#include "Public/Net/ApiRequest.h"

// user.CG_InvitationCode: the signed-in user's request to join the class of
// the invitation code, with the applicant's message. The reply names the
// class's managers and the new request's id; a reply without that id gives
// nothing to withdraw later and fails as unreadable.
class Net_C_JoinClass : public ApiRequest
{
    Q_OBJECT
public:
    Net_C_JoinClass(const QString &message, const QString &invitationCode, Callback success, Callback failure,
                    QObject *context = nullptr);

    QString str_Message;
    QString str_InvitationCode;
    // From the reply, for the caller's pending entry.
    QString str_ManagerNames;
    int int_RequestId = 0;

private:
    void FunRead();
};
