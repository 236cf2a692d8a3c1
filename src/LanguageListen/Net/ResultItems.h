#pragma once

#include "LanguageListen/ListenUpData.h"

#include <QList>
#include <QString>

#include <utility>

struct ListCounts;
class RequestEnvelope;

// What the result uploads of the dictation share besides user.DX_UplTx.
namespace ResultItems {

// The entries every array of the record holds; a short array ends it there.
int entryCount(const ListenUpData &data);
// The first valid wrong-word book entry of that identity, -1 none.
int bookIndexOf(int topicid, int sys);
// lxnr1totalcnt_ct, lxnr1passcnt_ct, lxnr2totalcnt_ct, lxnr2passcnt_ct.
void addBookCounts(RequestEnvelope &envelope, const ListCounts &book);
// lxnr1totalcnt, lxnr1passcnt, lxnr2totalcnt, lxnr2passcnt as children of a group.
QList<std::pair<QString, QString>> listCounts(const ListCounts &list);
// One item per entry: topicid, pass, docnt, wrongcnt, cyrecord, sys.
void addItems(RequestEnvelope &envelope, const ListenUpData &data);

} // namespace ResultItems
