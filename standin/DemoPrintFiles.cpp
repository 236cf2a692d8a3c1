/*
 * Draws question pictures into PDFs, keeps them in memory per account and serves them by id.
 * make() renders first and records the document only on success; list() and remove() then work on
 * that account's documents, while content() searches those of every account. This relies on ids
 * being unique across accounts, which the one counter shared by all accounts ensures.
 */
#include "standin/DemoPrintFiles.h"

#include "standin/DemoFields.h"

#include <QBuffer>
#include <QDateTime>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace {

const QString Family = QStringLiteral("WenQuanYi Micro Hei");

QString subjectName(int course)
{
    switch (course) {
    case 1: return QStringLiteral("语文");
    case 2: return QStringLiteral("数学");
    case 3: return QStringLiteral("英语");
    case 4: return QStringLiteral("其他");
    default: return QString();
    }
}

} // namespace

QString DemoPrintFiles::createPath()
{
    return QStringLiteral("/qelvx_v2/api4swf_v4/toctdoc.php");
}

QString DemoPrintFiles::documentPath()
{
    return QStringLiteral("/wk/print/");
}

QByteArray DemoPrintFiles::render(const QList<Page> &pages)
{
    // Checked before any drawing, since fonts need a QGuiApplication and a process with only a
    // core application has none.
    if (pages.isEmpty() || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return {};
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // Set before the painter starts, so that the viewport and the sizes below are in units of
        // 1/150 inch.
        writer.setResolution(150);
        writer.setTitle(QStringLiteral("错题打印"));
        QPainter painter(&writer);
        if (!painter.isActive())
            return {};
        QFont font(Family);
        font.setPixelSize(36);
        painter.setFont(font);
        const QRect area = painter.viewport();
        for (int i = 0; i < pages.size(); ++i) {
            // The writer starts on its first page, so only later ones need a page break; breaking
            // at 0 would leave a blank sheet in front.
            if (i > 0)
                writer.newPage();
            const Page &page = pages.at(i);
            // Trimming removes the separator when the subject or the date is empty.
            const QString caption = QStringList{subjectName(page.course), page.date}.join(QStringLiteral("  ")).trimmed();
            const QRect captionBox(area.left(), area.top(), area.width(), 60);
            painter.drawText(captionBox, Qt::AlignLeft | Qt::AlignVCenter, caption);
            QImage picture;
            picture.loadFromData(page.jpeg, "JPG");
            // An unreadable picture still leaves its page with the caption, so the page count
            // matches the request.
            if (picture.isNull())
                continue;
            // The 80 units kept free hold the 60-unit caption and a gap of 20. Small pictures are
            // enlarged: in an area 1000 wide and 1480 high, 800 by 400 becomes 1000 by 500.
            const QSize fitted = picture.size().scaled(area.width(), area.height() - 80, Qt::KeepAspectRatio);
            painter.drawImage(QRect(QPoint(area.left(), area.top() + 80), fitted), picture);
        }
    }
    return pdf;
}

std::optional<DemoPrintFiles::Entry> DemoPrintFiles::make(int account, const QList<Page> &pages, int course)
{
    // This creates an empty list for a new account even if the request is then refused. Nothing
    // may insert into m_documents while the reference is in use.
    QList<Document> &own = m_documents[account];
    if (pages.isEmpty() || pages.size() > MaxPages || own.size() >= MaxDocuments)
        return std::nullopt;
    Document document;
    document.pdf = render(pages);
    if (document.pdf.isEmpty())
        return std::nullopt;
    // Taken after rendering, so a failed document uses up no id. Ids are not given again after a
    // removal.
    document.entry.id = m_nextId++;
    document.entry.dt = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    document.entry.course = course;
    const QString base = m_contentBase ? m_contentBase() : QString();
    // The address is fixed now; a later change of the base does not alter documents already kept.
    document.entry.uri = base + documentPath() + QString::number(document.entry.id) + QStringLiteral(".pdf");
    own.prepend(document);
    return document.entry;
}

QList<DemoPrintFiles::Entry> DemoPrintFiles::list(int account) const
{
    QList<Entry> entries;
    // Only the entries are copied out, without the PDF bytes.
    for (const Document &document : m_documents.value(account))
        entries.append(document.entry);
    return entries;
}

bool DemoPrintFiles::remove(int account, int id)
{
    // find() is used because operator[] would add a list for an unknown account.
    const auto found = m_documents.find(account);
    if (found == m_documents.end())
        return false;
    for (qsizetype i = 0; i < found->size(); ++i) {
        if (found->at(i).entry.id == id) {
            // The PDF goes with its entry, so content() no longer finds its address.
            found->removeAt(i);
            return true;
        }
    }
    return false;
}

std::optional<StandInReply> DemoPrintFiles::content(const QString &path) const
{
    if (!path.startsWith(documentPath()) || !path.endsWith(QLatin1String(".pdf")))
        return std::nullopt;
    const std::optional<int> id = DemoFields::strictNumber(path.mid(documentPath().size()).chopped(4));
    if (!id)
        return std::nullopt;
    // The path carries no account, so every account's list is searched.
    for (const QList<Document> &documents : m_documents) {
        for (const Document &document : documents) {
            if (document.entry.id == *id)
                return StandInReply::raw(document.pdf, QByteArrayLiteral("application/pdf"));
        }
    }
    return std::nullopt;
}
