#pragma once

#include "Public/Face/SymbolScreen.h"

#include <QPointer>
#include <QString>

class Face_Tips;
class MovieClip;
class TextField;

// The password change ("m_SetPassword"): the old password, checked here
// against the signed-in account's before anything is sent, and the new one
// typed twice. It raises "FunExit" for the back arrow, the back key and the
// closing of the success dialog, and nothing else.
class Face_M_SetPassword : public SymbolScreen
{
    Q_OBJECT
public:
    explicit Face_M_SetPassword(DisplayObject *parent = nullptr);

    QString str_Password_Old;
    bool boo_Password_Old = false;
    QString str_Password_New;
    bool boo_Password_New = false;
    QString str_Password_Again;
    bool boo_Password_Again = false;
    QPointer<DisplayObject> sprite_SetPassword;
    QPointer<MovieClip> movie_ChangeBtn;
    QPointer<Face_Tips> sprite_Tips;

    void FunShow();
    void FunRemove();

    // row is "mc_Password_Old", "mc_Password_New" or "mc_Password_Again".
    TextField *rowField(const QString &row) const;
    TextField *rowTips(const QString &row) const;
    MovieClip *rowStatus(const QString &row) const;
    // The screen's tip line.
    TextField *tipsField() const;

private:
    void FunFieldIn(const QString &row);
    void FunFieldOut(const QString &row);
    void FunComparePassword();
    void FunChange();
    void FunChanged();
    void FunFailed();
    void FunExit();

    QString *FunText(const QString &row);
    bool *FunAccepted(const QString &row);
};
