/*
 * Flushes the C streams, then ends the process without static destructors.
 */
#include "Platform/ProcessEnd.h"

#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

void ProcessEnd::leave(int code)
{
    std::fflush(nullptr);
#if defined(__SANITIZE_ADDRESS__)
    // A leak turns only a code of 0 into 23; a failure keeps its own code.
    if (__lsan_do_recoverable_leak_check() != 0 && code == 0)
        code = 23;
#endif
    std::_Exit(code);
}
