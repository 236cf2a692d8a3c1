#include "Platform/Shape.h"

#include <QPainter>
#include <QPainterPathStroker>

namespace {

QRectF partBounds(const QPainterPath &path, const QPen &pen)
{
    QRectF r = path.boundingRect();
    if (pen.style() != Qt::NoPen) {
        const qreal h = pen.widthF() / 2;
        r.adjust(-h, -h, h, h);
    }
    return r;
}

bool hitsPart(const QPainterPath &path, const QPen &pen, const QBrush &brush, const QPointF &p)
{
    if (!partBounds(path, pen).contains(p))
        return false;
    if (brush.style() != Qt::NoBrush && path.contains(p))
        return true;
    if (pen.style() != Qt::NoPen) {
        QPainterPathStroker stroker;
        stroker.setWidth(pen.widthF());
        stroker.setCapStyle(Qt::RoundCap);
        stroker.setJoinStyle(Qt::RoundJoin);
        return stroker.createStroke(path).contains(p);
    }
    return false;
}

bool drawn(const QPen &pen, const QBrush &brush)
{
    return pen.style() != Qt::NoPen || brush.style() != Qt::NoBrush;
}

} // namespace

Shape::Shape(DisplayObject *parent)
    : DisplayObject(parent)
{
}

void Shape::clear()
{
    prepareGeometryChange();
    m_parts.clear();
    m_pen = Qt::NoPen;
    m_fill = Qt::NoBrush;
    m_line = QPainterPath();
    m_bounds = QRectF();
    update();
}

void Shape::lineStyle(qreal width, const QColor &color)
{
    // Inside a fill the outline keeps growing as one part.
    if (m_fill.style() == Qt::NoBrush)
        flushLine();
    if (width > 0)
        m_pen = QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    else
        m_pen = Qt::NoPen;
}

void Shape::moveTo(qreal x, qreal y)
{
    m_line.moveTo(x, y);
}

void Shape::lineTo(qreal x, qreal y)
{
    if (drawn(m_pen, m_fill))
        prepareGeometryChange();
    m_line.lineTo(x, y);
    update();
}

void Shape::beginFill(const QColor &color)
{
    flushLine();
    m_fill = QBrush(color);
}

void Shape::endFill()
{
    flushLine();
    m_fill = Qt::NoBrush;
}

void Shape::flushLine()
{
    if (m_line.isEmpty())
        return;
    const QPointF at = m_line.currentPosition();
    if (drawn(m_pen, m_fill)) {
        m_bounds |= partBounds(m_line, m_pen);
        m_parts.append({m_line, m_pen, m_fill});
    }
    m_line = QPainterPath();
    m_line.moveTo(at);
}

void Shape::drawPath(const QPainterPath &path)
{
    if (path.isEmpty() || !drawn(m_pen, m_fill))
        return;
    prepareGeometryChange();
    if (m_fill.style() != Qt::NoBrush) {
        m_line.addPath(path);
    } else {
        // Outside a fill a closed figure is an outline of its own.
        flushLine();
        m_bounds |= partBounds(path, m_pen);
        m_parts.append({path, m_pen, Qt::NoBrush});
    }
    update();
}

void Shape::drawRect(qreal x, qreal y, qreal w, qreal h)
{
    QPainterPath p;
    p.addRect(x, y, w, h);
    drawPath(p);
}

void Shape::drawRoundRect(qreal x, qreal y, qreal w, qreal h, qreal radius)
{
    QPainterPath p;
    p.addRoundedRect(x, y, w, h, radius, radius);
    drawPath(p);
}

void Shape::drawCircle(qreal cx, qreal cy, qreal r)
{
    QPainterPath p;
    p.addEllipse(QPointF(cx, cy), r, r);
    drawPath(p);
}

void Shape::drawEllipse(qreal x, qreal y, qreal w, qreal h)
{
    QPainterPath p;
    p.addEllipse(x, y, w, h);
    drawPath(p);
}

QRectF Shape::contentBounds() const
{
    if (!m_line.isEmpty() && drawn(m_pen, m_fill))
        return m_bounds | partBounds(m_line, m_pen);
    return m_bounds;
}

bool Shape::hitsOwnContent(const QPointF &localPos) const
{
    for (const Part &part : m_parts) {
        if (hitsPart(part.path, part.pen, part.brush, localPos))
            return true;
    }
    return !m_line.isEmpty() && hitsPart(m_line, m_pen, m_fill, localPos);
}

QPainterPath Shape::maskShape() const
{
    QPainterPath path = childrenMaskShape();
    for (const Part &part : m_parts) {
        if (part.brush.style() != Qt::NoBrush)
            path.addPath(part.path);
    }
    if (m_fill.style() != Qt::NoBrush && !m_line.isEmpty())
        path.addPath(m_line);
    return path;
}

void Shape::paintContent(QPainter *painter)
{
    for (const Part &part : std::as_const(m_parts)) {
        painter->setPen(part.pen);
        painter->setBrush(part.brush);
        painter->drawPath(part.path);
    }
    if (!m_line.isEmpty() && drawn(m_pen, m_fill)) {
        painter->setPen(m_pen);
        painter->setBrush(m_fill);
        painter->drawPath(m_line);
    }
}
