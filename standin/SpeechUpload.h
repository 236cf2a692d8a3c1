#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A recording as the speech recogniser's address receives it: a zlib stream
// of a 16 kHz mono 16-bit WAV file (other rates for other addresses). Reading checks every layer and says what
// was wrong with a broken one.
struct SpeechUpload
{
    // A recording of more than a minute is not one line of a poem; the
    // inflated file is not read past this.
    static constexpr qsizetype MaxWavBytes = 44 + 60 * 32000;
    // Samples quieter than this, about 1% of full scale, are silence.
    static constexpr int SoundThreshold = 328;

    bool ok = false;
    QString problem; // why not ok
    QByteArray wav;  // the inflated file
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    QList<qint16> samples;

    static SpeechUpload read(const QByteArray &body);
    // The same for a mono 16-bit file at another rate, inflated no further
    // than maxWavBytes.
    static SpeechUpload read(const QByteArray &body, int sampleRate, qsizetype maxWavBytes);
    double seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0; }
    int peak() const;
    bool holdsSound() const { return peak() >= SoundThreshold; }
};
