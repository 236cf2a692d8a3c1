#include "LanguageListen/Show/ListenRunController.h"

#include "LanguageListen/Face/ListenRunScreen.h"
#include "LanguageListen/ListenEnterType.h"
#include "LanguageListen/Net/Net_LL_ExamSoundLoader.h"
#include "LanguageListen/Show/Show_LL_Course_WordsList.h"
#include "LanguageListen/Show/Show_LL_Custom_WordsList.h"
#include "LanguageListen/Show/Show_LL_Detail.h"
#include "LanguageListen/Show/Show_LL_Wrong_WordsList.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Show/Show_Face.h"
#include "Public/Show/Show_Loading.h"

#include <utility>

namespace {
constexpr int FromCustom = 2;
}

ListenRunController::ListenRunController(int enterType, RemoveFunction removePrevious, QObject *parent)
    : QObject(parent)
    , int_Enter_Type(enterType)
    , fun_Remove(std::move(removePrevious))
{
}

RemoveFunction ListenRunController::FunOwnRemove()
{
    return [self = QPointer<ListenRunController>(this)] {
        if (self)
            self->FunRemove();
    };
}

void ListenRunController::FunLoaderSound()
{
    m_from = Show_Face::sprite_Show;
    m_hadFrom = !m_from.isNull();
    Show_Loading::FunShow(QStringLiteral("加载声音数据..."));
    // The screen below still holds the key, and leaving it now would leave
    // the run nothing to start over. Off as under a request, and held with
    // nothing to do, since any reply switches the key on again.
    Ass_Android_Back::FunRemove();
    Ass_Android_Back::FunAss([] {});
    // Nothing to load answers before this returns.
    FunLoad([self = QPointer<ListenRunController>(this)] {
        if (self)
            self->FunLoaded();
    });
}

void ListenRunController::FunLoad(Callback over)
{
    new Net_LL_ExamSoundLoader(int_Enter_Type, std::move(over), this);
}

void ListenRunController::FunLoaded()
{
    // Whatever took the screen over meanwhile (a restart, the notice of a
    // sign-in elsewhere) owns the overlay and the key now: no run starts over
    // it, and the screen left is not removed a second time.
    if (m_hadFrom && (!m_from || Show_Face::sprite_Show != m_from || m_from->parentObject() != Face_Parents::hostLayer())) {
        deleteLater();
        return;
    }
    Show_Loading::FunRemove();
    Ass_Android_Back::FunRegister();
    FunShow();
}

void ListenRunController::FunShow()
{
    sprite_Run = FunMakeScreen();
    Show_Face::FunShow(sprite_Run, FunOwnRemove());
    // Listened to first: a run with nothing to ask ends while being shown.
    sprite_Run->addEventListener(FaceEvent::FunExit, [this](Event &) { FunExit(); }, this);
    sprite_Run->FunShow(int_Enter_Type);
    const RemoveFunction removePrevious = std::exchange(fun_Remove, RemoveFunction());
    if (removePrevious)
        removePrevious();
}

// A controller returned to that is still loading keeps the overlay up; one
// whose load failed has taken it down, and the way back may be tried again.
bool ListenRunController::FunLeaving() const
{
    return m_next && Show_Loading::isShown();
}

void ListenRunController::FunExit()
{
    if (FunLeaving())
        return;
    QObject *owner = parent();
    switch (int_Enter_Type) {
    case Listen_EnterType::WordList:
        if (Var_LanguageListen::LL_ShowStart_Type == FromCustom)
            m_next = new Show_LL_Custom_WordsList(FunOwnRemove(), owner);
        else
            m_next = new Show_LL_Course_WordsList(FunOwnRemove(), owner);
        break;
    case Listen_EnterType::WrongBook:
        m_next = new Show_LL_Wrong_WordsList(FunOwnRemove(), owner);
        break;
    default:
        m_next = new Show_LL_Detail(FunOwnRemove(), owner);
        break;
    }
}

void ListenRunController::FunRemove()
{
    ViewKit::FunTakeDown(sprite_Run, this, &Show_Face::FunRemove);
    deleteLater();
}
