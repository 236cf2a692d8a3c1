/*
 * Takes the record of a class just created through three steps: its fields are copied to the
 * members, FunAddClass appends it to the parallel C_JoinClass arrays of Var_Class, and the summary
 * is drawn. The new class is then the last entry, which FunEnterClass relies on to derive
 * C_NowShow_Class. Because FunShow appends without looking for the class in the list, it is to be
 * called once per created class. FunRemove takes down the screen and leaves the list entry
 * standing.
 */
#include "Class/Face/Face_C_CreateClass_Over.h"

#include "Class/ClassMemberRecord.h"
#include "Class/Var_Class.h"
#include "Platform/MovieClip.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Top.h"
#include "Public/Var/Var_Basic.h"

#include <algorithm>
#include <memory>

namespace {

using V = Var_Class;

constexpr double ButtonX = 80;
constexpr double ButtonY = 720;
// The creator's place in the new class: teacher and founder.
constexpr int Teacher = 1;
constexpr int Founder = 0;

// The value at the end of a list cut to `count` entries, so that every
// parallel array holds the new class at the same index.
template<typename T>
void appendAt(QList<T> &list, int count, const T &value)
{
    // With count 3, a list of 5 loses entries 3 and 4, and a list of 2 is padded with one default
    // value; either way the new value lands at index 3. Padding in the member list is a null
    // pointer.
    list.resize(count);
    list.append(value);
}

} // namespace

Face_C_CreateClass_Over::Face_C_CreateClass_Over(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

void Face_C_CreateClass_Over::FunAddClass(const ClassPlaceRecord &record)
{
    // C_JoinClass_Num, not the length of an array, decides where the list ends; a negative count
    // is taken as an empty list.
    const int count = std::max(V::C_JoinClass_Num, 0);
    appendAt(V::C_JoinClass_Id, count, record.chooseclassid);
    appendAt(V::C_JoinClass_Name, count, record.chooseclassname);
    appendAt(V::C_JoinClass_CreateDate, count, record.chooseclasscreatedate);
    appendAt(V::C_JoinClass_InvitationCode, count, record.chooseclassinvitationcode);
    appendAt(V::C_JoinClass_SchoolId, count, record.chooseschoolid);
    appendAt(V::C_JoinClass_SchoolName, count, record.chooseschoolname);
    appendAt(V::C_JoinClass_ProvinceId, count, record.chooseprovinceid);
    appendAt(V::C_JoinClass_ProvinceName, count, record.chooseprovincename);
    appendAt(V::C_JoinClass_CityId, count, record.choosecityid);
    appendAt(V::C_JoinClass_CityName, count, record.schoosecityname);
    appendAt(V::C_JoinClass_CountyId, count, record.choosecountyid);
    appendAt(V::C_JoinClass_CountyName, count, record.choosecountyname);
    appendAt(V::C_JoinClass_UserRole, count, Teacher);
    appendAt(V::C_JoinClass_UserPurview, count, Founder);
    // The role and purview given to the member match those put in C_JoinClass_UserRole and
    // C_JoinClass_UserPurview above; a change to one pair needs the other changed too.
    auto members = std::make_shared<ClassMemberRecord>();
    members->append(Var_Basic::User_Id, Var_Basic::User_NickName, Var_Basic::User_Sex, Teacher, Founder);
    appendAt(V::C_JoinClass_MemberData, count, members);
    // Raised last, from the same count that placed the values, so the index of the new class is
    // the new count minus one.
    V::C_JoinClass_Num = count + 1;
}

void Face_C_CreateClass_Over::FunShow(const ClassPlaceRecord &record)
{
    int_Choose_ProvinceId = record.chooseprovinceid;
    str_Choose_ProvinceName = record.chooseprovincename;
    int_Choose_CityId = record.choosecityid;
    str_Choose_CityName = record.schoosecityname;
    int_Choose_CountyId = record.choosecountyid;
    str_Choose_CountyName = record.choosecountyname;
    int_Choose_SchoolId = record.chooseschoolid;
    str_Choose_SchoolName = record.chooseschoolname;
    int_Choose_ClassId = record.chooseclassid;
    str_Choose_ClassName = record.chooseclassname;
    int_Choose_ClassCreateDate = record.chooseclasscreatedate;
    str_Choose_ClassInvitationCode = record.chooseclassinvitationcode;
    // The back key and the arrow in the top bar both end in FunExit, by which time the class is
    // already listed.
    holdBackKey([this] { dispatchEvent(FaceEvent::FunExit); });
    // Before anything is drawn, so the class stands in the list whichever
    // way the user leaves.
    FunAddClass(record);

    buildScreen(QStringLiteral("c_CreateClass_Over"));
    layFormBackdrop();
    showTopBar({QStringLiteral("创建班级结束"), TopBarOptions::BackArrow, QString()},
               [this] { dispatchEvent(FaceEvent::FunExit); });
    Ass_Text::FunAss(part<TextField>(QStringLiteral("txt_SchoolInformation")), record.placeLine());
    Ass_Text::FunAss(part<TextField>(QStringLiteral("txt_SchoolName")), str_Choose_SchoolName);
    Ass_Text::FunAss(part<TextField>(QStringLiteral("txt_ClassName")), str_Choose_ClassName);
    Ass_Text::FunAss(part<TextField>(QStringLiteral("txt_Year")), QString::number(int_Choose_ClassCreateDate));
    Ass_Text::FunAss(part<TextField>(QStringLiteral("txt_InvitationCode")), str_Choose_ClassInvitationCode);
    btn_EnterClass = ViewKit::FunCaptionButton(screen(), {ButtonX, ButtonY}, QStringLiteral("进入班级"), this,
                                               [this] { FunEnterClass(); });
}

void Face_C_CreateClass_Over::FunRemove()
{
    // Without a screen there is nothing to undo, so a second call returns here.
    if (!screen())
        return;
    if (btn_EnterClass)
        btn_EnterClass->removeEventListeners(this);
    btn_EnterClass = nullptr;
    takeDownScreen();
}

void Face_C_CreateClass_Over::FunEnterClass()
{
    // The class FunShow appended: with a count of 4 it is index 3. This holds as long as nothing
    // is added to or removed from the list while the summary is open. The index is set before the
    // event, so a listener already finds it.
    V::C_NowShow_Class = V::C_JoinClass_Num - 1;
    dispatchEvent(FaceEvent::FunEnterClass);
}
