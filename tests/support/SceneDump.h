#pragma once

#include <QString>
#include <QTest>

class DisplayObject;

namespace TestSupport {

// The display tree under root as text, one line an object: its path of
// names from root (root itself "."; "#n" for the n-th unnamed child, "name[n]"
// for a later child of a name taken, "(down)" for a button's look), its class, its position in its parent rounded to a tenth, and what
// it shows: a clip's frame, a text with its size and alignment, a shape's
// size. Only the current frame of a clip and the current look of a button
// appear; a hidden object is one line without its children. Colours stay
// out, as the theme owns them; so do pointers and anything timed.
QString sceneDump(const DisplayObject *root);

// Runs every finite tween under root to its end, so that a dump shows the
// screen at rest whatever time the event loop has had.
void restTweens(DisplayObject *root);

// Compares a dump with tests/data/scenes/<name>.txt. On a mismatch the dump
// goes beside it as <name>.actual.txt and *message says what differs, line
// by line. With QUELVA_UPDATE_SCENES=1 the dump replaces the file instead.
[[nodiscard]] bool matchesScene(const QString &name, const QString &dump, QString *message);
// The same against <dir>/<name>.txt.
[[nodiscard]] bool matchesSceneIn(const QString &dir, const QString &name, const QString &dump, QString *message);

} // namespace TestSupport

// Fails the test when the scene under root, at rest, is not the stored one.
#define COMPARE_SCENE(name, root)                                                                           \
    do {                                                                                                    \
        TestSupport::restTweens(root);                                                                      \
        QString sceneMessage_;                                                                              \
        if (!TestSupport::matchesScene(name, TestSupport::sceneDump(root), &sceneMessage_))                 \
            QFAIL(qPrintable(sceneMessage_));                                                               \
    } while (false)
