#pragma once

#include "Platform/DisplayObject.h"

#include <QList>
#include <QPointer>

class MovieClip;

// The intro page of a drill type: its intro movie, whose example clips
// ("mc_Example0", "mc_Example1", ...) play once each, side by side, and rest
// on their last frames, with a replay button ("mc_RePlayBtn") at each
// example's placeholder ("mc_BtnPlace0", ...). The page never ends by
// itself; its host takes it down.
//
// The movie stays the arithmetic state's: the page only lends it a place, and
// gives it back unparented when taken down (or deleted), ready for the next
// showing.
class Face_MC_Explain : public DisplayObject
{
    Q_OBJECT
public:
    explicit Face_MC_Explain(DisplayObject *parent = nullptr);
    ~Face_MC_Explain() override;

    // Whether the movie holds an example clip and a button placeholder for
    // each of the examples; a page over one that does not would have nothing
    // to play or no place for a button. Linear in the movie's children.
    static bool FunHoldsExamples(const MovieClip *movie, int exampleNum);

    // Puts the movie on the page, builds the replay buttons and plays every
    // example from its first frame. False, showing nothing, when the movie
    // does not hold its examples (FunHoldsExamples) or the page already shows.
    bool FunShow(MovieClip *movie, int exampleNum);
    // Takes the buttons down and the movie off the page.
    void FunRemove();

    // Plays example i again from its first frame; the others run on.
    void FunReplay(int index);

    QPointer<MovieClip> movie_Explain;
    int int_Example_Num = 0;
    QList<QPointer<MovieClip>> arr_ReplayBtn;
    QList<QPointer<MovieClip>> arr_Example;

private:
    void FunShowButton(int index, const QPointF &place);
};
