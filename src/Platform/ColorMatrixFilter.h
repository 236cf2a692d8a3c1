#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

#include <array>

// A colour-matrix filter on pictures: 4 rows (red, green, blue, alpha) of
// 5 columns (the red, green, blue and alpha coefficients, then an offset on
// the 0 to 255 scale). Qt has no such filter for shown items, so the
// filtered pixels are made here.
class ColorMatrixFilter
{
public:
    using Matrix = std::array<double, 20>;

    // The matrix that leaves a picture as it is.
    static Matrix identity();
    // Every pixel of the picture through the matrix (on unpremultiplied
    // channels), each result limited to 0 to 255.
    static QImage apply(const QImage &image, const Matrix &matrix);
    // The region `source` of the picture turned clockwise by a multiple of
    // 90 degrees (its top-left corner brought back to the origin), filtered
    // and laid on opaque white, in a picture of `size`. What lies beyond the
    // picture, and its transparent parts, come out white. Null for an empty
    // size.
    static QImage cutTurned(const QImage &image, int rotation, const QRect &source, const QSize &size,
                            const Matrix &matrix);
};
