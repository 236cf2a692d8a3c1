// The demo service's reader of the classes file and its readers of the class
// requests. The first byte picks what the rest is: a classes file read in
// place of the demo's, or the fields of one of the class requests ("name=
// value" lines, the second byte picking the caller) to the demo world.
// Whatever it holds, a file is read or refused (a refused one leaves nothing
// loaded), a request is answered with a success or a refusal, a page holds
// no more than a page of entries, and the demo account's class list still
// reads back afterwards.
#include "DemoAnswer.h"
#include "FuzzSupport.h"

#include "standin/DemoClasses.h"

#include <QString>

#include <array>

namespace {

const std::array<QString, 13> Tags = {
    QStringLiteral("user.CG_GetClassInfo"),    QStringLiteral("user.CG_DelRequest"),
    QStringLiteral("user.CG_GetInvitation"),   QStringLiteral("user.CG_AddIdentity"),
    QStringLiteral("user.CG_GetClassTips"),    QStringLiteral("user.CG_ClassSendMss"),
    QStringLiteral("user.CG_UpdIdentity"),     QStringLiteral("user.CG_EditManageRole"),
    QStringLiteral("user.CG_TransferFounder"), QStringLiteral("user.CG_DelClsMember"),
    QStringLiteral("user.CG_ClassMsgList"),    QStringLiteral("user.CG_ClassMsgPage"),
    QStringLiteral("user.CG_ClassSendMsg"),
};

// No session, the demo account, the QQ account, a member without an account.
constexpr std::array<int, 4> Callers = {0, 10001, 10002, 20011};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    FuzzSupport::app();
    static DemoClasses *demo = [] {
        auto *made = new DemoClasses;
        if (!made->load(QStringLiteral(QUELVA_DEMO_DIR "/classes.xml")))
            std::abort();
        return made;
    }();
    const std::size_t pick = data[0] % (Tags.size() + 1);
    if (pick == Tags.size()) {
        DemoClasses classes;
        const QByteArray file(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
        if (!classes.read(file, QStringLiteral("fuzz")) && classes.isLoaded()) {
            fprintf(stderr, "a refused classes file left a world loaded\n");
            std::abort();
        }
        if (classes.isLoaded() && !FuzzSupport::answered(classes.reply(Tags.at(0), {}, 10001))) {
            fprintf(stderr, "a classes file read has no class list\n");
            std::abort();
        }
        return 0;
    }
    const int caller = Callers.at(data[1] % Callers.size());
    const QString rest = QString::fromUtf8(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));
    QList<QPair<QString, QString>> fields;
    for (const QString &line : rest.split(QLatin1Char('\n'))) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0)
            fields.append({line.left(equals), line.mid(equals + 1)});
    }
    const QString &tag = Tags.at(pick);
    const StandInReply reply = demo->reply(tag, fields, caller);
    if (!FuzzSupport::answered(reply)) {
        fprintf(stderr, "%s answered neither success nor refusal\n", qPrintable(tag));
        std::abort();
    }
    if ((pick == 4 || pick == 11) && reply.replyXml().count(QLatin1String("<item>")) > DemoClasses::PageSize) {
        fprintf(stderr, "a page held more than a page\n");
        std::abort();
    }
    if (!FuzzSupport::answered(demo->reply(Tags.at(0), {}, 10001))) {
        fprintf(stderr, "the class list no longer reads back\n");
        std::abort();
    }
    return 0;
}
