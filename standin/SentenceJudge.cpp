/*
 * Scores a recognised sentence against the expected one, character by character, and wraps the XML
 * in a reply. answer() takes both sentences from the query through formValue() and hands them to
 * reply().
 */
#include "standin/SentenceJudge.h"

#include "standin/StandInReply.h"

#include <QByteArrayList>

QString SentenceJudge::formValue(const QByteArray &rawQuery, const QByteArray &key)
{
    for (const QByteArray &pair : rawQuery.split('&')) {
        const qsizetype equals = pair.indexOf('=');
        const QByteArray name = equals < 0 ? pair : pair.left(equals);
        if (QByteArray::fromPercentEncoding(QByteArray(name).replace('+', ' ')) != key)
            continue;
        // Plus signs go first: an escaped "%2B" then stays a plus, where the other order would
        // make it a blank.
        QByteArray value = equals < 0 ? QByteArray() : pair.mid(equals + 1);
        return QString::fromUtf8(QByteArray::fromPercentEncoding(value.replace('+', ' ')));
    }
    return {};
}

QByteArray SentenceJudge::reply(const QString &line, const QString &recognised)
{
    const QList<uint> expected = line.toUcs4();
    const QList<uint> heard = recognised.toUcs4();
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?><root>";
    for (qsizetype i = 0; i < expected.size(); ++i) {
        // For line "abcd" and recognised "abd" the scores are 3, 3, 0, 0: one missing character
        // shifts all that follow. Surplus characters in recognised are ignored.
        const bool same = i < heard.size() && heard[i] == expected[i];
        xml += same ? "<item><score>3</score></item>" : "<item><score>0</score></item>";
    }
    xml += "</root>";
    return xml;
}

StandInReply SentenceJudge::answer(const QByteArray &rawQuery)
{
    return StandInReply::raw(reply(formValue(rawQuery, "ju1"), formValue(rawQuery, "ju2")),
                             QByteArrayLiteral("text/xml; charset=utf-8"));
}
