/*
 * Switches a result screen between its summary and its details and connects the three buttons to
 * their handlers. FunLayPages() also turns to the message page, so laying out again leaves the
 * details. Parts are looked up by name on each use, and a missing one is skipped.
 */
#include "Public/Face/ResultPagesScreen.h"

#include "Platform/TextField.h"
#include "Public/Ass/Ass_Text.h"

#include <algorithm>
#include <utility>

ResultPagesScreen::ResultPagesScreen(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

void ResultPagesScreen::MoreBtn()
{
    FunShowPages(true);
}

double ResultPagesScreen::FunLayPages(double h, double returnFromBottom, double detailMaskFromBottom)
{
    if (DisplayObject *mask = part(QStringLiteral("mc_Back.mc_Mask")))
        mask->setHeight(h);
    // Reaches from its own top to the bottom edge: at y = 200 on a screen 900 high it becomes 700
    // high.
    if (DisplayObject *second = part(QStringLiteral("mc_Back_Second")))
        second->setHeight(std::max(0.0, h - second->y()));
    FunShowPages(false);
    if (DisplayObject *back = part(ReturnButton))
        back->setY(h - returnFromBottom);
    // A height of 900 with 150 kept free gives 750; a screen shorter than the margin gives 0, not
    // a negative height.
    const double window = std::max(0.0, h - detailMaskFromBottom);
    if (DisplayObject *mask = part(DetailPanel + QStringLiteral(".mc_Mask")))
        mask->setHeight(window);
    return window;
}

void ResultPagesScreen::FunShowPages(bool details)
{
    // The return button needs no entry here: it lies inside the details panel and is shown and
    // hidden with it.
    for (const QString &name : {MessagePanel, OkButton, MoreButton}) {
        if (DisplayObject *object = part(name))
            object->setVisible(!details);
    }
    if (DisplayObject *more = part(DetailPanel))
        more->setVisible(details);
}

void ResultPagesScreen::FunWireButtons()
{
    const std::pair<QString, void (ResultPagesScreen::*)()> buttons[] = {
        {OkButton, &ResultPagesScreen::YesBtn},
        {MoreButton, &ResultPagesScreen::MoreBtn},
        {ReturnButton, &ResultPagesScreen::ReturnMoreBtn},
    };
    for (const auto &[name, handler] : buttons) {
        // The member pointers refer to virtual methods, so a subclass's override runs. The
        // init-capture is there because C++17 does not let a lambda capture a structured binding
        // by name.
        if (DisplayObject *button = part(name))
            button->addEventListener(EventType::Click, [this, handler = handler](Event &) { (this->*handler)(); }, this);
    }
}

void ResultPagesScreen::FunUnwireButtons()
{
    if (!screen())
        return;
    for (const QString &name : {OkButton, MoreButton, ReturnButton}) {
        if (DisplayObject *button = part(name))
            button->removeEventListeners(this);
    }
}

void ResultPagesScreen::FunShowFigures(const QString &score, int time, int right, int wrong)
{
    const auto field = [this](const QString &name) {
        return part<TextField>(MessagePanel + QLatin1Char('.') + name);
    };
    Ass_Text::FunAss(field(QStringLiteral("txt_Score")), score);
    Ass_Text::FunAss(field(QStringLiteral("txt_Time")), QString::number(time));
    Ass_Text::FunAss(field(QStringLiteral("txt_Right")), QString::number(right));
    Ass_Text::FunAss(field(QStringLiteral("txt_Wrong")), QString::number(wrong));
}
