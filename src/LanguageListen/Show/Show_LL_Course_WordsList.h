#pragma once

#include "LanguageListen/Show/WordsListController.h"

// The lesson word list's controller, for lesson LL_ShowCourse of unit LL_ShowUnit.
class Show_LL_Course_WordsList : public WordsListController
{
    Q_OBJECT
public:
    // removePrevious runs once this controller's screen is on show.
    explicit Show_LL_Course_WordsList(RemoveFunction removePrevious, QObject *parent = nullptr);

protected:
    void FunLoad(Callback success, Callback failure) override;
    WordsListScreen *FunMakeView() override;
};
