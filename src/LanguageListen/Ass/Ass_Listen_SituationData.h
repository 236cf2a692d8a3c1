#pragma once

#include <QList>
#include <QStringList>

// The counting rule of the dictation lists. An entry is a distinct pair of
// target character and phrase in character mode (1), a distinct phrase in
// phrase mode (2); an entry is passed when one of its items is. Texts
// compare exactly; only the first `num` items count.
class Ass_Listen_SituationData
{
public:
    Ass_Listen_SituationData() = delete;

    static int FunAssTotal(int detailType, int num, const QStringList &word, const QStringList &words);
    static int FunAssPass(int detailType, int num, const QStringList &word, const QStringList &words,
                          const QList<int> &pass);
};
