#pragma once

#include "Public/Show/ScreenController.h"

#include <QPointer>
#include <QStringList>

class Face_MC_Detail;

// The drill list's controller: loads the study list under the overlay (at
// once when loaded already, so a way back from practice, the editor or the
// versus list does not wait), shows the list, removes the screen that was
// left, then routes the list's events. A drill's problem set loads under the
// overlay and practice opens from FunShowAnswer(); "FunExit" goes back
// through Var_MathCount::fun_Exit_Face.
//
// Whoever comes back here builds a new Show_MC_Detail with its own remove
// function, beside this one under the same parent.
class Show_MC_Detail : public ScreenController
{
    Q_OBJECT
public:
    // removePrevious runs once this controller's screen is on show.
    explicit Show_MC_Detail(RemoveFunction removePrevious, QObject *parent = nullptr);

    QPointer<Face_MC_Detail> sprite_Detail;

    // The events of the view that this controller handles.
    static const QStringList Doors;

private:
    void FunShowDetail();
    void FunFailure();
    void FunOpen(const QString &door) override;
    void FunDoPractice();
    void FunDoCustom();
    void FunAddCustom();
    void FunExamLoaded(int type);
    void FunExamFailed();
    void FunShowAnswer();
    void FunExit();
};
