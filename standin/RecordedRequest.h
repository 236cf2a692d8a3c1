#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QUrlQuery>

// One request as the stand-in service saw it. For the API address, tag and
// fields come from the unscrambled XML (tag empty when the body could not be
// read); for other paths they stay empty and the raw body tells what came.
struct RecordedRequest
{
    QString tag;                               // root element, e.g. "user.PCLogin"
    QList<QPair<QString, QString>> fields;     // child elements in document order, unescaped text
    QString rawXml;                            // the unscrambled text, empty when unreadable
    QByteArray rawBody;                        // exactly what came over the wire
    QString path;
    QByteArray rawPath;                        // the path exactly as it came, still encoded
    QByteArray method;                         // "GET", "POST", ...
    QUrlQuery query;
    QByteArray contentType;                    // the Content-Type header, as sent
    QByteArray rawQuery;                       // the query exactly as it came, still encoded
    QDateTime at;
};

Q_DECLARE_METATYPE(RecordedRequest)
