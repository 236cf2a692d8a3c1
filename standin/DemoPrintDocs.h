#pragma once

#include <QHash>
#include <QList>
#include <QString>

// The printable documents of each account, in the order the list reply
// gives them. Kept apart from the print pages so that the documents' maker
// can add to it.
class DemoPrintDocs
{
public:
    struct Document
    {
        int id = 0;
        QString dt; // "yyyy-MM-dd hh:mm:ss"
        int course = 0;
        QString uri;
    };

    // The account's documents; none without a session.
    QList<Document> list(int account) const;

private:
    QHash<int, QList<Document>> m_documents; // account -> its documents
};
