#pragma once

#include <QString>

class TextField;

// Sets display texts in the embedded font and measures texts for layout, in
// logical units of the canvas.
class Ass_Text
{
public:
    static void FunAss(TextField *field, const QString &text);
    // Width of the text on one line, the field's 2-unit margins included.
    static double FunAssTextWidth(const QString &text, int size);
    // Height of the text wrapped at the width: 1.1575 x size per line + 4.
    static double FunAssTextHeight(const QString &text, int size, double width);
    // How many leading characters fit on one line of the width.
    static int FunAssShowTextNum(const QString &text, int size, double width);
};
