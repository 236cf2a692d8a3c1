// The demo service's reader of the wrong-question book file and its readers
// of the book's requests. The first byte picks what the rest is: a book file
// read in place of the demo's, or the body of one of the book's requests to
// the demo book. Whatever it holds, a file is read or refused (a refused one
// leaves nothing loaded), a request is answered with a success or a refusal,
// a batch holds no more questions than it asked for, and the demo book still
// reads back afterwards.
#include "DemoAnswer.h"
#include "FuzzSupport.h"

#include "standin/DemoBook.h"

#include <QRegularExpression>
#include <QString>

#include <array>

namespace {

const std::array<QString, 8> Tags = {
    QStringLiteral("user.CT_GetFirstPage"), QStringLiteral("user.CT_GetTopics"), QStringLiteral("user.CT_UpdTopics"),
    QStringLiteral("user.CT_DelTopic"),     QStringLiteral("user.CT_UpdScreen"), QStringLiteral("user.CT_UpdGetpass"),
    QStringLiteral("user.CT_GetUndealTopics"), QStringLiteral("user.CT_UpdateTopics"),
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    FuzzSupport::app();
    static DemoBook *demo = [] {
        auto *made = new DemoBook;
        if (!made->load(QStringLiteral(QUELVA_DEMO_DIR "/book.xml")))
            std::abort();
        return made;
    }();
    const QByteArray rest(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const std::size_t pick = data[0] % (Tags.size() + 1);
    if (pick == Tags.size()) {
        DemoBook book;
        if (!book.read(rest, QStringLiteral("fuzz")) && book.isLoaded()) {
            fprintf(stderr, "a refused book file left a book loaded\n");
            std::abort();
        }
        if (book.isLoaded() && !FuzzSupport::answered(book.reply(Tags.at(0), QString(), -1, QString()))) {
            fprintf(stderr, "a book read has no overview\n");
            std::abort();
        }
        return 0;
    }
    const QString &tag = Tags.at(pick);
    const QString request = QString::fromUtf8(rest);
    const StandInReply reply = demo->reply(tag, request, 0, QString());
    if (!FuzzSupport::answered(reply)) {
        fprintf(stderr, "%s answered neither success nor refusal\n", qPrintable(tag));
        std::abort();
    }
    if (pick == 1 && reply.replyXml().startsWith(QLatin1String("<root><success>1</success>"))) {
        static const QRegularExpression asked(QStringLiteral("<cntpertime>(\\d+)</cntpertime>"));
        const QRegularExpressionMatch match = asked.match(request);
        if (match.hasMatch() && reply.replyXml().count(QLatin1String("<item>")) > match.captured(1).toInt()) {
            fprintf(stderr, "a batch held more questions than asked for\n");
            std::abort();
        }
    }
    const StandInReply overview = demo->reply(Tags.at(0), QStringLiteral("<x><uid>x</uid></x>"), 0, QString());
    if (!overview.replyXml().startsWith(QLatin1String("<root><success>1</success>"))) {
        fprintf(stderr, "the book no longer reads back\n");
        std::abort();
    }
    return 0;
}
