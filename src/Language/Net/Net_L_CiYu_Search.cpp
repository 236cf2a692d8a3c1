/*
 * Looks up one word and reads the first item of the reply: readings per character, a sentence and
 * a capped list of options. A reply without items leaves the fields at their defaults.
 */
#include "Language/Net/Net_L_CiYu_Search.h"

#include "Language/Net/SearchCaps.h"
#include "Public/Net/RequestEnvelope.h"

Net_L_CiYu_Search::Net_L_CiYu_Search(int kind, const QString &word, Callback success, Callback failure,
                                     QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
    , str_Add_Words(word)
{
    Q_UNUSED(kind);
    str_UpData = RequestEnvelope(QStringLiteral("user.DX_Search")).add(QStringLiteral("words"), word).toString();
    send();
}

void Net_L_CiYu_Search::readReply()
{
    const QList<QDomElement> items = xml_Return.items();
    if (items.isEmpty())
        return;
    const QDomElement &item = items.first();
    // Commas part the characters and bars part the readings of one character: a|b,c gives the
    // lists a, b and c, and sets boo_HasDuoYin. Empty text still splits into one empty piece, so
    // one blank reading is stored.
    const QStringList pieces = ReplyEnvelope::textOf(item, QStringLiteral("pinyin"))
                                   .left(SearchCaps::MaxTextLength)
                                   .split(QLatin1Char(','))
                                   .mid(0, SearchCaps::MaxEntries);
    for (const QString &piece : pieces) {
        const QStringList readings = piece.split(QLatin1Char('|'));
        if (readings.size() > 1)
            boo_HasDuoYin = true;
        arr_Add_Pinyin << readings;
        // One choice per piece, starting at its first reading, keeps this list in step with
        // arr_Add_Pinyin.
        arr_Add_Pinyin_NowChoose << 0;
    }
    str_Add_Sentence = ReplyEnvelope::textOf(item, QStringLiteral("sentence")).left(SearchCaps::MaxTextLength);
    for (const QDomElement &option : ReplyEnvelope::childrenOf(item, QStringLiteral("option"))) {
        if (arr_Add_Options.size() >= SearchCaps::MaxEntries)
            break;
        arr_Add_Options << option.text().left(SearchCaps::MaxTextLength);
    }
}
