/*
 * Asks the idiom search for a query and unpacks the reply into parallel lists, one entry per blank
 * pattern. FunFilling() works out which characters each alternative idiom would put in the blanks,
 * and the first pattern with few enough alternatives becomes the one offered. Entry counts and
 * text lengths are capped while reading.
 */
#include "Language/Net/Net_L_ChengYu_Search.h"

#include "Language/Net/SearchCaps.h"
#include "Public/Net/RequestEnvelope.h"

Net_L_ChengYu_Search::Net_L_ChengYu_Search(const QString &query, Callback success, Callback failure, QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
    , str_Search_Words(query)
{
    str_UpData = RequestEnvelope(QStringLiteral("user.DX_SearchIdiom")).add(QStringLiteral("ciyu"), query).toString();
    send();
}

QString Net_L_ChengYu_Search::FunFilling(const QString &idiom, const QStringList &positions)
{
    // With idiom ABCD, positions 0 and 2 give AC; a position that is not a number is skipped like
    // one out of range.
    QString filling;
    for (const QString &position : positions) {
        bool ok = false;
        const int index = position.toInt(&ok);
        // A place past the idiom's end adds nothing.
        if (ok && index >= 0 && index < idiom.size())
            filling += idiom.at(index);
    }
    return filling;
}

void Net_L_ChengYu_Search::readReply()
{
    int_Now_Choose = -1;
    int_Max_WordsNum = xml_Return.number(QStringLiteral("limitcnt"));
    for (const QDomElement &item : xml_Return.items()) {
        if (arr_Words_Answer.size() >= SearchCaps::MaxEntries)
            break;
        const int pattern = arr_Words_Answer.size();
        arr_Words_Answer << ReplyEnvelope::textOf(item, QStringLiteral("word")).left(SearchCaps::MaxTextLength);
        QStringList positions;
        // Each character of the text is one position, so 13 means places 1 and 3, not thirteen.
        for (const QChar digit : ReplyEnvelope::textOf(item, QStringLiteral("pinyin")).left(SearchCaps::MaxTextLength))
            positions << QString(digit);
        arr_Words_AnswerPlace << positions;
        QStringList others;
        QStringList fillings;
        for (const QDomElement &other : ReplyEnvelope::childrenOf(item, QStringLiteral("other"))) {
            if (others.size() >= SearchCaps::MaxEntries)
                break;
            const QString idiom = other.text().left(SearchCaps::MaxTextLength);
            others << idiom;
            fillings << FunFilling(idiom, positions);
        }
        arr_Words_OtherAnswerNum << int(others.size());
        arr_Words_OtherAnswer_Words << others;
        arr_Words_OtherAnswer << fillings;
        // With a limit of 3 and patterns having 5, 2 and 1 alternatives, pattern 1 is chosen and
        // later ones cannot replace it.
        if (int_Now_Choose == -1 && others.size() <= int_Max_WordsNum)
            int_Now_Choose = pattern;
    }
    int_Words_DoTypeNum = arr_Words_Answer.size();
    // Falls back to the first pattern; this is also 0 when no pattern was read, so check
    // int_Words_DoTypeNum before indexing.
    if (int_Now_Choose == -1)
        int_Now_Choose = 0;
}
