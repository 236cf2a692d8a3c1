#pragma once

#include "Public/Net/ApiRequest.h"

#include <QString>

// user.DX_GetKs: the problems of the drill type chosen by MC_NowShow_Mold and
// MC_NowShow_Practice, which the caller sets first. Success replaces the
// whole problem set (ProblemSetReply) under the drill type's name; a failure
// leaves it as it was. A choice outside the study list sends firstletterid 0
// and would title the set "", so the service refuses it rather than the
// client reading past a list.
class Net_MC_Exam : public ApiRequest
{
    Q_OBJECT
public:
    Net_MC_Exam(Callback success, Callback failure, QObject *context = nullptr);

private:
    void readReply() override;

    // Taken at the send, so a change of choice while the request is out does
    // not retitle its set.
    QString m_title;
};
