#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QString>

// A parsed reply of the API address: one element whose own name is not read,
// holding `success`, an optional `todaytime` and the request's own fields and
// repeated `item` elements.
class ReplyEnvelope
{
public:
    enum class Status {
        Done,              // success 1
        Refused,           // success 0
        SignedInElsewhere, // success -1
        Unreadable,        // not a scrambled reply, not XML (or refused XML), or no valid success
    };

    ReplyEnvelope() = default;

    // The reply body as it came off the wire (7 filler characters after the
    // 7th, scrambled Base64 of UTF-8 XML).
    static ReplyEnvelope fromBody(const QByteArray &body, int shift);
    // Plain reply XML, read by Ass_Xml::FunRead: a DTD or nesting deeper
    // than Ass_Xml::MaxDepth makes it unreadable like any broken XML.
    static ReplyEnvelope fromXml(const QByteArray &utf8Xml);

    Status status() const { return m_status; }
    bool isNull() const { return m_root.isNull(); }
    QDomElement root() const { return m_root; }

    bool has(const QString &name) const;
    // Text of the first child element of that name; empty when there is none.
    QString text(const QString &name) const;
    // The same read as a whole number, a fraction cut off; 0 when missing or
    // not a number.
    int number(const QString &name, bool *ok = nullptr) const;
    // The repeated `item` children, in order.
    QList<QDomElement> items() const;

    // The same reads on the children of any element of the reply, such as
    // the fields of one repeated item.
    static QString textOf(const QDomElement &parent, const QString &name);
    static int numberOf(const QDomElement &parent, const QString &name, bool *ok = nullptr);
    static QList<QDomElement> childrenOf(const QDomElement &parent, const QString &name);

private:
    QDomDocument m_document;
    QDomElement m_root;
    Status m_status = Status::Unreadable;
};
