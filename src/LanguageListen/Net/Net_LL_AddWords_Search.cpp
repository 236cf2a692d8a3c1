/*
 * Sends typed words to be split into characters and unpacks the reply into nested lists for the
 * caller. The constructor converts the text and sends at once; readReply then walks words, their
 * items and each item's pinyin. Every list is indexed by word first, so one index means the same
 * word in all of them.
 */
#include "LanguageListen/Net/Net_LL_AddWords_Search.h"

#include "Public/Net/RequestEnvelope.h"

#include <utility>

Net_LL_AddWords_Search::Net_LL_AddWords_Search(const QString &words, Callback success, Callback failure,
                                               QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
    , str_Search_Words(wireWords(words))
{
    str_UpData = RequestEnvelope(QStringLiteral("user.DX_SearchWords"))
                     .add(QStringLiteral("words"), str_Search_Words)
                     .toString();
    send();
}

QString Net_LL_AddWords_Search::wireWords(const QString &words)
{
    // Only the ASCII blank separates; a full-width one is part of its word.
    QString wire = words;
    // Each blank becomes its own comma, none merged or trimmed: "a  b" with two blanks goes out as
    // "a,,b".
    wire.replace(QLatin1Char(' '), QLatin1Char(','));
    return wire;
}

void Net_LL_AddWords_Search::readReply()
{
    boo_Juge_ChoosePinyin = false;
    const QList<QDomElement> words = ReplyEnvelope::childrenOf(xml_Return.root(), QStringLiteral("words"));
    int_Words_Num = int(words.size());
    for (const QDomElement &word : words) {
        QStringList characters;
        QList<int> counts;
        QList<QStringList> readings;
        for (const QDomElement &item : ReplyEnvelope::childrenOf(word, QStringLiteral("item"))) {
            characters.append(ReplyEnvelope::textOf(item, QStringLiteral("word")));
            QStringList own;
            for (const QDomElement &pinyin : ReplyEnvelope::childrenOf(item, QStringLiteral("pinyin")))
                own.append(pinyin.text());
            // Appended even when zero, so counts and characters stay aligned; characters with one
            // and two readings give 1, 2 and set the flag.
            counts.append(int(own.size()));
            if (own.size() > 1)
                boo_Juge_ChoosePinyin = true;
            readings.append(own);
        }
        arr_Word_Num.append(int(characters.size()));
        arr_Word.append(characters);
        arr_Word_PinyinNum.append(counts);
        arr_Word_Pinyin.append(readings);
    }
}
