#pragma once

#include "Public/Face/SymbolScreen.h"

#include <QPointer>
#include <QString>

class MovieClip;
class Net_LL_AddCustom;
class TextField;

// The new-custom-list form ("ll_AddCustom"), laid by the hub over itself: a
// name field, a tip line and "确定". It reports "FunExit" when left without a
// list (back key, back arrow) and "FunOver" once the new list is stored first
// in the model; the owner removes it on either.
class Face_LL_AddCustom : public SymbolScreen
{
    Q_OBJECT
public:
    static constexpr double ConfirmX = 80;
    static constexpr double ConfirmY = 230;

    explicit Face_LL_AddCustom(DisplayObject *parent = nullptr);

    QPointer<DisplayObject> sprite_AddCustom;
    QPointer<MovieClip> sprite_Btn;

    // Call once the form is in its owner's tree.
    void FunShow();
    void FunRemove();

    TextField *nameField() const;
    TextField *tipsField() const;

    // The tip a name gets before it is sent: "" when it may be sent.
    static QString FunCheckName(const QString &name);

private:
    void FunRegisterExitKey();
    void FunShowBtnFrame(int frame);
    void FunConfirm();
    void FunSucceeded();
    void FunFailed();

    QPointer<Net_LL_AddCustom> m_sending;
};
