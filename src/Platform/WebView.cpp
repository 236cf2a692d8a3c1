#include "Platform/WebView.h"

#include "Platform/Stage.h"

#include <QGraphicsView>
#include <QWebEngineView>

namespace {
WebView::Factory &factory()
{
    static WebView::Factory f;
    return f;
}

QList<TestWebView *> &testViews()
{
    static QList<TestWebView *> views;
    return views;
}
}

WebView *WebView::create(Stage *stage)
{
    if (factory())
        return factory()(stage);
    return new QtWebView(stage);
}

void WebView::setFactory(Factory f)
{
    factory() = std::move(f);
}

QtWebView::QtWebView(Stage *stage, QObject *parent)
    : WebView(parent)
{
    // A child of the view itself, not of its viewport, so it stays above
    // everything the scene draws.
    auto *view = new QWebEngineView(stage ? stage->view() : nullptr);
    m_view = view;
    connect(view, &QWebEngineView::urlChanged, this, [this](const QUrl &url) {
        emit locationChanged(url.toString(QUrl::FullyEncoded));
    });
    m_view->show();
}

QtWebView::~QtWebView()
{
    delete m_view.data();
}

void QtWebView::setGeometry(const QRect &rect)
{
    if (m_view)
        m_view->setGeometry(rect);
}

QRect QtWebView::geometry() const
{
    return m_view ? m_view->geometry() : QRect();
}

void QtWebView::load(const QUrl &url)
{
    if (auto *view = qobject_cast<QWebEngineView *>(m_view.data()))
        view->load(url);
}

TestWebView::~TestWebView()
{
    testViews().removeAll(this);
}

void TestWebView::load(const QUrl &url)
{
    m_loaded = url;
}

void TestWebView::install()
{
    setFactory([](Stage *) {
        auto *view = new TestWebView;
        testViews().append(view);
        return view;
    });
}

QList<TestWebView *> TestWebView::open()
{
    return testViews();
}
