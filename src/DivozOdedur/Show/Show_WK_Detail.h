#pragma once

#include "Public/Show/ScreenController.h"

#include <QPointer>
#include <QStringList>

class Face_WK_Detail;

// The book overview's controller: loads the overview data under the overlay
// (at once when loaded already, so every way back into the book is quick),
// shows the overview, removes the screen that was left, then routes the
// overview's events. A failed load leaves the screen that was left on show
// and in use. The redo batch and the drill items load under the overlay
// with the overview still in use; their screens remove it once they show.
//
// Every screen of the book comes back here by building a new Show_WK_Detail
// with its own remove function, beside this one under the same parent.
class Show_WK_Detail : public ScreenController
{
    Q_OBJECT
public:
    Show_WK_Detail(RemoveFunction removePrevious, QObject *parent = nullptr);

    QPointer<Face_WK_Detail> sprite_Detail;

    // The events of the view that this controller handles.
    static const QStringList Doors;

protected:
    void FunOpen(const QString &door) override;

private:
    void FunShowDetail();
    void FunFailure();
    void FunShowPatExam();
    void FunShowExerciseExam();
    void FunHandlePat();
    void FunFetchFailed();
};
