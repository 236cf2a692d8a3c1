/*
 * Holds the storage behind the class area's shared state, which starts with zero counts, empty
 * lists and unset openers. The values are static, so they outlive the screens that use them, and
 * code that writes a list must set the matching count as well. The one function defined here hands
 * out the member record on show; the five member accessors in the header go through it.
 */
#include "Class/Var_Class.h"

NextFaceCallback Var_Class::C_ShowHomePage;
NextFaceCallback Var_Class::C_ShowMine;

// After a load of 5 classes and a later one of 3, the lists can still hold 5 entries while this is
// 3, so loops must stop at the count and not at size().
int Var_Class::C_JoinClass_Num = 0;
QList<int> Var_Class::C_JoinClass_Id;
QStringList Var_Class::C_JoinClass_Name;
QList<int> Var_Class::C_JoinClass_CreateDate;
QStringList Var_Class::C_JoinClass_InvitationCode;
QList<int> Var_Class::C_JoinClass_SchoolId;
QStringList Var_Class::C_JoinClass_SchoolName;
QList<int> Var_Class::C_JoinClass_ProvinceId;
QStringList Var_Class::C_JoinClass_ProvinceName;
QList<int> Var_Class::C_JoinClass_CityId;
QStringList Var_Class::C_JoinClass_CityName;
QList<int> Var_Class::C_JoinClass_CountyId;
QStringList Var_Class::C_JoinClass_CountyName;
QList<int> Var_Class::C_JoinClass_UserRole;
QList<int> Var_Class::C_JoinClass_UserPurview;
QList<std::shared_ptr<ClassMemberRecord>> Var_Class::C_JoinClass_MemberData;

int Var_Class::C_UnJoinClass_Num = 0;
QList<int> Var_Class::C_UnJoinClass_Id;
QStringList Var_Class::C_UnJoinClass_Name;
QStringList Var_Class::C_UnJoinClass_SchoolName;
QStringList Var_Class::C_UnJoinClass_ManagementName;
QList<int> Var_Class::C_UnJoinClass_MessageId;

int Var_Class::C_Province_Num = 0;
QList<int> Var_Class::C_Province_Id;
QStringList Var_Class::C_Province_Name;
int Var_Class::C_City_Num = 0;
QList<int> Var_Class::C_City_Id;
QStringList Var_Class::C_City_Name;
int Var_Class::C_County_Num = 0;
QList<int> Var_Class::C_County_Id;
QStringList Var_Class::C_County_Name;
int Var_Class::C_School_Num = 0;
QList<int> Var_Class::C_School_Id;
QStringList Var_Class::C_School_Name;
int Var_Class::C_Class_Num = 0;
QList<int> Var_Class::C_Class_Id;
QStringList Var_Class::C_Class_Name;
QList<int> Var_Class::C_Class_CreateDate;
QStringList Var_Class::C_Class_InvitationCode;

// Zero is also the index of the first class, so this value alone does not tell whether a class has
// been chosen.
int Var_Class::C_NowShow_Class = 0;
int Var_Class::C_NowShow_Opening = 0;
int Var_Class::C_NowShow_Id = 0;
QString Var_Class::C_NowShow_Name;
int Var_Class::C_NowShow_CreateDate = 0;
QString Var_Class::C_NowShow_InvitationCode;
int Var_Class::C_NowShow_SchoolId = 0;
QString Var_Class::C_NowShow_SchoolName;
int Var_Class::C_NowShow_ProvinceId = 0;
QString Var_Class::C_NowShow_ProvinceName;
int Var_Class::C_NowShow_CityId = 0;
QString Var_Class::C_NowShow_CityName;
int Var_Class::C_NowShow_CountyId = 0;
QString Var_Class::C_NowShow_CountyName;
int Var_Class::C_NowShow_UserRole = 0;
int Var_Class::C_NowShow_UserPurview = 0;
int Var_Class::C_NowShow_Member_Num = 0;
std::shared_ptr<ClassMemberRecord> Var_Class::C_NowShow_Member;

int Var_Class::C_JoinClassLister_Num = 0;
QList<int> Var_Class::C_JoinClassLister_Id;
QStringList Var_Class::C_JoinClassLister_Date;
QList<int> Var_Class::C_JoinClassLister_MemberId;
QList<int> Var_Class::C_JoinClassLister_MemberSex;
QStringList Var_Class::C_JoinClassLister_MemberName;
QStringList Var_Class::C_JoinClassLister_Message;

int Var_Class::C_Placard_GetPage = 0;
int Var_Class::C_Placard_GetFinish = 0;
int Var_Class::C_Placard_MessageNum = 0;
QList<int> Var_Class::C_Placard_MessageId;
QStringList Var_Class::C_Placard_MessageDetail;
QStringList Var_Class::C_Placard_MessageDate;

int Var_Class::C_MessageLister_Num = 0;
QList<int> Var_Class::C_MessageLister_MemberId;
QStringList Var_Class::C_MessageLister_MemberName;
QStringList Var_Class::C_MessageLister_LastMessage;
QList<int> Var_Class::C_MessageLister_Read;
QStringList Var_Class::C_MessageLister_Date;
QStringList Var_Class::C_MessageLister_Time;

int Var_Class::C_Message_SendMemberId = 0;
QString Var_Class::C_Message_SendMemberName;
int Var_Class::C_Message_GetPage = 0;
int Var_Class::C_Message_GetFinish = 0;
int Var_Class::C_Message_Num = 0;
QList<int> Var_Class::C_Message_Type;
QStringList Var_Class::C_Message_Detail;
QStringList Var_Class::C_Message_Date;

// The record made on first use is kept in the shared pointer, so later calls return the same
// object and writes through the accessors last. A returned reference is good only while that
// record is held: once C_NowShow_Member points to another one, fetch the reference again instead
// of using a stored one.
ClassMemberRecord &Var_Class::nowShowMember()
{
    // Before any room opened: an empty record, so readers need no check.
    if (!C_NowShow_Member)
        C_NowShow_Member = std::make_shared<ClassMemberRecord>();
    return *C_NowShow_Member;
}
