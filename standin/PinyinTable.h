#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// Every character's readings, polyphones included, from Debian's pinyin
// table (golang-github-mozillazg-go-pinyin-dev's pinyin_dict.go: one line
// `0xCODE: "reading,reading",` per character), written as the service
// writes readings: an unmarked a is "ɑ" and every g is "ɡ".
class PinyinTable
{
public:
    // The measured table is under 1 MiB; a file past this is not that table.
    static constexpr qint64 MaxFileBytes = 4 * 1024 * 1024;

    static QString defaultPath();

    // False, with a warning, when the file cannot be read, is too large or
    // holds no readings.
    bool load(const QString &path);
    // Reads the table's text; lines that are not entries are passed over.
    void read(const QString &text);
    bool isEmpty() const { return m_readings.isEmpty(); }

    // The readings of one character (a code point), in the table's order;
    // none for a character the table lacks.
    QStringList readings(char32_t character) const;

    static QString serviceForm(const QString &reading);

private:
    QHash<char32_t, QStringList> m_readings;
};
