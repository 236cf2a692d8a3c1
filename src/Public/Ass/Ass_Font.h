#pragma once

#include <QFont>
#include <QString>

// The embedded phone font. The font file ships beside the executable and is
// registered under the name every text field asks for.
class Ass_Font
{
public:
    static constexpr const char *FamilyName = "手机字体";

    // Registers the font once; later calls do nothing. False when no font
    // file was found (texts then fall back to the system's font).
    static bool FunRegister();
    static QFont font_Phone();
    // Where the font file was looked for, in order.
    static QStringList searchPaths();

private:
    static bool s_done;
    static bool s_ok;
};
