#pragma once

#include <QSize>
#include <QString>

// The settings file: service hosts and time-outs, the scramble parameters
// that must agree with the service, the default password of generated
// accounts, the system type, the window size and the frame rate. Client and
// stand-in service read the same file. A missing or unreadable file, or a bad
// value, leaves the default in place and writes one line to standard error.
struct Settings
{
    QString apiHost = QStringLiteral("http://127.0.0.1:8086");
    QString signInHost = QStringLiteral("http://127.0.0.1:8086");
    QString contentHost = QStringLiteral("http://127.0.0.1:8086");
    QString speechHost = QStringLiteral("http://127.0.0.1:8086");
    int scrambleShift = 17;
    QString fillerAlphabet; // 82 printable characters, see defaultFillerAlphabet()
    QString guestPassword;  // never compiled in; comes from the file only
    int systemType = 1;
    QSize windowSize = QSize(360, 480);
    int frameRate = 30;
    int requestTimeoutMs = 20000;
    int recognizerTimeoutMs = 20000;

    Settings();

    static QString defaultFillerAlphabet();
    // Reads the file over the defaults; errors go to standard error.
    static Settings load(const QString &path);
    // The file named by QUELVA_SETTINGS, else "quelva.ini" beside the executable.
    static QString defaultPath();

    // Process-wide settings, loaded once by main (defaults until then).
    static const Settings &current();
    static void setCurrent(const Settings &settings);

    bool operator==(const Settings &other) const = default;
};
