/*
 * Drives a drill round its items: answered() records each result in the pass flags, and seek() and
 * next() read them to pick what comes up.
 */
#include "Language/DrillSweep.h"

#include <algorithm>

void DrillSweep::reset(int count)
{
    const int n = std::max(count, 0);
    current = 0;
    pass = QList<int>(n, 0);
    doNum = QList<int>(n, 0);
    wrongNum = QList<int>(n, 0);
}

int DrillSweep::unpassed() const
{
    return int(std::count(pass.cbegin(), pass.cend(), 0));
}

bool DrillSweep::seek()
{
    if (unpassed() == 0)
        return false;
    const int n = count();
    if (current < 0 || current >= n)
        current = 0;
    // Ends because some flag is still 0: with flags 1, 0, 1 and current 2 it wraps to 0 and stops
    // at 1.
    while (pass.value(current) == 1)
        current = (current + 1) % n;
    return true;
}

bool DrillSweep::next()
{
    ++current;
    return seek();
}

void DrillSweep::answered(int item, bool right)
{
    if (item < 0 || item >= count())
        return;
    ++doNum[item];
    if (right) {
        pass[item] = 1;
    } else {
        pass[item] = 0;
        ++wrongNum[item];
    }
}
