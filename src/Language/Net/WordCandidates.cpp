/*
 * Turns a search reply into four parallel lists, where index i in each belongs to the same item.
 * Both the items and the candidates within one are capped.
 */
#include "Language/Net/WordCandidates.h"

#include "Language/Net/SearchCaps.h"

WordCandidates WordCandidates::FunRead(const ReplyEnvelope &reply)
{
    WordCandidates read;
    for (const QDomElement &item : reply.items()) {
        if (read.words.size() >= SearchCaps::MaxEntries)
            break;
        QStringList words;
        for (const QDomElement &word : ReplyEnvelope::childrenOf(item, QStringLiteral("word"))) {
            if (words.size() >= SearchCaps::MaxEntries)
                break;
            words << word.text().left(SearchCaps::MaxTextLength);
        }
        read.words << ReplyEnvelope::textOf(item, QStringLiteral("ciyu")).left(SearchCaps::MaxTextLength);
        read.counts << int(words.size());
        // One tick of 1 per kept candidate; an item without candidates still adds an empty list,
        // which keeps the indexes aligned.
        read.ticks << QList<int>(words.size(), 1);
        read.candidates << words;
    }
    return read;
}
