// The client program as a user starts it: settings file, window size, the
// headless screenshot and quitting with a request out.
#include "standin/StandInService.h"

#include <QImage>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// Starts the built client as a separate process on Qt's offscreen platform and judges it from
// outside, by its exit status, exit code, standard error and the picture file it leaves. The two
// data-driven tests run once per row of their _data functions, and each run works in its own
// temporary folder. They block until the client ends, while the quitting test has to keep this
// process's event loop turning, because the service the client talks to lives here.
class TestClient : public QObject
{
    Q_OBJECT

private slots:
    void screenshot_data();
    void screenshot();
    void screenshotMomentThatCannotCome_data();
    void screenshotMomentThatCannotCome();
    void quitsWithRequestOut();

private:
    // The client is looked for beside the test binary, so both have to be built into the same
    // folder.
    QString client() const { return QCoreApplication::applicationDirPath() + QStringLiteral("/quelva"); }
};

void TestClient::screenshot_data()
{
    QTest::addColumn<QString>("ini");      // settings file contents; empty: no file
    QTest::addColumn<QStringList>("args"); // when to take the picture
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("stderrLine");
    QTest::newRow("window size from settings")
        << QStringLiteral("[device]\nwindow_width=300\nwindow_height=400\n") << QStringList() << QSize(300, 400) << QString();
    QTest::newRow("after a time")
        << QStringLiteral("[device]\nframe_rate=60\n") << QStringList{QStringLiteral("--after-ms"), QStringLiteral("200")}
        << QSize(360, 480) << QString();
    // With no contents no file is written, yet --settings still names its path, so the client has
    // to report it missing and go on.
    QTest::newRow("missing settings file") << QString() << QStringList() << QSize(360, 480)
                                           << QStringLiteral("not found, using defaults");
    // -5 is refused as a width: the picture stays 360 wide and the message has to name the key.
    QTest::newRow("bad value keeps default")
        << QStringLiteral("[device]\nwindow_width=-5\n") << QStringList() << QSize(360, 480) << QStringLiteral("window_width");
}

void TestClient::screenshot()
{
    QFETCH(QString, ini);
    QFETCH(QStringList, args);
    QFETCH(QSize, size);
    QFETCH(QString, stderrLine);
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("quelva.ini"));
    // The file object ends with this block, which flushes and closes the file before the client
    // reads it.
    if (!ini.isEmpty()) {
        QFile f(settings);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(ini.toUtf8());
    }
    const QString png = dir.filePath(QStringLiteral("stage.png"));
    QProcess proc;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // A value set in the tester's own shell must not reach the client.
    env.remove(QStringLiteral("QUELVA_SETTINGS"));
    proc.setProcessEnvironment(env);
    proc.start(client(), QStringList{QStringLiteral("--settings"), settings, QStringLiteral("--screenshot"), png} + args);
    QVERIFY2(proc.waitForFinished(30000), "client did not finish");
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    QCOMPARE(proc.exitStatus(), QProcess::NormalExit);
    const QString err = QString::fromUtf8(proc.readAllStandardError());
    QCOMPARE(proc.exitCode(), 0);
    const QImage image(png);
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), size);
    if (!stderrLine.isEmpty()) {
        // filter() keeps the lines containing the text; asking for exactly one catches a message
        // that is missing as well as one printed twice.
        const QStringList lines = err.split(QLatin1Char('\n')).filter(stderrLine);
        QCOMPARE(lines.size(), 1);
    }
}

void TestClient::screenshotMomentThatCannotCome_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("stderrLine");
    // 0 is a whole number but below the least of 1. For --after-ms the least is 0, so its row has
    // to go down to -5.
    QTest::newRow("no screens") << QStringList{QStringLiteral("--after-screens"), QStringLiteral("0")}
                                << QStringLiteral("--after-screens needs a whole number of at least 1, not \"0\"");
    QTest::newRow("not a number") << QStringList{QStringLiteral("--after-screens"), QStringLiteral("two")}
                                  << QStringLiteral("--after-screens needs a whole number of at least 1, not \"two\"");
    QTest::newRow("negative time") << QStringList{QStringLiteral("--after-ms"), QStringLiteral("-5")}
                                   << QStringLiteral("--after-ms needs a whole number of at least 0, not \"-5\"");
}

// Stops at once instead of waiting for ever.
void TestClient::screenshotMomentThatCannotCome()
{
    QFETCH(QStringList, args);
    QFETCH(QString, stderrLine);
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("stage.png"));
    QProcess proc;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    proc.setProcessEnvironment(env);
    proc.start(client(), QStringList{QStringLiteral("--screenshot"), png} + args);
    QVERIFY2(proc.waitForFinished(30000), "client did not finish");
    QCOMPARE(proc.exitStatus(), QProcess::NormalExit);
    QCOMPARE(proc.exitCode(), 2);
    const QString err = QString::fromUtf8(proc.readAllStandardError());
    QCOMPARE(err.split(QLatin1Char('\n')).filter(stderrLine).size(), 1);
    QVERIFY(!QFile::exists(png));
}

// The stand-in holds the start screen's version request unanswered, and the
// client quits with it out. Built with the leak checker, the client fails
// here when anything of the exchange outlives it.
void TestClient::quitsWithRequestOut()
{
    StandInService service;
    QVERIFY(service.listen());
    service.script(QStringLiteral("user.GetVersionSS"), StandInReply::neverAnswer());
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("quelva.ini"));
    QFile f(settings);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("[service]\napi_host=%1\nsignin_host=%1\ncontent_host=%1\nspeech_host=%1\n")
                .arg(service.baseUrl())
                .toUtf8());
    // f lives to the end of the function, so it is closed by hand; otherwise the text could still
    // be in its buffer when the client starts.
    f.close();

    QProcess proc;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("QUELVA_SETTINGS"));
    proc.setProcessEnvironment(env);
    QSignalSpy finished(&proc, &QProcess::finished);
    // The event loop runs while the client does: the stand-in lives in this process.
    proc.start(client(), QStringList{QStringLiteral("--settings"), settings, QStringLiteral("--screenshot"),
                                     dir.filePath(QStringLiteral("stage.png")), QStringLiteral("--after-ms"),
                                     QStringLiteral("1500")});
    QVERIFY(finished.wait(30000));
    QCOMPARE(proc.exitStatus(), QProcess::NormalExit);
    QVERIFY2(proc.exitCode() == 0, proc.readAllStandardError().constData());
}

QTEST_GUILESS_MAIN(TestClient)
#include "tst_client.moc"
