/*
 * Declares the Qt plugin behind the WebEngineBackend interface; views are handed out as QWidget,
 * so callers need no web engine headers.
 */
#pragma once

#include "Platform/WebEngineBackend.h"

#include <QObject>

class QtWebEngineBackend : public QObject, public WebEngineBackend
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID WebEngineBackend_iid)
    Q_INTERFACES(WebEngineBackend)
public:
    QWidget *createView(QWidget *parent, QObject *context,
                        std::function<void(const QUrl &url)> urlChanged) override;
    void load(QWidget *view, const QUrl &url) override;
};
