#include "Public/Face/Face_Start.h"

#include "Platform/AppState.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/Ass_UserLister.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Introduction.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Net/Net_Login.h"
#include "Public/Net/Net_Login_Other.h"
#include "Public/Net/Net_OpenId_Login.h"
#include "Public/Net/Net_Other_Login.h"
#include "Public/Net/Net_Stroll.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/Var_Basic.h"
#include "common/Settings.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double ChooseBelowCentre = 50;
constexpr double LogoDrop = 25;
constexpr double PanelAboveChoose = 164;
constexpr int QQ = 1;
constexpr int WeiBo = 2;
// The Weibo page needs more room below the web view.
constexpr int WeiBoRaise = 50;

const char *const Backgrounds[] = {"mc_Back", "mc_Isolation", "mc_Login.mc_Back", "mc_Login.mc_Isolation"};
const char *const Listened[] = {"mc_Isolation", "mc_Choose.btn_Login", "mc_Choose.btn_Stroll",
                                "mc_Choose.btn_Register", "mc_Login.mc_Back", "mc_Login.mc_Show.btn_Yes",
                                "mc_Other_Login.btn_QQ_Login", "mc_Other_Login.btn_WeiBo_Login"};
}

Face_Start::Face_Start(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

TextField *Face_Start::nameField() const
{
    return part<TextField>(QStringLiteral("mc_Login.mc_Show.txt_Name"));
}

TextField *Face_Start::passwordField() const
{
    return part<TextField>(QStringLiteral("mc_Login.mc_Show.txt_Password"));
}

TextField *Face_Start::tipsField() const
{
    return part<TextField>(QStringLiteral("mc_Login.mc_Show.txt_Tips"));
}

QString Face_Start::FunFailureMessage(int failureType)
{
    return NetFailure::text(failureType, QStringLiteral("账号或密码错误"));
}

QRect Face_Start::FunOtherLoginRect(int systemType, double deviceWidth, double deviceHeight, int otherType)
{
    double width = deviceWidth;
    double height = 0;
    if (systemType == 1) {
        width = std::max(560.0, deviceWidth * 450 / 640);
        height = std::max(500.0, width * 500 / 560);
    } else if (systemType == 3) {
        height = std::max(500.0, width * 300 / 560);
    } else {
        height = std::max(500.0, width * 500 / 560);
    }
    const double x = (deviceWidth - width) / 2;
    double y = (deviceHeight - height) / 2;
    if (otherType == WeiBo)
        y -= WeiBoRaise;
    return QRect(int(std::lround(x)), int(std::lround(y)), int(std::lround(width)), int(std::lround(height)));
}

void Face_Start::FunShow()
{
    sprite_Start = buildScreen(QStringLiteral("public_Start"));
    FunRegisterExitKey();
    Var_Basic::User_Session.clear();

    Ass_Text::FunAss(tipsField(), QString());
    QString name;
    QString password;
    if (Var_Basic::Login_Type == 1) {
        // The account marked last in the list is the current one.
        const qsizetype current = Var_Basic::User_Lister_Type.lastIndexOf(1);
        if (current >= 0) {
            name = Var_Basic::User_Lister_Name.value(current);
            password = Var_Basic::User_Lister_Password.value(current);
        }
    }
    if (TextField *field = nameField())
        field->setText(name);
    if (TextField *field = passwordField())
        field->setText(password);

    FunLayout(false);
    for (const char *path : {"mc_Isolation", "mc_Login", "mc_Login.mc_Isolation"}) {
        if (DisplayObject *object = part(QLatin1String(path)))
            object->setVisible(false);
    }

    FunAutomatic();

    FunListen(QStringLiteral("mc_Isolation"), [this] { FunCloseWebView(); });
    FunListen(QStringLiteral("mc_Choose.btn_Login"), [this] { FunOpenPanel(); });
    FunListen(QStringLiteral("mc_Choose.btn_Stroll"), [this] { FunStroll(); });
    FunListen(QStringLiteral("mc_Choose.btn_Register"), [this] { dispatchEvent(FaceEvent::FunRegister); });
    FunListen(QStringLiteral("mc_Login.mc_Back"), [this] {
        if (DisplayObject *panel = part(QStringLiteral("mc_Login")))
            panel->setVisible(false);
    });
    FunListen(QStringLiteral("mc_Login.mc_Show.btn_Yes"), [this] { FunConfirm(); });
    FunListen(QStringLiteral("mc_Other_Login.btn_QQ_Login"), [this] { FunOpenWebView(QQ); });
    FunListen(QStringLiteral("mc_Other_Login.btn_WeiBo_Login"), [this] { FunOpenWebView(WeiBo); });
}

void Face_Start::FunListen(const QString &path, std::function<void()> action)
{
    if (DisplayObject *object = part(path))
        object->addEventListener(EventType::Click, [action = std::move(action)](Event &) { action(); }, this);
}

void Face_Start::FunRemove()
{
    if (!sprite_Start)
        return;
    for (const char *path : Listened) {
        if (DisplayObject *object = part(QLatin1String(path)))
            object->removeEventListeners(this);
    }
    takeDownScreen();
    sprite_Start = nullptr;
}

void Face_Start::FunLayout(bool logoCentred)
{
    const double h = Var_Basic::Screen_Show_Height;
    for (const char *path : Backgrounds) {
        if (DisplayObject *object = part(QLatin1String(path)))
            object->setHeight(h);
    }
    DisplayObject *choose = part(QStringLiteral("mc_Choose"));
    DisplayObject *other = part(QStringLiteral("mc_Other_Login"));
    DisplayObject *logo = part(QStringLiteral("mc_Logo"));
    DisplayObject *panel = part(QStringLiteral("mc_Login.mc_Show"));
    if (choose)
        choose->setY(h / 2 + ChooseBelowCentre);
    if (other)
        other->setY(h - other->height());
    if (logo) {
        const double chooseHeight = choose ? choose->height() : 0;
        logo->setY(logoCentred ? (h - logo->height()) / 2
                               : ((h - chooseHeight) / 2 - logo->height()) / 2 + LogoDrop);
    }
    if (panel && choose)
        panel->setY(choose->y() - PanelAboveChoose);
}

void Face_Start::FunChoicesVisible(bool on)
{
    for (const char *path : {"mc_Choose", "mc_Other_Login"}) {
        if (DisplayObject *object = part(QLatin1String(path)))
            object->setVisible(on);
    }
    FunLayout(!on);
}

void Face_Start::FunAutomatic()
{
    const int type = Var_Basic::Login_Type;
    const bool noOpenId = Var_Basic::Login_OpenId.isEmpty();
    if (Var_Basic::User_HasLoader_InOtherPlace == 1) {
        // Back after the signed-in-elsewhere notice: offer, never sign in.
        Var_Basic::User_HasLoader_InOtherPlace = 0;
        if (type == 1)
            FunOpenPanel();
        else if (type == 2 && noOpenId)
            FunOpenWebView(QQ);
        else if (type == 3 && noOpenId)
            FunOpenWebView(WeiBo);
        return;
    }
    if (Var_Basic::Login_Has_Start != 0)
        return;
    if (type == 0)
        FunShowIntroduction();
    else if (type == 1)
        FunAutoAccountLogin();
    else if (!noOpenId)
        FunOpenIdLogin();
    else if (type == 2)
        FunOpenWebView(QQ);
    else if (type == 3)
        FunOpenWebView(WeiBo);
}

void Face_Start::FunOpenPanel()
{
    if (DisplayObject *panel = part(QStringLiteral("mc_Login")))
        panel->setVisible(true);
    Ass_Text::FunAss(tipsField(), QString());
}

void Face_Start::FunConfirm()
{
    const QString name = nameField() ? nameField()->text() : QString();
    const QString password = passwordField() ? passwordField()->text() : QString();
    if (name.isEmpty())
        Ass_Text::FunAss(tipsField(), QStringLiteral("账号不能为空"));
    else if (password.isEmpty())
        Ass_Text::FunAss(tipsField(), QStringLiteral("密码不能为空"));
    else
        FunAccountLogin();
}

void Face_Start::FunAutoAccountLogin()
{
    // A remembered account whose password protected storage could not give
    // would only be refused: the user types it on the panel instead.
    const bool named = nameField() && !nameField()->text().isEmpty();
    if (named && passwordField() && passwordField()->text().isEmpty()) {
        FunOpenPanel();
        return;
    }
    FunChoicesVisible(false);
    FunAccountLogin();
}

void Face_Start::FunAccountLogin()
{
    Var_Basic::User_Name = nameField() ? nameField()->text() : QString();
    Var_Basic::User_Password = passwordField() ? passwordField()->text() : QString();
    if (DisplayObject *shield = part(QStringLiteral("mc_Login.mc_Isolation")))
        shield->setVisible(true);
    Ass_Text::FunAss(tipsField(), QStringLiteral("用户登陆中..."));
    new Net_Login(
        [this] {
            Ass_Text::FunAss(tipsField(), QStringLiteral("登录成功"));
            Ass_UserLister::FunAss(Var_Basic::User_Name, Var_Basic::User_Password);
            dispatchEvent(FaceEvent::FunLogin);
        },
        [this] {
            Ass_Text::FunAss(tipsField(), FunFailureMessage(Var_Basic::Net_Failure_Type));
            FunChoicesVisible(true);
            if (DisplayObject *panel = part(QStringLiteral("mc_Login")))
                panel->setVisible(true);
            if (DisplayObject *shield = part(QStringLiteral("mc_Login.mc_Isolation")))
                shield->setVisible(false);
        },
        this);
}

void Face_Start::FunOpenIdLogin()
{
    FunChoicesVisible(false);
    new Net_OpenId_Login(
        [this] { dispatchEvent(FaceEvent::FunLogin); },
        [this] {
            FunChoicesVisible(true);
            if (Var_Basic::Login_Type == 2)
                FunOpenWebView(QQ);
            else if (Var_Basic::Login_Type == 3)
                FunOpenWebView(WeiBo);
        },
        this);
}

void Face_Start::FunStroll()
{
    Show_Loading::FunShow(QStringLiteral("注册账号..."));
    new Net_Stroll(
        [this] {
            Show_Loading::FunRemove();
            Ass_UserLister::FunAss(Var_Basic::User_Name, Settings::current().guestPassword);
            dispatchEvent(FaceEvent::FunLogin);
        },
        [this] {
            Show_Loading::FunRemove();
            FunShowTips(QStringLiteral("注册失败"));
        },
        this);
}

void Face_Start::FunOpenWebView(int otherType)
{
    if (FunOtherLogin)
        return;
    if (DisplayObject *shield = part(QStringLiteral("mc_Isolation")))
        shield->setVisible(true);
    const QRect rect = FunOtherLoginRect(Var_Basic::System_Type, Var_Basic::Screen_Parents_Width,
                                         Var_Basic::Screen_Parents_Height, otherType);
    FunOtherLogin = new Net_Other_Login(this);
    FunOtherLogin->login(Net_Other_Login::pageAddress(otherType), stage(), rect,
                         [this, otherType] { FunWebViewLanded(otherType); });
    holdBackKey([this] { FunCloseWebView(); });
}

void Face_Start::FunCloseWebView()
{
    if (!FunOtherLogin)
        return;
    FunOtherLogin->unload();
    FunOtherLogin->deleteLater();
    FunOtherLogin = nullptr;
    if (DisplayObject *shield = part(QStringLiteral("mc_Isolation")))
        shield->setVisible(false);
    FunRegisterExitKey();
}

void Face_Start::FunWebViewLanded(int otherType)
{
    if (!FunOtherLogin)
        return;
    str_OtherLogin_Code = FunOtherLogin->str_Code;
    FunCloseWebView();
    Show_Loading::FunShow(QStringLiteral("用户登陆中..."));
    new Net_Login_Other(
        otherType, str_OtherLogin_Code,
        [this, otherType] {
            Show_Loading::FunRemove();
            Var_Basic::Login_Type = otherType == QQ ? 2 : 3;
            dispatchEvent(FaceEvent::FunLogin);
        },
        [this] {
            Show_Loading::FunRemove();
            FunShowTips(QStringLiteral("登陆失败"));
        },
        this);
}

void Face_Start::FunShowChoices()
{
    Ass_Text::FunAss(tipsField(), QString());
    if (DisplayObject *shield = part(QStringLiteral("mc_Login.mc_Isolation")))
        shield->setVisible(false);
    FunChoicesVisible(true);
    FunRegisterExitKey();
}

void Face_Start::FunShowTips(const QString &message)
{
    FunCloseTips();
    sprite_Tips = ViewKit::FunOpenTips(this, {message, 1, {QStringLiteral("确定")}}, [this] { FunCloseTips(); },
                                        [this] { FunCloseTips(); });
}

void Face_Start::FunCloseTips()
{
    FunCloseChild(sprite_Tips);
}

// A dialog or the slides leave the screen alike, and the exit dialog holds
// the back key again.
template<class View>
void Face_Start::FunCloseChild(QPointer<View> &view)
{
    if (!view)
        return;
    ViewKit::FunTakeDown(view, this);
    FunRegisterExitKey();
}

void Face_Start::FunRegisterExitKey()
{
    holdBackKey([this] { FunShowExitTips(); });
}

void Face_Start::FunShowExitTips()
{
    if (sprite_Exit_Tips)
        return;
    sprite_Exit_Tips = ViewKit::FunOpenTips(
        this, {QStringLiteral("确定退出系统吗？"), 2, {QStringLiteral("确定"), QStringLiteral("取消")}},
        [this] { FunCloseExitTips(sprite_Exit_Tips && sprite_Exit_Tips->int_Choose_Btn == 0); },
        [this] { FunCloseExitTips(false); });
}

void Face_Start::FunCloseExitTips(bool quit)
{
    if (!sprite_Exit_Tips)
        return;
    FunCloseChild(sprite_Exit_Tips);
    if (quit)
        AppState::instance()->quit();
}

void Face_Start::FunShowIntroduction()
{
    sprite_Introduction = new Face_Introduction;
    addChild(sprite_Introduction);
    sprite_Introduction->FunShow(1);
    sprite_Introduction->addEventListener(FaceEvent::FunExit, [this](Event &) { FunCloseIntroduction(); }, this);
}

void Face_Start::FunCloseIntroduction()
{
    FunCloseChild(sprite_Introduction);
}
