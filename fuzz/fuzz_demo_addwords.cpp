// The demo service's readers of the word search and of words added to a
// list: typed words, class words taken over, words registered in the
// wrong-word book. The first byte picks the request, the rest is its body.
// Whatever it holds, the service answers a success or a refusal, and the
// lesson still reads back afterwards.
#include "FuzzSupport.h"

#include "standin/DemoDictation.h"

#include <QString>

#include <array>

namespace {

const std::array<QString, 4> Tags = {
    QStringLiteral("user.DX_SearchWords"),
    QStringLiteral("user.DX_AddTopic4Tx"),
    QStringLiteral("user.DX_AddClsWords"),
    QStringLiteral("user.DX_AddTopic4Tx2"),
};

const QString Lesson = QStringLiteral("<user.DX_GetTx><uid>x</uid><id>201</id><customid></customid>"
                                      "<firstletterid>20111</firstletterid></user.DX_GetTx>");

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
    const QString &tag = Tags.at(data[0] % Tags.size());
    const QString request = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const QString text = demo->reply(tag, request, 0, QStringLiteral("demo")).replyXml();
    if (!text.startsWith(QLatin1String("<root><success>1</success>"))
        && !text.startsWith(QLatin1String("<root><success>0</success>"))) {
        fprintf(stderr, "%s answered neither success nor refusal\n", qPrintable(tag));
        std::abort();
    }
    if (!demo->reply(QStringLiteral("user.DX_GetTx"), Lesson, 0, QStringLiteral("demo"))
             .replyXml()
             .startsWith(QLatin1String("<root><success>1</success>"))) {
        fprintf(stderr, "the lesson no longer reads back\n");
        std::abort();
    }
    return 0;
}
