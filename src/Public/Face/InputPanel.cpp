/*
 * Sizes an input panel from its field's current line count and rewrites the field's text without
 * losing the caret. It keeps no state, so the layout has to be run again when the number of lines
 * changes.
 */
#include "Public/Face/InputPanel.h"

#include "Platform/TextField.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Face/SymbolScreen.h"

namespace {
// The frame sits 22 units into the panel; the send button is 65 high.
constexpr double FrameTop = 22;
constexpr double SendHeight = 65;
} // namespace

TextField *InputPanel::field(const SymbolScreen &screen)
{
    return screen.part<TextField>(QStringLiteral("mc_Input.txt_Input"));
}

double InputPanel::FunLayout(const SymbolScreen &screen)
{
    TextField *input = field(screen);
    if (!input)
        return -1;
    // Two lines give 80.9 + 4 = 84.9 for the field, 104.9 for the frame and 148.9 for the panel.
    const double fieldHeight = LineHeight * input->numLines() + 4;
    const double frameHeight = fieldHeight + 20;
    const double panelHeight = fieldHeight + 64;
    input->setFieldSize(input->fieldWidth(), fieldHeight);
    if (DisplayObject *frame = screen.part(QStringLiteral("mc_Input.mc_Frame")))
        frame->setHeight(frameHeight);
    if (DisplayObject *back = screen.part(QStringLiteral("mc_Input.mc_Back")))
        back->setHeight(panelHeight);
    // For two lines, 22 + 104.9 - 65 = 61.9.
    if (DisplayObject *send = screen.part(QStringLiteral("mc_Input.btn_Send")))
        send->setY(FrameTop + frameHeight - SendHeight);
    return panelHeight;
}

void InputPanel::FunRewrite(TextField *input)
{
    if (!input)
        return;
    // Read before the text is replaced, which can move it.
    const int caret = input->caretIndex();
    const QString text = input->text();
    if (text.isEmpty())
        input->setText(QString());
    else
        Ass_Text::FunAss(input, text);
    input->setFocus();
    input->setCaretIndex(caret);
}
