#pragma once

#include <QImage>

class DisplayObject;
class Ink;

// What the writing pads share beyond following the pen: the ink of one
// touch and the picture cut around what was written.
class WritingPad
{
public:
    static constexpr double PadWidth = 640;
    // Around the box of the points on every side of a cut.
    static constexpr double CutMargin = 20;

    // One shape per touch, above the earlier ones, in the stroke width.
    static Ink *FunNewInk(DisplayObject *pad, int width);
    // The box (minX..maxX, minY..maxY) with the margin, cut from the pad's
    // first `height` units into a new picture that starts opaque white; a
    // null image without a pad or for an empty box.
    static QImage FunCutPicture(DisplayObject *pad, double height, double minX, double maxX, double minY,
                                double maxY);
};
