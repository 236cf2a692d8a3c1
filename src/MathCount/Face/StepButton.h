#pragma once

#include <functional>

class MovieClip;
class QObject;

// The arithmetic screens' step buttons (up, next, clear): a two-frame clip,
// frame 2 while pointed at or pressed, back to frame 1 on leaving, on
// release and on its click, which then runs `onClick`.
class StepButton
{
public:
    static void wire(MovieClip *button, QObject *context, std::function<void()> onClick);
};
