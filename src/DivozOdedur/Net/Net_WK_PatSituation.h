#pragma once

#include "Public/Net/ApiRequest.h"

#include <QList>

// What a redo run uploads: its use time and one result per question.
struct PatSituationData
{
    int usetime = 0;
    int examnum = 0;
    QList<int> examid;
    QList<int> examresult; // 1 passed, 0 not
    Callback funsuccess;
    Callback funfailure;
};

// user.CT_UpdTopics: a redo run's results for WK_Pat_ShowSubject at the time
// of sending; the reply's passcnt becomes that subject's passed count, and a
// reply without it keeps the count.
class Net_WK_PatSituation : public ApiRequest
{
    Q_OBJECT
public:
    explicit Net_WK_PatSituation(const PatSituationData &data, QObject *context = nullptr);

protected:
    void readReply() override;

private:
    int m_subject;
};
