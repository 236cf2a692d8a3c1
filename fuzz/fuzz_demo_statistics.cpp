// The demo service's reader of the statistics file, its readers of the
// statistics and feedback requests and of the drill uploads that add to a
// series. The first byte picks what the rest is: a statistics file read in
// place of the demo's, the fields of one of the requests ("name=value"
// lines, the second byte picking the caller), or the XML of one of the
// uploads. Whatever it holds, a file is read or refused (a refused one
// leaves nothing loaded), a request is answered with a success or a
// refusal, an upload never takes study time away, and the demo account's
// thread still reads back afterwards.
#include "DemoAnswer.h"
#include "FuzzSupport.h"

#include "standin/DemoStatistics.h"

#include <QString>

#include <array>

namespace {

const std::array<QString, 7> Tags = {
    QStringLiteral("user.FB_Get"),         QStringLiteral("user.ST_GetTx"),   QStringLiteral("user.ST_GetKs"),
    QStringLiteral("user.ST_GetUsedtime"), QStringLiteral("user.ST_GetModel"), QStringLiteral("user.FB_Ask"),
    QStringLiteral("user.FB_UpdRead"),
};

const std::array<QString, 8> Uploads = {
    QStringLiteral("user.DX_UplTx"),         QStringLiteral("user.DX_UplDyTopics4Tx"),
    QStringLiteral("user.DX_UplTopics4Txct"), QStringLiteral("user.DX_UplKsTopics"),
    QStringLiteral("user.CG_UplKsOffline"),   QStringLiteral("user.CG_UplKsOnline"),
    QStringLiteral("user.DX_UplStudyTopics"), QStringLiteral("user.K2E_UpdDxTopics"),
};

// No session, the demo account, the QQ account, an account the file does not list.
constexpr std::array<int, 4> Callers = {0, 10001, 10002, 10077};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    FuzzSupport::app();
    static DemoStatistics *demo = [] {
        auto *made = new DemoStatistics;
        if (!made->load(QStringLiteral(QUELVA_DEMO_DIR "/statistics.xml")))
            std::abort();
        return made;
    }();
    // Every other exercise counts as subscribed.
    const auto subscribed = [](int id, int sys) { return (id + sys) % 2 == 1; };
    const std::size_t pick = data[0] % (1 + Tags.size() + Uploads.size());
    if (pick == 0) {
        DemoStatistics statistics;
        const QByteArray file(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
        if (!statistics.read(file, QStringLiteral("fuzz")) && statistics.isLoaded()) {
            fprintf(stderr, "a refused statistics file left data loaded\n");
            std::abort();
        }
        if (statistics.isLoaded() && !FuzzSupport::answered(statistics.reply(Tags.at(0), {}, 10001, subscribed))) {
            fprintf(stderr, "a statistics file read has no thread\n");
            std::abort();
        }
        return 0;
    }
    const int caller = Callers.at(data[1] % Callers.size());
    const QString rest = QString::fromUtf8(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));
    if (pick <= Tags.size()) {
        QList<QPair<QString, QString>> fields;
        for (const QString &line : rest.split(QLatin1Char('\n'))) {
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            if (equals > 0)
                fields.append({line.left(equals), line.mid(equals + 1)});
        }
        const QString &tag = Tags.at(pick - 1);
        if (!FuzzSupport::answered(demo->reply(tag, fields, caller, subscribed))) {
            fprintf(stderr, "%s answered neither success nor refusal\n", qPrintable(tag));
            std::abort();
        }
    } else {
        const QString &tag = Uploads.at(pick - 1 - Tags.size());
        const int before = demo->todayTime(caller);
        demo->addUpload(tag, rest, caller);
        if (demo->todayTime(caller) < before) {
            fprintf(stderr, "%s took study time away\n", qPrintable(tag));
            std::abort();
        }
    }
    if (!FuzzSupport::answered(demo->reply(Tags.at(0), {}, 10001, subscribed))) {
        fprintf(stderr, "the thread no longer reads back\n");
        std::abort();
    }
    return 0;
}
