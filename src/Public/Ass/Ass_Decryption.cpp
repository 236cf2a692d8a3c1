/*
 * Decodes through Scramble, reading the shift from the current settings at each call.
 */
#include "Public/Ass/Ass_Decryption.h"

#include "common/Scramble.h"
#include "common/Settings.h"

QString Ass_Decryption::FunReturnDecryption(const QString &text, bool *ok)
{
    return Scramble::decode(text, Settings::current().scrambleShift, ok);
}
