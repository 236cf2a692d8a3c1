#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The new items of one confirm of an item editor, parallel arrays indexed
// alike, in the order the items are stored. The editor keeps one record for
// its life; the host and the storing request work on that same record.
struct AddExamRecord
{
    int addexamnum = 0;
    QStringList addexamword;            // word
    QStringList addexamwords;           // ciyu
    QStringList addexampinyin;          // pinyin, "" where the type has none
    QList<int> addexamoptionsnum;
    QList<QStringList> addexamoptions;  // option1.. option3; later ones are not sent

    // Set by the storing controller just before it stores.
    std::function<void()> funsuccess;
    std::function<void()> funfailure;

    // Empties the rows, keeping the callbacks.
    void clearRows()
    {
        addexamnum = 0;
        addexamword.clear();
        addexamwords.clear();
        addexampinyin.clear();
        addexamoptionsnum.clear();
        addexamoptions.clear();
    }
    // Appends one row.
    void addRow(const QString &word, const QString &ciyu, const QString &pinyin, const QStringList &options = {})
    {
        addexamword << word;
        addexamwords << ciyu;
        addexampinyin << pinyin;
        addexamoptionsnum << int(options.size());
        addexamoptions << options;
        ++addexamnum;
    }
};
