#pragma once

#include <QDomElement>

// The run set of a batch that the server picks (the wrong-word book's, a
// unit review's): every reply item, in reply order, at the same index of
// every run-set array, read as a list's items are read. The arrays are
// written from index 0 and not shortened; both recordings of an item start
// empty with state 0. Returns LL_Exam_Num, the number of items.
namespace RunBatch {

int FunAssRunSet(const QDomElement &root);

} // namespace RunBatch
