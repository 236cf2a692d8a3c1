#pragma once

#include "Public/Var/Var_Basic.h"

// How often a request's success and failure callbacks ran, for tests whose
// requests report nothing more; the callbacks count into it.
struct CallCounts
{
    int successes = 0;
    int failures = 0;
    int calls() const { return successes + failures; }
    Callback success() { return [this] { ++successes; }; }
    Callback failure() { return [this] { ++failures; }; }
};
