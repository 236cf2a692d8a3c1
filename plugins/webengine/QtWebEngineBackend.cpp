/*
 * Creates web views, reports their address changes through a callback and loads pages into them,
 * with the view passed around as a plain QWidget.
 */
#include "QtWebEngineBackend.h"

#include <QWebEngineView>

QWidget *QtWebEngineBackend::createView(QWidget *parent, QObject *context,
                                        std::function<void(const QUrl &url)> urlChanged)
{
    auto *view = new QWebEngineView(parent);
    // The context bounds the connection: once it is destroyed, Qt stops calling urlChanged.
    connect(view, &QWebEngineView::urlChanged, context, std::move(urlChanged));
    view->show();
    return view;
}

void QtWebEngineBackend::load(QWidget *view, const QUrl &url)
{
    // Null or a widget of another type casts to null, and nothing is loaded.
    if (auto *web = qobject_cast<QWebEngineView *>(view))
        web->load(url);
}
