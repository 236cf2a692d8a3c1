#pragma once

#include "Language/ShiCiPoem.h"

#include <QList>
#include <QPointer>
#include <QString>

class DisplayObject;

// Draws a poem laid out by ShiCiPoem into a holder: the rows holding the line
// as boxes of the given symbol, the others as centred poem text
// ("language_ShiCi_Line"), the character after the boxes as a mark
// ("language_ShiCi_Mark"). The poem drills and their cards fill the boxes.
struct ShiCiPoemView
{
    ShiCiPoem::Layout layout;
    QList<QPointer<DisplayObject>> boxes;   // the marked row's, per character of the line
    QList<QPointer<DisplayObject>> drawn;   // everything added to the holder

    static ShiCiPoemView FunDraw(DisplayObject *holder, const QString &poem, const QString &line,
                                 const QString &boxSymbol);
    // Takes everything drawn off its holder.
    void FunTakeDown();
};
