#pragma once

#include "DivozOdedur/RedoProgress.h"
#include "DivozOdedur/Show/RedoController.h"

#include <QPointer>

class Face_WK_PatExam_H;

// The landscape redo screen's controller: shows the screen at once, the
// previous screen gone first; "FunExit" leaves, "FunTurn" opens the
// portrait one.
class Show_WK_PatExam_H : public RedoController
{
    Q_OBJECT
public:
    Show_WK_PatExam_H(const RedoProgress &progress, RemoveFunction removePrevious, QObject *parent = nullptr);

    void FunShow();

    QPointer<Face_WK_PatExam_H> sprite_PatExam;

protected:
    void FunOpen(const QString &door) override;
};
