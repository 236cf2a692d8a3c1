#include "Public/Show/Show_Loading.h"

#include "Platform/MovieClip.h"
#include "Platform/SymbolLibrary.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Face/Face_Parents.h"

#include <optional>
#include <utility>

QPointer<DisplayObject> Show_Loading::sprite_Loading;

namespace {
// Set by FunInit: the shell's overlay is to be built, this tall.
std::optional<double> s_showHeight;

MovieClip *progress()
{
    return Show_Loading::sprite_Loading
        ? qobject_cast<MovieClip *>(Show_Loading::sprite_Loading->findByPath(QStringLiteral("mc_Show.mc_Percentage")))
        : nullptr;
}
TextField *captionField()
{
    return Show_Loading::sprite_Loading
        ? qobject_cast<TextField *>(Show_Loading::sprite_Loading->findByPath(QStringLiteral("mc_Show.txt_Name")))
        : nullptr;
}
}

void Show_Loading::FunInit(double showHeight)
{
    // The previous shell's overlay, when it was not on show, belongs to nobody.
    if (sprite_Loading && !sprite_Loading->parentObject())
        sprite_Loading->deleteLater();
    // Built when first shown: its caption is text, and the shell's first
    // frame, which shows no text, need not wait for the fonts.
    sprite_Loading = nullptr;
    s_showHeight = showHeight;
}

void Show_Loading::FunShow(const QString &caption)
{
    DisplayObject *root = Face_Parents::sprite_Parents;
    if (!root || (!sprite_Loading && !s_showHeight))
        return;
    if (!sprite_Loading) {
        // One overlay per FunInit, as when it was built there.
        const double height = *std::exchange(s_showHeight, std::nullopt);
        DisplayObject *overlay = SymbolLibrary::instance().create(QStringLiteral("public_Loading"));
        sprite_Loading = overlay;
        if (MovieClip *clip = progress())
            clip->gotoAndStop(1);
        if (DisplayObject *show = overlay->childByName(QStringLiteral("mc_Show")))
            show->setY(height / 2);
        if (DisplayObject *back = overlay->childByName(QStringLiteral("mc_Back")))
            back->setHeight(height);
    }
    root->addChild(sprite_Loading); // on top again when already shown
    if (MovieClip *clip = progress())
        clip->play();
    Ass_Text::FunAss(captionField(), caption);
}

void Show_Loading::FunRemove()
{
    if (!sprite_Loading || !sprite_Loading->parentObject())
        return;
    sprite_Loading->removeFromParent();
    if (MovieClip *clip = progress())
        clip->stop();
}

bool Show_Loading::isShown()
{
    return sprite_Loading && sprite_Loading->parentObject();
}

QString Show_Loading::caption()
{
    TextField *field = captionField();
    return field ? field->text() : QString();
}
