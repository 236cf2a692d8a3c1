#pragma once

#include "Public/Net/ReplyEnvelope.h"

#include <QList>
#include <QStringList>

// The reply of a candidate search: per item its word and its candidates in
// reply order, each ticked.
struct WordCandidates
{
    QStringList words;
    QList<QStringList> candidates;
    QList<int> counts;
    QList<QList<int>> ticks;

    static WordCandidates FunRead(const ReplyEnvelope &reply);
};
