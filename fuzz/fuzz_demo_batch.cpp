// The demo service's readers of the wrong-word book's and the unit review's
// requests: their batches and their result uploads. The first byte picks the
// request, the rest is its body. Whatever it holds, the service answers a
// success or a refusal, a batch holds no more words than it gives, and the
// book and a lesson still read back afterwards.
#include "DemoAnswer.h"
#include "FuzzSupport.h"

#include "standin/DemoDictation.h"

#include <QString>

#include <array>

namespace {

const std::array<QString, 4> Tags = {
    QStringLiteral("user.CT_GetTopicsTxExc"),
    QStringLiteral("user.DX_UplTopics4Txct"),
    QStringLiteral("user.DX_DyTopics4Tx"),
    QStringLiteral("user.DX_UplDyTopics4Tx"),
};
constexpr int MaxBatchWords = 20;

bool readsBack(DemoDictation *demo, const QString &tag, const QString &body)
{
    const StandInReply reply = demo->reply(tag, u'<' + tag + u'>' + body + u"</" + tag + u'>', 0,
                                           QStringLiteral("demo"));
    return reply.replyXml().startsWith(QLatin1String("<root><success>1</success>"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    FuzzSupport::app();
    static DemoDictation *demo = [] {
        auto *made = new DemoDictation;
        if (!made->load(QStringLiteral(QUELVA_DEMO_DIR "/dictation.xml")))
            std::abort();
        return made;
    }();
    const std::size_t pick = data[0] % Tags.size();
    const QString &tag = Tags.at(pick);
    const QString request = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const StandInReply reply = demo->reply(tag, request, 0, QStringLiteral("demo"));
    if (!FuzzSupport::answered(reply)) {
        fprintf(stderr, "%s answered neither success nor refusal\n", qPrintable(tag));
        std::abort();
    }
    // Batches (the even tags) are cut to what the service gives at once.
    if (pick % 2 == 0 && reply.replyXml().count(QLatin1String("<item>")) > MaxBatchWords) {
        fprintf(stderr, "%s gave more words than a batch holds\n", qPrintable(tag));
        std::abort();
    }
    if (!readsBack(demo, QStringLiteral("user.CT_GetTopicsTxAll"), QStringLiteral("<uid>x</uid><id>201</id>"))) {
        fprintf(stderr, "the book no longer reads back\n");
        std::abort();
    }
    if (!readsBack(demo, QStringLiteral("user.DX_GetTx"),
                   QStringLiteral("<uid>x</uid><id>201</id><customid></customid><firstletterid>20111</firstletterid>"))) {
        fprintf(stderr, "the lesson no longer reads back\n");
        std::abort();
    }
    return 0;
}
