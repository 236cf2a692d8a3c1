/*
 * Creates one object on the first call and returns it from then on; it is not deleted here, so
 * connections to it stay valid.
 */
#include "Public/Show/ScreenEvents.h"

ScreenEvents *ScreenEvents::instance()
{
    static ScreenEvents *events = new ScreenEvents;
    return events;
}
