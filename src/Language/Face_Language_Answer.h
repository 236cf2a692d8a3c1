#pragma once

#include "Language/AnswerResultRecord.h"
#include "Language/Var_Language.h"
#include "Platform/DisplayObject.h"

#include <QPointer>

#include <functional>
#include <map>
#include <memory>

class DrillView;
class Face_Tips;

// The one view every Chinese drill run is shown through. The host fills
// Var_Language, puts the runner into the screen host with the runner's
// FunRemove and calls FunShow(); the runner opens the drill of the run's
// exercise type and relays its "FunUpData" (the record then in
// obj_AnswerResult) and "FunExit". It knows nothing of requests and holds no
// back-key handler of its own.
//
// Which drills exist: drills() maps each Var_Language::Drill to a factory
// that builds it. A drill built into this version has its entry in the table
// in the source file; a kind with no entry (and Drill::None) shows the
// no-template tip instead, whose button or back key dispatches "FunExit".
// FunRegisterDrill() replaces an entry at run time (an empty factory drops
// it), which is how a test stands a drill of its own in for a kind.
class Face_Language_Answer : public DisplayObject
{
    Q_OBJECT
public:
    using DrillFactory = std::function<DrillView *()>;

    explicit Face_Language_Answer(DisplayObject *parent = nullptr);

    // Read from Var_Language when the runner shows; every later decision
    // uses these copies. The poem mode is read for type 2 only.
    int int_Now_DoType = 0;
    int int_Now_ShiCi_DoType = 0;

    // The drill opened by FunShow(), null for a type without one.
    QPointer<DrillView> sprite_Drill;
    // The no-template tip and the backdrop under it.
    QPointer<Face_Tips> sprite_Tips;
    QPointer<DisplayObject> sprite_Back;
    // The record of the last "FunUpData": the drill's own object, not a copy.
    std::shared_ptr<AnswerResultRecord> obj_AnswerResult;

    // Opens the drill (or the tip); the host calls it once. The runner
    // listens to the drill only after the drill's FunShow() has returned.
    void FunShow();
    // Stops listening to the drill, removes it and takes it out; nothing to
    // do for a type without a drill.
    void FunRemove();

    static void FunRegisterDrill(Var_Language::Drill drill, DrillFactory factory);
    // The factory of a drill kind; empty when this version has none.
    static DrillFactory FunDrillFactory(Var_Language::Drill drill);

private:
    static std::map<Var_Language::Drill, DrillFactory> &drills();
    void FunShowTips();
};
