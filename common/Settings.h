#pragma once

#include <QSize>
#include <QString>

// The settings file: service hosts, time-outs and size caps, the scramble
// parameters that must agree with the service, the default password of
// generated accounts, the system type, the window size and the frame rate. Client and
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
    int speechTimeoutMs = 10000;
    int judgeTimeoutMs = 20000;
    int mediaTimeoutMs = 20000; // a picture or sound load
    // Empty pages in a row, each saying more follow, after which a print
    // page chain stops, so a service cannot keep the client asking.
    int printEmptyPageRun = 3;
    // Largest bodies taken from the services, in bytes. An exchange is cut
    // off as soon as its body passes the cap and counts as unreadable, so a
    // hostile or broken service cannot fill memory or hold the one thread.
    int replyMaxBytes = 8 * 1024 * 1024;      // API replies
    int recognizerMaxBytes = 64 * 1024;       // handwriting recogniser answers
    int judgeMaxBytes = 64 * 1024;            // sentence judge answers
    int speechMaxBytes = 64 * 1024;           // speech recogniser answers
    int pictureMaxBytes = 8 * 1024 * 1024;    // pictures and animations
    int soundMaxBytes = 16 * 1024 * 1024;     // recordings

    // A settings file holds a few hundred bytes; a larger one is not read.
    static constexpr qint64 MaxFileBytes = 64 * 1024;

    Settings();

    static QString defaultFillerAlphabet();
    // A host setting without its trailing slashes, ready for a path.
    static QString hostBase(const QString &host);
    // Reads the file over the defaults; errors go to standard error.
    static Settings load(const QString &path);
    // The file named by QUELVA_SETTINGS, else "quelva.ini" beside the executable.
    static QString defaultPath();

    // Process-wide settings, loaded once by main (defaults until then).
    static const Settings &current();
    static void setCurrent(const Settings &settings);

    bool operator==(const Settings &other) const = default;
};
