#pragma once

#include "standin/StandInReply.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The demo's printable documents, per account: the document endpoint makes a
// PDF of chosen questions, one question picture a page with its subject and
// date, keeps it for the account and serves it under documentPath() to
// anyone who has its address, as a browser fetches it. list() is each
// account's history, newest first; remove() takes a document away.
class DemoPrintFiles
{
public:
    static QString createPath();   // "/qelvx_v2/api4swf_v4/toctdoc.php"
    static QString documentPath(); // "/wk/print/", then "<id>.pdf"

    // Bounds of what one request may ask for and one account may keep.
    static constexpr int MaxPages = 100;
    static constexpr int MaxDocuments = 200;

    struct Page
    {
        QByteArray jpeg;
        int course = 0; // WK_Subject, 1 to 4
        QString date;   // the question's date; "" when it has none
    };
    struct Entry
    {
        int id = 0;
        QString dt;   // "yyyy-MM-dd HH:mm:ss"
        int course = 0;
        QString uri;
    };

    void setContentBase(std::function<QString()> base) { m_contentBase = std::move(base); }

    // Renders the pages and keeps the document first in the account's list;
    // nothing when there are no pages, too many, or the account keeps too
    // many documents, or no PDF can be drawn here.
    std::optional<Entry> make(int account, const QList<Page> &pages, int course);
    QList<Entry> list(int account) const;
    // False when the account has no document of that id.
    bool remove(int account, int id);
    // The document at that path, or nothing.
    std::optional<StandInReply> content(const QString &path) const;

    // One page per picture, on A4; empty when nothing can be drawn (drawing
    // text needs the process's QGuiApplication).
    static QByteArray render(const QList<Page> &pages);

private:
    struct Document
    {
        Entry entry;
        QByteArray pdf;
    };

    QHash<int, QList<Document>> m_documents; // account -> its documents, newest first
    std::function<QString()> m_contentBase;
    int m_nextId = 5001;
};
