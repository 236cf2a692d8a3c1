#include "MathCount/Net/Net_MC_CustomExam.h"

#include "MathCount/Net/ProblemSetReply.h"
#include "MathCount/Var_MathCount.h"
#include "Public/Net/RequestEnvelope.h"

Net_MC_CustomExam::Net_MC_CustomExam(const CustomConfigure &rule, Callback success, Callback failure,
                                     QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
{
    const int custom = Var_MathCount::MC_NowShow_Custom;
    if (custom >= 0 && custom < Var_MathCount::MC_Custom_Name.size())
        m_title = Var_MathCount::MC_Custom_Name.at(custom);
    // The rule's numbers are whole numbers already: the study list reads a
    // missing or empty one as 0. The service's order, not the study list's.
    str_UpData = RequestEnvelope(QStringLiteral("user.MATH_MakeOuttopics"))
                     .add(QStringLiteral("limitcnt"), rule.customdonum)
                     .add(QStringLiteral("yunsuan"), rule.operationtype)
                     .add(QStringLiteral("weishu_1"), rule.parametersbitnum1)
                     .add(QStringLiteral("para_1"), rule.parameterslimittype1)
                     .add(QStringLiteral("weishu_2"), rule.parametersbitnum2)
                     .add(QStringLiteral("para_2"), rule.parameterslimittype2)
                     .add(QStringLiteral("max_result"), rule.answermax)
                     .add(QStringLiteral("min_result"), rule.answermin)
                     .add(QStringLiteral("jinweiflag"), rule.hascarry)
                     .add(QStringLiteral("tuiweiflag"), rule.hasabdication)
                     .toString();
    send();
}

void Net_MC_CustomExam::readReply()
{
    ProblemSetReply::read(xml_Return, m_title);
}
