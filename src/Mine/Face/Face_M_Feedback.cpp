#include "Mine/Face/Face_M_Feedback.h"

Face_M_Feedback::Face_M_Feedback(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

void Face_M_Feedback::FunShow()
{
}

void Face_M_Feedback::FunRemove()
{
    takeDownScreen();
}
