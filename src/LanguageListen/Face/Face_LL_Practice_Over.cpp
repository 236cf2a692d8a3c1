#include "LanguageListen/Face/Face_LL_Practice_Over.h"

#include "Public/Face/FaceEvent.h"

Face_LL_Practice_Over::Face_LL_Practice_Over(DisplayObject *parent) : SymbolScreen(parent) {}

Face_LL_Practice_Over::~Face_LL_Practice_Over() = default;

// Placeholder until the card exists: done at once, nothing uploaded.
void Face_LL_Practice_Over::FunShow(const PracticeOverData &)
{
    dispatchEvent(FaceEvent::FunExit);
}

void Face_LL_Practice_Over::FunRemove()
{
    takeDownScreen();
}
