#pragma once

#include <QSizeF>

// Where the white-out screen shows its picture, in canvas units: fitted to
// the 600-wide area, held within bounds that keep the area covered or the
// picture inside it, and zoomed about the screen's middle.
struct PictureApplyPlace
{
    static constexpr double num_Empty_Width = 20;
    static constexpr double num_ShowWidth_Max = 600;
    static constexpr double AreaTop = 170;
    // The area ends this far above the bottom of the screen.
    static constexpr double AreaBelow = 290;
    static constexpr double ScreenMiddle = 320;

    double num_ShowHeight_Max = 0;
    double num_Picture_X = 0;
    double num_Picture_Y = 0;
    double num_Picture_Width = 0;
    double num_Picture_Height = 0;
    double num_Picture_MinX = 0;
    double num_Picture_MaxX = 0;
    double num_Picture_MinY = 0;
    double num_Picture_MaxY = 0;

    // The picture of `pixels` shown 600 wide, centred on the area's height,
    // on a screen `screenHeight` units high.
    static PictureApplyPlace FunFit(const QSizeF &pixels, double screenHeight);
    // The bounds of the place for the size now (FunAssPictureRectangle).
    void FunAssPictureRectangle();
    // One pinch step: never narrower than the area, the vertical middle and
    // the point under the screen's middle kept, then held within the bounds.
    void FunZoom(double sx, double sy);
    // The place moved to (x, y), held within the bounds.
    void FunMoveTo(double x, double y);
};
