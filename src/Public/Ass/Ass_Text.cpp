#include "Public/Ass/Ass_Text.h"

#include "Platform/TextField.h"
#include "Public/Ass/Ass_Font.h"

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
    QString current = text;
    while (!current.isEmpty() && FunAssTextWidth(current, size) > width)
        current.chop(current.size() > 1 && current.back().isLowSurrogate() ? 2 : 1);
    return int(current.size());
}
