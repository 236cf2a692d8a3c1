// The demo service's reader of a run's results (user.DX_UplTx) over the demo
// dictation books: whatever the request holds, it answers a success or a
// refusal, and the lists it writes keep one record value per character.
#include "FuzzSupport.h"

#include "standin/DemoDictation.h"

#include <QString>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::app();
    static DemoDictation *demo = [] {
        auto *made = new DemoDictation;
        if (!made->load(QStringLiteral(QUELVA_DEMO_DIR "/dictation.xml")))
            std::abort();
        return made;
    }();
    const QString request = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString tag = QStringLiteral("user.DX_UplTx");
    const StandInReply reply = demo->reply(tag, request, 0, QStringLiteral("demo"));
    const QString text = reply.replyXml();
    if (!text.startsWith(QLatin1String("<root><success>1</success>"))
        && !text.startsWith(QLatin1String("<root><success>0</success>"))) {
        fprintf(stderr, "an upload answered neither success nor refusal\n");
        std::abort();
    }
    // The lesson's words, as stored, must still read back as a lesson.
    const StandInReply words = demo->reply(QStringLiteral("user.DX_GetTx"),
                                           QStringLiteral("<user.DX_GetTx><uid>x</uid><id>201</id><customid></customid>"
                                                          "<firstletterid>20111</firstletterid></user.DX_GetTx>"),
                                           0, QStringLiteral("demo"));
    if (!words.replyXml().startsWith(QLatin1String("<root><success>1</success>"))) {
        fprintf(stderr, "the lesson no longer reads back\n");
        std::abort();
    }
    return 0;
}
