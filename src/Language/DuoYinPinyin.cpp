/*
 * Splits pinyin readings into an initial and a final, fills rows of four choices for each, and
 * joins a chosen pair with a tone into a reading again. FunReadingPieces() strips the tone with
 * FunTurnPinyin() and searches the two tables; its lists have the form that FunAssOtherShengMu()
 * and FunAssOtherYunMu() extend, first with confusable pieces, then with draws. Nothing is kept
 * between calls but constant tables. Comparing pieces works because tables, groups and plain
 * readings share the letters ɑ, ɡ and ü.
 */
#include "Language/DuoYinPinyin.h"

#include <QRandomGenerator>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

// These are not the ASCII a and g: a piece typed with the ASCII letters does not compare equal to
// one cut from a reading.
const QChar Alpha(0x0251);   // ɑ
const QChar ScriptG(0x0261); // ɡ
const QChar UUmlaut(0x00FC); // ü

// Each toneable letter with its marks for tones 1 to 4, in the order of
// preference for carrying the tone.
const std::pair<QChar, QString> &toneLetter(int at)
{
    // The order settles which vowel FunBuildPinyin() marks: u stands before i, so liu with tone 2
    // gives liú, and e before ü, so nüe with tone 4 gives nüè.
    static const std::pair<QChar, QString> letters[] = {
        {Alpha, QStringLiteral("āáǎà")},
        {QChar(u'o'), QStringLiteral("ōóǒò")},
        {QChar(u'e'), QStringLiteral("ēéěè")},
        {QChar(u'u'), QStringLiteral("ūúǔù")},
        {UUmlaut, QStringLiteral("ǖǘǚǜ")},
        {QChar(u'i'), QStringLiteral("īíǐì")},
    };
    return letters[at];
}
constexpr int ToneLetters = 6;

// Where u is spelled for ü.
bool spellsUmlautAsU(QChar before)
{
    return before == u'j' || before == u'q' || before == u'x' || before == u'y';
}

// Turns the ASCII spelling used in the tables into the letters of the readings: uang becomes uɑnɡ
// and van becomes üɑn.
QString piece(const char16_t *text)
{
    QString s = QString::fromUtf16(text);
    s.replace(QChar(u'a'), Alpha);
    s.replace(QChar(u'g'), ScriptG);
    s.replace(QChar(u'v'), UUmlaut);
    return s;
}

QStringList pieces(std::initializer_list<const char16_t *> texts)
{
    QStringList list;
    for (const char16_t *text : texts)
        list.append(piece(text));
    return list;
}

// Skips what the list already holds and adds at the end, so the given pieces keep the front places
// and outlast the group when fillRow() cuts to four.
void appendMissing(QStringList &list, const QStringList &group)
{
    for (const QString &entry : group) {
        if (!DuoYinPinyin::FunJugeExist(entry, list))
            list.append(entry);
    }
}

// The first four of the list, or the list filled with distinct draws from
// the table. A draw the row holds is drawn again; should the source keep
// repeating itself, the table is walked on from the last draw instead.
QStringList fillRow(QStringList row, const QStringList &table, const DuoYinPinyin::Draw &draw)
{
    if (row.size() >= DuoYinPinyin::RowSize)
        return row.mid(0, DuoYinPinyin::RowSize);
    const int size = int(table.size());
    int at = 0;
    // The cap keeps a source that repeats one number from hanging the loop: a table of 23 initials
    // allows 1472 draws.
    for (int tries = 0; row.size() < DuoYinPinyin::RowSize && tries < size * 64; ++tries) {
        // A draw outside the table is pulled to its nearest end instead of being read out of
        // range.
        at = std::clamp(draw(size), 0, size - 1);
        if (!DuoYinPinyin::FunJugeExist(table.at(at), row))
            row.append(table.at(at));
    }
    // One lap from the last drawn place reaches each entry once, so the row fills as long as the
    // table has enough pieces the row lacks.
    for (int step = 0; row.size() < DuoYinPinyin::RowSize && step < size; ++step) {
        const QString &next = table.at((at + step) % size);
        if (!DuoYinPinyin::FunJugeExist(next, row))
            row.append(next);
    }
    return row;
}

bool isOneOf(const QString &first, std::initializer_list<const char16_t *> texts)
{
    return pieces(texts).contains(first);
}

} // namespace

DuoYinPinyin::Draw DuoYinPinyin::FunSystemDraw()
{
    // A bound of 0 or less gives 0 without asking the generator.
    return [](int bound) { return bound > 0 ? int(QRandomGenerator::global()->bounded(bound)) : 0; };
}

const QStringList &DuoYinPinyin::FunShengMuTable()
{
    // The first hit wins, so the two-letter initials lead: otherwise the head zh would be taken
    // for h.
    static const QStringList table = pieces({u"zh", u"ch", u"sh", u"b", u"p", u"m", u"f", u"d", u"t", u"l", u"k",
                                             u"h", u"j", u"q", u"x", u"r", u"z", u"c", u"s", u"y", u"w", u"g",
                                             u"n"});
    return table;
}

const QStringList &DuoYinPinyin::FunYunMuTable()
{
    // ui stands before the i and u it holds; no other final holds it.
    static const QStringList table = pieces({u"uang", u"ueng", u"iang", u"iong", u"uai", u"uan", u"uei", u"uen",
                                             u"ua", u"iao", u"ian", u"iou", u"ia", u"iu", u"ui", u"van", u"ang",
                                             u"eng", u"ing", u"ong", u"ai", u"ei", u"ao", u"ou", u"ie", u"uo",
                                             u"ve", u"an", u"en", u"in", u"vn", u"un", u"er", u"a", u"o", u"e",
                                             u"i", u"u", u"v"});
    return table;
}

// Works letter by letter and judges u by the letter before it: yuè becomes yüe, while lú becomes
// lu. An ü already written passes through unchanged.
QString DuoYinPinyin::FunTurnPinyin(const QString &reading)
{
    QString plain;
    plain.reserve(reading.size());
    QChar before;
    for (const QChar c : reading) {
        QChar out = c;
        // A bare u is in none of the mark lists, so spellings such as jué, where the mark sits on
        // another letter, need this branch.
        if (c == u'u') {
            if (spellsUmlautAsU(before))
                out = UUmlaut;
        } else {
            for (int l = 0; l < ToneLetters; ++l) {
                const auto &[letter, marks] = toneLetter(l);
                if (!marks.contains(c))
                    continue;
                out = letter == u'u' && spellsUmlautAsU(before) ? UUmlaut : letter;
                break;
            }
        }
        plain.append(out);
        before = c;
    }
    return plain;
}

QString DuoYinPinyin::FunExtractShengMu(const QString &plain)
{
    // Two letters hold the longest initial. Searching further could find the ending instead: all
    // of ɑnɡ would give ɡ, where its head gives n.
    const QString head = plain.left(2);
    for (const QString &initial : FunShengMuTable()) {
        if (head.contains(initial))
            return initial;
    }
    return {};
}

// The first hit in table order wins, wherever it stands in the reading: xiɑn reaches iɑn before
// the shorter iɑ and ɑn.
QString DuoYinPinyin::FunExtractYunMu(const QString &plain)
{
    for (const QString &final : FunYunMuTable()) {
        if (plain.contains(final))
            return final;
    }
    return {};
}

bool DuoYinPinyin::FunJugeExist(const QString &piece, const QStringList &pieces)
{
    return pieces.contains(piece);
}

// A part that is missing or already known adds nothing: hǎo and hào together give h and ɑo, once
// each.
DuoYinPinyin::Pieces DuoYinPinyin::FunReadingPieces(const QStringList &readings)
{
    Pieces found;
    for (const QString &reading : readings) {
        const QString plain = FunTurnPinyin(reading);
        const QString final = FunExtractYunMu(plain);
        const QString initial = FunExtractShengMu(plain);
        if (!final.isEmpty() && !FunJugeExist(final, found.yunMu))
            found.yunMu.append(final);
        if (!initial.isEmpty() && !FunJugeExist(initial, found.shengMu))
            found.shengMu.append(initial);
    }
    return found;
}

// Puts the confusable group behind the given pieces and lets fillRow() cut or top up. From z the
// group is zh, z, c, s, zh, ch, sh, so the row becomes z, zh, c, s; from j the group gives j, q, x
// and a draw makes the fourth. An empty list skips the group and is filled by draws alone.
QStringList DuoYinPinyin::FunAssOtherShengMu(QStringList shengMu, const Draw &draw)
{
    if (!shengMu.isEmpty()) {
        const QString first = shengMu.first();
        const QStringList flat = pieces({u"z", u"c", u"s"});
        const QStringList curled = pieces({u"zh", u"ch", u"sh"});
        QStringList group;
        if (isOneOf(first, {u"b", u"p", u"m", u"f"}))
            group = pieces({u"b", u"p", u"m", u"f"});
        else if (isOneOf(first, {u"d", u"t", u"n", u"l"}))
            group = pieces({u"d", u"t", u"n", u"l"});
        else if (isOneOf(first, {u"j", u"q", u"x"}))
            group = pieces({u"j", u"q", u"x"});
        else if (isOneOf(first, {u"g", u"k", u"h"}))
            group = pieces({u"g", u"k", u"h"});
        else if (isOneOf(first, {u"r", u"y", u"w"}))
            group = pieces({u"r", u"y", u"w"});
        else if (flat.contains(first))
            group = QStringList{first + QLatin1Char('h')} + flat + curled;
        else if (curled.contains(first))
            group = QStringList{first.left(1)} + curled + flat;
        appendMissing(shengMu, group);
    }
    // A draw's number picks by this order, which differs from FunShengMuTable() though both hold
    // the same 23 initials; reordering changes the row that a fixed draw source gives.
    static const QStringList drawn = pieces({u"zh", u"ch", u"sh", u"b", u"p", u"m", u"f", u"d", u"t", u"n", u"l",
                                             u"g", u"k", u"h", u"j", u"q", u"x", u"r", u"z", u"c", u"s", u"y",
                                             u"w"});
    return fillRow(shengMu, drawn, draw ? draw : FunSystemDraw());
}

// Only the first final chooses a group; the others just hold their places. Nasal finals put their
// counterpart next: ɑn gives ɑn, ɑnɡ, en, in, and ɑnɡ gives ɑnɡ, ɑn, enɡ, inɡ.
QStringList DuoYinPinyin::FunAssOtherYunMu(QStringList yunMu, const Draw &draw)
{
    if (!yunMu.isEmpty()) {
        const QString first = yunMu.first();
        QStringList group;
        if (isOneOf(first, {u"uang", u"ueng", u"iang", u"iong"}))
            group = QStringList{first.left(3)} + pieces({u"uang", u"ueng", u"iang", u"iong"});
        else if (isOneOf(first, {u"uan", u"uen"}))
            group = QStringList{first + ScriptG} + pieces({u"uai", u"uan", u"uei", u"uen"});
        else if (isOneOf(first, {u"uai", u"uei"}))
            group = pieces({u"uai", u"uei", u"uen", u"uan"});
        else if (isOneOf(first, {u"iao", u"er", u"iou", u"iu"}))
            group = pieces({u"iao", u"er", u"iou", u"iu"});
        else if (isOneOf(first, {u"ui"}))
            // The written ui beside the finals it is taken for.
            group = pieces({u"ui", u"iu", u"ei", u"uai"});
        else if (isOneOf(first, {u"ang", u"eng", u"ing", u"ong"}))
            group = QStringList{first.left(2)} + pieces({u"ang", u"eng", u"ing", u"ong"});
        else if (isOneOf(first, {u"ao", u"ou", u"uo", u"ua"}))
            group = pieces({u"ao", u"ou", u"uo", u"ua"});
        else if (isOneOf(first, {u"ai", u"ei", u"ie", u"ia"}))
            group = pieces({u"ai", u"ei", u"ie", u"ia"});
        else if (isOneOf(first, {u"van", u"ve", u"vn", u"un"}))
            group = pieces({u"van", u"ve", u"vn", u"un"});
        else if (isOneOf(first, {u"an", u"en", u"in", u"ian"}))
            group = QStringList{first + ScriptG} + pieces({u"an", u"en", u"in", u"ian"});
        else if (isOneOf(first, {u"a", u"o", u"e", u"i", u"u", u"v"}))
            group = pieces({u"a", u"o", u"e", u"i", u"u", u"v"});
        appendMissing(yunMu, group);
    }
    // The search table doubles as the draw table here, and an empty draw falls back to the system
    // source.
    return fillRow(yunMu, FunYunMuTable(), draw ? draw : FunSystemDraw());
}

// Joins the parts, fixes the spelling, then marks one vowel: j, üe and tone 2 go through jüe and
// jue to jué. The spelling step must come first, since writing u over a marked ǘ would lose the
// tone.
QString DuoYinPinyin::FunBuildPinyin(const QString &shengMu, const QString &yunMu, int tone)
{
    QString built = shengMu + yunMu;
    // ü is spelled u after j, q, x and y: jue, xuɑn, qu, yue.
    if (shengMu.size() == 1 && spellsUmlautAsU(shengMu.front()) && yunMu.startsWith(UUmlaut))
        built[1] = QChar(u'u');
    // Leaves only after the spelling step, so j and ü without a tone still give ju.
    if (yunMu.isEmpty() || tone < 1 || tone > 4)
        return built;
    // Looked for before the general rule, whose order of preference would put the mark on the u.
    qsizetype at = built.indexOf(QStringLiteral("ui"));
    if (at >= 0) {
        // ui carries the tone on its i: huì, shuǐ.
        built[at + 1] = QStringLiteral("īíǐì").at(tone - 1);
        return built;
    }
    for (int l = 0; l < ToneLetters; ++l) {
        const auto &[letter, marks] = toneLetter(l);
        // The whole reading can be searched because the initials hold none of these letters, so a
        // hit lies in the final.
        at = built.indexOf(letter);
        if (at >= 0) {
            built[at] = marks.at(tone - 1);
            break;
        }
    }
    return built;
}
