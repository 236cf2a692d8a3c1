#pragma once

#include "Language/AnswerOverData.h"

#include <QList>

namespace TestSupport {

// A card's input with the part every drill fills: the seconds used, the
// count, and each entry's id with a sys made from it ("sys-" and the id);
// the test adds its drill's own lists.
template<typename Data, typename Entry>
Data cardInput(const QList<Entry> &entries, int usertime)
{
    Data data;
    data.usertime = usertime;
    data.examnum = int(entries.size());
    for (const Entry &e : entries) {
        data.examid << e.id;
        data.examsys << QStringLiteral("sys-") + e.id;
    }
    return data;
}

} // namespace TestSupport
