#pragma once

#include <QString>

// Turns toned pinyin into the numbered form the content host names its
// single-character recordings by: hǎo becomes hao3, ma becomes ma5.
class Ass_TurnPinyin
{
public:
    static QString FunTurn(const QString &pinyin);
};
