/*
 * Turns one reply element into a dictation item and works out per-character views of its phrase.
 * read() fetches the plain fields, splits the reading at its bar and hands the phrase to
 * readPassResult, so the phrase has to be read before the record. The helpers can also be used
 * alone; only the id counter keeps state between calls.
 */
#include "LanguageListen/DictationItem.h"

#include "Public/Net/ReplyEnvelope.h"

DictationItem DictationItem::read(const QDomElement &item)
{
    DictationItem result;
    result.topicid = ReplyEnvelope::numberOf(item, QStringLiteral("topicid"));
    result.word = ReplyEnvelope::textOf(item, QStringLiteral("word"));
    result.ciyu = ReplyEnvelope::textOf(item, QStringLiteral("ciyu"));
    splitPinyin(ReplyEnvelope::textOf(item, QStringLiteral("pinyin")), &result.pinyin, &result.pinyinOther);
    result.pass = ReplyEnvelope::numberOf(item, QStringLiteral("pass"));
    result.sys = ReplyEnvelope::numberOf(item, QStringLiteral("sys"));
    result.passResult = readPassResult(ReplyEnvelope::textOf(item, QStringLiteral("cyrecord")), result.ciyu);
    return result;
}

QStringList DictationItem::characters(const QString &text)
{
    QStringList result;
    for (int i = 0; i < text.size(); ++i) {
        // Both halves must be there to be joined; a lone surrogate falls through and counts as a
        // character of its own.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            result.append(text.mid(i, 2));
            ++i;
        } else {
            result.append(text.at(i));
        }
    }
    return result;
}

void DictationItem::splitPinyin(const QString &wire, QString *target, QString *others)
{
    const qsizetype bar = wire.indexOf(QLatin1Char('|'));
    if (bar < 0) {
        *target = wire;
        others->clear();
        return;
    }
    *target = wire.left(bar);
    // The other readings run to the next bar, if any.
    const qsizetype next = wire.indexOf(QLatin1Char('|'), bar + 1);
    *others = next < 0 ? wire.mid(bar + 1) : wire.mid(bar + 1, next - bar - 1);
}

QStringList DictationItem::readings(const QString &word, const QString &phrase, const QString &pinyin,
                                    const QString &pinyinOther)
{
    const QStringList others = pinyinOther.isEmpty() ? QStringList() : pinyinOther.split(QLatin1Char(','));
    QStringList result;
    // Moves on only at characters other than the target: target B in ABCB with others "x,y" gives
    // x, the pinyin, y, the pinyin.
    qsizetype next = 0;
    for (const QString &character : characters(phrase)) {
        if (character == word)
            result.append(pinyin);
        else
            result.append(next < others.size() ? others.at(next++) : QString());
    }
    return result;
}

QList<int> DictationItem::readPassResult(const QString &cyrecord, const QString &phrase)
{
    QList<int> result;
    if (cyrecord.isEmpty()) {
        result.fill(0, characters(phrase).size());
        return result;
    }
    // Empty pieces stay and text that is no number becomes 0, so "1,,2" gives 1, 0, 2 and later
    // values keep their places.
    for (const QString &value : cyrecord.split(QLatin1Char(',')))
        result.append(value.trimmed().toInt());
    return result;
}

int DictationItem::nextProvisionalId()
{
    // The first call gives -1, the next -2.
    static int next = 0;
    return --next;
}
