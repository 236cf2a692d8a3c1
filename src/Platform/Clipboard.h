#pragma once

#include <QObject>
#include <QString>

// The system clipboard, written as plain text.
class Clipboard : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    static Clipboard *instance();
    // Installs a replacement (tests); the previous one is not deleted.
    static void setInstance(Clipboard *clipboard);

    virtual void setText(const QString &text) = 0;
    virtual QString text() const = 0;
};

class QtClipboard : public Clipboard
{
    Q_OBJECT
public:
    using Clipboard::Clipboard;
    void setText(const QString &text) override;
    QString text() const override;
};

// Test double: keeps the text and counts the writes.
class TestClipboard : public Clipboard
{
    Q_OBJECT
public:
    using Clipboard::Clipboard;
    void setText(const QString &text) override;
    QString text() const override { return m_text; }
    int writeCount() const { return m_writes; }
    void clear();

private:
    QString m_text;
    int m_writes = 0;
};
