#include "Public/Face/Face_Register.h"

#include "Platform/MovieClip.h"
#include "Public/Ass/Ass_UserLister.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Top.h"
#include "Public/Net/Net_Register.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/Var_Basic.h"

namespace {
constexpr double ButtonX = 80;
constexpr double ButtonY = 497;
}

Face_Register::Face_Register(DisplayObject *parent)
    : AccountFormScreen(parent)
{
}

void Face_Register::FunShow()
{
    sprite_Register = buildScreen(QStringLiteral("public_Register"));
    if (layBackdrop())
        part(QStringLiteral("mc_Back.mc_Show"))->setMask(part(QStringLiteral("mc_Back.mc_Mask")));
    holdBackKey([this] { dispatchEvent(FaceEvent::FunExit); });

    FunLayout();
    showTopBar({QStringLiteral("注册账号"), TopBarOptions::BackArrow, QString()},
               [this] { dispatchEvent(FaceEvent::FunExit); });

    movie_RegisterBtn = ViewKit::FunCaptionButton(this, {ButtonX, ButtonY}, QStringLiteral("注  册"), this,
                                                  [this] { FunRegister(); });
    FunShowForm(QString(), false);
}

void Face_Register::FunRemove()
{
    if (!sprite_Register)
        return;
    FunRemoveForm();
    ViewKit::FunTakeDownButton(movie_RegisterBtn, this);
    takeDownScreen();
    sprite_Register = nullptr;
}

void Face_Register::FunLayout()
{
    const double h = Var_Basic::Screen_Show_Height;
    if (DisplayObject *mask = part(QStringLiteral("mc_Back.mc_Mask")))
        mask->setHeight(h);
    if (DisplayObject *second = part(QStringLiteral("mc_Back_Second")))
        second->setHeight(h - second->y());
}

void Face_Register::FunRegister()
{
    if (!sprite_Register)
        return;
    FunShowTips(QString());
    // Read as a focus-out would: a field still being typed in counts.
    FunPasswordOut();
    FunPasswordAgainOut();
    if (!FunFormAccepted())
        return;
    Show_Loading::FunShow(QStringLiteral("注册账号..."));
    const QString name = str_User_Name;
    const QString password = str_User_Password;
    new Net_Register(
        name, password,
        [this, name, password] {
            Show_Loading::FunRemove();
            Ass_UserLister::FunAss(name, password);
            dispatchEvent(FaceEvent::FunRegister);
        },
        [this] {
            Show_Loading::FunRemove();
            FunShowTips(QStringLiteral("注册账号失败"));
        },
        this);
}
