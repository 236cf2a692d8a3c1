#include "Platform/ColorMatrixFilter.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

ColorMatrixFilter::Matrix ColorMatrixFilter::identity()
{
    Matrix m{};
    m[0] = m[6] = m[12] = m[18] = 1;
    return m;
}

namespace {
// Rows of the form (p, p, p, 0, o) for the three colours and an alpha row
// that keeps alpha: the grey of a picture, which depends on the sum of the
// channels alone.
bool isGrey(const ColorMatrixFilter::Matrix &m)
{
    for (int row = 0; row < 3; ++row) {
        const double *r = m.data() + row * 5;
        if (r[0] != m[0] || r[1] != m[0] || r[2] != m[0] || r[3] != 0 || r[4] != m[4])
            return false;
    }
    return m[15] == 0 && m[16] == 0 && m[17] == 0 && m[18] == 1 && m[19] == 0;
}

// One table over the sum: a knob moved over a photograph of millions of
// pixels redoes this on every move.
QImage applyGrey(const QImage &image, double weight, double offset)
{
    std::array<uchar, 3 * 255 + 1> table;
    for (int sum = 0; sum < int(table.size()); ++sum)
        table[sum] = uchar(std::clamp(std::lround(weight * sum + offset), 0L, 255L));
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb px = line[x];
            const int c = table[qRed(px) + qGreen(px) + qBlue(px)];
            line[x] = qRgba(c, c, c, qAlpha(px));
        }
    }
    return out;
}
} // namespace

QImage ColorMatrixFilter::apply(const QImage &image, const Matrix &matrix)
{
    if (isGrey(matrix))
        return applyGrey(image, matrix[0], matrix[4]);
    // Each output channel is a sum of one term per input channel: tables of
    // those terms keep a picture of millions of pixels quick.
    std::array<std::array<float, 256>, 16> terms;
    for (int row = 0; row < 4; ++row) {
        for (int in = 0; in < 4; ++in) {
            for (int v = 0; v < 256; ++v)
                terms[row * 4 + in][v] = float(matrix[row * 5 + in] * v);
        }
    }
    const auto channel = [&](int row, int r, int g, int b, int a) {
        const float v = terms[row * 4][r] + terms[row * 4 + 1][g] + terms[row * 4 + 2][b] + terms[row * 4 + 3][a]
                        + float(matrix[row * 5 + 4]);
        return std::clamp(int(std::lround(v)), 0, 255);
    };
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb px = line[x];
            const int r = qRed(px), g = qGreen(px), b = qBlue(px), a = qAlpha(px);
            line[x] = qRgba(channel(0, r, g, b, a), channel(1, r, g, b, a), channel(2, r, g, b, a),
                            channel(3, r, g, b, a));
        }
    }
    return out;
}

QImage ColorMatrixFilter::cutTurned(const QImage &image, int rotation, const QRect &source, const QSize &size,
                                    const Matrix &matrix)
{
    if (size.isEmpty())
        return {};
    // Only the region is turned and filtered: the picture itself may be far
    // larger than the cut.
    QImage region(size, QImage::Format_ARGB32_Premultiplied);
    if (region.isNull())
        return {};
    region.fill(Qt::transparent);
    {
        QPainter painter(&region);
        painter.translate(-source.x(), -source.y());
        const double w = image.width(), h = image.height();
        switch (rotation) {
        case 90: painter.translate(h, 0); break;
        case 180: painter.translate(w, h); break;
        case 270: painter.translate(0, w); break;
        default: break;
        }
        painter.rotate(rotation);
        painter.drawImage(0, 0, image);
    }
    const QImage filtered = apply(region, matrix);
    QImage cut(size, QImage::Format_ARGB32);
    cut.fill(Qt::white);
    QPainter painter(&cut);
    painter.drawImage(0, 0, filtered);
    return cut;
}
