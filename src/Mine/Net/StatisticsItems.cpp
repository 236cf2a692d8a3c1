/*
 * Turns the item elements of a statistics reply into a record set and copies such a set into a
 * series' arrays. FunRead appends to each of the six columns once per item, so they all stay as
 * long as recordnum, and FunStore relies on that when it indexes them together. Its targets are
 * overwritten in place and grow as needed, but never shrink.
 */
#include "Mine/Net/StatisticsItems.h"

#include "Public/Net/ReplyEnvelope.h"

#include <QDomElement>

#include <cmath>

namespace {

// A rate may come with a fraction; what is not a finite number reads 0.
double rateOf(const QDomElement &item)
{
    bool ok = false;
    const double value = item.firstChildElement(QStringLiteral("percent")).text().trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

template<typename T>
void storeAt(QList<T> &list, int index, const T &value)
{
    if (list.size() <= index)
        list.resize(index + 1);
    list[index] = value;
}

} // namespace

namespace StatisticsItems {

StatisticsRecordSet FunRead(const ReplyEnvelope &reply)
{
    StatisticsRecordSet records;
    if (reply.isNull())
        return records;
    const QString name = QStringLiteral("item");
    for (QDomElement item = reply.root().firstChildElement(name); !item.isNull() && records.recordnum < MaxItems;
         item = item.nextSiblingElement(name)) {
        records.recorddate.append(ReplyEnvelope::textOf(item, QStringLiteral("dt")));
        records.recorddonum.append(ReplyEnvelope::numberOf(item, QStringLiteral("docnt")));
        records.recordwrongnun.append(ReplyEnvelope::numberOf(item, QStringLiteral("wrongcnt")));
        records.recordusetime.append(ReplyEnvelope::numberOf(item, QStringLiteral("usedtime")));
        records.recorddotimes.append(ReplyEnvelope::numberOf(item, QStringLiteral("times")));
        records.recordcorrectrate.append(rateOf(item));
        ++records.recordnum;
    }
    return records;
}

void FunStore(const StatisticsRecordSet &records, int &num, QStringList &date, QList<int> &doNum,
              QList<int> &wrongNum, QList<int> &useTime, QList<int> &doTimes, QList<double> &correctRate)
{
    for (int k = 0; k < records.recordnum; ++k) {
        storeAt(date, k, records.recorddate.at(k));
        storeAt(doNum, k, records.recorddonum.at(k));
        storeAt(wrongNum, k, records.recordwrongnun.at(k));
        storeAt(useTime, k, records.recordusetime.at(k));
        storeAt(doTimes, k, records.recorddotimes.at(k));
        storeAt(correctRate, k, records.recordcorrectrate.at(k));
    }
    // With 3 records over an earlier 5, indices 0 to 2 are new, 3 and 4 keep old values, and the
    // count of 3 leaves them out.
    num = records.recordnum;
}

} // namespace StatisticsItems
