/*
 * Checks a symbol library from several sides: the JSON descriptions it loads, the display trees it
 * builds from them, the errors it reports, and the theme names used by the product's sources.
 * Helpers read the same JSON independently or walk a built tree, so the tests compare two separate
 * views of one symbol. Data functions that list clips or buttons store only an index; the test
 * builds the symbol again and repeats the same walk to reach the same object. Many tests share
 * SymbolLibrary::instance(), while tests of broken input use a library of their own. A warning
 * must be announced, or a WarningCatcher set up, before the call that emits it.
 */
#include "Platform/DisplayObject.h"
#include "Platform/MovieClip.h"
#include "Platform/Shape.h"
#include "Platform/SimpleButton.h"
#include "Platform/SvgIcon.h"
#include "Platform/SymbolLibrary.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Font.h"
#include "support/TestMain.h"
#include "support/WarningCatcher.h"
#include "support/TestDevices.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The ":/" prefix reads from the resources compiled into the test binary, while the fixtures lie
// on disk below a directory passed in as a macro. That macro must be a string literal, because it
// is joined to "/symbols" by literal concatenation.
const QString BuiltIn = u":/assets/symbols"_s;
const QString Fixtures = QStringLiteral(QUELVA_TEST_DATA_DIR "/symbols");

// A library over the real theme and one directory of symbols.
std::unique_ptr<SymbolLibrary> libraryOver(const QString &dir, QStringList *errors)
{
    // The theme is loaded first because symbol files are checked against it while they load: a
    // fill that names an unknown colour is a load error. Failures do not stop the build. They are
    // gathered in errors, so a caller has to look there before it relies on the library.
    auto library = std::make_unique<SymbolLibrary>();
    QString themeError;
    if (!library->loadTheme(u":/assets/theme.json"_s, &themeError))
        *errors << themeError;
    library->loadDirectory(dir, errors);
    return library;
}

// The symbol descriptions of a directory by name, read independently of the library.
QHash<QString, QJsonObject> descriptions(const QString &dir)
{
    // A file that cannot be opened is left out, and one with invalid JSON ends up as an empty
    // object under an empty name. If two files hold the same symbol, the one read later replaces
    // the earlier one.
    QHash<QString, QJsonObject> symbols;
    const QDir directory(dir);
    for (const QString &name : directory.entryList({u"*.json"_s}, QDir::Files)) {
        QFile file(directory.filePath(name));
        if (file.open(QIODevice::ReadOnly)) {
            const QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
            symbols.insert(json.value("symbol"_L1).toString(), json);
        }
    }
    return symbols;
}

// Compares the exact meta object. A qobject_cast to DisplayObject would also accept a Shape or a
// MovieClip, so it could not tell a bare container from a subclass.
bool isPlainContainer(const DisplayObject *object)
{
    return object->metaObject() == &DisplayObject::staticMetaObject;
}

// Compares a built tree with its description: each node has the class its
// kind and name prefix promise, and named nodes are found by name (and by
// dotted path from the root while the chain is named).
class TreeCheck
{
public:
    // The root serves two purposes: dotted paths are resolved from it, and named() recognises by
    // it that a search starts at the top, where no path exists yet.
    TreeCheck(const QHash<QString, QJsonObject> &symbols, DisplayObject *root)
        : m_symbols(symbols), m_root(root) {}

    // Checks one node and descends into its content. A failing QVERIFY2 or QCOMPARE returns from
    // this call only, so the caller goes on with the siblings and one run can report several
    // mismatches. A null path means that no chain of names leads here from the root.
    void node(const QJsonObject &json, DisplayObject *object, const QString &where, const QString &path)
    {
        // A nested node states its class under "kind", the top level of a symbol under "type"; the
        // fallback lets one function handle both.
        QString kind = json.value("kind"_L1).toString(json.value("type"_L1).toString());
        QJsonObject body = json;
        // For an instance, the content and class come from the symbol it refers to, while the name
        // stays that of the node. With {"kind": "symbol", "ref": "test_Dot", "name": "mc_Dot"},
        // body becomes the description of test_Dot and the checks by name still see mc_Dot. An
        // unknown ref leaves an empty kind, which ends in the QFAIL below.
        if (kind == "symbol"_L1) {
            body = m_symbols.value(json.value("ref"_L1).toString());
            kind = body.value("type"_L1).toString();
        }
        // The top level of a symbol carries "symbol" instead of "name", so this is empty there and
        // neither prefix check applies.
        const QString name = json.value("name"_L1).toString();
        if (name.startsWith("txt_"_L1))
            QVERIFY2(qobject_cast<TextField *>(object), qPrintable(where + u" is no TextField"_s));
        if (name.startsWith("btn_"_L1))
            QVERIFY2(qobject_cast<SimpleButton *>(object), qPrintable(where + u" is no SimpleButton"_s));

        if (kind == "text"_L1) {
            QVERIFY2(qobject_cast<TextField *>(object), qPrintable(where + u" is no TextField"_s));
        } else if (kind == "icon"_L1) {
            QVERIFY2(qobject_cast<SvgIcon *>(object), qPrintable(where + u" is no SvgIcon"_s));
        } else if (kind == "rect"_L1 || kind == "circle"_L1 || kind == "line"_L1) {
            QVERIFY2(qobject_cast<Shape *>(object), qPrintable(where + u" is no Shape"_s));
        } else if (kind == "sprite"_L1) {
            QVERIFY2(isPlainContainer(object), qPrintable(where + u" is no plain container"_s));
            // Description and display list share one order: entry i must be the child at index i.
            // Comparing the counts first keeps childAt() within range in the loop.
            const QJsonArray children = body.value("children"_L1).toArray();
            QCOMPARE(object->numChildren(), int(children.size()));
            for (qsizetype i = 0; i < children.size(); ++i)
                child(children.at(i).toObject(), object, object->childAt(int(i)), where, path);
        } else if (kind == "clip"_L1) {
            auto *clip = qobject_cast<MovieClip *>(object);
            QVERIFY2(clip, qPrintable(where + u" is no MovieClip"_s));
            const QJsonArray frames = body.value("frames"_L1).toArray();
            // The loop and playing flags are compared before the frames are visited, since
            // gotoAndStop() below changes the play state. A description without these keys
            // promises a looping clip that stands still.
            QCOMPARE(clip->totalFrames(), int(frames.size()));
            QCOMPARE(clip->loop(), body.value("loop"_L1).toBool(true));
            QCOMPARE(clip->isPlaying(), body.value("playing"_L1).toBool(false));
            // Remembered so that the clip can be put back on its frame after the loop below has
            // stepped through all of them.
            const int shown = clip->currentFrame();
            for (const QJsonValue &c : body.value("children"_L1).toArray())
                named(c.toObject(), clip, where, path);
            for (qsizetype i = 0; i < frames.size(); ++i) {
                // The clip must show a frame before its content can be searched, because
                // childByName() does not find what belongs to another frame. Frames count from 1,
                // so entry 0 of the array is frame 1. Unnamed content is passed over, as named()
                // returns at once for it.
                clip->gotoAndStop(int(i + 1));
                const QString frame = where % u"[frame " % QString::number(i + 1) % u']';
                for (const QJsonValue &c : frames.at(i).toObject().value("children"_L1).toArray())
                    named(c.toObject(), clip, frame, path);
            }
            // Restores the frame but not the play state: a clip that was playing stays stopped
            // after this check.
            clip->gotoAndStop(shown);
        } else if (kind == "button"_L1) {
            auto *button = qobject_cast<SimpleButton *>(object);
            QVERIFY2(button, qPrintable(where + u" is no SimpleButton"_s));
            // Only the looks present in the description are visited, because a missing one is
            // answered with the up look and has no node to compare with. A look gets a null path,
            // so the names inside it are checked against their direct parent and not by dotted
            // path from the root.
            const QJsonObject states = body.value("states"_L1).toObject();
            const QList<std::pair<QString, SimpleButton::State>> looks = {
                {u"up"_s, SimpleButton::Up}, {u"over"_s, SimpleButton::Over},
                {u"down"_s, SimpleButton::Down}, {u"disabled"_s, SimpleButton::Disabled}};
            for (const auto &[state, id] : looks) {
                if (states.contains(state))
                    node(states.value(state).toObject(), button->stateLook(id), where % u'.' % state, {});
            }
        } else {
            // Also reached when a "ref" names a symbol that is not among the descriptions, since
            // kind is then empty.
            QFAIL(qPrintable(where + u": unexpected kind " + kind));
        }
    }

private:
    // A child found by position; when named, by name too.
    void child(const QJsonObject &json, DisplayObject *parent, DisplayObject *object, const QString &where,
               const QString &path)
    {
        // Guards the unnamed case below, where this object is handed straight to node() and
        // dereferenced.
        QVERIFY(object);
        const QString name = json.value("name"_L1).toString();
        if (!name.isEmpty()) {
            named(json, parent, where, path);
            return;
        }
        // A missing name breaks the dotted chain. The null path tells everything below this child
        // to be checked by name within its parent only.
        node(json, object, where % u".<unnamed>", {});
    }

    // Finds a child by name in its parent, then, where a full chain of names exists, demands that
    // the dotted path from the root leads to the very same object. Looking for the same pointer
    // matters: a path that ended at another child of that name would otherwise pass.
    void named(const QJsonObject &json, DisplayObject *parent, const QString &where, const QString &path)
    {
        const QString name = json.value("name"_L1).toString();
        if (name.isEmpty())
            return;
        const QString here = where % u'.' % name;
        DisplayObject *found = parent->childByName(name);
        QVERIFY2(found, qPrintable(here + u" not found by name"_s));
        // At the root the path is still null, so the parent is compared as well. The first level
        // is then searched by its bare name, such as "mc_Show", and the next one by
        // "mc_Show.txt_Name". Below an unnamed child or a button look neither condition holds, and
        // the path check is skipped.
        if (!path.isNull() || parent == m_root) {
            const QString dotted = path.isEmpty() ? name : path % u'.' % name;
            QVERIFY2(m_root->findByPath(dotted) == found, qPrintable(dotted + u" not found by path"_s));
            node(json, found, here, dotted);
        } else {
            node(json, found, here, {});
        }
    }

    // Held by reference, so the descriptions must outlive the checker.
    const QHash<QString, QJsonObject> &m_symbols;
    DisplayObject *m_root;
};

// The files of a directory's symbols by symbol name.
QHash<QString, QString> symbolFiles(const QString &dir)
{
    // Keyed by the name written inside the file, not by the file name. The result serves to name
    // the file in row titles and failure messages.
    QHash<QString, QString> files;
    const QDir directory(dir);
    for (const QString &name : directory.entryList({u"*.json"_s}, QDir::Files)) {
        QFile file(directory.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            files.insert(QJsonDocument::fromJson(file.readAll()).object().value("symbol"_L1).toString(), name);
    }
    return files;
}

// Every clip of a built symbol, in a fixed order, with an entry that names
// it from the symbol's root: names, "[frame n]" for a frame's content and
// "#i" for an unnamed child.
struct FoundClip
{
    QString entry;
    // Borrowed from the built tree, and valid only as long as the root of that tree lives.
    MovieClip *clip = nullptr;
};

// Gives the piece of an entry that leads from a parent to one child, separator included, so that
// callers can simply append it. An unnamed child at index 3 becomes ".#3", a named one
// ".txt_Caption", and the layer of frame 2 "[frame 2]".
QString step(const DisplayObject *parent, int index)
{
    const DisplayObject *child = parent->childAt(index);
    // Frame layers are tested before names, because an entry should tell the frame number and not
    // the layer's place among the clip's children. A child that is no frame layer falls through to
    // the usual form.
    if (const auto *clip = qobject_cast<const MovieClip *>(parent)) {
        for (int f = 1; f <= clip->totalFrames(); ++f) {
            if (clip->frameLayer(f) == child)
                return u"[frame %1]"_s.arg(f);
        }
    }
    return child->name().isEmpty() ? u".#%1"_s.arg(index) : u'.' + child->name();
}

// Lists a clip before the clips inside it and follows child order, so two builds of one symbol
// give the same list. The test rows depend on this: they carry a position in the list from one
// build to the next.
void findClips(DisplayObject *object, const QString &entry, QList<FoundClip> &out)
{
    if (auto *clip = qobject_cast<MovieClip *>(object))
        out.append({entry, clip});
    for (int i = 0; i < object->numChildren(); ++i)
        findClips(object->childAt(i), entry + step(object, i), out);
}

// The named display texts (txt_) a clip shows on its current frame, each
// with its entry from the clip. Unnamed texts are part of a frame's art (the
// labels a switch's knob slides over).
void shownTexts(DisplayObject *clip, DisplayObject *object, const QString &entry,
                QList<std::pair<QString, TextField *>> &out)
{
    // Visibility is asked relative to the clip, so a hidden ancestor above the clip does not
    // matter. A hidden child is skipped together with everything below it, which is what keeps the
    // texts of other frames out.
    for (int i = 0; i < object->numChildren(); ++i) {
        DisplayObject *child = object->childAt(i);
        if (!child->isVisibleTo(clip))
            continue;
        const QString here = entry + step(object, i);
        auto *field = qobject_cast<TextField *>(child);
        // Input fields are left out, as are texts without the prefix. The leading dot is cut from
        // entries such as ".txt_Caption", while "[frame 2].txt_Name" stays as it is.
        if (field && field->fieldType() == TextField::Type::Dynamic && field->name().startsWith("txt_"_L1))
            out.append({here.mid(here.startsWith(u'.') ? 1 : 0), field});
        shownTexts(clip, child, here, out);
    }
}

// Counts the pixels that are at least half opaque, so faint edges from antialiasing do not count
// as ink. A null image has no rows and gives 0.
int inkPixels(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) >= 128;
    }
    return n;
}

// Compares the area both images share and ignores what sticks out of either.
int differingPixels(const QImage &a, const QImage &b)
{
    int n = 0;
    for (int y = 0; y < qMin(a.height(), b.height()); ++y) {
        for (int x = 0; x < qMin(a.width(), b.width()); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            // The three channel differences are summed before the comparison. Pure red against
            // pure blue gives 255 + 0 + 255 = 510. Over white, a glyph pixel of half coverage
            // still gives about 255 and counts, while one below about a quarter coverage stays
            // under 128.
            n += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q)) >= 128;
        }
    }
    return n;
}

// Shows one frame of a clip and checks every text it shows: drawn once in
// red and once in blue, the clip's pictures must differ over at least half
// of the text's own ink, or something covers the text. One line per covered
// text, naming the file, the clip's entry, the frame and the text.
QStringList coveredTexts(const QString &file, const FoundClip &found, int frame)
{
    // Drawing at twice the size gives thin strokes more pixels, so the share of visible ink is
    // measured less coarsely.
    constexpr qreal Scale = 2;
    MovieClip *clip = found.clip;
    clip->gotoAndStop(frame);
    QList<std::pair<QString, TextField *>> texts;
    shownTexts(clip, clip, {}, texts);
    QStringList problems;
    for (const auto &[entry, field] : texts) {
        // Text and colour are saved because both are replaced for the measurement and put back
        // after it.
        const QString text = field->text();
        const QColor color = field->color();
        // An empty field would have no ink to measure, so it is filled for the test. A field 360
        // wide at type size 32 has room for 11 characters and gets the upper limit of 8; one 60
        // wide at size 24 gets 2. The inner qMax() prevents a division by zero, and the lower
        // bound puts at least one character into a very narrow field.
        if (text.isEmpty()) {
            // As many characters as the box holds, so a cover anywhere shows.
            const int fit = int(field->fieldWidth() / qMax(1, field->fontSize()));
            field->setText(QString(qBound(1, fit, 8), u'字'));
        }
        // Taken after the fill text is set, since the bounds of a field can depend on its text.
        // The field's box is mapped to the clip, because the clip is what gets drawn.
        const QRectF area = field->mapRectToItem(clip, field->bounds());
        // Both pictures show the same area over the same white and differ in nothing but the
        // colour of this field. Wherever they differ, ink of the field is visible; wherever
        // something opaque lies above it, they are equal.
        field->setColor(Qt::red);
        const QImage red = clip->drawToImage(area, Scale, Qt::white);
        field->setColor(Qt::blue);
        const QImage blue = clip->drawToImage(area, Scale, Qt::white);
        // Draws the lone field at the resolution it has within the clip, so both pixel counts are
        // comparable. The root of the determinant is the mean scale of the transform: a field at
        // half size both ways has a determinant of 0.25, a root of 0.5, and is therefore drawn at
        // 2 * 0.5 = 1.
        const qreal own = Scale * std::sqrt(qAbs(field->itemTransform(clip).determinant()));
        const int ink = inkPixels(field->drawToImage(field->bounds(), own));
        const int shown = differingPixels(red, blue);
        // Put back before the next field is measured, so each field is judged against the clip's
        // normal picture.
        field->setColor(color);
        field->setText(text);
        const QString where = u"%1: %2 frame %3: %4"_s.arg(file, found.entry).arg(frame).arg(entry);
        // Zero ink needs its own case, because shown * 2 < 0 can't hold and a text that draws
        // nothing would pass. Of 100 ink pixels, 50 visible ones are enough and 49 are reported as
        // covered.
        if (ink == 0)
            problems << where + u" draws nothing"_s;
        else if (shown * 2 < ink)
            problems << where + u" is covered (%1 of %2 ink pixels show)"_s.arg(shown).arg(ink);
    }
    return problems;
}

// Every button of a built symbol with its entry, in a fixed order.
void findButtons(DisplayObject *object, const QString &entry, QList<std::pair<QString, SimpleButton *>> &out)
{
    // The walk stops at a button, so buttons nested inside another button are not listed. As with
    // findClips(), the order is the same for each build of a symbol, and the rows use the position
    // in this list.
    if (auto *button = qobject_cast<SimpleButton *>(object)) {
        out.append({entry, button});
        return;
    }
    for (int i = 0; i < object->numChildren(); ++i)
        findButtons(object->childAt(i), entry + step(object, i), out);
}

// A look drawn into the button's own box.
QImage drawLook(SimpleButton *button, SimpleButton::State state)
{
    DisplayObject *look = button->stateLook(state);
    // The box joins this look with the up look, both in the button's coordinates. A down look that
    // is merely the up look moved by 2 units would give an identical picture in its own box; in
    // the joined box the shift shows, either as a different position or as a different image size.
    const QRectF box = look->mapRectToParent(look->bounds()) | button->stateLook(SimpleButton::Up)->mapRectToParent(
                           button->stateLook(SimpleButton::Up)->bounds());
    // The joined box is mapped back because drawToImage() takes a rectangle in the look's own
    // coordinates.
    return look->drawToImage(look->mapRectFromParent(box));
}

// The pattern is a regular expression anchored at its start only. Callers escape literal text that
// needs it and add '$' where the end matters. One call covers one message, and a message that does
// not arrive fails the test, so this also proves that the warning is given.
void expectWarning(const QString &pattern)
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^SymbolLibrary: "_s + pattern));
}

// Colours and type sizes written into a symbol instead of named from the
// theme, one line each with the path of the value.
QStringList literalLooks(const QJsonValue &value, const QString &path)
{
    // Walks objects and arrays recursively. Plain values end the walk with an empty list, so only
    // the keys tested below can add a fault.
    QStringList found;
    if (value.isObject()) {
        const QJsonObject node = value.toObject();
        // QJsonObject iterates in key order, not in the order of the file, which fixes the order
        // of the faults: "color" is reported before "size" even if the file has them the other way
        // round.
        for (auto it = node.constBegin(); it != node.constEnd(); ++it) {
            const QString at = path.isEmpty() ? it.key() : path + u'.' + it.key();
            const QString &key = it.key();
            // A colour counts as literal only when it is a string starting with '#', and a size
            // only when it is a number. Other values under these keys, such as "ink" or "body", go
            // to the recursive call and come back without a fault.
            if ((key == "fill"_L1 || key == "stroke"_L1 || key == "color"_L1) && it.value().toString().startsWith(u'#'))
                found << at + u": colour \"%1\" is not a theme name"_s.arg(it.value().toString());
            else if (key == "size"_L1 && it.value().isDouble())
                found << at + u": type size %1 is not a theme name"_s.arg(it.value().toDouble());
            else
                found << literalLooks(it.value(), at);
        }
    } else if (value.isArray()) {
        // Frames are counted from 1, as the clip numbers them.
        const int first = path.endsWith("frames"_L1) ? 1 : 0;
        const QJsonArray list = value.toArray();
        for (qsizetype i = 0; i < list.size(); ++i)
            found << literalLooks(list.at(i), path + u"[%1]"_s.arg(i + first));
    }
    return found;
}

// The two source scans at the end read the source tree while the test runs, so it must still be in
// place relative to the test data directory.
const QString SourceDir = QStringLiteral(QUELVA_TEST_DATA_DIR "/../../src");

// The product's sources, by path under src/.
QHash<QString, QString> sources()
{
    // Keys are relative to the source directory, as in "Public/Face/Face_Top.cpp";
    // codeWritesNoLooks() relies on this form to skip a whole folder by its prefix. Unreadable
    // files are left out.
    QHash<QString, QString> files;
    const QDir root(SourceDir);
    QDirIterator it(root.path(), {u"*.cpp"_s, u"*.h"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            files.insert(root.relativeFilePath(file.fileName()), QString::fromUtf8(file.readAll()));
    }
    return files;
}

int lineOf(const QString &text, qsizetype at)
{
    return int(QStringView(text).left(at).count(u'\n')) + 1;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration and calls the slot with the
// suffix "_data" first to fill the rows of its test. The class has no members, so tests can
// influence each other only through the shared library.
class tst_Symbols : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void builtInSymbolsLoad();
    void namedChildrenMatchDescriptions_data();
    void namedChildrenMatchDescriptions();
    void parentsShell();
    void loadingOverlay();
    void backdropStretchesToTheScreen();
    void themeLookups_data();
    void themeLookups();
    void unknownThemeNameWarns();
    void nodePropertiesFromData();
    void brokenFixtures_data();
    void brokenFixtures();
    void brokenFilesLeaveTheRestLoaded();
    void brokenFixturesOnFirstUse_data();
    void brokenFixturesOnFirstUse();
    void addedFilesAreReadOnFirstUse();
    void unknownSymbolGivesEmptyContainer();
    void clipFramesShowTheirTexts_data();
    void clipFramesShowTheirTexts();
    void coveredTextNamesFileAndEntry();
    void buttonsLookPressed_data();
    void buttonsLookPressed();
    void downloadedDocumentBounded_data();
    void downloadedDocumentBounded();
    void looksNamedFromTheTheme();
    void literalLooksFound_data();
    void literalLooksFound();
    void codeWritesNoLooks();
    void codeNamesThemeRoles();
};

// The ink and cover checks count glyph pixels, so the fonts have to be ready before the first
// test. If this slot fails, Qt Test does not run the others.
void tst_Symbols::initTestCase()
{
    // Texts drawn in the face the client draws them in.
    using TestSupport::Device;
    const TestSupport::TestDevices devices = TestSupport::setUpDevices(Device::Fonts);
    QVERIFY(devices.ok);
}

void tst_Symbols::builtInSymbolsLoad()
{
    QStringList errors;
    const auto library = libraryOver(BuiltIn, &errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
    const QStringList files = QDir(BuiltIn).entryList({u"*.json"_s}, QDir::Files);
    // Each file must contribute one symbol of its own, hence as many names as files.
    QCOMPARE(library->symbolNames().size(), files.size());
    // The shared library reads its files on first use; read whole, it holds
    // the same symbols, each file found under its symbol's name.
    WarningCatcher catcher;
    // Asking for the names makes the shared library read the files it has not used so far. It
    // reports their problems as warnings and not through an error list, which is why a catcher has
    // to be listening before this call.
    QCOMPARE(SymbolLibrary::instance().symbolNames(), library->symbolNames());
    QVERIFY2(catcher.lines().isEmpty(), qPrintable(catcher.lines().join(u'\n')));
    QVERIFY(library->contains(u"public_Parents"_s));
    QVERIFY(library->contains(u"public_Loading"_s));
}

void tst_Symbols::namedChildrenMatchDescriptions_data()
{
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("symbol");
    for (const QString &dir : QStringList{BuiltIn, Fixtures + u"/sampler"_s}) {
        const QStringList names = descriptions(dir).keys();
        // An empty directory would add no rows and so check nothing without anyone noticing; this
        // turns that into a failure.
        QVERIFY2(!names.isEmpty(), qPrintable(dir));
        for (const QString &name : names)
            QTest::newRow(qPrintable(name)) << dir << name;
    }
}

void tst_Symbols::namedChildrenMatchDescriptions()
{
    QFETCH(QString, dir);
    QFETCH(QString, symbol);
    QStringList errors;
    const auto library = libraryOver(dir, &errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
    const QHash<QString, QJsonObject> symbols = descriptions(dir);
    std::unique_ptr<DisplayObject> root(library->create(symbol));
    // The root of a built tree is named after its symbol, since the top level of a description has
    // no "name" of its own.
    QCOMPARE(root->name(), symbol);
    // The same object is passed as the root and as the node to check. Together with the null path,
    // this makes named() start its dotted paths with the first level below the root.
    TreeCheck(symbols, root.get()).node(symbols.value(symbol), root.get(), symbol, {});
}

void tst_Symbols::parentsShell()
{
    const SymbolLibrary &library = SymbolLibrary::instance();
    std::unique_ptr<DisplayObject> parents(library.create(u"public_Parents"_s));
    auto *back = parents->child<Shape>(u"mc_Back"_s);
    auto *mask = parents->child<Shape>(u"mc_Mask"_s);
    DisplayObject *loader = parents->childByName(u"mc_Loader"_s);
    QVERIFY(back);
    QVERIFY(mask);
    QVERIFY(loader);
    // The background is judged by its bounds and the mask by its mask shape; both have to cover
    // the same 640 by 960 area.
    QCOMPARE(back->bounds(), QRectF(0, 0, 640, 960));
    QCOMPARE(mask->maskShape().boundingRect(), QRectF(0, 0, 640, 960));
    QVERIFY(isPlainContainer(loader));
    QCOMPARE(loader->numChildren(), 0);
    // The host layer sits above the background so screens show.
    QVERIFY(parents->childIndex(loader) > parents->childIndex(back));

    // One pixel from well inside the shape is enough for a flat fill, and it avoids blended pixels
    // at the edges.
    const QImage pixel = back->drawToImage(QRectF(300, 400, 1, 1));
    QCOMPARE(pixel.pixelColor(0, 0), library.color(u"background"_s));
}

void tst_Symbols::backdropStretchesToTheScreen()
{
    // Screens stretch the shared backdrop to the screen's height by its
    // bounds: drawing past its design box would leave a bare strip.
    std::unique_ptr<DisplayObject> back(SymbolLibrary::instance().create(u"public_Back"_s));
    QCOMPARE(back->bounds(), QRectF(0, 0, 640, 1136));
    back->setHeight(1300);
    // Setting a height scales the object by the wanted height over the height of its bounds, here
    // 1300 / 1136, about 1.144. Larger bounds would make this factor too small.
    QCOMPARE(back->scaleY(), 1300.0 / 1136);
}

void tst_Symbols::loadingOverlay()
{
    const SymbolLibrary &library = SymbolLibrary::instance();
    std::unique_ptr<DisplayObject> overlay(library.create(u"public_Loading"_s));
    auto *back = overlay->child<Shape>(u"mc_Back"_s);
    DisplayObject *show = overlay->childByName(u"mc_Show"_s);
    QVERIFY(back);
    QVERIFY(show);
    QCOMPARE(back->bounds(), QRectF(0, 0, 640, 960));
    // The overlay is see-through, so only the alpha of the sampled pixel is compared. The next
    // line ensures that the theme colour really is translucent; with an opaque one this comparison
    // could hold while hiding the screen below.
    QCOMPARE(back->drawToImage(QRectF(10, 10, 1, 1)).pixelColor(0, 0).alpha(), library.color(u"shield"_s).alpha());
    QVERIFY(library.color(u"shield"_s).alpha() < 255);
    QVERIFY(overlay->childIndex(show) > overlay->childIndex(back));

    auto *spinner = qobject_cast<MovieClip *>(overlay->findByPath(u"mc_Show.mc_Percentage"_s));
    QVERIFY(spinner);
    QVERIFY(spinner->loop());
    QVERIFY(spinner->totalFrames() > 1);
    QCOMPARE(spinner->currentFrame(), 1);
    // Each frame moves the highlight: no two frames look alike.
    QSet<QString> looks;
    // Each frame is reduced to the position of its content. Two frames with equal positions fall
    // together in the set, which then has fewer entries than the clip has frames.
    for (int frame = 1; frame <= spinner->totalFrames(); ++frame) {
        const QRectF box = spinner->frameLayer(frame)->bounds();
        looks.insert(QString::number(box.x()) % u',' % QString::number(box.y()));
    }
    QCOMPARE(looks.size(), spinner->totalFrames());

    auto *caption = qobject_cast<TextField *>(overlay->findByPath(u"mc_Show.txt_Name"_s));
    QVERIFY(caption);
    QCOMPARE(caption->fontFamily(), u"手机字体"_s);
    QCOMPARE(caption->align(), TextField::Align::Center);
    QCOMPARE(caption->fontSize(), library.typeSize(u"body"_s));
    QCOMPARE(caption->color(), library.color(u"ink"_s));
    // Caption below the spinner.
    QVERIFY(caption->y() > spinner->y());

    // The card is centred horizontally on the canvas and vertically on the
    // sprite's origin, which the code places at half the canvas height.
    const QRectF card = show->bounds();
    // 320 is half of the 640 canvas width. The vertical centre is 0 because it is measured from
    // the sprite's own origin.
    QCOMPARE(card.center().x(), 320.0);
    QCOMPARE(card.center().y(), 0.0);
    QVERIFY(card.width() >= 240 && card.width() <= 300);

    // Every create() builds its own tree.
    std::unique_ptr<DisplayObject> second(library.create(u"public_Loading"_s));
    auto *otherCaption = qobject_cast<TextField *>(second->findByPath(u"mc_Show.txt_Name"_s));
    QVERIFY(otherCaption && otherCaption != caption);
    // Writing into one tree must leave the other untouched. The comparison works because the
    // description gives this caption no text, so the second one is still empty.
    caption->setText(u"加载中"_s);
    QCOMPARE(otherCaption->text(), QString());
}

void tst_Symbols::themeLookups_data()
{
    QTest::addColumn<QString>("lookup");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QVariant>("expected");
    // The first column picks the lookup function. The expected value is a QVariant so that one
    // column can hold colours, whole numbers and fractions.
    QTest::newRow("literal colour") << u"color"_s << u"#33AA77"_s << QVariant(QColor(0x33, 0xAA, 0x77));
    // The alpha comes last in these literals, as #RRGGBBAA. QColor itself reads eight digits as
    // #AARRGGBB, which would make this a fully transparent blue instead of a half transparent
    // black.
    QTest::newRow("literal colour with alpha") << u"color"_s << u"#00000080"_s << QVariant(QColor(0, 0, 0, 0x80));
    QTest::newRow("theme shield") << u"color"_s << u"shield"_s << QVariant(QColor(0, 0, 0, 0x99));
    QTest::newRow("theme radius") << u"radius"_s << u"card"_s << QVariant(20.0);
    QTest::newRow("literal radius") << u"radius"_s << u"12"_s << QVariant(12.0);
    QTest::newRow("theme caption") << u"typeSize"_s << u"caption"_s << QVariant(24);
    QTest::newRow("theme body") << u"typeSize"_s << u"body"_s << QVariant(26);
    QTest::newRow("theme title") << u"typeSize"_s << u"title"_s << QVariant(32);
    QTest::newRow("theme heading") << u"typeSize"_s << u"heading"_s << QVariant(36);
    QTest::newRow("literal size") << u"typeSize"_s << u"28"_s << QVariant(28);
    QTest::newRow("theme spacing") << u"spacing"_s << u"m"_s << QVariant(20.0);
}

void tst_Symbols::themeLookups()
{
    QFETCH(QString, lookup);
    QFETCH(QString, value);
    QFETCH(QVariant, expected);
    const SymbolLibrary &library = SymbolLibrary::instance();
    // Each branch converts the expected value to the type its lookup returns, as QCOMPARE needs
    // both sides to match. A name that fits none of the three tests is taken as a spacing.
    if (lookup == "color"_L1)
        QCOMPARE(library.color(value), expected.value<QColor>());
    else if (lookup == "radius"_L1)
        QCOMPARE(library.radius(value), expected.toReal());
    else if (lookup == "typeSize"_L1)
        QCOMPARE(library.typeSize(value), expected.toInt());
    else
        QCOMPARE(library.spacing(value), expected.toReal());
}

void tst_Symbols::unknownThemeNameWarns()
{
    const SymbolLibrary &library = SymbolLibrary::instance();
    // Every colour the symbols are drawn with is a real one.
    for (const QString &name : {u"primary"_s, u"accent"_s, u"accentDark"_s, u"ink"_s, u"subInk"_s, u"surface"_s,
                                u"background"_s, u"divider"_s, u"shield"_s, u"danger"_s})
        QVERIFY2(library.color(name).isValid(), qPrintable(name));
    // An unknown radius would not be above 0, so a name missing from the theme shows up here.
    for (const QString &name : {u"small"_s, u"card"_s, u"button"_s, u"pill"_s})
        QVERIFY2(library.radius(name) > 0, qPrintable(name));

    // From here on the lookups are meant to fail. Each expectation is registered just before its
    // lookup, and the result shows what a caller gets back: an invalid colour, or 0 for a type
    // size.
    expectWarning(u"unknown theme colour \"sufrace\""_s);
    QVERIFY(!library.color(u"sufrace"_s).isValid());
    // Five digits are neither six nor eight, so this is no colour literal and is reported as an
    // unknown name.
    expectWarning(u"unknown theme colour \"#12345\""_s);
    QVERIFY(!library.color(u"#12345"_s).isValid());
    expectWarning(u"unknown theme type size \"huge\""_s);
    QCOMPARE(library.typeSize(u"huge"_s), 0);
}

void tst_Symbols::nodePropertiesFromData()
{
    QStringList errors;
    const auto library = libraryOver(Fixtures + u"/sampler"_s, &errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
    std::unique_ptr<DisplayObject> card(library->create(u"test_Card"_s));

    // Shapes are drawn from their own origin, so code can resize them in place.
    auto *back = card->child<Shape>(u"mc_Back"_s);
    QVERIFY(back);
    // The box itself measures 400 by 300. Half of the outline lies outside on each side, which
    // moves the origin to -1 and adds 2 to width and height.
    QCOMPARE(back->bounds(), QRectF(-1, -1, 402, 302));   // the 2-unit outline straddles the edge
    QCOMPARE(back->drawToImage(QRectF(200, 150, 1, 1)).pixelColor(0, 0), library->color(u"surface"_s));
    // This sample reaches from -0.5 to 0.5 across the top edge and so lies wholly within the
    // outline, which reaches from -1 to 1.
    QCOMPARE(back->drawToImage(QRectF(200, -0.5, 1, 1)).pixelColor(0, 0), library->color(u"divider"_s));
    auto *rule = card->child<Shape>(u"mc_Rule"_s);
    QVERIFY(rule);
    QCOMPARE(rule->pos(), QPointF(0, 60));
    // The bounds are in the line's own coordinates, so its y position of 60 does not appear in
    // them. They fit a line from x = 20 to x = 380 with a 2-unit stroke that adds 1 on each side
    // and at both ends.
    QCOMPARE(rule->bounds(), QRectF(19, -1, 362, 2));
    QCOMPARE(rule->drawToImage(QRectF(200, -0.5, 1, 1)).pixelColor(0, 0), QColor(0xE1, 0xE9, 0xE4));

    auto *title = card->child<TextField>(u"txt_Title"_s);
    QVERIFY(title);
    QCOMPARE(title->pos(), QPointF(20, 12));
    QCOMPARE(title->fieldWidth(), 360.0);
    QCOMPARE(title->fieldHeight(), 40.0);
    QCOMPARE(title->fontSize(), 32);
    QCOMPARE(title->text(), u"标题"_s);
    QCOMPARE(title->fieldType(), TextField::Type::Dynamic);

    auto *password = card->child<TextField>(u"txt_Password"_s);
    QVERIFY(password);
    QCOMPARE(password->fieldType(), TextField::Type::Input);
    QVERIFY(password->isPassword());
    QCOMPARE(password->fontSize(), 24);
    QCOMPARE(password->color(), library->color(u"subInk"_s));

    auto *note = card->child<TextField>(u"txt_Note"_s);
    QVERIFY(note);
    QVERIFY(note->wordWrap());
    QVERIFY(note->multiline());
    QCOMPARE(note->autoSize(), TextField::AutoSize::Left);

    auto *button = card->child<SimpleButton>(u"btn_Back"_s);
    QVERIFY(button);
    auto *icon = qobject_cast<SvgIcon *>(button->stateLook(SimpleButton::Up));
    QVERIFY(icon);
    QVERIFY(icon->isValid());
    QCOMPARE(icon->bounds(), QRectF(0, 0, 48, 48));
    QVERIFY(button->hitsOwnContent(QPointF(2, 2)));   // the declared box, beyond the icon
    QCOMPARE(button->stateLook(SimpleButton::Down)->alpha(), 0.6);
    // Missing looks fall back to the up look.
    QCOMPARE(button->stateLook(SimpleButton::Over), icon);

    auto *stars = card->child<MovieClip>(u"mc_Stars"_s);
    QVERIFY(stars);
    // A touch area larger than the ring, which does not count in the drawing.
    QCOMPARE(stars->hitArea(), QRectF(-40, -40, 80, 80));
    QCOMPARE(stars->bounds(), QRectF(-21.5, -21.5, 43, 43));
    QVERIFY(!stars->loop());
    QVERIFY(stars->isPlaying());
    QVERIFY(stars->childByName(u"mc_Ring"_s));
    // This text belongs to frame 2 alone. The lookup has to fail on frames 1 and 3, otherwise code
    // could get hold of a field that is not on show.
    QVERIFY(!stars->childByName(u"txt_Frame"_s));
    stars->gotoAndStop(2);
    QVERIFY(stars->childByName(u"txt_Frame"_s));
    stars->gotoAndStop(3);
    QVERIFY(!stars->childByName(u"txt_Frame"_s));

    // An instance takes the placement of its node, the content of its symbol.
    DisplayObject *dot = card->childByName(u"mc_Dot"_s);
    QVERIFY(dot);
    QVERIFY(isPlainContainer(dot));
    QCOMPARE(dot->pos(), QPointF(360, 20));
    QCOMPARE(dot->scaleX(), 0.5);
    QCOMPARE(dot->scaleY(), 0.5);
    QCOMPARE(dot->rotation(), 45.0);
    QVERIFY(!dot->isVisible());
    QVERIFY(dot->childByName(u"txt_Count"_s));
    // A circle is centred on its own origin, so its bounds reach from minus the radius to plus the
    // radius. They are in the circle's own coordinates, and the instance's scale of 0.5 does not
    // shrink them.
    QCOMPARE(dot->child<Shape>(u"mc_Fill"_s)->bounds(),
             QRectF(-library->radius(u"small"_s), -library->radius(u"small"_s),
                    2 * library->radius(u"small"_s), 2 * library->radius(u"small"_s)));
}

void tst_Symbols::brokenFixtures_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("problem");
    // The problems are regular expressions, so brackets and dots in the JSON paths are escaped. In
    // these paths children count from 0 and frames from 1: "frames[2]" is the second frame.
    QTest::newRow("invalid JSON") << u"invalid_json.json"_s << u"invalid JSON at offset \\d+: .+"_s;
    QTest::newRow("unknown kind") << u"unknown_kind.json"_s << u"children\\[0\\]: unknown kind \"rectangle\""_s;
    QTest::newRow("unknown key") << u"unknown_key.json"_s << u"children\\[0\\]: unknown key \"colour\""_s;
    QTest::newRow("unknown colour") << u"unknown_colour.json"_s
                                    << u"children\\[0\\]\\.children\\[0\\]\\.fill: unknown theme colour \"sufrace\""_s;
    QTest::newRow("radius name as size") << u"unknown_size.json"_s
                                         << u"children\\[0\\]\\.size: unknown theme type size \"card\""_s;
    QTest::newRow("text for a number") << u"not_a_number.json"_s << u"children\\[0\\]\\.x: must be a number"_s;
    QTest::newRow("unknown radius in a frame") << u"bad_frame.json"_s
                                               << u"frames\\[2\\]\\.children\\[0\\]\\.radius: unknown theme radius \"huge\""_s;
    QTest::newRow("empty touch area") << u"bad_hit_area.json"_s
                                      << u"children\\[0\\]\\.hitArea: must be \\[x, y, width, height\\] with a width and height above 0"_s;
    QTest::newRow("touch area on a shape") << u"shape_hit_area.json"_s << u"children\\[1\\]: unknown key \"hitArea\""_s;
    QTest::newRow("unknown ref") << u"unknown_ref.json"_s
                                 << u"children\\[0\\]\\.ref: refers to unknown symbol \"public_Nowhere\""_s;
    QTest::newRow("missing icon") << u"missing_icon.json"_s
                                  << u"states\\.up\\.src: icon \"icons/no_such_icon.svg\" not found"_s;
    // Here the fixture is a directory whose files refer to each other. The reported chain can
    // begin with either symbol, depending on where the check starts, so the pattern accepts A or B
    // at each place.
    QTest::newRow("ref cycle") << u"cycle"_s << u"reference cycle cycle_[AB] -> cycle_[AB] -> cycle_[AB]"_s;
}

void tst_Symbols::brokenFixtures()
{
    QFETCH(QString, fixture);
    QFETCH(QString, problem);
    SymbolLibrary library;
    QVERIFY(library.loadTheme(u":/assets/theme.json"_s));

    // A directory fixture is broken in every file; a file fixture is one symbol.
    const QFileInfo info(Fixtures + u'/' + fixture);
    // Sorted by name, so that error i can be compared with file i further down.
    const QStringList files = info.isDir() ? QDir(info.filePath()).entryList({u"*.json"_s}, QDir::Files, QDir::Name)
                                           : QStringList{info.fileName()};
    QStringList errors;
    for (const QString &file : files)
        expectWarning(u".*/"_s + QRegularExpression::escape(file) + u": "_s + problem + u'$');
    if (info.isDir()) {
        QVERIFY(!library.loadDirectory(info.filePath(), &errors));
    } else {
        QString error;
        QVERIFY(!library.loadFile(info.filePath(), &error));
        errors << error;
    }
    // One error for each broken file, neither fewer nor repeated. This also makes the access by
    // index in the loop valid.
    QCOMPARE(errors.size(), files.size());
    for (int i = 0; i < files.size(); ++i) {
        QVERIFY2(errors.at(i).contains(files.at(i)), qPrintable(errors.at(i)));
        QVERIFY2(errors.at(i).contains(QRegularExpression(problem)), qPrintable(errors.at(i)));
    }

    // Nothing of a broken file is kept; asking for it gives the empty stand-in.
    QVERIFY(library.symbolNames().isEmpty());
    // Fixtures are named after their symbol, so the base name of the file is the name to ask for:
    // "unknown_ref.json" gives "unknown_ref".
    const QString symbol = QFileInfo(files.first()).completeBaseName();
    expectWarning(u"unknown symbol \"%1\""_s.arg(symbol));
    std::unique_ptr<DisplayObject> empty(library.create(symbol));
    QVERIFY(empty);
    QCOMPARE(empty->numChildren(), 0);
}

void tst_Symbols::brokenFilesLeaveTheRestLoaded()
{
    // A directory with one good symbol beside the broken ones: the good one
    // loads, each broken one is reported once.
    SymbolLibrary library;
    QVERIFY(library.loadTheme(u":/assets/theme.json"_s));
    // The good symbols come from this earlier load. The second load fails as a whole and returns
    // false, yet it must not disturb what the library already holds.
    QVERIFY(library.loadDirectory(Fixtures + u"/sampler"_s));
    // Lists only the files directly in the fixture directory. The error count below matches this
    // number, so loadDirectory() must not descend into the subdirectories either.
    const QStringList broken = QDir(Fixtures).entryList({u"*.json"_s}, QDir::Files);
    for (const QString &file : broken)
        expectWarning(u".*/"_s + QRegularExpression::escape(file) + u": .*"_s);
    QStringList errors;
    QVERIFY(!library.loadDirectory(Fixtures, &errors));
    QCOMPARE(errors.size(), broken.size());
    QCOMPARE(library.symbolNames(), (QStringList{u"test_Card"_s, u"test_Dot"_s}));
    std::unique_ptr<DisplayObject> card(library.create(u"test_Card"_s));
    QVERIFY(card->findByPath(u"mc_Dot.txt_Count"_s));
}

void tst_Symbols::brokenFixturesOnFirstUse_data()
{
    // Uses the same rows as the test that loads at once, so both ways of reading a file must
    // report the same problems.
    brokenFixtures_data();
}

void tst_Symbols::brokenFixturesOnFirstUse()
{
    QFETCH(QString, fixture);
    QFETCH(QString, problem);
    SymbolLibrary library;
    QVERIFY(library.loadTheme(u":/assets/theme.json"_s));

    // A file fixture sits among the other broken files, which are never asked for.
    const QFileInfo info(Fixtures + u'/' + fixture);
    // A single file can't be added alone here, so the whole fixture directory is added and only
    // one of its symbols is asked for.
    const QString dir = info.isDir() ? info.filePath() : Fixtures;
    const QStringList files = info.isDir() ? QDir(dir).entryList({u"*.json"_s}, QDir::Files, QDir::Name)
                                           : QStringList{info.fileName()};
    const QString symbol = QFileInfo(files.first()).completeBaseName();
    // A catcher is used instead of expectWarning() because the number and order of the messages
    // matter. It must exist before addDirectory(), which has to stay silent.
    WarningCatcher catcher;
    library.addDirectory(dir);
    QVERIFY2(catcher.lines().isEmpty(), qPrintable(catcher.lines().join(u'\n')));

    std::unique_ptr<DisplayObject> empty(library.create(symbol));
    QCOMPARE(empty->numChildren(), 0);
    // Each file the symbol needs, once, then the empty stand-in.
    const QStringList lines = catcher.lines();
    // A single broken file gives two lines: its own problem, then the unknown symbol. For the
    // cycle, each file of the directory adds a line of its own.
    QCOMPARE(lines.size(), files.size() + 1);
    // Line i must speak of file i. This holds because the symbol asked for is the first in name
    // order and the files it needs are reported in that order too.
    for (int i = 0; i < files.size(); ++i) {
        const QRegularExpression line(u"^SymbolLibrary: .*/"_s + QRegularExpression::escape(files.at(i)) + u": "_s
                                      + problem + u'$');
        QVERIFY2(lines.at(i).contains(line), qPrintable(lines.at(i)));
    }
    QCOMPARE(lines.last(), u"SymbolLibrary: unknown symbol \"%1\""_s.arg(symbol));

    // Asked for again, the broken file is not read again.
    std::unique_ptr<DisplayObject> again(library.create(symbol));
    // contains() answers for a failed symbol without a warning. The lines added since the first
    // attempt are therefore just the one from the second create().
    QVERIFY(!library.contains(symbol));
    QCOMPARE(catcher.lines().mid(lines.size()),
             QStringList{u"SymbolLibrary: unknown symbol \"%1\""_s.arg(symbol)});
}

void tst_Symbols::addedFilesAreReadOnFirstUse()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The card and the dot are copied together because the card refers to the dot. Working in a
    // temporary directory allows good, broken and misnamed files to lie side by side without
    // changing the fixtures.
    for (const QString &file : {u"test_Card.json"_s, u"test_Dot.json"_s})
        QVERIFY(QFile::copy(Fixtures + u"/sampler/"_s + file, dir.filePath(file)));
    QVERIFY(QFile::copy(Fixtures + u"/unknown_kind.json"_s, dir.filePath(u"unknown_kind.json"_s)));
    // A file is found by its name, so it must hold the symbol it is named after.
    QVERIFY(QFile::copy(Fixtures + u"/sampler/test_Dot.json"_s, dir.filePath(u"test_Misnamed.json"_s)));

    SymbolLibrary library;
    QVERIFY(library.loadTheme(u":/assets/theme.json"_s));
    WarningCatcher catcher;
    library.addDirectory(dir.path());
    // The card brings in the dot it refers to; the files next to them are
    // not read, so the broken ones cost nothing and say nothing.
    std::unique_ptr<DisplayObject> card(library.create(u"test_Card"_s));
    QVERIFY(card->findByPath(u"mc_Dot.txt_Count"_s));
    QVERIFY(library.contains(u"test_Dot"_s));
    QVERIFY2(catcher.lines().isEmpty(), qPrintable(catcher.lines().join(u'\n')));

    // Asking whether a symbol exists is enough to have its file read, so the mismatch between file
    // name and content is reported here, as the first warning of this test.
    QVERIFY(!library.contains(u"test_Misnamed"_s));
    QCOMPARE(catcher.lines().size(), 1);
    QVERIFY2(catcher.lines().last().endsWith(
                 u"/test_Misnamed.json: holds symbol \"test_Dot\"; the file must be named after its symbol"_s),
             qPrintable(catcher.lines().last()));

    // Read whole, the directory holds what loading it at once would give.
    QCOMPARE(library.symbolNames(), (QStringList{u"test_Card"_s, u"test_Dot"_s}));
    // The whole directory has now been read, and only the file of unknown kind has added a
    // warning. The misnamed file was reported before and is not reported again.
    QCOMPARE(catcher.lines().size(), 2);
    QVERIFY2(catcher.lines().last().endsWith(u"/unknown_kind.json: children[0]: unknown kind \"rectangle\""_s),
             qPrintable(catcher.lines().last()));
}

void tst_Symbols::unknownSymbolGivesEmptyContainer()
{
    expectWarning(u"unknown symbol \"public_Nowhere\"$"_s);
    // A failed create() returns an object and not null, so callers can place the result in a tree
    // without a check.
    std::unique_ptr<DisplayObject> empty(SymbolLibrary::instance().create(u"public_Nowhere"_s));
    QVERIFY(empty);
    QVERIFY(isPlainContainer(empty.get()));
    QCOMPARE(empty->numChildren(), 0);
    // A symbol of another class than asked for.
    QVERIFY(!SymbolLibrary::instance().createAs<MovieClip>(u"public_Parents"_s));
}

void tst_Symbols::clipFramesShowTheirTexts_data()
{
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<int>("clip");    // the clip's place in findClips() order
    QTest::addColumn<int>("frame");
    const QHash<QString, QString> files = symbolFiles(BuiltIn);
    const SymbolLibrary &library = SymbolLibrary::instance();
    // Each symbol is built once just to find its rows. The tree is gone at the end of the
    // iteration, so a row can carry only the symbol's name, the position of the clip and the frame
    // number.
    for (const QString &symbol : library.symbolNames()) {
        std::unique_ptr<DisplayObject> root(library.create(symbol));
        QList<FoundClip> clips;
        findClips(root.get(), symbol, clips);
        for (int c = 0; c < clips.size(); ++c) {
            for (int f = 1; f <= clips.at(c).clip->totalFrames(); ++f) {
                // Which texts are visible depends on the current frame, so the clip has to move
                // before they are collected.
                clips.at(c).clip->gotoAndStop(f);
                QList<std::pair<QString, TextField *>> texts;
                shownTexts(clips.at(c).clip, clips.at(c).clip, {}, texts);
                // A frame without a named display text has nothing to check and gets no row.
                if (!texts.isEmpty())
                    QTest::addRow("%s: %s frame %d", qPrintable(files.value(symbol)),
                                  qPrintable(clips.at(c).entry), f) << symbol << c << f;
            }
        }
    }
}

void tst_Symbols::clipFramesShowTheirTexts()
{
    QFETCH(QString, symbol);
    QFETCH(int, clip);
    QFETCH(int, frame);
    std::unique_ptr<DisplayObject> root(SymbolLibrary::instance().create(symbol));
    QList<FoundClip> clips;
    findClips(root.get(), symbol, clips);
    // Checked before at(), which must not be called out of range. It fails if this build finds
    // fewer clips than the one that made the rows.
    QVERIFY(clip < clips.size());
    const QStringList problems = coveredTexts(symbolFiles(BuiltIn).value(symbol), clips.at(clip), frame);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

void tst_Symbols::coveredTextNamesFileAndEntry()
{
    // Frame 1 draws its text over its background; frame 2 draws a block
    // over its own text, and a shared badge covers a shared caption.
    QStringList errors;
    const QString dir = Fixtures + u"/covered"_s;
    const auto library = libraryOver(dir, &errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
    std::unique_ptr<DisplayObject> root(library->create(u"test_Covered"_s));
    QList<FoundClip> clips;
    findClips(root.get(), u"test_Covered"_s, clips);
    QCOMPARE(clips.size(), 1);
    QStringList problems;
    for (int f = 1; f <= clips.first().clip->totalFrames(); ++f)
        problems << coveredTexts(u"test_Covered.json"_s, clips.first(), f);
    // The text of frame 1 is missing from the list because it is drawn over its background. The
    // caption appears twice, once for each frame, as the badge covers it in both. The count also
    // guards the access by index below.
    QCOMPARE(problems.size(), 3);
    const QStringList expected = {
        u"^test_Covered\\.json: test_Covered frame 1: txt_Caption is covered \\(\\d+ of \\d+ ink pixels show\\)$"_s,
        u"^test_Covered\\.json: test_Covered frame 2: \\[frame 2\\]\\.txt_Name is covered \\(\\d+ of \\d+ ink pixels show\\)$"_s,
        u"^test_Covered\\.json: test_Covered frame 2: txt_Caption is covered \\(\\d+ of \\d+ ink pixels show\\)$"_s,
    };
    for (int i = 0; i < expected.size(); ++i)
        QVERIFY2(QRegularExpression(expected.at(i)).match(problems.at(i)).hasMatch(), qPrintable(problems.at(i)));
}

void tst_Symbols::buttonsLookPressed_data()
{
    // Buttons that draw something; a clear touch area shows its press elsewhere.
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<int>("button");   // its place in findButtons() order
    const QHash<QString, QString> files = symbolFiles(BuiltIn);
    const SymbolLibrary &library = SymbolLibrary::instance();
    for (const QString &symbol : library.symbolNames()) {
        std::unique_ptr<DisplayObject> root(library.create(symbol));
        QList<std::pair<QString, SimpleButton *>> buttons;
        findButtons(root.get(), symbol, buttons);
        for (int b = 0; b < buttons.size(); ++b) {
            // A button whose up look has no pixel of at least half opacity gets no row, since
            // comparing its looks would say nothing about a visible press.
            if (inkPixels(drawLook(buttons.at(b).second, SimpleButton::Up)) > 0)
                QTest::addRow("%s: %s", qPrintable(files.value(symbol)), qPrintable(buttons.at(b).first)) << symbol << b;
        }
    }
}

void tst_Symbols::buttonsLookPressed()
{
    QFETCH(QString, symbol);
    QFETCH(int, button);
    std::unique_ptr<DisplayObject> root(SymbolLibrary::instance().create(symbol));
    QList<std::pair<QString, SimpleButton *>> buttons;
    findButtons(root.get(), symbol, buttons);
    QVERIFY(button < buttons.size());
    SimpleButton *found = buttons.at(button).second;
    const QImage up = drawLook(found, SimpleButton::Up);
    const QImage down = drawLook(found, SimpleButton::Down);
    // Any difference in pixels or in image size is enough. A button without a down look of its own
    // fails, as the library then answers with the up look and both pictures are equal.
    QVERIFY2(up != down,
             qPrintable(u"%1: %2: the down look is the up look"_s.arg(symbolFiles(BuiltIn).value(symbol),
                                                                     buttons.at(button).first)));
}

void tst_Symbols::downloadedDocumentBounded_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("problem"); // empty: built
    // Wraps the given children in the smallest document that fits: a clip with one frame. Each row
    // then differs only in what that frame holds.
    const auto clip = [](const QByteArray &children) -> QByteArray {
        return R"({"symbol": "mc_Movie", "type": "clip", "width": 10, "height": 10, "frames": [{"children": [)"
               + children + "]}]}";
    };
    const QByteArray ref = R"({"kind": "symbol", "ref": "public_Introduction"})";
    const auto refs = [&ref](int count) {
        QByteArrayList list;
        for (int i = 0; i < count; ++i)
            list << ref;
        return list.join(',');
    };
    QTest::newRow("a large symbol used 10 times") << clip(refs(10)) << QString();
    // Some 10 KB of text, some 28,000 objects.
    QTest::newRow("a large symbol used 200 times") << clip(refs(200)) << u"builds more than 20000 display objects"_s;
    // The children alone reach the limit of 20000, and the clip that holds them takes the total
    // over it. This shows that objects written out in the document count like those brought in by
    // references.
    QTest::newRow("20,001 own objects")
        << clip(QByteArrayList(20000, R"({"kind": "sprite"})").join(',')) << u"builds more than 20000 display objects"_s;
    // The name alone has 4 * 1024 * 1024 = 4194304 characters, so the JSON around it takes the
    // document over the limit. It describes just one child, which rules out the object limit as
    // the reason.
    QTest::newRow("past 4 MB")
        << clip(R"({"kind": "sprite", "name": ")" + QByteArray(4 * 1024 * 1024, 'x') + R"("})")
        << u"larger than 4194304 bytes"_s;
    QTest::newRow("an unknown reference") << clip(R"({"kind": "symbol", "ref": "public_Nowhere"})")
                                          << u"frames[1].children[0].ref: refers to unknown symbol \"public_Nowhere\""_s;
}

void tst_Symbols::downloadedDocumentBounded()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, problem);
    QString error;
    std::unique_ptr<DisplayObject> built(SymbolLibrary::instance().createFromJson(json, &error));
    // Either there is an object and no error, or an error and no object. The problems of these
    // rows are plain text and are compared in full, unlike the patterns of the broken fixtures.
    QCOMPARE(!built, !problem.isEmpty());
    QCOMPARE(error, problem);
}

void tst_Symbols::looksNamedFromTheTheme()
{
    // A new colour or type size goes into the theme under a name, so that the
    // next screens draw with the same palette.
    QStringList faults;
    const QDir directory(BuiltIn);
    for (const QString &name : directory.entryList({u"*.json"_s}, QDir::Files)) {
        QFile file(directory.filePath(name));
        // An unreadable file fails the test here, whereas the reading helpers above would pass
        // over it and leave it unchecked.
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name));
        for (const QString &fault : literalLooks(QJsonDocument::fromJson(file.readAll()).object(), {}))
            faults << name + u": "_s + fault;
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void tst_Symbols::literalLooksFound_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QStringList>("faults");
    QTest::newRow("theme names") << QByteArray(R"({"children": [{"kind": "text", "size": "body", "color": "ink"}]})")
                                 << QStringList();
    QTest::newRow("a colour in a frame")
        << QByteArray(R"({"frames": [{"children": [{"kind": "rect", "fill": "surface", "stroke": "#33408F"}]}]})")
        << QStringList{u"frames[1].children[0].stroke: colour \"#33408F\" is not a theme name"_s};
    // The colour is expected first although the JSON has the size first, because the keys are
    // visited in sorted order.
    QTest::newRow("a size and a colour on a button look")
        << QByteArray(R"({"states": {"up": {"kind": "text", "size": 34, "color": "#FFFFFF00"}}})")
        << QStringList{u"states.up.color: colour \"#FFFFFF00\" is not a theme name"_s,
                       u"states.up.size: type size 34 is not a theme name"_s};
}

void tst_Symbols::literalLooksFound()
{
    QFETCH(QByteArray, json);
    QFETCH(QStringList, faults);
    QCOMPARE(literalLooks(QJsonDocument::fromJson(json).object(), {}), faults);
}

// Scans the raw source text, comments included. The pattern finds a QColor made from a number,
// string or Qt constant, quoted hex colours, qRgb() calls, Qt's colour names, font size setters
// given a digit, and three FunAss calls whose second argument starts with a digit. So
// setFontSize(28) is a fault and setFontSize(size) is not.
void tst_Symbols::codeWritesNoLooks()
{
    // Outside the display layer, whose API keeps the display model's own
    // defaults, code takes its colours and type sizes from the theme.
    static const QRegularExpression literal(
        uR"(QColor\s*[({]\s*(0x|\d|"|Qt::)|QColor::from\w+\(\s*(0x|\d|")|"#[0-9A-Fa-f]{6}([0-9A-Fa-f]{2})?"|)"
        uR"(\bqRgba?\s*\(|\bQt::(white|black|red|green|blue|cyan|magenta|yellow|gray|darkGray|lightGray|)"
        uR"(darkRed|darkGreen|darkBlue|darkCyan|darkMagenta|darkYellow|color0|color1)\b|)"
        uR"(\bset(Font|Pixel|Point)SizeF?\s*\(\s*\d|\bFunAss(TextWidth|TextHeight|ShowTextNum)\s*\([^,;]*,\s*\d)"_s);
    const QHash<QString, QString> files = sources();
    // A wrong source directory would give no files and hence no faults. Requiring one known file
    // keeps the test from passing on nothing.
    QVERIFY2(files.contains(u"Public/Face/Face_Top.cpp"_s), qPrintable(SourceDir));
    QStringList faults;
    for (auto file = files.constBegin(); file != files.constEnd(); ++file) {
        // The keys are relative to the source directory, so this prefix leaves out the display
        // layer with all its subfolders.
        if (file.key().startsWith("Platform/"_L1))
            continue;
        for (auto match = literal.globalMatch(file.value()); match.hasNext();) {
            const QRegularExpressionMatch found = match.next();
            faults << u"src/%1:%2: %3"_s.arg(file.key()).arg(lineOf(file.value(), found.capturedStart()))
                          .arg(found.captured());
        }
    }
    // A QHash has no fixed order, so the faults are sorted to give the same message on each run.
    faults.sort();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void tst_Symbols::codeNamesThemeRoles()
{
    // Every role the code looks up by name is one the theme has.
    QFile themeFile(u":/assets/theme.json"_s);
    QVERIFY(themeFile.open(QIODevice::ReadOnly));
    const QJsonObject theme = QJsonDocument::fromJson(themeFile.readAll()).object();
    // Maps the name of a lookup function to the group of the theme file that holds its roles. The
    // two differ in most cases, as with radius() and "radii".
    const QHash<QString, QString> groups{{u"color"_s, u"colors"_s}, {u"radius"_s, u"radii"_s},
                                         {u"typeSize"_s, u"typeSizes"_s}, {u"spacing"_s, u"spacing"_s}};
    static const QRegularExpression lookup(uR"(\b(color|radius|typeSize|spacing)\()"_s);
    // Finds quoted words. The raw string needs the delimiter "re" because the pattern itself
    // contains a closing parenthesis followed by a quote, which would end a plain raw string.
    static const QRegularExpression name(uR"re("(\w+)")re"_s);
    const QHash<QString, QString> files = sources();
    QStringList faults;
    int roles = 0;
    for (auto file = files.constBegin(); file != files.constEnd(); ++file) {
        const QString &text = file.value();
        for (auto match = lookup.globalMatch(text); match.hasNext();) {
            const QRegularExpressionMatch call = match.next();
            // The call's arguments, up to its closing parenthesis.
            qsizetype end = call.capturedEnd();
            // Starts just after the opening parenthesis at depth 1 and runs until the depth is
            // back at 0, so nested calls stay inside. For color(on ? u"ink"_s : u"subInk"_s) both
            // names are found and checked. A call without a closing parenthesis runs to the end of
            // the text.
            for (int depth = 1; end < text.size() && depth > 0; ++end)
                depth += text.at(end) == u'(' ? 1 : text.at(end) == u')' ? -1 : 0;
            const QString arguments = text.mid(call.capturedEnd(), end - call.capturedEnd());
            const QJsonObject group = theme.value(groups.value(call.captured(1))).toObject();
            for (auto role = name.globalMatch(arguments); role.hasNext();) {
                const QString used = role.next().captured(1);
                ++roles;
                // The role must be in the group of the function that was called, so a radius name
                // passed to typeSize() is a fault even though the theme has that name elsewhere.
                if (!group.contains(used))
                    faults << u"src/%1:%2: no theme %3 \"%4\""_s.arg(file.key())
                                  .arg(lineOf(text, call.capturedStart()))
                                  .arg(call.captured(1), used);
            }
        }
    }
    faults.sort();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    // If the patterns no longer matched the way the code writes its lookups, no role would be
    // found and the test would pass without checking any.
    QVERIFY(roles > 0);
}

// The test class uses Q_OBJECT inside a .cpp file, so the generated meta-object code has to be
// included here, after the class definition it refers to.
QUELVA_TEST_MAIN(tst_Symbols)
#include "tst_symbols.moc"
