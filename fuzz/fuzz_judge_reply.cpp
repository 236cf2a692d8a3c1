// The sentence judge's reply, read as the client reads it: parsed by the one
// XML reader, then walked for one score per character of the line. The
// first byte is the line's length in characters; the rest is the body.
// A reading, when there is one, must mark every character and no more.
#include "FuzzSupport.h"

#include "Language/Net/JudgeReading.h"
#include "Public/Ass/Ass_Xml.h"

#include <QDomDocument>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const qsizetype characters = data[0];
    const QByteArray body(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const QDomDocument reply = Ass_Xml::FunRead(body);
    const std::optional<JudgeReading> reading = JudgeReading::fromReply(reply, characters);
    if (reading && reading->right.size() != characters) {
        fprintf(stderr, "%lld marks for %lld characters\n", static_cast<long long>(reading->right.size()),
                static_cast<long long>(characters));
        std::abort();
    }
    if (reply.isNull() && reading) {
        fprintf(stderr, "a reading from a reply that did not parse\n");
        std::abort();
    }
    return 0;
}
