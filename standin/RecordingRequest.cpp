/*
 * Turns a method, an encoded path and a raw query into a recording to fetch, a text to speak or a
 * refusal with its status. read() checks the address first, then the method, then the form of the
 * query or file name. Paths and queries are split while still encoded and decoded afterwards, so
 * an escaped separator cannot change where they are cut.
 */
#include "standin/RecordingRequest.h"

#include <QByteArrayList>
#include <QUrl>

#include <optional>

namespace {

// The value of key in a query as it came. Only percent escapes are undone: a
// "+" is the text's own, never a blank.
std::optional<QString> queryValue(const QByteArray &rawQuery, const QByteArray &key)
{
    for (const QByteArray &pair : rawQuery.split('&')) {
        const qsizetype equals = pair.indexOf('=');
        // The key is decoded too, so "t%65x" is found as "tex". The first match wins, and a key
        // without "=" counts as present with no text.
        if (QByteArray::fromPercentEncoding(equals < 0 ? pair : pair.left(equals)) != key)
            continue;
        return QString::fromUtf8(QByteArray::fromPercentEncoding(equals < 0 ? QByteArray() : pair.mid(equals + 1)));
    }
    return std::nullopt;
}

// The one segment after prefix in an encoded path, decoded; empty when the
// path has more segments, or the segment decodes to a separator or NUL.
QString lastSegment(const QString &encodedPath, const QString &prefix)
{
    // The caller has checked that the path starts with prefix. The slash is looked for twice:
    // "a/b" fails before decoding, "a%2Fb" after it.
    const QString segment = encodedPath.mid(prefix.size());
    if (segment.contains(QLatin1Char('/')))
        return {};
    const QString name = QUrl::fromPercentEncoding(segment.toUtf8());
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QChar(0)))
        return {};
    return name;
}

RecordingRequest refused(int status, const QByteArray &problem)
{
    // The kind is already Refused by default, so only the status and problem are set.
    RecordingRequest request;
    request.status = status;
    request.problem = problem;
    return request;
}

} // namespace

QString RecordingRequest::characterPath()
{
    return QStringLiteral("/lib/pinyin/danzi/");
}

QString RecordingRequest::phrasePath()
{
    return QStringLiteral("/lib/wkword/");
}

QString RecordingRequest::textToSpeechPath()
{
    return QStringLiteral("/soft/txt2audio.php");
}

bool RecordingRequest::handles(const QString &encodedPath)
{
    // The two folders match by prefix, but text to speech only by its whole path.
    return encodedPath.startsWith(characterPath()) || encodedPath.startsWith(phrasePath())
           || encodedPath == textToSpeechPath();
}

RecordingRequest RecordingRequest::read(const QByteArray &method, const QString &encodedPath, const QByteArray &rawQuery)
{
    if (!handles(encodedPath))
        return refused(404, "not found");
    if (method != "GET")
        return refused(405, "GET only");

    RecordingRequest request;
    if (encodedPath == textToSpeechPath()) {
        const std::optional<QString> text = queryValue(rawQuery, "tex");
        // Folding comes before both checks, so a text of blanks alone is refused and surplus
        // blanks do not count towards the limit.
        request.text = text ? text->simplified() : QString();
        if (request.text.isEmpty())
            return refused(400, "no text");
        if (request.text.size() > MaxTextLength)
            return refused(400, "text too long");
        request.kind = Kind::Speech;
        return request;
    }

    const QString mp3 = QStringLiteral(".mp3");
    const bool character = encodedPath.startsWith(characterPath());
    request.folder = character ? characterPath() : phrasePath();
    const QString file = lastSegment(encodedPath, request.folder);
    const QString prefix = character ? QString() : QStringLiteral("wk");
    // The size test demands a name between the parts: "wk.mp3" has 6 characters, just 2 + 4, and
    // is refused.
    if (!file.startsWith(prefix) || !file.endsWith(mp3) || file.size() <= prefix.size() + mp3.size())
        return refused(404, "not found");
    request.name = file.mid(prefix.size(), file.size() - prefix.size() - mp3.size());
    request.kind = Kind::Recording;
    return request;
}
