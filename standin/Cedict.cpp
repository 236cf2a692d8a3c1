/*
 * Turns a dictionary's JSON array into tables that lead from characters and words to readings and
 * back. read works in passes: it first keeps the usable entries and sets the longer words aside,
 * then counts how many word positions use each reading, picks example words, and finally sorts and
 * prunes the readings. The queries answer from those tables, while characters builds its reverse
 * index on the first call that needs it. Readings are stored in the form toneMarks returns, so a
 * lookup by reading must use that spelling.
 */
#include "standin/Cedict.h"

#include "standin/PinyinTable.h"

#include <QDebug>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>

namespace {

constexpr int MaxReadingsPerCharacter = 12;
// Kept converted; the dictionary writes a few thousand.
constexpr qsizetype MaxSyllables = 20000;

bool isHan(char32_t c)
{
    // Latin letters, digits and punctuation fall outside these ranges, so a headword such as "T恤"
    // is passed over by read.
    return (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x3FFFF);
}

QStringList glossesOf(const QJsonValue &value)
{
    // A lone gloss is a plain string and several are an array; a value of another kind yields no
    // glosses.
    if (value.isString())
        return {value.toString()};
    QStringList glosses;
    for (const QJsonValue &gloss : value.toArray())
        glosses << gloss.toString();
    return glosses;
}

// An entry that only points at another spelling adds no reading of its own.
bool onlyVariant(const QStringList &glosses)
{
    // At most one word may stand before the phrase: in "old variant of" it is found at 4 and "old"
    // holds no space. An empty gloss list passes too, so a character entry without glosses adds no
    // reading.
    return std::all_of(glosses.cbegin(), glosses.cend(), [](const QString &gloss) {
        const qsizetype at = gloss.indexOf(QLatin1String("variant of "));
        // "variant of", "old variant of", "Japanese variant of" ...
        return at == 0 || (at > 0 && !gloss.left(at - 1).contains(QLatin1Char(' ')));
    });
}

} // namespace

QString Cedict::defaultPath()
{
    return QStringLiteral(QUELVA_CEDICT_FILE);
}

std::shared_ptr<const Cedict> Cedict::shared()
{
    // Initialised on the first call only. The result of load is not kept, so after a failure the
    // dictionary stays empty for the rest of the process.
    static const std::shared_ptr<const Cedict> dictionary = [] {
        auto read = std::make_shared<Cedict>();
        read->load(defaultPath());
        return read;
    }();
    return dictionary;
}

bool Cedict::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << QStringLiteral("dictionary %1 cannot be read").arg(path);
        return false;
    }
    if (file.size() > MaxFileBytes) {
        qWarning().noquote() << QStringLiteral("dictionary %1 is too large").arg(path);
        return false;
    }
    // read clears the tables first, so a file without entries leaves the object empty, whereas the
    // two earlier returns keep what it held before.
    read(file.read(MaxFileBytes));
    if (isEmpty()) {
        qWarning().noquote() << QStringLiteral("dictionary %1 holds no entries").arg(path);
        return false;
    }
    return true;
}

QList<char32_t> Cedict::codePoints(const QString &text)
{
    // UCS-4 joins surrogate pairs, so a character beyond U+FFFF counts once and still lines up
    // with its one syllable.
    QList<char32_t> points;
    for (const uint point : text.toUcs4())
        points << char32_t(point);
    return points;
}

QString Cedict::toneMarks(const QString &numbered)
{
    // A few thousand syllables make up the whole dictionary.
    static QHash<QString, QString> made;
    // Rejected syllables are cached as empty strings, so a hit may be empty as well.
    const auto found = made.constFind(numbered);
    if (found != made.cend())
        return *found;
    QString syllable = numbered.toLower();
    syllable.replace(QLatin1String("u:"), QStringLiteral("ü"));
    syllable.replace(QLatin1Char('v'), QStringLiteral("ü"));
    int tone = 5;
    if (!syllable.isEmpty() && syllable.back() >= QLatin1Char('1') && syllable.back() <= QLatin1Char('5')) {
        tone = syllable.back().digitValue();
        syllable.chop(1);
    }
    // A digit from 1 to 5 is already cut off, so "hao6" keeps its 6 and is rejected here, as is
    // punctuation.
    const bool letters = !syllable.isEmpty() && std::all_of(syllable.cbegin(), syllable.cend(), [](QChar c) {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c == QChar(u'ü');
    });
    if (!letters) {
        if (made.size() < MaxSyllables)
            made.insert(numbered, QString());
        return {};
    }
    static const QString vowels = QStringLiteral("aeiouü");
    // The mark goes on a or e, on the o of ou, else on the last vowel.
    qsizetype at = syllable.indexOf(QLatin1Char('a'));
    if (at < 0)
        at = syllable.indexOf(QLatin1Char('e'));
    if (at < 0)
        at = syllable.indexOf(QLatin1String("ou"));
    // Runs only while no place is found, from the end backwards: "gui4" takes the mark on i and
    // "liu2" on u.
    for (qsizetype i = syllable.size() - 1; at < 0 && i >= 0; --i) {
        if (vowels.contains(syllable.at(i)))
            at = i;
    }
    if (at >= 0 && tone >= 1 && tone <= 4) {
        static const QHash<QChar, QString> marks = {
            {QLatin1Char('a'), QStringLiteral("āáǎà")}, {QLatin1Char('e'), QStringLiteral("ēéěè")},
            {QLatin1Char('i'), QStringLiteral("īíǐì")}, {QLatin1Char('o'), QStringLiteral("ōóǒò")},
            {QLatin1Char('u'), QStringLiteral("ūúǔù")}, {QChar(u'ü'), QStringLiteral("ǖǘǚǜ")},
        };
        // Tone 3 picks index 2, so "hao3" becomes "hǎo". Each marked vowel is a single QChar and
        // replaces the plain one in place.
        syllable[at] = marks.value(syllable.at(at)).at(tone - 1);
    }
    // Comes last because the vowel search and the table of marks look for plain letters.
    syllable = PinyinTable::serviceForm(syllable);
    if (made.size() < MaxSyllables)
        made.insert(numbered, syllable);
    return syllable;
}

void Cedict::read(const QByteArray &text)
{
    m_readings.clear();
    m_words.clear();
    m_idioms.clear();
    // The reverse index is rebuilt only when empty, so leaving it filled would keep answers from
    // the previous text.
    m_characters.clear();
    const qsizetype open = text.indexOf('{');
    if (open < 0)
        return;
    QByteArray body = text.mid(open).trimmed();
    // The file is a script, not bare JSON: what precedes the first brace and any closing
    // semicolons must go before the parser accepts it.
    while (body.endsWith(';'))
        body = body.chopped(1).trimmed();
    // A text that does not parse ends up as an empty array, and the tables stay empty.
    const QJsonArray all = QJsonDocument::fromJson(body).object().value(QStringLiteral("all")).toArray();

    struct Entry
    {
        QString word;
        QList<char32_t> characters;
        QStringList syllables;
        QStringList glosses;
    };
    QList<Entry> words;
    for (qsizetype n = 0; n < all.size() && n < MaxEntries; ++n) {
        const QJsonArray fields = all.at(n).toArray();
        Entry entry;
        // Fields that are absent or not strings read as empty, and the entry is then skipped
        // below.
        entry.word = fields.at(1).toString();
        const QString pinyin = fields.at(2).toString();
        entry.characters = codePoints(entry.word);
        // Capitalised readings are names; they make no item.
        if (entry.characters.isEmpty() || pinyin.isEmpty() || pinyin.at(0).isUpper())
            continue;
        if (!std::all_of(entry.characters.cbegin(), entry.characters.cend(), isHan))
            continue;
        for (const QString &syllable : pinyin.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            entry.syllables << toneMarks(syllable);
        // Later passes pair character i with syllable i, so the counts must match and no syllable
        // may be empty.
        if (entry.syllables.size() != entry.characters.size() || entry.syllables.contains(QString()))
            continue;
        entry.glosses = glossesOf(fields.at(3));
        if (entry.characters.size() == 1) {
            QList<Use> &uses = m_readings[entry.characters.first()];
            // Several entries can share one simplified character and reading; they become a single
            // Use.
            const bool known = std::any_of(uses.cbegin(), uses.cend(),
                                           [&entry](const Use &use) { return use.reading == entry.syllables.first(); });
            if (!known && !onlyVariant(entry.glosses) && uses.size() < MaxReadingsPerCharacter)
                uses.append({entry.syllables.first(), 0, QString()});
        } else {
            // Words wait until all entries are read, because a character's own entry may come
            // after a word that contains it.
            words << entry;
        }
    }
    QSet<QString> idioms;
    for (const Entry &entry : std::as_const(words)) {
        // Of several entries for one word, the first supplies the readings.
        if (!m_words.contains(entry.word))
            m_words.insert(entry.word, entry.syllables);
        for (qsizetype i = 0; i < entry.characters.size(); ++i) {
            auto found = m_readings.find(entry.characters.at(i));
            if (found == m_readings.end())
                continue;
            for (Use &use : *found) {
                // Only an exact match counts, so a word that gives a character a neutral tone adds
                // nothing to its toned reading.
                if (use.reading != entry.syllables.at(i))
                    continue;
                ++use.count;
                // A first choice that a two-character word replaces in the scoring pass below.
                if (use.example.isEmpty())
                    use.example = entry.word;
            }
        }
        const bool idiom = std::any_of(entry.glosses.cbegin(), entry.glosses.cend(), [](const QString &gloss) {
            return gloss.contains(QLatin1String("(idiom)"));
        });
        if (idiom && entry.characters.size() == 4 && !idioms.contains(entry.word)) {
            idioms.insert(entry.word);
            m_idioms << entry.word;
        }
    }
    // The dictionary has no frequencies. A common word is found inside many
    // longer ones, and a common character in many words: the two-character
    // example inside most longer words reads best, then the one whose other
    // character is the most common.
    QHash<char32_t, qint64> uses;
    for (auto it = m_readings.cbegin(); it != m_readings.cend(); ++it) {
        for (const Use &use : it.value())
            uses[it.key()] += use.count;
    }
    QHash<QString, qint64> inside;
    for (const Entry &entry : std::as_const(words)) {
        // Counts each neighbouring pair of a longer word: ABCD adds one to AB, BC and CD.
        for (qsizetype i = 0; entry.characters.size() > 2 && i + 1 < entry.characters.size(); ++i)
            ++inside[QString::fromUcs4(entry.characters.constData() + i, 2)];
    }
    for (const Entry &entry : std::as_const(words)) {
        if (entry.characters.size() != 2)
            continue;
        for (qsizetype i = 0; i < 2; ++i) {
            // The factor of 1200000 lets the count of longer words decide first: 2 of them and 500
            // uses score 2400500, ahead of 1 and 3000 uses with 1203000.
            const qint64 score = inside.value(entry.word) * (qint64(MaxEntries) * 4) + uses.value(entry.characters.at(1 - i));
            // The subscript adds an empty list for a character without readings; the last pass
            // erases such lists again.
            for (Use &use : m_readings[entry.characters.at(i)]) {
                // exampleScore starts at -1, so even a score of 0 replaces the first choice, and
                // on a tie the earlier word stays.
                if (use.reading == entry.syllables.at(i) && score > use.exampleScore) {
                    use.example = entry.word;
                    use.exampleScore = score;
                }
            }
        }
    }
    for (auto it = m_readings.begin(); it != m_readings.end();) {
        QList<Use> &readings = *it;
        // Being stable, the sort keeps dictionary order among readings used equally often.
        std::stable_sort(readings.begin(), readings.end(), [](const Use &a, const Use &b) { return a.count > b.count; });
        // A reading no word uses (a place name's, a rare one) is left out
        // while the character has another.
        while (readings.size() > 1 && readings.last().count == 0)
            readings.removeLast();
        // Erasing empty lists matters to isEmpty, which looks only at whether m_readings has keys.
        if (readings.isEmpty())
            it = m_readings.erase(it);
        else
            ++it;
    }
}

QStringList Cedict::readings(char32_t character) const
{
    QStringList readings;
    for (const Use &use : m_readings.value(character))
        readings << use.reading;
    return readings;
}

QList<QStringList> Cedict::wordReadings(const QString &word) const
{
    const QList<char32_t> characters = codePoints(word);
    const QStringList own = m_words.value(word);
    QList<QStringList> readings;
    for (qsizetype i = 0; i < characters.size(); ++i) {
        QStringList these = this->readings(characters.at(i));
        // One character without a reading empties the whole result, so callers never get a list
        // shorter than the word.
        if (these.isEmpty())
            return {};
        // The word's own reading moves to the front only if the character still has it; otherwise
        // the order by use stands.
        if (i < own.size() && these.contains(own.at(i)))
            these.move(these.indexOf(own.at(i)), 0);
        readings << these;
    }
    return readings;
}

QStringList Cedict::characters(const QString &reading) const
{
    // The second condition skips the build for an empty dictionary.
    if (m_characters.isEmpty() && !m_readings.isEmpty()) {
        QHash<QString, QList<std::pair<int, char32_t>>> byReading;
        for (auto it = m_readings.cbegin(); it != m_readings.cend(); ++it) {
            for (const Use &use : it.value())
                byReading[use.reading].append({use.count, it.key()});
        }
        for (auto it = byReading.begin(); it != byReading.end(); ++it) {
            // Ties by code point, so the answer does not hang on hashing.
            std::sort(it->begin(), it->end(), [](const auto &a, const auto &b) {
                return a.first != b.first ? a.first > b.first : a.second < b.second;
            });
            QStringList characters;
            for (const auto &[count, character] : std::as_const(*it))
                characters << QString::fromUcs4(&character, 1);
            m_characters.insert(it.key(), characters);
        }
    }
    return m_characters.value(reading);
}

QString Cedict::example(char32_t character, const QString &reading) const
{
    for (const Use &use : m_readings.value(character)) {
        // A character's only reading is kept even when no word uses it, and its example is then
        // empty.
        if (use.reading == reading)
            return use.example;
    }
    return {};
}
