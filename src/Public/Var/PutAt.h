#pragma once

#include <QList>

// Writes entry i in place, growing the list when it is shorter; entries past
// i are left alone. The state's parallel arrays are overwritten, never
// shrunk: entries past their count are not read.
template<typename T>
void putAt(QList<T> &list, qsizetype i, const T &value)
{
    if (list.size() <= i)
        list.resize(i + 1);
    list[i] = value;
}
