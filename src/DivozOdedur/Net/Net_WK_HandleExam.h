#pragma once

#include "Public/Net/ApiRequest.h"

#include <QList>
#include <QString>

// user.CT_UpdateTopics: the first n entries of the registration batch, as
// they stand when built. On success, before calling back, the undealt total
// falls by the entries sent (below zero too: the server may have listed
// more than the overview counted) and each subject's total rises by its
// entries; a failure changes no count.
class Net_WK_HandleExam : public ApiRequest
{
    Q_OBJECT
public:
    Net_WK_HandleExam(int handleNum, Callback success, Callback failure, QObject *context = nullptr);

    QString str_User_Session;
    int int_Handle_Num = 0;

protected:
    void readReply() override;

private:
    void FunHandleExam();

    QList<int> m_subjects; // of the entries sent
};
