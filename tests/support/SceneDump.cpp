/*
 * Writes a display tree as stable text and compares it with a stored copy. sceneDump() walks the
 * tree through dump(), which takes the children from shownChildren() and the words for each line
 * from describe(). matchesSceneIn() compares the whole text and, on a mismatch, sends the lines
 * through difference() and readable() to build the message. restTweens() has to run before the
 * dump, as COMPARE_SCENE does, or the text depends on how far a tween has got.
 */
#include "support/SceneDump.h"

#include "Platform/DisplayObject.h"
#include "Platform/MovieClip.h"
#include "Platform/Shape.h"
#include "Platform/SimpleButton.h"
#include "Platform/TextField.h"
#include "support/TestSupport.h"

#include <QAbstractAnimation>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QStringList>

#include <cmath>
#include <vector>

namespace TestSupport {

namespace {

// Tenths are enough to see a layout move; finer digits are rounding noise.
QString number(qreal value)
{
    const qreal tenths = std::round(value * 10) / 10;
    // A small negative such as -0.04 rounds to negative zero, which equals 0 here, so it prints as
    // "0" and not "-0".
    if (tenths == 0)
        return QStringLiteral("0");
    // 12.34 prints as "12.3", while 12.04 rounds to 12 and prints without a decimal.
    return QString::number(tenths, 'f', tenths == std::round(tenths) ? 0 : 1);
}

QString quoted(const QString &text)
{
    QString out = text;
    // The backslash goes first; later it would double the backslashes that the other replacements
    // add. Line breaks must be escaped because each object is one line and the comparison splits
    // the dump at them.
    out.replace(u'\\', QLatin1String("\\\\")).replace(u'"', QLatin1String("\\\"")).replace(u'\n', QLatin1String("\\n"));
    out.replace(u'\r', QLatin1String("\\r")).replace(u'\t', QLatin1String("\\t"));
    return u'"' + out + u'"';
}

QString alignName(TextField::Align align)
{
    switch (align) {
    case TextField::Align::Center:
        return QStringLiteral("center");
    case TextField::Align::Right:
        return QStringLiteral("right");
    case TextField::Align::Left:
        break;
    }
    return QStringLiteral("left");
}

QString stateName(SimpleButton::State state)
{
    static const char *const names[] = {"up", "over", "down", "disabled"};
    // The state's number is the index, so the table has to follow the order of SimpleButton::State
    // and cover each of its values.
    return QString::fromLatin1(names[state]);
}

QString describe(const DisplayObject *object)
{
    // Class and position are on each line; scale, alpha and hidden are added only when they differ
    // from the default, so a stored line without them means the default.
    QStringList parts{QString::fromLatin1(object->metaObject()->className()),
                      QStringLiteral("at ") + number(object->x()) + u',' + number(object->y())};
    if (object->scaleX() != 1 || object->scaleY() != 1)
        parts << QStringLiteral("scale ") + number(object->scaleX()) + u',' + number(object->scaleY());
    if (object->alpha() != 1)
        parts << QStringLiteral("alpha ") + QString::number(std::round(object->alpha() * 100) / 100);
    if (!object->isVisible())
        parts << QStringLiteral("hidden");
    if (const auto *clip = qobject_cast<const MovieClip *>(object))
        parts << QStringLiteral("frame %1/%2").arg(clip->currentFrame()).arg(clip->totalFrames());
    if (const auto *button = qobject_cast<const SimpleButton *>(object))
        parts << QStringLiteral("state ") + stateName(button->state());
    if (const auto *field = qobject_cast<const TextField *>(object)) {
        parts << quoted(field->text()) << QStringLiteral("size %1").arg(field->fontSize())
              << alignName(field->align());
        // Only a field without auto size gets its box, so a changed width of an auto-sized field
        // does not show in the dump.
        if (field->autoSize() == TextField::AutoSize::None)
            parts << QStringLiteral("box ") + number(field->fieldWidth()) + u'x' + number(field->fieldHeight());
        if (field->fieldType() == TextField::Type::Input)
            parts << QString::fromLatin1(field->isPassword() ? "input password" : "input");
    }
    if (qobject_cast<const Shape *>(object)) {
        const QRectF box = object->bounds();
        parts << QStringLiteral("shape ") + number(box.width()) + u'x' + number(box.height());
    }
    return parts.join(u' ');
}

// The current frame's content of a clip stands directly under the clip, as
// lookups by name see it; the other frames and a button's other looks do
// not show.
QList<DisplayObject *> shownChildren(const DisplayObject *object)
{
    QList<DisplayObject *> shown;
    const auto *clip = qobject_cast<const MovieClip *>(object);
    const auto *button = qobject_cast<const SimpleButton *>(object);
    for (DisplayObject *child : object->children()) {
        // The layer of the current frame is replaced by its children, so it gets no line and no
        // path segment of its own.
        if (clip && child == clip->frameLayer(clip->currentFrame())) {
            shown += child->children();
            continue;
        }
        bool frame = false;
        // Frames count from 1. A child that is the layer of another frame is dropped, while a
        // child that belongs to no frame is kept.
        for (int f = 1; clip && f <= clip->totalFrames(); ++f)
            frame = frame || clip->frameLayer(f) == child;
        // An invisible child is dropped only under a button; elsewhere it is kept, and dump()
        // writes its one "hidden" line.
        if (frame || (button && !child->isVisible()))
            continue;
        shown << child;
    }
    return shown;
}

void dump(const DisplayObject *object, const QString &path, QStringList *lines)
{
    lines->append(path + u"  " + describe(object));
    if (!object->isVisible())
        return;
    const auto *button = qobject_cast<const SimpleButton *>(object);
    // The root's "." is not carried into the paths below it: a child reads "menu" and its own
    // child "menu/title".
    const QString prefix = path == u'.' ? QString() : path + u'/';
    // Both counters start afresh for each parent, so a segment is told apart only among siblings.
    QHash<QString, int> seen;
    int unnamed = 0;
    for (DisplayObject *child : shownChildren(object)) {
        QString segment;
        // The look of the current state is labelled by that state even when it has a name, so this
        // test comes before the naming ones.
        if (button && child == button->stateLook(button->state())) {
            segment = u'(' + stateName(button->state()) + u')';
        } else if (child->name().isEmpty()) {
            // Unnamed children count from 0 apart from the named ones, so inserting one renumbers
            // the unnamed siblings after it.
            segment = QStringLiteral("#%1").arg(unnamed++);
        } else {
            // A second child of the same name gets its place among them.
            const int n = seen[child->name()]++;
            // The first "row" stays "row", the second becomes "row[1]" and the third "row[2]".
            segment = n == 0 ? child->name() : QStringLiteral("%1[%2]").arg(child->name()).arg(n);
        }
        dump(child, prefix + segment, lines);
    }
}

// Lines of `before` and `after` marked "-", "+" or " ", in order, from their
// longest common run; dumps are a few hundred lines, so the square table is small.
QStringList difference(const QStringList &before, const QStringList &after)
{
    const qsizetype n = before.size();
    const qsizetype m = after.size();
    // common[i][j] is the number of lines that can be kept in order from before[i] and after[j]
    // on. The extra row and column of zeros stand for the ends, and filling from the back lets the
    // walk below go forward.
    std::vector<std::vector<int>> common(n + 1, std::vector<int>(m + 1, 0));
    for (qsizetype i = n - 1; i >= 0; --i) {
        for (qsizetype j = m - 1; j >= 0; --j)
            common[i][j] = before.at(i) == after.at(j) ? common[i + 1][j + 1] + 1
                                                       : std::max(common[i + 1][j], common[i][j + 1]);
    }
    QStringList out;
    qsizetype i = 0;
    qsizetype j = 0;
    // With before A, B, C and after A, C, the walk keeps A, then sees common[2][1] = 1 against
    // common[1][2] = 0 and drops B, then keeps C.
    while (i < n || j < m) {
        if (i < n && j < m && before.at(i) == after.at(j)) {
            out << u"  " + before.at(i);
            ++i;
            // On a tie the removal goes first, so a changed line shows as "-" directly followed by
            // "+".
            ++j;
        } else if (i < n && (j == m || common[i + 1][j] >= common[i][j + 1])) {
            out << u"- " + before.at(i++);
        } else {
            out << u"+ " + after.at(j++);
        }
    }
    return out;
}

// The changed lines with two lines of context around each run.
QString readable(const QStringList &marked)
{
    constexpr int Context = 2;
    constexpr int MaxLines = 80;
    QStringList out;
    qsizetype last = -1;
    for (qsizetype i = 0; i < marked.size(); ++i) {
        bool near = false;
        // A line is kept when a marked line stands within Context of it; unchanged lines begin
        // with a space, so the first character decides.
        for (qsizetype k = std::max<qsizetype>(0, i - Context); k <= std::min(marked.size() - 1, i + Context); ++k)
            near = near || !marked.at(k).startsWith(u' ');
        if (!near)
            continue;
        if (last >= 0 && i > last + 1)
            out << QStringLiteral("  ...");
        out << marked.at(i);
        last = i;
        // The "..." lines count towards MaxLines as well.
        if (out.size() >= MaxLines) {
            out << QStringLiteral("  ... (more in the .actual.txt file)");
            break;
        }
    }
    return out.join(u'\n');
}

bool writeText(const QString &path, const QString &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) >= 0;
}

} // namespace

void restTweens(DisplayObject *root)
{
    if (!root)
        return;
    // A tween that ends may start another; a bounded number of rounds ends even a chain.
    for (int round = 0; round < 16; ++round) {
        bool moved = false;
        // Guarded: a tween's end may delete another one.
        QList<QPointer<QAbstractAnimation>> tweens;
        // Collected anew each round, because a tween started by the end of another is not in the
        // earlier list.
        for (QAbstractAnimation *tween : root->findChildren<QAbstractAnimation *>())
            tweens << tween;
        for (const QPointer<QAbstractAnimation> &tween : std::as_const(tweens)) {
            // totalDuration() is -1 for a tween that loops forever; it has no end to jump to and
            // is left running.
            if (tween && tween->state() == QAbstractAnimation::Running && tween->totalDuration() >= 0) {
                // Reaching the total duration stops the tween and emits finished() at once, so its
                // handlers run inside this loop.
                tween->setCurrentTime(tween->totalDuration());
                moved = true;
            }
        }
        if (!moved)
            return;
    }
}

QString sceneDump(const DisplayObject *root)
{
    if (!root)
        return QStringLiteral("<none>\n");
    QStringList lines;
    dump(root, QStringLiteral("."), &lines);
    return lines.join(u'\n') + u'\n';
}

bool matchesScene(const QString &name, const QString &dump, QString *message)
{
    return matchesSceneIn(dataPath(QStringLiteral("scenes")), name, dump, message);
}

// Writes *message only when it returns false. The parts of the mismatch text go into a single
// arg() call, so a "%1" inside a scene's own text is not taken for a placeholder.
bool matchesSceneIn(const QString &dir, const QString &name, const QString &dump, QString *message)
{
    const QString golden = dir + u'/' + name + QStringLiteral(".txt");
    const QString actual = dir + u'/' + name + QStringLiteral(".actual.txt");
    // In this mode nothing is compared: any dump that can be written passes and becomes the stored
    // scene.
    if (qEnvironmentVariable("QUELVA_UPDATE_SCENES") == QLatin1String("1")) {
        QDir().mkpath(QFileInfo(golden).absolutePath());
        QFile::remove(actual);
        if (writeText(golden, dump))
            return true;
        *message = QStringLiteral("could not write ") + golden;
        return false;
    }
    QFile file(golden);
    if (!file.open(QIODevice::ReadOnly)) {
        writeText(actual, dump);
        *message = QStringLiteral("no stored scene %1; this one is in %2 (QUELVA_UPDATE_SCENES=1 stores it)")
                       .arg(golden, actual);
        return false;
    }
    const QString stored = QString::fromUtf8(file.readAll());
    if (stored == dump) {
        // Removes what an earlier failing run left, so an .actual.txt file does not outlive the
        // mismatch it shows.
        QFile::remove(actual);
        return true;
    }
    writeText(actual, dump);
    const QStringList before = stored.split(u'\n', Qt::SkipEmptyParts);
    const QStringList after = dump.split(u'\n', Qt::SkipEmptyParts);
    *message = QStringLiteral("scene %1 differs from %2 (- stored, + now; all of it in %3; "
                              "QUELVA_UPDATE_SCENES=1 stores it):\n%4")
                   .arg(name, golden, actual, readable(difference(before, after)));
    return false;
}

} // namespace TestSupport
