#pragma once

#include <QString>

// Names of the local files in the application's storage directory.
class Var_Local
{
public:
    Var_Local();

    static QString System_Set;
    static QString User_Lister;
};
