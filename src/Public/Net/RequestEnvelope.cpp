#include "Public/Net/RequestEnvelope.h"

#include "Public/Ass/Ass_Xml.h"

RequestEnvelope::RequestEnvelope(const QString &tag)
    : m_tag(tag)
{
}

RequestEnvelope &RequestEnvelope::add(const QString &name, const QString &value)
{
    m_fields += Ass_Xml::FunElement(name, value);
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

