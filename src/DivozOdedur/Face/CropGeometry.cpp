/*
 * Computes where a photograph and its crop box stand while they are dragged, resized, pinched and
 * turned, and which pixels the box covers. FunStart has to run first; it lays out picture and box,
 * and later gestures change the same num_ fields, with FunAssRectangleData deriving the movement
 * ranges from them. A sideways resize ends with the box back at full area width and the picture
 * enlarged beneath it. cutSize and cutSource only read the outcome. CropGrey turns a knob position
 * into a colour matrix and shares no state with the geometry.
 */
#include "DivozOdedur/Face/CropGeometry.h"

#include <algorithm>
#include <cmath>

namespace {
// Into [lo, hi]; lo wins when the range is empty.
double clampTo(double v, double lo, double hi)
{
    if (v > hi)
        v = hi;
    if (v < lo)
        v = lo;
    return v;
}

// A range that may have come out inverted (a box lower than 50 on a very
// flat picture) is held at its lower end.
QRectF range(double x0, double x1, double y0, double y1)
{
    return QRectF(QPointF(x0, y0), QPointF(std::max(x0, x1), std::max(y0, y1)));
}
} // namespace

void CropGeometry::FunStart(double showHeight, double width, double height)
{
    num_Show_Height = showHeight;
    // With a showHeight of 1000 the area is 690 high and runs from 100 to 790.
    num_ShowHeight_Max = showHeight - 310;
    num_Picture_OriginalWidth = width;
    num_Picture_OriginalHeight = height;
    num_Cut_MinWidth = MinBox;
    num_Cut_MinHeight = MinBox;
    turnTo(0);
}

QSizeF CropGeometry::turnedSize() const
{
    if (int_Picture_Rotation == 90 || int_Picture_Rotation == 270)
        return {num_Picture_OriginalHeight, num_Picture_OriginalWidth};
    return {num_Picture_OriginalWidth, num_Picture_OriginalHeight};
}

// Turning clockwise by 90 about the origin sends (x, y) to (-y, x), so the picture lies between
// -height and 0 and must be shifted right by its original height. The other turns follow in the
// same way.
QPointF CropGeometry::turnOffset() const
{
    switch (int_Picture_Rotation) {
    case 90: return {num_Picture_OriginalHeight, 0};
    case 180: return {num_Picture_OriginalWidth, num_Picture_OriginalHeight};
    case 270: return {0, num_Picture_OriginalWidth};
    default: return {0, 0};
    }
}

void CropGeometry::FunShowPictureStart()
{
    const QSizeF turned = turnedSize();
    num_Picture_Width = AreaWidth;
    // A 1200 x 800 photograph is shown 400 high; an 800 x 1200 one is shown 900 high and sticks
    // out of a 690 high area equally at top and bottom. A zero width gives height 0 instead of a
    // division by zero.
    num_Picture_Height = turned.width() > 0 ? AreaWidth * turned.height() / turned.width() : 0;
    num_Picture_X = AreaLeft + (AreaWidth - num_Picture_Width) / 2;
    num_Picture_Y = AreaTop + (num_ShowHeight_Max - num_Picture_Height) / 2;
}

void CropGeometry::FunShowCutStart()
{
    num_Cut_Width = AreaWidth;
    // A very flat picture, say 120 high when shown, gets a box of 120 so that the box does not
    // reach beyond it.
    num_Cut_Height = std::min(StartBoxHeight, num_Picture_Height);
    num_Cut_X = AreaLeft;
    num_Cut_Y = AreaTop + (num_ShowHeight_Max - num_Cut_Height) / 2;
    FunAssRectangleData();
}

void CropGeometry::FunAssRectangleData()
{
    const double bottom = areaBottom();
    if (num_ShowHeight_Max < num_Picture_Height) {
        // The picture always covers the area's height.
        num_Cut_MinY = AreaTop;
        num_Cut_MaxY = bottom - num_Cut_Height;
        // With the area's bottom at 790 and a picture 900 high, its top may lie between -110 and
        // 100, which leaves no gap at either end.
        num_Picture_MinY = bottom - num_Picture_Height;
        num_Picture_MaxY = AreaTop;
    } else {
        // The box stays on the picture, which cannot move up or down.
        num_Cut_MinY = num_Picture_Y;
        num_Cut_MaxY = num_Picture_Y + num_Picture_Height - num_Cut_Height;
        // Both ends are the present Y, so the correction at the end changes nothing in this case.
        num_Picture_MinY = num_Picture_Y;
        num_Picture_MaxY = num_Picture_Y;
    }
    num_Cut_MinX = AreaLeft;
    num_Cut_MaxX = AreaRight - num_Cut_Width;
    num_Picture_MinX = AreaRight - num_Picture_Width;
    num_Picture_MaxX = AreaLeft;
    // Only Y is corrected here; X is brought into its range by the clamp in FunMoveCut.
    if (num_Picture_Y < num_Picture_MinY)
        num_Picture_Y = num_Picture_MinY;
    else if (num_Picture_Y > num_Picture_MaxY)
        num_Picture_Y = num_Picture_MaxY;
}

QRectF CropGeometry::boxDragRange() const
{
    // The 2 extra units let the frame go slightly past the box's range. FunMoveCut needs that
    // overshoot to pan: 2 units past the end with a factor of 5 move the picture by 10.
    return range(num_Cut_MinX - 2, num_Cut_MaxX + 2, num_Cut_MinY - 2, num_Cut_MaxY + 2);
}

void CropGeometry::FunMoveCut(QPointF pos, double factor)
{
    num_Cut_X = pos.x();
    num_Cut_Y = pos.y();
    if (num_Cut_Y < num_Cut_MinY) {
        if (num_Picture_Y < num_Picture_MaxY)
            num_Picture_Y += factor * (num_Cut_MinY - num_Cut_Y);
        num_Cut_Y = num_Cut_MinY;
    } else if (num_Cut_Y > num_Cut_MaxY) {
        // Pushing the box down moves the picture up, which brings its lower part into view. The
        // box itself stops at its limit.
        if (num_Picture_Y > num_Picture_MinY)
            num_Picture_Y -= factor * (num_Cut_Y - num_Cut_MaxY);
        num_Cut_Y = num_Cut_MaxY;
    }
    if (num_Cut_X < num_Cut_MinX) {
        if (num_Picture_X < num_Picture_MaxX)
            num_Picture_X += factor * (num_Cut_MinX - num_Cut_X);
        num_Cut_X = num_Cut_MinX;
    } else if (num_Cut_X > num_Cut_MaxX) {
        if (num_Picture_X > num_Picture_MinX)
            num_Picture_X -= factor * (num_Cut_X - num_Cut_MaxX);
        num_Cut_X = num_Cut_MaxX;
    }
    // One step can pan further than the room left, for instance 10 units where 4 remain, so the
    // picture is held to its range afterwards.
    num_Picture_X = clampTo(num_Picture_X, num_Picture_MinX, num_Picture_MaxX);
    num_Picture_Y = clampTo(num_Picture_Y, num_Picture_MinY, num_Picture_MaxY);
}

QPointF CropGeometry::handlePos(Handle h) const
{
    const double x = num_Cut_X, y = num_Cut_Y, w = num_Cut_Width, hh = num_Cut_Height;
    switch (h) {
    case TopLeft: return {x, y};
    case TopRight: return {x + w, y};
    case BottomRight: return {x + w, y + hh};
    case BottomLeft: return {x, y + hh};
    case Top: return {x + w / 2, y};
    case Right: return {x + w, y + hh / 2};
    case Bottom: return {x + w / 2, y + hh};
    case Left: return {x, y + hh / 2};
    default: return {x, y};
    }
}

// Take this range at the press, before FunMoveHandle changes the box. num_Cut_MaxY fits the height
// at the last FunAssRectangleData, so adding a height changed during the drag would shift the
// lower limit.
QRectF CropGeometry::handleRange(Handle h) const
{
    const double top = num_Cut_MinY;
    const double bottom = num_Cut_MaxY + num_Cut_Height;
    const double upTo = num_Cut_Y + num_Cut_Height - MinBox; // the lowest a top edge may go
    const double downFrom = num_Cut_Y + MinBox;              // the highest a bottom edge may go
    // These limits start from the area's edges because the box spans the full width when a drag
    // begins; the narrowest result is then 50 wide.
    const double leftEnd = AreaRight - MinBox;
    const double rightStart = AreaLeft + MinBox;
    const QPointF at = handlePos(h);
    switch (h) {
    case TopLeft: return range(AreaLeft, leftEnd, top, upTo);
    case TopRight: return range(rightStart, AreaRight, top, upTo);
    case BottomRight: return range(rightStart, AreaRight, downFrom, bottom);
    case BottomLeft: return range(AreaLeft, leftEnd, downFrom, bottom);
    case Top: return range(at.x(), at.x(), top, upTo);
    case Right: return range(rightStart, AreaRight, at.y(), at.y());
    case Bottom: return range(at.x(), at.x(), downFrom, bottom);
    case Left: return range(AreaLeft, leftEnd, at.y(), at.y());
    default: return range(at.x(), at.x(), at.y(), at.y());
    }
}

// Moves only the edges that belong to the handle and keeps the opposite ones. Nothing is clamped
// here, so pos must already lie within handleRange.
void CropGeometry::FunMoveHandle(Handle h, QPointF pos)
{
    double left = num_Cut_X, right = num_Cut_X + num_Cut_Width;
    double top = num_Cut_Y, bottom = num_Cut_Y + num_Cut_Height;
    if (h == TopLeft || h == BottomLeft || h == Left)
        left = pos.x();
    if (h == TopRight || h == BottomRight || h == Right)
        right = pos.x();
    if (h == TopLeft || h == TopRight || h == Top)
        top = pos.y();
    if (h == BottomLeft || h == BottomRight || h == Bottom)
        bottom = pos.y();
    num_Cut_X = left;
    num_Cut_Width = right - left;
    num_Cut_Y = top;
    num_Cut_Height = bottom - top;
}

void CropGeometry::FunReleaseHandle(Handle h, QPointF pos)
{
    FunMoveHandle(h, pos);
    // The top and bottom handles leave the width at 600 and need no enlargement. The ranges are
    // taken last because enlarging changes the heights they depend on.
    if (num_Cut_Width < AreaWidth) {
        if (h == TopRight || h == BottomRight || h == Right)
            FunBlowUpPicture1();
        else if (h == TopLeft || h == BottomLeft || h == Left)
            FunBlowUpPicture2();
    }
    FunAssRectangleData();
}

void CropGeometry::FunBlowUpPicture1()
{
    if (num_Cut_Width <= 0)
        return;
    const double k = AreaWidth / num_Cut_Width;
    num_Picture_Y = num_Cut_Y + k * (num_Picture_Y - num_Cut_Y);
    // With the right edge dragged to 320 the box is 300 wide and k is 2: a picture at X 20 stays
    // there and grows from 600 to 1200. The old box position is read here, so it is overwritten
    // only afterwards.
    num_Picture_X = num_Cut_X + k * (num_Picture_X - num_Cut_X);
    num_Picture_Width *= k;
    num_Picture_Height *= k;
    num_Cut_Width = AreaWidth;
    num_Cut_Height *= k;
    // The enlarged box may not pass the area's bottom, so its lower part is cut off there.
    num_Cut_Height = std::min(num_Cut_Height, areaBottom() - num_Cut_Y);
    num_Cut_X = AreaLeft;
}

void CropGeometry::FunBlowUpPicture2()
{
    if (num_Cut_Width <= 0)
        return;
    const double k = AreaWidth / num_Cut_Width;
    num_Picture_Y = num_Cut_Y + k * (num_Picture_Y - num_Cut_Y);
    // The old right edge lands on 620. For a box from 320 to 620 and a picture at X 20, this gives
    // 620 + 2 x (20 - 620) = -580. It must run before the width is reset.
    num_Picture_X = AreaRight + k * (num_Picture_X - (num_Cut_X + num_Cut_Width));
    num_Picture_Width *= k;
    num_Picture_Height *= k;
    num_Cut_Width = AreaWidth;
    num_Cut_Height *= k;
    num_Cut_Height = std::min(num_Cut_Height, areaBottom() - num_Cut_Y);
    num_Cut_X = AreaLeft;
}

void CropGeometry::PictureZoomHandler(double sx, double sy)
{
    // A broken gesture must not turn the picture inside out.
    if (!(sx > 0) || !(sy > 0) || !std::isfinite(sx) || !std::isfinite(sy))
        return;
    const double x = num_Cut_X, y = num_Cut_Y;
    // If either direction grows, the larger factor wins: 1.1 and 0.9 give 1.1. Otherwise the
    // smaller one is used.
    double k = (sx <= 1 && sy <= 1) ? std::min(sx, sy) : std::max(sx, sy);
    // The check below computes the picture's new right edge. With X and x at 20, W at 900 and k at
    // 0.5 it would fall at 470, so k is raised to 600 / 900 and the edge lands on 620.
    const double X = num_Picture_X, W = num_Picture_Width;
    // Never narrower than what reaches the area's right edge.
    if (X - (x - X) * (k - 1) + W * k <= AreaRight && X + W - x > 0)
        k = AreaWidth / (X + W - x);
    num_Picture_X = x + k * (X - x);
    num_Picture_Y = y + k * (num_Picture_Y - y);
    num_Picture_Width = k * W;
    num_Picture_Height = k * num_Picture_Height;
    FunAssRectangleData();
}

void CropGeometry::TurnLeftBtn()
{
    // Wrapping keeps the rotation at 0, 90, 180 or 270, the values the other methods tell apart.
    turnTo(int_Picture_Rotation - 90 < 0 ? 270 : int_Picture_Rotation - 90);
}

void CropGeometry::TurnRightBtn()
{
    turnTo(int_Picture_Rotation + 90 >= 360 ? 0 : int_Picture_Rotation + 90);
}

void CropGeometry::turnTo(int rotation)
{
    // The rotation comes first because the picture's layout reads it, and the box comes last
    // because it depends on the picture's height.
    int_Picture_Rotation = rotation;
    FunShowPictureStart();
    FunShowCutStart();
}

double CropGeometry::cutScale() const
{
    // After a quarter turn the original width runs along the shown height. For 1200 x 800 the
    // scale is 1200 / 600 = 2 upright and 1200 / 900 = 1.33 when turned.
    const double shown = (int_Picture_Rotation == 90 || int_Picture_Rotation == 270) ? num_Picture_Height
                                                                                      : num_Picture_Width;
    return shown > 0 ? num_Picture_OriginalWidth / shown : 0;
}

QSize CropGeometry::cutSize() const
{
    const double r = cutScale();
    // A product meant to be whole may land a hair below it.
    constexpr double Slack = 1e-6;
    const double w = std::floor(num_Cut_Width * r + Slack);
    const double h = std::floor(num_Cut_Height * r + Slack);
    // A picture of that many pixels could not be held anyway.
    constexpr double MaxSide = 1 << 15;
    // Written as negations so that a NaN also gives an empty size. The upper limit is checked
    // before the conversion to int, which is undefined for values out of range.
    if (!(w >= 1) || !(h >= 1) || w > MaxSide || h > MaxSide)
        return {};
    return {int(w), int(h)};
}

QRect CropGeometry::cutSource() const
{
    const double r = cutScale();
    const QSize size = cutSize();
    // A box at X 20 over a picture at X -280 with scale 2 starts at pixel 600 of the turned
    // photograph.
    return {int(std::lround((num_Cut_X - num_Picture_X) * r)), int(std::lround((num_Cut_Y - num_Picture_Y) * r)),
            size.width(), size.height()};
}

// --- grey -------------------------------------------------------------------

double CropGrey::weight(double knobX)
{
    const double s = knobX / KnobMax;
    return 0.2 + 0.6 * s;
}

double CropGrey::offset(double knobX)
{
    const double s = knobX / KnobMax;
    // The offset falls as the weight rises: knob 0 gives weight 0.2 and offset 77.47, knob 60
    // gives 0.5 and 35.56, knob 120 gives 0.8 and -6.35.
    return 63.5 - (0.12 * s - 0.02) * 698.5;
}

ColorMatrixFilter::Matrix CropGrey::matrix(double knobX)
{
    const double p = weight(knobX);
    const double o = offset(knobX);
    // The three colour channels weigh alike: a grey picture; alpha stays.
    return {p, p, p, 0, o,
            p, p, p, 0, o,
            p, p, p, 0, o,
            0, 0, 0, 1, 0};
}
