#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// The system browser: opens an address outside the application, in a new
// window of the browser.
class Browser : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    static Browser *instance();
    // Installs a replacement (tests); the previous one is not deleted.
    static void setInstance(Browser *browser);

    virtual void open(const QUrl &address) = 0;
};

class QtBrowser : public Browser
{
    Q_OBJECT
public:
    using Browser::Browser;
    void open(const QUrl &address) override;
};

// Test double: remembers the addresses instead of opening them.
class TestBrowser : public Browser
{
    Q_OBJECT
public:
    using Browser::Browser;
    void open(const QUrl &address) override { m_opened.append(address); }
    QList<QUrl> opened() const { return m_opened; }

private:
    QList<QUrl> m_opened;
};
