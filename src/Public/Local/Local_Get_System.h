#pragma once

// Reads "Set.xml" into the three settings switches. A missing or unreadable
// file gives the switches 1 and is written afresh (an unreadable one is kept
// aside first).
class Local_Get_System
{
public:
    Local_Get_System();
};
