/*
 * Cuts a poem into rows at its punctuation and computes where each row, character box and mark
 * goes. FunLayout takes the rows from FunRows, decides for each whether it holds the drilled line,
 * and stacks them downwards. Nothing is drawn and no state is kept.
 */
#include "Language/ShiCiPoem.h"

#include "Language/Face/DrillView.h"
#include "Public/Ass/Ass_Text.h"

const QStringList &ShiCiPoem::FunPunctuation()
{
    static const QStringList marks{QStringLiteral("，"), QStringLiteral("。"), QStringLiteral("？"),
                                   QStringLiteral("！")};
    return marks;
}

bool ShiCiPoem::FunJugePunctuation(const QString &character)
{
    return FunPunctuation().contains(character);
}

QString ShiCiPoem::FunStripPunctuation(const QString &text)
{
    QString stripped = text;
    for (const QString &mark : FunPunctuation())
        stripped.remove(mark);
    return stripped;
}

QStringList ShiCiPoem::FunRows(const QString &poem)
{
    QStringList rows;
    QString row;
    for (const QString &character : DrillView::FunCharacters(poem)) {
        row += character;
        if (FunJugePunctuation(character)) {
            rows.append(row);
            row.clear();
        }
    }
    if (!row.isEmpty())
        rows.append(row);
    return rows;
}

double ShiCiPoem::FunBoxX(int index, int count, bool shifted)
{
    // Centres the boxes on a width of 640. With 5 boxes the first is at (640 - 4 * 68) / 2 = 184
    // and the last at 456; shifted, they run from 159 to 431.
    return (640.0 - (count - 1) * BoxSpacing) / 2 - (shifted ? ShiftForMark : 0) + index * BoxSpacing;
}

ShiCiPoem::Layout ShiCiPoem::FunLayout(const QString &poem, const QString &line)
{
    Layout layout;
    const QStringList lineCharacters = DrillView::FunCharacters(line);
    const int n = int(lineCharacters.size());
    double y = 0;
    for (const QString &text : FunRows(poem)) {
        Row row;
        row.text = text;
        row.y = y;
        // The check on n matters because every text contains the empty string: without it an empty
        // line would turn all rows into box rows with no boxes.
        row.boxes = n > 0 && text.contains(line);
        if (row.boxes) {
            const QStringList characters = DrillView::FunCharacters(text);
            const bool longer = characters.size() > n;
            for (int b = 0; b < n; ++b)
                row.boxX.append(FunBoxX(b, n, longer));
            if (longer) {
                row.mark = characters.at(n);
                // The place a further box would have, less 35: for 5 characters 159 + 340 - 35 =
                // 464.
                row.markX = FunBoxX(0, n, true) + n * BoxSpacing - MarkBeforeBox;
            }
            row.height = BoxRowHeight;
            if (layout.markedRow < 0)
                layout.markedRow = int(layout.rows.size());
        } else {
            row.height = Ass_Text::FunAssTextHeight(text, MeasureSize, TextWidth) + TextGap;
        }
        y += row.height;
        layout.rows.append(row);
    }
    layout.height = y;
    return layout;
}
