#include "Class/Show/Show_C_Information.h"

#include "Class/Face/Face_C_Information.h"
#include "Class/Show/Show_C_Detail.h"
#include "Class/Var_Class.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Var/Var_Net.h"

#include <memory>
#include <utility>

namespace {
using V = Var_Class;

// Groups 6 to 9 describe only the room on show: a new room starts without
// the requests, notices and conversations of the one before, so nothing of
// another class shows while its own loads are out.
void emptyRoomGroups()
{
    V::C_JoinClassLister_Num = 0;
    V::C_JoinClassLister_Id.clear();
    V::C_JoinClassLister_Date.clear();
    V::C_JoinClassLister_MemberId.clear();
    V::C_JoinClassLister_MemberSex.clear();
    V::C_JoinClassLister_MemberName.clear();
    V::C_JoinClassLister_Message.clear();

    V::C_Placard_GetPage = 0;
    V::C_Placard_GetFinish = 0;
    V::C_Placard_MessageNum = 0;
    V::C_Placard_MessageId.clear();
    V::C_Placard_MessageDetail.clear();
    V::C_Placard_MessageDate.clear();

    V::C_MessageLister_Num = 0;
    V::C_MessageLister_MemberId.clear();
    V::C_MessageLister_MemberName.clear();
    V::C_MessageLister_LastMessage.clear();
    V::C_MessageLister_Read.clear();
    V::C_MessageLister_Date.clear();
    V::C_MessageLister_Time.clear();

    V::C_Message_SendMemberId = 0;
    V::C_Message_SendMemberName.clear();
    V::C_Message_GetPage = 0;
    V::C_Message_GetFinish = 0;
    V::C_Message_Num = 0;
    V::C_Message_Type.clear();
    V::C_Message_Detail.clear();
    V::C_Message_Date.clear();
}
}

Show_C_Information::Show_C_Information(RemoveFunction removePrevious, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
{
    FunOpenClass();
    sprite_Information = new Face_C_Information;
    FunHost<Face_C_Information>(sprite_Information, {FaceEvent::FunExit});
}

void Show_C_Information::FunOpenClass()
{
    ++V::C_NowShow_Opening;
    Var_Net::Net_C_Get_MessageLister_Success = 0;
    Var_Net::Net_C_Get_JoinClassLister_Success = 0;
    emptyRoomGroups();

    const int i = V::C_NowShow_Class;
    V::C_NowShow_Id = V::C_JoinClass_Id.value(i);
    V::C_NowShow_Name = V::C_JoinClass_Name.value(i);
    V::C_NowShow_CreateDate = V::C_JoinClass_CreateDate.value(i);
    V::C_NowShow_InvitationCode = V::C_JoinClass_InvitationCode.value(i);
    V::C_NowShow_SchoolId = V::C_JoinClass_SchoolId.value(i);
    V::C_NowShow_SchoolName = V::C_JoinClass_SchoolName.value(i);
    V::C_NowShow_ProvinceId = V::C_JoinClass_ProvinceId.value(i);
    V::C_NowShow_ProvinceName = V::C_JoinClass_ProvinceName.value(i);
    V::C_NowShow_CityId = V::C_JoinClass_CityId.value(i);
    V::C_NowShow_CityName = V::C_JoinClass_CityName.value(i);
    V::C_NowShow_CountyId = V::C_JoinClass_CountyId.value(i);
    V::C_NowShow_CountyName = V::C_JoinClass_CountyName.value(i);
    // An index outside the list reads as an ordinary student: no action of
    // a manager is offered on rights nobody gave.
    V::C_NowShow_UserRole = V::C_JoinClass_UserRole.value(i, 0);
    V::C_NowShow_UserPurview = V::C_JoinClass_UserPurview.value(i, 2);

    // The class's own record, so that what the room's screens change in
    // place is in the class list at once.
    std::shared_ptr<ClassMemberRecord> record = V::C_JoinClass_MemberData.value(i);
    if (!record) {
        record = std::make_shared<ClassMemberRecord>();
        if (i >= 0 && i < V::C_JoinClass_MemberData.size())
            V::C_JoinClass_MemberData[i] = record;
    }
    V::C_NowShow_Member = record;
    V::C_NowShow_Member_Num = record->membernum;
}

void Show_C_Information::FunOpen(const QString &door)
{
    if (door != FaceEvent::FunExit)
        return;
    // The class list takes the room down once it shows; until then the
    // room stays and can be left again.
    new Show_C_Detail(FunGuardedRemove(), parent());
}
