#pragma once

#include "Public/Face/AccountFormScreen.h"

#include <QPointer>
#include <QString>

class MovieClip;

// The registration screen ("public_Register"): a user name checked on the
// fly with the service, a password typed twice, and the register button. It
// reports "FunRegister" once the account is registered and remembered, and
// "FunExit" for the back arrow and the back key.
class Face_Register : public AccountFormScreen
{
    Q_OBJECT
public:
    explicit Face_Register(DisplayObject *parent = nullptr);

    QPointer<DisplayObject> sprite_Register;
    QPointer<MovieClip> movie_RegisterBtn;

    void FunShow();
    void FunRemove();

private:
    void FunLayout();
    void FunRegister();
};
