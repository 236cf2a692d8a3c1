/*
 * Shows a sign-in page in a web view and checks each location the view reports. login() opens the
 * view and connects the watcher; a location that passes isLanding() has its code stored and the
 * done callback run. The view stays open until unload() or the destructor takes it away.
 */
#include "Public/Net/Net_Other_Login.h"

#include "Platform/WebView.h"
#include "common/Settings.h"

#include <QUrl>

namespace {

QString signInHost()
{
    return Settings::hostBase(Settings::current().signInHost);
}

int defaultPort(const QString &scheme)
{
    return scheme == QLatin1String("https") ? 443 : 80;
}

} // namespace

Net_Other_Login::Net_Other_Login(QObject *parent)
    : QObject(parent)
{
}

Net_Other_Login::~Net_Other_Login()
{
    unload();
}

void Net_Other_Login::login(const QString &pageAddress, Stage *stage, const QRect &rect, Callback done)
{
    // A call while a view is open is dropped whole: the earlier page and its callback stay.
    if (m_view)
        return;
    m_done = std::move(done);
    m_view = WebView::create(stage);
    m_view->setGeometry(rect);
    // Connected before load(), so no location change of the page is missed.
    connect(m_view, &WebView::locationChanged, this, &Net_Other_Login::onLocationChanged);
    m_view->load(QUrl(pageAddress));
}

void Net_Other_Login::unload()
{
    if (!m_view)
        return;
    // m_view is cleared first, so isOpen() is false at once and login() can open a new view while
    // the old one awaits deletion. The disconnect keeps late signals of the old view out.
    WebView *view = m_view;
    m_view = nullptr;
    disconnect(view, nullptr, this, nullptr);
    // Hidden now, deleted later: we may be inside the view's own signal.
    if (auto *qtView = qobject_cast<QtWebView *>(view); qtView && qtView->widget())
        qtView->widget()->hide();
    view->deleteLater();
}

bool Net_Other_Login::isOpen() const
{
    return !m_view.isNull();
}

WebView *Net_Other_Login::webView() const
{
    return m_view;
}

QString Net_Other_Login::pageAddress(int type)
{
    switch (type) {
    case 1:
        return signInHost() + QLatin1String("/qelvx_v2/auth/qq_login.php?v=5");
    case 2:
        return signInHost() + QLatin1String("/qelvx_v2/auth/wb_login.php?v=5");
    default:
        return QString();
    }
}

bool Net_Other_Login::isLanding(const QString &location)
{
    const QUrl url(location);
    const QUrl host(signInHost());
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    // The empty check matters when the sign-in host is empty too, as the two would then compare
    // equal.
    if (url.host().compare(host.host(), Qt::CaseInsensitive) != 0 || url.host().isEmpty())
        return false;
    // A missing port counts as the scheme's default: https matches with or without 443, but plain
    // http (80) does not match plain https (443).
    if (url.port(defaultPort(scheme)) != host.port(defaultPort(host.scheme().toLower())))
        return false;
    // Dot segments resolved first, so "/qelvx_v2/wap/../" leads nowhere else.
    // A sign-in host with a path of its own has the landing path below it.
    const QString path = url.adjusted(QUrl::NormalizePathSegments).path(QUrl::FullyEncoded);
    // With a base path of "/a", only paths starting with "/a/qelvx_v2/wap/" pass.
    const QString base = host.adjusted(QUrl::NormalizePathSegments).path(QUrl::FullyEncoded);
    return path.startsWith(base + QLatin1String(LandingPath));
}

QString Net_Other_Login::codeOf(const QString &location)
{
    // Only the first "=" splits: "?code=ab=c" gives "ab=c".
    const qsizetype at = location.indexOf(QLatin1Char('='));
    return at < 0 ? location : location.mid(at + 1);
}

void Net_Other_Login::onLocationChanged(const QString &location)
{
    if (!isLanding(location))
        return;
    // Stored before the callback runs, since the callback takes no argument and reads the code
    // here.
    str_Code = codeOf(location);
    // A copy: the callback may unload and log in again, replacing m_done.
    const Callback done = m_done;
    if (done)
        done();
}
