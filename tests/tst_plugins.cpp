// The device plugins: Qt WebEngine and Qt Multimedia load only when a device
// first needs them, from beside the executable in the build tree and
// installed, and a missing plugin fails its device, never the program.
#include "Platform/DevicePlugin.h"
#include "Platform/GlobalVolume.h"
#include "Platform/MultimediaBackend.h"
#include "Platform/ProcessEnd.h"
#include "Platform/Stage.h"
#include "Platform/WebEngineBackend.h"
#include "Platform/WebView.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsView>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <unistd.h>

namespace {

// Whether a shared library whose file name contains part is mapped into
// this process.
bool mapped(const QString &part)
{
    // Linux lists each mapped file here with its full path, so part may be a bare name or a folder
    // with the start of a file name. A list that cannot be opened counts as nothing mapped.
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return QString::fromLocal8Bit(maps.readAll()).contains(part);
}

// Collects what is written to this process's stderr while it lives.
class StderrCapture
{
public:
    StderrCapture()
    {
        // Text buffered before the capture belongs to the real stderr, so it is flushed out before
        // the descriptor is switched.
        std::fflush(stderr);
        // The file has no descriptor until it is opened, and the switch below needs one.
        // Redirecting the descriptor itself catches output whichever stream or library writes it.
        m_file.open();
        m_saved = ::dup(STDERR_FILENO);
        ::dup2(m_file.handle(), STDERR_FILENO);
    }
    ~StderrCapture() { restore(); }
    StderrCapture(const StderrCapture &) = delete;
    StderrCapture &operator=(const StderrCapture &) = delete;

    // Ends the capture before reading, so anything written later goes to the real stderr and is
    // not returned. Empty lines are dropped: "a\n" gives one line, not two.
    QStringList lines()
    {
        restore();
        // The redirected writes share the file's offset and leave it at the end.
        m_file.seek(0);
        return QString::fromLocal8Bit(m_file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    // Runs its work once, though both lines() and the destructor call it: a saved descriptor of -1
    // means stderr is already back. The flush comes before the switch so that buffered text still
    // lands in the file.
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        m_saved = -1;
    }

    QTemporaryFile m_file;
    int m_saved = -1;
};

} // namespace

class TestPlugins : public QObject
{
    Q_OBJECT

private slots:
    // Must stay first: Qt Test runs the slots in the order declared, and libraries loaded by a
    // later test can stay mapped in this process.
    void nothingLoadedBeforeFirstUse();
    void loadsBothBackends();
    void audioOutputFollowsGlobalVolume();
    void failedPluginIsOneLine_data();
    void failedPluginIsOneLine();
    void webViewWithoutPluginShowsNothing();
    void foundBesideAnInstalledExecutable();
    // An empty directory means the default folder beside the program. Without this the next test
    // would look in a temporary folder that is already deleted.
    void cleanup() { DevicePlugin::setDirectory(QString()); }
};

void TestPlugins::nothingLoadedBeforeFirstUse()
{
    // The stage and the volume are up, as on the first screen.
    Stage stage(QSize(360, 480), 30);
    stage.view();
    GlobalVolume::instance()->setVolume(0.5);
    QVERIFY(!mapped(QStringLiteral("libQt6WebEngine")));
    QVERIFY(!mapped(QStringLiteral("libQt6Multimedia")));
}

void TestPlugins::loadsBothBackends()
{
    QVERIFY(DevicePlugin::get<WebEngineBackend>(QStringLiteral("quelva_webengine")));
    QVERIFY(DevicePlugin::get<MultimediaBackend>(QStringLiteral("quelva_multimedia")));
    QVERIFY(mapped(QStringLiteral("libQt6WebEngineWidgets")));
    QVERIFY(mapped(QStringLiteral("libQt6Multimedia")));
    // Both from the folder beside this program.
    const QString plugins = QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/plugins")).canonicalFilePath() + QLatin1Char('/');
    // The paths in the process map are resolved ones, so the folder is made canonical above; a
    // build tree reached through a link would not match otherwise.
    QVERIFY(mapped(plugins + QStringLiteral("libquelva_webengine")));
    QVERIFY(mapped(plugins + QStringLiteral("libquelva_multimedia")));
}

void TestPlugins::audioOutputFollowsGlobalVolume()
{
    auto *backend = DevicePlugin::get<MultimediaBackend>(QStringLiteral("quelva_multimedia"));
    QVERIFY(backend);
    GlobalVolume *v = GlobalVolume::instance();
    QCOMPARE(GlobalVolume::instance(), v);
    // A known start, set before the spy exists so that it is not counted.
    v->setVolume(1);
    QSignalSpy changed(v, &GlobalVolume::volumeChanged);
    QObject *out = backend->createAudioOutput(nullptr);
    QVERIFY(out);
    // The output comes as a plain QObject, so its volume is read by property name and the test
    // needs no Qt Multimedia type.
    const auto outVolume = [out] { return out->property("volume").toFloat(); };
    v->setVolume(0.5);
    // Attaching hands over the current volume at once, without waiting for the next change.
    v->attach(out);
    QCOMPARE(outVolume(), 0.5f);
    // Values are held within 0 to 1: 2 becomes 1 and, below, -1 becomes 0.
    v->setVolume(2);
    QCOMPARE(v->volume(), 1.0);
    QCOMPARE(outVolume(), 1.0f);
    v->setVolume(-1);
    QCOMPARE(v->volume(), 0.0);
    QCOMPARE(outVolume(), 0.0f);
    // One signal each for 1 to 0.5, 0.5 to 1 and 1 to 0; attaching sends none.
    QCOMPARE(changed.size(), 3);
    v->setVolume(0); // no change, no signal
    QCOMPARE(changed.size(), 3);
    delete out;
    v->setVolume(1); // a destroyed output is skipped
    QCOMPARE(changed.size(), 4);
}

void TestPlugins::failedPluginIsOneLine_data()
{
    QTest::addColumn<QString>("folder"); // BUILD beside this program, EMPTY, JUNK holding a text file by that name
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("askWebEngine"); // else the multimedia interface
    QTest::newRow("missing file") << QStringLiteral("EMPTY") << QStringLiteral("quelva_webengine") << true;
    QTest::newRow("not a library") << QStringLiteral("JUNK") << QStringLiteral("quelva_multimedia") << false;
    // The file is a real plugin here, but it is asked for through an interface it does not offer.
    QTest::newRow("other interface") << QStringLiteral("BUILD") << QStringLiteral("quelva_webengine") << false;
}

void TestPlugins::failedPluginIsOneLine()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(bool, askWebEngine);
    QTemporaryDir dir;
    if (folder == QLatin1String("JUNK")) {
        QFile junk(dir.filePath(QStringLiteral("lib") + name + QStringLiteral(".so")));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a plugin\n");
    }
    DevicePlugin::setDirectory(folder == QLatin1String("BUILD") ? QString() : dir.path());

    // The interface is a template argument, so the row's flag has to choose between two calls; the
    // pointer is reduced to whether there is one.
    const auto ask = [&]() -> bool {
        if (askWebEngine)
            return DevicePlugin::get<WebEngineBackend>(name);
        return DevicePlugin::get<MultimediaBackend>(name);
    };
    // Starts after the folder is set up, so only what the two requests write is counted.
    StderrCapture err;
    QVERIFY(!ask());
    QVERIFY(!ask()); // told once
    const QStringList lines = err.lines();
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(name), qPrintable(lines.first()));
}

void TestPlugins::webViewWithoutPluginShowsNothing()
{
    QTemporaryDir empty;
    DevicePlugin::setDirectory(empty.path());
    Stage stage(QSize(360, 480), 30);
    stage.view();
    // Taken before the web view exists, to show later that it put no widget on the stage.
    const int children = stage.view()->children().size();

    StderrCapture err;
    // With no factory set, create() goes by way of the plugin, which the empty folder does not
    // hold.
    WebView::setFactory(nullptr);
    std::unique_ptr<WebView> view(WebView::create(&stage));
    QVERIFY(view);
    QSignalSpy moved(view.get(), &WebView::locationChanged);
    view->setGeometry(QRect(0, 60, 360, 420));
    view->load(QUrl(QStringLiteral("http://127.0.0.1:1/page")));
    QCOMPARE(stage.view()->children().size(), children);
    // Destroyed while stderr is still captured, so the checks below also cover what its
    // destruction might signal or write.
    view.reset();
    QCOMPARE(moved.size(), 0);
    const QStringList lines = err.lines();
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(QLatin1String("quelva_webengine")), qPrintable(lines.first()));
}

void TestPlugins::foundBesideAnInstalledExecutable()
{
    QTemporaryDir prefix;
    QProcess install;
    // Installs the build tree into a temporary prefix, leaving the system untouched.
    install.start(QStringLiteral(QUELVA_CMAKE_COMMAND),
                  {QStringLiteral("--install"), QStringLiteral(QUELVA_BUILD_DIR), QStringLiteral("--prefix"), prefix.path()});
    QVERIFY(install.waitForFinished(120000));
    QVERIFY2(install.exitCode() == 0, install.readAllStandardError().constData());

    // This program, copied beside the installed client, finds the installed plugins.
    const QString bin = prefix.filePath(QStringLiteral("bin"));
    QVERIFY(QFile::exists(bin + QStringLiteral("/quelva")));
    const QString copy = bin + QStringLiteral("/tst_plugins");
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
    // A fresh process is needed because this one may already have the build tree's plugins mapped.
    // In the copy the application folder is the installed bin, so the test run there looks for the
    // plugins beside it. Naming that one test also keeps the copy from installing and copying
    // again.
    QProcess probe;
    probe.start(copy, {QStringLiteral("loadsBothBackends")});
    QVERIFY(probe.waitForFinished(60000));
    // Qt Test exits with the number of failed tests, so 0 means the plugins were found; its report
    // goes to stdout.
    QVERIFY2(probe.exitCode() == 0, probe.readAllStandardOutput().constData());
}

int main(int argc, char *argv[])
{
    // As in the client: Qt WebEngine, loaded after the application exists,
    // needs the shared GL contexts set up by then.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Declared outside the block so that the result outlives the test object and the application,
    // which are both destroyed before the process leaves with it.
    int code = 0;
    {
        QApplication app(argc, argv);
        TestPlugins test;
        QTEST_SET_MAIN_SOURCE_PATH
        code = QTest::qExec(&test, argc, argv);
    }
    ProcessEnd::leave(code);
}
#include "tst_plugins.moc"
