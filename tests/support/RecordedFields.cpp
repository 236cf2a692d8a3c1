#include "support/RecordedFields.h"

#include "standin/RecordedRequest.h"

#include <QDomDocument>
#include <QDomElement>

namespace TestSupport {

QString field(const Fields &fields, const QString &name)
{
    for (const auto &pair : fields) {
        if (pair.first == name)
            return pair.second;
    }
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
    if (!document.setContent(request.rawXml))
        return {};
    QList<Fields> found;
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
    for (const Fields &item : groups(request, QStringLiteral("item")))
        items.append({field(item, "topicid"), field(item, "selpass").toInt(), field(item, "docnt").toInt(),
                      field(item, "wrongcnt").toInt()});
    return items;
}

} // namespace TestSupport
