#pragma once

class SymbolScreen;
class TextField;

// The growing input box of a screen that sends what is typed (a class
// conversation, the feedback thread): the symbol's "mc_Input" panel holds
// the field "txt_Input", its frame "mc_Frame", the panel's background
// "mc_Back" and the send button "btn_Send". The field is as tall as its
// lines, the frame 20 units taller, the panel 64 units taller, and the send
// button stays at the frame's bottom.
class InputPanel
{
public:
    static constexpr double LineHeight = 40.45;

    static TextField *field(const SymbolScreen &screen);
    // Sizes the panel to the field's lines; gives the panel's height, or -1
    // when the symbol has no field.
    static double FunLayout(const SymbolScreen &screen);
    // Writes a changed text back in the embedded font, keeping the focus and
    // the caret where they were.
    static void FunRewrite(TextField *field);
};
