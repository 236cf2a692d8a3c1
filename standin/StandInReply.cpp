/*
 * Builds descriptions of replies; nothing is sent here. Each factory starts from the defaults,
 * sets the kind and fills only the fields that kind uses. delayed() and withStatus() return
 * changed copies, so they can be chained in either order and one reply can serve as the base for
 * several.
 */
#include "standin/StandInReply.h"

StandInReply::StandInReply() = default;

StandInReply StandInReply::xml(const QString &replyXml)
{
    StandInReply reply;
    reply.m_kind = Kind::Xml;
    reply.m_xml = replyXml;
    reply.m_contentType = QByteArrayLiteral("text/html; charset=utf-8");
    return reply;
}

StandInReply StandInReply::success(const QString &fieldsXml)
{
    // The fields go in unescaped, so the caller must pass well-formed XML with its text already
    // escaped.
    return xml(QStringLiteral("<root><success>1</success>") + fieldsXml + QStringLiteral("</root>"));
}

StandInReply StandInReply::refused(const QString &message)
{
    // Escaped so that a message such as "a<b" becomes "a&lt;b" and does not break the XML.
    return xml(QStringLiteral("<root><success>0</success><msg>") + message.toHtmlEscaped()
               + QStringLiteral("</msg></root>"));
}

StandInReply StandInReply::signedInElsewhere()
{
    return xml(QStringLiteral("<root><success>-1</success></root>"));
}

StandInReply StandInReply::garbage()
{
    StandInReply reply;
    reply.m_kind = Kind::Garbage;
    // The spaces and markup are outside Base64 whatever the shift, so this
    // never unscrambles by accident.
    reply.m_body = QByteArrayLiteral("<html><body>Internal error, please retry later</body></html>");
    reply.m_contentType = QByteArrayLiteral("text/html; charset=utf-8");
    return reply;
}

StandInReply StandInReply::raw(const QByteArray &body, const QByteArray &contentType)
{
    StandInReply reply;
    reply.m_kind = Kind::Raw;
    reply.m_body = body;
    reply.m_contentType = contentType;
    return reply;
}

StandInReply StandInReply::neverAnswer()
{
    StandInReply reply;
    reply.m_kind = Kind::NeverAnswer;
    return reply;
}

StandInReply StandInReply::dropConnection()
{
    StandInReply reply;
    reply.m_kind = Kind::DropConnection;
    return reply;
}

StandInReply StandInReply::streamed(const QByteArray &prefix, const QByteArray &unit, qint64 size,
                                    bool declareLength, const QByteArray &contentType)
{
    StandInReply reply;
    reply.m_kind = Kind::Streamed;
    reply.m_body = prefix;
    // An empty unit would add no bytes, and the body could not grow to its size.
    reply.m_unit = unit.isEmpty() ? QByteArrayLiteral(" ") : unit;
    // The size is never less than the prefix: a prefix of 10 bytes with a size of 4 gives 10.
    reply.m_size = qMax(size, qint64(prefix.size()));
    reply.m_declareLength = declareLength;
    reply.m_contentType = contentType;
    return reply;
}

StandInReply StandInReply::delayed(int ms) const
{
    StandInReply reply = *this;
    // A second call replaces the delay and does not add to it; a negative one counts as 0.
    reply.m_delayMs = qMax(0, ms);
    return reply;
}

StandInReply StandInReply::withStatus(int status) const
{
    StandInReply copy = *this;
    copy.m_status = status;
    return copy;
}
