#pragma once

#include "LanguageListen/Show/ListenRunController.h"

// The paper dictation's controller, over the run set its caller filled.
class Show_LL_Dictation : public ListenRunController
{
    Q_OBJECT
public:
    // enterType: Listen_EnterType::WordList or WrongBook; removePrevious runs
    // once the dictation screen is on show.
    Show_LL_Dictation(int enterType, RemoveFunction removePrevious, QObject *parent = nullptr);

protected:
    ListenRunScreen *FunMakeScreen() override;
};
