#include "HomePage/Show/Show_HP_AddExercise_List.h"

#include "HomePage/Face/Face_HP_AddExercise_List.h"
#include "HomePage/Show/Show_HomePage.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Show/Show_Face.h"

#include <utility>

Show_HP_AddExercise_List::Show_HP_AddExercise_List(RemoveFunction removePrevious, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
{
    // The catalogue is in memory: the screen shows at once.
    sprite_AddExercise_List = new Face_HP_AddExercise_List;
    FunHost(sprite_AddExercise_List.data(), {FaceEvent::FunExit});
}

void Show_HP_AddExercise_List::FunOpen(const QString &)
{
    // The catalogue stays in use until the hub is up; it leaves only once.
    if (m_left)
        return;
    m_left = true;
    new Show_HomePage(FunGuardedRemove(), parent());
}
