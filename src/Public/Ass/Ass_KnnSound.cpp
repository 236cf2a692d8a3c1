#include "Public/Ass/Ass_KnnSound.h"

// Placeholder until the detector listens: no microphone, taps only.
Ass_KnnSound::Ass_KnnSound(QObject *parent) : QObject(parent) {}

Ass_KnnSound::~Ass_KnnSound() = default;

bool Ass_KnnSound::recordStart(int, int, int)
{
    return false;
}

bool Ass_KnnSound::MicrophonePause()
{
    return true;
}

bool Ass_KnnSound::MicrophoneRestart(int level, int span, int fire)
{
    return recordStart(level, span, fire);
}

bool Ass_KnnSound::recordStop()
{
    return true;
}
