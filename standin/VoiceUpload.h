#pragma once

#include "standin/SpeechUpload.h"

#include <QByteArray>
#include <QString>

// A voice note as the voice upload address receives it: the query names the
// user and the picture, each id the standard Base64 text of its decimal
// digits, with "wma2mp3" the Base64 text of "1"; the body is a zlib stream of
// a 44.1 kHz mono 16-bit WAV file. Reading checks every part and says what was
// wrong with a broken one.
struct VoiceUpload
{
    static constexpr int SampleRate = 44100;
    // Five minutes is far more than a spoken explanation of one question;
    // the inflated file is not read past this.
    static constexpr qsizetype MaxWavBytes = 44 + 5 * 60 * 2 * SampleRate;

    bool ok = false;
    QString problem; // why not ok
    qint64 userId = 0;
    qint64 imgId = 0;
    SpeechUpload recording;

    static VoiceUpload read(const QByteArray &rawQuery, const QByteArray &body);
};
