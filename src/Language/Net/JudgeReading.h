#pragma once

#include <QList>
#include <QString>

#include <optional>

class QDomDocument;

// The sentence judge's verdict on one recited line, read from its reply: one
// mark per character of the line, in the line's order. A reply that leaves a
// character unjudged gives no reading at all, so an unfinished or empty
// answer can never pass a line.
struct JudgeReading
{
    // Per character of the line: true where it was recited right.
    QList<bool> right;

    // Every character recited right.
    bool lineRight() const;

    // The first `characters` item children of the root, each holding a
    // score of 0 (wrong) or 1 to 3 (right); items past those are ignored.
    // Nothing when the reply has fewer items, or one of those scores is
    // missing or not a whole number from 0 to 3.
    static std::optional<JudgeReading> fromReply(const QDomDocument &reply, qsizetype characters);

    // Characters as the judge counts them: code points, not UTF-16 units.
    static qsizetype characterCount(const QString &line);
};
