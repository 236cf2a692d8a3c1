// A long day: the client walks a pupil's day through its real screens
// against the stand-in service over loopback, lap after lap, and prints its
// resident memory and its live display objects after each lap. Past the
// first lap, which fills the caches, neither may keep growing.

#include "Platform/DisplayObject.h"
#include "Platform/ProcessEnd.h"
#include "support/DayWalk.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

// Resident set size in KiB, from the second field of /proc/self/statm.
long residentKiB()
{
    // The file counts pages: 25000 pages of 4096 bytes are 25000 * 4 = 100000 KiB. A file that
    // cannot be opened or is too short gives 0, which worstGrowth() skips as a base.
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().simplified().split(' ');
    return fields.size() > 1 ? fields.at(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

// The largest growth from one lap to the next, from lap 2 on (1.00 when
// nothing grew).
double worstGrowth(const std::vector<double> &perLap)
{
    // Starting at 1.0 means a shrinking lap cannot pull the result below 1.00; a run of two laps
    // has no pair to compare and also gives 1.00.
    double worst = 1.0;
    // Index 1 is lap 2. For 90, 100, 102, 101 the step from 90 is left out, 102 / 100 gives 1.02
    // and 101 / 102 changes nothing, so the result is 1.02. It is the largest single step, not the
    // total from lap 2 to the end.
    for (std::size_t i = 1; i + 1 < perLap.size(); ++i) {
        if (perLap[i] > 0)
            worst = std::max(worst, perLap[i + 1] / perLap[i]);
    }
    return worst;
}

} // namespace

int main(int argc, char *argv[])
{
    // Lives outside the inner block, so the walk and the application are destroyed before the code
    // is handed to ProcessEnd::leave.
    int code = 0;
    {
        // The walk reads the committed settings, as the tests do.
        if (qEnvironmentVariableIsEmpty("QUELVA_SETTINGS"))
            qputenv("QUELVA_SETTINGS", QUELVA_SETTINGS_FILE);
        QApplication app(argc, argv);
        QCommandLineParser parser;
        parser.addHelpOption();
        QCommandLineOption lapsOption(QStringLiteral("laps"), QStringLiteral("Laps of the day."), QStringLiteral("n"),
                                      QStringLiteral("10"));
        QCommandLineOption drillsOption(QStringLiteral("drills"), QStringLiteral("Drill runs of every kind a lap."),
                                        QStringLiteral("n"), QStringLiteral("50"));
        QCommandLineOption dictationsOption(QStringLiteral("dictations"), QStringLiteral("Dictations a lap."),
                                            QStringLiteral("n"), QStringLiteral("20"));
        QCommandLineOption arithmeticOption(QStringLiteral("arithmetic"), QStringLiteral("Arithmetic runs a lap."),
                                            QStringLiteral("n"), QStringLiteral("20"));
        QCommandLineOption badServiceOption(
            QStringLiteral("bad-service"),
            QStringLiteral("From lap 2 on, a service that answers the sign-in, book, class room and personal area "
                           "not at all, and everything else late."));
        QCommandLineOption delayOption(QStringLiteral("delay"),
                                       QStringLiteral("With --bad-service, how late the service answers."),
                                       QStringLiteral("ms"), QStringLiteral("100"));
        QCommandLineOption boundOption(QStringLiteral("bound"), QStringLiteral("Bound of every wait on the service."),
                                       QStringLiteral("ms"), QStringLiteral("2000"));
        parser.addOptions(
            {lapsOption, drillsOption, dictationsOption, arithmeticOption, badServiceOption, delayOption, boundOption});
        parser.process(app);
        // Text that is no number converts to 0, so the lower bounds here also catch bad input:
        // --laps abc runs 2 laps.
        const int laps = std::max(2, parser.value(lapsOption).toInt());
        const int boundMs = std::max(100, parser.value(boundOption).toInt());
        const bool badService = parser.isSet(badServiceOption);
        const int delayMs = std::max(0, parser.value(delayOption).toInt());

        DayWalk::setUpDevices();
        DayWalk walk;
        // A failed start does not return at once: the code keeps the loop from running, and the
        // shutdown below still takes place.
        if (!walk.start(boundMs)) {
            std::fprintf(stderr, "%s\n", qPrintable(walk.failure()));
            code = 1;
        }
        DayWalk::Lap lap;
        lap.drillRuns = std::max(1, parser.value(drillsOption).toInt());
        lap.dictations = std::max(1, parser.value(dictationsOption).toInt());
        lap.arithmeticRuns = std::max(1, parser.value(arithmeticOption).toInt());
        std::printf("%d laps: %d drill runs of every kind, %d dictations, %d arithmetic runs each%s\n", laps,
                    lap.drillRuns, lap.dictations, lap.arithmeticRuns,
                    badService ? ", against a bad service from lap 2" : "");

        std::vector<double> memory;
        std::vector<double> objects;
        for (int n = 1; n <= laps && code == 0; ++n) {
            // The first lap runs before the service turns bad. The changes stay in lap and walk
            // for the remaining laps, so the laps that worstGrowth() compares all ran under the
            // same conditions.
            if (badService && n == 2) {
                using Step = DayWalk::Step;
                lap.silentSteps = {Step::SignIn, Step::Book, Step::ClassRoom, Step::PersonalArea};
                walk.setReplyDelay(delayMs);
            }
            if (!walk.walk(lap)) {
                std::fprintf(stderr, "lap %d: %s\n", n, qPrintable(walk.failure()));
                code = 1;
                break;
            }
            memory.push_back(double(residentKiB()));
            objects.push_back(double(DayWalk::liveDisplayObjects()));
            std::printf("lap %2d: resident %ld KiB, live display objects %lld\n", n, long(memory.back()),
                        static_cast<long long>(objects.back()));
            // Flushed each lap so that progress shows during a long run even when the output is a
            // pipe or a file.
            std::fflush(stdout);
        }
        // The delay set for the bad service is taken off before the walk is stopped.
        walk.setReplyDelay(0);
        // stop() stands first in the test so that it runs after a failed lap as well; its own
        // failure is reported only if nothing failed earlier.
        if (!walk.stop() && code == 0) {
            std::fprintf(stderr, "%s\n", qPrintable(walk.failure()));
            code = 1;
        }
        // Ratios are printed only for a complete run. One above the target does not change the
        // exit code, so the reader has to compare.
        if (code == 0) {
            std::printf("resident memory ratio: %.2f (target <= 1.02)\n", worstGrowth(memory));
            std::printf("display objects ratio: %.2f (target <= 1.02)\n", worstGrowth(objects));
        }
    }
    ProcessEnd::leave(code);
}
