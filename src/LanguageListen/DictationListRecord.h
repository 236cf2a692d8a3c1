#pragma once

#include "LanguageListen/DictationItem.h"

#include <QDomElement>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

class Sound; // a loaded recording

// The cached words of one lesson or one custom word list, shared in place
// by the list screens, the edits, the uploads and the recording loaders.
// Item arrays all hold examnum entries, class arrays classexamnum; entry i
// of every item array is the same item. A custom list's record leaves the
// two address arrays and the class words empty.
struct DictationListRecord
{
    int examnum = 0;
    QList<int> examid;
    QStringList examword;
    QStringList exampinyin;
    QStringList exampinyinother;
    QStringList examwords;
    QList<int> exampass;
    QList<int> examsys;
    QList<QList<int>> exampassresult;
    QList<std::shared_ptr<Sound>> examwordsound;
    QList<int> examwordsoundsuccess;
    QList<std::shared_ptr<Sound>> examwordssound;
    QList<int> examwordssoundsuccess;

    // Lessons only.
    QList<QUrl> examwordsoundaddress;
    QList<QUrl> examwordssoundaddress;
    int classexamnum = 0;
    QList<int> classexamid;
    QStringList classexamword;
    QStringList classexamwords;
    QStringList classexampinyin;
    QStringList classexampinyinother;

    // A lesson's record from a user.DX_GetTx reply: its items with their
    // recording addresses, then the class words of every `cls` in order.
    static std::shared_ptr<DictationListRecord> lessonFromReply(const QDomElement &root);
    // A custom list's record: its items only.
    static std::shared_ptr<DictationListRecord> customFromReply(const QDomElement &root);

    // Appends an item with no recording loaded.
    void append(const DictationItem &item);
    // Index of the first item with that identity, -1 when none.
    int indexOf(int topicid, int sys) const;

    // Items taken out, with the places they held, so that a deletion the
    // server refused can put them back in their order.
    struct Taken
    {
        QList<int> places; // ascending
        std::shared_ptr<DictationListRecord> items;
    };
    // Takes out every item for which match(index) holds; the others keep
    // their order.
    Taken takeWhere(const std::function<bool(int)> &match);
    // Puts taken items back at their places.
    void putBack(const Taken &taken);

private:
    bool hasAddresses() const { return examwordsoundaddress.size() == examnum; }
    void copyEntry(const DictationListRecord &from, int index, int at);
    void removeEntry(int index);
};
