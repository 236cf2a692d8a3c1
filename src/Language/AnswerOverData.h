#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

// What a Chinese drill hands to its report card when the card opens. Every
// per-item list is indexed 0 to examnum - 1 in the drill's item order.
struct AnswerOverData
{
    // Seconds used, whole; the homophone drill and its card call it usetime.
    int usertime = 0;
    int examnum = 0;
    QStringList examid;
    QStringList examsys;
    // The drill's own keys, each a per-item list under its key name, e.g.
    // "examdonum" (QList<int>) or "examanswer" (pictures or texts). Pictures
    // go in as they are: the card shows those very pictures.
    QVariantMap fields;
};
