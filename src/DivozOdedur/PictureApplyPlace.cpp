/*
 * Computes where a picture sits and how far it may move. FunFit sets the first place; FunZoom
 * changes the size, renews the bounds and ends in FunMoveTo, which clamps to them. A change of
 * size must be followed by FunAssPictureRectangle before the next move.
 */
#include "DivozOdedur/PictureApplyPlace.h"

#include <algorithm>
#include <cmath>

PictureApplyPlace PictureApplyPlace::FunFit(const QSizeF &pixels, double screenHeight)
{
    PictureApplyPlace place;
    place.num_ShowHeight_Max = screenHeight - AreaTop - AreaBelow;
    place.num_Picture_Width = num_ShowWidth_Max;
    // A 1200 by 800 picture on a screen 1136 high becomes 600 by 400; the area is 676 high, so Y
    // is 170 + 276 / 2 = 308. A zero width gives height 0 instead of a division by zero.
    place.num_Picture_Height = pixels.width() > 0 ? num_ShowWidth_Max * pixels.height() / pixels.width() : 0;
    place.num_Picture_X = num_Empty_Width;
    place.num_Picture_Y = AreaTop + (place.num_ShowHeight_Max - place.num_Picture_Height) / 2;
    place.FunAssPictureRectangle();
    return place;
}

void PictureApplyPlace::FunAssPictureRectangle()
{
    num_Picture_MaxX = num_Empty_Width;
    num_Picture_MinX = num_Empty_Width - std::max(0.0, num_Picture_Width - num_ShowWidth_Max);
    const double spare = num_ShowHeight_Max - num_Picture_Height;
    // Split by sign to keep minimum below maximum, as std::clamp requires.
    if (spare >= 0) {
        num_Picture_MinY = AreaTop;
        num_Picture_MaxY = AreaTop + spare;
    } else {
        num_Picture_MinY = AreaTop + spare;
        num_Picture_MaxY = AreaTop;
    }
}

void PictureApplyPlace::FunZoom(double sx, double sy)
{
    if (!std::isfinite(sx) || !std::isfinite(sy) || sx <= 0 || sy <= 0 || num_Picture_Width <= 0)
        return;
    double f = (sx <= 1 && sy <= 1) ? std::min(sx, sy) : std::max(sx, sy);
    if (num_Picture_Width * f < num_ShowWidth_Max)
        f = num_ShowWidth_Max / num_Picture_Width;
    // Both shifts use the old size and place, so they come before the scaling. Doubling that 600
    // by 400 picture moves Y from 308 to 108 and X from 20 to -280.
    num_Picture_Y -= num_Picture_Height / 2 * (f - 1);
    num_Picture_X -= (ScreenMiddle - num_Picture_X) * (f - 1);
    num_Picture_Width *= f;
    num_Picture_Height *= f;
    FunAssPictureRectangle();
    FunMoveTo(num_Picture_X, num_Picture_Y);
}

void PictureApplyPlace::FunMoveTo(double x, double y)
{
    num_Picture_X = std::clamp(x, num_Picture_MinX, num_Picture_MaxX);
    num_Picture_Y = std::clamp(y, num_Picture_MinY, num_Picture_MaxY);
}
