/*
 * Runs the form that renames the account and, on success, brings the locally kept account data
 * into line. AccountFormScreen supplies the fields and their checks; FunChange sends the request
 * once they are accepted, and FunChanged stores the result and opens the success dialog. While
 * that dialog or the loading display is up, another press of the button does nothing.
 */
#include "Mine/Face/Face_M_ChangeUserName.h"

#include "Mine/Net/Net_M_ChangeUserName.h"
#include "Platform/MovieClip.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_UserLister.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Local/Local_Save_UserLister.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/Var_Basic.h"

namespace {
constexpr double ButtonX = 80;
constexpr double ButtonY = 497;
} // namespace

Face_M_ChangeUserName::Face_M_ChangeUserName(DisplayObject *parent)
    : AccountFormScreen(parent)
{
}

void Face_M_ChangeUserName::FunShow()
{
    sprite_ChangeUserName = buildScreen(QStringLiteral("m_ChangeUserName"));
    layFormBackdrop();
    holdBackKey([this] { FunExit(); });

    showTopBar({QStringLiteral("修改用户名"), TopBarOptions::BackArrow, QString()}, [this] { FunExit(); });
    movie_ChangeBtn = ViewKit::FunCaptionButton(this, {ButtonX, ButtonY}, QStringLiteral("修  改"), this,
                                                [this] { FunChange(); });
    // The generated account's password stands until the user changes it.
    FunShowForm(Var_Basic::User_Password, true);
}

void Face_M_ChangeUserName::FunRemove()
{
    // Null means never shown or already removed, so a repeated call does nothing.
    if (!sprite_ChangeUserName)
        return;
    FunRemoveForm();
    ViewKit::FunTakeDown(sprite_Tips, this);
    ViewKit::FunTakeDownButton(movie_ChangeBtn, this);
    takeDownScreen();
    sprite_ChangeUserName = nullptr;
}

void Face_M_ChangeUserName::FunExit()
{
    dispatchEvent(FaceEvent::FunExit);
}

void Face_M_ChangeUserName::FunChange()
{
    if (!sprite_ChangeUserName || sprite_Tips || Show_Loading::isShown())
        return;
    FunShowTips(QString());
    // Read as a focus-out would: a mouse click leaves the focus in a field
    // still being typed in, and the password sent is the one on show.
    if (passwordField() && passwordField()->hasFocus())
        FunPasswordOut();
    if (passwordAgainField() && passwordAgainField()->hasFocus())
        FunPasswordAgainOut();
    if (!FunFormAccepted())
        return;
    Show_Loading::FunShow(QStringLiteral("修改账号..."));
    // The closures keep these copies, so what is stored after the reply is what was sent, whatever
    // the fields hold by then.
    const QString name = str_User_Name;
    const QString password = str_User_Password;
    new Net_M_ChangeUserName(
        name, password, [this, name, password] { FunChanged(name, password); },
        [this] {
            // Nothing in Var_Basic has changed at this point and the form stays open, so the user
            // can try again.
            Show_Loading::FunRemove();
            FunShowTips(QStringLiteral("修改用户名失败"));
        },
        this);
}

void Face_M_ChangeUserName::FunChanged(const QString &name, const QString &password)
{
    Show_Loading::FunRemove();
    // Written before the check for the screen: the service has already accepted the change, so the
    // account data must follow even if the form was taken down meanwhile.
    Var_Basic::User_Name_CanChange = 0;
    Var_Basic::User_Name = name;
    Var_Basic::User_Password = password;
    // The generated name stays among the remembered accounts, not current.
    Ass_UserLister::FunAss(name, password);
    Local_Save_UserLister();
    if (!sprite_ChangeUserName)
        return;
    // Serves both ways out of the dialog. The back key is claimed before FunExit raises its event,
    // so a host that takes the key while handling it is not overridden by this screen.
    const auto close = [this] {
        ViewKit::FunTakeDown(sprite_Tips, this);
        holdBackKey([this] { FunExit(); });
        FunExit();
    };
    sprite_Tips = ViewKit::FunOpenTips(this, {QStringLiteral("修改成功"), 1, {QStringLiteral("确定")}}, close, close);
}
