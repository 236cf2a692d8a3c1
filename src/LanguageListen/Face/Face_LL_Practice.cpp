#include "LanguageListen/Face/Face_LL_Practice.h"

#include "Public/Face/FaceEvent.h"

#include <QTimer>

Face_LL_Practice::Face_LL_Practice(DisplayObject *parent) : ListenRunScreen(parent) {}

Face_LL_Practice::~Face_LL_Practice() = default;

// Placeholder until the practice exists: the run is over on the next turn.
void Face_LL_Practice::FunShow(int)
{
    QTimer::singleShot(0, this, [this] { dispatchEvent(FaceEvent::FunExit); });
}

void Face_LL_Practice::FunRemove()
{
    takeDownScreen();
}
