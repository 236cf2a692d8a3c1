// The stand-in's readers of question capture. The first byte picks what the
// rest is: a picture upload (the query up to the first newline, then the
// body), or the text of a user.CT_UplTopic4Undeal to the demo book. An
// accepted picture is a JPEG that decodes, refused ones say why; the undealt
// request is answered with a success naming one question per item, or a
// refusal that made none.
#include "FuzzSupport.h"

#include "standin/DemoBook.h"
#include "standin/DemoCapture.h"

#include <QBuffer>
#include <QImageReader>
#include <QString>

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
    static const int stored = [] {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG");
        return demo->storeUpload(bytes);
    }();
    const QByteArray rest(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    if (data[0] % 2 == 0) {
        const qsizetype cut = rest.indexOf('\n');
        const QByteArray query = cut < 0 ? rest : rest.left(cut);
        const QByteArray body = cut < 0 ? QByteArray() : rest.mid(cut + 1);
        const DemoCapture::Picture picture = DemoCapture::read(query, body);
        if (picture.ok && (QImage::fromData(body, "JPEG").isNull() || body.size() > DemoCapture::MaxPictureBytes
                           || picture.userId < 0 || !picture.problem.isEmpty())) {
            fprintf(stderr, "accepted picture breaks its own checks\n");
            std::abort();
        }
        if (!picture.ok && picture.problem.isEmpty()) {
            fprintf(stderr, "refused picture without a reason\n");
            std::abort();
        }
        return 0;
    }
    const int before = int(demo->undealtQuestions(0).size());
    const StandInReply reply = DemoCapture::undeal(*demo, QString::fromUtf8(rest), 0);
    const int made = int(demo->undealtQuestions(0).size()) - before;
    const QString text = reply.replyXml();
    const bool success = text.startsWith(QLatin1String("<root><success>1</success>"));
    if (!success && (made != 0 || !text.startsWith(QLatin1String("<root><success>0</success>")))) {
        fprintf(stderr, "a refused undealt request made questions\n");
        std::abort();
    }
    if (success && (made < 1 || text.count(u',') != made - 1)) {
        fprintf(stderr, "the undealt reply does not name one question per item\n");
        std::abort();
    }
    Q_UNUSED(stored);
    return 0;
}
