#pragma once

#include <QPointer>

#include <functional>

class DisplayObject;
class Face_Tips;

// What a Chinese host shows for an exercise type this version has no screen
// for: the shared backdrop, as high as the screen, under the one-button tip
// of Var_Language::NoTemplateTips. Its button or the back key takes both
// down, then runs onClosed. back and tips are the owner's fields and live as
// long as it does.
namespace NoTemplateTip {
void FunShow(DisplayObject *owner, QPointer<DisplayObject> &back, QPointer<Face_Tips> &tips,
             std::function<void()> onClosed);
} // namespace NoTemplateTip
