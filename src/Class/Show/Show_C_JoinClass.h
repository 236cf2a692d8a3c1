#pragma once

#include "Public/Show/ScreenController.h"

#include <QPointer>

class Face_C_JoinClass;

// Joining a class by invitation code: hosts the join screen, and leaves it
// for the class list or the find-or-create wizard.
class Show_C_JoinClass : public ScreenController
{
    Q_OBJECT
public:
    explicit Show_C_JoinClass(RemoveFunction removePrevious, QObject *parent = nullptr);

    QPointer<Face_C_JoinClass> sprite_JoinClass;

protected:
    void FunOpen(const QString &door) override;
};
