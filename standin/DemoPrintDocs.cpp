/*
 * Gives a copy of one account's list, empty for a negative or unknown account.
 */
#include "standin/DemoPrintDocs.h"

QList<DemoPrintDocs::Document> DemoPrintDocs::list(int account) const
{
    return account < 0 ? QList<Document>() : m_documents.value(account);
}
