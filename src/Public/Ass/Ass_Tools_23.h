#pragma once

#include <QString>
#include <QStringList>

// Reads the handwriting recogniser's reply.
class Ass_Tools_23
{
public:
    // The characters escaped as \uXXXX in the reply's second quoted string,
    // in order; empty when the reply has fewer than four double quotes. A
    // piece that is not hexadecimal stands as the character of code 0; a
    // surrogate pair (\ud840\udc0b) gives its one character, and a lone
    // half is dropped.
    static QStringList getStrFromJsonStr(const QString &text);
};
