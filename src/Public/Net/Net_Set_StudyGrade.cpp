/*
 * Sends the grade and semester in one request and, on success, copies the same values into the
 * user record.
 */
#include "Public/Net/Net_Set_StudyGrade.h"

#include "Public/Net/RequestEnvelope.h"

Net_Set_StudyGrade::Net_Set_StudyGrade(int firstLogin, int gradeId, int semester, Callback success,
                                       Callback failure, QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
    , str_User_Session(Var_Basic::User_Session)
    , int_Grade_Id(gradeId)
    , int_Grace_Semester(semester)
{
    // "uid" carries the session, not User_Id. firstLogin is only sent, never kept.
    str_UpData = RequestEnvelope(QStringLiteral("user.ST_UpdNianji"))
                     .add(QStringLiteral("uid"), str_User_Session)
                     .add(QStringLiteral("nianji"), int_Grade_Id)
                     .add(QStringLiteral("updown"), int_Grace_Semester)
                     .add(QStringLiteral("firstlogin"), firstLogin)
                     .toString();
    send();
}

// Takes the values from the members, not from the reply; after a failure the record keeps its old
// grade and semester.
void Net_Set_StudyGrade::readReply()
{
    Var_Basic::User_Grade_Id = int_Grade_Id;
    Var_Basic::User_Grace_Semester = int_Grace_Semester;
}
