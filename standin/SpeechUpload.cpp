/*
 * Unpacks an uploaded recording and turns it into samples, stopping at the first layer that is
 * wrong. The body is inflated under a size cap, then the WAV header's marks, format and lengths
 * are checked in turn, and only then are the samples read. On failure ok stays false and problem
 * says why, while fields filled up to that point keep their values.
 */
#include "standin/SpeechUpload.h"

#include <QtEndian>

#include <zlib.h>

#include <cstdlib>

namespace {

// Inflates one whole zlib stream of at most `cap` bytes; false on anything
// else (a raw deflate stream, a gzip file, trailing bytes, a longer result).
bool inflateStream(const QByteArray &in, qsizetype cap, QByteArray &out, QString &problem)
{
    // Zeroed because inflateInit() reads the allocator and input fields; null allocators choose
    // zlib's own.
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        problem = QStringLiteral("inflate failed to start");
        return false;
    }
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.constData()));
    stream.avail_in = uInt(in.size());
    out.clear();
    char chunk[16384];
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef *>(chunk);
        stream.avail_out = sizeof chunk;
        result = inflate(&stream, Z_NO_FLUSH);
        // What inflate() left free in the chunk is subtracted to get the bytes it made. The cap is
        // tested after each chunk, so out passes it by at most 16384 bytes.
        out.append(chunk, qsizetype(sizeof chunk - stream.avail_out));
        if (out.size() > cap) {
            inflateEnd(&stream);
            problem = QStringLiteral("recording too long");
            return false;
        }
        if (result == Z_BUF_ERROR && stream.avail_in == 0)
            break;
    }
    // A cut-off stream does not reach Z_STREAM_END, and trailing bytes leave avail_in above 0.
    const bool whole = result == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    if (!whole)
        problem = QStringLiteral("not one whole zlib stream");
    return whole;
}

quint32 le32(const QByteArray &data, qsizetype at)
{
    return qFromLittleEndian<quint32>(data.constData() + at);
}

quint16 le16(const QByteArray &data, qsizetype at)
{
    return qFromLittleEndian<quint16>(data.constData() + at);
}

} // namespace

SpeechUpload SpeechUpload::read(const QByteArray &body)
{
    return read(body, 16000, MaxWavBytes);
}

SpeechUpload SpeechUpload::read(const QByteArray &body, int sampleRate, qsizetype maxWavBytes)
{
    SpeechUpload upload;
    if (!inflateStream(body, maxWavBytes, upload.wav, upload.problem))
        return upload;
    const QByteArray &wav = upload.wav;
    // The size test comes first because the reads below do no bounds checks of their own. The data
    // mark must stand at 36, so a file with another chunk before it is refused.
    if (wav.size() < 44 || !wav.startsWith("RIFF") || wav.mid(8, 8) != "WAVEfmt " || wav.mid(36, 4) != "data") {
        upload.problem = QStringLiteral("not a 44-byte WAV header");
        return upload;
    }
    const quint32 dataLength = le32(wav, 40);
    if (le32(wav, 16) != 16 || le16(wav, 20) != 1) {
        upload.problem = QStringLiteral("not PCM");
        return upload;
    }
    upload.channels = le16(wav, 22);
    upload.sampleRate = int(le32(wav, 24));
    upload.bitsPerSample = le16(wav, 34);
    // The derived fields must agree as well: at 16000 Hz, 2 bytes a sample make 32000 bytes a
    // second.
    if (upload.channels != 1 || upload.sampleRate != sampleRate || upload.bitsPerSample != 16
        || le32(wav, 28) != quint32(sampleRate) * 2 || le16(wav, 32) != 2) {
        upload.problem = QStringLiteral("not %1 kHz mono 16-bit").arg(sampleRate / 1000.0);
        return upload;
    }
    // One second at 16000 Hz has 32000 data bytes, a file of 32044 and a RIFF length of 32036. An
    // even length keeps the loop below from reading past the end.
    if (qsizetype(dataLength) != wav.size() - 44 || le32(wav, 4) != dataLength + 36 || dataLength % 2 != 0) {
        upload.problem = QStringLiteral("lengths do not match the data");
        return upload;
    }
    upload.samples.reserve(dataLength / 2);
    for (qsizetype at = 44; at < wav.size(); at += 2)
        upload.samples.append(qFromLittleEndian<qint16>(wav.constData() + at));
    upload.ok = true;
    return upload;
}

int SpeechUpload::peak() const
{
    int peak = 0;
    // Widened to int first, as -32768 has no positive 16-bit counterpart; the peak thus runs from
    // 0, also for no samples, to 32768.
    for (const qint16 sample : samples)
        peak = std::max(peak, std::abs(int(sample)));
    return peak;
}
