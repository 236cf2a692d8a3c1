/*
 * Parses SVG bytes into a renderer and paints the picture into a box whose size comes from the
 * caller or, while that is unset, from the picture itself.
 */
#include "Platform/SvgIcon.h"

#include <QPainter>
#include <QSvgRenderer>

SvgIcon::SvgIcon(DisplayObject *parent)
    : DisplayObject(parent)
{
    // Rendering SVG is slow; the scene keeps a device pixel copy instead.
    setCacheMode(DeviceCoordinateCache);
}

SvgIcon::~SvgIcon() = default;

bool SvgIcon::load(const QByteArray &svg)
{
    // Parsed into a local first, so that bad data leaves the picture shown before untouched.
    auto renderer = std::make_unique<QSvgRenderer>(svg);
    if (!renderer->isValid())
        return false;
    prepareGeometryChange();
    m_renderer = std::move(renderer);
    // A size set before loading is kept; with either side still 0 the picture's default size
    // replaces both.
    if (m_width <= 0 || m_height <= 0) {
        const QSizeF size = m_renderer->defaultSize();
        m_width = size.width();
        m_height = size.height();
    }
    update();
    return true;
}

bool SvgIcon::isValid() const
{
    return m_renderer && m_renderer->isValid();
}

void SvgIcon::setSize(qreal width, qreal height)
{
    prepareGeometryChange();
    m_width = qMax<qreal>(0, width);
    m_height = qMax<qreal>(0, height);
    update();
}

QRectF SvgIcon::contentBounds() const
{
    return QRectF(0, 0, m_width, m_height);
}

bool SvgIcon::hitsOwnContent(const QPointF &localPos) const
{
    return contentBounds().contains(localPos);
}

void SvgIcon::paintContent(QPainter *painter)
{
    if (m_renderer && m_width > 0 && m_height > 0)
        m_renderer->render(painter, contentBounds());
}
