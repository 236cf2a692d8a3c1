#include "Public/Ass/Ass_Text.h"

#include "Platform/TextField.h"
#include "Public/Ass/Ass_Font.h"

#include <QList>

void Ass_Text::FunAss(TextField *field, const QString &text)
{
    if (!field)
        return;
    Ass_Font::FunRegister();
    // Only the family changes; size, colour and alignment stay as set.
    field->setFontFamily(QString::fromUtf8(Ass_Font::FamilyName));
    field->setText(text);
}

double Ass_Text::FunAssTextWidth(const QString &text, int size)
{
    TextField field;
    field.setFontSize(size);
    field.setAutoSize(TextField::AutoSize::Left);
    FunAss(&field, text);
    return field.textWidth() + 2 * TextField::Gutter;
}

double Ass_Text::FunAssTextHeight(const QString &text, int size, double width)
{
    TextField field;
    field.setFontSize(size);
    field.setFieldSize(width, 100);
    field.setWordWrap(true);
    field.setMultiline(true);
    FunAss(&field, text);
    return 1.1575 * size * field.numLines() + 4;
}

int Ass_Text::FunAssShowTextNum(const QString &text, int size, double width)
{
    // The longest start that fits, found by halving over the character
    // boundaries: a width grows with the text, and dropping one character at
    // a time would measure a long text (a reply's field may be one) once per
    // character.
    QList<qsizetype> ends{0};
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (!(text.at(at).isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate()))
            ends.append(at + 1);
    }
    const auto fits = [&](qsizetype end) { return end == 0 || FunAssTextWidth(text.left(end), size) <= width; };
    qsizetype low = 0;                 // index into ends of a start that fits
    qsizetype high = ends.size() - 1;  // the whole text
    if (fits(ends.at(high)))
        return int(text.size());
    while (high - low > 1) {
        const qsizetype mid = low + (high - low) / 2;
        if (fits(ends.at(mid)))
            low = mid;
        else
            high = mid;
    }
    return int(ends.at(low));
}
