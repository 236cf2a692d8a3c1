/*
 * Passes the parent on to DisplayObject and adds nothing else.
 */
#include "Language/Face/Face_L_Drill.h"

Face_L_Drill::Face_L_Drill(DisplayObject *parent)
    : DisplayObject(parent)
{
}
