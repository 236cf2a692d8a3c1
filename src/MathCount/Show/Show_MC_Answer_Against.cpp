#include "MathCount/Show/Show_MC_Answer_Against.h"

Show_MC_Answer_Against::Show_MC_Answer_Against(RemoveFunction removePrevious, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
{
}
