#pragma once

#include <QObject>
#include <QtPlugin>

#include <functional>

class QUrl;
class QWidget;

// What the web view device takes from Qt WebEngine, through the plugin
// "quelva_webengine". Only Qt types cross, so the plugin links nothing of ours.
class WebEngineBackend
{
public:
    virtual ~WebEngineBackend() = default;

    // A shown web page widget owned by parent. Every new page address goes to
    // urlChanged for as long as context lives.
    virtual QWidget *createView(QWidget *parent, QObject *context,
                                std::function<void(const QUrl &url)> urlChanged) = 0;
    // view is one that createView made.
    virtual void load(QWidget *view, const QUrl &url) = 0;
};

#define WebEngineBackend_iid "org.quelva.WebEngineBackend/1"
Q_DECLARE_INTERFACE(WebEngineBackend, WebEngineBackend_iid)
