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

    // The strokes of a GesturesText (wire imgdeal) for a picture shown
    // `showWidth` wide.
    static ApplyMovieOptions FunReadGestures(const QString &gesturesText, double showWidth);
    // A new clip holding one drawing layer per stroke; the caller owns it.
    static MovieClip *FunAssMovie(const ApplyMovieOptions &options);
};
