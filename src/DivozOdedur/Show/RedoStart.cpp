#include "DivozOdedur/Show/RedoStart.h"

void RedoStart::FunStart(const KeyExamData &, RemoveFunction, QObject *)
{
}
