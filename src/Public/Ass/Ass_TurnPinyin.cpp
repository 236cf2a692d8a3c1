#include "Public/Ass/Ass_TurnPinyin.h"

namespace {

struct ToneRow
{
    char16_t plain;
    // Tones 1 to 4; null where the letter has no such form.
    const char16_t *toned[4];
};

// Searched in this order, so with two marked vowels the earlier row wins
// wherever it stands in the text. The syllabic nasals (嗯 ń ň ǹ, 呣 ḿ m̀)
// come last; m̀ has no precomposed form and is m with a combining grave.
constexpr ToneRow Table[] = {
    {u'a', {u"ā", u"á", u"ǎ", u"à"}},
    {u'o', {u"ō", u"ó", u"ǒ", u"ò"}},
    {u'e', {u"ē", u"é", u"ě", u"è"}},
    {u'i', {u"ī", u"í", u"ǐ", u"ì"}},
    {u'u', {u"ū", u"ú", u"ǔ", u"ù"}},
    {u'v', {u"ǖ", u"ǘ", u"ǚ", u"ǜ"}},
    {u'n', {nullptr, u"ń", u"ň", u"ǹ"}},
    {u'm', {nullptr, u"ḿ", nullptr, u"m\u0300"}},
};

} // namespace

QString Ass_TurnPinyin::FunTurn(const QString &pinyin)
{
    QString result = pinyin + QLatin1Char('5');
    bool found = false;
    for (const ToneRow &row : Table) {
        for (int tone = 0; tone < 4 && !found; ++tone) {
            if (!row.toned[tone])
                continue;
            const QString toned = QString::fromUtf16(row.toned[tone]);
            if (!pinyin.contains(toned))
                continue;
            result = pinyin;
            result.replace(toned, QString(QChar(row.plain)));
            result += QString::number(tone + 1);
            found = true;
        }
        if (found)
            break;
    }

    result.replace(QChar(u'ɡ'), QLatin1Char('g'));
    result.replace(QChar(u'ü'), QLatin1Char('v'));
    result.replace(QChar(u'ɑ'), QLatin1Char('a'));
    return result;
}
