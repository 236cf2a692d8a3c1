#pragma once

#include "Public/Net/ApiRequest.h"

#include <QString>

// user.CG_ClassSendMss: publishes a notice to the class on show, as typed.
// It stores nothing; the screen has already put the notice in its list.
class Net_C_PutOut_Placard : public ApiRequest
{
    Q_OBJECT
public:
    Net_C_PutOut_Placard(const QString &text, Callback success, Callback failure, QObject *context = nullptr);
};
