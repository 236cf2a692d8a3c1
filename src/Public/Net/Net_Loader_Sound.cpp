/*
 * Fetches a sound through MediaLoad under the settings' sound cap and checks the first bytes
 * before building a Sound from the body. A text address is percent-encoded and passed on to the
 * QUrl constructor, which is the one that starts the load.
 */
#include "Public/Net/Net_Loader_Sound.h"

#include "common/Settings.h"

#include <QByteArrayView>

Net_Loader_Sound::Net_Loader_Sound(const QString &address, Callback success, Callback failure, QObject *parent)
    : Net_Loader_Sound(QUrl::fromEncoded(encodeAddress(address), QUrl::StrictMode), std::move(success),
                       std::move(failure), parent)
{
}

Net_Loader_Sound::Net_Loader_Sound(const QUrl &url, Callback success, Callback failure, QObject *parent)
    : MediaLoad(std::move(success), std::move(failure), parent)
{
    start(url, Settings::current().soundMaxBytes);
}

QByteArray Net_Loader_Sound::encodeAddress(const QString &address)
{
    // "%" is not kept, so text that is already escaped is escaped again: "%20" becomes "%2520".
    static constexpr QByteArrayView Kept = ";/?:@&=+$,-_.!~*'()#";
    static constexpr char Hex[] = "0123456789ABCDEF";
    const QByteArray utf8 = address.toUtf8();
    QByteArray encoded;
    encoded.reserve(utf8.size() * 3);
    for (const char c : utf8) {
        // Unsigned, because a negative char would give a negative index into Hex below.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9')
            || Kept.contains(c)) {
            encoded += c;
        } else {
            // The two halves of the byte: "é" is C3 A9 in UTF-8 and becomes "%C3%A9".
            encoded += '%';
            encoded += Hex[byte >> 4];
            encoded += Hex[byte & 0xF];
        }
    }
    return encoded;
}

// FF FB passes (FB & 06 is 02), while FF F1 fails, its layer bits being 00.
bool Net_Loader_Sound::looksLikeMp3(const QByteArray &bytes)
{
    if (bytes.startsWith("ID3"))
        return true;
    // Frame sync: eleven set bits, then a layer that is not the reserved 00.
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF
        && (static_cast<unsigned char>(bytes[1]) & 0xE0) == 0xE0 && (static_cast<unsigned char>(bytes[1]) & 0x06) != 0;
}

bool Net_Loader_Sound::take(const QByteArray &body)
{
    if (!looksLikeMp3(body))
        return false;
    sound_Loader = Sound(body);
    return true;
}
