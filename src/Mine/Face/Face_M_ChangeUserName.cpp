#include "Mine/Face/Face_M_ChangeUserName.h"

#include "Mine/Net/Net_M_ChangeUserName.h"
#include "Platform/Keyboard.h"
#include "Platform/MovieClip.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/Ass_UserLister.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Local/Local_Save_UserLister.h"
#include "Public/Net/Net_JugeUserName.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/Var_Basic.h"

namespace {
const QString NameRow = QStringLiteral("mc_User_Name");
const QString PasswordRow = QStringLiteral("mc_User_Password");
const QString PasswordAgainRow = QStringLiteral("mc_User_Password_Again");
const QString Checking = QStringLiteral("正在检查用户名...");
constexpr double ButtonX = 80;
constexpr double ButtonY = 497;
constexpr int StatusValid = 1;
constexpr int StatusInvalid = 2;
constexpr int StatusChecking = 3;
} // namespace

Face_M_ChangeUserName::Face_M_ChangeUserName(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

TextField *Face_M_ChangeUserName::nameField() const
{
    return part<TextField>(NameRow + QStringLiteral(".txt_Name"));
}

TextField *Face_M_ChangeUserName::passwordField() const
{
    return part<TextField>(PasswordRow + QStringLiteral(".txt_Name"));
}

TextField *Face_M_ChangeUserName::passwordAgainField() const
{
    return part<TextField>(PasswordAgainRow + QStringLiteral(".txt_Name"));
}

TextField *Face_M_ChangeUserName::rowTips(const QString &row) const
{
    return part<TextField>(row + QStringLiteral(".txt_Tips"));
}

MovieClip *Face_M_ChangeUserName::rowStatus(const QString &row) const
{
    return part<MovieClip>(row + QStringLiteral(".mc_Status"));
}

TextField *Face_M_ChangeUserName::tipsField() const
{
    return part<TextField>(QStringLiteral("txt_Tips"));
}

void Face_M_ChangeUserName::FunShow()
{
    sprite_ChangeUserName = buildScreen(QStringLiteral("m_ChangeUserName"));
    layFormBackdrop();
    holdBackKey([this] { FunExit(); });
    // The generated account's password stands until the user changes it.
    str_User_Name.clear();
    boo_User_Name = false;
    str_User_Password = Var_Basic::User_Password;
    boo_User_Password = true;
    str_User_Password_Again = Var_Basic::User_Password;
    boo_User_Password_Again = true;
    m_check = NameCheck::None;
    m_checkedName.clear();

    showTopBar({QStringLiteral("修改用户名"), TopBarOptions::BackArrow, QString()}, [this] { FunExit(); });
    movie_ChangeBtn = ViewKit::FunCaptionButton(this, {ButtonX, ButtonY}, QStringLiteral("修  改"), this,
                                                [this] { FunChange(); });

    if (TextField *field = nameField())
        field->setText(QString());
    if (MovieClip *status = rowStatus(NameRow))
        status->setVisible(false);
    for (TextField *field : {passwordField(), passwordAgainField()}) {
        if (field)
            field->setText(Var_Basic::User_Password);
    }
    for (const QString &row : {PasswordRow, PasswordAgainRow}) {
        if (MovieClip *status = rowStatus(row)) {
            status->setVisible(true);
            status->gotoAndStop(StatusValid);
        }
    }
    for (const QString &row : {NameRow, PasswordRow, PasswordAgainRow})
        Ass_Text::FunAss(rowTips(row), QString());
    Ass_Text::FunAss(tipsField(), QString());
    Keyboard::instance()->raise(nameField());

    FunListenField(nameField(), &Face_M_ChangeUserName::FunNameIn, &Face_M_ChangeUserName::FunNameOut);
    FunListenField(passwordField(), &Face_M_ChangeUserName::FunPasswordIn, &Face_M_ChangeUserName::FunPasswordOut);
    FunListenField(passwordAgainField(), &Face_M_ChangeUserName::FunPasswordAgainIn,
                   &Face_M_ChangeUserName::FunPasswordAgainOut);
    if (TextField *field = nameField())
        field->addEventListener(EventType::Change, [this](Event &) { FunNameChange(); }, this);
}

void Face_M_ChangeUserName::FunListenField(TextField *field, void (Face_M_ChangeUserName::*focusIn)(),
                                           void (Face_M_ChangeUserName::*focusOut)())
{
    if (!field)
        return;
    field->addEventListener(EventType::FocusIn, [this, focusIn](Event &) { (this->*focusIn)(); }, this);
    field->addEventListener(EventType::FocusOut, [this, focusOut](Event &) { (this->*focusOut)(); }, this);
}

void Face_M_ChangeUserName::FunRemove()
{
    if (!sprite_ChangeUserName)
        return;
    for (TextField *field : {nameField(), passwordField(), passwordAgainField()}) {
        if (field)
            field->removeEventListeners(this);
    }
    ViewKit::FunTakeDown(sprite_Tips, this);
    if (movie_ChangeBtn) {
        movie_ChangeBtn->removeEventListeners(this);
        movie_ChangeBtn->destroyLater();
        movie_ChangeBtn = nullptr;
    }
    takeDownScreen();
    sprite_ChangeUserName = nullptr;
}

void Face_M_ChangeUserName::FunExit()
{
    dispatchEvent(FaceEvent::FunExit);
}

void Face_M_ChangeUserName::FunShowTips(const QString &text)
{
    Ass_Text::FunAss(tipsField(), text);
}

void Face_M_ChangeUserName::FunNameChange()
{
    TextField *field = nameField();
    if (!field)
        return;
    // Input that would make the name too long is undone whole, typed or pasted.
    const QString text = field->text();
    if (text.size() < NameLimit)
        str_User_Name = text;
    else
        field->setText(str_User_Name);
}

void Face_M_ChangeUserName::FunNameIn()
{
    Ass_Text::FunAss(rowTips(NameRow), QString());
}

void Face_M_ChangeUserName::FunNameOut()
{
    TextField *field = nameField();
    if (!field)
        return;
    str_User_Name = field->text();
    if (str_User_Name.isEmpty()) {
        boo_User_Name = false;
        m_check = NameCheck::None;
        m_checkedName.clear();
        if (MovieClip *status = rowStatus(NameRow))
            status->setVisible(false);
        Ass_Text::FunAss(rowTips(NameRow), QStringLiteral("请输入用户名"));
        return;
    }
    Ass_Text::FunAss(rowTips(NameRow), QString());
    FunNameCheck();
}

void Face_M_ChangeUserName::FunNameCheck()
{
    const QString name = str_User_Name;
    m_check = NameCheck::Pending;
    m_checkedName = name;
    m_checkFailure = NetFailure::None;
    boo_User_Name = false;
    if (MovieClip *status = rowStatus(NameRow)) {
        status->setVisible(true);
        status->gotoAndStop(StatusChecking);
    }
    auto *check = new Net_JugeUserName(name, {}, {}, this);
    // The failure reads the request's own refusal text; both run later,
    // from the event loop.
    check->fun_Success = [this, name] { FunNameAnswer(name, NameCheck::Free, 0, QString()); };
    check->fun_Failure = [this, name, check] {
        const int type = Var_Basic::Net_Failure_Type;
        FunNameAnswer(name, type == NetFailure::Refused ? NameCheck::Taken : NameCheck::Failed, type,
                      check->str_Error_Massage);
    };
}

void Face_M_ChangeUserName::FunNameAnswer(const QString &name, NameCheck result, int failureType,
                                          const QString &message)
{
    if (!sprite_ChangeUserName)
        return;
    // An answer for a text the user has since changed says nothing about
    // the name in the field. When no later check is out, nothing is being
    // checked any more: the row shows no status until the next check.
    if (name != str_User_Name) {
        if (m_check == NameCheck::Pending && m_checkedName == name) {
            m_check = NameCheck::None;
            if (MovieClip *status = rowStatus(NameRow))
                status->setVisible(false);
        }
        return;
    }
    m_check = result;
    m_checkedName = name;
    m_checkFailure = failureType;
    boo_User_Name = result == NameCheck::Free;
    FunShowTips(QString());
    if (MovieClip *status = rowStatus(NameRow)) {
        status->setVisible(true);
        status->gotoAndStop(boo_User_Name ? StatusValid : StatusInvalid);
    }
    if (result == NameCheck::Taken)
        FunShowTips(message);
    else if (result == NameCheck::Failed)
        FunShowTips(NetFailure::text(failureType, QString()));
}

void Face_M_ChangeUserName::FunPasswordIn()
{
    Ass_Text::FunAss(rowTips(PasswordRow), QString());
}

void Face_M_ChangeUserName::FunPasswordOut()
{
    TextField *field = passwordField();
    if (!field)
        return;
    str_User_Password = field->text();
    boo_User_Password = !str_User_Password.isEmpty();
    if (MovieClip *status = rowStatus(PasswordRow))
        status->setVisible(boo_User_Password);
    if (!boo_User_Password) {
        Ass_Text::FunAss(rowTips(PasswordRow), QStringLiteral("请设置用户密码"));
        return;
    }
    Ass_Text::FunAss(rowTips(PasswordRow), QString());
    FunComparePassword();
}

void Face_M_ChangeUserName::FunPasswordAgainIn()
{
    Ass_Text::FunAss(rowTips(PasswordAgainRow), QString());
}

void Face_M_ChangeUserName::FunPasswordAgainOut()
{
    TextField *field = passwordAgainField();
    if (!field)
        return;
    str_User_Password_Again = field->text();
    MovieClip *status = rowStatus(PasswordAgainRow);
    if (str_User_Password_Again.isEmpty()) {
        boo_User_Password_Again = false;
        if (status)
            status->setVisible(false);
        Ass_Text::FunAss(rowTips(PasswordAgainRow), QStringLiteral("请校对用户密码"));
        return;
    }
    Ass_Text::FunAss(rowTips(PasswordAgainRow), QString());
    if (status)
        status->setVisible(true);
    FunComparePassword();
}

void Face_M_ChangeUserName::FunComparePassword()
{
    // The repeat row's status keeps its visibility: hidden while that row is empty.
    boo_User_Password_Again = !str_User_Password_Again.isEmpty() && str_User_Password == str_User_Password_Again;
    if (MovieClip *status = rowStatus(PasswordAgainRow))
        status->gotoAndStop(boo_User_Password_Again ? StatusValid : StatusInvalid);
}

bool Face_M_ChangeUserName::FunNameAccepted()
{
    if (str_User_Name.isEmpty()) {
        FunShowTips(QStringLiteral("用户名不能为空"));
        return false;
    }
    // Only a check that answered for this very text counts.
    if (m_check == NameCheck::None || m_checkedName != str_User_Name) {
        FunNameCheck();
        FunShowTips(Checking);
        return false;
    }
    switch (m_check) {
    case NameCheck::Free:
        return true;
    case NameCheck::Taken:
        FunShowTips(QStringLiteral("用户已存在"));
        return false;
    case NameCheck::Failed:
        // Without a connection the service never said anything about the
        // name: ask again rather than repeat the old failure.
        if (m_checkFailure == NetFailure::Connection || m_checkFailure == NetFailure::TimeOut) {
            FunNameCheck();
            FunShowTips(Checking);
        } else {
            FunShowTips(NetFailure::text(m_checkFailure, QString()));
        }
        return false;
    case NameCheck::None:
    case NameCheck::Pending:
        break;
    }
    FunShowTips(Checking);
    return false;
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
    if (!FunNameAccepted())
        return;
    if (!boo_User_Password) {
        FunShowTips(QStringLiteral("用户密码不能为空"));
        return;
    }
    if (!boo_User_Password_Again) {
        FunShowTips(str_User_Password_Again.isEmpty() ? QStringLiteral("核对密码不能为空")
                                                      : QStringLiteral("两次密码输入不一致"));
        return;
    }
    Show_Loading::FunShow(QStringLiteral("修改账号..."));
    const QString name = str_User_Name;
    const QString password = str_User_Password;
    new Net_M_ChangeUserName(
        name, password, [this, name, password] { FunChanged(name, password); },
        [this] {
            Show_Loading::FunRemove();
            FunShowTips(QStringLiteral("修改用户名失败"));
        },
        this);
}

void Face_M_ChangeUserName::FunChanged(const QString &name, const QString &password)
{
    Show_Loading::FunRemove();
    Var_Basic::User_Name_CanChange = 0;
    Var_Basic::User_Name = name;
    Var_Basic::User_Password = password;
    // The generated name stays among the remembered accounts, not current.
    Ass_UserLister::FunAss(name, password);
    Local_Save_UserLister();
    if (!sprite_ChangeUserName)
        return;
    const auto close = [this] {
        ViewKit::FunTakeDown(sprite_Tips, this);
        holdBackKey([this] { FunExit(); });
        FunExit();
    };
    sprite_Tips = ViewKit::FunOpenTips(this, {QStringLiteral("修改成功"), 1, {QStringLiteral("确定")}}, close, close);
}
