#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class MovieClip;

// The white-out strokes over a question picture, as the drawer takes them.
struct ApplyMovieOptions
{
    double showwidth = 0;                // the picture's width as shown now
    int gesturesnum = 0;                 // strokes
    QList<QStringList> gesturesall;      // per stroke its x1,y1,x2,y2 ... texts
    QStringList gesturesmaxwidth;        // per stroke the picture's width while drawn
    QStringList gesturessize;            // per stroke the pen width
};

// Draws white-out strokes in white over a picture at the picture's current
// size, one layer per stroke, so a photographed answer stays hidden.
class Ass_ApplyMovie
{
public:
    Ass_ApplyMovie() = delete;

    // A GesturesText comes with a question from the server; a longer one is
    // not a drawing and gives no strokes.
    static constexpr int MaxGesturesChars = 512 * 1024;
    // Beyond this a coordinate, width or scale, read or scaled, is no
    // picture's; the stroke is skipped rather than handed to the painter.
    static constexpr double MaxValue = 1e6;

    // The strokes of a GesturesText (wire imgdeal) for a picture shown
    // `showWidth` wide. Strokes that cannot be drawn (fewer than three parts)
    // are left out.
    static ApplyMovieOptions FunReadGestures(const QString &gesturesText, double showWidth);
    // A new clip holding one drawing layer per drawable stroke, in stroke
    // order; the caller owns it. A stroke with an unreadable number, a
    // recorded width or pen width of 0 or less, an odd point list or fewer
    // than two points draws nothing.
    static MovieClip *FunAssMovie(const ApplyMovieOptions &options);
};
