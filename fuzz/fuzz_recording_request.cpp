// The stand-in's reader of a request to the word recordings and text to
// speech: the path, still encoded, and the query as they came. What it lets
// through is one segment's name or one bounded text, never a path elsewhere.
#include "FuzzSupport.h"

#include "standin/RecordingRequest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The first line is the path, the rest the query.
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype newline = input.indexOf('\n');
    const QString path = QString::fromLatin1(newline < 0 ? input : input.left(newline));
    const QByteArray query = newline < 0 ? QByteArray() : input.mid(newline + 1);
    const RecordingRequest request = RecordingRequest::read("GET", path, query);
    switch (request.kind) {
    case RecordingRequest::Kind::Recording:
        if (request.name.isEmpty() || request.name.contains(QLatin1Char('/')) || request.name.contains(QLatin1Char('\\'))
            || request.name.contains(QChar(0)) || !path.startsWith(request.folder)) {
            fprintf(stderr, "recording name reaches past its folder\n");
            std::abort();
        }
        break;
    case RecordingRequest::Kind::Speech:
        if (request.text.isEmpty() || request.text.size() > RecordingRequest::MaxTextLength
            || request.text != request.text.simplified()) {
            fprintf(stderr, "text to speech outside its bounds\n");
            std::abort();
        }
        break;
    case RecordingRequest::Kind::Refused:
        if (request.status < 400 || request.problem.isEmpty()) {
            fprintf(stderr, "refusal without a status or reason\n");
            std::abort();
        }
        break;
    }
    return 0;
}
