#include "Platform/Shape.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <QStyleOptionGraphicsItem>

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

QRectF segmentBox(const QPointF &from, const QPointF &to, qreal halfWidth)
{
    return QRectF(from, to).normalized().adjusted(-halfWidth, -halfWidth, halfWidth, halfWidth);
}

// The runs of a stroked polyline's segments that reach into `area`, as
// subpaths of their own. A round-capped run covers there just what the whole
// line does, as the segments left out do not reach it. A path with curves
// comes back whole.
QPainterPath linesIn(const QPainterPath &path, qreal halfWidth, const QRectF &area)
{
    QPainterPath runs;
    QPointF from;
    bool open = false;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isCurveTo())
            return path;
        const QPointF to(e.x, e.y);
        if (e.isLineTo() && segmentBox(from, to, halfWidth).intersects(area)) {
            if (!open)
                runs.moveTo(from);
            runs.lineTo(to);
            open = true;
        } else {
            open = false;
        }
        from = to;
    }
    return runs;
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
    // A stroked line that grows inside its box changes only the new
    // segment's pixels. The box must not change unannounced, and announcing
    // it repaints all of the old one, so ink keeps a draw area.
    if (m_fill.style() == Qt::NoBrush && m_pen.style() != Qt::NoPen) {
        const QRectF segment = segmentBox(m_line.currentPosition(), QPointF(x, y), m_pen.widthF() / 2);
        if (boundingRect().contains(segment)) {
            m_line.lineTo(x, y);
            update(segment);
            return;
        }
    }
    if (drawn(m_pen, m_fill))
        prepareGeometryChange();
    m_line.lineTo(x, y);
    update();
}

void Shape::setDrawArea(const QRectF &area)
{
    prepareGeometryChange();
    m_drawArea = area;
    // The view then tells paint() what it repaints.
    setFlag(ItemUsesExtendedStyleOption, !area.isNull());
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

QRectF Shape::boundingRect() const
{
    return m_drawArea.isNull() ? DisplayObject::boundingRect() : DisplayObject::boundingRect() | m_drawArea;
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

void Shape::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    // Only with a draw area does the view fill in the exposed part.
    if (!m_drawArea.isNull() && option)
        m_exposed = option->exposedRect;
    DisplayObject::paint(painter, option, widget);
    m_exposed = QRectF();
}

void Shape::paintContent(QPainter *painter)
{
    paintParts(painter, m_exposed);
}

// With an exposed area, draws only what reaches into it: a long stroke then
// costs a repaint no more than its changed end.
void Shape::paintParts(QPainter *painter, const QRectF &exposed) const
{
    const bool all = exposed.isNull();
    // Ink away from the repaint is passed over whole (a path keeps its box).
    if (!all && !contentBounds().intersects(exposed))
        return;
    for (const Part &part : m_parts) {
        if (!all && !partBounds(part.path, part.pen).intersects(exposed))
            continue;
        painter->setPen(part.pen);
        painter->setBrush(part.brush);
        painter->drawPath(part.path);
    }
    if (!m_line.isEmpty() && drawn(m_pen, m_fill)) {
        painter->setPen(m_pen);
        painter->setBrush(m_fill);
        if (all || m_fill.style() != Qt::NoBrush)
            painter->drawPath(m_line);
        else
            painter->drawPath(linesIn(m_line, m_pen.widthF() / 2, exposed));
    }
}
