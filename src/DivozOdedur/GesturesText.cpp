/*
 * Flattens the pen layer's parallel lists into one string, a stroke at a time, with both widths
 * written by FunNumber and the points as plain integers.
 */
#include "DivozOdedur/GesturesText.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>

QString GesturesText::FunNumber(double value)
{
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

QString GesturesText::FunBuild(const QList<QList<int>> &points, const QList<double> &sizes,
                               const QList<double> &shownWidths, int count)
{
    // A negative count becomes 0 and the shortest list sets the limit, so at(i) stays in range:
    // count 3 with only 2 sizes gives 2 strokes.
    const qsizetype strokes =
        std::min({qsizetype(std::max(count, 0)), points.size(), sizes.size(), shownWidths.size()});
    QStringList parts;
    parts.reserve(strokes);
    for (qsizetype i = 0; i < strokes; ++i) {
        QStringList values;
        values.reserve(points.at(i).size());
        for (int value : points.at(i))
            values.append(QString::number(value));
        parts.append(FunNumber(sizes.at(i)) + u'*' + FunNumber(shownWidths.at(i)) + u'*' + values.join(u','));
    }
    return parts.join(u'|');
}
