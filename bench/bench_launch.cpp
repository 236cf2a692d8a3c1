// Launch time of the client to its first drawn stage frame, against a bare
// Graphics View window doing the same. Both programs are started in turn,
// timed from QProcess::start() to the "first frame" line on their output,
// and the medians are compared.

#include "BenchTiming.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int LineTimeoutMs = 30000;
constexpr int ExitTimeoutMs = 10000;

// One side of the comparison. The list of times gets an entry only for a timed launch that printed
// its line, so after a full run it holds as many entries as there were runs.
struct Program
{
    QString label;
    QString path;
    QStringList args;
    std::vector<double> ms;
};

// Starts the planned launches one after another, each only once the one
// before has exited, so no two programs compete for the machine.
class Launcher : public QObject
{
public:
    // Holds the list by reference, and the handlers in next() hold references to its elements, so
    // the list must outlive the launcher and must not be resized while it runs.
    Launcher(std::vector<Program> &programs, int runs)
        : m_programs(programs)
    {
        // One untimed launch of each first warms the disk and font caches.
        for (int r = -1; r < runs; ++r) {
            // Programs alternate within each round, so a slow spell of the machine falls on both.
            // With two runs the plan is 0, 1 untimed, then 0, 1, 0, 1 timed.
            for (size_t p = 0; p < m_programs.size(); ++p)
                m_plan.push_back({p, r >= 0});
        }
    }

    void start() { next(); }

private:
    struct Step
    {
        size_t program;
        bool timed;
    };

    void next()
    {
        if (m_step == m_plan.size()) {
            QCoreApplication::exit(0);
            return;
        }
        const Step step = m_plan[m_step++];
        Program &program = m_programs[step.program];

        auto *proc = new QProcess(this);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        proc->setProcessEnvironment(env);
        proc->setProgram(program.path);
        proc->setArguments(program.args);

        auto *watchdog = new QTimer(proc);
        watchdog->setSingleShot(true);
        // The handlers capture by value, so the flag and the collected output are shared pointers:
        // a plain bool would be copied into each handler, and the finish handler would not see
        // that the line had arrived.
        auto seen = std::make_shared<bool>(false);
        auto out = std::make_shared<QByteArray>();

        connect(proc, &QProcess::readyReadStandardOutput, proc, [=, this, &program] {
            out->append(proc->readAllStandardOutput());
            // Output can arrive in pieces, so the whole text so far is searched, up to the line's
            // end. The marker leaves out the program name, which lets it fit both programs.
            if (m_failed || *seen || !out->contains(": first frame\n"))
                return;
            *seen = true;
            const double ms = double(m_clock.nsecsElapsed()) / 1e6;
            if (step.timed)
                program.ms.push_back(ms);
            watchdog->start(ExitTimeoutMs);
        });
        // Each launch after the first starts from here. A program killed for a slow exit passes
        // through as well, and its time, already stored, still counts.
        connect(proc, &QProcess::finished, proc, [=, this, &program](int code, QProcess::ExitStatus status) {
            if (m_failed)
                return;
            if (!*seen) {
                fail(program, proc, QStringLiteral("exited (code %1%2) before its first frame")
                                        .arg(code)
                                        .arg(status == QProcess::CrashExit ? QStringLiteral(", crashed") : QString()));
                return;
            }
            // Deletion waits for the event loop because the process object is still emitting this
            // signal; the watchdog is its child and goes with it.
            proc->deleteLater();
            next();
        });
        // A program that cannot start sends no finished signal, so it has to be noticed here.
        // Other errors, such as the crash reported after a kill, are left to the finish handler.
        connect(proc, &QProcess::errorOccurred, proc, [=, this, &program](QProcess::ProcessError error) {
            if (!m_failed && error == QProcess::FailedToStart)
                fail(program, proc, QStringLiteral("failed to start: ") + proc->errorString());
        });
        connect(watchdog, &QTimer::timeout, proc, [=, this, &program] {
            if (m_failed)
                return;
            if (!*seen) {
                fail(program, proc, QStringLiteral("printed no first-frame line in %1 ms").arg(LineTimeoutMs));
                return;
            }
            // The line was read; a program slow to exit only delays the next run.
            proc->kill();
        });

        watchdog->start(LineTimeoutMs);
        m_clock.start();
        proc->start();
    }

    void fail(const Program &program, QProcess *proc, const QString &why)
    {
        std::fprintf(stderr, "bench_launch: %s %s\n", qPrintable(program.label), qPrintable(why));
        const QByteArray err = proc->readAllStandardError().right(2000);
        if (!err.isEmpty())
            std::fprintf(stderr, "--- its standard error ---\n%s\n", err.constData());
        // Set before the kill, so the finished signal it causes returns early instead of starting
        // the next launch.
        m_failed = true;
        proc->kill();
        QCoreApplication::exit(1);
    }

    std::vector<Program> &m_programs;
    std::vector<Step> m_plan;
    size_t m_step = 0;
    bool m_failed = false;
    QElapsedTimer m_clock;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Launch to first frame: client against a bare Graphics View window."));
    parser.addHelpOption();
    const QCommandLineOption runsOpt(QStringLiteral("runs"), QStringLiteral("Timed launches of each program (default 15)."), QStringLiteral("n"), QStringLiteral("15"));
    parser.addOption(runsOpt);
    parser.process(app);
    // Text that is no number converts to 0 and is raised to 1, so the medians have at least one
    // value.
    const int runs = qMax(1, parser.value(runsOpt).toInt());

    const QString bin = QCoreApplication::applicationDirPath();
    std::vector<Program> programs = {
        {QStringLiteral("bare view"), bin + QStringLiteral("/bench_bare_view"), {}, {}},
        {QStringLiteral("client"), bin + QStringLiteral("/quelva"),
         {QStringLiteral("--settings"), bin + QStringLiteral("/quelva.ini"), QStringLiteral("--quit-on-first-frame")}, {}},
    };
    for (const Program &p : programs) {
        if (!QFileInfo(p.path).isExecutable()) {
            std::fprintf(stderr, "bench_launch: %s not found at %s (build it first)\n", qPrintable(p.label),
                         qPrintable(p.path));
            return 1;
        }
    }

    Launcher launcher(programs, runs);
    // Started from the event loop, since a failed start calls exit(), which has no effect before
    // exec() is running.
    QTimer::singleShot(0, &launcher, [&launcher] { launcher.start(); });
    if (app.exec() != 0)
        return 1;

    const double bare = median(programs[0].ms);
    const double client = median(programs[1].ms);
    std::printf("launch: %d runs each, to the first drawn frame\n", runs);
    std::printf("bare view: %.1f ms (median)\n", bare);
    std::printf("client:    %.1f ms (median)\n", client);
    std::printf("launch ratio: %.2f (target <= 1.5)\n", client / bare);
    return 0;
}
