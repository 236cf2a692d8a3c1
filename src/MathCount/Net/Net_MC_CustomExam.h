#pragma once

#include "MathCount/CustomConfigure.h"
#include "Public/Net/ApiRequest.h"

#include <QString>

// user.MATH_MakeOuttopics: the service generates a problem set by a custom
// drill's rule, the stored one of a drill or one the editor is still
// building. The request carries no uid. Success replaces the whole problem
// set (ProblemSetReply) under the name of the custom drill MC_NowShow_Custom
// names, or "" when it names none (the editor's preview before any drill
// was chosen, or after the last was deleted); a failure leaves the set as
// it was.
class Net_MC_CustomExam : public ApiRequest
{
    Q_OBJECT
public:
    Net_MC_CustomExam(const CustomConfigure &rule, Callback success, Callback failure, QObject *context = nullptr);

private:
    void readReply() override;

    QString m_title;
};
