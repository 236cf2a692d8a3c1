#include "Class/Var_Class.h"

NextFaceCallback Var_Class::C_ShowHomePage;
NextFaceCallback Var_Class::C_ShowMine;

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
