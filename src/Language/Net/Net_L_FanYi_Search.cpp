/*
 * Searches antonyms for a query and copies the words, their candidates, counts and ticks out of
 * the shared reply reader into this request's own fields.
 */
#include "Language/Net/Net_L_FanYi_Search.h"

#include "Language/Net/SearchCaps.h"
#include "Language/Net/WordCandidates.h"
#include "Public/Net/RequestEnvelope.h"

Net_L_FanYi_Search::Net_L_FanYi_Search(const QString &query, Callback success, Callback failure, QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
{
    // The service files antonyms under this tag.
    str_UpData = RequestEnvelope(QStringLiteral("user.DX_SearchSynonym")).add(QStringLiteral("ciyu"), query).toString();
    send();
}

void Net_L_FanYi_Search::readReply()
{
    const WordCandidates read = WordCandidates::FunRead(xml_Return);
    // The number comes from the words actually read, so it bounds arr_Words exactly.
    int_Words_Num = read.words.size();
    arr_Words = read.words;
    arr_Words_FanYi = read.candidates;
    arr_Words_FanYiNum = read.counts;
    arr_Words_FanyiChoose = read.ticks;
}
