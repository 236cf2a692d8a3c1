#pragma once

#include "Public/Var/Var_Basic.h"

#include <QObject>

// The way into the class area: keeps the openers of the home page and the
// personal area in Var_Class and builds the class list's controller with the
// remove function of the screen being left. It keeps nothing of its own and
// goes once that is done.
class Show_Class : public QObject
{
    Q_OBJECT
public:
    Show_Class(RemoveFunction removePrevious, NextFaceCallback showHomePage, NextFaceCallback showMine,
               QObject *parent = nullptr);
};
