/*
 * Puts up a backdrop and then a one-button tip, and hands the tip one closing routine for both of
 * its ways out.
 */
#include "Language/NoTemplateTip.h"

#include "Language/Var_Language.h"
#include "Platform/SymbolLibrary.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Var/Var_Basic.h"

void NoTemplateTip::FunShow(DisplayObject *owner, QPointer<DisplayObject> &back, QPointer<Face_Tips> &tips,
                            std::function<void()> onClosed)
{
    back = SymbolLibrary::instance().create(QStringLiteral("public_Back"));
    owner->addChild(back);
    back->setHeight(Var_Basic::Screen_Show_Height);

    // Captures back and tips by reference, so closing acts on the owner's fields as they are then.
    // A call that finds tips null does nothing, and onClosed comes last, after both are down.
    const auto close = [owner, &back, &tips, onClosed = std::move(onClosed)] {
        if (!tips)
            return;
        ViewKit::FunTakeDown(tips, owner);
        if (back) {
            back->destroyLater();
            back = nullptr;
        }
        onClosed();
    };
    tips = ViewKit::FunOpenTips(owner, {QString::fromUtf8(Var_Language::NoTemplateTips), 1, {QStringLiteral("确  定")}},
                                close, close);
}
