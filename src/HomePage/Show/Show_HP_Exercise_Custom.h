#pragma once

#include "Public/Show/ScreenController.h"

#include <QPointer>

class Face_HP_Exercise_Custom;

// The custom list screen's controller: loads the open exercise's custom list
// at Exercise_AddList_NowDo under the overlay, shows its questions and removes
// the screen that was left. A list that cannot be loaded leaves that screen
// in use. Each way on builds the next controller, which removes this one once
// its own screen shows.
class Show_HP_Exercise_Custom : public ScreenController
{
    Q_OBJECT
public:
    // removePrevious runs once this controller's screen is on show.
    explicit Show_HP_Exercise_Custom(RemoveFunction removePrevious, QObject *parent = nullptr);

    QPointer<Face_HP_Exercise_Custom> sprite_Custom;

private:
    void FunShowCustom();
    void FunFailure();
    void FunExit();
    void FunDoExam();
    void FunAddExam();
    void FunOpen(const QString &door) override;
};
