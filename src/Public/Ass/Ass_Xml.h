#pragma once

#include <QString>

// Text placed between the tags of the XML this client writes: request
// envelopes and the local files.
class Ass_Xml
{
public:
    // &, < and > as entities; characters XML 1.0 cannot carry (controls other
    // than tab, line feed and carriage return, lone surrogates, U+FFFE and
    // U+FFFF) are dropped, so the result always parses back.
    static QString FunEscape(const QString &value);
    // <name>escaped value</name>
    static QString FunElement(const QString &name, const QString &value);
};
