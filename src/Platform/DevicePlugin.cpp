/*
 * Finds plugin objects by name and interface id and remembers every outcome, failures included, in
 * one process-wide registry. A lookup asks the registry first; only a miss opens the library in
 * the current folder and tests its root object for the interface. Changing the folder empties the
 * registry, so later lookups go through the loader again.
 */
#include "Platform/DevicePlugin.h"

#include <QCoreApplication>
#include <QHash>
#include <QPluginLoader>

#include <cstdio>

namespace {

struct Registry
{
    QString directory; // empty: beside the executable
    // Failures are kept as null so a missing plugin is reported once.
    QHash<QString, QObject *> loaded;
};

Registry &registry()
{
    static Registry r;
    return r;
}

} // namespace

QString DevicePlugin::directory()
{
    const Registry &r = registry();
    if (!r.directory.isEmpty())
        return r.directory;
    return QCoreApplication::applicationDirPath() + QLatin1String("/plugins");
}

void DevicePlugin::setDirectory(const QString &directory)
{
    Registry &r = registry();
    r.directory = directory;
    r.loaded.clear();
}

QObject *DevicePlugin::instance(const QString &name, const char *iid)
{
    Registry &r = registry();
    // The id is part of the key: a plugin asked for under two interfaces has two entries, and a
    // mismatch in one leaves the other usable.
    const QString key = name + QLatin1Char('/') + QLatin1String(iid);
    if (const auto it = r.loaded.constFind(key); it != r.loaded.cend())
        return it.value();

    // Never unloaded: the libraries' objects live as long as the program.
    QPluginLoader loader(directory() + QLatin1Char('/') + name);
    QObject *plugin = loader.instance();
    if (!plugin) {
        std::fprintf(stderr, "quelva: device plugin %s not loaded from %s: %s\n", qPrintable(name),
                     qPrintable(directory()), qPrintable(loader.errorString()));
    } else if (!plugin->qt_metacast(iid)) {
        std::fprintf(stderr, "quelva: device plugin %s (%s) does not provide %s\n", qPrintable(name),
                     qPrintable(loader.fileName()), iid);
        plugin = nullptr;
    }
    r.loaded.insert(key, plugin);
    return plugin;
}
