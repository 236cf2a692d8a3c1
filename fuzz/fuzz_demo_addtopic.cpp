// The demo service's reader of new custom items: the input is the body of a
// user.DX_AddTopic request of the demo account. Whatever it holds, the
// service answers a success or a refusal, and the list still reads back.
#include "DemoAnswer.h"
#include "FuzzSupport.h"

#include "standin/DemoExercises.h"

#include <QString>

namespace {

const QString ListQuestions = QStringLiteral("<user.CG_GetAddCustomTopic><uid>x</uid><id>107</id><type>7</type>"
                                             "<customid>5701</customid></user.CG_GetAddCustomTopic>");

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::app();
    static DemoExercises *demo = [] {
        auto *made = new DemoExercises;
        if (!made->load(QStringLiteral(QUELVA_DEMO_DIR "/exercises.xml")))
            std::abort();
        return made;
    }();
    const QString request = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!FuzzSupport::answered(demo->reply(QStringLiteral("user.DX_AddTopic"), request, 0))) {
        fprintf(stderr, "user.DX_AddTopic answered neither success nor refusal\n");
        std::abort();
    }
    if (!demo->reply(QStringLiteral("user.CG_GetAddCustomTopic"), ListQuestions, 0)
             .replyXml()
             .startsWith(QLatin1String("<root><success>1</success>"))) {
        fprintf(stderr, "the list no longer reads back\n");
        std::abort();
    }
    return 0;
}
