// Latency of a spoken prompt: the wall time from starting to play a recording
// already held in memory (the sound-list player, the sound channel and the
// multimedia plugin, as a drill's prompt plays it) to the first audio handed
// to the sound server, against a plain QAudioSink started on the same
// samples, decoded beforehand. Prints both medians and their ratio.
//
// "Handed to the sound server" is seen the same way on both sides: this
// program defines pa_stream_write, the one call through which Qt's
// PulseAudio output gives a stream its samples, so Qt Multimedia's calls
// land here first (the executable exports it) and are passed on unchanged.

#include "Platform/Sound.h"
#include "Public/Ass/Ass_Play_Sound.h"

#include <QApplication>
#include <QAudioDecoder>
#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QCommandLineParser>
#include <QEventLoop>
#include <QMediaDevices>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <dlfcn.h>
#include <memory>
#include <vector>

#include "BenchTiming.h"

namespace {

std::atomic<bool> armed{false};
std::atomic<qint64> firstWriteNs{0};

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

// Qt's output calls this from whichever thread feeds the stream.
extern "C" int pa_stream_write(void *stream, const void *data, size_t bytes, void (*freeData)(void *),
                               int64_t offset, int seek)
{
    using Write = int (*)(void *, const void *, size_t, void (*)(void *), int64_t, int);
    static const auto real = reinterpret_cast<Write>(dlsym(RTLD_NEXT, "pa_stream_write"));
    if (bytes > 0 && armed.exchange(false))
        firstWriteNs.store(nowNs());
    return real(stream, data, bytes, freeData, offset, seek);
}

namespace {

constexpr int WaitMs = 10000;

// Runs the event loop until `done` holds or the bound passes; false then.
template<class Done>
bool spinUntil(Done done, int boundMs = WaitMs)
{
    const qint64 end = nowNs() + qint64(boundMs) * 1000000;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || nowNs() > end)
            loop.quit();
    });
    // The time is taken where the samples are written; the poll only
    // notices it, so it need not spin and steal the decoder's CPU.
    poll.setTimerType(Qt::PreciseTimer);
    poll.start(1);
    if (!done())
        loop.exec();
    return done();
}

// Lets deferred deletions and the output's own teardown run before the next
// start, so no stream of one run overlaps the next.
void settle()
{
    const qint64 end = nowNs() + 100 * 1000000;
    spinUntil([end] { return nowNs() > end; });
}

struct Decoded
{
    QAudioFormat format;
    QByteArray samples;
};

Decoded decode(const QByteArray &mp3)
{
    Decoded out;
    QBuffer source;
    source.setData(mp3);
    source.open(QIODevice::ReadOnly);
    QAudioDecoder decoder;
    bool finished = false;
    QObject::connect(&decoder, &QAudioDecoder::bufferReady, [&] {
        const QAudioBuffer buffer = decoder.read();
        out.format = buffer.format();
        out.samples.append(buffer.constData<char>(), buffer.byteCount());
    });
    QObject::connect(&decoder, &QAudioDecoder::finished, [&] { finished = true; });
    QObject::connect(&decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), [&] { finished = true; });
    decoder.setSourceDevice(&source);
    decoder.start();
    spinUntil([&] { return finished; });
    return out;
}

// Arms the observer, runs `start`, and returns the milliseconds until the
// first samples reached the server, or a negative number when none did.
template<class Start>
double firstBufferMs(Start start)
{
    firstWriteNs.store(0);
    armed.store(true);
    const qint64 begin = nowNs();
    start();
    const bool written = spinUntil([] { return firstWriteNs.load() != 0; });
    armed.store(false);
    return written ? double(firstWriteNs.load() - begin) / 1e6 : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    // The plugin picks the same backend when it loads; the floor's decoder
    // comes first.
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Prompt start to first audio buffer: our sound path against a plain QAudioSink."));
    parser.addHelpOption();
    const QCommandLineOption runsOpt(QStringLiteral("runs"), QStringLiteral("Timed starts on each side (default 30)."), QStringLiteral("n"), QStringLiteral("30"));
    parser.addOption(runsOpt);
    parser.process(app);
    const int runs = qMax(3, parser.value(runsOpt).toInt());

    if (QMediaDevices::defaultAudioOutput().isNull()) {
        std::fprintf(stderr, "bench_sound: no audio output (run it under scripts/with-pulse.sh)\n");
        return 1;
    }
    // The dictation's built-in linking sound: a short spoken syllable, like
    // a word's recording once it has been fetched.
    const Sound sound = Sound::fromLibrary(QStringLiteral("ll_Sound_De"));
    if (sound.isNull())
        return 1;
    const Decoded decoded = decode(sound.bytes());
    if (decoded.samples.isEmpty() || !decoded.format.isValid()) {
        std::fprintf(stderr, "bench_sound: the recording did not decode\n");
        return 1;
    }

    const auto ours = [&] {
        return firstBufferMs([&] {
            obj_PlaySound_Data data;
            data.listennum = 1;
            data.listensound = {sound};
            data.listensoundsuccess = {1};
            Ass_Play_Sound::FunStartPlaySound(data);
        });
    };
    const auto stopOurs = [] { Ass_Play_Sound::FunStopPlaySound(); };

    std::unique_ptr<QAudioSink> sink;
    const auto floor = [&] {
        return firstBufferMs([&] {
            sink = std::make_unique<QAudioSink>(QMediaDevices::defaultAudioOutput(), decoded.format);
            // Written at once: a pulled sink waits for its first timer tick.
            QIODevice *io = sink->start();
            if (io)
                io->write(decoded.samples.constData(), std::min<qint64>(sink->bytesFree(), decoded.samples.size()));
        });
    };
    const auto stopFloor = [&] {
        if (sink)
            sink->stop();
        sink.reset();
    };

    // Untimed first: the prompt heard once to its end, as a fetched word is
    // before it is asked again, then starts of each side. The server
    // connection, the plugin and the decoder libraries are loaded once per
    // process, not per prompt.
    bool heard = false;
    {
        obj_PlaySound_Data data;
        data.listennum = 1;
        data.listensound = {sound};
        data.listensoundsuccess = {1};
        data.funplayover = [&heard] { heard = true; };
        Ass_Play_Sound::FunStartPlaySound(data);
    }
    if (!spinUntil([&] { return heard; }, 30000)) {
        std::fprintf(stderr, "bench_sound: the prompt never ended\n");
        return 1;
    }
    for (int i = 0; i < 3; ++i) {
        const double a = ours();
        stopOurs();
        settle();
        const double b = floor();
        stopFloor();
        settle();
        if (a < 0 || b < 0) {
            std::fprintf(stderr, "bench_sound: no audio reached the output (ours %s, plain %s)\n",
                         a < 0 ? "none" : "ok", b < 0 ? "none" : "ok");
            return 1;
        }
    }

    std::vector<double> oursMs;
    std::vector<double> floorMs;
    for (int i = 0; i < runs; ++i) {
        const double b = floor();
        stopFloor();
        settle();
        const double a = ours();
        stopOurs();
        settle();
        if (a < 0 || b < 0) {
            std::fprintf(stderr, "bench_sound: a start handed no audio to the output\n");
            return 1;
        }
        oursMs.push_back(a);
        floorMs.push_back(b);
    }
    const double a = median(oursMs);
    const double b = median(floorMs);
    std::printf("sound: %lld bytes of MP3, %lld bytes decoded (%d Hz, %d channels), %d starts each\n",
                qlonglong(sound.bytes().size()), qlonglong(decoded.samples.size()), decoded.format.sampleRate(),
                decoded.format.channelCount(), runs);
    std::printf("plain QAudioSink: %.2f ms to the first buffer (median)\n", b);
    std::printf("prompt:           %.2f ms to the first buffer (median)\n", a);
    std::printf("sound ratio: %.2f (target <= 1.5)\n", a / b);
    return 0;
}
