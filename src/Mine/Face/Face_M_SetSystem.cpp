/*
 * Binds three toggle clips to three global integer switches by a shared index. A switch picks its
 * clip's resting frame when the screen is shown; a tap changes the value, starts the clip and
 * saves at once, and a frame listener stops the clip at the next resting frame.
 */
#include "Mine/Face/Face_M_SetSystem.h"

#include "Platform/MovieClip.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Top.h"
#include "Public/Local/Local_Save_System.h"
#include "Public/Var/Var_Basic.h"

namespace {
constexpr int SwitchOn = 1;
constexpr int SwitchOff = 2;
constexpr double PressedAlpha = 0.6;
const QStringList TogglePaths = {QStringLiteral("mc_Sound"), QStringLiteral("mc_BackSound"),
                                 QStringLiteral("mc_AnswerTips")};
} // namespace

Face_M_SetSystem::Face_M_SetSystem(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

// Returns a reference so that FunToggle() writes straight into the global. The indexes must match
// the order of TogglePaths; any index other than 1 or 2 reaches the sound switch.
int &Face_M_SetSystem::switchAt(int index)
{
    if (index == 1)
        return Var_Basic::Set_System_BackSound;
    if (index == 2)
        return Var_Basic::Set_System_Answer_Tips;
    return Var_Basic::Set_System_Sound;
}

void Face_M_SetSystem::FunShow()
{
    buildScreen(QStringLiteral("m_SetSystem"));
    holdBackKey([this] { dispatchEvent(FaceEvent::FunExit); });
    layFormBackdrop();
    showTopBar({QStringLiteral("设置"), TopBarOptions::BackArrow, QString()}, [this] { dispatchEvent(FaceEvent::FunExit); });

    for (int i = 0; i < TogglePaths.size(); ++i) {
        auto *toggle = part<MovieClip>(TogglePaths.at(i));
        // A missing clip is appended as null, which keeps each list position equal to its switch
        // index.
        arr_Toggle.append(toggle);
        if (!toggle)
            continue;
        toggle->gotoAndStop(switchAt(i) == SwitchOff ? FrameOff : FrameOn);
        // Played over to the other side, it comes to rest there.
        toggle->addEventListener(EventType::EnterFrame, [toggle](Event &) {
            if (toggle->isPlaying() && (toggle->currentFrame() == FrameOn || toggle->currentFrame() == FrameOff))
                toggle->stop();
        }, this);
        toggle->addEventListener(EventType::PressStart, [toggle](Event &) { toggle->setAlpha(PressedAlpha); }, this);
        toggle->addEventListener(EventType::PressEnd, [toggle](Event &) { toggle->setAlpha(1); }, this);
        toggle->addEventListener(EventType::Click, [this, i](Event &) { FunToggle(i); }, this);
    }
}

void Face_M_SetSystem::FunToggle(int index)
{
    int &value = switchAt(index);
    MovieClip *toggle = arr_Toggle.value(index);
    // Anything but off counts as on, so a damaged file still flips to a valid value.
    value = value == SwitchOff ? SwitchOn : SwitchOff;
    // Turning on starts at frame 2 and rests at 6, turning off starts at 7 and rests at 1. Neither
    // start is a resting frame, so the frame listener does not stop the clip at once.
    if (toggle)
        toggle->gotoAndPlay(value == SwitchOn ? FrameTurningOn : FrameTurningOff);
    Local_Save_System();
}

void Face_M_SetSystem::FunRemove()
{
    // The list holds guarded pointers, so a clip already destroyed reads as null and is passed
    // over.
    for (const QPointer<MovieClip> &toggle : std::as_const(arr_Toggle)) {
        if (toggle) {
            toggle->removeEventListeners(this);
            toggle->stop();
        }
    }
    arr_Toggle.clear();
    takeDownScreen();
}
