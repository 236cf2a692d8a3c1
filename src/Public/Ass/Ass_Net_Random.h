#pragma once

#include <QString>

// Filler characters for request bodies, from the settings' alphabet.
class Ass_Net_Random
{
public:
    // count characters, each drawn independently and uniformly.
    static QString FunAssRandom(int count);
};
