#include "Class/Face/Face_C_JoinClass_Captcha.h"

Face_C_JoinClass_Captcha::Face_C_JoinClass_Captcha(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

void Face_C_JoinClass_Captcha::FunShow(int type, int classId, const QString &invitationCode,
                                       const QString &schoolInformation, const QString &schoolName,
                                       const QString &className)
{
    int_Type = type;
    int_Class_Id = classId;
    str_InvitationCode = invitationCode;
    str_School_Information = schoolInformation;
    str_School_Name = schoolName;
    str_Class_Name = className;
}

void Face_C_JoinClass_Captcha::FunRemove()
{
    takeDownScreen();
}
