#pragma once

#include "Public/Var/Var_Basic.h"

#include <QObject>

// The way into the dictation area: keeps the opener of the screen to go
// back to in Var_LanguageListen::fun_Exit_Face and builds the hub's
// controller with the remove function of the screen being left. It keeps
// nothing of its own and goes once that is done.
class Show_LanguageListen : public QObject
{
    Q_OBJECT
public:
    Show_LanguageListen(RemoveFunction removePrevious, NextFaceCallback exitFace, QObject *parent = nullptr);
};
