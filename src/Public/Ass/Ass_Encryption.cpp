/*
 * Encodes through Scramble, reading the shift from the current settings at each call.
 */
#include "Public/Ass/Ass_Encryption.h"

#include "common/Scramble.h"
#include "common/Settings.h"

QString Ass_Encryption::FunReturnEncryption(const QString &text)
{
    return Scramble::encode(text, Settings::current().scrambleShift);
}
