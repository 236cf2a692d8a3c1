/*
 * Turns words into character boxes, reading rows and the reading text of an item. FunCharacters
 * sets the character positions the other functions index by. FunPinyinRows names one place per
 * repeated character, and FunChoosePinyin carries the choice made there to the character's other
 * places in that word.
 */
#include "LanguageListen/Ass/WordPicking.h"

#include <algorithm>

WordPicking::Box WordPicking::FunBox(int characters, int k)
{
    struct Size
    {
        double width, height, first, step;
    };
    // By the word's length: 1 to 4, then 5, 6, 7 and 8 characters.
    static constexpr Size Sizes[] = {
        {90, 100, 70, 90}, {81, 90, 65.5, 85.5}, {67.5, 75, 58.75, 71.25}, {58.5, 65, 54.25, 61.75}, {54, 60, 52, 57},
    };
    // Words under 4 characters use the first size and words over 8 the last. For 6 characters the
    // third size applies, so box 2 starts at 58.75 + 71.25 * 2 = 201.25.
    const Size &size = Sizes[std::clamp(characters, 4, MaxBoxes) - 4];
    return {size.first + size.step * k, size.width, size.height};
}

QStringList WordPicking::FunCharacters(const QString &word)
{
    QStringList characters;
    for (qsizetype i = 0; i < word.size(); ++i) {
        // A surrogate pair is kept together as one text; a lone surrogate becomes a text of its
        // own.
        const bool pair = word.at(i).isHighSurrogate() && i + 1 < word.size() && word.at(i + 1).isLowSurrogate();
        characters << word.mid(i, pair ? 2 : 1);
        if (pair)
            ++i;
    }
    return characters;
}

QList<WordPicking::PinyinRow> WordPicking::FunPinyinRows(const QList<QStringList> &words,
                                                         const QList<QList<int>> &readingNums)
{
    QList<PinyinRow> rows;
    for (int w = 0; w < words.size(); ++w) {
        const QStringList &characters = words.at(w);
        for (int c = 0; c < characters.size(); ++c) {
            if (readingNums.value(w).value(c) < 2)
                continue;
            if (characters.indexOf(characters.at(c)) < c)
                continue; // has its row already
            rows.append({w, c});
        }
    }
    return rows;
}

double WordPicking::FunRowHeight(int readings)
{
    const int offered = std::min(readings, MaxReadings);
    // The integer division matters: 2 readings give 1 / 2 = 0 and 100, while 3 and 4 both give 1
    // and 160.
    return (offered - 1) / 2 * 60 + 100;
}

void WordPicking::FunChoosePinyin(QList<QList<int>> &chosen, const QList<QStringList> &words, const PinyinRow &row,
                                  int reading)
{
    if (row.word < 0 || row.word >= words.size() || row.word >= chosen.size())
        return;
    const QStringList &characters = words.at(row.word);
    const QString character = characters.value(row.character);
    QList<int> &choices = chosen[row.word];
    for (int c = 0; c < characters.size() && c < choices.size(); ++c) {
        if (characters.at(c) == character)
            choices[c] = reading;
    }
}

QString WordPicking::FunReadingText(const QStringList &readings, int target)
{
    if (readings.size() <= 1)
        return readings.value(0);
    QStringList others;
    for (int c = 0; c < readings.size(); ++c) {
        if (c != target)
            others << readings.at(c);
    }
    // Readings a, b, c with target 1 give "b|a,c".
    return readings.value(target) + QLatin1Char('|') + others.join(QLatin1Char(','));
}
