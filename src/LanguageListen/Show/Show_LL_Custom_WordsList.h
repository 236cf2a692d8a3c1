#pragma once

#include "LanguageListen/Show/WordsListController.h"

// The custom word list's controller, for custom list LL_ShowCustom.
class Show_LL_Custom_WordsList : public WordsListController
{
    Q_OBJECT
public:
    // removePrevious runs once this controller's screen is on show.
    explicit Show_LL_Custom_WordsList(RemoveFunction removePrevious, QObject *parent = nullptr);

protected:
    void FunLoad(Callback success, Callback failure) override;
    WordsListScreen *FunMakeView() override;
};
