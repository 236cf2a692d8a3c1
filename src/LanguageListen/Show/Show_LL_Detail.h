#pragma once

#include "Public/Show/ScreenController.h"

#include <QPointer>
#include <QStringList>

class Face_LL_Detail;

// The dictation hub's controller: loads the study list under the overlay,
// shows the hub, removes the screen that was left, then routes the hub's
// events. "FunExit" goes back through Var_LanguageListen::fun_Exit_Face;
// "FunShowUnit" loads every lesson of the unit and a review batch under the
// overlay and starts the review's practice, or shows a tip.
class Show_LL_Detail : public ScreenController
{
    Q_OBJECT
public:
    // removePrevious runs once this controller's screen is on show.
    explicit Show_LL_Detail(RemoveFunction removePrevious, QObject *parent = nullptr);

    QPointer<Face_LL_Detail> sprite_Detail;

    // The events of the view that this controller handles.
    static const QStringList Doors;

private:
    void FunShowDetail();
    void FunFailure();
    void FunOpen(const QString &door) override;
    void FunExit();
    void FunShowCourse();
    void FunShowCustom();
    void FunShowWrongWords();
    void FunShowUnit();
    void FunLoadUnitCourse(int unit, int course);
    void FunGetReview();
    void FunReviewFailed();
    void FunShowAddCustomOver();
};
