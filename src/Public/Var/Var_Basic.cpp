/*
 * Defines the state shared by the whole client. It is all static, so constructing a Var_Basic owns
 * nothing and serves to set a few fields for a new shell. Account and user fields are not touched
 * there.
 */
#include "Public/Var/Var_Basic.h"

#include "common/Settings.h"

int Var_Basic::System_Type = 0;
double Var_Basic::Screen_Show_Width = 0;
double Var_Basic::Screen_Show_Height = 0;
double Var_Basic::Screen_Parents_Width = 0;
double Var_Basic::Screen_Parents_Height = 0;
Callback Var_Basic::System_Android_Back;
NextFaceCallback Var_Basic::System_Show_NextFace;
Callback Var_Basic::Replay_Loader;

QString Var_Basic::Version_Instal;
QString Var_Basic::App_Version_Instal;
QString Var_Basic::Version_Net;
QString Var_Basic::Version_Net_Address;
QString Var_Basic::Net_Address;
int Var_Basic::Net_Failure_Type = NetFailure::None;

int Var_Basic::Set_System_Sound = 0;
int Var_Basic::Set_System_BackSound = 0;
int Var_Basic::Set_System_Answer_Tips = 0;
int Var_Basic::Set_Exam_DoNum = 0;

int Var_Basic::User_Id = 0;
QString Var_Basic::User_Session;
QString Var_Basic::User_Name;
QString Var_Basic::User_Password;
QString Var_Basic::User_NickName;
int Var_Basic::User_Sex = 0;
int Var_Basic::User_Age = 0;
QString Var_Basic::User_Phone;
QString Var_Basic::User_Email;
QString Var_Basic::User_Birthday;
int Var_Basic::User_Grade_Id = 0;
int Var_Basic::User_Grace_Semester = 0;
int Var_Basic::User_StudyTime = 0;
int Var_Basic::User_Name_CanChange = 0;
int Var_Basic::User_Information_TipsChange = 0;

int Var_Basic::Login_Type = 0;
QString Var_Basic::Login_OpenId;
int Var_Basic::Login_Has_First = 0;
int Var_Basic::Login_Has_Start = 0;
int Var_Basic::User_HasLoader_InOtherPlace = 0;

int Var_Basic::User_Lister_Num = 0;
QList<int> Var_Basic::User_Lister_Type;
QStringList Var_Basic::User_Lister_Name;
QStringList Var_Basic::User_Lister_Password;

Var_Basic::Var_Basic(int systemType, NextFaceCallback nextFace)
{
    // Screen_Show_Height has to be set before construction: while it is 0, a build type of 2 stays
    // 2.
    System_Type = systemTypeFor(systemType, Screen_Show_Height);
    System_Show_NextFace = std::move(nextFace);
    Version_Net.clear();
    Login_Has_Start = 0;
    Net_Address = Settings::hostBase(Settings::current().apiHost) + QLatin1String(ApiPath);
}

int Var_Basic::systemTypeFor(int buildType, double showHeight)
{
    // The width is taken as 640 and the ratio compared exactly. A height of 960 gives about 0.667
    // and stays type 2; only about 853.33, which is 640 / 0.75, gives type 3. Testing the height
    // first keeps an unset 0 from being divided by.
    if (buildType == 2 && showHeight > 0 && 640.0 / showHeight == 3.0 / 4.0)
        return 3;
    return buildType;
}

QString NetFailure::text(int type, const QString &refusal)
{
    switch (type) {
    case Refused:
        return refusal;
    case Unreadable:
        return QStringLiteral("数据解析失败");
    case Connection:
        return QStringLiteral("服务器连接失败");
    case TimeOut:
        return QStringLiteral("服务器连接超时");
    // None and unknown numbers end here, so a caller gets an empty text rather than a wrong
    // reason.
    default:
        return QString();
    }
}
