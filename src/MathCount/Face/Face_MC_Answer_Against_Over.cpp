#include "MathCount/Face/Face_MC_Answer_Against_Over.h"

Face_MC_Answer_Against_Over::Face_MC_Answer_Against_Over(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

void Face_MC_Answer_Against_Over::FunShow(const std::shared_ptr<AgainstResultData> &, int)
{
}

void Face_MC_Answer_Against_Over::FunRemove()
{
    takeDownScreen();
}
