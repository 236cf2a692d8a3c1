#include "HomePage/Show/Show_HP_AddExercise_List.h"

#include "HomePage/Face/Face_HP_AddExercise_List.h"
#include "HomePage/Show/Show_HomePage.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Show/Show_Face.h"

#include <utility>

Show_HP_AddExercise_List::Show_HP_AddExercise_List(RemoveFunction removePrevious, QObject *parent)
    : QObject(parent)
    , fun_Remove(std::move(removePrevious))
{
    // The catalogue is in memory: the screen shows at once.
    sprite_AddExercise_List = new Face_HP_AddExercise_List;
    Show_Face::FunShow(sprite_AddExercise_List, [self = QPointer<Show_HP_AddExercise_List>(this)] {
        if (self)
            self->FunRemove();
    });
    sprite_AddExercise_List->FunShow();
    sprite_AddExercise_List->addEventListener(FaceEvent::FunExit, [this](Event &) { FunExit(); }, this);
    const RemoveFunction removeShown = std::exchange(fun_Remove, RemoveFunction());
    if (removeShown)
        removeShown();
}

void Show_HP_AddExercise_List::FunExit()
{
    // The catalogue stays in use until the hub is up; it leaves only once.
    if (m_left)
        return;
    m_left = true;
    new Show_HomePage(
        [self = QPointer<Show_HP_AddExercise_List>(this)] {
            if (self)
                self->FunRemove();
        },
        parent());
}

void Show_HP_AddExercise_List::FunRemove()
{
    ViewKit::FunTakeDown(sprite_AddExercise_List, this, &Show_Face::FunRemove);
    deleteLater();
}
