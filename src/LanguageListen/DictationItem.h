#pragma once

#include <QDomElement>
#include <QList>
#include <QString>
#include <QStringList>

// One dictation item of a reply (a lesson's or custom list's words, the
// wrong-word book, a run batch), read the same way by every loader.
struct DictationItem
{
    int topicid = 0;
    int sys = 0; // with topicid the item's identity
    QString word; // the target character
    QString ciyu; // the phrase that holds it
    QString pinyin;      // reading of the target, before the first bar
    QString pinyinOther; // readings of the other characters, comma-separated
    int pass = 0;
    // One value per character of the phrase: 0 not written, 1 right, 2 wrong
    // or to be written again. Kept as the server sent it, so its length may
    // differ from the phrase's; readers check the bounds.
    QList<int> passResult;

    static DictationItem read(const QDomElement &item);

    // The characters of a text, one entry per code point, so a character
    // outside the basic plane counts once.
    static QStringList characters(const QString &text);
    // Splits a reply's reading at its first bar into target and others;
    // a reading without a bar is the target's alone.
    static void splitPinyin(const QString &wire, QString *target, QString *others);
    // The reading of each character of the phrase: every occurrence of the
    // target takes the target's reading, every other character the next of
    // the other readings (empty when they run out).
    static QStringList readings(const QString &word, const QString &phrase, const QString &pinyin,
                                const QString &pinyinOther);
    // A per-character record read from its wire form; an empty one gives
    // one 0 per character of the phrase.
    static QList<int> readPassResult(const QString &cyrecord, const QString &phrase);
    // An id for an item appended to a list before the server has given it
    // one: below zero, where no server id lies, and never given twice, so
    // no other add or take-over in flight can be taken for it.
    static int nextProvisionalId();
};
