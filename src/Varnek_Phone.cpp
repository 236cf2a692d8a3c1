#include "Varnek_Phone.h"

#include "Face_Public.h"
#include "HomePage/Show/Show_HomePage.h"
#include "Platform/AppState.h"
#include "Platform/GlobalVolume.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Show/Show_Face.h"
#include "Public/Var/Var_Basic.h"

Varnek_Phone::Varnek_Phone(int systemType, DisplayObject *parent)
    : DisplayObject(parent)
{
    System_Type = systemType;
    Var_Basic::User_HasLoader_InOtherPlace = 0;
    // The stage itself (portrait, top-left, unscaled, full screen) is set up
    // by the window the stage lives in; orientation stays portrait.
    AppState *state = AppState::instance();
    connect(state, &AppState::deactivated, this, &Varnek_Phone::FunDeactivate);
    connect(state, &AppState::activated, this, &Varnek_Phone::FunActivate);
    FunShowStartFace();
}

void Varnek_Phone::FunShowStartFace()
{
    auto *shell = new Face_Public(System_Type, &Varnek_Phone::FunShowNextFace);
    addChild(shell);
    sprite_Public = shell;
    QPointer<Varnek_Phone> self(this);
    Var_Basic::Replay_Loader = [self] {
        if (self)
            self->FunReplayLoader();
    };
}

void Varnek_Phone::FunReplayLoader()
{
    ++m_restarts;
    Show_Face::FunEmptyFace();
    if (sprite_Public)
        sprite_Public->destroyLater();
    FunShowStartFace();
}

void Varnek_Phone::FunDeactivate()
{
    GlobalVolume *volume = GlobalVolume::instance();
    num_Last_Volume = volume->volume();
    volume->setVolume(0);
    boo_Sound_Muted = true;
    date_DeactiveTime = AppState::instance()->now();
}

void Varnek_Phone::FunActivate()
{
    const QDateTime now = AppState::instance()->now();
    if (boo_Sound_Muted) {
        GlobalVolume::instance()->setVolume(num_Last_Volume);
        boo_Sound_Muted = false;
    }
    // Milliseconds: an absence a fraction of a second beyond the limit counts.
    if (date_DeactiveTime.isValid() && date_DeactiveTime.msecsTo(now) > RestartAfterSeconds * 1000) {
        // A second activation must not restart again for the same absence.
        date_DeactiveTime = QDateTime();
        FunReplayLoader();
    }
}

void Varnek_Phone::FunShowNextFace(RemoveFunction removePrevious)
{
    // The hub belongs to the shell: a restart takes it away with the shell.
    new Show_HomePage(std::move(removePrevious), Face_Parents::sprite_Parents);
}
