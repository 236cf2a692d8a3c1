#include "Public/Local/Local_Save_System.h"

#include "Public/Local/Local_Save_Data.h"
#include "Public/Var/Var_Basic.h"
#include "Public/Var/Var_Local.h"

Local_Save_System::Local_Save_System()
{
    const QString text = QStringLiteral("<root><sound>") % QString::number(Var_Basic::Set_System_Sound)
                         % QStringLiteral("</sound><backsound>") % QString::number(Var_Basic::Set_System_BackSound)
                         % QStringLiteral("</backsound><answertips>")
                         % QString::number(Var_Basic::Set_System_Answer_Tips) % QStringLiteral("</answertips></root>");
    Local_Save_Data::FunSave(Var_Local::System_Set, text);
}
