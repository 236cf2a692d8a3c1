#pragma once

#include <QList>

// Random orders for shuffling answer options and problems.
class Ass_Random
{
public:
    // 0 .. n-1, each once, in random order; empty for n <= 0.
    static QList<int> FunAssRandom(int n);
};
