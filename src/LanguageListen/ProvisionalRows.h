#pragma once

#include <QList>
#include <QString>

struct DictationItem;
struct DictationListRecord;

// The rows one request appended to a list's record, under provisional ids
// until the server answers with its own. Rows are found by those ids, never
// by position: another add or take-over may append behind them meanwhile.
class ProvisionalRows
{
public:
    // Appends the item under a new provisional id and keeps track of it.
    // Gives its index in the record.
    int FunAppend(DictationListRecord &record, DictationItem item);
    int count() const { return int(m_ids.size()); }
    bool pending() const { return m_pending; }

    // Gives the rows, in the order appended, the server's ids; a row gone
    // meanwhile takes none. The rows are the server's then.
    void FunAssign(DictationListRecord &record, const QList<int> &ids);
    // Takes exactly these rows out again; false when they were taken out or
    // assigned already.
    bool FunCutBack(DictationListRecord &record);

    // The ids of an `addid` reply ("901,902"), in order, up to the first
    // that is not a whole number above 0.
    static QList<int> FunReadIds(const QString &text);

private:
    QList<int> places(const DictationListRecord &record) const;

    QList<int> m_ids;
    bool m_pending = false;
};
