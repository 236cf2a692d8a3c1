#pragma once

#include "DivozOdedur/Var_DivozOdedur.h"
#include "Public/Var/Var_Basic.h"

class QObject;

// Starts the redo of a loaded batch: the batch into the redo state, a fresh
// progress, and the portrait or landscape controller by
// WK_HandlePat_ScreenType.
class RedoStart
{
public:
    RedoStart() = delete;
    static void FunStart(const KeyExamData &batch, RemoveFunction removePrevious, QObject *parent);
};
