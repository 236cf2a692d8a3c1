#pragma once

#include "Public/Face/SymbolScreen.h"
#include "Public/Var/Var_Basic.h"

#include <QPointer>
#include <QString>

class ApiRequest;
class MovieClip;
class TextField;

// What the two new-custom-list forms share: a name field, a tip line and a
// confirm button under a top bar "添加自定义练习". A name that passes
// FunNameTip is sent with FunSend behind the loading overlay. The form
// reports "FunExit" when left without a list (back key, back arrow) and
// "FunOver" once the new list is stored; the owner removes it on either.
class AddCustomForm : public SymbolScreen
{
    Q_OBJECT
public:
    static constexpr double ConfirmX = 80;
    static constexpr double ConfirmY = 230;

    QPointer<DisplayObject> sprite_AddCustom;
    QPointer<MovieClip> sprite_Btn;

    // Call once the form is in its owner's tree.
    void FunShow();
    void FunRemove();

    TextField *nameField() const;
    TextField *tipsField() const;

protected:
    AddCustomForm(const QString &symbol, const QString &confirmCaption, DisplayObject *parent);

    // The tip a name gets before it is sent: "" when it may be sent.
    virtual QString FunNameTip(const QString &name) const = 0;
    // The request that makes the list, without a context.
    virtual ApiRequest *FunSend(const QString &name, Callback success, Callback failure) = 0;

private:
    void FunRegisterExitKey();
    void FunConfirm();
    void FunSucceeded();
    void FunFailed();

    const QString m_symbol;
    const QString m_confirmCaption;
    QPointer<ApiRequest> m_sending;
};
