#pragma once

#include <QByteArray>
#include <QString>

class StandInReply;

// The stand-in's sentence judge. It cannot hear, so it scores by position:
// each character of ju1 gets 3 where ju2 has the same character at the same
// place and 0 where it differs or ju2 has ended, one item per character of
// ju1, in the XML reply form the client reads.
namespace SentenceJudge {

// The reply to the raw query of a GET, as a web server decodes it: values
// split at "&" and "=", "+" read as a space, then percent-decoded as UTF-8.
StandInReply answer(const QByteArray &rawQuery);

// <root><item><score>3</score></item>...</root>, one item per code point of line.
QByteArray reply(const QString &line, const QString &recognised);

// The value of key in a raw query, decoded as answer() decodes it; empty
// when absent.
QString formValue(const QByteArray &rawQuery, const QByteArray &key);

} // namespace SentenceJudge
