/*
 * Tracks list rows by id rather than by index: FunAppend files a row and notes its id, then
 * FunAssign swaps in the server's ids or FunCutBack takes the rows out. Either one ends the
 * pending state, and both look the rows up afresh through places().
 */
#include "LanguageListen/ProvisionalRows.h"

#include "LanguageListen/DictationItem.h"
#include "LanguageListen/DictationListRecord.h"

#include <QSet>
#include <QStringList>

int ProvisionalRows::FunAppend(DictationListRecord &record, DictationItem item)
{
    item.topicid = DictationItem::nextProvisionalId();
    m_ids.append(item.topicid);
    m_pending = true;
    record.append(item);
    return record.examnum - 1;
}

QList<int> ProvisionalRows::places(const DictationListRecord &record) const
{
    QList<int> places;
    for (const int id : m_ids)
        places.append(record.indexOf(id, 0));
    return places;
}

void ProvisionalRows::FunAssign(DictationListRecord &record, const QList<int> &ids)
{
    const QList<int> at = places(record);
    for (qsizetype k = 0; k < at.size() && k < ids.size(); ++k) {
        // A missing row still uses up its id: with places -1 and 4 and ids 901 and 902, row 4 gets
        // 902.
        if (at.at(k) >= 0)
            record.examid[at.at(k)] = ids.at(k);
    }
    m_pending = false;
}

bool ProvisionalRows::FunCutBack(DictationListRecord &record)
{
    if (!m_pending)
        return false;
    m_pending = false;
    const QList<int> at = places(record);
    const QSet<int> taken(at.cbegin(), at.cend());
    record.takeWhere([&taken](int i) { return taken.contains(i); });
    return true;
}

QList<int> ProvisionalRows::FunReadIds(const QString &text)
{
    QList<int> ids;
    if (text.isEmpty())
        return ids;
    for (const QString &part : text.split(QLatin1Char(','))) {
        bool ok = false;
        const int id = part.trimmed().toInt(&ok);
        // Stopping instead of skipping keeps ids matched to rows by order: "901,x,903" gives 901
        // alone, not 903 for the second row.
        if (!ok || id <= 0)
            break;
        ids.append(id);
    }
    return ids;
}
