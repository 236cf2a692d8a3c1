#pragma once

#include "Public/Show/ScreenController.h"

#include <QPointer>

class Face_HP_AddExercise_List;

// The catalogue's controller: shows the exercises that can be subscribed and
// goes back to the hub when the list is left or an exercise was subscribed.
class Show_HP_AddExercise_List : public ScreenController
{
    Q_OBJECT
public:
    // removePrevious runs once this controller's screen is on show.
    explicit Show_HP_AddExercise_List(RemoveFunction removePrevious, QObject *parent = nullptr);

    QPointer<Face_HP_AddExercise_List> sprite_AddExercise_List;

private:
    void FunOpen(const QString &door) override;

    bool m_left = false;
};
