/*
 * Computes how a drill list fits its names and where it scrolls when it is shown or a group is
 * tapped. The functions keep no state; callers pass in the positions.
 */
#include "MathCount/Face/DrillListLayout.h"

#include "Public/Ass/Ass_Move.h"
#include "Public/Ass/Ass_Text.h"

#include <cmath>

namespace DrillListLayout {

NameFit FunFitName(const QString &name, double fieldWidth)
{
    NameFit fit;
    const double room = 2 * fieldWidth - 30;
    const double width = Ass_Text::FunAssTextWidth(name, NameSize);
    // A field of 100 gives room 170, so a name 340 wide gets half of NameSize. Rounding down
    // avoids exceeding the room.
    if (width > room && room > 0)
        fit.size = int(std::floor(NameSize * room / width));
    fit.height = Ass_Text::FunAssTextHeight(name, fit.size, fieldWidth) + 4;
    fit.y = (NameBand - fit.height) / 2 + 1;
    return fit;
}

double FunFirstPlace(double saved, double noSaved, double top, double openHeadY)
{
    if (saved != noSaved)
        return saved;
    if (openHeadY == 0)
        return top;
    return top - openHeadY + HeadHeight;
}

double FunTapPlace(double current, bool groupOpen, double openHeadY, double tappedHeadY)
{
    // An open group above the tapped head shifts the place: heads at 50 and 250 add 200.
    if (groupOpen && openHeadY < tappedHeadY)
        return current + tappedHeadY - openHeadY;
    return current;
}

double FunKeepInside(double y, double top, double contentHeight, double windowHeight)
{
    return Ass_Move::FunListPlace(y, top, contentHeight, windowHeight);
}

} // namespace DrillListLayout
