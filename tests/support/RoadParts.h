#pragma once

#include <QList>
#include <QString>

class DisplayObject;
class Face_Tips;
class MovieClip;

// Reading the screens a road test walks through.
namespace TestSupport {

// The text of the named field below item; "<missing>" when there is none.
QString textOf(const DisplayObject *item, const QString &name);
// The movie clips of a container that hold the field, from the top.
QList<MovieClip *> rowsOf(DisplayObject *clip, const QString &withField);
// The tip dialog shown last over the view; null when none is shown.
Face_Tips *tipsOver(const DisplayObject *view);
// The view has left: deleted, or out of the tree and, when it builds a
// symbol, with the symbol taken down.
bool gone(const DisplayObject *view);

} // namespace TestSupport
