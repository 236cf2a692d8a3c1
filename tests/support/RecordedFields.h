#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

struct RecordedRequest;

// Readers of what the stand-in service recorded, for asserting the exact
// request on the wire.
namespace TestSupport {

using Fields = QList<QPair<QString, QString>>;

// The value of the first field of that name; "<missing>" when absent.
QString field(const Fields &fields, const QString &name);
// "name=value" of each field of the request, in wire order.
QStringList fieldLines(const RecordedRequest &request);
// The fields of the request other than its `group` elements, in wire order.
Fields fieldsWithout(const RecordedRequest &request, const QString &group);
// The children of each `group` element of the request ("item", ...), in wire
// order; empty when the request text is unreadable.
QList<Fields> groups(const RecordedRequest &request, const QString &group);

// One topic of a study upload, as the service reads it; a missing number
// reads 0.
struct UploadedItem
{
    QString topicid;
    int selpass = -1, docnt = -1, wrongcnt = -1;
};
// The "item" groups of a study upload, in wire order.
QList<UploadedItem> uploadedItems(const RecordedRequest &request);
// Checks an upload of `items` topics where `missed` leads, shown twice and
// wrong once so not passed, and every other topic was right at its first
// showing; a caller that goes on checks QTest::currentTestFailed().
void checkOneMissed(const QList<UploadedItem> &sent, int items, const QString &missed);

} // namespace TestSupport
