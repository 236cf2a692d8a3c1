#pragma once

#include <QList>
#include <QString>

// The white-out strokes of a question picture as the text that travels
// beside the clean picture (wire imgdeal): strokes joined by "|", each
// "pen width*shown width*x1,y1,x2,y2...". Ass_ApplyMovie reads it back.
class GesturesText
{
public:
    GesturesText() = delete;

    // The shortest decimal that reads back as the same double, never with an
    // exponent: the readers on the other side do not take one.
    static QString FunNumber(double value);
    // The first `count` strokes of the pen layer's parallel lists; "" for
    // none. Strokes missing from a shorter list are left out.
    static QString FunBuild(const QList<QList<int>> &points, const QList<double> &sizes,
                            const QList<double> &shownWidths, int count);
};
