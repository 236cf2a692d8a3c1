#pragma once

#include "Public/Var/Var_Basic.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

class Stage;
class WebView;

// The QQ or Weibo sign-in page in a web view over the stage. It watches the
// page's location until the service's pages lead it to the landing address,
// takes the code from there into str_Code and calls the done callback, at
// every landing until it is unloaded.
class Net_Other_Login : public QObject
{
    Q_OBJECT
public:
    explicit Net_Other_Login(QObject *parent = nullptr);
    ~Net_Other_Login() override;

    // Opens the page in a web view in rect (device pixels of the stage).
    // Does nothing while a view is open.
    void login(const QString &pageAddress, Stage *stage, const QRect &rect, Callback done);
    // Stops watching and takes the view away; may be called from the done
    // callback, which runs inside the view's own signal: the view is hidden
    // now and deleted later.
    void unload();
    bool isOpen() const;
    WebView *webView() const;

    // The code of the last landing.
    QString str_Code;

    // The sign-in page on the sign-in host: 1 QQ, 2 Weibo; "" for other types.
    static QString pageAddress(int type);
    // Whether a location is the landing address: http or https on the sign-in
    // host's host and port, with a path under the landing path (below the
    // sign-in host's own path, when it has one). The text merely appearing in
    // the location (a query, user info, another host or port) does not count.
    static bool isLanding(const QString &location);
    // The text after the first "=", the whole location when it has none.
    static QString codeOf(const QString &location);

    static constexpr const char *LandingPath = "/qelvx_v2/wap/";

private:
    void onLocationChanged(const QString &location);

    QPointer<WebView> m_view;
    Callback m_done;
};
