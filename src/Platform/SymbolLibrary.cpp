/*
 * Turns JSON descriptions into trees of display objects, styled by a theme of named colours,
 * radii, type sizes and spacings. A Checker validates a document and gathers its references,
 * link() admits loaded symbols whose references resolve without a cycle, and the build methods
 * then walk the stored JSON, relying on those checks. A directory can also be registered unread;
 * its symbols are then parsed when first asked for, together with those they refer to. The theme
 * has to be loaded before symbols that use its names, since the check looks them up.
 */
#include "Platform/SymbolLibrary.h"

#include <type_traits>

#include "Platform/DisplayObject.h"
#include "Platform/MovieClip.h"
#include "Platform/Shape.h"
#include "Platform/SimpleButton.h"
#include "Platform/SvgIcon.h"
#include "Platform/TextField.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QSvgRenderer>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The app registers its embedded font under this name.
const QString PhoneFontFamily = u"手机字体"_s;
const QString IconRoot = u":/assets/"_s;

// Nesting inside one file; references add their own file's depth.
constexpr int MaxFileDepth = 64;
// Counts on across references. A reference at depth 64 of its file starts the next symbol at 65,
// so in a chain of such files the eighth would reach 65 * 7 + 64 = 519; its nodes at depth 513 are
// replaced by empty objects instead.
constexpr int MaxBuildDepth = 512;
// The largest symbol file is some 20 KB and an SVG icon a few KB; a
// downloaded animation may be larger, but not without bound.
constexpr qint64 MaxFileBytes = 4 * 1024 * 1024;
// Display objects one downloaded document may build, references to loaded
// symbols counted in full: a short document repeating a large symbol would
// otherwise build without end.
constexpr qint64 MaxBuiltObjects = 20000;

// The whole file, or nothing and the reason when it passes the cap.
bool readCapped(QFile &file, QByteArray *bytes, QString *problem)
{
    *bytes = file.read(MaxFileBytes + 1);
    // One byte more than the cap was asked for: a file of exactly 4194304 bytes passes, and a
    // longer one shows itself at 4194305 without being read to its end.
    if (bytes->size() <= MaxFileBytes)
        return true;
    *problem = u"larger than %1 bytes"_s.arg(MaxFileBytes);
    return false;
}

// The form a key's value must have. It hangs on the key alone, not on the kind of node, so "width"
// is a number for a box and for a line alike.
enum class Value { Number, Bool, String, Color, Radius, Size, Points, Children, Frames, States, Align, AutoSize, Area };

// A new key has to be entered here as well as in the rule of its kind. Missing here, it would be
// looked up as the first enumerator, Number, and anything but a number would be refused.
const QHash<QString, Value> &keyValues()
{
    static const QHash<QString, Value> values = {
        {u"kind"_s, Value::String}, {u"name"_s, Value::String},
        {u"x"_s, Value::Number}, {u"y"_s, Value::Number}, {u"alpha"_s, Value::Number},
        {u"visible"_s, Value::Bool}, {u"scale"_s, Value::Number}, {u"scaleX"_s, Value::Number},
        {u"scaleY"_s, Value::Number}, {u"rotation"_s, Value::Number},
        {u"width"_s, Value::Number}, {u"height"_s, Value::Number},
        {u"fill"_s, Value::Color}, {u"stroke"_s, Value::Color}, {u"color"_s, Value::Color},
        {u"strokeWidth"_s, Value::Number}, {u"radius"_s, Value::Radius}, {u"points"_s, Value::Points},
        {u"size"_s, Value::Size}, {u"align"_s, Value::Align}, {u"autoSize"_s, Value::AutoSize},
        {u"bold"_s, Value::Bool}, {u"wrap"_s, Value::Bool}, {u"multiline"_s, Value::Bool},
        {u"input"_s, Value::Bool}, {u"password"_s, Value::Bool}, {u"text"_s, Value::String},
        {u"src"_s, Value::String}, {u"ref"_s, Value::String},
        {u"children"_s, Value::Children}, {u"frames"_s, Value::Frames}, {u"states"_s, Value::States},
        {u"loop"_s, Value::Bool}, {u"playing"_s, Value::Bool}, {u"hitArea"_s, Value::Area},
    };
    return values;
}

// Accepted on nested nodes but not at the root of a symbol, where "x" or "name" fails as an
// unknown key: place and name belong to each use of the symbol.
const QSet<QString> &commonKeys()
{
    static const QSet<QString> keys = {u"kind"_s, u"name"_s, u"x"_s, u"y"_s, u"alpha"_s, u"visible"_s,
                                       u"scale"_s, u"scaleX"_s, u"scaleY"_s, u"rotation"_s};
    return keys;
}

// The keys a kind takes besides the common ones, and those it cannot do without. Each required key
// must be among the allowed ones too, or every node of that kind would fail.
struct KindRule
{
    QSet<QString> keys;
    QStringList required;
};

// "sprite", "clip" and "button" serve both as kinds of nested nodes and as the types of a whole
// symbol. In a "line", "width" is the thickness of the stroke and not a box.
const QHash<QString, KindRule> &kindRules()
{
    static const QHash<QString, KindRule> rules = {
        {u"rect"_s, {{u"width"_s, u"height"_s, u"fill"_s, u"radius"_s, u"stroke"_s, u"strokeWidth"_s},
                     {u"width"_s, u"height"_s}}},
        {u"circle"_s, {{u"radius"_s, u"fill"_s, u"stroke"_s, u"strokeWidth"_s}, {u"radius"_s}}},
        {u"line"_s, {{u"points"_s, u"width"_s, u"color"_s}, {u"points"_s, u"width"_s, u"color"_s}}},
        {u"text"_s, {{u"width"_s, u"height"_s, u"size"_s, u"color"_s, u"align"_s, u"bold"_s, u"wrap"_s,
                      u"multiline"_s, u"autoSize"_s, u"input"_s, u"password"_s, u"text"_s},
                     {u"width"_s, u"height"_s, u"size"_s, u"color"_s}}},
        {u"icon"_s, {{u"src"_s, u"width"_s, u"height"_s}, {u"src"_s, u"width"_s, u"height"_s}}},
        {u"symbol"_s, {{u"ref"_s}, {u"ref"_s}}},
        {u"sprite"_s, {{u"width"_s, u"height"_s, u"children"_s, u"hitArea"_s}, {}}},
        {u"clip"_s, {{u"width"_s, u"height"_s, u"children"_s, u"frames"_s, u"loop"_s, u"playing"_s, u"hitArea"_s},
                     {u"frames"_s}}},
        {u"button"_s, {{u"width"_s, u"height"_s, u"states"_s, u"hitArea"_s}, {u"states"_s}}},
    };
    return rules;
}

// In the same order as the states array in buildContainer(), which pairs the two by index; change
// both together.
const QStringList &stateNames()
{
    static const QStringList names = {u"up"_s, u"over"_s, u"down"_s, u"disabled"_s};
    return names;
}

// Reads "#rrggbb" or "#rrggbbaa", with alpha last where Qt's own eight-digit form has it first.
// "#ff800080" gives red 255, green 128, blue 0 and alpha 128. Short forms such as "#fff" are
// refused, and on failure the caller's colour stays as it was.
bool parseHexColor(QStringView text, QColor *color)
{
    if (!text.startsWith(u'#') || (text.size() != 7 && text.size() != 9))
        return false;
    bool ok = false;
    const uint rgb = text.mid(1, 6).toUInt(&ok, 16);
    if (!ok)
        return false;
    int alpha = 255;
    if (text.size() == 9) {
        alpha = text.mid(7, 2).toInt(&ok, 16);
        if (!ok)
            return false;
    }
    *color = QColor(int(rgb >> 16) & 0xff, int(rgb >> 8) & 0xff, int(rgb) & 0xff, alpha);
    return true;
}

void warn(const QString &line)
{
    qWarning().noquote() << "SymbolLibrary:" << line;
}

// A missing key arrives as empty text and means left; other words were refused by the Checker.
TextField::Align alignOf(const QString &text)
{
    if (text == "center"_L1)
        return TextField::Align::Center;
    if (text == "right"_L1)
        return TextField::Align::Right;
    return TextField::Align::Left;
}

// A checked "hitArea"; an empty rectangle when the node has none.
QRectF hitAreaOf(const QJsonObject &node)
{
    const QJsonArray box = node.value("hitArea"_L1).toArray();
    if (box.size() != 4)
        return {};
    return QRectF(box.at(0).toDouble(), box.at(1).toDouble(), box.at(2).toDouble(), box.at(3).toDouble());
}

// The last return serves both "none" and a missing key.
TextField::AutoSize autoSizeOf(const QString &text)
{
    if (text == "left"_L1)
        return TextField::AutoSize::Left;
    if (text == "center"_L1)
        return TextField::AutoSize::Center;
    if (text == "right"_L1)
        return TextField::AutoSize::Right;
    return TextField::AutoSize::None;
}

// Touches only what the node states, so an object keeps its own defaults, or the name its symbol
// gave it, for the rest.
void applyCommon(DisplayObject *object, const QJsonObject &node)
{
    if (const QJsonValue name = node.value("name"_L1); name.isString())
        object->setName(name.toString());
    object->setPos(node.value("x"_L1).toDouble(object->x()), node.value("y"_L1).toDouble(object->y()));
    if (const QJsonValue alpha = node.value("alpha"_L1); alpha.isDouble())
        object->setAlpha(alpha.toDouble());
    if (const QJsonValue visible = node.value("visible"_L1); visible.isBool())
        object->setVisible(visible.toBool());
    // Set before the single axes, so that a scaleX or scaleY in the same node has the last word on
    // its axis.
    if (const QJsonValue scale = node.value("scale"_L1); scale.isDouble())
        object->setScaleXY(scale.toDouble());
    if (const QJsonValue scaleX = node.value("scaleX"_L1); scaleX.isDouble())
        object->setScaleX(scaleX.toDouble());
    if (const QJsonValue scaleY = node.value("scaleY"_L1); scaleY.isDouble())
        object->setScaleY(scaleY.toDouble());
    if (const QJsonValue rotation = node.value("rotation"_L1); rotation.isDouble())
        object->setRotation(rotation.toDouble());
}

} // namespace

// Checks one symbol file against the format and the current theme, collecting
// the references for linking and caching the icons it uses.
class SymbolLibrary::Checker
{
public:
    // The library is both read and written: theme names are looked up in it, and icons found valid
    // are stored in it even when the document fails further on.
    explicit Checker(SymbolLibrary &library) : m_library(library) {}

    // Checks a whole document from its root at depth 0. Use a Checker for one document only, as
    // the references and counts are never reset. Faults are told with their path from the root,
    // such as "children[2].width: must be a number", where 2 is the third child.
    bool symbol(const QJsonObject &json)
    {
        const QJsonValue name = json.value("symbol"_L1);
        if (!name.isString() || name.toString().isEmpty())
            return fail({}, u"\"symbol\" must be a non-empty string"_s);
        const QString type = json.value("type"_L1).toString();
        if (type != "sprite"_L1 && type != "clip"_L1 && type != "button"_L1)
            return fail({}, u"\"type\" must be \"sprite\", \"clip\" or \"button\""_s);
        // The type is one of three kinds that the table holds, so the rule is found. A const QHash
        // returns a copy here, which the reference keeps alive.
        const KindRule &rule = kindRules()[type];
        // Every symbol states its design box, even where the code resizes it.
        return keys(json, rule.keys + QSet<QString>{u"symbol"_s, u"type"_s},
                    rule.required + QStringList{u"width"_s, u"height"_s}, {}, 0);
    }

    // Checks one nested node and all below it: node() calls keys(), which calls value(), which
    // comes back here through children(), frames() or states(). The first fault ends the walk and
    // stays in error.
    bool node(const QJsonValue &value, const QString &path, int depth)
    {
        // The root does not pass through here; it is the 1 that objects starts from.
        ++objects;
        if (!value.isObject())
            return fail(path, u"must be an object"_s);
        if (depth > MaxFileDepth)
            return fail(path, u"nested too deeply"_s);
        const QJsonObject node = value.toObject();
        const QJsonValue kind = node.value("kind"_L1);
        if (!kind.isString())
            return fail(path, u"missing \"kind\""_s);
        const auto rule = kindRules().constFind(kind.toString());
        if (rule == kindRules().constEnd())
            return fail(path, u"unknown kind \"%1\""_s.arg(kind.toString()));
        return keys(node, rule->keys + commonKeys(), rule->required, path, depth);
    }

    QString error;
    // Each name once, however often the document uses it.
    QStringList refs;
    QHash<QString, QString> refPaths; // where each reference is first placed
    // Objects the document builds itself, and how often it uses each reference.
    qint64 objects = 1;
    QHash<QString, qint64> refUses;

private:
    // Returns false so that a check can be written as "condition || fail(...)".
    bool fail(const QString &path, const QString &problem)
    {
        error = path.isEmpty() ? problem : path % u": "_s % problem;
        return false;
    }

    static QString join(const QString &path, const QString &key)
    {
        return path.isEmpty() ? key : path % u'.' % key;
    }

    // Shared by roots and nested nodes. Missing keys are reported before unknown or malformed
    // ones. The reference and the icon are handled after the loop, when "ref" and "src" are known
    // to be there and to be strings.
    bool keys(const QJsonObject &node, const QSet<QString> &allowed, const QStringList &required,
              const QString &path, int depth)
    {
        for (const QString &key : required) {
            if (!node.contains(key))
                return fail(path, u"missing \"%1\""_s.arg(key));
        }
        for (auto it = node.constBegin(); it != node.constEnd(); ++it) {
            if (!allowed.contains(it.key()))
                return fail(path, u"unknown key \"%1\""_s.arg(it.key()));
            // Checked by the callers. "symbol" and "type" are also absent from keyValues() and
            // would be demanded as numbers.
            if (it.key() == "symbol"_L1 || it.key() == "type"_L1 || it.key() == "kind"_L1)
                continue;
            if (!value(it.key(), it.value(), join(path, it.key()), depth))
                return false;
        }
        // A sprite placing one symbol three times ends with one entry in refs, a refUses of 3 and
        // objects at 1, because each placement gives back the one that node() counted for it.
        if (node.value("kind"_L1) == "symbol"_L1) {
            const QString ref = node.value("ref"_L1).toString();
            if (!refs.contains(ref)) {
                refs << ref;
                refPaths.insert(ref, join(path, u"ref"_s));
            }
            --objects; // the referenced symbol builds its own root
            ++refUses[ref];
        }
        if (node.value("kind"_L1) == "icon"_L1)
            return icon(node.value("src"_L1).toString(), join(path, u"src"_s));
        return true;
    }

    bool value(const QString &key, const QJsonValue &value, const QString &path, int depth)
    {
        switch (keyValues().value(key)) {
        case Value::Number:
            return value.isDouble() || fail(path, u"must be a number"_s);
        case Value::Bool:
            return value.isBool() || fail(path, u"must be true or false"_s);
        case Value::String:
            return value.isString() || fail(path, u"must be a string"_s);
        case Value::Color: {
            QColor color;
            if (!value.isString())
                return fail(path, u"must be a colour name or \"#rrggbb\""_s);
            // A leading # asks for a literal colour; any other text must name an entry of the
            // theme loaded at this moment.
            if (value.toString().startsWith(u'#'))
                return parseHexColor(value.toString(), &color) || fail(path, u"bad colour \"%1\""_s.arg(value.toString()));
            return m_library.m_colors.contains(value.toString())
                || fail(path, u"unknown theme colour \"%1\""_s.arg(value.toString()));
        }
        case Value::Radius:
            // For a number, toString() is empty and the lookup fails, which does no harm:
            // themeNumber() accepts numbers before it looks at that result.
            return themeNumber(value, m_library.m_radii.contains(value.toString()), u"radius"_s, path);
        case Value::Size:
            // toInt() falls back to 0 for a fraction, so 12.5 is refused here along with 0 and -3.
            if (value.isDouble() && (value.toInt() <= 0 || value.toInt() != value.toDouble()))
                return fail(path, u"must be a whole number above 0"_s);
            return themeNumber(value, m_library.m_sizes.contains(value.toString()), u"type size"_s, path);
        case Value::Align:
            return value == "left"_L1 || value == "center"_L1 || value == "right"_L1
                || fail(path, u"must be \"left\", \"center\" or \"right\""_s);
        case Value::AutoSize:
            return value == "none"_L1 || value == "left"_L1 || value == "center"_L1 || value == "right"_L1
                || fail(path, u"must be \"none\", \"left\", \"center\" or \"right\""_s);
        case Value::Points:
            return points(value, path);
        case Value::Area:
            return area(value, path);
        case Value::Children:
            return children(value, path, depth);
        case Value::Frames:
            return frames(value, path, depth);
        case Value::States:
            return states(value, path, depth);
        }
        return true;
    }

    bool themeNumber(const QJsonValue &value, bool known, const QString &what, const QString &path)
    {
        if (value.isDouble())
            return true;
        if (!value.isString())
            return fail(path, u"must be a number or a theme %1 name"_s.arg(what));
        return known || fail(path, u"unknown theme %1 \"%2\""_s.arg(what, value.toString()));
    }

    bool points(const QJsonValue &value, const QString &path)
    {
        const QJsonArray list = value.toArray();
        if (!value.isArray() || list.size() < 2)
            return fail(path, u"must be a list of at least two [x, y] points"_s);
        for (const QJsonValue &point : list) {
            const QJsonArray xy = point.toArray();
            if (xy.size() != 2 || !xy.at(0).isDouble() || !xy.at(1).isDouble())
                return fail(path, u"must be a list of at least two [x, y] points"_s);
        }
        return true;
    }

    // The origin may be negative, but the size must be positive: [-10, -10, 20, 20] passes and [0,
    // 0, 0, 5] does not. An empty box could not be told from a missing one, for which hitAreaOf()
    // returns an empty rectangle.
    bool area(const QJsonValue &value, const QString &path)
    {
        const QJsonArray box = value.toArray();
        const bool numbers = box.size() == 4 && std::all_of(box.begin(), box.end(), [](const QJsonValue &v) {
            return v.isDouble();
        });
        if (!numbers || box.at(2).toDouble() <= 0 || box.at(3).toDouble() <= 0)
            return fail(path, u"must be [x, y, width, height] with a width and height above 0"_s);
        return true;
    }

    bool children(const QJsonValue &value, const QString &path, int depth)
    {
        if (!value.isArray())
            return fail(path, u"must be a list of nodes"_s);
        const QJsonArray list = value.toArray();
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (!node(list.at(i), path % u'[' % QString::number(i) % u']', depth + 1))
                return false;
        }
        return true;
    }

    // A frame is no display object of its own: it is not counted, and its children get the same
    // depth as children listed on the clip itself. A frame without "children" is allowed and stays
    // empty.
    bool frames(const QJsonValue &value, const QString &path, int depth)
    {
        const QJsonArray list = value.toArray();
        if (!value.isArray() || list.isEmpty())
            return fail(path, u"must be a list of at least one frame"_s);
        for (qsizetype i = 0; i < list.size(); ++i) {
            // Frames are numbered from 1, as the code that calls gotoAndStop() sees them.
            const QString framePath = path % u'[' % QString::number(i + 1) % u']';
            if (!list.at(i).isObject())
                return fail(framePath, u"must be an object"_s);
            const QJsonObject frame = list.at(i).toObject();
            for (auto it = frame.constBegin(); it != frame.constEnd(); ++it) {
                if (it.key() != "children"_L1)
                    return fail(framePath, u"unknown key \"%1\""_s.arg(it.key()));
            }
            if (frame.contains("children"_L1)
                && !children(frame.value("children"_L1), join(framePath, u"children"_s), depth))
                return false;
        }
        return true;
    }

    // Only "up" must be there. For another look that is left out, buildContainer() sets nothing on
    // the button.
    bool states(const QJsonValue &value, const QString &path, int depth)
    {
        if (!value.isObject())
            return fail(path, u"must be an object of looks"_s);
        const QJsonObject looks = value.toObject();
        if (!looks.contains("up"_L1))
            return fail(path, u"missing \"up\""_s);
        for (auto it = looks.constBegin(); it != looks.constEnd(); ++it) {
            if (!stateNames().contains(it.key()))
                return fail(path, u"unknown state \"%1\""_s.arg(it.key()));
            if (!node(it.value(), join(path, it.key()), depth + 1))
                return false;
        }
        return true;
    }

    // Reads and tests an icon once, then keeps its bytes, so that building needs no file access
    // and further uses of the same src return at once. The renderer made here is only the test;
    // each SvgIcon parses the kept bytes for itself.
    bool icon(const QString &src, const QString &path)
    {
        if (m_library.m_icons.contains(src))
            return true;
        QFile file(IconRoot + src);
        if (!file.open(QIODevice::ReadOnly))
            return fail(path, u"icon \"%1\" not found"_s.arg(src));
        QByteArray svg;
        QString problem;
        if (!readCapped(file, &svg, &problem))
            return fail(path, u"icon \"%1\" is "_s.arg(src) % problem);
        if (!QSvgRenderer(svg).isValid())
            return fail(path, u"icon \"%1\" is not a valid SVG picture"_s.arg(src));
        m_library.m_icons.insert(src, svg);
        return true;
    }

    SymbolLibrary &m_library;
};

SymbolLibrary &SymbolLibrary::instance()
{
    static SymbolLibrary library = [] {
        // The theme goes first because symbols are checked against its names. The symbols are only
        // registered here, so the first call does not parse them.
        SymbolLibrary built;
        built.loadTheme(u":/assets/theme.json"_s);
        built.addDirectory(u":/assets/symbols"_s);
        return built;
    }();
    return library;
}

// All or nothing: the groups are gathered in local tables that replace the members together at the
// end, so a failed load keeps the theme in use. A successful load replaces everything, and a group
// the file leaves out becomes empty. Symbols loaded earlier are not checked again; a name they use
// that is now gone gives a warning and a fallback value when they are built.
bool SymbolLibrary::loadTheme(const QString &path, QString *error)
{
    auto failed = [&](const QString &problem) {
        const QString line = path % u": "_s % problem;
        warn(line);
        if (error)
            *error = line;
        return false;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failed(u"cannot open: "_s % file.errorString());
    QByteArray json;
    QString problem;
    if (!readCapped(file, &json, &problem))
        return failed(problem);
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (!doc.isObject())
        return failed(u"invalid JSON at offset %1: %2"_s.arg(parseError.offset).arg(parseError.errorString()));

    QHash<QString, QColor> colors;
    QHash<QString, qreal> radii;
    QHash<QString, int> sizes;
    QHash<QString, qreal> spacing;
    const QJsonObject theme = doc.object();
    for (auto group = theme.constBegin(); group != theme.constEnd(); ++group) {
        const QString &key = group.key();
        if (key != "colors"_L1 && key != "radii"_L1 && key != "typeSizes"_L1 && key != "spacing"_L1)
            return failed(u"unknown key \"%1\""_s.arg(key));
        if (!group.value().isObject())
            return failed(key % u": must be an object"_s);
        const QJsonObject entries = group.value().toObject();
        for (auto it = entries.constBegin(); it != entries.constEnd(); ++it) {
            const QString where = key % u'.' % it.key();
            if (key == "colors"_L1) {
                QColor color;
                // A value that is not a string reads as empty text and fails in the same way.
                if (!parseHexColor(it.value().toString(), &color))
                    return failed(where % u": must be \"#rrggbb\" or \"#rrggbbaa\""_s);
                colors.insert(it.key(), color);
            } else if (!it.value().isDouble()) {
                return failed(where % u": must be a number"_s);
            } else if (key == "radii"_L1) {
                radii.insert(it.key(), it.value().toDouble());
            } else if (key == "typeSizes"_L1) {
                if (it.value().toInt() <= 0 || it.value().toInt() != it.value().toDouble())
                    return failed(where % u": must be a whole number above 0"_s);
                sizes.insert(it.key(), it.value().toInt());
            } else {
                spacing.insert(it.key(), it.value().toDouble());
            }
        }
    }
    m_colors = colors;
    m_radii = radii;
    m_sizes = sizes;
    m_spacing = spacing;
    return true;
}

// The symbol and its name count only when this returns true. Unlike in loadFile(), error must not
// be null. The path is kept in the symbol because link() and loadDirectory() name the file in
// their messages.
bool SymbolLibrary::parseFile(const QString &path, Symbol *symbol, QString *name, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = u"cannot open: "_s % file.errorString();
        return false;
    }
    QByteArray json;
    if (!readCapped(file, &json, error) || !parseDocument(json, symbol, name, error))
        return false;
    symbol->file = path;
    return true;
}

// Serves files as well as documents handed over in memory, which did not pass readCapped(); hence
// the size test of its own. Whether the references exist is not looked at here: link() or
// createFromJson() must do that before anything is built.
bool SymbolLibrary::parseDocument(const QByteArray &json, Symbol *symbol, QString *name, QString *error)
{
    if (json.size() > MaxFileBytes) {
        *error = u"larger than %1 bytes"_s.arg(MaxFileBytes);
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *error = u"invalid JSON at offset %1: %2"_s.arg(parseError.offset).arg(parseError.errorString());
        return false;
    }
    if (!doc.isObject()) {
        *error = u"must hold one JSON object"_s;
        return false;
    }
    Checker checker(*this);
    if (!checker.symbol(doc.object())) {
        *error = checker.error;
        return false;
    }
    // Filled in only now, so that a document that fails leaves the caller's symbol unchanged.
    symbol->json = doc.object();
    symbol->refs = checker.refs;
    symbol->refPaths = checker.refPaths;
    symbol->objects = checker.objects;
    symbol->refUses = checker.refUses;
    *name = symbol->json.value("symbol"_L1).toString();
    return true;
}

// Adds the good symbols of pending to the library and returns one error line for each of the
// others, by symbol name. Afterwards pending holds only what was accepted. A rejected symbol does
// not remove a loaded one of the same name, which stays in use.
QHash<QString, QString> SymbolLibrary::link(QHash<QString, Symbol> &pending)
{
    // Pending symbols hide loaded ones of the same name, since they are about to replace them.
    auto lookup = [&](const QString &name) -> const Symbol * {
        if (auto it = pending.constFind(name); it != pending.constEnd())
            return &it.value();
        if (auto it = m_symbols.constFind(name); it != m_symbols.constEnd())
            return &it.value();
        return nullptr;
    };
    // Depth-first walk from a symbol back to itself; the loaded symbols form
    // no cycle, so every cycle runs through a pending one.
    std::function<bool(const QString &, const QString &, QSet<QString> &, QStringList &)> reaches;
    // A name enters seen before it is followed, so shared references are walked once and a cycle
    // that misses the target cannot trap the walk. When the result is true, path holds the whole
    // way; for two symbols that refer to each other it reads "a -> b -> a".
    reaches = [&](const QString &from, const QString &target, QSet<QString> &seen, QStringList &path) {
        const Symbol *symbol = lookup(from);
        if (!symbol)
            return false;
        for (const QString &ref : symbol->refs) {
            if (ref == target) {
                path << ref;
                return true;
            }
            if (seen.contains(ref))
                continue;
            seen.insert(ref);
            path << ref;
            if (reaches(ref, target, seen, path))
                return true;
            path.removeLast();
        }
        return false;
    };

    QHash<QString, QString> rejected;
    // Taking out a broken symbol can leave others without their reference, so rounds follow until
    // one finds no fault. Say a and b refer to each other, c refers to a, and nothing is loaded:
    // round one rejects a and b for the cycle, round two rejects c for its broken reference, round
    // three finds nothing. Each round but the last removes at least one symbol, so the loop ends.
    for (;;) {
        // Judge every pending symbol against the same graph, so both ends of a
        // cycle report the cycle rather than each other.
        QHash<QString, QString> problems;
        for (auto it = pending.constBegin(); it != pending.constEnd(); ++it) {
            for (const QString &ref : it->refs) {
                if (!lookup(ref)) {
                    problems.insert(it.key(), it->refPaths.value(ref) % u": "_s
                                                  % (rejected.contains(ref)
                                                         ? u"refers to broken symbol \"%1\""_s.arg(ref)
                                                         : u"refers to unknown symbol \"%1\""_s.arg(ref)));
                    // One line per symbol is enough, and the cycle search below is skipped for it.
                    break;
                }
            }
            if (problems.contains(it.key()))
                continue;
            QSet<QString> seen;
            QStringList path{it.key()};
            if (reaches(it.key(), it.key(), seen, path))
                problems.insert(it.key(), u"reference cycle "_s % path.join(u" -> "_s));
        }
        if (problems.isEmpty())
            break;
        for (auto it = problems.constBegin(); it != problems.constEnd(); ++it) {
            rejected.insert(it.key(), pending.value(it.key()).file % u": "_s % it.value());
            pending.remove(it.key());
        }
    }
    for (auto it = pending.constBegin(); it != pending.constEnd(); ++it) {
        m_symbols.insert(it.key(), it.value());
        // The symbol just accepted stands; a file registered earlier under its name must not be
        // read later and replace it.
        m_unread.remove(it.key());
    }
    // The cached totals include nested symbols, so a replaced symbol can make those of others
    // wrong. All are dropped and counted again when needed.
    m_builtObjects.clear();
    return rejected;
}

// An empty line means success from here to the end. The caller's error is written in either case
// and is empty after a successful load.
bool SymbolLibrary::loadFile(const QString &path, QString *error)
{
    Symbol symbol;
    QString name;
    QString problem;
    QString line;
    if (parseFile(path, &symbol, &name, &problem)) {
        // link() sees only pending and loaded symbols, so references still waiting in a registered
        // directory are read first.
        for (const QString &ref : std::as_const(symbol.refs))
            require(ref);
        QHash<QString, Symbol> pending{{name, symbol}};
        line = link(pending).value(name);
    } else {
        line = path % u": "_s % problem;
    }
    if (error)
        *error = line;
    if (line.isEmpty())
        return true;
    warn(line);
    return false;
}

// Loads what it can: a bad file costs itself and the symbols that refer to it, while the rest
// become usable even though the result is false. Symbols go by the name in their JSON, whatever
// the file is called. All files are parsed before linking, so they may refer to each other in any
// order. New lines are appended to what errors already holds.
bool SymbolLibrary::loadDirectory(const QString &dir, QStringList *errors)
{
    QStringList lines;
    const QDir directory(dir);
    if (!directory.exists())
        lines << dir % u": no such directory"_s;

    QHash<QString, Symbol> pending;
    // Sorted, so that of two files defining the same symbol the same one wins on every run: the
    // first by name.
    const QStringList files = directory.entryList({u"*.json"_s}, QDir::Files, QDir::Name);
    for (const QString &fileName : files) {
        const QString path = directory.filePath(fileName);
        Symbol symbol;
        QString name;
        QString problem;
        if (!parseFile(path, &symbol, &name, &problem))
            lines << path % u": "_s % problem;
        else if (pending.contains(name))
            lines << path % u": symbol \"%1\" is also defined in %2"_s.arg(name, pending.value(name).file);
        else
            pending.insert(name, symbol);
    }
    // References inside this directory are left to link(). Reading an older file registered under
    // such a name would load a symbol that is about to be replaced.
    for (const Symbol &symbol : std::as_const(pending)) {
        for (const QString &ref : symbol.refs) {
            if (!pending.contains(ref))
                require(ref);
        }
    }
    // The hash yields its lines in no fixed order; sorting makes the report the same each time.
    QStringList linkErrors = link(pending).values();
    linkErrors.sort();
    lines << linkErrors;

    for (const QString &line : std::as_const(lines))
        warn(line);
    if (errors)
        *errors << lines;
    return lines.isEmpty();
}

// Notes which file belongs to which symbol without opening any, so faults in the files come to
// light only when they are read. The name has to come from the file name for this, and
// readUnread() refuses a file that holds another symbol.
void SymbolLibrary::addDirectory(const QString &dir)
{
    const QDir directory(dir);
    if (!directory.exists()) {
        warn(dir % u": no such directory"_s);
        return;
    }
    // Filtered by hand: a name filter would compile a regular expression at
    // each launch.
    const QStringList files = directory.entryList(QDir::Files, QDir::Name);
    for (const QString &fileName : files) {
        if (!fileName.endsWith(".json"_L1, Qt::CaseInsensitive))
            continue;
        // Only the last suffix is cut: "row.small.json" registers the symbol "row.small".
        const QString symbol = QFileInfo(fileName).completeBaseName();
        // As a directory loaded now would, it replaces what was loaded before.
        m_symbols.remove(symbol);
        m_unread.insert(symbol, directory.filePath(fileName));
    }
}

// Reads the given symbols and, by lengthening the list as it goes, the unread ones they refer to.
// They are linked in one go at the end, because a symbol linked before its references were read
// would be rejected.
void SymbolLibrary::readUnread(QStringList symbols)
{
    QStringList lines;
    QHash<QString, Symbol> pending;
    // Taken out of the unread ones before reading, so a broken file is read once.
    while (!symbols.isEmpty()) {
        const QString symbol = symbols.takeFirst();
        const QString path = m_unread.take(symbol);
        // The symbol was read already or was never registered.
        if (path.isEmpty())
            continue;
        Symbol parsed;
        QString name;
        QString problem;
        if (!parseFile(path, &parsed, &name, &problem)) {
            lines << path % u": "_s % problem;
        } else if (name != symbol) {
            lines << path % u": holds symbol \"%1\"; the file must be named after its symbol"_s.arg(name);
        } else {
            for (const QString &ref : std::as_const(parsed.refs)) {
                // A name taken from the list has left m_unread, and one still waiting is in the
                // list, so no file is queued twice and the loop comes to an end.
                if (m_unread.contains(ref) && !symbols.contains(ref))
                    symbols << ref;
            }
            pending.insert(symbol, parsed);
        }
    }
    QStringList linkErrors = link(pending).values();
    linkErrors.sort();
    lines << linkErrors;
    for (const QString &line : std::as_const(lines))
        warn(line);
}

// Lets const lookups load a symbol on demand. The cast is valid only as long as the library object
// itself is not declared const. A read may insert into m_symbols, so do not hold an iterator into
// it across this call. Loaded and unknown names pass without effect.
void SymbolLibrary::require(const QString &symbol) const
{
    if (m_unread.contains(symbol))
        const_cast<SymbolLibrary *>(this)->readUnread({symbol});
}

// Tells whether the symbol can be built, not whether a file is registered for it: a file that
// proves broken is read, warned about and answered with false.
bool SymbolLibrary::contains(const QString &symbol) const
{
    require(symbol);
    return m_symbols.contains(symbol);
}

// Has to read every file still waiting, since a registered name may belong to a broken file. The
// names are sorted first so that the files are read in the same order each time.
QStringList SymbolLibrary::symbolNames() const
{
    if (!m_unread.isEmpty()) {
        QStringList unread = m_unread.keys();
        unread.sort();
        const_cast<SymbolLibrary *>(this)->readUnread(unread);
    }
    QStringList names = m_symbols.keys();
    names.sort();
    return names;
}

// Gives an empty object after a warning when the name is unknown, so callers need no test for
// null. contains() must come first: it reads the symbol together with its references, which
// buildSymbol() only looks up.
DisplayObject *SymbolLibrary::create(const QString &symbol) const
{
    if (!contains(symbol)) {
        warn(u"unknown symbol \"%1\""_s.arg(symbol));
        return new DisplayObject;
    }
    return buildSymbol(symbol, 0);
}

// Builds a document without adding it to the library, so no other symbol can refer to it.
// Everything is judged before the first object is made. Unlike create(), it returns null on
// failure; error is written only then and keeps its old content on success.
DisplayObject *SymbolLibrary::createFromJson(const QByteArray &json, QString *error)
{
    Symbol symbol;
    QString name;
    QString problem;
    if (parseDocument(json, &symbol, &name, &problem)) {
        // Only loaded symbols resolve, and they form no cycle, so neither can this one.
        for (const QString &ref : std::as_const(symbol.refs)) {
            if (!contains(ref)) {
                problem = symbol.refPaths.value(ref) % u": refers to unknown symbol \"%1\""_s.arg(ref);
                break;
            }
        }
        // Counted only after the references resolved, because builtObjects() takes a missing
        // symbol for a single object.
        if (problem.isEmpty() && builtObjects(symbol) > MaxBuiltObjects)
            problem = u"builds more than %1 display objects"_s.arg(MaxBuiltObjects);
    }
    if (!problem.isEmpty()) {
        if (error)
            *error = problem;
        return nullptr;
    }
    DisplayObject *object = buildContainer(symbol.json.value("type"_L1).toString(), symbol.json, 0);
    object->setName(name);
    return object;
}

// Adds to the symbol's own objects, for each reference, its uses times the total of the symbol
// referred to. With 5 own objects and 40 uses of a 300-object symbol that is 5 + 40 * 300 = 12005,
// which passes; 70 uses make 21005, returned as 20001. The recursion ends because loaded symbols
// form no cycle.
qint64 SymbolLibrary::builtObjects(const Symbol &symbol) const
{
    // Counted up to just past the limit, so no product can overflow.
    qint64 total = symbol.objects;
    for (auto it = symbol.refUses.constBegin(); it != symbol.refUses.constEnd() && total <= MaxBuiltObjects; ++it) {
        // Here -1 means not counted yet. A total is kept after its first use, so a symbol shared
        // by many others is walked once.
        qint64 each = m_builtObjects.value(it.key(), -1);
        if (each < 0) {
            const auto ref = m_symbols.constFind(it.key());
            // A missing symbol counts as 1, for the empty object that buildSymbol() makes in its
            // place.
            each = ref == m_symbols.constEnd() ? 1 : builtObjects(*ref);
            m_builtObjects.insert(it.key(), each);
        }
        // Adds at most 20001 * 20001 = 400040001 in one turn, and the loop stops once the total is
        // past the limit.
        total += qMin(it.value(), MaxBuiltObjects + 1) * qMin(each, MaxBuiltObjects + 1);
    }
    return qMin(total, MaxBuiltObjects + 1);
}

// Deleting null does nothing in C++, so the null of a failed createFromJson() may be passed.
void SymbolLibrary::discard(DisplayObject *object)
{
    delete object;
}

// Looks symbols up but reads no files. The iterator and its JSON are in use during the whole
// recursive build, which holds only because none of the build methods inserts into m_symbols.
DisplayObject *SymbolLibrary::buildSymbol(const QString &symbol, int depth) const
{
    const auto it = m_symbols.constFind(symbol);
    if (it == m_symbols.constEnd()) {
        warn(u"unknown symbol \"%1\""_s.arg(symbol));
        return new DisplayObject;
    }
    DisplayObject *object = buildContainer(it->json.value("type"_L1).toString(), it->json, depth);
    object->setName(symbol);
    return object;
}

// Builds one node with all below it, then applies the keys common to every kind. The values are
// not checked again, so the JSON must have passed the Checker. Whatever is neither a leaf nor a
// reference goes to buildContainer().
DisplayObject *SymbolLibrary::build(const QJsonObject &node, int depth) const
{
    if (depth > MaxBuildDepth) {
        warn(u"symbols nested too deeply"_s);
        return new DisplayObject;
    }
    const QString kind = node.value("kind"_L1).toString();
    DisplayObject *object = nullptr;
    if (kind == "rect"_L1 || kind == "circle"_L1) {
        auto *shape = new Shape;
        // A "strokeWidth" without "stroke" is ignored; a "stroke" without "strokeWidth" is 1 wide.
        if (node.contains("stroke"_L1))
            shape->lineStyle(node.value("strokeWidth"_L1).toDouble(1), colorValue(node.value("stroke"_L1)));
        const bool filled = node.contains("fill"_L1);
        if (filled)
            shape->beginFill(colorValue(node.value("fill"_L1)));
        const qreal radius = radiusValue(node.value("radius"_L1));
        if (kind == "circle"_L1) {
            shape->drawCircle(0, 0, radius);
        } else {
            const qreal w = node.value("width"_L1).toDouble();
            const qreal h = node.value("height"_L1).toDouble();
            // A radius above half the short side (the theme's "pill") rounds the ends fully.
            const qreal corner = qMin(radius, qMin(w, h) / 2);
            // A box of 100 by 40 with radius 999 gets a corner of min(999, 20) = 20. A corner of 0
            // or less takes the plain rectangle.
            if (corner > 0)
                shape->drawRoundRect(0, 0, w, h, corner);
            else
                shape->drawRect(0, 0, w, h);
        }
        if (filled)
            shape->endFill();
        object = shape;
    } else if (kind == "line"_L1) {
        auto *shape = new Shape;
        shape->lineStyle(node.value("width"_L1).toDouble(), colorValue(node.value("color"_L1)));
        const QJsonArray points = node.value("points"_L1).toArray();
        for (qsizetype i = 0; i < points.size(); ++i) {
            const QJsonArray xy = points.at(i).toArray();
            if (i == 0)
                shape->moveTo(xy.at(0).toDouble(), xy.at(1).toDouble());
            else
                shape->lineTo(xy.at(0).toDouble(), xy.at(1).toDouble());
        }
        shape->lineStyle(0);
        object = shape;
    } else if (kind == "text"_L1) {
        auto *field = new TextField;
        field->setFontFamily(PhoneFontFamily);
        field->setFontSize(sizeValue(node.value("size"_L1)));
        field->setColor(colorValue(node.value("color"_L1)));
        // Missing switches read as false, so bold, wrap, multiline, input and password are off
        // unless the node turns them on.
        field->setBold(node.value("bold"_L1).toBool());
        field->setAlign(alignOf(node.value("align"_L1).toString()));
        field->setWordWrap(node.value("wrap"_L1).toBool());
        field->setMultiline(node.value("multiline"_L1).toBool());
        if (node.value("input"_L1).toBool())
            field->setType(TextField::Type::Input);
        field->setPassword(node.value("password"_L1).toBool());
        field->setFieldSize(node.value("width"_L1).toDouble(), node.value("height"_L1).toDouble());
        field->setAutoSize(autoSizeOf(node.value("autoSize"_L1).toString()));
        field->setText(node.value("text"_L1).toString());
        object = field;
    } else if (kind == "icon"_L1) {
        auto *icon = new SvgIcon;
        // The bytes were stored when the document was checked. load() may take over the picture's
        // own size, so the node's box is set after it.
        icon->load(m_icons.value(node.value("src"_L1).toString()));
        icon->setSize(node.value("width"_L1).toDouble(), node.value("height"_L1).toDouble());
        object = icon;
    } else if (kind == "symbol"_L1) {
        // applyCommon() below then acts on the root of the referenced symbol, placing and naming
        // this one use of it.
        object = buildSymbol(node.value("ref"_L1).toString(), depth + 1);
    } else {
        object = buildContainer(kind, node, depth);
    }
    applyCommon(object, node);
    return object;
}

// Serves the root of a symbol, with its "type" as kind, and nested nodes alike. Common keys are
// not applied here: build() does that for nodes, while a root only gets its name from the caller.
DisplayObject *SymbolLibrary::buildContainer(const QString &kind, const QJsonObject &node, int depth) const
{
    if (kind == "button"_L1) {
        auto *button = new SimpleButton;
        const QJsonObject looks = node.value("states"_L1).toObject();
        static const SimpleButton::State states[] = {SimpleButton::Up, SimpleButton::Over, SimpleButton::Down,
                                                     SimpleButton::Disabled};
        for (int i = 0; i < 4; ++i) {
            const QJsonValue look = looks.value(stateNames().at(i));
            if (look.isObject())
                button->setStateLook(states[i], build(look.toObject(), depth + 1));
        }
        // An explicit area wins over the box. Without one, a width of 80 and a height of 30 give
        // the hit area (0, 0, 80, 30); with only one of the two sides none is set.
        if (node.contains("hitArea"_L1))
            button->setHitArea(hitAreaOf(node));
        else if (node.contains("width"_L1) && node.contains("height"_L1))
            button->setHitArea(QRectF(0, 0, node.value("width"_L1).toDouble(), node.value("height"_L1).toDouble()));
        return button;
    }

    DisplayObject *object = nullptr;
    MovieClip *clip = nullptr;
    if (kind == "clip"_L1)
        object = clip = new MovieClip;
    else
        object = new DisplayObject;
    for (const QJsonValue &child : node.value("children"_L1).toArray())
        object->addChild(build(child.toObject(), depth + 1));
    if (clip) {
        const QJsonArray frames = node.value("frames"_L1).toArray();
        clip->setTotalFrames(int(frames.size()));
        for (qsizetype i = 0; i < frames.size(); ++i) {
            for (const QJsonValue &child : frames.at(i).toObject().value("children"_L1).toArray())
                clip->addToFrame(int(i + 1), build(child.toObject(), depth + 1));
        }
        // The two defaults differ: a clip loops unless told not to, but stands on frame 1 unless
        // told to play. It is sent there only after all frames have been filled.
        clip->setLoop(node.value("loop"_L1).toBool(true));
        if (node.value("playing"_L1).toBool())
            clip->gotoAndPlay(1);
        else
            clip->gotoAndStop(1);
    }
    // Width and height do not become a hit area here as they do for a button; without "hitArea" an
    // empty rectangle is passed.
    object->setHitArea(hitAreaOf(node));
    return object;
}

// Theme names come first, then literal colours. The Checker accepted the value, so the black
// fallback is reached only when another theme was loaded since.
QColor SymbolLibrary::colorValue(const QJsonValue &value) const
{
    const QString text = value.toString();
    if (auto it = m_colors.constFind(text); it != m_colors.constEnd())
        return *it;
    QColor color;
    if (parseHexColor(text, &color))
        return color;
    warn(u"unknown theme colour \"%1\""_s.arg(text));
    return Qt::black;
}

// An undefined value is a rectangle without "radius" and counts as 0 without a warning.
qreal SymbolLibrary::radiusValue(const QJsonValue &value) const
{
    if (value.isDouble() || value.isUndefined())
        return value.toDouble();
    if (auto it = m_radii.constFind(value.toString()); it != m_radii.constEnd())
        return *it;
    warn(u"unknown theme radius \"%1\""_s.arg(value.toString()));
    return 0;
}

// Numbers are whole and above 0 by the Checker's test, theme entries by that of loadTheme(). The
// 12 is for a name that a later theme no longer has.
int SymbolLibrary::sizeValue(const QJsonValue &value) const
{
    if (value.isDouble())
        return value.toInt();
    if (auto it = m_sizes.constFind(value.toString()); it != m_sizes.constEnd())
        return *it;
    warn(u"unknown theme type size \"%1\""_s.arg(value.toString()));
    return 12;
}

// Resolves like colorValue(), but an unknown name gives an invalid QColor instead of black, so the
// caller can tell with isValid().
QColor SymbolLibrary::color(const QString &nameOrValue) const
{
    if (auto it = m_colors.constFind(nameOrValue); it != m_colors.constEnd())
        return *it;
    QColor color;
    if (parseHexColor(nameOrValue, &color))
        return color;
    warn(u"unknown theme colour \"%1\""_s.arg(nameOrValue));
    return {};
}

namespace {
// A theme name, else a literal number; 0 and one warning line otherwise.
template<class T>
T themeNumber(const QHash<QString, T> &names, const QString &nameOrValue, const char *what)
{
    // The theme is asked first, so an entry called "12" would win over the number 12.
    if (auto it = names.constFind(nameOrValue); it != names.constEnd())
        return *it;
    bool ok = false;
    // T picks the parser: for typeSize() the text "12.5" is no whole number and ends as 0 with a
    // warning, while radius() and spacing() accept it.
    const T value = std::is_integral_v<T> ? T(nameOrValue.toInt(&ok)) : T(nameOrValue.toDouble(&ok));
    if (!ok)
        warn(u"unknown theme %1 \"%2\""_s.arg(QLatin1String(what), nameOrValue));
    return ok ? value : T(0);
}
} // namespace

qreal SymbolLibrary::radius(const QString &nameOrValue) const
{
    return themeNumber(m_radii, nameOrValue, "radius");
}

int SymbolLibrary::typeSize(const QString &nameOrValue) const
{
    return themeNumber(m_sizes, nameOrValue, "type size");
}

// No key of the symbol format takes a spacing name; these entries of the theme are for code that
// lays things out itself.
qreal SymbolLibrary::spacing(const QString &nameOrValue) const
{
    return themeNumber(m_spacing, nameOrValue, "spacing");
}
