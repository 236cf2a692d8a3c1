/*
 * Lists the loaded classes and, on a tap, opens a join confirmation as a child on top instead of
 * dispatching FunNext. sprite_Captcha doubles as the open flag: while it is set, further taps are
 * ignored. Closing the confirmation returns control to the list and, after a join, passes FunOver
 * on.
 */
#include "Class/Face/Face_C_Choose_Class.h"

#include "Class/Face/Face_C_JoinClass_Captcha.h"
#include "Class/Var_Class.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"

Face_C_Choose_Class::Face_C_Choose_Class(DisplayObject *parent)
    : CreateChooseList(parent)
{
}

void Face_C_Choose_Class::FunShow(const QString &schoolInformation, const QString &schoolName)
{
    str_School_Information = schoolInformation;
    str_School_Name = schoolName;
    FunShowList(QStringLiteral("选择班级"), FunNames(Var_Class::C_Class_Name, Var_Class::C_Class_Num),
                QStringLiteral("创建班级"));
}

void Face_C_Choose_Class::FunChooseRow(int index)
{
    using V = Var_Class;
    if (sprite_Captcha)
        return;
    int_Choose_Num = index;
    str_Class_Name = V::C_Class_Name.value(index);
    int_Class_Id = V::C_Class_Id.value(index);
    str_InvitationCode = V::C_Class_InvitationCode.value(index);
    sprite_Captcha = new Face_C_JoinClass_Captcha;
    addChild(sprite_Captcha);
    sprite_Captcha->addEventListener(FaceEvent::FunExit, [this](Event &) { FunCloseCaptcha(false); }, this);
    sprite_Captcha->addEventListener(FaceEvent::FunOver, [this](Event &) { FunCloseCaptcha(true); }, this);
    sprite_Captcha->FunShow(0, int_Class_Id, str_InvitationCode, str_School_Information, str_School_Name,
                            str_Class_Name);
}

void Face_C_Choose_Class::FunCloseCaptcha(bool joined)
{
    ViewKit::FunTakeDown(sprite_Captcha, this);
    // The confirmation held the back key; without registering again, the key would no longer leave
    // the list.
    FunRegisterExitKey();
    // Comes last because a listener may take this list down in response.
    if (joined)
        dispatchEvent(FaceEvent::FunOver);
}

// Takes along a confirmation that is still open when the list is removed.
void Face_C_Choose_Class::FunRemoving()
{
    ViewKit::FunTakeDown(sprite_Captcha, this);
}
