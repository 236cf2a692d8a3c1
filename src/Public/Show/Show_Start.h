#pragma once

#include "Public/Var/Var_Basic.h"

#include <QObject>
#include <QPointer>

class DisplayObject;

// The start controller, built by the shell at launch and at each restart.
// For now it shows an empty start screen.
class Show_Start : public QObject
{
    Q_OBJECT
public:
    explicit Show_Start(RemoveFunction removePrevious, QObject *parent = nullptr);

    void FunRemove();

private:
    QPointer<DisplayObject> sprite_Start;
};
