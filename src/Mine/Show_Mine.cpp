/*
 * Fills Var_Mine before starting the dashboard, which gets the caller's parent and so outlives
 * this object; the object's own deletion waits for the event loop.
 */
#include "Mine/Show_Mine.h"

#include "Mine/Show/Show_M_Detail.h"
#include "Mine/Var_Mine.h"

#include <utility>

Show_Mine::Show_Mine(RemoveFunction removePrevious, NextFaceCallback showHomePage, NextFaceCallback showClass,
                     const MainDataRecord &obj_Main_Data, QObject *parent)
    : QObject(parent)
{
    Var_Mine::M_ShowHomePage = std::move(showHomePage);
    Var_Mine::M_ShowClass = std::move(showClass);
    Var_Mine::FunTakeHandOver(obj_Main_Data);
    new Show_M_Detail(std::move(removePrevious), parent);
    deleteLater();
}
