#pragma once

#include <QList>

// The cycle of a drill over its items: it visits the items in order, skips
// the ones already passed, and starts again from the first until every item
// has passed; with the per-item counts of answers, wrong answers and the
// pass flag. Plain data and steps, so a drill keeps no cycle code of its own.
struct DrillSweep
{
    int current = 0;        // the item on show
    QList<int> pass;        // 1 passed, 0 not yet
    QList<int> doNum;       // answers given, shown answers included
    QList<int> wrongNum;    // wrong answers, shown answers included

    // A run of `count` items, none answered, at the first.
    void reset(int count);
    int count() const { return int(pass.size()); }
    int unpassed() const;

    // Settles on the item to show: `current` if not yet passed, else the
    // next one not passed, going round. False when every item has passed.
    bool seek();
    // The item after the current one, as seek() finds it.
    bool next();

    // One more answer to `item`: a right one passes it, a wrong one (or
    // a shown answer) leaves it to come back.
    void answered(int item, bool right);};
