// The stand-in's reader of a voice note: the query up to the first newline,
// then the body, a zlib stream of a WAV file. What it accepts must be the
// 44.1 kHz mono file it claims, within its cap, with ids that are numbers.
#include "FuzzSupport.h"

#include "standin/VoiceUpload.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype cut = input.indexOf('\n');
    const QByteArray query = cut < 0 ? input : input.left(cut);
    const QByteArray body = cut < 0 ? QByteArray() : input.mid(cut + 1);
    const VoiceUpload upload = VoiceUpload::read(query, body);
    const SpeechUpload &recording = upload.recording;
    if (upload.ok
        && (recording.wav.size() > VoiceUpload::MaxWavBytes || recording.wav.size() != 44 + 2 * recording.samples.size()
            || recording.sampleRate != VoiceUpload::SampleRate || recording.channels != 1 || upload.userId < 0
            || upload.imgId < 0 || !upload.problem.isEmpty())) {
        fprintf(stderr, "accepted voice note breaks its own checks\n");
        std::abort();
    }
    if (!upload.ok && upload.problem.isEmpty()) {
        fprintf(stderr, "refused voice note without a reason\n");
        std::abort();
    }
    return 0;
}
