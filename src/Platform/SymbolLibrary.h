#pragma once

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QStringList>

class DisplayObject;

// Builds the design-tool symbols ("public_Parents", "public_Loading", ...)
// from their JSON descriptions under assets/symbols, with the palette, corner
// radii and type sizes of assets/theme.json. Each create() builds a fresh
// display tree. The file format is described in assets/symbols/README.md.
//
// Files are checked completely when loaded (keys, kinds, theme names, icons,
// references and reference cycles), so building trusts the stored JSON.
class SymbolLibrary
{
public:
    // The library over the compiled-in assets: the theme is loaded on first
    // use, each symbol file when its symbol is first asked for.
    static SymbolLibrary &instance();

    // Loads every *.json of a directory (":/assets/symbols" for the built-in
    // ones). Broken files are skipped; each gives one error line. References
    // between the files of the directory may point either way.
    bool loadDirectory(const QString &dir, QStringList *errors = nullptr);
    // Makes the *.json of a directory known without reading them, each file
    // named after the symbol it holds. A file is read and checked, against
    // the theme of that moment, when its symbol or one referring to it is
    // first asked for; a broken one gives its error line then, once, and is
    // skipped from then on. Startup so pays only for the symbols it shows.
    void addDirectory(const QString &dir);
    // One file; the symbols it refers to must already be loaded.
    bool loadFile(const QString &path, QString *error = nullptr);
    // Replaces the theme. Load it before the symbols that use its names.
    bool loadTheme(const QString &path, QString *error = nullptr);

    bool contains(const QString &symbol) const;
    // Reads every file not read yet.
    QStringList symbolNames() const;
    // A new instance of the symbol; an unknown name gives an empty container
    // and one line on standard error.
    DisplayObject *create(const QString &symbol) const;
    // A symbol from a document held in memory (a downloaded animation), checked
    // as a file is. It is built on its own and not added to the library; it
    // may refer to loaded symbols. Null, with the problem in *error, when the
    // document is not a valid symbol, is larger than a file may be (4 MB),
    // or would build more than 20,000 display objects.
    DisplayObject *createFromJson(const QByteArray &json, QString *error = nullptr);
    // Null, with nothing left behind, when the symbol is not a T.
    template<class T>
    T *createAs(const QString &symbol) const
    {
        DisplayObject *object = create(symbol);
        T *typed = qobject_cast<T *>(object);
        if (!typed)
            discard(object);
        return typed;
    }

    // Theme lookups: a name from the theme, or a literal value ("#rrggbb",
    // "#rrggbbaa", a number). Anything else gives an invalid colour or 0 and
    // one line on standard error.
    QColor color(const QString &nameOrValue) const;
    qreal radius(const QString &nameOrValue) const;
    int typeSize(const QString &nameOrValue) const;
    qreal spacing(const QString &nameOrValue) const;

private:
    struct Symbol
    {
        QJsonObject json;
        QString file;
        QStringList refs;
        QHash<QString, QString> refPaths; // where each reference is first placed
        qint64 objects = 0;              // built by its own nodes
        QHash<QString, qint64> refUses; // references, by symbol, with their counts
    };
    class Checker;

    static void discard(DisplayObject *object);
    bool parseFile(const QString &path, Symbol *symbol, QString *name, QString *error);
    bool parseDocument(const QByteArray &json, Symbol *symbol, QString *name, QString *error);
    // Adds the parsed symbols whose references resolve and form no cycle;
    // returns the error lines of the others by symbol name.
    QHash<QString, QString> link(QHash<QString, Symbol> &pending);
    // Display objects a build of the symbol makes, references included; a
    // loaded symbol's count is kept until the library changes.
    qint64 builtObjects(const Symbol &symbol) const;
    // Reads the unread files of these symbols and of the unread ones they
    // refer to, and links them as one directory.
    void readUnread(QStringList symbols);
    // The lookups are const; reading a file on first use only brings forward
    // what loading the directory whole would have done.
    void require(const QString &symbol) const;

    DisplayObject *build(const QJsonObject &node, int depth) const;
    DisplayObject *buildSymbol(const QString &symbol, int depth) const;
    DisplayObject *buildContainer(const QString &kind, const QJsonObject &node, int depth) const;
    QColor colorValue(const QJsonValue &value) const;
    qreal radiusValue(const QJsonValue &value) const;
    int sizeValue(const QJsonValue &value) const;

    QHash<QString, Symbol> m_symbols;
    mutable QHash<QString, qint64> m_builtObjects;
    // Files of added directories not read yet, by the symbol their name gives.
    QHash<QString, QString> m_unread;
    QHash<QString, QByteArray> m_icons;
    QHash<QString, QColor> m_colors;
    QHash<QString, qreal> m_radii;
    QHash<QString, int> m_sizes;
    QHash<QString, qreal> m_spacing;
};
