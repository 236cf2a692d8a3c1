#pragma once

#include "Public/Show/ScreenController.h"

#include <QPointer>

class Face_Language_Add;

// The custom-item editors' controller: opens the editor of the open
// exercise's type through the host view, stores what it hands over in the
// open custom list under the overlay and, on leaving or once stored, goes
// back to the custom list screen, which removes this one once it shows.
class Show_HP_AddExam : public ScreenController
{
    Q_OBJECT
public:
    // removePrevious runs once the editor is on show.
    explicit Show_HP_AddExam(RemoveFunction removePrevious, QObject *parent = nullptr);

    QPointer<Face_Language_Add> sprite_Add;

private:
    void FunOpen(const QString &door) override;
    void FunExit();
    void FunAddExam();
    void FunAddSuccess();
    void FunAddFailure();
};
