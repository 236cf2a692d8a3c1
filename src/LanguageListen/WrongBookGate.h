#pragma once

#include "Public/Var/Var_Basic.h"

class QObject;

// Every request that sends the wrong-word book's counts first makes sure the
// chosen book's wrong-word book is in memory: the service stores the counts
// as sent, and counts over an empty or stale book would overwrite the real
// ones. When the book cannot be loaded, `failed` runs with the failure type
// set, as a transport failure would, and the caller sends nothing.
class WrongBookGate
{
public:
    WrongBookGate() = delete;

    static void FunEnsure(QObject *context, Callback ready, Callback failed);
};
