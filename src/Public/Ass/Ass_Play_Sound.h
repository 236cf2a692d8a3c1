#pragma once

#include "Platform/Sound.h"
#include "Public/Var/Var_Basic.h"

#include <QList>
#include <QPointer>
#include <QVariant>

// A play request: the first listennum sounds, in order; an entry plays only
// when its flag is 1 as a value (1 or "1"), the others are skipped.
struct obj_PlaySound_Data
{
    int listennum = 0;
    QList<Sound> listensound;
    QVariantList listensoundsuccess;
    Callback funplayover; // once the list is done; not after a stop
};

// The one sound-list player: at most one list plays at a time.
class Ass_Play_Sound
{
public:
    // Takes over the request and plays from its first entry. A request with
    // nothing to play calls back before this returns.
    static void FunStartPlaySound(const obj_PlaySound_Data &data);
    // Stops the sound now playing, if any; the request's callback is then
    // never called.
    static void FunStopPlaySound();

    // 1 while a sound of the list plays.
    static int int_Listen_StartPlay;

    // Whether a flag lets its sound play.
    static bool playable(const QVariant &flag);

private:
    static void play();
    static void onEnded(SoundChannel *channel);
};
