#include "Platform/WebView.h"

#include "Platform/DevicePlugin.h"
#include "Platform/Stage.h"
#include "Platform/WebEngineBackend.h"

#include <QGraphicsView>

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
    // Without the plugin the view stays empty: nothing shows and no page
    // ever lands, which the sign-in screen survives like a page that never
    // loads.
    m_backend = DevicePlugin::get<WebEngineBackend>(QStringLiteral("quelva_webengine"));
    if (!m_backend)
        return;
    // A child of the view itself, not of its viewport, so it stays above
    // everything the scene draws.
    m_view = m_backend->createView(stage ? stage->view() : nullptr, this, [this](const QUrl &url) {
        emit locationChanged(url.toString(QUrl::FullyEncoded));
    });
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
    if (m_view)
        m_backend->load(m_view, url);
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
