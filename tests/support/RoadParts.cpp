/*
 * Reads the display tree for tests and changes nothing in it. A null item, clip or view is
 * accepted throughout and gives the marker text, an empty list, null, or true from gone().
 */
#include "support/RoadParts.h"

#include "Platform/MovieClip.h"
#include "Platform/TextField.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/SymbolScreen.h"

#include <algorithm>

namespace TestSupport {

QString textOf(const DisplayObject *item, const QString &name)
{
    const auto *field = item ? item->child<TextField>(name) : nullptr;
    return field ? field->text() : QStringLiteral("<missing>");
}

QList<MovieClip *> rowsOf(DisplayObject *clip, const QString &withField)
{
    QList<MovieClip *> out;
    if (!clip)
        return out;
    for (DisplayObject *child : clip->children()) {
        auto *row = qobject_cast<MovieClip *>(child);
        if (row && row->child<TextField>(withField))
            out.append(row);
    }
    // Child order need not be the order on screen, so rows are sorted by y; rows at the same y
    // come in no fixed order.
    std::sort(out.begin(), out.end(), [](MovieClip *a, MovieClip *b) { return a->y() < b->y(); });
    return out;
}

Face_Tips *tipsOver(const DisplayObject *view)
{
    Face_Tips *found = nullptr;
    // The loop goes on after a match, so the last child wins; a dialog whose sprite_Tips is null
    // is passed over.
    for (DisplayObject *child : view ? view->children() : QList<DisplayObject *>{}) {
        if (auto *dialog = qobject_cast<Face_Tips *>(child); dialog && dialog->sprite_Tips)
            found = dialog;
    }
    return found;
}

bool gone(const DisplayObject *view)
{
    if (!view)
        return true;
    const auto *screen = qobject_cast<const SymbolScreen *>(view);
    return !view->parentObject() && !(screen && screen->screen());
}

} // namespace TestSupport
