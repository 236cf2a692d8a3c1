#pragma once

#include "standin/Cedict.h"
#include "standin/PinyinTable.h"
#include "standin/StandInReply.h"

#include <QList>
#include <QPair>
#include <QString>

#include <memory>

// The demo's answers to the item editors' six searches, which carry no
// session. Readings, homophone groups, example words and idioms come from
// CC-CEDICT; synonyms, antonyms, example sentences and wrong words from a
// small table of common primary-school words of our own. Without the
// dictionary, readings come from the pinyin table and there are no idioms
// or example words.
class DemoSearch
{
public:
    // The installed dictionary is read at the first search, once per
    // process: it takes a second, which every other stand-in would pay at
    // its start. Whoever must not wait at the first search reads it
    // beforehand with Cedict::shared().
    DemoSearch() = default;

    static bool handles(const QString &tag);

    // The dictionary of every later answer; by default the installed one.
    void setDictionary(std::shared_ptr<const Cedict> dictionary) { m_dictionary = std::move(dictionary); }

    StandInReply reply(const QString &tag, const QList<QPair<QString, QString>> &fields);

    // How many other idioms a pattern may have to be chosen.
    static constexpr int Limit = 3;
    // Characters in a homophone group, and words of a query, at most.
    static constexpr int GroupSize = 6;
    static constexpr int MaxPieces = 20;

private:
    const Cedict &dictionary() const
    {
        if (!m_dictionary)
            m_dictionary = Cedict::shared();
        return *m_dictionary;
    }
    // Per character its readings, the word's own first; empty when one
    // character has none.
    QList<QStringList> readings(const QString &word);

    StandInReply candidates(const QString &query, bool synonyms);
    StandInReply homophones(const QString &query);
    StandInReply idioms(const QString &idiom);
    StandInReply word(const QString &word);
    StandInReply polyphones(const QString &query);

    mutable std::shared_ptr<const Cedict> m_dictionary;
    PinyinTable m_pinyin;
    bool m_pinyinTried = false;
};
