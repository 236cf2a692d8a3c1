/*
 * Uploads the choices made for the front of the shared batch and, on success, adjusts the counts
 * to match. The subjects are copied while the envelope is built, because the batch may be replaced
 * before readReply uses them. int_Handle_Num is clamped once in the constructor and then bounds
 * both the items sent and the amount taken off the total.
 */
#include "DivozOdedur/Net/Net_WK_HandleExam.h"

#include "DivozOdedur/Var_DivozOdedur.h"
#include "Public/Net/RequestEnvelope.h"

#include <algorithm>
#include <utility>

namespace {
using V = Var_DivozOdedur;
}

Net_WK_HandleExam::Net_WK_HandleExam(int handleNum, Callback success, Callback failure, QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
    , str_User_Session(Var_Basic::User_Session)
{
    // A batch whose lists fall short of its count sends what it holds.
    const qsizetype held = std::min({V::WK_HandlePat_Id.size(), V::WK_HandlePat_Subject.size(),
                                     V::WK_HandlePat_QuestionType.size(), V::WK_HandlePat_Answer.size()});
    // Asked for 5 with 4 entries held and a batch count of 3, this gives 3; asked for -1, it gives
    // 0.
    int_Handle_Num = int(std::clamp<qsizetype>(handleNum, 0, std::min<qsizetype>(held, std::max(V::WK_HandlePat_Num, 0))));
    FunHandleExam();
}

void Net_WK_HandleExam::FunHandleExam()
{
    RequestEnvelope envelope(QStringLiteral("user.CT_UpdateTopics"));
    envelope.add(QStringLiteral("uid"), str_User_Session);
    for (int i = 0; i < int_Handle_Num; ++i) {
        m_subjects.append(V::WK_HandlePat_Subject.at(i));
        // The explain and knowledge lists are not part of the minimum taken in the constructor, so
        // value(i) supplies an empty text where they are shorter.
        envelope.addGroup(QStringLiteral("item"),
                          {{QStringLiteral("topicid"), QString::number(V::WK_HandlePat_Id.at(i))},
                           {QStringLiteral("course"), QString::number(V::WK_HandlePat_Subject.at(i))},
                           {QStringLiteral("questiontype"), QString::number(V::WK_HandlePat_QuestionType.at(i))},
                           {QStringLiteral("answer"), QString::number(V::WK_HandlePat_Answer.at(i))},
                           {QStringLiteral("dcrbtxt"), V::WK_HandlePat_Explain.value(i)},
                           {QStringLiteral("knowledge"), V::WK_HandlePat_Knowledge.value(i)}});
    }
    str_UpData = envelope.toString();
    send();
}

void Net_WK_HandleExam::readReply()
{
    V::WK_UnHandlePat_TotalNum -= int_Handle_Num;
    // FunPatTotalNum gives a dummy for a code outside the four.
    for (const int subject : std::as_const(m_subjects))
        ++V::FunPatTotalNum(subject);
}
