#pragma once

#include "LanguageListen/Show/ListenRunController.h"

// The handwriting practice's controller, over the run set its caller filled.
class Show_LL_Practice : public ListenRunController
{
    Q_OBJECT
public:
    // enterType: one of Listen_EnterType; removePrevious runs once the
    // practice screen is on show.
    Show_LL_Practice(int enterType, RemoveFunction removePrevious, QObject *parent = nullptr);

protected:
    ListenRunScreen *FunMakeScreen() override;
};
