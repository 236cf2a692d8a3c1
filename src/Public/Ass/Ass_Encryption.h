#pragma once

#include <QString>

// Scrambles a request text with the settings' shift.
class Ass_Encryption
{
public:
    // The scrambled Base64 of the text's UTF-8, without filler.
    static QString FunReturnEncryption(const QString &text);
};
