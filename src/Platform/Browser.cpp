/*
 * Keeps one Browser, made on first use as the application's child; the default passes addresses to
 * the desktop's own handler.
 */
#include "Platform/Browser.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QPointer>

namespace {
QPointer<Browser> s_browser;
}

Browser *Browser::instance()
{
    if (!s_browser)
        s_browser = new QtBrowser(QCoreApplication::instance());
    return s_browser;
}

void Browser::setInstance(Browser *browser)
{
    s_browser = browser;
}

void QtBrowser::open(const QUrl &address)
{
    QDesktopServices::openUrl(address);
}
