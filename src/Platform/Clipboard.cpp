/*
 * Gives access to one shared Clipboard, created on first use unless a replacement is installed.
 * The Qt version works only under a GUI application; otherwise writes are dropped and reads give
 * an empty string.
 */
#include "Platform/Clipboard.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>

namespace {
QPointer<Clipboard> s_clipboard;
}

Clipboard *Clipboard::instance()
{
    if (!s_clipboard)
        s_clipboard = new QtClipboard(QCoreApplication::instance());
    return s_clipboard;
}

void Clipboard::setInstance(Clipboard *clipboard)
{
    s_clipboard = clipboard;
}

void QtClipboard::setText(const QString &text)
{
    // No clipboard without a GUI application (a console tool, a test without one).
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

QString QtClipboard::text() const
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return QGuiApplication::clipboard()->text(QClipboard::Clipboard);
    return QString();
}

void TestClipboard::setText(const QString &text)
{
    m_text = text;
    // Counts each call, even when the text is the same as before.
    ++m_writes;
}

void TestClipboard::clear()
{
    m_text.clear();
    m_writes = 0;
}
