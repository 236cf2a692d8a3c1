#pragma once

#include "Platform/ColorMatrixFilter.h"

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>

// The crop screen's geometry in canvas units: the shown photograph
// (X, Y, PW, PH), the crop box (x, y, w, h), the ranges both may move in,
// the quarter turn and the cut's pixel arithmetic. Plain numbers, so the
// screen only shows what this computes.
class CropGeometry
{
public:
    static constexpr double Margin = 20;        // num_Empty_Width
    static constexpr double AreaWidth = 600;    // num_ShowWidth_Max
    static constexpr double AreaLeft = 20;
    static constexpr double AreaRight = 620;
    static constexpr double AreaTop = 100;      // under the 80-unit top bar
    static constexpr double MinBox = 50;        // num_Cut_MinWidth, num_Cut_MinHeight
    static constexpr double StartBoxHeight = 200;
    static constexpr double PushFactor = 5;     // pan per unit pushed, while moving
    static constexpr double ReleasePushFactor = 1;

    // The handles, in the order of their parts mc_Point1..4, mc_Side1..4.
    enum Handle { TopLeft, TopRight, BottomRight, BottomLeft, Top, Right, Bottom, Left, HandleCount };

    // A new photograph of width x height pixels on a screen showHeight high:
    // unturned, laid out, with the starting box.
    void FunStart(double showHeight, double width, double height);

    double num_Show_Height = 0;
    double num_ShowHeight_Max = 0;
    double num_Picture_X = 0, num_Picture_Y = 0, num_Picture_Width = 0, num_Picture_Height = 0;
    double num_Picture_MinX = 0, num_Picture_MaxX = 0, num_Picture_MinY = 0, num_Picture_MaxY = 0;
    int int_Picture_Rotation = 0;
    double num_Picture_OriginalWidth = 0, num_Picture_OriginalHeight = 0;
    double num_Cut_X = 0, num_Cut_Y = 0, num_Cut_Width = 0, num_Cut_Height = 0;
    double num_Cut_MinX = 0, num_Cut_MaxX = 0, num_Cut_MinY = 0, num_Cut_MaxY = 0;
    double num_Cut_MinWidth = MinBox, num_Cut_MinHeight = MinBox;

    // The area's bottom B.
    double areaBottom() const { return AreaTop + num_ShowHeight_Max; }
    QRectF box() const { return {num_Cut_X, num_Cut_Y, num_Cut_Width, num_Cut_Height}; }
    QRectF picture() const { return {num_Picture_X, num_Picture_Y, num_Picture_Width, num_Picture_Height}; }
    // The photograph's size as turned.
    QSizeF turnedSize() const;
    // Where a turned copy sits inside its layer so that its top-left corner
    // is at the layer's origin.
    QPointF turnOffset() const;

    // Width 600, centred on the area; zoom and pan dropped.
    void FunShowPictureStart();
    // The starting box, with its bounds.
    void FunShowCutStart();
    // The ranges of the box's and the picture's top-left corners; Y is
    // brought into its range.
    void FunAssRectangleData();

    // Moving the box: the range its frame may be dragged in (taken at the
    // press), and one step with the frame at pos; the part pushed past the
    // box's range pans the picture by factor times as much.
    QRectF boxDragRange() const;
    void FunMoveCut(QPointF pos, double factor);

    // Resizing: where handle h stands, the range it may be dragged in (taken
    // at the press), and the box recomputed from it standing at pos. The
    // release re-expands a narrowed box and takes the bounds.
    QPointF handlePos(Handle h) const;
    QRectF handleRange(Handle h) const;
    void FunMoveHandle(Handle h, QPointF pos);
    void FunReleaseHandle(Handle h, QPointF pos);
    // Re-expanding a box narrower than the area: keeping its left edge
    // (FunBlowUpPicture1) or its right edge (FunBlowUpPicture2).
    void FunBlowUpPicture1();
    void FunBlowUpPicture2();

    // One pinch step by sx, sy about the box's top-left corner.
    void PictureZoomHandler(double sx, double sy);

    // A quarter turn anticlockwise or clockwise; lays out anew.
    void TurnLeftBtn();
    void TurnRightBtn();

    // The cut: photograph pixels per shown unit, the size of the cut-out
    // picture and the region of the turned photograph it copies (its start
    // rounded). The size is empty when the box covers less than a pixel.
    double cutScale() const;
    QSize cutSize() const;
    QRect cutSource() const;

private:
    void turnTo(int rotation);
};

// The grey-contrast filter of the crop screen's knob.
namespace CropGrey {
constexpr double KnobMin = 0;
constexpr double KnobMax = 120;
constexpr double KnobStart = 60;
// The weight p of each channel and the offset o (0 to 255 scale) for the
// knob at x.
double weight(double knobX);
double offset(double knobX);
// Its colour matrix: each colour channel becomes p x (red + green + blue)
// + o, alpha stays.
ColorMatrixFilter::Matrix matrix(double knobX);
} // namespace CropGrey
