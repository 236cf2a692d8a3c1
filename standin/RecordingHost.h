#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class QHttpServerResponder;

// The content host's word recordings and the speech host's text to speech.
//
// The recordings of the demo's words, "/lib/pinyin/danzi/<numbered
// reading>.mp3" for a target character and "/lib/wkword/wk<phrase>.mp3" for a
// phrase (percent-encoded UTF-8 in one path segment), are spoken on their
// first request and kept in memory; every other name under those paths
// answers 404, so the client falls back to text to speech.
// "/soft/txt2audio.php?tex=<text>" speaks any text, afresh each time; the
// whole text is the one query value tex, percent-decoded, "+" included.
//
// Speech is espeak-ng's cmn-latn-pinyin voice, which reads characters and
// numbered readings alike, piped into lame for MP3. The text goes to
// espeak-ng on its standard input and both run as processes with argument
// lists, no shell. A text is at most RecordingRequest::MaxTextLength
// characters (RecordingRequest reads what a request asks for) and a
// synthesis at most the time limit, past which both processes are killed
// and the request answered 500. Without espeak-ng or lame every synthesis
// answers 503, with one warning.
class RecordingHost : public QObject
{
    Q_OBJECT

public:
    // One program of the pipeline.
    struct Command
    {
        QString program;
        QStringList arguments;
    };

    // A spoken text of RecordingRequest::MaxTextLength characters is far smaller.
    static constexpr qsizetype MaxMp3Bytes = 4 * 1024 * 1024;
    static constexpr int DefaultTimeLimitMs = 5000;

    static Command defaultSpeaker();   // espeak-ng, text on standard input, WAV out
    static Command defaultEncoder();   // lame, WAV in, MP3 out

    explicit RecordingHost(QObject *parent = nullptr);
    ~RecordingHost() override;

    // Takes the words of a dictation file (its <item> and <words> elements)
    // as the known recordings, in place of those before; false, with a
    // warning, when the file cannot be read or is not well-formed.
    bool loadWords(const QString &dictationPath);
    void forgetWords();

    // For tests: other programs, a shorter time limit.
    void setSpeaker(const Command &command) { m_speaker = command; }
    void setEncoder(const Command &command) { m_encoder = command; }
    void setTimeLimit(int ms) { m_timeLimitMs = ms; }

    // Answers a request of a path RecordingRequest::handles() accepts, at
    // once or when its synthesis ends. rawQuery is the query as it came,
    // still encoded.
    void serve(const QByteArray &method, const QString &encodedPath, const QByteArray &rawQuery,
               QHttpServerResponder &&responder);

signals:
    // Each process of a synthesis as it starts, with the text spoken.
    void processStarted(const QString &program, const QString &text);

private:
    struct Job;

    void speak(const std::shared_ptr<Job> &job);
    void finish(const std::shared_ptr<Job> &job, int status, const QByteArray &body);

    QSet<QString> m_readings;
    QSet<QString> m_phrases;
    QHash<QString, QByteArray> m_cache;              // key -> MP3
    QHash<QString, std::shared_ptr<Job>> m_speaking; // key -> its synthesis under way
    Command m_speaker = defaultSpeaker();
    Command m_encoder = defaultEncoder();
    int m_timeLimitMs = DefaultTimeLimitMs;
    bool m_warnedMissing = false;
};
