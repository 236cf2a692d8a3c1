#include "Public/Net/RequestEnvelope.h"

RequestEnvelope::RequestEnvelope(const QString &tag)
    : m_tag(tag)
{
}

RequestEnvelope &RequestEnvelope::add(const QString &name, const QString &value)
{
    m_fields += u'<' + name + u'>' + escape(value) + u"</" + name + u'>';
    return *this;
}

RequestEnvelope &RequestEnvelope::add(const QString &name, int value)
{
    return add(name, QString::number(value));
}

RequestEnvelope &RequestEnvelope::add(const QString &name, qint64 value)
{
    return add(name, QString::number(value));
}

QString RequestEnvelope::toString() const
{
    return u'<' + m_tag + u'>' + m_fields + u"</" + m_tag + u'>';
}

QString RequestEnvelope::escape(const QString &value)
{
    QString out;
    out.reserve(value.size());
    const qsizetype size = value.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = value.at(i);
        const char16_t code = c.unicode();
        if (c.isHighSurrogate()) {
            if (i + 1 < size && value.at(i + 1).isLowSurrogate()) {
                out += c;
                out += value.at(++i);
            }
            continue;
        }
        if (c.isLowSurrogate())
            continue;
        switch (code) {
        case u'&': out += u"&amp;"; continue;
        case u'<': out += u"&lt;"; continue;
        case u'>': out += u"&gt;"; continue;
        case u'\t':
        case u'\n':
        case u'\r': out += c; continue;
        default: break;
        }
        if (code < 0x20 || code == 0xFFFE || code == 0xFFFF)
            continue;
        out += c;
    }
    return out;
}
