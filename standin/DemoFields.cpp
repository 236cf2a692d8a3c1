/*
 * Turns request, query and demo-file text into values and builds reply elements. Failure shows as
 * an empty optional, a null element or false, so callers must test the result. numberOf() and
 * flagOf() narrow strictNumber(), and attributeNumber() applies it to attributes. One readRoot()
 * opens and parses a file at once; the other parses bytes that readCapped() has already bounded.
 * No state is kept between calls.
 */
#include "standin/DemoFields.h"

#include <QDebug>
#include <QFile>
#include <QStringView>

namespace DemoFields {

QString element(const QString &name, const QString &value)
{
    // The two-argument arg() fills both places in one pass, so a "%1" inside the value stays as it
    // is. Only the value is escaped; the name must already be a valid tag name.
    return QStringLiteral("<%1>%2</%1>").arg(name, value.toHtmlEscaped());
}

QString element(const QString &name, int value)
{
    return element(name, QString::number(value));
}

std::optional<int> strictNumber(const QString &text, bool signedValue)
{
    // The sign is cut off before the checks, so a lone "-" leaves no digits and is refused.
    const QStringView digits = signedValue && text.startsWith(QLatin1Char('-')) ? QStringView(text).mid(1)
                                                                                 : QStringView(text);
    // Nine digits reach at most 999999999, below the int limit of 2147483647, so toInt() cannot
    // overflow. Leading zeros count as digits.
    if (digits.isEmpty() || digits.size() > 9)
        return std::nullopt;
    for (const QChar c : digits) {
        // Compared with ASCII digits because QChar::isDigit() would also accept digits of other
        // scripts.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    return text.toInt();
}

QString textOf(const QDomElement &parent, const QString &name)
{
    return parent.firstChildElement(name).text();
}

std::optional<int> numberOf(const QDomElement &parent, const QString &name, bool signedValue)
{
    const QDomElement child = parent.firstChildElement(name);
    return child.isNull() ? std::nullopt : strictNumber(child.text(), signedValue);
}

std::optional<int> flagOf(const QDomElement &parent, const QString &name)
{
    // numberOf() reads unsigned here, so the value cannot be negative and the upper bound is
    // enough.
    const std::optional<int> value = numberOf(parent, name);
    return value && *value <= 1 ? value : std::nullopt;
}

QDomElement readRoot(const QString &path, const QString &rootTag, QDomDocument *document)
{
    auto fail = [&](const QString &why) {
        qWarning().noquote() << QStringLiteral("demo %1 %2: %3").arg(rootTag, path, why);
        return QDomElement();
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot be read"));
    QString error;
    if (!document->setContent(&file, &error))
        return fail(QStringLiteral("not XML: %1").arg(error));
    const QDomElement root = document->documentElement();
    if (root.tagName() != rootTag)
        return fail(QStringLiteral("no <%1> root").arg(rootTag));
    return root;
}

namespace {
void warnFile(const QString &rootTag, const QString &path, const QString &why)
{
    qWarning().noquote() << QStringLiteral("demo %1 %2: %3").arg(rootTag, path, why);
}
} // namespace

std::optional<QByteArray> readCapped(const QString &path, const QString &rootTag, qint64 maxBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        warnFile(rootTag, path, QStringLiteral("cannot be read"));
        return std::nullopt;
    }
    // Checked before reading, so an oversized file is not loaded into memory.
    if (file.size() > maxBytes) {
        warnFile(rootTag, path, QStringLiteral("larger than %1 bytes").arg(maxBytes));
        return std::nullopt;
    }
    // One byte more than allowed: if the file grew after the size check, the result exceeds
    // maxBytes and readRoot() refuses it.
    return file.read(maxBytes + 1);
}

QDomElement readRoot(const QByteArray &bytes, const QString &path, const QString &rootTag, qint64 maxBytes,
                     QDomDocument *document)
{
    auto fail = [&](const QString &why) {
        warnFile(rootTag, path, why);
        return QDomElement();
    };
    if (bytes.size() > maxBytes)
        return fail(QStringLiteral("larger than %1 bytes").arg(maxBytes));
    QString error;
    if (!document->setContent(bytes, &error))
        return fail(QStringLiteral("not XML: %1").arg(error));
    const QDomElement root = document->documentElement();
    if (root.tagName() != rootTag)
        return fail(QStringLiteral("no <%1> root").arg(rootTag));
    return root;
}

int attributeNumber(const QDomElement &node, const char *name, int fallback, bool signedValue)
{
    const QString text = node.attribute(QLatin1String(name));
    // Malformed text gives -1 and not the fallback: "12a" with fallback 5 is -1. With signedValue,
    // a genuine "-1" looks the same.
    return text.isEmpty() ? fallback : strictNumber(text, signedValue).value_or(-1);
}

StandInReply noSession()
{
    return StandInReply::refused(QStringLiteral("请重新登录"));
}

StandInReply badValue()
{
    return StandInReply::refused(QStringLiteral("参数错误"));
}

bool readId(const QUrlQuery &query, const QString &name, qint64 &id)
{
    if (!query.hasQueryItem(name))
        return false;
    // Characters outside Latin-1 become "?", which the strict Base64 decoding below refuses.
    const QByteArray text = query.queryItemValue(name, QUrl::FullyDecoded).toLatin1();
    // A decimal id takes at most 19 digits, 28 Base64 characters.
    if (text.isEmpty() || text.size() > 28)
        return false;
    const QByteArray::FromBase64Result decoded
        = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        return false;
    // toLongLong() alone would let a sign or surrounding blanks through. "MTI=" decodes to "12"
    // and passes.
    for (const char c : decoded.decoded) {
        if (c < '0' || c > '9')
            return false;
    }
    // Unpadded, 28 characters can hold 21 digits, so overflow is still possible here; id is
    // written only after a successful conversion.
    bool ok = false;
    const qint64 value = decoded.decoded.toLongLong(&ok);
    if (ok)
        id = value;
    return ok;
}

} // namespace DemoFields
