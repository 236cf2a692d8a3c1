#pragma once

#include "Class/ClassMemberRecord.h"
#include "Public/Var/Var_Basic.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// State of the class area, for the whole run of the client. Each list is
// parallel arrays with a count; a load writes them by index from 0 and
// leaves older entries beyond the count in place, so only the count says
// which entries are valid.
class Var_Class
{
public:
    Var_Class() = delete;

    // Screen openers to the home page and the personal area, set on entry.
    static NextFaceCallback C_ShowHomePage;
    static NextFaceCallback C_ShowMine;

    // The user's classes, in reply order.
    static int C_JoinClass_Num;
    static QList<int> C_JoinClass_Id;
    static QStringList C_JoinClass_Name;
    static QList<int> C_JoinClass_CreateDate; // the class's year
    static QStringList C_JoinClass_InvitationCode;
    static QList<int> C_JoinClass_SchoolId;
    static QStringList C_JoinClass_SchoolName;
    static QList<int> C_JoinClass_ProvinceId;
    static QStringList C_JoinClass_ProvinceName;
    static QList<int> C_JoinClass_CityId;
    static QStringList C_JoinClass_CityName;
    static QList<int> C_JoinClass_CountyId;
    static QStringList C_JoinClass_CountyName;
    // The signed-in user's identity and rights in each class.
    static QList<int> C_JoinClass_UserRole;
    static QList<int> C_JoinClass_UserPurview;
    // Shared, so a class room can work on the member arrays themselves.
    static QList<std::shared_ptr<ClassMemberRecord>> C_JoinClass_MemberData;

    // The user's join requests that no manager has approved yet.
    static int C_UnJoinClass_Num;
    static QList<int> C_UnJoinClass_Id;
    static QStringList C_UnJoinClass_Name;
    static QStringList C_UnJoinClass_SchoolName;
    static QStringList C_UnJoinClass_ManagementName; // the managers' names as one text
    static QList<int> C_UnJoinClass_MessageId;      // the request's id, by which it is withdrawn
};
