#include "Language/Net/Net_L_DuoYin_Search.h"

#include "Language/Net/SearchCaps.h"
#include "Public/Net/RequestEnvelope.h"

Net_L_DuoYin_Search::Net_L_DuoYin_Search(const QString &query, Callback success, Callback failure, QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
    // Groups pair with the pieces by order, and a service may pass over an
    // empty piece: sent along, it would file the later readings under the
    // character before.
    , arr_Search_Word(query.split(QLatin1Char(','), Qt::SkipEmptyParts))
{
    str_UpData = RequestEnvelope(QStringLiteral("user.DX_SearchDouyin"))
                     .add(QStringLiteral("zi"), arr_Search_Word.join(QLatin1Char(',')))
                     .toString();
    send();
}

void Net_L_DuoYin_Search::readReply()
{
    for (const QDomElement &group : ReplyEnvelope::childrenOf(xml_Return.root(), QStringLiteral("group"))) {
        if (arr_Word.size() >= SearchCaps::MaxEntries)
            break;
        QStringList readings;
        QStringList words;
        for (const QDomElement &item : ReplyEnvelope::childrenOf(group, QStringLiteral("item"))) {
            if (readings.size() >= SearchCaps::MaxEntries)
                break;
            readings << ReplyEnvelope::textOf(item, QStringLiteral("pinyin")).left(SearchCaps::MaxTextLength);
            words << ReplyEnvelope::textOf(item, QStringLiteral("ciyu")).left(SearchCaps::MaxTextLength);
        }
        // Paired by order: a group past the query's pieces has no character.
        arr_Word << arr_Search_Word.value(arr_Word.size());
        arr_Word_PinyinNum << int(readings.size());
        arr_Word_Pinyin << readings;
        arr_Word_Words << words;
    }
    int_Word_Num = arr_Word.size();
}
