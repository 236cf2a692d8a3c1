// The stand-in's reader of a speech upload: a zlib stream of a WAV file.
// What it accepts must be the 16 kHz mono file it claims, within its cap.
#include "FuzzSupport.h"

#include "standin/SpeechUpload.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const SpeechUpload upload
        = SpeechUpload::read(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (upload.ok
        && (upload.wav.size() > SpeechUpload::MaxWavBytes || upload.wav.size() != 44 + 2 * upload.samples.size()
            || upload.sampleRate != 16000 || upload.channels != 1 || !upload.problem.isEmpty())) {
        fprintf(stderr, "accepted upload breaks its own checks\n");
        std::abort();
    }
    if (!upload.ok && upload.problem.isEmpty()) {
        fprintf(stderr, "refused upload without a reason\n");
        std::abort();
    }
    return 0;
}
