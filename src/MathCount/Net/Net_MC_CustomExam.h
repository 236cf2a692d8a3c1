#pragma once

#include "Public/Var/Var_Basic.h"

#include <QObject>

// user.MATH_MakeOuttopics: the problem set generated from the chosen custom drill's rule.
// Placeholder until the request itself is written: it sends nothing and
// fails on the next turn of the event loop, leaving the problem set alone.
class Net_MC_CustomExam : public QObject
{
    Q_OBJECT
public:
    Net_MC_CustomExam(Callback success, Callback failure, QObject *context = nullptr);

    Callback fun_Success;
    Callback fun_Failure;
};
