/*
 * Turns a poem and one of its lines into display objects on a holder and remembers them so they
 * can be removed later. FunDraw takes the rows from ShiCiPoem and gives each either one text
 * object or a run of boxes with an optional mark. FunTakeDown destroys what was recorded and
 * empties both lists, while the layout stays in the struct.
 */
#include "Language/Face/ShiCiPoemView.h"

#include "Platform/DisplayObject.h"
#include "Platform/SymbolLibrary.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Text.h"

ShiCiPoemView ShiCiPoemView::FunDraw(DisplayObject *holder, const QString &poem, const QString &line,
                                     const QString &boxSymbol)
{
    ShiCiPoemView view;
    view.layout = ShiCiPoem::FunLayout(poem, line);
    // Without a holder the caller still gets the layout, with both object lists empty.
    if (!holder)
        return view;
    SymbolLibrary &library = SymbolLibrary::instance();
    const auto add = [&](DisplayObject *object, double x, double y) {
        object->setPos(x, y);
        holder->addChild(object);
        view.drawn.append(object);
    };
    for (int r = 0; r < view.layout.rows.size(); ++r) {
        const ShiCiPoem::Row &row = view.layout.rows.at(r);
        if (!row.boxes) {
            DisplayObject *text = library.create(QStringLiteral("language_ShiCi_Line"));
            if (auto *field = text->child<TextField>(QStringLiteral("txt_Line"))) {
                field->setFieldSize(ShiCiPoem::TextWidth, row.height - ShiCiPoem::TextGap);
                Ass_Text::FunAss(field, row.text);
            }
            add(text, ShiCiPoem::TextX, row.y);
            continue;
        }
        for (double x : row.boxX) {
            DisplayObject *box = library.create(boxSymbol);
            add(box, x, row.y + ShiCiPoem::BoxY);
            // Boxes of other rows are drawn too, but only those of markedRow are handed out for
            // filling.
            if (r == view.layout.markedRow)
                view.boxes.append(box);
        }
        if (!row.mark.isEmpty()) {
            DisplayObject *mark = library.create(QStringLiteral("language_ShiCi_Mark"));
            if (auto *field = mark->child<TextField>(QStringLiteral("txt_Mark"))) {
                field->setFieldSize(Ass_Text::FunAssTextWidth(row.mark, ShiCiPoem::TextSize),
                                    Ass_Text::FunAssTextHeight(row.mark, ShiCiPoem::TextSize, ShiCiPoem::TextWidth));
                Ass_Text::FunAss(field, row.mark);
            }
            add(mark, row.markX, row.y + ShiCiPoem::MarkY);
        }
    }
    return view;
}

void ShiCiPoemView::FunTakeDown()
{
    for (const QPointer<DisplayObject> &object : std::as_const(drawn)) {
        // The QPointer reads null once its object was destroyed elsewhere, so such entries are
        // skipped.
        if (object)
            object->destroyLater();
    }
    drawn.clear();
    boxes.clear();
}
