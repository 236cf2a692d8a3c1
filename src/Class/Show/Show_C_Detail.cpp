/*
 * Loads the user's classes, shows them as a list and opens the screen chosen there. The
 * constructor puts up the overlay and starts the load; its callbacks lead to FunShowDetail() or
 * FunFailure(), which both take the overlay down. Events of the hosted list come to FunOpen(),
 * which hands the next screen the function that removes this one.
 */
#include "Class/Show/Show_C_Detail.h"

#include "Class/Face/Face_C_Detail.h"
#include "Class/Net/Net_Class.h"
#include "Class/Show/Show_C_Information.h"
#include "Class/Show/Show_C_JoinClass.h"
#include "Class/Var_Class.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Show/Show_Loading.h"

#include <algorithm>
#include <utility>

const QStringList Show_C_Detail::Doors = {
    FaceEvent::FunShowClass,
    FaceEvent::FunShowAddClass,
    FaceEvent::FunShowHomePage,
    FaceEvent::FunShowMine,
};

Show_C_Detail::Show_C_Detail(RemoveFunction removePrevious, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
{
    Show_Loading::FunShow(QStringLiteral("加载班级界面数据..."));
    // Loaded already, this answers before the constructor returns.
    new Net_Class(FunGuarded([this] { FunShowDetail(); }), FunGuarded([this] { FunFailure(); }), this);
}

void Show_C_Detail::FunRenameUser()
{
    // The smaller of count and list size keeps at() in range: a count of 4 with 3 records visits
    // 3.
    const int classes = std::min<int>(Var_Class::C_JoinClass_Num, int(Var_Class::C_JoinClass_MemberData.size()));
    for (int i = 0; i < classes; ++i) {
        ClassMemberRecord *members = Var_Class::C_JoinClass_MemberData.at(i).get();
        if (!members)
            continue;
        // The id and name lists are separate, so the shorter one sets the limit here as well.
        const int count = std::min<int>(int(members->memberid.size()), int(members->membername.size()));
        for (int m = 0; m < count; ++m) {
            if (members->memberid.at(m) == Var_Basic::User_Id)
                members->membername[m] = Var_Basic::User_NickName;
        }
    }
}

void Show_C_Detail::FunShowDetail()
{
    Show_Loading::FunRemove();
    // When the classes were loaded before, no reply is read and the records may hold an older
    // nickname. Done before the view is created, so it finds the current one.
    FunRenameUser();
    sprite_Detail = new Face_C_Detail;
    FunHost(sprite_Detail.data(), Doors);
}

void Show_C_Detail::FunFailure()
{
    Show_Loading::FunRemove();
    // Put off to the event loop because this runs within the request's callback.
    deleteLater();
}

void Show_C_Detail::FunOpen(const QString &door)
{
    // While the list reloads or a request is out under the overlay, it takes
    // no order.
    if (Show_Loading::isShown())
        return;
    if (door == FaceEvent::FunShowClass)
        new Show_C_Information(FunGuardedRemove(), parent());
    else if (door == FaceEvent::FunShowAddClass)
        new Show_C_JoinClass(FunGuardedRemove(), parent());
    else if (door == FaceEvent::FunShowHomePage && Var_Class::C_ShowHomePage)
        Var_Class::C_ShowHomePage(FunGuardedRemove());
    else if (door == FaceEvent::FunShowMine && Var_Class::C_ShowMine)
        Var_Class::C_ShowMine(FunGuardedRemove());
}
