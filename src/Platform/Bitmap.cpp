/*
 * Draws an image with its top left corner at the local origin, one unit per pixel. Bounds and hit
 * test follow the image's size, so transparent pixels are hit too.
 */
#include "Platform/Bitmap.h"

#include <algorithm>

#include <QPainter>
#include <QPainterPath>

Bitmap::Bitmap(const QImage &image, DisplayObject *parent)
    : DisplayObject(parent)
{
    setImage(image);
}

void Bitmap::setImage(const QImage &image)
{
    // Must come before the image changes, because contentBounds() depends on it.
    prepareGeometryChange();
    m_image = image;
    update();
}

void Bitmap::setSmoothing(bool on)
{
    m_smoothing = on;
    update();
}

QRectF Bitmap::contentBounds() const
{
    return QRectF(QPointF(0, 0), QSizeF(m_image.size()));
}

bool Bitmap::hitsOwnContent(const QPointF &localPos) const
{
    return contentBounds().contains(localPos);
}

QPainterPath Bitmap::maskShape() const
{
    return DisplayObject::maskShape();   // own rect and children
}

void Bitmap::paintContent(QPainter *painter)
{
    if (m_image.isNull())
        return;
    const bool smooth = painter->testRenderHint(QPainter::SmoothPixmapTransform);
    if (smooth != m_smoothing)
        painter->setRenderHint(QPainter::SmoothPixmapTransform, m_smoothing);
    painter->drawImage(QPointF(0, 0), m_image);
    // The painter's hint is put back so that later drawing with it is unaffected.
    if (smooth != m_smoothing)
        painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

Bitmap *Bitmap::fittedInSquare(const QImage &image, double side)
{
    auto *bitmap = new Bitmap(image);
    if (image.isNull())
        return bitmap;
    // The smaller ratio keeps both sides inside: 200 x 100 in a side of 50 gives 0.25, so 50 x 25
    // placed at (-25, -12.5).
    const double scale = std::min(side / image.width(), side / image.height());
    bitmap->setScaleXY(scale);
    bitmap->setPos(-image.width() * scale / 2, -image.height() * scale / 2);
    return bitmap;
}
