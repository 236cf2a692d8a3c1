#pragma once

#include "MathCount/AgainstResultData.h"
#include "Public/Face/SymbolScreen.h"

#include <memory>

// The versus result screen ("答题结果") over its host's answering view:
// dispatches "FunExit" and "FunAnswerAgain"; the host then reads the final
// winner and counts back from the public fields.
class Face_MC_Answer_Against_Over : public SymbolScreen
{
    Q_OBJECT
public:
    explicit Face_MC_Answer_Against_Over(DisplayObject *parent = nullptr);

    // versusKind: MC_AgainstType of the host (1 local duel, 2 recorded opponent).
    void FunShow(const std::shared_ptr<AgainstResultData> &record, int versusKind);
    void FunRemove();

    int int_Challenge_Result = 0;
    int int_User_RightNum = 0;
    int int_User_WrongNum = 0;
    int int_Against_RightNum = 0;
    int int_Against_WrongNum = 0;
};
