#include "MathCount/Show/Show_MC_Answer_NetAgainst.h"

Show_MC_Answer_NetAgainst::Show_MC_Answer_NetAgainst(RemoveFunction removePrevious, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
{
}
