/*
 * Plays the sounds of one request in turn, from a single state shared by all callers. play()
 * starts the next playable entry, and the end of its channel leads through onEnded() back to
 * play(). When no entry is left, the request's callback runs.
 */
#include "Public/Ass/Ass_Play_Sound.h"

#include <QCoreApplication>

#include <utility>

int Ass_Play_Sound::int_Listen_StartPlay = 0;

namespace {

struct PlayerState
{
    int step = 0;
    obj_PlaySound_Data request;
    QPointer<SoundChannel> channel;
};

PlayerState &state()
{
    static PlayerState s;
    return s;
}

} // namespace

bool Ass_Play_Sound::playable(const QVariant &flag)
{
    bool ok = false;
    const double value = flag.toDouble(&ok);
    return ok && value == 1;
}

void Ass_Play_Sound::FunStartPlaySound(const obj_PlaySound_Data &data)
{
    // Callers stop first; a list still playing would otherwise end into
    // this request.
    FunStopPlaySound();
    PlayerState &s = state();
    s.request = data;
    s.step = 0;
    int_Listen_StartPlay = 0;
    play();
}

void Ass_Play_Sound::FunStopPlaySound()
{
    PlayerState &s = state();
    SoundChannel *channel = s.channel;
    if (!channel)
        return;
    // Cleared before stop(), so that a completion signal raised by it no longer matches in
    // onEnded() and can't advance the list.
    s.channel = nullptr;
    int_Listen_StartPlay = 0;
    channel->stop();
    channel->deleteLater();
}

void Ass_Play_Sound::play()
{
    PlayerState &s = state();
    const obj_PlaySound_Data &r = s.request;
    // Entries beyond either list are skipped like unflagged ones: with listennum 3 and flags 1, 0,
    // 1, entries 0 and 2 play.
    for (; s.step < r.listennum; ++s.step) {
        if (s.step >= r.listensound.size() || s.step >= r.listensoundsuccess.size()
            || !playable(r.listensoundsuccess.at(s.step)))
            continue;
        SoundChannel *channel = r.listensound.at(s.step).play(QCoreApplication::instance());
        s.channel = channel;
        int_Listen_StartPlay = 1;
        QObject::connect(channel, &SoundChannel::soundComplete, channel, [channel] { onEnded(channel); });
        return;
    }
    // Taken first: the callback may start the next list.
    const Callback done = std::exchange(s.request.funplayover, {});
    // Also before the callback, since clearing afterwards would wipe a request the callback had
    // just stored.
    s.request = {};
    if (done)
        done();
}

void Ass_Play_Sound::onEnded(SoundChannel *channel)
{
    PlayerState &s = state();
    // A channel that was stopped or replaced has no say any more.
    if (s.channel != channel)
        return;
    s.channel = nullptr;
    int_Listen_StartPlay = 0;
    channel->deleteLater();
    ++s.step;
    play();
}
