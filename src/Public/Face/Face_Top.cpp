/*
 * Fills a title bar, shows its left and right buttons as the options ask and forwards presses as
 * events. FunShow() creates the symbol and adds the listeners; later changes store the new text
 * and rerun the same helper that FunShow() used. The right button is wired even while hidden, so a
 * caption set later can reveal it without adding listeners. Before FunShow() and after FunRemove()
 * the lookups give null, and a changed text is then only stored.
 */
#include "Public/Face/Face_Top.h"

#include "Platform/MovieClip.h"
#include "Platform/SimpleButton.h"
#include "Platform/SymbolLibrary.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Var/Var_Basic.h"

#include <cmath>

namespace {
constexpr double BandHeight = 80;
constexpr double HighlightIconAlpha = 0.3;

bool isIos()
{
    return Var_Basic::System_Type == 2 || Var_Basic::System_Type == 3;
}
}

Face_Top::Face_Top(DisplayObject *parent)
    : DisplayObject(parent)
{
}

TextField *Face_Top::titleField() const
{
    return sprite_Top ? sprite_Top->child<TextField>(QStringLiteral("txt_Title")) : nullptr;
}

MovieClip *Face_Top::exitIcon() const
{
    return sprite_Top ? sprite_Top->child<MovieClip>(QStringLiteral("mc_Exit")) : nullptr;
}

SimpleButton *Face_Top::exitArea() const
{
    return sprite_Top ? sprite_Top->child<SimpleButton>(QStringLiteral("btn_Exit")) : nullptr;
}

MovieClip *Face_Top::rightButton() const
{
    return sprite_Top ? sprite_Top->child<MovieClip>(QStringLiteral("mc_OtherBtn")) : nullptr;
}

void Face_Top::FunShow(const TopBarOptions &options)
{
    str_Title_Name = options.titlename;
    int_Left_BtnType = options.leftbtntype;
    str_Right_BtnName = options.rightbtnname;

    sprite_Top = SymbolLibrary::instance().create(QStringLiteral("public_Top"));
    addChild(sprite_Top);
    fitTitle();

    MovieClip *icon = exitIcon();
    SimpleButton *area = exitArea();
    if (icon && area) {
        // Touches go through the icon to the area below it.
        icon->setMouseEnabled(false);
        icon->setMouseChildren(false);
        const bool shown = int_Left_BtnType != TopBarOptions::NoLeftButton;
        icon->setVisible(shown);
        area->setVisible(shown);
        // The type code doubles as the icon's frame number: 1 is the exit icon, 2 the back arrow.
        // Code 0 has no frame and only hides the button.
        if (shown)
            icon->gotoAndStop(int_Left_BtnType);
        // The hub screens' exit: iOS applications do not quit themselves.
        if (int_Left_BtnType == TopBarOptions::ExitIcon && isIos()) {
            icon->setVisible(false);
            area->setVisible(false);
        }
        // The event is raised as soon as the pointer goes down; PressStart and PressEnd only drive
        // the highlight.
        area->addEventListener(EventType::PointerDown, [this](Event &) {
            dispatchEvent(FaceEvent::FunLeftBtn);
        }, this);
        area->addEventListener(EventType::PressStart, [icon](Event &) { icon->setAlpha(HighlightIconAlpha); }, this);
        area->addEventListener(EventType::PressEnd, [icon](Event &) { icon->setAlpha(1); }, this);
    }

    showRightButton();
    if (MovieClip *right = rightButton()) {
        // Caption and background make one target, so moving across the
        // caption does not flicker the highlight.
        right->setMouseChildren(false);
        right->addEventListener(EventType::PointerDown, [this](Event &) {
            dispatchEvent(FaceEvent::FunRightBtn);
        }, this);
        // The caption is checked at press time, since FunChangeRightBtn() may have emptied it
        // after the listener was added.
        right->addEventListener(EventType::PressStart, [this](Event &) {
            if (!str_Right_BtnName.isEmpty())
                showRightFrame(2);
        }, this);
        right->addEventListener(EventType::PressEnd, [this](Event &) {
            if (!str_Right_BtnName.isEmpty())
                showRightFrame(1);
        }, this);
    }
}

void Face_Top::FunChangeTitleName(const QString &title)
{
    str_Title_Name = title;
    fitTitle();
}

void Face_Top::FunChangeRightBtn(const QString &caption)
{
    str_Right_BtnName = caption;
    showRightButton();
}

void Face_Top::FunRemove()
{
    if (!sprite_Top)
        return;
    if (SimpleButton *area = exitArea())
        area->removeEventListeners(this);
    if (MovieClip *right = rightButton())
        right->removeEventListeners(this);
    // Deferred: this commonly runs inside a button's own press handler.
    sprite_Top->destroyLater();
    sprite_Top = nullptr;
}

void Face_Top::fitTitle()
{
    TextField *field = titleField();
    if (!field)
        return;
    // Size and position stay as they were; the next title that is not empty sets both anew.
    if (str_Title_Name.isEmpty()) {
        Ass_Text::FunAss(field, QString());
        return;
    }
    // Shrink a title wider than the field so that it still reads on one line.
    const double fieldWidth = field->fieldWidth();
    // Starting from the style's size, not the field's current one, lets a short title return to
    // full size after a long one was shrunk.
    const int titleSize = SymbolLibrary::instance().typeSize(QStringLiteral("topTitle"));
    int size = titleSize;
    const double width = Ass_Text::FunAssTextWidth(str_Title_Name, titleSize);
    // A title 500 wide at size 40 in a field of 400 gets size 32. Rounding down keeps the result
    // from exceeding the computed fit.
    if (width > fieldWidth)
        size = int(std::floor(titleSize * fieldWidth / width));
    field->setFontSize(size);
    // Measured at the final size, so a shrunk title is centred too: a height of 50 gives y = 15.
    const double height = Ass_Text::FunAssTextHeight(str_Title_Name, size, fieldWidth);
    Ass_Text::FunAss(field, str_Title_Name);
    field->setY((BandHeight - height) / 2);
}

void Face_Top::showRightButton()
{
    MovieClip *right = rightButton();
    if (!right)
        return;
    if (str_Right_BtnName.isEmpty()) {
        right->setVisible(false);
        return;
    }
    right->setVisible(true);
    showRightFrame(1);
}

// Expects the right button to exist: showRightButton() has checked for it, and the press handlers
// are attached to it.
void Face_Top::showRightFrame(int frame)
{
    MovieClip *right = rightButton();
    right->gotoAndStop(frame);
    // Each frame has its own caption field.
    Ass_Text::FunAss(right->child<TextField>(QStringLiteral("txt_Name")), str_Right_BtnName);
}
