#include "common/Settings.h"
#include "standin/Cedict.h"
#include "standin/HomeworkPhotos.h"
#include "standin/StandInService.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTextStream>
#include <QUrl>

#include <cstdio>

int main(int argc, char *argv[])
{
    // The book's question pictures are drawn with fonts, which want a GUI
    // application; the service shows no window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform plugin is chosen in this constructor, so the variable has to be set before it.
    // A value already in the environment is kept.
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quelva-standin"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Stand-in of the remote service, on 127.0.0.1."));
    parser.addHelpOption();
    const QCommandLineOption settingsOption(QStringLiteral("settings"),
                                            QStringLiteral("Settings file (default: %1).").arg(Settings::defaultPath()),
                                            QStringLiteral("FILE"));
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Port (default: that of api_host, else 8086)."),
                                        QStringLiteral("N"));
    const QCommandLineOption demoOption(QStringLiteral("demo"),
                                        QStringLiteral("Demo data folder (default: %1).").arg(StandInService::defaultDemoDir()),
                                        QStringLiteral("DIR"));
    parser.addOptions({settingsOption, portOption, demoOption});
    parser.process(app);

    QTextStream err(stderr);
    const Settings settings = Settings::load(parser.isSet(settingsOption) ? parser.value(settingsOption)
                                                                          : Settings::defaultPath());
    Settings::setCurrent(settings);

    int port = QUrl(settings.apiHost).port(8086);
    if (parser.isSet(portOption)) {
        bool ok = false;
        port = parser.value(portOption).toInt(&ok);
        // Text such as 80x leaves ok false. The range check also guards the quint16 cast below,
        // where 65537 would wrap to 1.
        if (!ok || port < 1 || port > 65535) {
            err << "quelva-standin: bad port " << parser.value(portOption) << Qt::endl;
            return 2;
        }
    }

    StandInService service(settings);
    const QString demoDir = parser.isSet(demoOption) ? parser.value(demoOption) : StandInService::defaultDemoDir();
    if (!service.loadDemo(demoDir)) {
        err << "quelva-standin: cannot load the demo data in " << demoDir << Qt::endl;
        return 1;
    }
    // Read before the first search asks for it, which would wait a second.
    Cedict::shared();
    if (!service.listen(quint16(port))) {
        err << "quelva-standin: cannot listen on 127.0.0.1:" << port << Qt::endl;
        return 1;
    }

    QTextStream out(stdout);
    out << "quelva-standin listening on " << service.baseUrl() << Qt::endl;
    // Something to pick for the book's photograph button on a machine without a camera.
    if (HomeworkPhotos::write(HomeworkPhotos::defaultDir()))
        out << "homework photographs for the book's photograph button in " << HomeworkPhotos::defaultDir() << Qt::endl;
    // The lambda holds out by reference, which works because out lives in main until exec has
    // returned. A request to the API path is printed by its tag, another by its method and path.
    QObject::connect(&service, &StandInService::requestReceived, &app, [&out](const RecordedRequest &request) {
        if (request.path == StandInService::apiPath())
            out << (request.tag.isEmpty() ? QStringLiteral("(unreadable request)") : request.tag) << Qt::endl;
        else
            out << request.method << ' ' << request.path << Qt::endl;
    });
    return app.exec();
}
