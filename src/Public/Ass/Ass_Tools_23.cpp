#include "Public/Ass/Ass_Tools_23.h"

namespace {

// The piece read whole as hexadecimal; 0 for anything else (signs, spaces,
// a "0x" prefix or trailing text are not hexadecimal numbers here).
char32_t hexCode(const QString &piece)
{
    if (piece.isEmpty())
        return 0;
    char32_t code = 0;
    for (const QChar c : piece) {
        const char16_t u = c.unicode();
        const int digit = u >= '0' && u <= '9'   ? u - '0'
                          : u >= 'a' && u <= 'f' ? u - 'a' + 10
                          : u >= 'A' && u <= 'F' ? u - 'A' + 10
                                                 : -1;
        if (digit < 0)
            return 0;
        code = code * 16 + char32_t(digit);
        if (code > 0x10FFFF)
            return 0;
    }
    return code;
}

} // namespace

QStringList Ass_Tools_23::getStrFromJsonStr(const QString &text)
{
    qsizetype quotes[4];
    qsizetype from = 0;
    for (qsizetype &quote : quotes) {
        quote = text.indexOf(QLatin1Char('"'), from);
        if (quote < 0)
            return {};
        from = quote + 1;
    }
    const QString content = text.mid(quotes[2] + 1, quotes[3] - quotes[2] - 1);

    QStringList pieces = content.split(QStringLiteral("\\u"));
    pieces.removeFirst();
    QStringList candidates;
    candidates.reserve(pieces.size());
    // A character outside the basic plane comes as two escapes, its
    // surrogate pair; a half without its partner stands for nothing.
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const char32_t code = hexCode(pieces.at(i));
        if (QChar::isHighSurrogate(code) && i + 1 < pieces.size()) {
            const char32_t low = hexCode(pieces.at(i + 1));
            if (QChar::isLowSurrogate(low)) {
                const char32_t pair = QChar::surrogateToUcs4(char16_t(code), char16_t(low));
                candidates.append(QString::fromUcs4(&pair, 1));
                ++i;
                continue;
            }
        }
        if (QChar::isSurrogate(code))
            continue;
        candidates.append(QString::fromUcs4(&code, 1));
    }
    return candidates;
}
