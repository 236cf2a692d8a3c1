#pragma once

#include "Public/Show/ScreenController.h"

#include <QPointer>

class Face_C_Information;

// The class room of the class at C_NowShow_Class. Each opening starts the
// room's state afresh: the class copied into the class on show, its member
// arrays those of the class's own record, and the join requests, notices
// and conversations of whatever room was open before emptied.
class Show_C_Information : public ScreenController
{
    Q_OBJECT
public:
    explicit Show_C_Information(RemoveFunction removePrevious, QObject *parent = nullptr);

    // The opening steps on the class state alone.
    static void FunOpenClass();

    QPointer<Face_C_Information> sprite_Information;

protected:
    void FunOpen(const QString &door) override;
};
