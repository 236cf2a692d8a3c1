/*
 * Sends the deletion of one question from the constructor; the index counts in Custom_Exam_Id, and
 * one outside it gives id 0 through value(), with the request sent all the same.
 */
#include "HomePage/Net/Net_HP_DeleteExam.h"

#include "HomePage/Var_HomePage.h"
#include "Public/Net/RequestEnvelope.h"

Net_HP_DeleteExam::Net_HP_DeleteExam(int index, Callback success, Callback failure, QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
    , int_Exam_Id(Var_HomePage::Custom_Exam_Id.value(index))
{
    // Custom questions are the user's own: their sys is always 0.
    str_UpData = RequestEnvelope(QStringLiteral("user.DX_DelTopic"))
                     .add(QStringLiteral("uid"), Var_Basic::User_Session)
                     .add(QStringLiteral("topicid"), int_Exam_Id)
                     .add(QStringLiteral("sys"), 0)
                     .toString();
    send();
}
