/*
 * Turns a stroke text into a record and the record into white lines on a clip. FunReadGestures
 * only cuts the text at its separators and keeps the pieces as strings; FunAssMovie later reads
 * them as numbers, scales them and draws. Each stroke is scaled by the shown width over the width
 * it was recorded at, and one that fails a check is skipped without affecting the others.
 */
#include "Public/Ass/Ass_ApplyMovie.h"

#include "Platform/MovieClip.h"
#include "Platform/Shape.h"
#include "Platform/SymbolLibrary.h"

#include <QPointF>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

const QString Symbol = QStringLiteral("public_ApplyMovie");

bool inRange(double number)
{
    return std::isfinite(number) && std::abs(number) <= Ass_ApplyMovie::MaxValue;
}

std::optional<double> value(const QString &text)
{
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    if (!ok || !inRange(number))
        return std::nullopt;
    return number;
}

// The stroke's points at the picture's size now; empty when the stroke
// cannot be drawn.
QList<QPointF> scaledPoints(const QStringList &list, double scale)
{
    if (list.size() % 2 != 0)
        return {};
    QList<QPointF> points;
    points.reserve(list.size() / 2);
    for (qsizetype i = 0; i + 1 < list.size(); i += 2) {
        const std::optional<double> x = value(list.at(i));
        const std::optional<double> y = value(list.at(i + 1));
        if (!x || !y)
            return {};
        const QPointF point(*x * scale, *y * scale);
        // Two factors within the range can have a product outside it, so the scaled point is
        // checked again.
        if (!inRange(point.x()) || !inRange(point.y()))
            return {};
        points.append(point);
    }
    return points;
}

} // namespace

ApplyMovieOptions Ass_ApplyMovie::FunReadGestures(const QString &gesturesText, double showWidth)
{
    ApplyMovieOptions options;
    options.showwidth = showWidth;
    if (gesturesText.size() > MaxGesturesChars)
        return options;
    for (const QString &stroke : gesturesText.split(u'|')) {
        const QStringList parts = stroke.split(u'*');
        // "5*400*10,10,20,20" gives pen width 5, recorded width 400 and four point texts; parts
        // after the third are ignored.
        if (parts.size() < 3)
            continue;
        options.gesturessize.append(parts.at(0));
        options.gesturesmaxwidth.append(parts.at(1));
        options.gesturesall.append(parts.at(2).split(u','));
    }
    options.gesturesnum = int(options.gesturesall.size());
    return options;
}

MovieClip *Ass_ApplyMovie::FunAssMovie(const ApplyMovieOptions &options)
{
    SymbolLibrary &library = SymbolLibrary::instance();
    auto *clip = library.createAs<MovieClip>(Symbol);
    if (!clip)
        clip = new MovieClip;
    const std::optional<double> showWidth =
        std::isfinite(options.showwidth) ? std::optional<double>(options.showwidth) : std::nullopt;
    // Without a finite width there is no scale; the caller still gets a clip, just without
    // strokes.
    if (!showWidth)
        return clip;
    // The record is filled by callers; its lists may fall short of the count.
    const qsizetype strokes = std::min({qsizetype(std::max(options.gesturesnum, 0)), options.gesturesall.size(),
                                        options.gesturesmaxwidth.size(), options.gesturessize.size()});
    const QColor white = library.color(QStringLiteral("whiteOut"));
    for (qsizetype i = 0; i < strokes; ++i) {
        const std::optional<double> recorded = value(options.gesturesmaxwidth.at(i));
        const std::optional<double> pen = value(options.gesturessize.at(i));
        if (!recorded || *recorded <= 0 || !pen || *pen <= 0)
            continue;
        // Recorded at 400 and shown at 200, the scale is 0.5: a pen of 6 draws 3 wide and the
        // point 100,40 lands at 50,20.
        const double scale = *showWidth / *recorded;
        const double width = *pen * scale;
        // A shown width of 0 or less makes the line width 0 or negative, so the stroke ends here.
        if (!inRange(scale) || !inRange(width) || width <= 0)
            continue;
        const QList<QPointF> points = scaledPoints(options.gesturesall.at(i), scale);
        // A single point is a tap, not a stroke: no mark.
        if (points.size() < 2)
            continue;
        auto *layer = new Shape;
        layer->lineStyle(width, white);
        layer->moveTo(points.first().x(), points.first().y());
        for (qsizetype p = 1; p < points.size(); ++p)
            layer->lineTo(points.at(p).x(), points.at(p).y());
        clip->addChild(layer);
    }
    return clip;
}
