/*
 * Runs a form with a user name, a password and its repeat, and decides whether it may be
 * submitted. Leaving a field stores its text and updates its row; leaving a non-empty name also
 * sends a request whose answer arrives later through FunNameAnswer. The name's state is the last
 * check's result plus the text it was made for, so a result counts only while that text still
 * stands. FunShowForm resets the state and attaches the listeners, FunRemoveForm detaches them,
 * and FunFormAccepted gives the verdict from the stored state.
 */
#include "Public/Face/AccountFormScreen.h"

#include "Platform/Keyboard.h"
#include "Platform/MovieClip.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Net/Net_JugeUserName.h"
#include "Public/Var/Var_Basic.h"

namespace {
const QString NameRow = QStringLiteral("mc_User_Name");
const QString PasswordRow = QStringLiteral("mc_User_Password");
const QString PasswordAgainRow = QStringLiteral("mc_User_Password_Again");
const QString Checking = QStringLiteral("正在检查用户名...");
const QString AskPassword = QStringLiteral("请设置用户密码");
const QString AskPasswordAgain = QStringLiteral("请校对用户密码");
// The three values are frame numbers of a row's mc_Status clip.
constexpr int StatusValid = 1;
constexpr int StatusInvalid = 2;
constexpr int StatusChecking = 3;
} // namespace

AccountFormScreen::AccountFormScreen(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

TextField *AccountFormScreen::nameField() const
{
    return part<TextField>(NameRow + QStringLiteral(".txt_Name"));
}

TextField *AccountFormScreen::passwordField() const
{
    return part<TextField>(PasswordRow + QStringLiteral(".txt_Name"));
}

TextField *AccountFormScreen::passwordAgainField() const
{
    return part<TextField>(PasswordAgainRow + QStringLiteral(".txt_Name"));
}

TextField *AccountFormScreen::rowTips(const QString &row) const
{
    return part<TextField>(row + QStringLiteral(".txt_Tips"));
}

MovieClip *AccountFormScreen::rowStatus(const QString &row) const
{
    return part<MovieClip>(row + QStringLiteral(".mc_Status"));
}

TextField *AccountFormScreen::tipsField() const
{
    return part<TextField>(QStringLiteral("txt_Tips"));
}

// Both password rows start with the same text, so with passwordStands they count as filled in and
// matching without being visited; otherwise they show their prompts and wait for a focus out. The
// cleared name also makes a late answer from an earlier showing a mismatch, which FunNameAnswer
// drops.
void AccountFormScreen::FunShowForm(const QString &password, bool passwordStands)
{
    str_User_Name.clear();
    boo_User_Name = false;
    str_User_Password = password;
    boo_User_Password = passwordStands;
    str_User_Password_Again = password;
    boo_User_Password_Again = passwordStands;
    m_check = NameCheck::None;
    m_checkedName.clear();

    if (TextField *field = nameField())
        field->setText(QString());
    if (MovieClip *status = rowStatus(NameRow))
        status->setVisible(false);
    Ass_Text::FunAss(rowTips(NameRow), QString());
    const struct {
        TextField *field;
        const QString &row;
        const QString &ask;
    } rows[] = {{passwordField(), PasswordRow, AskPassword},
                {passwordAgainField(), PasswordAgainRow, AskPasswordAgain}};
    for (const auto &row : rows) {
        if (row.field)
            row.field->setText(password);
        if (MovieClip *status = rowStatus(row.row)) {
            status->setVisible(passwordStands);
            if (passwordStands)
                status->gotoAndStop(StatusValid);
        }
        Ass_Text::FunAss(rowTips(row.row), passwordStands ? QString() : row.ask);
    }
    Ass_Text::FunAss(tipsField(), QString());
    Keyboard::instance()->raise(nameField());

    // Attached after the fields are filled, so nothing dispatched on the spot by filling them
    // reaches the handlers. A second FunShowForm would add a second set unless FunRemoveForm ran
    // in between.
    FunListenField(nameField(), &AccountFormScreen::FunNameIn, &AccountFormScreen::FunNameOut);
    FunListenField(passwordField(), &AccountFormScreen::FunPasswordIn, &AccountFormScreen::FunPasswordOut);
    FunListenField(passwordAgainField(), &AccountFormScreen::FunPasswordAgainIn,
                   &AccountFormScreen::FunPasswordAgainOut);
    if (TextField *field = nameField())
        field->addEventListener(EventType::Change, [this](Event &) { FunNameChange(); }, this);
}

void AccountFormScreen::FunListenField(TextField *field, void (AccountFormScreen::*focusIn)(),
                                       void (AccountFormScreen::*focusOut)())
{
    if (!field)
        return;
    field->addEventListener(EventType::FocusIn, [this, focusIn](Event &) { (this->*focusIn)(); }, this);
    field->addEventListener(EventType::FocusOut, [this, focusOut](Event &) { (this->*focusOut)(); }, this);
}

// Takes off what was registered on the three fields with this as context. A name check under way
// is not cancelled here.
void AccountFormScreen::FunRemoveForm()
{
    for (TextField *field : {nameField(), passwordField(), passwordAgainField()}) {
        if (field)
            field->removeEventListeners(this);
    }
}

void AccountFormScreen::FunShowTips(const QString &text)
{
    Ass_Text::FunAss(tipsField(), text);
}

// Keeps str_User_Name in step while typing, with NameLimit - 1 as the longest length accepted. The
// check state is left alone: m_checkedName keeps the text that was checked, and its difference
// from str_User_Name marks the result as stale.
void AccountFormScreen::FunNameChange()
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

void AccountFormScreen::FunNameIn()
{
    Ass_Text::FunAss(rowTips(NameRow), QString());
}

void AccountFormScreen::FunNameOut()
{
    TextField *field = nameField();
    if (!field)
        return;
    str_User_Name = field->text();
    if (str_User_Name.isEmpty()) {
        boo_User_Name = false;
        // With no check on record, an answer still on its way finds a different name and leaves
        // the row hidden.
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

// Checks may overlap, as a new one does not cancel the last; each carries its own copy of the name
// so that its answer can be matched to the text. The earlier result is dropped at once, so the
// name is not accepted while the request is out.
void AccountFormScreen::FunNameCheck()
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
        // Net_Failure_Type is shared rather than part of the request, so it is read as the failure
        // is reported. Refused alone is taken to mean that the name exists.
        const int type = Var_Basic::Net_Failure_Type;
        FunNameAnswer(name, type == NetFailure::Refused ? NameCheck::Taken : NameCheck::Failed, type,
                      check->str_Error_Massage);
    };
}

void AccountFormScreen::FunNameAnswer(const QString &name, NameCheck result, int failureType,
                                      const QString &message)
{
    if (!screen())
        return;
    // An answer for a text the user has since changed says nothing about
    // the name in the field. When no later check is out, nothing is being
    // checked any more: the row shows no status until the next check.
    if (name != str_User_Name) {
        // With "ann" sent, then "anna" typed and sent, the answer for "ann" finds m_checkedName at
        // "anna" and leaves the checking status on. Had "anna" only been typed, m_checkedName
        // would still be "ann" and the status would go.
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
    if (MovieClip *status = rowStatus(NameRow)) {
        status->setVisible(true);
        status->gotoAndStop(boo_User_Name ? StatusValid : StatusInvalid);
    }
    // A refusal shows the service's own words; any other failure never
    // reached a refusal, so it has no refusal text of its own.
    if (result == NameCheck::Taken)
        FunShowTips(message);
    else if (result == NameCheck::Failed)
        FunShowTips(NetFailure::text(failureType, QString()));
    else
        FunShowTips(QString());
}

void AccountFormScreen::FunPasswordIn()
{
    Ass_Text::FunAss(rowTips(PasswordRow), QString());
}

// An emptied password returns before the comparison, so boo_User_Password_Again keeps its old
// value; FunFormAccepted tests boo_User_Password first and never gets to it.
void AccountFormScreen::FunPasswordOut()
{
    TextField *field = passwordField();
    if (!field)
        return;
    str_User_Password = field->text();
    boo_User_Password = !str_User_Password.isEmpty();
    if (MovieClip *status = rowStatus(PasswordRow))
        status->setVisible(boo_User_Password);
    if (!boo_User_Password) {
        Ass_Text::FunAss(rowTips(PasswordRow), AskPassword);
        return;
    }
    Ass_Text::FunAss(rowTips(PasswordRow), QString());
    // Changing the first password can make or break the match: with "abc" in both rows, changing
    // this one to "abd" turns the repeat row invalid.
    FunComparePassword();
}

void AccountFormScreen::FunPasswordAgainIn()
{
    Ass_Text::FunAss(rowTips(PasswordAgainRow), QString());
}

void AccountFormScreen::FunPasswordAgainOut()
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
        Ass_Text::FunAss(rowTips(PasswordAgainRow), AskPasswordAgain);
        return;
    }
    Ass_Text::FunAss(rowTips(PasswordAgainRow), QString());
    if (status)
        status->setVisible(true);
    FunComparePassword();
}

void AccountFormScreen::FunComparePassword()
{
    // The repeat row's status keeps its visibility: hidden while that row is empty.
    boo_User_Password_Again = !str_User_Password_Again.isEmpty() && str_User_Password == str_User_Password_Again;
    if (MovieClip *status = rowStatus(PasswordAgainRow))
        status->gotoAndStop(boo_User_Password_Again ? StatusValid : StatusInvalid);
}

// True only when the latest check found this exact text free; otherwise a tip says why. Where a
// new answer is needed it sends a check and returns false at once, so the caller has to ask again
// later: nothing here resumes the submission.
bool AccountFormScreen::FunNameAccepted()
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
    // None was handled above; Pending for this text waits for the request already out instead of
    // sending another.
    case NameCheck::None:
    case NameCheck::Pending:
        break;
    }
    FunShowTips(Checking);
    return false;
}

// Tests name, password and repeat in that order and stops at the first failure, so the tip names
// one problem at a time. Calling it can send a name check.
bool AccountFormScreen::FunFormAccepted()
{
    if (!FunNameAccepted())
        return false;
    if (!boo_User_Password) {
        FunShowTips(QStringLiteral("用户密码不能为空"));
        return false;
    }
    if (!boo_User_Password_Again) {
        // The flag is false both for an empty repeat and for a different one, so the text decides
        // which message fits.
        FunShowTips(str_User_Password_Again.isEmpty() ? QStringLiteral("核对密码不能为空")
                                                      : QStringLiteral("两次密码输入不一致"));
        return false;
    }
    return true;
}
