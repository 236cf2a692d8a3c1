#pragma once

#include "Public/Face/SymbolScreen.h"

#include <QPointer>

class MovieClip;
class Net_HP_AddCustom;
class TextField;

// The new-custom-list form ("face_Exercise_AddCustom"), laid by the exercise
// detail over itself: a name field, a tip line and "确  定". It reports
// "FunExit" when left without a list (back key, back arrow) and "FunOver"
// once the new list is stored; the owner removes it on either.
class Face_HP_AddCustom : public SymbolScreen
{
    Q_OBJECT
public:
    static constexpr double ConfirmX = 80;
    static constexpr double ConfirmY = 230;

    explicit Face_HP_AddCustom(DisplayObject *parent = nullptr);

    QPointer<DisplayObject> sprite_AddCustom;
    QPointer<MovieClip> sprite_Btn;

    // Call once the form is in its owner's tree.
    void FunShow();
    void FunRemove();

    TextField *nameField() const;
    TextField *tipsField() const;

private:
    void FunRegisterExitKey();
    void FunShowBtnFrame(int frame);
    void FunConfirm();
    void FunSucceeded();
    void FunFailed();

    QPointer<Net_HP_AddCustom> m_sending;
};
