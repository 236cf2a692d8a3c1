/*
 * Passes the current settings' filler alphabet, read at each call, to Scramble::filler().
 */
#include "Public/Ass/Ass_Net_Random.h"

#include "common/Scramble.h"
#include "common/Settings.h"

QString Ass_Net_Random::FunAssRandom(int count)
{
    return Scramble::filler(Settings::current().fillerAlphabet, count);
}
