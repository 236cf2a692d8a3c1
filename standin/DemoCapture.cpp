/*
 * Checks uploaded question pictures and turns stored ones into undealt questions of a DemoBook.
 * read() judges only the query and the body; stored() reports the id a picture was given, and
 * undeal() takes such ids back with their strokes and answers with topic ids. A picture must
 * therefore be in the book before undeal() names it. Nothing is kept here: all state lives in the
 * book passed in.
 */
#include "standin/DemoCapture.h"

#include "standin/DemoBook.h"
#include "standin/DemoFields.h"

#include <QBuffer>
#include <QDomDocument>
#include <QImageReader>
#include <QStringList>
#include <QUrlQuery>

namespace {

// canRead() only looks at how the data begins, so the image is also decoded; data that starts well
// but yields no image fails.
bool isJpeg(const QByteArray &body)
{
    QBuffer buffer;
    buffer.setData(body);
    QImageReader reader(&buffer, "jpeg");
    return reader.canRead() && !reader.read().isNull();
}

} // namespace

QString DemoCapture::picturePath()
{
    return QStringLiteral("/qelvx_v2/api4swf_v4/cg_uploadimgpyp.php");
}

QString DemoCapture::undealTag()
{
    return QStringLiteral("user.CT_UplTopic4Undeal");
}

// The first failed check sets problem and returns; ok is set only after all have passed.
DemoCapture::Picture DemoCapture::read(const QByteArray &rawQuery, const QByteArray &body)
{
    Picture picture;
    const QUrlQuery query(QString::fromLatin1(rawQuery));
    if (!DemoFields::readId(query, QStringLiteral("uid"), picture.userId)) {
        picture.problem = QStringLiteral("no user id");
        return picture;
    }
    // Compared after full decoding, so MQ%3D%3D in the query matches as well.
    if (query.queryItemValue(QStringLiteral("imgexistflag"), QUrl::FullyDecoded) != QLatin1String("MQ==")) {
        picture.problem = QStringLiteral("imgexistflag is not MQ==");
        return picture;
    }
    // Comes before the JPEG check so that an oversized body is never decoded. A body of exactly
    // MaxPictureBytes passes.
    if (body.size() > MaxPictureBytes) {
        picture.problem = QStringLiteral("picture too large");
        return picture;
    }
    if (!isJpeg(body)) {
        picture.problem = QStringLiteral("not a JPEG");
        return picture;
    }
    picture.ok = true;
    return picture;
}

StandInReply DemoCapture::stored(int imgId)
{
    return StandInReply::success(QStringLiteral("<imgid>%1</imgid>").arg(imgId));
}

// Checks every item before adding the first question, so a refusal leaves the book's undealt list
// unchanged.
StandInReply DemoCapture::undeal(DemoBook &book, const QString &requestXml, int account)
{
    if (account < 0)
        return StandInReply::refused(QStringLiteral("no session"));
    QDomDocument document;
    if (!document.setContent(requestXml))
        return StandInReply::refused(QStringLiteral("unreadable request"));
    QList<QDomElement> items;
    for (QDomElement item = document.documentElement().firstChildElement(QStringLiteral("item")); !item.isNull();
         item = item.nextSiblingElement(QStringLiteral("item"))) {
        if (items.size() == DemoBook::MaxUploadItems)
            return StandInReply::refused(QStringLiteral("too many items"));
        items.append(item);
    }
    if (items.isEmpty())
        return StandInReply::refused(QStringLiteral("no items"));
    // The store of pictures bounds how many can wait for registration.
    if (book.undealtQuestions(account).size() + items.size() > DemoBook::MaxUploads)
        return StandInReply::refused(QStringLiteral("too many undealt questions"));
    QList<std::pair<int, QString>> pictures;
    for (const QDomElement &item : items) {
        const std::optional<int> imgId = DemoFields::numberOf(item, QStringLiteral("imgid"));
        // A picture counts as known only if the book answers its upload address.
        if (!imgId || !book.content(DemoBook::uploadPath() + QString::number(*imgId) + QStringLiteral(".jpg")))
            return StandInReply::refused(QStringLiteral("unknown picture"));
        pictures.append({*imgId, DemoFields::textOf(item, QStringLiteral("imgdeal"))});
    }
    QStringList ids;
    // The ids follow the order of the items, which lets the client match them by position. An
    // imgid sent twice gets a question for each item.
    for (const auto &[imgId, imgdeal] : pictures)
        ids.append(QString::number(book.addUndealt(account, imgId, imgdeal)));
    return StandInReply::success(QStringLiteral("<id>%1</id>").arg(ids.join(u',')));
}
