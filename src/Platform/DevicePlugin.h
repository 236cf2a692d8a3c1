#pragma once

#include <QObject>
#include <QString>

// Devices whose Qt modules the first screen never draws with (the web engine,
// multimedia) live in plugins loaded on first use, so a launch does not pay
// for loading and relocating those libraries. The plugins sit in the
// "plugins" folder beside the executable, in the build tree and installed
// alike.
class DevicePlugin
{
public:
    // The plugin's interface, loaded on the first call. Null when the plugin
    // is missing or is not what was asked for; that failure is printed once,
    // in one line on stderr, and the device concerned simply does not work.
    template<class Interface>
    static Interface *get(const QString &name)
    {
        return qobject_cast<Interface *>(instance(name, qobject_interface_iid<Interface *>()));
    }

    static QString directory();
    // Looks in another folder from now on, or again beside the executable
    // when empty (tests). Plugins already loaded stay loaded but are looked
    // up anew.
    static void setDirectory(const QString &directory);

private:
    static QObject *instance(const QString &name, const char *iid);
};
