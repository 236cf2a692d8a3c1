/*
 * Counts distinct entries and passed entries in parallel item lists. Both functions build their
 * keys with entryKey and cut the range with itemCount, so totals and passes follow one rule for
 * what makes an entry.
 */
#include "LanguageListen/Ass/Ass_Listen_SituationData.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <algorithm>
#include <utility>

namespace {

using Entry = std::pair<QString, QString>;

// Phrase mode ignores the character.
Entry entryKey(int detailType, const QString &word, const QString &words)
{
    return detailType == 2 ? Entry(QString(), words) : Entry(word, words);
}

int itemCount(int num, const QStringList &word, const QStringList &words)
{
    // The shortest list bounds the count and a negative num becomes 0, so the at() calls stay in
    // range.
    return int(std::min<qsizetype>({qsizetype(std::max(num, 0)), word.size(), words.size()}));
}

} // namespace

int Ass_Listen_SituationData::FunAssTotal(int detailType, int num, const QStringList &word,
                                          const QStringList &words)
{
    QSet<Entry> entries;
    const int count = itemCount(num, word, words);
    for (int i = 0; i < count; ++i)
        entries.insert(entryKey(detailType, word.at(i), words.at(i)));
    return int(entries.size());
}

int Ass_Listen_SituationData::FunAssPass(int detailType, int num, const QStringList &word,
                                         const QStringList &words, const QList<int> &pass)
{
    QHash<Entry, bool> entries;
    int passed = 0;
    const int count = int(std::min<qsizetype>(itemCount(num, word, words), pass.size()));
    for (int i = 0; i < count; ++i) {
        // A new key starts as false, and the flag lets an entry count once. Items (A, AB) and (B,
        // AB), both passed, give 2 in mode 1 but 1 in mode 2.
        bool &entryPassed = entries[entryKey(detailType, word.at(i), words.at(i))];
        if (pass.at(i) == 1 && !entryPassed) {
            entryPassed = true;
            ++passed;
        }
    }
    return passed;
}
