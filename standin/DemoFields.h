#pragma once

#include "standin/StandInReply.h"

#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <QUrlQuery>

#include <optional>

// Readers of a request's fields and writers of a reply's, shared by the demo
// areas: numbers are read strictly, so a client that sends a blank, a sign
// or a fraction where the service wants digits is refused as the service
// refuses it.
namespace DemoFields {

// <name>value</name>, the value escaped.
QString element(const QString &name, const QString &value);
QString element(const QString &name, int value);

// Digits only, with a leading "-" when signed: no blank or fraction, and
// small enough for an int.
std::optional<int> strictNumber(const QString &text, bool signedValue = false);
// The text of the first child of that name; "" when there is none.
QString textOf(const QDomElement &parent, const QString &name);
// The strict number of the first child of that name; none when it is
// missing or not a number.
std::optional<int> numberOf(const QDomElement &parent, const QString &name, bool signedValue = false);
// A flag of the request: 0 or 1.
std::optional<int> flagOf(const QDomElement &parent, const QString &name);
// A query value of an upload address that must be the Base64 text of a
// decimal number; false, with id untouched, when it is missing or anything
// else.
bool readId(const QUrlQuery &query, const QString &name, qint64 &id);

// The root of the demo file at path, read into *document; null, with the
// warning "demo <rootTag> <path>: ...", when the file cannot be read, is not
// XML or has another root.
QDomElement readRoot(const QString &path, const QString &rootTag, QDomDocument *document);
// The same for a file of at most maxBytes, in two steps so a fuzzer can
// feed the second: the file's bytes (none, with the warning, when it cannot
// be read or is larger), then the root of such bytes read into *document.
std::optional<QByteArray> readCapped(const QString &path, const QString &rootTag, qint64 maxBytes);
QDomElement readRoot(const QByteArray &bytes, const QString &path, const QString &rootTag, qint64 maxBytes,
                     QDomDocument *document);
// A number attribute of a demo file: fallback when it is missing or empty,
// -1 when it is not a strict number.
int attributeNumber(const QDomElement &node, const char *name, int fallback = -1, bool signedValue = false);

// The refusals every area gives: no valid session, a field out of range.
StandInReply noSession();
StandInReply badValue();

} // namespace DemoFields
