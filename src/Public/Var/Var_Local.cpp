/*
 * Holds two local file names, empty until a Var_Local is constructed.
 */
#include "Public/Var/Var_Local.h"

QString Var_Local::System_Set;
QString Var_Local::User_Lister;

Var_Local::Var_Local()
{
    System_Set = QStringLiteral("Set.xml");
    User_Lister = QStringLiteral("UserLister.xml");
}
