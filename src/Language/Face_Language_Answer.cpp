/*
 * Runs one drill at a time: the run's type, with the poem mode where it applies, is turned into a
 * drill kind, and the kind's factory builds the view. A missing factory, or one that returns null,
 * leads to the no-template tip. The drill's result record is taken over before its event is passed
 * on, and its exit is relayed as it comes. FunRemove() detaches from the drill before closing it.
 */
#include "Language/Face_Language_Answer.h"

#include "Language/Face/DrillView.h"
#include "Language/Face/Face_L_ChengYu.h"
#include "Language/Face/Face_L_FanYi.h"
#include "Language/Face/Face_L_JinYi.h"
#include "Language/Face/Face_L_CiYu.h"
#include "Language/Face/Face_L_DuoYin.h"
#include "Language/Face/Face_L_ShiCi_Recitei.h"
#include "Language/Face/Face_L_ShiCi_Write.h"
#include "Language/Face/Face_L_TongYin.h"
#include "Language/NoTemplateTip.h"
#include "Language/Var_Language.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Tips.h"

// The record starts as an empty object, so obj_AnswerResult can be read before a drill has sent
// anything.
Face_Language_Answer::Face_Language_Answer(DisplayObject *parent)
    : DisplayObject(parent)
    , obj_AnswerResult(std::make_shared<AnswerResultRecord>())
{
}

std::map<Var_Language::Drill, Face_Language_Answer::DrillFactory> &Face_Language_Answer::drills()
{
    // One entry per drill built into this version.
    static std::map<Var_Language::Drill, DrillFactory> table{
        {Var_Language::Drill::TongYin, [] { return new Face_L_TongYin; }},
        {Var_Language::Drill::ChengYu, [] { return new Face_L_ChengYu; }},
        {Var_Language::Drill::FanYi, [] { return new Face_L_FanYi; }},
        {Var_Language::Drill::JinYi, [] { return new Face_L_JinYi; }},
        {Var_Language::Drill::CiYu, [] { return new Face_L_CiYu; }},
        {Var_Language::Drill::DuoYin, [] { return new Face_L_DuoYin; }},
        {Var_Language::Drill::ShiCiRecitei, [] { return new Face_L_ShiCi_Recitei; }},
        {Var_Language::Drill::ShiCiWrite, [] { return new Face_L_ShiCi_Write; }},
    };
    return table;
}

void Face_Language_Answer::FunRegisterDrill(Var_Language::Drill drill, DrillFactory factory)
{
    // None is refused, so it can never gain a drill and FunShow() keeps answering it with the tip.
    if (drill == Var_Language::Drill::None)
        return;
    if (factory)
        drills()[drill] = std::move(factory);
    else
        drills().erase(drill);
}

Face_Language_Answer::DrillFactory Face_Language_Answer::FunDrillFactory(Var_Language::Drill drill)
{
    // A plain lookup with find(): asking for a kind without an entry must not add one to the
    // shared table.
    const auto found = drills().find(drill);
    return found != drills().end() ? found->second : DrillFactory();
}

void Face_Language_Answer::FunShow()
{
    if (sprite_Drill || sprite_Tips)
        return;
    int_Now_DoType = Var_Language::L_DoType;
    // For other types the poem mode keeps the value it had, 0 in a new runner, and is still handed
    // to FunDrill() below.
    if (int_Now_DoType == 2)
        int_Now_ShiCi_DoType = Var_Language::L_ShiCi_DoType;

    const DrillFactory factory = FunDrillFactory(Var_Language::FunDrill(int_Now_DoType, int_Now_ShiCi_DoType));
    DrillView *drill = factory ? factory() : nullptr;
    if (!drill) {
        FunShowTips();
        return;
    }
    // Held before the drill is shown, so that a FunRemove() set off during the showing finds it,
    // and the check afterwards can tell that it has gone.
    sprite_Drill = drill;
    addChild(drill);
    drill->FunShow();
    // Listening only now: what the drill sends while it shows itself reaches nobody.
    if (!sprite_Drill)
        return;
    drill->addEventListener(FaceEvent::FunUpData, [this](Event &) {
        if (!sprite_Drill)
            return;
        obj_AnswerResult = sprite_Drill->obj_AnswerResult;
        dispatchEvent(FaceEvent::FunUpData);
    }, this);
    drill->addEventListener(FaceEvent::FunExit, [this](Event &) {
        dispatchEvent(FaceEvent::FunExit);
    }, this);
}

void Face_Language_Answer::FunRemove()
{
    if (!sprite_Drill)
        return;
    DrillView *drill = sprite_Drill;
    // Cleared and unhooked before the drill's own FunRemove(), so events it sends while closing
    // are not relayed and a nested call finds nothing to do.
    sprite_Drill = nullptr;
    drill->removeEventListeners(this);
    drill->FunRemove();
    drill->destroyLater();
}

void Face_Language_Answer::FunShowTips()
{
    NoTemplateTip::FunShow(this, sprite_Back, sprite_Tips, [this] { dispatchEvent(FaceEvent::FunExit); });
}
