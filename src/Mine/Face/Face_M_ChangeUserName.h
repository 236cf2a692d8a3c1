#pragma once

#include "Public/Face/SymbolScreen.h"

#include <QPointer>
#include <QString>

class Face_Tips;
class MovieClip;
class TextField;

// The one change of a generated account's user name ("m_ChangeUserName"):
// a new name checked with the service as registration checks it, and the
// password, opened as the current one, typed twice. It raises "FunExit" for
// the back arrow, the back key and the closing of the success dialog, and
// nothing else: a host learns of a change from User_Name_CanChange.
class Face_M_ChangeUserName : public SymbolScreen
{
    Q_OBJECT
public:
    // Where the check of the name stands, for the text in checkedName().
    enum class NameCheck { None, Pending, Free, Taken, Failed };

    // Names are shorter than this, in UTF-16 units.
    static constexpr int NameLimit = 16;

    explicit Face_M_ChangeUserName(DisplayObject *parent = nullptr);

    QString str_User_Name;
    bool boo_User_Name = false;
    QString str_User_Password;
    bool boo_User_Password = false;
    QString str_User_Password_Again;
    bool boo_User_Password_Again = false;
    QPointer<DisplayObject> sprite_ChangeUserName;
    QPointer<MovieClip> movie_ChangeBtn;
    QPointer<Face_Tips> sprite_Tips;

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
    void FunListenField(TextField *field, void (Face_M_ChangeUserName::*focusIn)(),
                        void (Face_M_ChangeUserName::*focusOut)());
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
    void FunChange();
    void FunChanged(const QString &name, const QString &password);
    void FunExit();
    // Shows why the name cannot be taken yet, if it cannot.
    bool FunNameAccepted();
    void FunShowTips(const QString &text);

    NameCheck m_check = NameCheck::None;
    QString m_checkedName;
    int m_checkFailure = 0;
};
