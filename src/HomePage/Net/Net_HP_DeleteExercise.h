#pragma once

#include "Public/Net/ApiRequest.h"

// user.DX_DelModel: removes the subscribed exercise at a position of
// Var_HomePage's arrays on the server. The id and sys are read when the
// object is built; it changes no state, the caller updates the lists.
class Net_HP_DeleteExercise : public ApiRequest
{
    Q_OBJECT
public:
    Net_HP_DeleteExercise(int index, Callback success, Callback failure, QObject *context = nullptr);

    // The exercise it removes, for the caller to find it again on success.
    int int_Exercise_Id = 0;
    int int_Exercise_Sys = 0;
};
