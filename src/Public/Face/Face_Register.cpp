#include "Public/Face/Face_Register.h"

#include "Platform/Keyboard.h"
#include "Platform/MovieClip.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/Ass_UserLister.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Start.h"
#include "Public/Face/Face_Top.h"
#include "Public/Net/Net_JugeUserName.h"
#include "Public/Net/Net_Register.h"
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
}

Face_Register::Face_Register(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

TextField *Face_Register::nameField() const
{
    return part<TextField>(NameRow + QStringLiteral(".txt_Name"));
}

TextField *Face_Register::passwordField() const
{
    return part<TextField>(PasswordRow + QStringLiteral(".txt_Name"));
}

TextField *Face_Register::passwordAgainField() const
{
    return part<TextField>(PasswordAgainRow + QStringLiteral(".txt_Name"));
}

TextField *Face_Register::rowTips(const QString &row) const
{
    return part<TextField>(row + QStringLiteral(".txt_Tips"));
}

MovieClip *Face_Register::rowStatus(const QString &row) const
{
    return part<MovieClip>(row + QStringLiteral(".mc_Status"));
}

TextField *Face_Register::tipsField() const
{
    return part<TextField>(QStringLiteral("txt_Tips"));
}

void Face_Register::FunShow()
{
    sprite_Register = buildScreen(QStringLiteral("public_Register"));
    if (layBackdrop())
        part(QStringLiteral("mc_Back.mc_Show"))->setMask(part(QStringLiteral("mc_Back.mc_Mask")));
    holdBackKey([this] { dispatchEvent(FaceEvent::FunExit); });
    str_User_Name.clear();
    str_User_Password.clear();
    str_User_Password_Again.clear();
    boo_User_Name = false;
    boo_User_Password = false;
    boo_User_Password_Again = false;
    m_check = NameCheck::None;
    m_checkedName.clear();

    FunLayout();
    showTopBar({QStringLiteral("注册账号"), TopBarOptions::BackArrow, QString()},
               [this] { dispatchEvent(FaceEvent::FunExit); });

    movie_RegisterBtn = ViewKit::FunCaptionButton(this, {ButtonX, ButtonY}, QStringLiteral("注  册"), this,
                                                  [this] { FunRegister(); });

    const struct {
        TextField *field;
        const QString &row;
        QString tips;
    } rows[] = {{nameField(), NameRow, QString()},
                {passwordField(), PasswordRow, QStringLiteral("请设置用户密码")},
                {passwordAgainField(), PasswordAgainRow, QStringLiteral("请校对用户密码")}};
    for (const auto &row : rows) {
        if (row.field)
            row.field->setText(QString());
        if (MovieClip *status = rowStatus(row.row))
            status->setVisible(false);
        Ass_Text::FunAss(rowTips(row.row), row.tips);
    }
    Ass_Text::FunAss(tipsField(), QString());
    Keyboard::instance()->raise(nameField());

    FunListenField(nameField(), &Face_Register::FunNameIn, &Face_Register::FunNameOut);
    FunListenField(passwordField(), &Face_Register::FunPasswordIn, &Face_Register::FunPasswordOut);
    FunListenField(passwordAgainField(), &Face_Register::FunPasswordAgainIn, &Face_Register::FunPasswordAgainOut);
    if (TextField *field = nameField())
        field->addEventListener(EventType::Change, [this](Event &) { FunNameChange(); }, this);
}

void Face_Register::FunListenField(TextField *field, void (Face_Register::*focusIn)(),
                                   void (Face_Register::*focusOut)())
{
    if (!field)
        return;
    field->addEventListener(EventType::FocusIn, [this, focusIn](Event &) { (this->*focusIn)(); }, this);
    field->addEventListener(EventType::FocusOut, [this, focusOut](Event &) { (this->*focusOut)(); }, this);
}

void Face_Register::FunRemove()
{
    if (!sprite_Register)
        return;
    for (TextField *field : {nameField(), passwordField(), passwordAgainField()}) {
        if (field)
            field->removeEventListeners(this);
    }
    if (movie_RegisterBtn) {
        movie_RegisterBtn->removeEventListeners(this);
        movie_RegisterBtn->destroyLater();
        movie_RegisterBtn = nullptr;
    }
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

void Face_Register::FunShowTips(const QString &text)
{
    Ass_Text::FunAss(tipsField(), text);
}

void Face_Register::FunNameChange()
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

void Face_Register::FunNameIn()
{
    Ass_Text::FunAss(rowTips(NameRow), QString());
}

void Face_Register::FunNameOut()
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

void Face_Register::FunNameCheck()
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
    // The callbacks are set after construction because the failure reads
    // the request's own refusal text; both run later, from the event loop.
    check->fun_Success = [this, name] { FunNameAnswer(name, NameCheck::Free, 0, QString()); };
    check->fun_Failure = [this, name, check] {
        const int type = Var_Basic::Net_Failure_Type;
        FunNameAnswer(name, type == NetFailure::Refused ? NameCheck::Taken : NameCheck::Failed, type, check->str_Error_Massage);
    };
}

void Face_Register::FunNameAnswer(const QString &name, NameCheck result, int failureType, const QString &message)
{
    if (!sprite_Register)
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
    if (result == NameCheck::Taken && !message.isEmpty())
        FunShowTips(message);
    else if (result == NameCheck::Failed)
        FunShowTips(Face_Start::FunFailureMessage(failureType));
}

void Face_Register::FunPasswordIn()
{
    Ass_Text::FunAss(rowTips(PasswordRow), QString());
}

void Face_Register::FunPasswordOut()
{
    TextField *field = passwordField();
    if (!field)
        return;
    str_User_Password = field->text();
    MovieClip *status = rowStatus(PasswordRow);
    boo_User_Password = !str_User_Password.isEmpty();
    if (status)
        status->setVisible(boo_User_Password);
    if (!boo_User_Password) {
        Ass_Text::FunAss(rowTips(PasswordRow), QStringLiteral("请设置用户密码"));
        return;
    }
    Ass_Text::FunAss(rowTips(PasswordRow), QString());
    FunComparePassword();
}

void Face_Register::FunPasswordAgainIn()
{
    Ass_Text::FunAss(rowTips(PasswordAgainRow), QString());
}

void Face_Register::FunPasswordAgainOut()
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

void Face_Register::FunComparePassword()
{
    // The repeat row's status keeps its visibility: hidden while that row is empty.
    boo_User_Password_Again = str_User_Password == str_User_Password_Again;
    if (MovieClip *status = rowStatus(PasswordAgainRow))
        status->gotoAndStop(boo_User_Password_Again ? StatusValid : StatusInvalid);
}

bool Face_Register::FunNameAccepted()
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
            FunShowTips(Face_Start::FunFailureMessage(m_checkFailure));
        }
        return false;
    case NameCheck::None:
    case NameCheck::Pending:
        break;
    }
    FunShowTips(Checking);
    return false;
}

void Face_Register::FunRegister()
{
    if (!sprite_Register)
        return;
    FunShowTips(QString());
    // Read as a focus-out would: a field still being typed in counts.
    FunPasswordOut();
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
