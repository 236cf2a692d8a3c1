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

    // The find-or-create wizard's choice lists, each emptied and filled again
    // when its request answers.
    static int C_Province_Num;
    static QList<int> C_Province_Id;
    static QStringList C_Province_Name;
    static int C_City_Num;
    static QList<int> C_City_Id;
    static QStringList C_City_Name;
    static int C_County_Num;
    static QList<int> C_County_Id;
    static QStringList C_County_Name;
    static int C_School_Num;
    static QList<int> C_School_Id;
    static QStringList C_School_Name;
    static int C_Class_Num;
    static QList<int> C_Class_Id;
    static QStringList C_Class_Name;
    static QList<int> C_Class_CreateDate;
    static QStringList C_Class_InvitationCode;

    // The class on show in the class room: C_NowShow_Class indexes the
    // user's classes, the rest are copies of that class's entries.
    static int C_NowShow_Class;
    // Counts the openings of a class room: a load keeps the opening it was
    // built for, and its reply is dropped once another room has opened.
    static int C_NowShow_Opening;
    static int C_NowShow_Id;
    static QString C_NowShow_Name;
    static int C_NowShow_CreateDate;
    static QString C_NowShow_InvitationCode;
    static int C_NowShow_SchoolId;
    static QString C_NowShow_SchoolName;
    static int C_NowShow_ProvinceId;
    static QString C_NowShow_ProvinceName;
    static int C_NowShow_CityId;
    static QString C_NowShow_CityName;
    static int C_NowShow_CountyId;
    static QString C_NowShow_CountyName;
    static int C_NowShow_UserRole;
    static int C_NowShow_UserPurview;
    static int C_NowShow_Member_Num;
    // The class's own member record while its room is open: the five member
    // arrays of the class on show are its arrays, not copies.
    static std::shared_ptr<ClassMemberRecord> C_NowShow_Member;
    static QList<int> &C_NowShow_Member_Id() { return nowShowMember().memberid; }
    static QStringList &C_NowShow_Member_Name() { return nowShowMember().membername; }
    static QList<int> &C_NowShow_Member_Sex() { return nowShowMember().membersex; }
    static QList<int> &C_NowShow_Member_Role() { return nowShowMember().memberrole; }
    static QList<int> &C_NowShow_Member_Purview() { return nowShowMember().memberpurview; }

    // The join requests to the class on show.
    static int C_JoinClassLister_Num;
    static QList<int> C_JoinClassLister_Id;
    static QStringList C_JoinClassLister_Date; // year-month-day
    static QList<int> C_JoinClassLister_MemberId;
    static QList<int> C_JoinClassLister_MemberSex;
    static QStringList C_JoinClassLister_MemberName;
    static QStringList C_JoinClassLister_Message;

    // The notices of the class on show, newest first.
    static int C_Placard_GetPage;   // the page to fetch next
    static int C_Placard_GetFinish; // 1 while more pages follow
    static int C_Placard_MessageNum;
    static QList<int> C_Placard_MessageId;
    static QStringList C_Placard_MessageDetail;
    static QStringList C_Placard_MessageDate; // year-month-day

    // The user's conversations in the class on show.
    static int C_MessageLister_Num;
    static QList<int> C_MessageLister_MemberId;
    static QStringList C_MessageLister_MemberName;
    static QStringList C_MessageLister_LastMessage;
    static QList<int> C_MessageLister_Read; // 0 unread, 1 read
    static QStringList C_MessageLister_Date; // year-month-day
    static QStringList C_MessageLister_Time; // hours and minutes

    // The open conversation, newest message first.
    static int C_Message_SendMemberId;
    static QString C_Message_SendMemberName;
    static int C_Message_GetPage;
    static int C_Message_GetFinish;
    static int C_Message_Num;
    static QList<int> C_Message_Type; // 1 written by the user, 0 by the other member
    static QStringList C_Message_Detail;
    static QStringList C_Message_Date;

private:
    static ClassMemberRecord &nowShowMember();
};
