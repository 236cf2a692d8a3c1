#pragma once

#include "HomePage/MainDataRecord.h"
#include "Public/Var/Var_Basic.h"

#include <QObject>

// The way into the personal area: keeps the hub's screen openers and hand-over
// in Var_Mine and builds the dashboard's controller with the remove function
// of the screen being left. It keeps nothing of its own and goes once that is
// done.
class Show_Mine : public QObject
{
    Q_OBJECT
public:
    Show_Mine(RemoveFunction removePrevious, NextFaceCallback showHomePage, NextFaceCallback showClass,
              const MainDataRecord &obj_Main_Data, QObject *parent = nullptr);
};
