/*
 * Searches synonyms for a query; the reply goes through the same reader as the antonym search, and
 * only the fields that receive the lists differ.
 */
#include "Language/Net/Net_L_JinYi_Search.h"

#include "Language/Net/SearchCaps.h"
#include "Language/Net/WordCandidates.h"
#include "Public/Net/RequestEnvelope.h"

Net_L_JinYi_Search::Net_L_JinYi_Search(const QString &query, Callback success, Callback failure, QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
{
    // The service files synonyms under this tag.
    str_UpData = RequestEnvelope(QStringLiteral("user.DX_SearchAntonym")).add(QStringLiteral("ciyu"), query).toString();
    send();
}

void Net_L_JinYi_Search::readReply()
{
    const WordCandidates read = WordCandidates::FunRead(xml_Return);
    // Counted from the list itself, so it is 0 when no words were read.
    int_Words_Num = read.words.size();
    arr_Words = read.words;
    arr_Words_TongYi = read.candidates;
    arr_Words_TongYiNum = read.counts;
    arr_Words_TongYiChoose = read.ticks;
}
