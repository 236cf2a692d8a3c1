#pragma once

#include <QString>

// Unscrambles reply texts with the settings' shift.
class Ass_Decryption
{
public:
    // The text of a scrambled reply whose 7 filler characters the caller has
    // already removed; empty with ok false when it is not such a text.
    static QString FunReturnDecryption(const QString &text, bool *ok = nullptr);
};
