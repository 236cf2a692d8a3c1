/*
 * Turns a recorded request into plain lists that a test can compare whole. The name/value pairs in
 * request.fields are used as they stand, in their order, while groups() parses request.rawXml
 * again to keep the children of each repeated element together. uploadedItems() builds on groups()
 * and field(), and checkOneMissed() asserts on the list that gives.
 */
#include "support/RecordedFields.h"

#include "standin/RecordedRequest.h"

#include <QDomDocument>
#include <QDomElement>
#include <QTest>

namespace TestSupport {

QString field(const Fields &fields, const QString &name)
{
    for (const auto &pair : fields) {
        if (pair.first == name)
            return pair.second;
    }
    // A field that is there but empty gives an empty string, so the marker keeps absent and empty
    // apart.
    return QStringLiteral("<missing>");
}

QStringList fieldLines(const RecordedRequest &request)
{
    QStringList lines;
    for (const auto &field : request.fields)
        lines.append(field.first + u'=' + field.second);
    return lines;
}

Fields fieldsWithout(const RecordedRequest &request, const QString &group)
{
    Fields own;
    for (const auto &field : request.fields) {
        if (field.first != group)
            own.append(field);
    }
    return own;
}

QList<Fields> groups(const RecordedRequest &request, const QString &group)
{
    QDomDocument document;
    // Unreadable text gives the same empty list as a request without such elements.
    if (!document.setContent(request.rawXml))
        return {};
    QList<Fields> found;
    // Only direct children of the root element count; one of the same name nested deeper is not
    // found.
    for (QDomElement element = document.documentElement().firstChildElement(group); !element.isNull();
         element = element.nextSiblingElement(group)) {
        Fields fields;
        for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
            fields.append({child.tagName(), child.text()});
        found.append(fields);
    }
    return found;
}

QList<UploadedItem> uploadedItems(const RecordedRequest &request)
{
    QList<UploadedItem> items;
    // toInt() gives 0 for "<missing>" and for text that is no number, so the -1 defaults of
    // UploadedItem never come out of here.
    for (const Fields &item : groups(request, QStringLiteral("item")))
        items.append({field(item, "topicid"), field(item, "selpass").toInt(), field(item, "docnt").toInt(),
                      field(item, "wrongcnt").toInt()});
    return items;
}

void checkOneMissed(const QList<UploadedItem> &sent, int items, const QString &missed)
{
    // A failed QCOMPARE returns from this function, so with `items` at least 1 this check also
    // guards first() below.
    QCOMPARE(sent.size(), items);
    QCOMPARE(sent.first().topicid, missed);
    QCOMPARE(sent.first().docnt, 2);
    QCOMPARE(sent.first().wrongcnt, 1);
    QCOMPARE(sent.first().selpass, 0);
    for (int i = 1; i < sent.size(); ++i) {
        QCOMPARE(sent[i].docnt, 1);
        QCOMPARE(sent[i].wrongcnt, 0);
        QCOMPARE(sent[i].selpass, 1);
    }
}

} // namespace TestSupport
