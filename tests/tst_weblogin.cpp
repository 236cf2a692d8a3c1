// The web-view sign-in: which locations are the landing address, the code
// taken from it, the view's life with a test double, and the real web view
// led by a page of the stand-in service.
#include "Platform/ProcessEnd.h"
#include "Platform/Stage.h"
#include "Platform/WebView.h"
#include "Public/Net/Net_Other_Login.h"
#include "common/Settings.h"
#include "standin/StandInService.h"
#include "support/TestDevices.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QGraphicsView>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

constexpr int WebTimeoutMs = 20000;
const QString Host = QStringLiteral("http://127.0.0.1:8086");

void useSignInHost(const QString &host)
{
    Settings settings = Settings::current();
    settings.signInHost = host;
    Settings::setCurrent(settings);
}

// A page whose script moves the view on as soon as it runs.
StandInReply pageMovingTo(const QString &location)
{
    return StandInReply::raw(
        QStringLiteral("<!DOCTYPE html><html><head><script>location.replace(\"%1\");</script></head>"
                       "<body>sign in</body></html>")
            .arg(location)
            .toUtf8(),
        "text/html");
}

StandInReply landingPage()
{
    return StandInReply::raw("<!DOCTYPE html><html><body>ok</body></html>", "text/html");
}

} // namespace

class TestWebLogin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void isLanding_data();
    void isLanding();
    void codeOf_data();
    void codeOf();
    void pageAddress_data();
    void pageAddress();

    void opensOneView();
    void watchesUntilLanding();
    void keepsWatchingUntilUnloaded();
    void unloadInsideDone();
    void destructorUnloads();

    void realPageLands();
    void realPageLookAlike_data();
    void realPageLookAlike();

private:
    std::unique_ptr<Stage> m_stage;
};

void TestWebLogin::initTestCase()
{
    TestSupport::setUpDevices({});
}

void TestWebLogin::init()
{
    TestSupport::useCommittedSettings();
    useSignInHost(Host);
    TestWebView::install();
    m_stage = std::make_unique<Stage>(QSize(360, 640), 30);
}

void TestWebLogin::cleanup()
{
    TestSupport::flushDeletes();
    QVERIFY(TestWebView::open().isEmpty());
    m_stage.reset();
    WebView::setFactory(nullptr);
    TestSupport::useCommittedSettings();
}

void TestWebLogin::isLanding_data()
{
    QTest::addColumn<QString>("signInHost");
    QTest::addColumn<QString>("location");
    QTest::addColumn<bool>("landing");

    QTest::newRow("code in the query") << Host << Host + "/qelvx_v2/wap/back.php?code=abc" << true;
    QTest::newRow("landing path itself") << Host << Host + "/qelvx_v2/wap/" << true;
    QTest::newRow("https on the same host and port")
        << Host << QStringLiteral("https://127.0.0.1:8086/qelvx_v2/wap/?code=1") << true;
    QTest::newRow("host in other case")
        << QStringLiteral("http://Sign.Example.com") << QStringLiteral("http://sign.EXAMPLE.com/qelvx_v2/wap/?code=1")
        << true;
    QTest::newRow("default port written out")
        << QStringLiteral("http://sign.example.com") << QStringLiteral("http://sign.example.com:80/qelvx_v2/wap/?c=1")
        << true;
    QTest::newRow("sign-in host with trailing slash") << Host + "/" << Host + "/qelvx_v2/wap/?code=1" << true;
    QTest::newRow("sign-in host with a path") << Host + "/base" << Host + "/base/qelvx_v2/wap/?code=1" << true;
    QTest::newRow("sign-in host with a path and slash")
        << Host + "/base/" << Host + "/base/qelvx_v2/wap/back.php?code=1" << true;
    QTest::newRow("sign-in host with a path, two levels")
        << Host + "/a/b" << Host + "/a/b/qelvx_v2/wap/?code=1" << true;
    QTest::newRow("host's path left out") << Host + "/base" << Host + "/qelvx_v2/wap/?code=1" << false;
    QTest::newRow("other path before the landing") << Host + "/base" << Host + "/other/qelvx_v2/wap/?code=1" << false;
    QTest::newRow("host's path only starts alike")
        << Host + "/base" << Host + "/basement/qelvx_v2/wap/?code=1" << false;

    QTest::newRow("other host") << Host << QStringLiteral("http://127.0.0.2:8086/qelvx_v2/wap/?code=1") << false;
    QTest::newRow("host as a prefix of another")
        << Host << QStringLiteral("http://127.0.0.1.evil.example:8086/qelvx_v2/wap/?code=1") << false;
    QTest::newRow("other port") << Host << QStringLiteral("http://127.0.0.1:8087/qelvx_v2/wap/?code=1") << false;
    QTest::newRow("default port, host has another")
        << Host << QStringLiteral("http://127.0.0.1/qelvx_v2/wap/?code=1") << false;
    QTest::newRow("userinfo trick")
        << Host << QStringLiteral("http://127.0.0.1:8086@evil.example/qelvx_v2/wap/?code=1") << false;
    QTest::newRow("in the query of the sign-in host")
        << Host << Host + "/qelvx_v2/auth/next.php?to=" + Host + "/qelvx_v2/wap/&code=1" << false;
    QTest::newRow("in the query of another host")
        << Host << QStringLiteral("http://evil.example/?to=http://127.0.0.1:8086/qelvx_v2/wap/?code=1") << false;
    QTest::newRow("in the fragment") << Host << Host + "/qelvx_v2/auth/x#" + Host + "/qelvx_v2/wap/?code=1" << false;
    QTest::newRow("path elsewhere") << Host << Host + "/qelvx_v2/auth/qq_login.php?v=5" << false;
    QTest::newRow("path below another folder") << Host << Host + "/x/qelvx_v2/wap/?code=1" << false;
    QTest::newRow("path only starts alike") << Host << Host + "/qelvx_v2/wapx/?code=1" << false;
    QTest::newRow("dot segments lead out") << Host << Host + "/qelvx_v2/wap/../auth/x?code=1" << false;
    QTest::newRow("encoded slash") << Host << Host + "/qelvx_v2%2Fwap/?code=1" << false;
    QTest::newRow("other scheme") << Host << QStringLiteral("ftp://127.0.0.1:8086/qelvx_v2/wap/?code=1") << false;
    QTest::newRow("script") << Host << QStringLiteral("javascript:'http://127.0.0.1:8086/qelvx_v2/wap/?code=1'")
                            << false;
    QTest::newRow("empty") << Host << QString() << false;
}

void TestWebLogin::isLanding()
{
    QFETCH(QString, signInHost);
    QFETCH(QString, location);
    QFETCH(bool, landing);
    useSignInHost(signInHost);
    QCOMPARE(Net_Other_Login::isLanding(location), landing);
}

void TestWebLogin::codeOf_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("code");
    QTest::newRow("one key") << Host + "/qelvx_v2/wap/back.php?code=abc" << QStringLiteral("abc");
    QTest::newRow("several keys: all after the first =")
        << Host + "/qelvx_v2/wap/back.php?code=abc&state=9&x=1" << QStringLiteral("abc&state=9&x=1");
    QTest::newRow("= in the value") << Host + "/qelvx_v2/wap/?code=a=b" << QStringLiteral("a=b");
    QTest::newRow("empty value") << Host + "/qelvx_v2/wap/?code=" << QString();
    QTest::newRow("encoded text kept") << Host + "/qelvx_v2/wap/?code=%E7%A0%81%26" << QStringLiteral("%E7%A0%81%26");
    QTest::newRow("no =: the whole location") << Host + "/qelvx_v2/wap/back.php" << Host + "/qelvx_v2/wap/back.php";
}

void TestWebLogin::codeOf()
{
    QFETCH(QString, location);
    QFETCH(QString, code);
    QCOMPARE(Net_Other_Login::codeOf(location), code);
}

void TestWebLogin::pageAddress_data()
{
    QTest::addColumn<QString>("signInHost");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("address");
    QTest::newRow("QQ") << Host << 1 << Host + "/qelvx_v2/auth/qq_login.php?v=5";
    QTest::newRow("Weibo") << Host << 2 << Host + "/qelvx_v2/auth/wb_login.php?v=5";
    QTest::newRow("host with trailing slash") << Host + "/" << 1 << Host + "/qelvx_v2/auth/qq_login.php?v=5";
    QTest::newRow("host with a path") << Host + "/base/" << 2 << Host + "/base/qelvx_v2/auth/wb_login.php?v=5";
    QTest::newRow("no such type") << Host << 3 << QString();
}

void TestWebLogin::pageAddress()
{
    QFETCH(QString, signInHost);
    QFETCH(int, type);
    QFETCH(QString, address);
    useSignInHost(signInHost);
    QCOMPARE(Net_Other_Login::pageAddress(type), address);
}

void TestWebLogin::opensOneView()
{
    Net_Other_Login login;
    QVERIFY(!login.isOpen());
    int firstDone = 0;
    int secondDone = 0;
    const QRect rect(10, 60, 340, 560);
    login.login(Net_Other_Login::pageAddress(1), m_stage.get(), rect, [&] { ++firstDone; });
    QCOMPARE(TestWebView::open().size(), 1);
    TestWebView *view = TestWebView::open().first();
    QCOMPARE(login.webView(), view);
    QVERIFY(login.isOpen());
    QCOMPARE(view->geometry(), rect);
    QCOMPARE(view->loaded(), QUrl(Host + "/qelvx_v2/auth/qq_login.php?v=5"));

    login.login(Net_Other_Login::pageAddress(2), m_stage.get(), QRect(0, 0, 10, 10), [&] { ++secondDone; });
    QCOMPARE(TestWebView::open().size(), 1);
    QCOMPARE(view->geometry(), rect);
    QCOMPARE(view->loaded(), QUrl(Host + "/qelvx_v2/auth/qq_login.php?v=5"));
    view->navigate(Host + "/qelvx_v2/wap/?code=1");
    QCOMPARE(firstDone, 1);
    QCOMPARE(secondDone, 0);
    login.unload();
}

void TestWebLogin::watchesUntilLanding()
{
    Net_Other_Login login;
    int done = 0;
    login.login(Net_Other_Login::pageAddress(1), m_stage.get(), QRect(0, 0, 360, 640), [&] { ++done; });
    TestWebView *view = TestWebView::open().first();
    const QStringList passing{
        Host + "/qelvx_v2/auth/qq_login.php?v=5",
        QStringLiteral("https://graph.qq.example/oauth2.0/authorize?client_id=1&redirect_uri=") + Host
            + "/qelvx_v2/wap/back.php",
        QStringLiteral("http://127.0.0.1:8086@evil.example/qelvx_v2/wap/?code=evil"),
        Host + "/qelvx_v2/auth/qq_login.php?v=5",
    };
    for (const QString &location : passing)
        view->navigate(location);
    QCOMPARE(done, 0);
    QVERIFY(login.str_Code.isEmpty());
    QVERIFY(login.isOpen());

    view->navigate(Host + "/qelvx_v2/wap/back.php?code=C0DE&state=qq");
    QCOMPARE(done, 1);
    QCOMPARE(login.str_Code, QStringLiteral("C0DE&state=qq"));
    login.unload();
}

void TestWebLogin::keepsWatchingUntilUnloaded()
{
    Net_Other_Login login;
    int done = 0;
    login.login(Net_Other_Login::pageAddress(2), m_stage.get(), QRect(0, 0, 360, 640), [&] { ++done; });
    QPointer<TestWebView> view = TestWebView::open().first();
    view->navigate(Host + "/qelvx_v2/wap/?code=first");
    view->navigate(Host + "/qelvx_v2/wap/?code=second");
    QCOMPARE(done, 2);
    QCOMPARE(login.str_Code, QStringLiteral("second"));

    login.unload();
    QVERIFY(!login.isOpen());
    QCOMPARE(login.webView(), nullptr);
    view->navigate(Host + "/qelvx_v2/wap/?code=third"); // not yet deleted, no longer heard
    QCOMPARE(done, 2);
    QCOMPARE(login.str_Code, QStringLiteral("second"));
    TestSupport::flushDeletes();
    QVERIFY(view.isNull());
    login.unload(); // nothing to unload
}

void TestWebLogin::unloadInsideDone()
{
    Net_Other_Login login;
    int done = 0;
    login.login(Net_Other_Login::pageAddress(1), m_stage.get(), QRect(0, 0, 360, 640), [&] {
        ++done;
        login.unload();
    });
    QPointer<TestWebView> view = TestWebView::open().first();
    view->navigate(Host + "/qelvx_v2/wap/?code=abc");
    QCOMPARE(done, 1);
    QCOMPARE(login.str_Code, QStringLiteral("abc"));
    QVERIFY(!login.isOpen());
    QVERIFY(!view.isNull()); // the signal that brought us here is still on the stack
    TestSupport::flushDeletes();
    QVERIFY(view.isNull());
}

void TestWebLogin::destructorUnloads()
{
    QPointer<TestWebView> view;
    {
        Net_Other_Login login;
        login.login(Net_Other_Login::pageAddress(1), m_stage.get(), QRect(0, 0, 360, 640), [] {});
        view = TestWebView::open().first();
    }
    TestSupport::flushDeletes();
    QVERIFY(view.isNull());
}

void TestWebLogin::realPageLands()
{
    WebView::setFactory(nullptr);
    StandInService service(Settings::current());
    QVERIFY(service.listen());
    useSignInHost(service.baseUrl());
    service.scriptPath(QStringLiteral("/qelvx_v2/auth/qq_login.php"),
                       pageMovingTo(QStringLiteral("/qelvx_v2/wap/back.php?code=QQ%E7%A0%81-7&state=s1")));
    service.scriptPath(QStringLiteral("/qelvx_v2/wap/back.php"), landingPage());
    m_stage->view();

    Net_Other_Login login;
    int done = 0;
    QString codeSeen;
    bool openSeen = true;
    login.login(Net_Other_Login::pageAddress(1), m_stage.get(), QRect(0, 60, 360, 580), [&] {
        ++done;
        codeSeen = login.str_Code;
        login.unload();
        openSeen = login.isOpen();
    });
    QVERIFY(qobject_cast<QtWebView *>(login.webView()));
    QPointer<QWidget> widget = static_cast<QtWebView *>(login.webView())->widget();
    QCOMPARE(widget->parentWidget(), static_cast<QWidget *>(m_stage->view()));
    QCOMPARE(widget->geometry(), QRect(0, 60, 360, 580));

    QTRY_COMPARE_WITH_TIMEOUT(done, 1, WebTimeoutMs);
    QCOMPARE(codeSeen, QStringLiteral("QQ%E7%A0%81-7&state=s1"));
    QVERIFY(!openSeen);
    QVERIFY(widget.isNull() || widget->isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(widget.isNull(), WebTimeoutMs);

    const QList<RecordedRequest> requests = service.requests();
    QVERIFY(!requests.isEmpty());
    QCOMPARE(requests.first().path, QStringLiteral("/qelvx_v2/auth/qq_login.php"));
    QCOMPARE(requests.first().query.queryItemValue(QStringLiteral("v")), QStringLiteral("5"));
}

void TestWebLogin::realPageLookAlike_data()
{
    QTest::addColumn<QString>("target"); // HOST the sign-in host, OTHER the same on another port
    QTest::newRow("same path on another port") << QStringLiteral("OTHER/qelvx_v2/wap/back.php?code=X1");
    QTest::newRow("landing address in the query")
        << QStringLiteral("HOST/qelvx_v2/auth/next.php?to=HOST/qelvx_v2/wap/back.php?code=X2");
}

void TestWebLogin::realPageLookAlike()
{
    QFETCH(QString, target);
    WebView::setFactory(nullptr);
    StandInService service(Settings::current());
    QVERIFY(service.listen());
    StandInService other(Settings::current());
    QVERIFY(other.listen());
    useSignInHost(service.baseUrl());
    const QString location = QString(target)
                                 .replace(QStringLiteral("HOST"), service.baseUrl())
                                 .replace(QStringLiteral("OTHER"), other.baseUrl());
    service.scriptPath(QStringLiteral("/qelvx_v2/auth/qq_login.php"), pageMovingTo(location));
    service.scriptPath(QStringLiteral("/qelvx_v2/auth/next.php"), landingPage());
    other.scriptPath(QStringLiteral("/qelvx_v2/wap/back.php"), landingPage());
    m_stage->view();

    Net_Other_Login login;
    int done = 0;
    login.login(Net_Other_Login::pageAddress(1), m_stage.get(), QRect(0, 0, 360, 640), [&] { ++done; });
    // Connected after the sign-in object, so it hears each location after it.
    QStringList seen;
    connect(login.webView(), &WebView::locationChanged, this,
            [&seen](const QString &reported) { seen.append(reported); });

    QTRY_VERIFY_WITH_TIMEOUT(seen.contains(QUrl(location).toString(QUrl::FullyEncoded)), WebTimeoutMs);
    QCOMPARE(done, 0);
    QVERIFY(login.str_Code.isEmpty());
    QVERIFY(login.isOpen());
    login.unload();
}

int main(int argc, char *argv[])
{
    // QtWebEngine needs this before the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    int code = 0;
    {
        QApplication app(argc, argv);
        TestWebLogin test;
        QTEST_SET_MAIN_SOURCE_PATH
        code = QTest::qExec(&test, argc, argv);
    }
    ProcessEnd::leave(code);
}

#include "tst_weblogin.moc"
