#pragma once

#include <QString>

// Tells whether a file of the storage directory exists.
class Local_Juge
{
public:
    static bool FunJuge(const QString &fileName);
};
