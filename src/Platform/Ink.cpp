#include "Platform/Ink.h"

#include <QPainter>
#include <QPointer>
#include <QStyleOptionGraphicsItem>
#include <QWidget>

#include <limits>

// The picture the inks of one surface share, in device pixels, and those
// inks in the order written; the first live one paints it.
class InkSheet
{
public:
    Ink *owner() const
    {
        for (const QPointer<Ink> &ink : inks) {
            if (ink)
                return ink;
        }
        return nullptr;
    }

    // Whether the picture holds, as drawn under `toDevice`, the device
    // pixels of `wanted`.
    bool covers(const QTransform &toDevice, const QRect &wanted) const
    {
        return !stale && toDevice == device && QRect(origin, image.size()).contains(wanted);
    }

    // Empties the picture for a new transform, to the part of the owner's
    // box inside `bound`; every line is then drawn again.
    void reset(const Ink *owner, const QTransform &toDevice, const QRect &bound)
    {
        device = toDevice;
        const QRect area = toDevice.mapRect(owner->boundingRect()).toAlignedRect() & bound;
        origin = area.topLeft();
        if (image.size() != area.size())
            image = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        for (const QPointer<Ink> &ink : std::as_const(inks)) {
            if (ink) {
                ink->m_drawnRuns = 0;
                ink->m_drawnPoints = 0;
            }
        }
        stale = false;
    }

    // Draws the segments written since the last call, each once, as the
    // view would draw them there.
    void drawNew(const Ink *owner, QPainter::RenderHints hints)
    {
        QPainter painter;
        for (const QPointer<Ink> &ink : std::as_const(inks)) {
            if (!ink)
                continue;
            const QTransform toImage =
                ink->itemTransform(owner) * device * QTransform::fromTranslate(-origin.x(), -origin.y());
            bool penSet = false;
            while (ink->m_drawnRuns < ink->m_runs.size()) {
                const QPolygonF &run = ink->m_runs.at(ink->m_drawnRuns);
                for (qsizetype i = qMax<qsizetype>(1, ink->m_drawnPoints); i < run.size(); ++i) {
                    if (!painter.isActive()) {
                        painter.begin(&image);
                        painter.setRenderHints(hints);
                    }
                    if (!penSet) {
                        painter.setTransform(toImage);
                        painter.setPen(ink->m_inkPen);
                        penSet = true;
                    }
                    painter.drawLine(run.at(i - 1), run.at(i));
                }
                ink->m_drawnPoints = run.size();
                // The last run may still grow.
                if (ink->m_drawnRuns + 1 == ink->m_runs.size())
                    break;
                ++ink->m_drawnRuns;
                ink->m_drawnPoints = 0;
            }
        }
    }

    QList<QPointer<Ink>> inks;
    QImage image;         // transparent but for the ink
    QPoint origin;        // the image's corner in device pixels
    QTransform device;    // the owner's transform into device pixels
    bool stale = true;    // to be emptied and drawn again
};

namespace {

// The device's pixels, where a paint for a window goes.
QRect devicePixels(const QWidget *widget)
{
    if (widget) {
        const qreal dpr = widget->devicePixelRatioF();
        return QRect(QPoint(0, 0), (QSizeF(widget->size()) * dpr).toSize());
    }
    constexpr int Far = std::numeric_limits<int>::max() / 4;
    return QRect(-Far, -Far, 2 * Far, 2 * Far);
}

QRectF segmentBox(const QPointF &from, const QPointF &to, qreal halfWidth)
{
    return QRectF(from, to).normalized().adjusted(-halfWidth, -halfWidth, halfWidth, halfWidth);
}

} // namespace

Ink::Ink(qreal width, const QColor &color)
{
    lineStyle(width, color);
    m_inkPen = QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

Ink::~Ink()
{
    leaveSheet(true);
}

void Ink::moveTo(qreal x, qreal y)
{
    Shape::moveTo(x, y);
    m_runs.append(QPolygonF{QPointF(x, y)});
}

void Ink::lineTo(qreal x, qreal y)
{
    // As a path does, a line without a start begins at the origin.
    if (m_runs.isEmpty())
        m_runs.append(QPolygonF{QPointF(0, 0)});
    const QPointF from = m_runs.last().last();
    const QPointF to(x, y);
    m_runs.last().append(to);
    Ink *owner = m_sheet ? m_sheet->owner() : nullptr;
    if (owner)
        owner->enablePaint();
    Shape::lineTo(x, y);
    // Shape repaints the segment of the ink that paints; another's is the
    // owner's to repaint.
    if (owner && owner != this)
        owner->update(mapRectToItem(owner, segmentBox(from, to, m_inkPen.widthF() / 2)));
}

void Ink::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    // Only the owner of a picture is painted here, for all its inks.
    if (!m_sheet || !option) {
        Shape::paint(painter, option, widget);
        return;
    }
    const QTransform toDevice = painter->deviceTransform();
    const QRect bound = devicePixels(widget);
    const QRect wanted =
        toDevice.mapRect(option->exposedRect & boundingRect()).toAlignedRect().adjusted(-1, -1, 1, 1) & bound;
    if (wanted.isEmpty())
        return;
    if (!m_sheet->covers(toDevice, wanted)) {
        if (!widget) {
            // A one-off picture under another transform keeps the window's.
            const QTransform world = painter->worldTransform();
            for (const QPointer<Ink> &ink : std::as_const(m_sheet->inks)) {
                if (!ink)
                    continue;
                painter->setWorldTransform(ink->itemTransform(this) * world);
                ink->paintContent(painter);
            }
            painter->setWorldTransform(world);
            return;
        }
        m_sheet->reset(this, toDevice, bound);
    }
    m_sheet->drawNew(this, painter->renderHints());
    const QRect source = wanted & QRect(m_sheet->origin, m_sheet->image.size());
    if (source.isEmpty())
        return;
    // Device pixels one to one: undo the world transform, keep the device's.
    const QTransform world = painter->worldTransform();
    const bool plain = toDevice == world;
    painter->setWorldTransform(plain ? QTransform() : toDevice.inverted() * world);
    painter->drawImage(source.topLeft(), m_sheet->image, source.translated(-m_sheet->origin));
    painter->setWorldTransform(world);
}

QVariant Ink::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemParentChange) {
        leaveSheet(false);
        QGraphicsItem *item = value.value<QGraphicsItem *>();
        auto *parent = item ? qobject_cast<DisplayObject *>(item->toGraphicsObject()) : nullptr;
        if (parent && !drawArea().isNull()) {
            const QList<DisplayObject *> &siblings = parent->children();
            for (auto it = siblings.crbegin(); it != siblings.crend() && !m_sheet; ++it) {
                const auto *other = qobject_cast<const Ink *>(*it);
                if (other && other != this && other->m_sheet && other->drawArea() == drawArea())
                    m_sheet = other->m_sheet;
            }
            if (!m_sheet)
                m_sheet = std::make_shared<InkSheet>();
            m_sheet->inks.append(this);
            // Off before the move, so that joining repaints nothing.
            setFlag(ItemHasNoContents, true);
        }
    } else if (change == ItemParentHasChanged && m_sheet && !contentBounds().isEmpty()) {
        // Ink written before joining shows now.
        Ink *owner = m_sheet->owner();
        owner->enablePaint();
        owner->update(mapRectToItem(owner, contentBounds()));
    }
    return Shape::itemChange(change, value);
}

void Ink::enablePaint()
{
    // Until there is ink to show, adding the owner repaints nothing.
    if (flags() & ItemHasNoContents)
        setFlag(ItemHasNoContents, false);
}

void Ink::leaveSheet(bool destroying)
{
    if (!m_sheet)
        return;
    const std::shared_ptr<InkSheet> sheet = std::move(m_sheet);
    m_sheet = nullptr;
    const bool owned = sheet->owner() == this;
    sheet->inks.removeAll(this);
    m_drawnRuns = 0;
    m_drawnPoints = 0;
    if (!destroying)
        setFlag(ItemHasNoContents, false);
    Ink *owner = sheet->owner();
    if (!owner)
        return;
    // This line's pixels leave the picture.
    sheet->stale = true;
    if (owned) {
        owner->enablePaint();
        owner->update();
    } else if (!contentBounds().isEmpty()) {
        owner->update(mapRectToItem(owner, contentBounds()));
    }
}
