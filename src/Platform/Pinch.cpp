/*
 * Makes the shared pinch reporter on first use and never deletes it.
 */
#include "Platform/Pinch.h"

Pinch *Pinch::instance()
{
    static Pinch *pinch = new Pinch;
    return pinch;
}
