/*
 * Lays out a message panel whose height follows the measured text, shows up to two buttons on it,
 * and turns presses and the back key into events for the owner. FunShow() has to run first,
 * because it creates the symbol in which button() and FunRemove() look up their parts. The index
 * stored on each shown clip ties things together: it picks the caption for every frame and becomes
 * the value left in int_Choose_Btn.
 */
#include "Public/Face/Face_Tips.h"

#include "Platform/MovieClip.h"
#include "Platform/SymbolLibrary.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Var/Var_Basic.h"

namespace {
constexpr int MaxButtons = 2;
// A one-line message narrower than this is centred; anything longer reads
// better left-aligned.
constexpr double CentredBelow = 450;
constexpr double MessageTop = 205;
constexpr double FirstButtonGap = 300;   // from the panel's top, past the message
constexpr double ButtonStep = 150;
constexpr double PanelBase = 250;        // panel height without message and buttons
const char *const IndexProperty = "int_Btn_Index";
}

Face_Tips::Face_Tips(DisplayObject *parent)
    : DisplayObject(parent)
{
}

MovieClip *Face_Tips::button(int index) const
{
    return sprite_Tips ? qobject_cast<MovieClip *>(
               sprite_Tips->findByPath(QStringLiteral("mc_Show.mc_Choose%1").arg(index)))
                       : nullptr;
}

// The index property must be set beforehand, as an unset one reads as 0 and would give the first
// caption. An index past the end of arr_Btn_Name gives an empty caption.
void Face_Tips::showButtonFrame(MovieClip *clip, int frame)
{
    clip->gotoAndStop(frame);
    // Each frame has its own caption field.
    Ass_Text::FunAss(clip->child<TextField>(QStringLiteral("txt_Name")),
                     arr_Btn_Name.value(clip->property(IndexProperty).toInt()));
}

void Face_Tips::FunShow(const TipsOptions &options)
{
    str_Tips = options.tips;
    int_Btn_Num = options.btnnum;
    arr_Btn_Name = options.btnname;
    // The key may outlive the dialog when an owner forgets to take it back.
    Ass_Android_Back::FunAss([self = QPointer<Face_Tips>(this)] {
        if (self)
            self->dispatchEvent(FaceEvent::FunExit);
    });
    // The loops and the panel height below rely on 0 to 2: a request for 5 buttons gives 2, a
    // negative one none.
    int_Btn_Num = qBound(0, int_Btn_Num, MaxButtons);

    sprite_Tips = SymbolLibrary::instance().create(QStringLiteral("public_Tips"));
    addChild(sprite_Tips);

    // Stays 0 without a text field, so the rest is laid out as for an empty message.
    double textHeight = 0;
    if (auto *message = qobject_cast<TextField *>(sprite_Tips->findByPath(QStringLiteral("mc_Show.txt_Tips")))) {
        const int size = SymbolLibrary::instance().typeSize(QStringLiteral("heading"));
        const double lineWidth = Ass_Text::FunAssTextWidth(str_Tips, size);
        textHeight = Ass_Text::FunAssTextHeight(str_Tips, size, message->fieldWidth());
        message->setY(MessageTop);
        message->setFieldSize(message->fieldWidth(), textHeight);
        message->setAlign(lineWidth < CentredBelow ? TextField::Align::Center : TextField::Align::Left);
        Ass_Text::FunAss(message, str_Tips);
    }

    for (int i = 0; i < MaxButtons; ++i) {
        if (MovieClip *clip = button(i))
            clip->setVisible(false);
    }
    for (int i = 0; i < int_Btn_Num; ++i) {
        MovieClip *clip = button(i);
        if (!clip)
            continue;
        clip->setVisible(true);
        // Has to precede showButtonFrame(), which finds the caption through it.
        clip->setProperty(IndexProperty, i);
        showButtonFrame(clip, 1);
        // Under a message 60 high, button 0 sits at 360 and button 1 at 510.
        clip->setY(FirstButtonGap + textHeight + ButtonStep * i);
        // Caption and background make one target, so moving across the
        // caption does not flicker the highlight.
        clip->setMouseChildren(false);
        clip->addEventListener(EventType::PointerDown, [this, clip](Event &) {
            // Stored before the event goes out, so a listener can read which button it was.
            int_Choose_Btn = clip->property(IndexProperty).toInt();
            dispatchEvent(FaceEvent::FunBtn);
        }, this);
        clip->addEventListener(EventType::PressStart, [this, clip](Event &) { showButtonFrame(clip, 2); }, this);
        clip->addEventListener(EventType::PressEnd, [this, clip](Event &) { showButtonFrame(clip, 1); }, this);
    }

    // Two buttons under a message 60 high give 250 + 60 + 300 = 610; on a canvas 1000 high the
    // panel then starts at 195.
    const double panelHeight = PanelBase + textHeight + ButtonStep * int_Btn_Num;
    if (DisplayObject *back = sprite_Tips->findByPath(QStringLiteral("mc_Show.mc_Back")))
        back->setHeight(panelHeight);
    if (DisplayObject *shield = sprite_Tips->childByName(QStringLiteral("mc_Back")))
        shield->setHeight(Var_Basic::Screen_Show_Height);
    if (DisplayObject *panel = sprite_Tips->childByName(QStringLiteral("mc_Show")))
        panel->setY((Var_Basic::Screen_Show_Height - panelHeight) / 2);
}

void Face_Tips::FunRemove()
{
    if (!sprite_Tips)
        return;
    for (int i = 0; i < MaxButtons; ++i) {
        if (MovieClip *clip = button(i))
            clip->removeEventListeners(this);
    }
    // Deferred: this commonly runs inside a button's own press handler.
    sprite_Tips->destroyLater();
    // Cleared at once although the destruction is deferred, so button() finds nothing from here on
    // and a second call returns early.
    sprite_Tips = nullptr;
}
