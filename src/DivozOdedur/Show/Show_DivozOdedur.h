#pragma once

#include "Public/Var/Var_Basic.h"

#include <QObject>

// The way into the book from the home page: keeps the way back in
// Var_DivozOdedur::fun_Exit_Face and builds the overview's controller with
// the remove function of the screen being left. It keeps nothing of its own
// and goes once that is done.
class Show_DivozOdedur : public QObject
{
    Q_OBJECT
public:
    Show_DivozOdedur(RemoveFunction removePrevious, NextFaceCallback exitFace, QObject *parent = nullptr);
};
