/*
 * Turns a reply body into a status and a set of lenient field reads. fromBody() trims and
 * unscrambles the bytes and hands the XML to fromXml(), which keeps the root element and derives
 * the status from success. The member reads are the static ones applied to that root, so fields of
 * the reply and fields of an item follow the same rules.
 */
#include "Public/Net/ReplyEnvelope.h"

#include "Public/Ass/Ass_Xml.h"
#include "common/Scramble.h"

#include <cmath>
#include <limits>

namespace {

// Whole number of a reply value: "12", " 12 ", "12.7" (cut to 12), "-1".
int wholeNumber(const QString &text, bool *ok)
{
    bool parsed = false;
    const double value = text.trimmed().toDouble(&parsed);
    if (!parsed || !std::isfinite(value) || value >= double(std::numeric_limits<int>::max()) + 1.0
        || value <= double(std::numeric_limits<int>::min()) - 1.0) {
        if (ok)
            *ok = false;
        return 0;
    }
    if (ok)
        *ok = true;
    return int(std::trunc(value));
}

} // namespace

ReplyEnvelope ReplyEnvelope::fromBody(const QByteArray &body, int shift)
{
    // A trailing line break from the service's page is not part of the reply.
    qsizetype end = body.size();
    // Cuts any run of line breaks and spaces at the end, such as "\r\n"; those inside the body
    // stay.
    while (end > 0 && (body.at(end - 1) == '\n' || body.at(end - 1) == '\r' || body.at(end - 1) == ' '))
        --end;
    bool ok = false;
    const QByteArray xml = Scramble::decodeReplyBody(end == body.size() ? body : body.left(end), shift, &ok);
    if (!ok)
        return {};
    return fromXml(xml);
}

ReplyEnvelope ReplyEnvelope::fromXml(const QByteArray &utf8Xml)
{
    ReplyEnvelope reply;
    reply.m_document = Ass_Xml::FunRead(utf8Xml);
    reply.m_root = reply.m_document.documentElement();
    // Each early return leaves the status at its initial Unreadable.
    if (reply.m_root.isNull())
        return reply;

    const QDomElement success = reply.m_root.firstChildElement(QStringLiteral("success"));
    if (success.isNull())
        return reply;
    bool parsed = false;
    const double value = success.text().trimmed().toDouble(&parsed);
    if (!parsed)
        return reply;
    // Compared as a double without truncation: "1.0" counts as 1, but 0.5 or 2 matches no case and
    // stays Unreadable, although the root is set and its fields can still be read.
    if (value == 1)
        reply.m_status = Status::Done;
    else if (value == 0)
        reply.m_status = Status::Refused;
    else if (value == -1)
        reply.m_status = Status::SignedInElsewhere;
    return reply;
}

bool ReplyEnvelope::has(const QString &name) const
{
    // True for an element that is present but empty, which text() can't tell from a missing one.
    return !m_root.firstChildElement(name).isNull();
}

QString ReplyEnvelope::text(const QString &name) const
{
    return textOf(m_root, name);
}

int ReplyEnvelope::number(const QString &name, bool *ok) const
{
    return numberOf(m_root, name, ok);
}

QList<QDomElement> ReplyEnvelope::items() const
{
    return childrenOf(m_root, QStringLiteral("item"));
}

QString ReplyEnvelope::textOf(const QDomElement &parent, const QString &name)
{
    // A null parent has no children and a null element has empty text, so this also works on a
    // default-constructed reply.
    return parent.firstChildElement(name).text();
}

int ReplyEnvelope::numberOf(const QDomElement &parent, const QString &name, bool *ok)
{
    const QDomElement element = parent.firstChildElement(name);
    if (element.isNull()) {
        if (ok)
            *ok = false;
        return 0;
    }
    return wholeNumber(element.text(), ok);
}

QList<QDomElement> ReplyEnvelope::childrenOf(const QDomElement &parent, const QString &name)
{
    QList<QDomElement> list;
    // Only direct children of that name are collected; other elements between them are skipped.
    for (QDomElement child = parent.firstChildElement(name); !child.isNull(); child = child.nextSiblingElement(name))
        list.append(child);
    return list;
}
