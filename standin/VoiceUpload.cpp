#include "standin/VoiceUpload.h"

#include <QUrlQuery>

namespace {

// A query value that must be the Base64 text of a decimal number.
bool readId(const QUrlQuery &query, const QString &name, qint64 &id)
{
    if (!query.hasQueryItem(name))
        return false;
    const QByteArray text = query.queryItemValue(name, QUrl::FullyDecoded).toLatin1();
    // A decimal id takes at most 19 digits, 28 Base64 characters.
    if (text.isEmpty() || text.size() > 28)
        return false;
    const QByteArray::FromBase64Result decoded
        = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        return false;
    for (const char c : decoded.decoded) {
        if (c < '0' || c > '9')
            return false;
    }
    bool ok = false;
    id = decoded.decoded.toLongLong(&ok);
    return ok;
}

} // namespace

VoiceUpload VoiceUpload::read(const QByteArray &rawQuery, const QByteArray &body)
{
    VoiceUpload upload;
    const QUrlQuery query(QString::fromLatin1(rawQuery));
    if (!readId(query, QStringLiteral("uid"), upload.userId)) {
        upload.problem = QStringLiteral("no user id");
        return upload;
    }
    if (!readId(query, QStringLiteral("imgid"), upload.imgId)) {
        upload.problem = QStringLiteral("no picture id");
        return upload;
    }
    if (query.queryItemValue(QStringLiteral("wma2mp3"), QUrl::FullyDecoded) != QLatin1String("MQ==")) {
        upload.problem = QStringLiteral("wma2mp3 is not MQ==");
        return upload;
    }
    upload.recording = SpeechUpload::read(body, SampleRate, MaxWavBytes);
    if (!upload.recording.ok) {
        upload.problem = upload.recording.problem;
        return upload;
    }
    upload.ok = true;
    return upload;
}
