#pragma once

#include "Public/Var/Var_Basic.h"

#include <QObject>

// Loads the recordings the run set still lacks before a run starts, one at a
// time; for a word-list run each loaded sound also goes into that list's
// record. fun_Over runs once, after the whole run set (before construction
// returns when nothing needs loading); the loader then deletes itself.
class Net_LL_ExamSoundLoader : public QObject
{
    Q_OBJECT
public:
    Net_LL_ExamSoundLoader(int enterType, Callback over, QObject *parent = nullptr);

    int int_Enter_Type = 0;
    Callback fun_Over;
};
