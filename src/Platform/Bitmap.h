#pragma once

#include "Platform/DisplayObject.h"

#include <QImage>

// A picture drawn at its pixel size in local units, optionally smoothed.
class Bitmap : public DisplayObject
{
    Q_OBJECT
public:
    explicit Bitmap(const QImage &image = QImage(), DisplayObject *parent = nullptr);

    void setImage(const QImage &image);
    const QImage &image() const { return m_image; }
    void setSmoothing(bool on);

    // A new bitmap of the image scaled, proportions kept, to fit a square
    // `side` units wide and centred on its parent's origin.
    static Bitmap *fittedInSquare(const QImage &image, double side);
    bool smoothing() const { return m_smoothing; }
    bool hitsOwnContent(const QPointF &localPos) const override;
    QPainterPath maskShape() const override;

protected:
    void paintContent(QPainter *painter) override;
    QRectF contentBounds() const override;

private:
    QImage m_image;
    bool m_smoothing = true;
};
