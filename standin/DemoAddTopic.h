#pragma once

#include <QDomElement>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The new items of a user.DX_AddTopic request as the demo stores them in a
// custom list, read from its `item` elements in order. The word items
// (exercise types 7 and 9) come as the word and its example sentence: the
// sentence is stored with its word blanked out, and a word sent without a
// sentence (ciyu equal to the word) is stored with an empty ciyu, which is
// how the words drill tells the two kinds apart.
namespace DemoAddTopic {

// What one request may carry.
constexpr int MaxItems = 100;
constexpr int MaxText = 200;
inline const QString Blank = QStringLiteral("（﹍﹍）");

struct NewItem
{
    QString word;
    QString ciyu;
    QString pinyin;
    QStringList options; // option1 to option3, empty ones kept
};

// Null when the request holds no item, more than MaxItems, or a text longer
// than MaxText; the request is then refused whole.
std::optional<QList<NewItem>> readItems(const QDomElement &request, int exerciseType);

} // namespace DemoAddTopic
