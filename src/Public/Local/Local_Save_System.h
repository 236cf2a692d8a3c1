#pragma once

// Writes "Set.xml" from the three settings switches.
class Local_Save_System
{
public:
    Local_Save_System();
};
