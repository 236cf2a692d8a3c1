#pragma once

#include <QList>
#include <QString>

#include <utility>

// The request text of one API request: an element named by the request tag
// with one child per field, in the order they are added, no declaration, no
// attributes, no whitespace. Every value is escaped on the way in, whatever
// its source, so a value stays one field.
class RequestEnvelope
{
public:
    explicit RequestEnvelope(const QString &tag);

    RequestEnvelope &add(const QString &name, const QString &value);
    RequestEnvelope &add(const QString &name, int value);
    RequestEnvelope &add(const QString &name, qint64 value);
    // One element holding one child per pair, in order: a repeated record
    // such as an upload's <item>.
    RequestEnvelope &addGroup(const QString &name, const QList<std::pair<QString, QString>> &children);

    QString toString() const;

private:
    QString m_tag;
    QString m_fields;
};
