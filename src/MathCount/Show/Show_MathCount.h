#pragma once

#include "Public/Var/Var_Basic.h"

#include <QObject>

// The way into mental arithmetic: keeps the opener of the screen to go back
// to in Var_MathCount::fun_Exit_Face and builds the drill list's controller
// with the remove function of the screen being left. It keeps nothing of its
// own and goes once that is done.
class Show_MathCount : public QObject
{
    Q_OBJECT
public:
    Show_MathCount(RemoveFunction removePrevious, NextFaceCallback exitFace, QObject *parent = nullptr);
};
