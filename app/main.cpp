/*
 * Turns the command line into one run of the phone client: it reads the options, makes the
 * settings current, builds the stage and hangs the phone object under its root before the event
 * loop starts. The screenshot and first-frame options only attach listeners to that same path.
 * Settings come first because the stage takes its frame rate, and on a desktop its size, from
 * them. The locals of run() go out of scope before ProcessEnd::leave gets the exit code.
 */
#include "Platform/ProcessEnd.h"
#include "Platform/Stage.h"
#include "Platform/StageCapture.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Font.h"
#include "Public/Show/ScreenEvents.h"
#include "Varnek_Phone.h"
#include "common/Settings.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QScreen>

#include <cstdio>
#include <optional>

namespace {

// A screenshot moment that can never come would only show as a hang, so a
// bad count stops the program at once.
std::optional<int> count(const QCommandLineParser &parser, const QCommandLineOption &option, int least)
{
    // An absent option yields the lower bound itself, so that bound doubles as the default: 0 for
    // --after-ms and 1 for --after-screens.
    if (!parser.isSet(option))
        return least;
    bool ok = false;
    // Text such as "soon" converts to 0, which --after-ms would accept as a real count, so ok has
    // to be tested along with the range.
    const int n = parser.value(option).toInt(&ok);
    if (ok && n >= least)
        return n;
    std::fprintf(stderr, "quelva: --%s needs a whole number of at least %d, not \"%s\"\n",
                 qPrintable(option.names().constFirst()), least, qPrintable(parser.value(option)));
    return std::nullopt;
}

// The whole program; every object of it is gone once this returns.
int run(int argc, char *argv[])
{
    // The sign-in web view shares the GL contexts of the stage.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quelva"));
    QCoreApplication::setOrganizationName(QStringLiteral("Quelva"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Quelva study companion"));
    parser.addHelpOption();
    const QCommandLineOption settingsOpt(QStringLiteral("settings"), QStringLiteral("Settings file."), QStringLiteral("file"));
    const QCommandLineOption shotOpt(QStringLiteral("screenshot"), QStringLiteral("Write the stage as a PNG and quit."), QStringLiteral("file"));
    const QCommandLineOption afterMsOpt(QStringLiteral("after-ms"), QStringLiteral("Take the screenshot this many milliseconds after launch."), QStringLiteral("ms"));
    const QCommandLineOption afterScreensOpt(QStringLiteral("after-screens"), QStringLiteral("Take the screenshot once this many screens have shown (default 1)."), QStringLiteral("n"));
    const QCommandLineOption firstFrameOpt(QStringLiteral("quit-on-first-frame"), QStringLiteral("Print a line when the first stage frame is drawn and quit (launch benchmark)."));
    parser.addOptions({settingsOpt, shotOpt, afterMsOpt, afterScreensOpt, firstFrameOpt});
    parser.process(app);
    const std::optional<int> afterMs = count(parser, afterMsOpt, 0);
    const std::optional<int> afterScreens = count(parser, afterScreensOpt, 1);
    // Both options are read before this test, so two bad values give two messages; the exit code
    // is then 2 and no stage is built.
    if (!afterMs || !afterScreens)
        return 2;

    Settings::setCurrent(Settings::load(parser.isSet(settingsOpt) ? parser.value(settingsOpt) : Settings::defaultPath()));
    const Settings &settings = Settings::current();
    // Registered with the first text laid out, after the first frame, which shows none.
    TextField::setFontSetup([] { Ass_Font::FunRegister(); });

#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
    const QSize size = QGuiApplication::primaryScreen()->size();
#if defined(Q_OS_IOS)
    const int buildType = 2;
#else
    const int buildType = 1;
#endif
#else
    // On a desktop a phone-shaped window stands in for the device.
    const QSize size = settings.windowSize;
    const int buildType = settings.systemType;
#endif
    Stage stage(size, settings.frameRate);

    StageCapture *capture = nullptr;
    if (parser.isSet(shotOpt)) {
        capture = new StageCapture(&stage, parser.value(shotOpt), &app);
        // With both options given, --after-ms decides and the screen count is ignored.
        if (parser.isSet(afterMsOpt))
            capture->afterMs(*afterMs);
        else
            capture->afterScreens(*afterScreens);
        // Connected before the phone is created, so a screen shown during its construction is
        // counted too.
        QObject::connect(ScreenEvents::instance(), &ScreenEvents::screenShown, capture, &StageCapture::onScreenShown);
    }

    if (parser.isSet(firstFrameOpt)) {
        // The stage may paint many frames; the single-shot connection prints the line once. The
        // flush matters because output to a pipe is buffered, and the launch benchmark takes its
        // time from this line.
        QObject::connect(&stage, &Stage::viewPainted, &app, [] {
            std::fputs("quelva: first frame\n", stdout);
            std::fflush(stdout);
            QCoreApplication::exit(0);
        }, Qt::SingleShotConnection);
    }

    auto *phone = new Varnek_Phone(buildType);
    stage.root()->addChild(phone);
    // Only a capture on the offscreen platform runs without showing the stage.
    if (!capture || QGuiApplication::platformName() != QLatin1String("offscreen"))
        stage.show();
    return app.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    ProcessEnd::leave(run(argc, argv));
}
