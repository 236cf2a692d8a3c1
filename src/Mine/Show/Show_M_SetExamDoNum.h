#pragma once

#include "Public/Show/ScreenController.h"

#include <QPointer>

class Face_M_SetExamDoNum;

// The questions-per-run setting's controller; leaving builds a new settings
// menu beside it under the same parent.
class Show_M_SetExamDoNum : public ScreenController
{
    Q_OBJECT
public:
    Show_M_SetExamDoNum(RemoveFunction removePrevious, QObject *parent = nullptr);

    QPointer<Face_M_SetExamDoNum> sprite_SetExamDoNum;

private:
    void FunOpen(const QString &door) override;
};
