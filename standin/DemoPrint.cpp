/*
 * Answers the two print requests and serves the thumbnails they point to. reply() checks the
 * session, parses the request and hands over to page(), which slices the book's questions for one
 * subject, or to documentList(), which copies the account's documents. The addresses page() writes
 * lead clients back to content(), which scales the book's picture on first use and keeps the JPEG
 * for later requests.
 */
#include "standin/DemoPrint.h"

#include "standin/DemoFields.h"

#include <QBuffer>
#include <QDomDocument>
#include <QImage>

#include <algorithm>

namespace {

using namespace DemoFields;

const QString PageTag = QStringLiteral("user.CT_GetPrintTopics");
const QString DocumentsTag = QStringLiteral("user.CT_GetPrintDoc");

// Courses are numbered 1 to this value; page() refuses others.
constexpr int Subjects = 4;

} // namespace

// Both objects are kept by reference, so they must outlive this one.
DemoPrint::DemoPrint(DemoBook &book, const DemoPrintFiles &documents)
    : m_book(book)
    , m_documents(documents)
{
}

QString DemoPrint::thumbnailPath()
{
    return QStringLiteral("/wk/thumb/");
}

bool DemoPrint::handles(const QString &tag)
{
    return tag == PageTag || tag == DocumentsTag;
}

StandInReply DemoPrint::reply(const QString &tag, const QString &requestXml, int account)
{
    if (account < 0)
        return noSession();
    QDomDocument document;
    // The parse result is not checked: bad XML leaves a null root, which page() refuses for its
    // missing fields, while the document list needs no fields and still answers.
    document.setContent(requestXml);
    if (tag == PageTag)
        return page(account, document.documentElement());
    if (tag == DocumentsTag)
        return documentList(account);
    return StandInReply::refused(QStringLiteral("unscripted"));
}

StandInReply DemoPrint::page(int account, const QDomElement &request)
{
    const std::optional<int> course = numberOf(request, QStringLiteral("course"));
    const std::optional<int> page = numberOf(request, QStringLiteral("page"));
    if (!course || *course < 1 || *course > Subjects || !page)
        return badValue();
    // The dates and the total cover all questions of the subject, not just the requested page.
    const QList<DemoBook::PrintQuestion> questions = m_book.printQuestions(account, *course);
    QString first;
    QString last;
    for (const DemoBook::PrintQuestion &question : questions) {
        // The dates are zero-padded, so text order is calendar order.
        if (first.isEmpty() || question.date < first)
            first = question.date;
        // last starts empty, which sorts before any date, so it needs no special first case.
        last = std::max(last, question.date);
    }
    // Pages count from 0. 64 bits are needed because a nine-digit page times PageSize can exceed
    // an int. With 10 questions, page 2 starts at 8 and holds two items; a page past the end holds
    // none.
    const qint64 from = qint64(*page) * PageSize;
    QString items;
    for (qint64 i = from; i < std::min<qint64>(from + PageSize, questions.size()); ++i) {
        const QString name = QString::number(questions.at(i).topicId) + QStringLiteral(".jpg");
        items += QStringLiteral("<item>") + element(QStringLiteral("topicid"), questions.at(i).topicId)
                 + element(QStringLiteral("dt"), questions.at(i).date)
                 + element(QStringLiteral("thumbnailpath"), address(thumbnailPath() + name))
                 + element(QStringLiteral("path"), address(DemoBook::picturePath() + name)) + QStringLiteral("</item>");
    }
    return StandInReply::success(element(QStringLiteral("mindt"), first) + element(QStringLiteral("maxdt"), last)
                                 + element(QStringLiteral("totalcnt"), int(questions.size()))
                                 + element(QStringLiteral("nextpagebln"), from + PageSize < questions.size() ? 1 : 0)
                                 + items);
}

StandInReply DemoPrint::documentList(int account) const
{
    QString items;
    for (const DemoPrintFiles::Entry &document : m_documents.list(account)) {
        items += QStringLiteral("<item>") + element(QStringLiteral("id"), document.id)
                 + element(QStringLiteral("dt"), document.dt) + element(QStringLiteral("course"), document.course)
                 + element(QStringLiteral("uri"), document.uri) + QStringLiteral("</item>");
    }
    return StandInReply::success(items);
}

std::optional<StandInReply> DemoPrint::content(const QString &path) const
{
    if (!path.startsWith(thumbnailPath()) || !path.endsWith(QLatin1String(".jpg")))
        return std::nullopt;
    // The prefix ends in "/" and the suffix starts with ".", so they cannot overlap and chopped(4)
    // removes just the extension.
    const std::optional<int> id = strictNumber(path.mid(thumbnailPath().size()).chopped(4));
    if (!id)
        return std::nullopt;
    // A thumbnail already made is served without asking the book again.
    auto made = m_thumbnails.constFind(*id);
    if (made == m_thumbnails.cend()) {
        const std::optional<StandInReply> picture =
            m_book.content(DemoBook::picturePath() + QString::number(*id) + QStringLiteral(".jpg"));
        if (!picture)
            return std::nullopt;
        const QImage full = QImage::fromData(picture->body());
        // This answer is not cached, so a later request tries the picture again.
        if (full.isNull())
            return picture; // what the picture itself answered, such as no picture drawn here
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        // The width follows the aspect ratio: 800 by 400 becomes 320 by 160.
        full.scaledToHeight(ThumbnailHeight, Qt::SmoothTransformation).save(&buffer, "JPEG", 85);
        made = m_thumbnails.insert(*id, jpeg);
    }
    return StandInReply::raw(*made, QByteArrayLiteral("image/jpeg"));
}

QString DemoPrint::address(const QString &path) const
{
    // The base is asked for at each address, so a changed base shows in the next reply; without
    // one the address is the bare path.
    return (m_contentBase ? m_contentBase() : QString()) + path;
}
