// CPU cost of reading a 1 MB reply through the transport's reply path
// (remove filler, unscramble, decode, check UTF-8, parse, read success)
// against the floor of a plain Base64 decode and the same XML parse.

#include "Public/Net/ReplyEnvelope.h"
#include "common/Scramble.h"
#include "common/Settings.h"

#include "BenchTiming.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDomDocument>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// A list reply of about the given size, mixed Chinese and ASCII like the
// service's word lists.
QString replyXml(qsizetype bytes)
{
    QString xml = QStringLiteral("<root><success>1</success><todaytime>35</todaytime>");
    // The size is checked once per 64 items, because converting the whole text for each item would
    // be slow; the result can pass the target by up to a chunk. Both loops advance i, so the ids
    // run from 100000 to 100063 and go on at 100065.
    for (int i = 0; xml.toUtf8().size() < bytes; ++i) {
        QString chunk;
        for (int j = 0; j < 64; ++j, ++i) {
            chunk += QStringLiteral("<item><topicid>%1</topicid><word>春眠不觉晓，处处闻啼鸟</word>"
                                    "<pinyin>chūn mián bù jué xiǎo</pinyin><right>%2</right></item>")
                         .arg(100000 + i)
                         .arg(i % 2);
        }
        xml += chunk;
    }
    return xml + QStringLiteral("</root>");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("Timed runs per side."),
                                  QStringLiteral("n"), QStringLiteral("30"));
    parser.addOption(runsOption);
    parser.process(app);
    const int runs = std::max(1, parser.value(runsOption).toInt());

    // One Settings object supplies the shift for both wrapping and reading; the two have to agree
    // for the reply to come out as the same text.
    const Settings settings;
    const QString xml = replyXml(1024 * 1024);
    // Both inputs are built from the same XML before any timing, so neither side pays for the
    // making of its input.
    const QByteArray body = Scramble::wrapReply(xml, settings.scrambleShift, settings.fillerAlphabet).toLatin1();
    const QByteArray plain = xml.toUtf8().toBase64();

    auto ours = [&] {
        const ReplyEnvelope reply = ReplyEnvelope::fromBody(body, settings.scrambleShift);
        return reply.status() == ReplyEnvelope::Status::Done;
    };
    // The least work a reader has to do: decode, parse and look up success, with no filler, shift
    // or separate UTF-8 check.
    auto floor = [&] {
        QDomDocument document;
        if (!document.setContent(QByteArray::fromBase64(plain)))
            return false;
        return document.documentElement().firstChildElement(QStringLiteral("success")).text()
               == QLatin1String("1");
    };

    // These rounds warm up both sides and check that each can read its input; the timed runs below
    // ignore the results.
    for (int i = 0; i < 3; ++i) {
        if (!ours() || !floor()) {
            std::fprintf(stderr, "reply not read\n");
            return 1;
        }
    }
    std::vector<double> oursTimes, floorTimes;
    // The sides alternate, so a change in machine speed during the run affects both.
    for (int i = 0; i < runs; ++i) {
        double start = cpuMicros();
        ours();
        oursTimes.push_back(cpuMicros() - start);
        start = cpuMicros();
        floor();
        floorTimes.push_back(cpuMicros() - start);
    }
    const double a = median(oursTimes);
    const double b = median(floorTimes);
    std::printf("reply body: %lld bytes (%lld bytes of XML)\n", qlonglong(body.size()),
                qlonglong(xml.toUtf8().size()));
    std::printf("reply path: %.2f ms (median of %d)\n", a / 1000, runs);
    std::printf("base64 + parse: %.2f ms\n", b / 1000);
    // With medians of 11000 and 10000 us this prints 1.10.
    std::printf("reply ratio: %.2f (target <= 1.2)\n", a / b);
    return 0;
}
