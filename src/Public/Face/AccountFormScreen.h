#pragma once

#include "Public/Face/SymbolScreen.h"

#include <QString>

class MovieClip;
class TextField;

// The account form a screen's symbol holds: a user name checked on the fly
// with the service and a password typed twice, each in its row
// ("mc_User_Name", "mc_User_Password", "mc_User_Password_Again") with its
// field, tip line and status clip, above the screen's own tip line. The
// screen builds its symbol, shows the form and decides what its button
// sends once the form is accepted.
class AccountFormScreen : public SymbolScreen
{
    Q_OBJECT
public:
    // Where the check of the name stands, for the text in checkedName().
    enum class NameCheck { None, Pending, Free, Taken, Failed };

    // Names are shorter than this, in UTF-16 units.
    static constexpr int NameLimit = 16;

    explicit AccountFormScreen(DisplayObject *parent = nullptr);

    QString str_User_Name;
    bool boo_User_Name = false;
    QString str_User_Password;
    bool boo_User_Password = false;
    QString str_User_Password_Again;
    bool boo_User_Password_Again = false;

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

protected:
    // Empties the name row and puts `password` in both password rows, where
    // it stands as accepted when `passwordStands`, or else is asked for.
    // Raises the keyboard for the name and listens to the three fields.
    void FunShowForm(const QString &password, bool passwordStands);
    // Stops listening to the fields; before the symbol is taken down.
    void FunRemoveForm();
    // Reads the row as its focus-out does.
    void FunPasswordOut();
    void FunPasswordAgainOut();
    // Whether the name and the passwords can be sent; when not, the tip line
    // says why (and a name not checked for this text is checked now).
    bool FunFormAccepted();
    void FunShowTips(const QString &text);

private:
    void FunListenField(TextField *field, void (AccountFormScreen::*focusIn)(),
                        void (AccountFormScreen::*focusOut)());
    void FunNameChange();
    void FunNameIn();
    void FunNameOut();
    void FunNameCheck();
    void FunNameAnswer(const QString &name, NameCheck result, int failureType, const QString &message);
    void FunPasswordIn();
    void FunPasswordAgainIn();
    void FunComparePassword();
    bool FunNameAccepted();

    NameCheck m_check = NameCheck::None;
    QString m_checkedName;
    int m_checkFailure = 0;
};
