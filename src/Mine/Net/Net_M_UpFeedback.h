#pragma once

#include "Public/Net/ApiRequest.h"

#include <QPointer>

// user.FB_Ask: a question to the service, shown at once. The constructor
// puts it in front of the thread in Var_Mine (id 0, today's date, read) and
// sends it, escaped as every typed value. The reply's id goes into the entry
// this question made, wherever later questions have moved it. A question the
// service did not take leaves the thread again; `failed` then runs while
// `viewer` lives, so the overlay on show can give the text back.
class Net_M_UpFeedback : public ApiRequest
{
    Q_OBJECT
public:
    explicit Net_M_UpFeedback(const QString &ask, Callback failed = {}, QObject *viewer = nullptr);

    // The entry of the thread the question made; -1 once it is gone (the
    // thread loaded again, or the question taken back).
    int FunIndex() const;

    const int int_Serial;

private:
    void readReply() override;
    bool stale() const override;
    void dropStale() override;
    void FunNotSent();

    const int m_generation;
    Callback m_failed;
    QPointer<QObject> m_viewer;
    bool m_hasViewer = false;
};
