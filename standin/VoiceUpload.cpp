/*
 * Checks an upload part by part, the query before the recording, and returns at the first failure
 * with its reason in problem; ok turns true only after the last check.
 */
#include "standin/VoiceUpload.h"

#include "standin/DemoFields.h"

#include <QUrlQuery>

VoiceUpload VoiceUpload::read(const QByteArray &rawQuery, const QByteArray &body)
{
    VoiceUpload upload;
    const QUrlQuery query(QString::fromLatin1(rawQuery));
    if (!DemoFields::readId(query, QStringLiteral("uid"), upload.userId)) {
        upload.problem = QStringLiteral("no user id");
        return upload;
    }
    if (!DemoFields::readId(query, QStringLiteral("imgid"), upload.imgId)) {
        upload.problem = QStringLiteral("no picture id");
        return upload;
    }
    // Percent signs are decoded first, so MQ%3D%3D matches too; the Base64 itself is compared as
    // text.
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
