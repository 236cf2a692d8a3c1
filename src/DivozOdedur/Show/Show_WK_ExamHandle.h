#pragma once

#include "Public/Show/ScreenController.h"

#include <QPointer>

class Face_WK_ExamHandle;

// The registration controller: hosts Face_WK_ExamHandle over the
// registration batch, the previous screen gone once it is up; on
// "FunExit" the overview.
class Show_WK_ExamHandle : public ScreenController
{
    Q_OBJECT
public:
    Show_WK_ExamHandle(RemoveFunction removePrevious, QObject *parent = nullptr);

    QPointer<Face_WK_ExamHandle> sprite_ExamHandle;

protected:
    void FunOpen(const QString &door) override;
};
