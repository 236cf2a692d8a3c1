#pragma once

#include "Platform/DisplayObject.h"

#include <QByteArray>
#include <QColor>
#include <memory>

class QSvgRenderer;

// An SVG picture drawn into a box of local units.
class SvgIcon : public DisplayObject
{
    Q_OBJECT
public:
    explicit SvgIcon(DisplayObject *parent = nullptr);
    ~SvgIcon() override;

    // False when the data is not a valid SVG picture.
    bool load(const QByteArray &svg);
    bool isValid() const;
    void setSize(qreal width, qreal height);
    bool hitsOwnContent(const QPointF &localPos) const override;

protected:
    void paintContent(QPainter *painter) override;
    QRectF contentBounds() const override;

private:
    std::unique_ptr<QSvgRenderer> m_renderer;
    qreal m_width = 0;
    qreal m_height = 0;
};
