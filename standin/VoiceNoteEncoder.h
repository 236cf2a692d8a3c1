#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

// Encodes an uploaded voice note (a WAV file) to MP3 with lame, as the
// book's own voice notes are built, off the request: the upload is answered
// at once and the note is served once encoded. A note that lame cannot
// encode (not installed, failed, too slow or too large) is dropped with a
// warning.
class VoiceNoteEncoder : public QObject
{
    Q_OBJECT
public:
    static constexpr qsizetype MaxMp3Bytes = 4 * 1024 * 1024;
    static constexpr int TimeLimitMs = 20000;

    explicit VoiceNoteEncoder(QObject *parent = nullptr);
    ~VoiceNoteEncoder() override;

    // Tests point this at another program.
    void setEncoder(const QString &program, const QStringList &arguments);
    void encode(const QByteArray &wav, std::function<void(const QByteArray &mp3)> done);

signals:
    // One note has been encoded or dropped.
    void finished(bool encoded);

private:
    QString m_program = QStringLiteral("lame");
    QStringList m_arguments = {QStringLiteral("--quiet"), QStringLiteral("-"), QStringLiteral("-")};
};
