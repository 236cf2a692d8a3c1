// Feeds arbitrary bytes through the reply path: remove filler, unscramble,
// decode, parse and read the envelope. The first byte picks the mode:
//   0 the rest is the raw body off the wire;
//   1 the rest is reply XML, wrapped as a well-formed scrambled body, so the
//     parser is reached with arbitrary XML;
//   2 the rest is a program that writes hostile XML (deep nesting, entities,
//     long text), read both plain and wrapped.
#include "FuzzSupport.h"
#include "Public/Net/ReplyEnvelope.h"
#include "common/Scramble.h"
#include "common/Settings.h"

namespace {

void read(const ReplyEnvelope &reply)
{
    qsizetype sink = int(reply.status());
    if (!reply.isNull()) {
        sink += reply.number(QStringLiteral("todaytime"));
        sink += reply.text(QStringLiteral("msg")).size();
        sink += reply.has(QStringLiteral("session"));
        for (const QDomElement &item : reply.items()) {
            sink += item.text().size();
            sink += ReplyEnvelope::numberOf(item, QStringLiteral("id"));
            sink += ReplyEnvelope::childrenOf(item, QStringLiteral("item")).size();
        }
    }
    FuzzSupport::keep(sink);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const Settings settings;
    const QByteArray rest(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    switch (data[0] % 3) {
    case 0:
        read(ReplyEnvelope::fromBody(rest, settings.scrambleShift));
        break;
    case 1: {
        const QString xml = QString::fromUtf8(rest);
        read(ReplyEnvelope::fromBody(Scramble::wrapReply(xml, settings.scrambleShift, settings.fillerAlphabet).toLatin1(),
                                     settings.scrambleShift));
        break;
    }
    default: {
        const QByteArray xml = FuzzSupport::hostileXml(data + 1, size - 1);
        read(ReplyEnvelope::fromXml(xml));
        const QString text = QString::fromUtf8(xml);
        read(ReplyEnvelope::fromBody(Scramble::wrapReply(text, settings.scrambleShift, settings.fillerAlphabet).toLatin1(),
                                     settings.scrambleShift));
        break;
    }
    }
    return 0;
}
