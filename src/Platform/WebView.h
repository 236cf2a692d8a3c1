#pragma once

#include <QList>
#include <QWidget>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QUrl>

#include <functional>

class Stage;
class WebEngineBackend;

// A web page in a rectangle of the stage, above the whole display tree. It
// reports every new page location as its fully encoded text. Deleting it
// takes the page off the stage.
class WebView : public QObject
{
    Q_OBJECT
public:
    using Factory = std::function<WebView *(Stage *stage)>;

    using QObject::QObject;
    // A new view on the stage: the Qt one unless a test factory is set.
    static WebView *create(Stage *stage);
    static void setFactory(Factory factory);

    // Device pixels of the stage; may start outside it.
    virtual void setGeometry(const QRect &rect) = 0;
    virtual QRect geometry() const = 0;
    virtual void load(const QUrl &url) = 0;

signals:
    void locationChanged(const QString &location);
};

// Qt WebEngine, as a child widget over the stage's view, from the device
// plugin loaded on the first view.
class QtWebView : public WebView
{
    Q_OBJECT
public:
    explicit QtWebView(Stage *stage, QObject *parent = nullptr);
    ~QtWebView() override;

    void setGeometry(const QRect &rect) override;
    QRect geometry() const override;
    void load(const QUrl &url) override;
    // Null when the plugin could not be loaded.
    QWidget *widget() const { return m_view; }

private:
    WebEngineBackend *m_backend = nullptr;
    QPointer<QWidget> m_view;   // the QWebEngineView
};

// Test double: records what it was asked to show; navigate() plays a page
// moving to a new location.
class TestWebView : public WebView
{
    Q_OBJECT
public:
    using WebView::WebView;
    ~TestWebView() override;

    void setGeometry(const QRect &rect) override { m_rect = rect; }
    QRect geometry() const override { return m_rect; }
    void load(const QUrl &url) override;
    QUrl loaded() const { return m_loaded; }
    void navigate(const QString &location) { emit locationChanged(location); }

    // Installs a factory that makes TestWebViews; open() lists the live ones.
    static void install();
    static QList<TestWebView *> open();

private:
    QRect m_rect;
    QUrl m_loaded;
};
