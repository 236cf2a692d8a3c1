/*
 * Sends one search from the constructor and turns its XML reply into two parallel tables: query
 * words with their readings, and readings with the characters that share them. The base class
 * keeps the callbacks and the reply; readReply fills the lists, bounding each by SearchCaps.
 */
#include "Language/Net/Net_L_TongYin_Search.h"

#include "Language/Net/SearchCaps.h"
#include "Public/Net/RequestEnvelope.h"

namespace {
QStringList cut(const QString &text)
{
    // The length cut comes before the split, so the last entry may be a fragment. An empty text
    // gives one empty entry, not an empty list.
    return text.left(SearchCaps::MaxTextLength).split(QLatin1Char(',')).mid(0, SearchCaps::MaxEntries);
}
} // namespace

Net_L_TongYin_Search::Net_L_TongYin_Search(const QString &query, Callback success, Callback failure, QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
{
    str_UpData = RequestEnvelope(QStringLiteral("user.CG_SearchTongyin")).add(QStringLiteral("ciyu"), query).toString();
    send();
}

void Net_L_TongYin_Search::readReply()
{
    for (const QDomElement &item : xml_Return.items()) {
        if (arr_Words.size() >= SearchCaps::MaxEntries)
            break;
        arr_Words << ReplyEnvelope::textOf(item, QStringLiteral("ciyu")).left(SearchCaps::MaxTextLength);
        arr_Words_PinYin << cut(ReplyEnvelope::textOf(item, QStringLiteral("pinyin")));
    }
    // Taken after the capped loop, so it counts the words kept, not the items sent.
    int_Words_Num = arr_Words.size();
    for (const QDomElement &group : ReplyEnvelope::childrenOf(xml_Return.root(), QStringLiteral("group"))) {
        if (arr_PinYin.size() >= SearchCaps::MaxEntries)
            break;
        arr_PinYin << ReplyEnvelope::textOf(group, QStringLiteral("pinyin")).left(SearchCaps::MaxTextLength);
        arr_PinYin_Word << cut(ReplyEnvelope::textOf(group, QStringLiteral("options")));
    }
    int_PinYin_Num = arr_PinYin.size();
}
