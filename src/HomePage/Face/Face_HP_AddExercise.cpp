/*
 * Builds the popup in which a catalogue exercise is confirmed with a daily or weekly rate. FunShow
 * stores the entry's index, resets the rate to weekly and wires the controls; FunChooseRate then
 * keeps the stored rate and the two boxes in step. Nothing is sent from here: the owner hears an
 * event, reads the index and rate from the public fields and calls FunRemove.
 */
#include "HomePage/Face/Face_HP_AddExercise.h"

#include "HomePage/Var_HomePage.h"
#include "Platform/MovieClip.h"
#include "Platform/SimpleButton.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Var/Var_Basic.h"

namespace {
constexpr int NotChosen = 1;
constexpr int Chosen = 2;

// The children of mc_Show that FunShow gives listeners; FunRemove walks this list, so a control
// wired there has to be named here too.
const char *const Controls[] = {"mc_Rate_Day", "mc_Rate_Week", "btn_Yes", "btn_No"};
}

Face_HP_AddExercise::Face_HP_AddExercise(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

void Face_HP_AddExercise::FunShow(int index)
{
    int_AddExercise_Num = index;
    sprite_AddExercise = buildScreen(QStringLiteral("face_AddExercise"));
    if (DisplayObject *backdrop = part(QStringLiteral("mc_Back")))
        backdrop->setHeight(Var_Basic::Screen_Show_Height);
    // Centres the panel: on a screen 960 high, a panel of 400 is placed at y 280.
    if (DisplayObject *panel = part(QStringLiteral("mc_Show")))
        panel->setY((Var_Basic::Screen_Show_Height - panel->height()) / 2);

    FunChooseRate(Weekly);
    Ass_Text::FunAss(part<TextField>(QStringLiteral("mc_Show.txt_Detail")),
                     Var_HomePage::HP_AddExercise_Explain.value(index));
    holdBackKey([this] { dispatchEvent(FaceEvent::FunExit); });

    if (DisplayObject *day = part(QStringLiteral("mc_Show.mc_Rate_Day"))) {
        // Caption and box make one target.
        day->setMouseChildren(false);
        day->addEventListener(EventType::PointerDown, [this](Event &) { FunChooseRate(Daily); }, this);
    }
    if (DisplayObject *week = part(QStringLiteral("mc_Show.mc_Rate_Week"))) {
        week->setMouseChildren(false);
        week->addEventListener(EventType::PointerDown, [this](Event &) { FunChooseRate(Weekly); }, this);
    }
    if (DisplayObject *yes = part(QStringLiteral("mc_Show.btn_Yes")))
        yes->addEventListener(EventType::Click, [this](Event &) { dispatchEvent(FaceEvent::FunAddExercise); }, this);
    if (DisplayObject *no = part(QStringLiteral("mc_Show.btn_No")))
        no->addEventListener(EventType::Click, [this](Event &) { dispatchEvent(FaceEvent::FunExit); }, this);
}

// The one place that sets the rate. Both boxes are redrawn on each call, so exactly one of them
// shows as chosen.
void Face_HP_AddExercise::FunChooseRate(int rate)
{
    int_AddExercise_Rate = rate;
    if (auto *day = part<MovieClip>(QStringLiteral("mc_Show.mc_Rate_Day")))
        day->gotoAndStop(rate == Daily ? Chosen : NotChosen);
    if (auto *week = part<MovieClip>(QStringLiteral("mc_Show.mc_Rate_Week")))
        week->gotoAndStop(rate == Weekly ? Chosen : NotChosen);
}

void Face_HP_AddExercise::FunRemove()
{
    // A second call, or one before FunShow, ends here.
    if (!sprite_AddExercise)
        return;
    for (const char *path : Controls) {
        if (DisplayObject *control = part(QStringLiteral("mc_Show.") + QLatin1String(path)))
            control->removeEventListeners(this);
    }
    // Deferred: this commonly runs inside a button's own handler.
    takeDownScreen();
    sprite_AddExercise = nullptr;
}
