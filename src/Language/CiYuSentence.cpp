#include "Language/CiYuSentence.h"

#include "Public/Ass/Ass_Text.h"

#include <algorithm>

namespace {

const QString BlankMarker = QStringLiteral("（﹍﹍）");
constexpr QChar Space(0x3000);
// Each insertion in front of the blank settles a split pair; a text whose
// own spaces keep the count uneven stops after this many.
constexpr int MaxInsertions = 16;

int spaces(const QString &row)
{
    return int(row.count(Space));
}

// The longest starts of the text that fit a row, row after row; what is left
// over goes back in `rest`.
QStringList fitRows(const QString &text, int size, QString &rest)
{
    QStringList rows;
    rest = text;
    for (int r = 0; r < CiYuSentence::Rows; ++r) {
        const int taken = rest.isEmpty() ? 0 : Ass_Text::FunAssShowTextNum(rest, size, CiYuSentence::RowWidth);
        rows.append(rest.left(taken));
        rest = rest.mid(taken);
    }
    return rows;
}

} // namespace

QString CiYuSentence::FunStoredSentence(const QString &sentence, const QString &word)
{
    if (sentence == word)
        return QString();
    QString stored = sentence;
    const qsizetype at = word.isEmpty() ? -1 : stored.indexOf(word);
    if (at >= 0)
        stored.replace(at, word.size(), BlankMarker);
    return stored;
}

QString CiYuSentence::FunBlankText(const QString &sentence, int letters)
{
    QString text = sentence;
    const qsizetype at = text.indexOf(BlankMarker);
    if (at >= 0)
        text.replace(at, BlankMarker.size(), QString(2 * std::max(letters, 0), Space));
    return text;
}

CiYuSentence CiYuSentence::FunFit(const QString &sentence, int letters, double rowX)
{
    CiYuSentence fit;
    QString text = FunBlankText(sentence, letters);
    int size = StartSize;
    int insertions = 0;
    QStringList rows;
    for (;;) {
        QString rest;
        rows = fitRows(text, size, rest);
        if (!rest.isEmpty()) {
            if (size - SizeStep >= SmallestSize) {
                size -= SizeStep;
                continue;
            }
            rows.last() += rest;
        }
        int odd = 0;
        for (int r = 0; r < Rows; ++r) {
            if (r == 0 || !rows[r].isEmpty())
                odd += spaces(rows[r]) % 2;
        }
        // Two rows with an odd count: a character's pair is cut by the row
        // end. One more space in front of the blank moves it whole.
        const qsizetype first = text.indexOf(Space);
        if (odd != 0 && odd % 2 == 0 && first >= 0 && insertions < MaxInsertions) {
            text.insert(first, Space);
            ++insertions;
            continue;
        }
        break;
    }

    fit.size = size;
    fit.text = text;
    fit.rows = rows;
    fit.lineHeight = Ass_Text::FunAssTextHeight(QStringLiteral("测试"), size, 500);
    const double h = fit.lineHeight;
    const double before[Rows] = {15, 30, 15};
    double y = 20;
    for (int r = 0; r < Rows; ++r) {
        if (r > 0 && rows[r].isEmpty()) {
            fit.rowY.append(0);
            continue;
        }
        const bool blank = rows[r].contains(QString(2, Space));
        if (blank)
            y += before[r];
        fit.rowY.append(y);
        y += blank ? h + 20 : h + 5;
    }
    fit.height = y;

    for (int r = 0; r < Rows; ++r) {
        const QString &row = rows[r];
        const qsizetype first = row.indexOf(Space);
        const int pairs = spaces(row) / 2;
        for (int j = 0; j < pairs && fit.boxes.size() < BoxSlots; ++j) {
            const double upTo = Ass_Text::FunAssTextWidth(row.left(first + 2 * j + 1), size);
            fit.boxes.append({r, rowX + upTo, fit.rowY[r] + h / 2, size / 40.0});
        }
    }
    return fit;
}
