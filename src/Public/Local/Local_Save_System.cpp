/*
 * Constructing the object is the whole save: the XML is built in memory, then handed to
 * Local_Save_Data, which replaces the file.
 */
#include "Public/Local/Local_Save_System.h"

#include "Public/Ass/Ass_Xml.h"
#include "Public/Local/Local_Save_Data.h"
#include "Public/Var/Var_Basic.h"
#include "Public/Var/Var_Local.h"

Local_Save_System::Local_Save_System()
{
    const auto element = [](const char *name, int value) {
        return Ass_Xml::FunElement(QLatin1String(name), QString::number(value));
    };
    const QString text = QStringLiteral("<root>") + element("sound", Var_Basic::Set_System_Sound)
                         + element("backsound", Var_Basic::Set_System_BackSound)
                         + element("answertips", Var_Basic::Set_System_Answer_Tips) + QStringLiteral("</root>");
    // FunSave reports a failure on standard error itself, so its result is not used here.
    Local_Save_Data::FunSave(Var_Local::System_Set, text);
}
