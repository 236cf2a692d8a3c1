/*
 * Reads the item elements of a request into a list in one pass; the first limit that is broken
 * refuses the whole request, so a caller gets the full list or nothing.
 */
#include "standin/DemoAddTopic.h"

#include "standin/DemoFields.h"

namespace DemoAddTopic {

std::optional<QList<NewItem>> readItems(const QDomElement &request, int exerciseType)
{
    const bool words = exerciseType == 7 || exerciseType == 9;
    QList<NewItem> items;
    for (QDomElement node = request.firstChildElement(QStringLiteral("item")); !node.isNull();
         node = node.nextSiblingElement(QStringLiteral("item"))) {
        if (items.size() == MaxItems)
            return std::nullopt;
        NewItem item;
        item.word = DemoFields::textOf(node, QStringLiteral("word"));
        item.ciyu = DemoFields::textOf(node, QStringLiteral("ciyu"));
        item.pinyin = DemoFields::textOf(node, QStringLiteral("pinyin"));
        for (const char *option : {"option1", "option2", "option3"})
            item.options << DemoFields::textOf(node, QLatin1String(option));
        // The limit applies to the texts as sent: blanking a one-character word in a 200-character
        // sentence further down stores 203 characters.
        for (const QString *text : {&item.word, &item.ciyu, &item.pinyin, &item.options[0], &item.options[1],
                                    &item.options[2]}) {
            if (text->size() > MaxText)
                return std::nullopt;
        }
        if (words && !item.word.isEmpty()) {
            if (item.ciyu == item.word) {
                item.ciyu.clear();
            } else {
                // Only the first occurrence is blanked, and a sentence that lacks the word is kept
                // as it came.
                const qsizetype at = item.ciyu.indexOf(item.word);
                if (at >= 0)
                    item.ciyu.replace(at, item.word.size(), Blank);
            }
        }
        items << item;
    }
    if (items.isEmpty())
        return std::nullopt;
    return items;
}

} // namespace DemoAddTopic
