#pragma once

#include "Platform/DisplayObject.h"

#include <QColor>
#include <QPainterPath>
#include <QPen>

// Vector drawing: filled areas and stroked line segments, kept as a list of
// commands and drawn in order. Lines have round caps and joins.
class Shape : public DisplayObject
{
    Q_OBJECT
public:
    explicit Shape(DisplayObject *parent = nullptr);

    void clear();
    // A width of 0 or less ends stroking.
    void lineStyle(qreal width, const QColor &color = Qt::black);
    void moveTo(qreal x, qreal y);
    void lineTo(qreal x, qreal y);
    void beginFill(const QColor &color);
    void endFill();
    void drawRect(qreal x, qreal y, qreal w, qreal h);
    void drawRoundRect(qreal x, qreal y, qreal w, qreal h, qreal radius);
    void drawCircle(qreal cx, qreal cy, qreal r);
    void drawEllipse(qreal x, qreal y, qreal w, qreal h);
    void drawPath(const QPainterPath &path);

    // The area, in local units, that the drawing is expected to stay in,
    // such as the surface ink is written on. While a stroked line grows
    // inside it, each new segment repaints only its own box, and a repaint
    // draws only the segments it reaches. Null (the default): none.
    void setDrawArea(const QRectF &area);
    QRectF drawArea() const { return m_drawArea; }

    bool hitsOwnContent(const QPointF &localPos) const override;
    QPainterPath maskShape() const override;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void paintContent(QPainter *painter) override;
    QRectF contentBounds() const override;

private:
    struct Part
    {
        QPainterPath path;
        QPen pen = Qt::NoPen;
        QBrush brush = Qt::NoBrush;
    };
    void flushLine();
    void paintParts(QPainter *painter, const QRectF &exposed) const;

    QList<Part> m_parts;
    QPen m_pen = Qt::NoPen;
    QBrush m_fill = Qt::NoBrush;
    QPainterPath m_line;
    QRectF m_bounds;
    QRectF m_drawArea;
    QRectF m_exposed; // during a paint from the view: the part to draw
};
