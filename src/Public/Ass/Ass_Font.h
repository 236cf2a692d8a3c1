#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

// The embedded phone font "手机字体": two faces asked in turn for every
// character. DejaVu Sans comes first for pinyin, Latin letters and digits:
// WenQuanYi Micro Hei maps ǎ ǐ ǒ ǔ ǘ ǚ ǜ to empty glyphs, which stops Qt from
// looking further, and lacks ɡ and ɑ. What DejaVu Sans lacks, all Chinese,
// comes from WenQuanYi Micro Hei. Both files ship beside the executable.
class Ass_Font
{
public:
    static constexpr const char *FamilyName = "手机字体";

    struct Face
    {
        QString file;   // in the fonts folder beside the executable, unless absolute
        QString family; // what the file holds
    };
    // In the order characters are looked up.
    static QList<Face> faces();

    // Registers the font once; later calls do nothing. False when no face
    // could be made available (texts then fall back to the system's font).
    static bool FunRegister();
    static QFont font_Phone();
    // Where a face file is looked for, in order.
    static QStringList searchPaths(const QString &file);
    // Makes each face available: the system's own family when it has it
    // (fontconfig has scanned it already), else the first file found on the
    // search paths. Returns the families made available, in order; each face
    // that is not adds one line naming its file to problems.
    static QStringList loadFaces(const QList<Face> &faces, QStringList *problems);

private:
    static bool s_done;
    static bool s_ok;
};
