#pragma once

#include "standin/DemoBook.h"
#include "standin/DemoPrintFiles.h"
#include "standin/StandInReply.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <functional>
#include <optional>

// The print pages of the demo's wrong-question book: each subject's
// registered questions, PageSize a page, with their dates, thumbnails
// (a smaller copy of the question's picture, served under thumbnailPath())
// and full pictures (the book's own); and each account's printable
// documents (DemoPrintFiles, which makes them). Without a valid session
// both are refused.
class DemoPrint
{
public:
    DemoPrint(DemoBook &book, const DemoPrintFiles &documents);
    DemoPrint(const DemoPrint &) = delete;
    DemoPrint &operator=(const DemoPrint &) = delete;

    static constexpr int PageSize = 4;
    static constexpr int ThumbnailHeight = 160;
    static QString thumbnailPath(); // "/wk/thumb/", then "<topicid>.jpg"
    static bool handles(const QString &tag);

    void setContentBase(std::function<QString()> base) { m_contentBase = std::move(base); }

    // account is the index of the session's account, -1 without a valid session.
    StandInReply reply(const QString &tag, const QString &requestXml, int account);
    // A thumbnail at that path, or nothing.
    std::optional<StandInReply> content(const QString &path) const;

private:
    StandInReply page(int account, const QDomElement &request);
    StandInReply documentList(int account) const;
    QString address(const QString &path) const;

    DemoBook &m_book;
    const DemoPrintFiles &m_documents;
    std::function<QString()> m_contentBase;
    mutable QHash<int, QByteArray> m_thumbnails; // topic id -> JPEG, made once
};
