#pragma once

#include "Public/Var/Var_Basic.h"

#include <QObject>

// The way into the book from the home page: keeps the way back and opens
// the overview.
class Show_DivozOdedur : public QObject
{
    Q_OBJECT
public:
    Show_DivozOdedur(RemoveFunction removePrevious, NextFaceCallback exitFace, QObject *parent = nullptr);
};
