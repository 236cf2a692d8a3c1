#include "Public/Ass/ViewKit.h"

#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Tips.h"

Face_Tips *ViewKit::FunOpenTips(DisplayObject *owner, const TipsOptions &options, std::function<void()> onButton,
                                 std::function<void()> onExit)
{
    auto *tips = new Face_Tips;
    owner->addChild(tips);
    tips->FunShow(options);
    tips->addEventListener(FaceEvent::FunBtn, [onButton = std::move(onButton)](Event &) { onButton(); }, owner);
    tips->addEventListener(FaceEvent::FunExit, [onExit = std::move(onExit)](Event &) { onExit(); }, owner);
    return tips;
}
