#include "Public/Ass/WritingPad.h"

#include "Platform/Ink.h"
#include "Platform/SymbolLibrary.h"

#include <QPainter>

#include <cmath>

Ink *WritingPad::FunNewInk(DisplayObject *pad, int width)
{
    auto *ink = new Ink(width, SymbolLibrary::instance().color(QStringLiteral("padInk")));
    // Touches pass to the surface below, and hit tests stay cheap however
    // much ink there is.
    ink->setMouseEnabled(false);
    // Written within the surface: each move then repaints just its segment,
    // and the touches share one picture of the surface's ink.
    const qreal h = width / 2.0;
    ink->setDrawArea(pad->bounds().adjusted(-h, -h, h, h));
    pad->addChild(ink);
    return ink;
}

QImage WritingPad::FunCutPicture(DisplayObject *pad, double height, double minX, double maxX, double minY,
                                 double maxY)
{
    const int cutWidth = static_cast<int>(std::trunc(maxX - minX + 2 * CutMargin));
    const int cutHeight = static_cast<int>(std::trunc(maxY - minY + 2 * CutMargin));
    if (!pad || cutWidth <= 0 || cutHeight <= 0)
        return QImage();
    const QColor white = SymbolLibrary::instance().color(QStringLiteral("pictureBack"));
    const QImage drawn = pad->drawToImage(QRectF(0, 0, PadWidth, height), 1.0, white);
    QImage picture(cutWidth, cutHeight, QImage::Format_ARGB32_Premultiplied);
    picture.fill(white);
    // Whole pixels from the one holding the box's corner, so that a point
    // lies the same 20 pixels in from the edge wherever it was written.
    const QRect wanted(int(std::floor(minX - CutMargin)), int(std::floor(minY - CutMargin)), cutWidth, cutHeight);
    const QRect source = wanted & drawn.rect();
    if (!source.isEmpty()) {
        QPainter painter(&picture);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(source.topLeft() - wanted.topLeft(), drawn, source);
    }
    return picture;
}
