#pragma once

#include "Public/Face/SymbolScreen.h"

#include <QPointer>
#include <QString>

class MovieClip;
class TextField;

// The registration screen ("public_Register"): a user name checked on the
// fly with the service, a password typed twice, and the register button. It
// reports "FunRegister" once the account is registered and remembered, and
// "FunExit" for the back arrow and the back key.
class Face_Register : public SymbolScreen
{
    Q_OBJECT
public:
    // Where the check of the name stands, for the text in checkedName().
    enum class NameCheck { None, Pending, Free, Taken, Failed };

    // Names are shorter than this, in UTF-16 units.
    static constexpr int NameLimit = 16;

    explicit Face_Register(DisplayObject *parent = nullptr);

    QString str_User_Name;
    bool boo_User_Name = false;
    QString str_User_Password;
    bool boo_User_Password = false;
    QString str_User_Password_Again;
    bool boo_User_Password_Again = false;
    QPointer<DisplayObject> sprite_Register;
    QPointer<MovieClip> movie_RegisterBtn;

    void FunShow();
    void FunRemove();

    NameCheck nameCheck() const { return m_check; }
    QString checkedName() const { return m_checkedName; }

    TextField *nameField() const;
    TextField *passwordField() const;
    TextField *passwordAgainField() const;
    // The row's own tip line and status clip; row is "mc_User_Name",
    // "mc_User_Password" or "mc_User_Password_Again".
    TextField *rowTips(const QString &row) const;
    MovieClip *rowStatus(const QString &row) const;
    // The screen's tip line.
    TextField *tipsField() const;

private:
    void FunLayout();
    void FunListenField(TextField *field, void (Face_Register::*focusIn)(), void (Face_Register::*focusOut)());
    void FunNameChange();
    void FunNameIn();
    void FunNameOut();
    void FunNameCheck();
    void FunNameAnswer(const QString &name, NameCheck result, int failureType, const QString &message);
    void FunPasswordIn();
    void FunPasswordOut();
    void FunPasswordAgainIn();
    void FunPasswordAgainOut();
    void FunComparePassword();
    void FunRegister();
    // Shows why the name cannot be registered yet, if it cannot.
    bool FunNameAccepted();
    void FunShowTips(const QString &text);

    NameCheck m_check = NameCheck::None;
    QString m_checkedName;
    int m_checkFailure = 0;
};
