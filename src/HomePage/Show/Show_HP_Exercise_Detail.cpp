#include "HomePage/Show/Show_HP_Exercise_Detail.h"

#include "HomePage/Face/Face_HP_Exercise_Detail.h"
#include "HomePage/Net/Net_HP_Exercise_Custom.h"
#include "HomePage/Net/Net_HP_Exercise_Detail.h"
#include "HomePage/Show/Show_HP_Exercise_Answer.h"
#include "HomePage/Show/Show_HP_Exercise_Custom.h"
#include "HomePage/Show/Show_HomePage.h"
#include "HomePage/Var_HomePage.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Show/Show_Loading.h"

#include <utility>

namespace {
constexpr int GroupRun = 1;
constexpr int WrongRun = 3;
}

const QStringList Show_HP_Exercise_Detail::Doors = {
    FaceEvent::FunExit,
    FaceEvent::FunDoExam,
    FaceEvent::FunShowCustom,
    FaceEvent::FunDoWrongExam,
};

Show_HP_Exercise_Detail::Show_HP_Exercise_Detail(RemoveFunction removePrevious, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
{
    Show_Loading::FunShow(QStringLiteral("加载练习内容..."));
    // Loaded already, this answers before the constructor returns.
    new Net_HP_Exercise_Detail(Var_HomePage::Exercise_Now, FunGuarded([this] { FunShowDetail(); }),
                               FunGuarded([this] { FunFailure(); }), this);
}

void Show_HP_Exercise_Detail::FunShowDetail()
{
    Show_Loading::FunRemove();
    sprite_Detail = new Face_HP_Exercise_Detail;
    FunHost(sprite_Detail.data(), Doors);
    FunPreload();
}

void Show_HP_Exercise_Detail::FunFailure()
{
    // The screen left stays on show and in use, without a message.
    Show_Loading::FunRemove();
    deleteLater();
}

void Show_HP_Exercise_Detail::FunPreload()
{
    // No context: a preload finishes even when the pupil has left the screen.
    // Read the count first: a list that is loaded already answers at once.
    const int count = Var_HomePage::Exercise_AddList_Num;
    for (int k = 0; k < count; ++k)
        new Net_HP_Exercise_Custom(k, {}, {});
}

void Show_HP_Exercise_Detail::FunOpen(const QString &door)
{
    if (FunLeaving())
        return;
    // Siblings under the same parent; the next one removes this screen once
    // its own shows, and until then this one stays on show.
    QObject *host = parent();
    if (door == FaceEvent::FunExit) {
        m_next = new Show_HomePage(FunGuardedRemove(), host);
    } else if (door == FaceEvent::FunDoExam) {
        Var_HomePage::Exercise_DoDetail = GroupRun;
        m_next = new Show_HP_Exercise_Answer(FunGuardedRemove(), host);
    } else if (door == FaceEvent::FunShowCustom) {
        m_next = new Show_HP_Exercise_Custom(FunGuardedRemove(), host);
    } else if (door == FaceEvent::FunDoWrongExam) {
        Var_HomePage::Exercise_DoDetail = WrongRun;
        m_next = new Show_HP_Exercise_Answer(FunGuardedRemove(), host);
    }
}
