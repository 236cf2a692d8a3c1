#pragma once

// What the fuzz targets share: one quiet offscreen application, the event
// loop run until a condition holds, and a writer of hostile XML.

#include <QApplication>
#include <QByteArray>
#include <QByteArrayList>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QStandardPaths>
#include <QTimer>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>

namespace FuzzSupport {

// Made on first use. Readers warn about what they refuse; at thousands of
// inputs a second that is only noise.
inline QApplication *app()
{
    static QApplication *application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QStandardPaths::setTestModeEnabled(true);
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
            if (type == QtFatalMsg) {
                fprintf(stderr, "%s\n", qPrintable(message));
                std::abort();
            }
        });
        static int argc = 1;
        static char name[] = "fuzz";
        static char *argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    return application;
}

// Runs the event loop until done() holds or the bound passes; false then.
// A reader that never ends is a finding, so the bound is generous and the
// fuzzer's own -timeout reports it.
inline bool runUntil(const std::function<bool()> &done, int boundMs = 5000)
{
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || clock.elapsed() > boundMs)
            loop.quit();
    });
    poll.start(0);
    loop.exec();
    return done();
}

// XML written by a short program, so that a few bytes reach what a reply
// or a file could hold: nesting thousands deep, entities declared and used,
// long text, blanks and carriage returns, declarations, CDATA, raw bytes.
// Each byte is an operation, some with an operand byte after it.
inline QByteArray hostileXml(const uint8_t *data, size_t size, qsizetype limit = 128 * 1024)
{
    static const QByteArrayList names = {"root", "success", "todaytime", "item", "msg", "uid", "ssid", "num",
                                         "user", "name", "type", "password", "sound", "id", "a"};
    static const QByteArrayList texts = {"1", "0", "-1", " ", "   ", "\r\n", "&#13;", "&amp;&lt;&gt;",
                                         "\xE6\x98\xA5\xE7\x9C\xA0", "\xF0\xA0\x80\x8B", "12.5", "2147483648",
                                         "<![CDATA[x<y]]>", "<!--c-->", "<?pi x?>", "&e0;", "&e1;", "&#xD800;",
                                         "&#1;", "\xEF\xBF\xBE"};
    QByteArray out;
    QByteArrayList open;
    QByteArray last;
    bool lastOpened = false;
    size_t at = 0;
    const auto next = [&] { return at < size ? data[at++] : uint8_t(0); };
    while (at < size && out.size() < limit) {
        const uint8_t op = next();
        QByteArray piece;
        bool opened = false;
        switch (op % 8) {
        case 0: {
            // Operand below 128: a plain tag; else one with attributes.
            const uint8_t which = next();
            const QByteArray name = names.at(which % names.size());
            piece = '<' + name;
            const int attributes = which & 0x80 ? next() | next() << 8 : 0;
            for (int i = 0; i < attributes && piece.size() < limit; ++i)
                piece += " a" + QByteArray::number(i) + "=\"1\"";
            open << name;
            piece += '>';
            opened = true;
            break;
        }
        case 1:
            if (!open.isEmpty())
                piece = "</" + open.takeLast() + '>';
            break;
        case 2:
            piece = texts.at(next() % texts.size());
            break;
        case 3: {
            // The last piece again, up to 65,535 times.
            const int count = next() | next() << 8;
            for (int i = 0; i < count && out.size() < limit; ++i) {
                out += last;
                if (lastOpened)
                    open << open.constLast();
            }
            continue;
        }
        case 4:
            piece = "<!DOCTYPE root [<!ENTITY e0 \"" + QByteArray(next(), 'x')
                    + "\"><!ENTITY e1 \"&e0;&e0;&e0;&e0;&e0;&e0;&e0;&e0;&e0;&e0;\">]>";
            break;
        case 5:
            piece = QByteArray(1, char(next()));
            break;
        case 6:
            while (!open.isEmpty())
                piece += "</" + open.takeLast() + '>';
            break;
        default:
            piece = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
            break;
        }
        out += piece;
        last = piece;
        lastOpened = opened;
    }
    // Closed, so that deep input reaches the depth check rather than ending early.
    while (!open.isEmpty() && out.size() < 2 * limit)
        out += "</" + open.takeLast() + '>';
    return out;
}

// Keeps reads from being optimised away.
inline void keep(qsizetype value)
{
    static volatile qsizetype sink = 0;
    sink = sink + value;
}

} // namespace FuzzSupport
