/*
 * Fills the three switches in Var_Basic during construction, either from the settings file or,
 * when that can't be read, with 1 each before the file is written again.
 */
#include "Public/Local/Local_Get_System.h"

#include "Public/Local/Local_Get_Data.h"
#include "Public/Local/Local_Save_System.h"
#include "Public/Var/Var_Basic.h"
#include "Public/Var/Var_Local.h"

Local_Get_System::Local_Get_System()
{
    bool renew = false;
    const QDomDocument doc = Local_Get_Data::FunGetOrKeepAside(Var_Local::System_Set, &renew);
    if (doc.isNull()) {
        Var_Basic::Set_System_Sound = 1;
        Var_Basic::Set_System_BackSound = 1;
        Var_Basic::Set_System_Answer_Tips = 1;
        if (renew)
            Local_Save_System();
        return;
    }
    const QDomElement root = doc.documentElement();
    const auto number = [&root](const char *name) {
        // A missing element or text that is no number gives 0, not the default 1 used for a
        // missing file.
        return root.firstChildElement(QLatin1String(name)).text().toInt();
    };
    Var_Basic::Set_System_Sound = number("sound");
    Var_Basic::Set_System_BackSound = number("backsound");
    Var_Basic::Set_System_Answer_Tips = number("answertips");
}
