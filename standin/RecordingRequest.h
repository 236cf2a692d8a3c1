#pragma once

#include <QByteArray>
#include <QString>

// What one request to the word recordings' or the text to speech's address
// asks for, read from the method, the still encoded path and the query as
// they came. Only the form is checked here; whether a recording exists is
// the host's table's business.
struct RecordingRequest
{
    enum class Kind {
        Recording, // folder and name
        Speech,    // text
        Refused,   // status and problem
    };

    static constexpr qsizetype MaxTextLength = 200;

    static QString characterPath();    // "/lib/pinyin/danzi/"
    static QString phrasePath();       // "/lib/wkword/"
    static QString textToSpeechPath(); // "/soft/txt2audio.php"

    // True for a path, still percent-encoded, under those addresses.
    static bool handles(const QString &encodedPath);

    Kind kind = Kind::Refused;
    int status = 404;
    QByteArray problem = "not found";
    QString folder; // characterPath() or phrasePath()
    QString name;   // the numbered reading, or the phrase without "wk", decoded
    QString text;   // blanks folded, at most MaxTextLength characters

    static RecordingRequest read(const QByteArray &method, const QString &encodedPath, const QByteArray &rawQuery);
};
