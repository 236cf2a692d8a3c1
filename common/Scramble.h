#pragma once

#include <QByteArray>
#include <QString>

// The reversible character rotation of the service's wire format, over the
// printable codes 33 to 126, and the filler characters mixed into bodies.
namespace Scramble {

// Base64 of the UTF-8 text, each character rotated by the shift.
QString encode(const QString &text, int shift);
// Undoes encode(); empty with ok false when the text is not such a body.
QString decode(const QString &scrambled, int shift, bool *ok = nullptr);
QString rotate(const QString &text, int shift);
QString unrotate(const QString &text, int shift);
// count characters drawn uniformly from the alphabet.
QString filler(const QString &alphabet, int count);
// Body of a request: 13 filler characters after the 8th character.
QString wrapRequest(const QString &text, int shift, const QString &alphabet);
// Body of a reply: 7 filler characters after the 7th character.
QString wrapReply(const QString &text, int shift, const QString &alphabet);
// Removes count characters after the first keep ones; ok false when too short.
QString removeFiller(const QString &body, int keep, int count, bool *ok = nullptr);

// The byte-level reply path, for large replies: the body with its 7 filler
// characters after the 7th, unscrambled into checked UTF-8 bytes. Empty with
// ok false when the body is not such a reply.
QByteArray decodeReplyBody(const QByteArray &body, int shift, bool *ok = nullptr);

} // namespace Scramble
