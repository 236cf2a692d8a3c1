/*
 * Turns the sentence judge's XML reply into one right-or-wrong mark per character, refusing the
 * whole reply when a needed score is missing or out of range.
 */
#include "Language/Net/JudgeReading.h"

#include <QDomDocument>
#include <QDomElement>

#include <algorithm>

bool JudgeReading::lineRight() const
{
    // An empty list would count as right; fromReply() never returns one, as it refuses a count of
    // 0 or less.
    return std::all_of(right.cbegin(), right.cend(), [](bool mark) { return mark; });
}

std::optional<JudgeReading> JudgeReading::fromReply(const QDomDocument &reply, qsizetype characters)
{
    if (characters <= 0)
        return std::nullopt;
    JudgeReading reading;
    reading.right.reserve(characters);
    const QString itemName = QStringLiteral("item");
    const QString scoreName = QStringLiteral("score");
    QDomElement item = reply.documentElement().firstChildElement(itemName);
    for (; !item.isNull() && reading.right.size() < characters; item = item.nextSiblingElement(itemName)) {
        bool ok = false;
        const int score = item.firstChildElement(scoreName).text().trimmed().toInt(&ok);
        // A missing score reads as empty text, which fails toInt() and ends here too.
        if (!ok || score < 0 || score > 3)
            return std::nullopt;
        reading.right.append(score != 0);
    }
    if (reading.right.size() < characters)
        return std::nullopt;
    return reading;
}

qsizetype JudgeReading::characterCount(const QString &line)
{
    // A character outside the basic plane takes two QChars but counts once.
    return line.toUcs4().size();
}
