#pragma once

#include "DivozOdedur/RedoProgress.h"
#include "DivozOdedur/Show/RedoController.h"

#include <QPointer>

class Face_WK_PatExam_S;

// The portrait redo screen's controller: shows the screen at once, the
// previous screen gone first; "FunExit" leaves, "FunTurn" opens the
// landscape one.
class Show_WK_PatExam_S : public RedoController
{
    Q_OBJECT
public:
    Show_WK_PatExam_S(const RedoProgress &progress, RemoveFunction removePrevious, QObject *parent = nullptr);

    void FunShow();

    QPointer<Face_WK_PatExam_S> sprite_PatExam;

protected:
    void FunOpen(const QString &door) override;
};
