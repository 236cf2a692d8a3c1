#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A poem as the poem drills and their cards lay it out: cut into display
// rows after each of the four full-width marks, the rows holding the line
// drawn as one box per character of the line, every other row as centred
// text. Plain measuring code, so a test can check the layout without a
// screen; the views place symbols where it says.
struct ShiCiPoem
{
    static constexpr double BoxSpacing = 68;
    // A row longer than the line leaves room for its mark after the boxes.
    static constexpr double ShiftForMark = 25;
    static constexpr double MarkBeforeBox = 35;
    static constexpr double MarkY = 20;
    static constexpr double BoxY = 40;
    static constexpr double BoxRowHeight = 90;
    static constexpr double TextX = 70;
    static constexpr double TextWidth = 500;
    // The text is drawn at 45 but measured at 50, which leaves it air.
    static constexpr int TextSize = 45;
    static constexpr int MeasureSize = 50;
    static constexpr double TextGap = 5;

    // The four marks that end a row (and that recognised speech is stripped of).
    static const QStringList &FunPunctuation();
    // Whether a one-character text is one of the four marks.
    static bool FunJugePunctuation(const QString &character);
    // The text without any of the four marks; nothing else changes.
    static QString FunStripPunctuation(const QString &text);
    // The display rows, each ending with its mark where it has one. A poem
    // without a closing mark ends its last row at its last character; an
    // empty poem gives none.
    static QStringList FunRows(const QString &poem);

    struct Row
    {
        QString text;
        double y = 0;            // its top in the block
        double height = 0;       // what it takes, gap included
        bool boxes = false;      // drawn as the line's boxes
        QList<double> boxX;      // per character of the line
        QString mark;            // the character after the line, "" for none
        double markX = 0;
    };
    struct Layout
    {
        QList<Row> rows;
        double height = 0;
        // The first row drawn as boxes, -1 for none: only its boxes carry marks.
        int markedRow = -1;
    };
    // The poem laid out around the line, from y 0.
    static Layout FunLayout(const QString &poem, const QString &line);
    // The x of box i of a line of n boxes, shifted left for a mark after it.
    static double FunBoxX(int index, int count, bool shifted);
};
