#pragma once

#include "Mine/StatisticsRecordSet.h"

#include <QList>
#include <QString>
#include <QStringList>

class ReplyEnvelope;

// The daily records of a statistics reply: every `item` with dt, docnt,
// wrongcnt, usedtime, times and percent, in reply order. Values are kept as
// the service gave them (a count or rate out of range, a date that does not
// parse); the views bound what they draw.
namespace StatisticsItems {

// Items read from one reply; the rest are ignored. Over five years of days,
// more than a pupil's account holds.
constexpr int MaxItems = 2000;

// A new record set of exactly the items read, without icon and title.
StatisticsRecordSet FunRead(const ReplyEnvelope &reply);

// Writes the records into a series' parallel arrays from index 0 and sets
// its count; entries beyond the count stay from earlier replies, unread.
void FunStore(const StatisticsRecordSet &records, int &num, QStringList &date, QList<int> &doNum,
              QList<int> &wrongNum, QList<int> &useTime, QList<int> &doTimes, QList<double> &correctRate);

} // namespace StatisticsItems
