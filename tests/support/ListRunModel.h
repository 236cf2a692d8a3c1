#pragma once

#include "LanguageListen/DictationItem.h"
#include "LanguageListen/ListenUpData.h"

#include <QList>
#include <QString>

#include <memory>

struct DictationListRecord;

// The model a run over a word list starts from, for the result card and the
// uploads: book 201, unit 0 with lesson 1001 (its record of listItems(),
// stored 0 of 4) and lesson 1002 (not loaded, stored 1 of 5), the custom list
// 5301 with a record of its own of the same items (stored 0 of 4), a
// wrong-word book of two words, 1 of 2 passed, and the run set of runSet().
namespace TestSupport {

// 1 大 in 大小 passed, 2 小 in 大小, 3 蝌 in 小蝌蚪 (sys 1) passed and
// 3 蚪 in 小蝌蚪 (sys 2) passed.
QList<DictationItem> listItems();
// The list's items and 7 妈 in 妈妈, which no list record holds.
QList<DictationItem> runSet();
std::shared_ptr<DictationListRecord> recordOf(const QList<DictationItem> &items);
void setListRunModel();
void setRunSet(const QList<DictationItem> &items);

// Each item as "pass:record", joined by " ".
QString passes(const DictationListRecord &record);
// The valid book entries as "id/sys word reading phrase pass:record", joined by " | ".
QString wrongBook();

// One result entry of an upload record.
struct UpEntry
{
    int id = 0;
    int sys = 1;
    int wrong = 0;
    QList<int> record;
    int done = 1;
};
ListenUpData upData(const QList<UpEntry> &entries, int type = 1, int usertime = 30);

} // namespace TestSupport
