#include "MathCount/Show/Show_MC_Against.h"

Show_MC_Against::Show_MC_Against(RemoveFunction removePrevious, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
{
}
