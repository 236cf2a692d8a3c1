#pragma once

#include "Platform/Shape.h"

#include <QList>
#include <QPolygonF>

#include <memory>

class InkSheet;

// One touch of handwriting: a line in one round-capped pen that only grows,
// written through moveTo() and lineTo() here (Shape's own bypass the
// picture below).
//
// The inks added to one surface with the same draw area share one picture
// in device pixels, kept by the lowest of them, which paints it for all:
// each new segment is drawn into it once, and a view's repaint copies the
// damaged pixels instead of stroking every line that reaches them. So the
// inks must lie next to each other in the child list, as they do when each
// is added on top. Images drawn of the surface (drawToImage) and paints
// under another transform draw the lines themselves.
//
// The others' own paints are off (their visibility and opacity do not
// reach the window), so adding an ink repaints nothing until it is written
// on.
class Ink : public Shape
{
    Q_OBJECT
public:
    // Set a draw area (setDrawArea) before adding the ink to its surface.
    Ink(qreal width, const QColor &color);
    ~Ink() override;

    void moveTo(qreal x, qreal y);
    void lineTo(qreal x, qreal y);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    friend class InkSheet;
    void leaveSheet(bool destroying);
    // The owner's paint goes on: there is ink to show.
    void enablePaint();

    QPen m_inkPen;
    QList<QPolygonF> m_runs;    // the line's points, a run per moveTo
    // How much of the line the shared picture holds: whole runs, then
    // points of the next.
    qsizetype m_drawnRuns = 0;
    qsizetype m_drawnPoints = 0;
    std::shared_ptr<InkSheet> m_sheet;
};
