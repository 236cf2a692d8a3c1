/*
 * Turns text into a wire body in four steps: UTF-8, Base64, a rotation of the printable codes,
 * then random filler spliced in at a fixed offset. Reading runs them backwards, so the filler has
 * to come out before decode() sees the text, and both ends must agree on shift, offset and filler
 * length. decodeReplyBody() does the whole reverse path on bytes in one call. Both decoders answer
 * malformed input with an empty result and ok set to false.
 */
#include "common/Scramble.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QUtf8StringView>

namespace Scramble {

namespace {

constexpr char16_t FirstCode = 33;
constexpr char16_t LastCode = 126;
constexpr int CodeCount = LastCode - FirstCode + 1; // 94

bool isPrintable(char16_t code)
{
    return code >= FirstCode && code <= LastCode;
}

// One printable code moved by the shift, with wrap-around, and back.
constexpr char16_t rotated(char16_t code, int shift)
{
    // With shift 17, codes from 110 up wrap: 110 becomes 110 + 17 - 94 = 33, while 109 becomes
    // 126. The result stays printable for shifts from 0 to 94.
    return code >= LastCode + 1 - shift ? code + shift - CodeCount : code + shift;
}

constexpr char16_t unrotated(char16_t code, int shift)
{
    // Codes up to 32 + shift can only have come from a wrap. With shift 17, 33 goes back to 110
    // and 50 goes back to 33.
    return code <= FirstCode - 1 + shift ? code - shift + CodeCount : code - shift;
}

QString insertFiller(const QString &encoded, int keep, int count, const QString &alphabet)
{
    // One to three UTF-8 bytes encode to just 4 characters, fewer than either offset used below,
    // so the filler then follows the whole text.
    if (encoded.size() < keep)
        return encoded + filler(alphabet, count);
    return encoded.left(keep) + filler(alphabet, count) + encoded.mid(keep);
}

} // namespace

QString rotate(const QString &text, int shift)
{
    QString out = text;
    for (QChar &c : out) {
        const char16_t code = c.unicode();
        if (!isPrintable(code))
            continue;
        c = QChar(rotated(code, shift));
    }
    return out;
}

QString unrotate(const QString &text, int shift)
{
    QString out = text;
    for (QChar &c : out) {
        const char16_t code = c.unicode();
        if (!isPrintable(code))
            continue;
        c = QChar(unrotated(code, shift));
    }
    return out;
}

QString encode(const QString &text, int shift)
{
    return rotate(QString::fromLatin1(text.toUtf8().toBase64()), shift);
}

QString decode(const QString &scrambled, int shift, bool *ok)
{
    if (ok)
        *ok = false;
    const QString base64 = unrotate(scrambled, shift);
    // Qt accepts missing padding even in strict mode; encode() always pads.
    if (base64.size() % 4 != 0)
        return {};
    for (const QChar c : base64) {
        if (c.unicode() > 127)
            return {};
    }
    const auto bytes = QByteArray::fromBase64Encoding(
        base64.toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!bytes)
        return {};
    // Stateless makes a sequence cut off at the end count as an error instead of being held back
    // for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes.decoded);
    if (utf8.hasError())
        return {};
    if (ok)
        *ok = true;
    return text;
}

QString filler(const QString &alphabet, int count)
{
    QString out;
    if (alphabet.isEmpty() || count <= 0)
        return out;
    out.reserve(count);
    auto *random = QRandomGenerator::global();
    for (int i = 0; i < count; ++i)
        out.append(alphabet.at(random->bounded(int(alphabet.size()))));
    return out;
}

QString wrapRequest(const QString &text, int shift, const QString &alphabet)
{
    return insertFiller(encode(text, shift), 8, 13, alphabet);
}

QString wrapReply(const QString &text, int shift, const QString &alphabet)
{
    return insertFiller(encode(text, shift), 7, 7, alphabet);
}

QString removeFiller(const QString &body, int keep, int count, bool *ok)
{
    if (body.size() < keep + count) {
        if (ok)
            *ok = false;
        return {};
    }
    if (ok)
        *ok = true;
    return body.left(keep) + body.mid(keep + count);
}

QByteArray decodeReplyBody(const QByteArray &body, int shift, bool *ok)
{
    if (ok)
        *ok = false;
    constexpr int Keep = 7;
    constexpr int Count = 7;
    if (body.size() < Keep + Count)
        return {};
    const qsizetype size = body.size() - Count;
    // A 15-byte body leaves 8 characters and passes; a 14-byte one leaves 7 and is refused.
    if (size % 4 != 0)
        return {};

    // One table lookup per byte; anything outside the printable range maps to
    // a byte Base64 rejects.
    char table[256];
    for (int c = 0; c < 256; ++c)
        table[c] = isPrintable(char16_t(c)) ? char(unrotated(char16_t(c), shift)) : '!';
    QByteArray base64(size, Qt::Uninitialized);
    // Plain char may be signed, so bytes above 127 would index before the start of the table.
    const auto *in = reinterpret_cast<const unsigned char *>(body.constData());
    char *out = base64.data();
    for (qsizetype i = 0; i < Keep; ++i)
        out[i] = table[in[i]];
    // Reading jumps over the filler while writing stays contiguous: out[7] comes from in[14].
    for (qsizetype i = Keep; i < size; ++i)
        out[i] = table[in[i + Count]];

    auto decoded = QByteArray::fromBase64Encoding(
        std::move(base64), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return {};
    if (!QUtf8StringView(decoded.decoded).isValidUtf8())
        return {};
    if (ok)
        *ok = true;
    return std::move(decoded.decoded);
}

} // namespace Scramble
