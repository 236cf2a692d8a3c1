// Feeds arbitrary bytes through the reply path: remove filler, unscramble,
// decode, parse and read the envelope. The first byte picks the mode: odd
// wraps the rest as a well-formed scrambled body so the parser is reached
// with arbitrary XML; even takes the rest as the raw body off the wire.
#include "Public/Net/ReplyEnvelope.h"
#include "common/Scramble.h"

#include <cstddef>
#include <cstdint>

namespace {
constexpr int Shift = 17;
const QString Filler = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789QWERTYUIOPASDFGHJKLZ");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const bool wrap = data[0] & 1;
    const QByteArray rest(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const QByteArray body = wrap ? Scramble::wrapReply(QString::fromUtf8(rest), Shift, Filler).toLatin1() : rest;

    const ReplyEnvelope reply = ReplyEnvelope::fromBody(body, Shift);
    int sink = int(reply.status());
    if (!reply.isNull()) {
        sink += reply.number(QStringLiteral("todaytime"));
        sink += int(reply.text(QStringLiteral("msg")).size());
        sink += reply.has(QStringLiteral("session"));
        for (const QDomElement &item : reply.items())
            sink += int(item.text().size());
    }
    // Keeps the reads from being optimised away.
    volatile int observed = sink;
    (void)observed;
    return 0;
}
