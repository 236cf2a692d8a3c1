/*
 * Parses an idiom item into characters, blanks and accepted fillings, then builds its texts and
 * judges handwritten answers from them. Blanks are sorted once on reading, and every later blank
 * or box index refers to that order. For judging, FunFillingOpen's result is meant as FunJudge's
 * open argument, and the filling FunJudge returns as the next followed.
 */
#include "Language/ChengYuItem.h"

#include "Language/Face/DrillView.h"

#include <algorithm>
#include <utility>

namespace {
constexpr int RightBox = 2;
const QString Blank = QStringLiteral("\u3000\u3000");
}

ChengYuItem ChengYuItem::FunRead(const QString &idiom, const QString &positions, const QString &word)
{
    ChengYuItem item;
    item.characters = DrillView::FunCharacters(idiom);
    const int length = int(item.characters.size());

    // (position, index of the blank's characters in the fillings)
    QList<std::pair<int, int>> blanks;
    int order = 0;
    for (const QChar digit : positions) {
        // isDigit also accepts digits of other scripts; the upper bound leaves 0 to 9 for the
        // subtraction.
        if (!digit.isDigit() || digit.unicode() > '9')
            continue;
        const int place = digit.unicode() - '0';
        // Counted before the checks, so a dropped digit still uses up its character: with "093"
        // and four characters, 9 goes but 3 keeps index 2.
        const int own = order++;
        const bool taken = std::any_of(blanks.cbegin(), blanks.cend(), [place](const auto &b) { return b.first == place; });
        if (place < length && !taken)
            blanks.append({place, own});
    }
    // Positions "31" become (1,1), (3,0): the first box takes a filling's second character.
    std::sort(blanks.begin(), blanks.end());

    const QStringList texts = word.split(QLatin1Char('|'));
    for (int f = 0; f < texts.size(); ++f) {
        const QStringList given = DrillView::FunCharacters(texts.at(f));
        QStringList filling;
        for (const auto &[place, own] : std::as_const(blanks)) {
            QString character = given.value(own);
            if (character.isEmpty() && f == 0)
                character = item.characters.at(place);
            filling.append(character);
        }
        item.fillings.append(filling);
    }
    for (const auto &blank : std::as_const(blanks))
        item.places.append(blank.first);
    return item;
}

QString ChengYuItem::character(int filling, int blank) const
{
    return fillings.value(filling).value(blank);
}

QString ChengYuItem::FunDisplayText() const
{
    QString text;
    for (int p = 0; p < characters.size(); ++p)
        text += places.contains(p) ? Blank : characters.at(p);
    return text;
}

int ChengYuItem::FunBoxPlace(int blank) const
{
    // Blanks at 1 and 3 put their boxes at 1 and 4.
    return places.value(blank) + blank;
}

QString ChengYuItem::FunCompleted(int filling) const
{
    const int f = filling >= 0 && filling < fillings.size() ? filling : 0;
    QString text;
    for (int p = 0; p < characters.size(); ++p) {
        const int b = int(places.indexOf(p));
        text += b < 0 ? characters.at(p) : character(f, b);
    }
    return text;
}

bool ChengYuItem::FunFillingOpen(const QList<int> &boxStates, bool revealed) const
{
    if (revealed)
        return false;
    for (int b = 0; b < boxStates.size(); ++b) {
        if (boxStates.at(b) != RightBox)
            continue;
        const QString first = character(0, b);
        bool shared = false;
        // Each box is compared by itself, so different boxes may be matched by different fillings.
        for (int f = 1; f < fillings.size() && !shared; ++f)
            shared = !first.isEmpty() && character(f, b) == first;
        if (!shared)
            return false;
    }
    return true;
}

int ChengYuItem::FunJudge(int blank, const QStringList &candidates, bool open, int followed) const
{
    const auto fits = [&](int filling) {
        const QString wanted = character(filling, blank);
        // A missing candidate also reads as "", so without the empty check a missing character
        // would count as right.
        return !wanted.isEmpty() && (candidates.value(0) == wanted || candidates.value(1) == wanted);
    };
    if (!open)
        return fits(followed) ? followed : -1;
    for (int f = 0; f < fillings.size(); ++f) {
        if (fits(f))
            return f;
    }
    return -1;
}
