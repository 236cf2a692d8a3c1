#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

using Callback = std::function<void()>;
// A screen's remove function, handed to the next screen's controller.
using RemoveFunction = std::function<void()>;
using NextFaceCallback = std::function<void(RemoveFunction)>;

// The state the whole client shares: device and shell, versions and
// transport, settings switches, the signed-in user, the login record and the
// remembered accounts. Constructing it at each shell build resets only the
// fields it sets; everything else survives a restart.
// Why an exchange failed, as Var_Basic::Net_Failure_Type holds it.
struct NetFailure
{
    enum Type : int {
        None = 0,
        Refused = 1,      // the service answered with a refusal
        Unreadable = 2,   // a reply that cannot be read, or one too large
        Connection = 3,   // no connection, an HTTP or TLS error
        TimeOut = 4,
    };
    // What a screen tells the user of a failed exchange: `refusal` for a
    // refusal, the transport's own words for the others, "" for none.
    static QString text(int type, const QString &refusal);
};

class Var_Basic
{
public:
    Var_Basic(int systemType, NextFaceCallback nextFace);

    // Device and shell
    static int System_Type;
    static double Screen_Show_Width;
    static double Screen_Show_Height;
    static double Screen_Parents_Width;
    static double Screen_Parents_Height;
    static Callback System_Android_Back;
    static NextFaceCallback System_Show_NextFace;
    static Callback Replay_Loader;

    // Versions and transport
    static QString Version_Instal;
    static QString App_Version_Instal;
    static QString Version_Net;
    static QString Version_Net_Address;
    static QString Net_Address;
    // One of NetFailure's values, 0 before any failure.
    static int Net_Failure_Type;

    // Settings switches: 1 on, 2 off
    static int Set_System_Sound;
    static int Set_System_BackSound;
    static int Set_System_Answer_Tips;
    static int Set_Exam_DoNum;

    // The signed-in user
    static int User_Id;
    static QString User_Session;
    static QString User_Name;
    static QString User_Password;
    static QString User_NickName;
    static int User_Sex;
    static int User_Age;
    static QString User_Phone;
    static QString User_Email;
    static QString User_Birthday;
    static int User_Grade_Id;
    static int User_Grace_Semester;
    static int User_StudyTime;
    static int User_Name_CanChange;
    static int User_Information_TipsChange;

    // The login record
    static int Login_Type;
    static QString Login_OpenId;
    static int Login_Has_First;
    static int Login_Has_Start;
    static int User_HasLoader_InOtherPlace;

    // Remembered accounts, parallel lists indexed alike
    static int User_Lister_Num;
    static QList<int> User_Lister_Type;
    static QStringList User_Lister_Name;
    static QStringList User_Lister_Password;

    // Path of the API address on the API host.
    static constexpr const char *ApiPath = "/qelvx_v2/api4swf_v5/api4swf.php";

    // The system type the shell runs as: an iOS build on a screen of exactly
    // 3:4 becomes the tablet type.
    static int systemTypeFor(int buildType, double showHeight);
};
