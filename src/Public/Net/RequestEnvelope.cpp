/*
 * Assembles request text by appending finished child elements to m_fields and wrapping them in the
 * tag only in toString(). Each add returns the envelope itself, so calls can be chained on a
 * temporary.
 */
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

RequestEnvelope &RequestEnvelope::addGroup(const QString &name, const QList<std::pair<QString, QString>> &children)
{
    QString inner;
    for (const auto &[child, value] : children)
        inner += Ass_Xml::FunElement(child, value);
    // Only the child values pass through FunElement(); the group name goes in as it stands, so it
    // has to be a valid element name.
    m_fields += u'<' + name + u'>' + inner + u"</" + name + u'>';
    return *this;
}

QString RequestEnvelope::toString() const
{
    // Builds a new string and leaves the fields alone, so more can be added afterwards.
    return u'<' + m_tag + u'>' + m_fields + u"</" + m_tag + u'>';
}

