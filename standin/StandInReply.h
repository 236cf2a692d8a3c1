#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>

// What the stand-in service answers to one request. Xml replies go out
// scrambled like the real service's (7 filler characters after the 7th);
// raw() bytes go out as they are; streamed() bodies are made as the client
// takes them. Any reply can be held back with delayed().
class StandInReply
{
public:
    enum class Kind {
        Xml,            // scrambled reply XML
        Raw,            // bytes as given, with a content type
        Garbage,        // a body no client can unscramble
        NeverAnswer,    // keeps the connection open and never responds
        DropConnection, // closes the connection without a response
        Streamed,       // a long body made as it is sent
    };

    StandInReply();

    static StandInReply xml(const QString &replyXml);
    // <root><success>1</success>fieldsXml</root>
    static StandInReply success(const QString &fieldsXml = QString());
    // <root><success>0</success><msg>message</msg></root>, message escaped
    static StandInReply refused(const QString &message);
    // <root><success>-1</success></root>: the account is signed in elsewhere
    static StandInReply signedInElsewhere();
    static StandInReply garbage();
    static StandInReply raw(const QByteArray &body,
                            const QByteArray &contentType = QByteArrayLiteral("application/octet-stream"));
    static StandInReply neverAnswer();
    static StandInReply dropConnection();
    // A body of size bytes: prefix, then unit repeated. It is written only as
    // fast as the client reads, so a client that stops reading stops it.
    // With declareLength the header gives its length; without, the body ends
    // when the service closes the connection after the last byte.
    static StandInReply streamed(const QByteArray &prefix, const QByteArray &unit, qint64 size, bool declareLength,
                                 const QByteArray &contentType = QByteArrayLiteral("text/html; charset=utf-8"));

    // A copy that is sent (or, for DropConnection, dropped) ms milliseconds
    // after the request arrived, from a timer: the service keeps serving others.
    StandInReply delayed(int ms) const;
    // A copy answered with this HTTP status in place of 200 (Raw and Xml).
    StandInReply withStatus(int status) const;

    Kind kind() const { return m_kind; }
    QString replyXml() const { return m_xml; }
    QByteArray body() const { return m_body; }
    QByteArray contentType() const { return m_contentType; }
    int delayMs() const { return m_delayMs; }
    int status() const { return m_status; }
    QByteArray unit() const { return m_unit; }
    qint64 size() const { return m_size; }
    bool declaresLength() const { return m_declareLength; }

private:
    Kind m_kind = Kind::Xml;
    QString m_xml;
    QByteArray m_body;
    QByteArray m_contentType;
    int m_delayMs = 0;
    int m_status = 200;
    QByteArray m_unit;
    qint64 m_size = 0;
    bool m_declareLength = false;
};

Q_DECLARE_METATYPE(StandInReply)
