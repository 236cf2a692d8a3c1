/*
 * Asks for one user's record and spreads the answer over the Var_Basic globals. The constructor
 * builds the request text and sends it at once, and readReply() copies the reply field by field.
 * The session is read while the text is built, so User_Session has to be set before an object is
 * created.
 */
#include "Public/Net/Net_Start.h"

#include "Public/Net/RequestEnvelope.h"

Net_Start::Net_Start(Callback success, Callback failure, QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
{
    str_UpData = RequestEnvelope(QStringLiteral("user.GetUInfo"))
                     .add(QStringLiteral("uid"), Var_Basic::User_Session)
                     .toString();
    // send() takes no argument, so str_UpData has to be complete by now.
    send();
}

void Net_Start::readReply()
{
    Var_Basic::User_NickName = xml_Return.text(QStringLiteral("nickname"));
    // The numbers are read without the ok flag, so a stored 0 may be a real 0, a missing field or
    // a text that is no number.
    Var_Basic::User_Sex = xml_Return.number(QStringLiteral("sex"));
    Var_Basic::User_Age = xml_Return.number(QStringLiteral("age"));
    Var_Basic::User_Phone = xml_Return.text(QStringLiteral("tel"));
    Var_Basic::User_Email = xml_Return.text(QStringLiteral("email"));
    Var_Basic::User_Birthday = xml_Return.text(QStringLiteral("birthday"));
    Var_Basic::User_Grade_Id = xml_Return.number(QStringLiteral("nianji"));
    Var_Basic::User_Grace_Semester = xml_Return.number(QStringLiteral("updown"));
    // Unlike other replies, a record without today's time means none today.
    Var_Basic::User_StudyTime = xml_Return.number(QStringLiteral("todaytime"));
    Var_Basic::Set_Exam_DoNum = xml_Return.number(QStringLiteral("cntpertime"));
    Var_Basic::User_Name_CanChange = xml_Return.number(QStringLiteral("passupd"));
    Var_Basic::User_Information_TipsChange = xml_Return.number(QStringLiteral("prompt"));
}
