#pragma once

#include "Public/Face/SymbolScreen.h"

#include <QString>

// A result screen of two pages: the message page (the summary panel with the
// OK and "more" buttons) and the details page, whose own button returns. The
// three buttons call YesBtn(), MoreBtn() and ReturnMoreBtn().
class ResultPagesScreen : public SymbolScreen
{
    Q_OBJECT
public:
    explicit ResultPagesScreen(DisplayObject *parent = nullptr);

protected:
    static inline const QString OkButton = QStringLiteral("btn_Yes");
    static inline const QString MoreButton = QStringLiteral("btn_More");
    static inline const QString ReturnButton = QStringLiteral("mc_More.btn_Yes");
    static inline const QString MessagePanel = QStringLiteral("mc_Message");
    static inline const QString DetailPanel = QStringLiteral("mc_More");

    virtual void YesBtn() = 0;
    // Turns to the details page.
    virtual void MoreBtn();
    virtual void ReturnMoreBtn() = 0;

    // Stretches the backdrop to the screen height h, shows the message page,
    // puts the return button returnFromBottom above the bottom and ends the
    // details window detailMaskFromBottom above it; gives that window's height.
    double FunLayPages(double h, double returnFromBottom, double detailMaskFromBottom);
    // The details page, or the message page with its two buttons.
    void FunShowPages(bool details);
    void FunWireButtons();
    void FunUnwireButtons();
    // The summary panel's score, time, right and wrong counts.
    void FunShowFigures(const QString &score, int time, int right, int wrong);
};
