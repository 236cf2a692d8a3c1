#pragma once

#include "Public/Face/SymbolScreen.h"

#include <QList>
#include <QPointer>

class Ass_Move;
class MovieClip;

// The versus list ("mc_Against"): one row per drill type of every unit with
// the pupil's versus record on it, and the switch between the two versus
// kinds (MC_AgainstType). It opens no screen itself: "FunDoPractice"
// (MC_NowShow_Mold and MC_NowShow_Practice set) and "FunExit" go to the
// controller. The list's position outlives the view in MC_AgainstShow_Y.
class Face_MC_Against : public SymbolScreen
{
    Q_OBJECT
public:
    static constexpr double RowHeight = 91;

    explicit Face_MC_Against(DisplayObject *parent = nullptr);

    // Content and window heights of the build.
    double num_ShowDetail_Height = 0;
    double num_ShowMask_Height = 0;

    QPointer<DisplayObject> sprite_Against;
    QPointer<MovieClip> movie_DoDetail;
    // The rows in list order, unit by unit.
    QList<QPointer<MovieClip>> arr_Practice_Movie;
    QPointer<Ass_Move> move_Detail;

    // Call once the view is in the host layer.
    void FunShow();
    void FunRemove();

    // The score a row shows: none before a duel was recorded or while the
    // best score is 0.
    static QString FunScoreText(int wins, int losses, int bestScore);

private:
    void FunShowList();
    MovieClip *FunMakeRow(int unit, int practice, double y);
    void FunChangeType();
    void FunTapPractice(int unit, int practice);
};
