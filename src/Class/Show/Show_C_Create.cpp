/*
 * Loads the provinces, then shows the screen for finding or founding a class and opens the screen
 * that follows it. The request's callbacks lead to FunShowCreate() or FunFailure(), and both take
 * the loading overlay down; the hosted screen's events arrive in FunOpen().
 */
#include "Class/Show/Show_C_Create.h"

#include "Class/Face/Face_C_Create.h"
#include "Class/Net/Net_C_Get_Province.h"
#include "Class/Show/Show_C_Detail.h"
#include "Class/Show/Show_C_Information.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Show/Show_Loading.h"

#include <utility>

const QStringList Show_C_Create::Doors = {
    FaceEvent::FunExit,
    FaceEvent::FunShowClass,
};

Show_C_Create::Show_C_Create(RemoveFunction removePrevious, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
{
    Show_Loading::FunShow(QStringLiteral("加载全国省数据..."));
    // Loaded already, this answers before the constructor returns.
    new Net_C_Get_Province(FunGuarded([this] { FunShowCreate(); }), FunGuarded([this] { FunFailure(); }), this);
}

void Show_C_Create::FunShowCreate()
{
    Show_Loading::FunRemove();
    sprite_Create = new Face_C_Create;
    FunHost(sprite_Create.data(), Doors);
}

void Show_C_Create::FunFailure()
{
    Show_Loading::FunRemove();
    // Runs inside the request's callback, so deletion waits until control is back in the event
    // loop.
    deleteLater();
}

void Show_C_Create::FunOpen(const QString &door)
{
    if (FunLeaving())
        return;
    if (door == FaceEvent::FunExit)
        m_next = new Show_C_Detail(FunGuardedRemove(), parent());
    else if (door == FaceEvent::FunShowClass)
        m_next = new Show_C_Information(FunGuardedRemove(), parent());
}
