#pragma once

#include "Language/AnswerResultRecord.h"
#include "Public/Face/SymbolScreen.h"

#include <functional>
#include <memory>

class ReportCard;

// The face every Chinese drill shows the drill runner. Built without
// arguments; FunShow() builds the drill's screen from Var_Language, takes the
// back key and starts the run; FunRemove() takes the screen away again.
// "FunUpData": the report card handed up a result, now in obj_AnswerResult.
// "FunExit": the drill is done or was left.
class DrillView : public SymbolScreen
{
    Q_OBJECT
public:
    explicit DrillView(DisplayObject *parent = nullptr);

    virtual void FunShow() = 0;
    virtual void FunRemove() = 0;

    // The record of the report card, held by reference: the card built it.
    std::shared_ptr<AnswerResultRecord> obj_AnswerResult;

protected:
    // Listens to the report card the drill opens over itself: the card's
    // first record goes up as the drill's own "FunUpData" (one run, one
    // upload), and its "FunExit" runs onExit. The drill then adds and shows it.
    void listenToCard(ReportCard *card, std::function<void()> onExit);

private:
    bool m_handedUp = false;
};
