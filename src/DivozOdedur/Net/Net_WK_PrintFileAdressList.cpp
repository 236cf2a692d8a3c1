/*
 * Loads the document list into shared parallel lists and adds the documents made while the request
 * was out. FunMadeDuringLoad queues those in a file-wide list; readReply rebuilds the lists from
 * the reply, moves the queue to their front, cuts them to MaxItems and sets the count last. The
 * queue is not tied to one request, so its entries carry the generation they were made under.
 */
#include "DivozOdedur/Net/Net_WK_PrintFileAdressList.h"

#include "DivozOdedur/Var_DivozOdedur.h"
#include "Public/Net/RequestEnvelope.h"
#include "Public/Var/Var_Net.h"

#include <QList>

#include <utility>

namespace {

struct MadeDocument
{
    int generation = 0;
    int id = 0;
    QString date;
    int subject = 0;
    QString address;
};

// Oldest first.
QList<MadeDocument> s_madeDuringLoad;

} // namespace

void Net_WK_PrintFileAdressList::FunMadeDuringLoad(int id, const QString &date, int subject, const QString &address)
{
    s_madeDuringLoad.append({Var_Net::Net_Generation, id, date, subject, address});
}

Net_WK_PrintFileAdressList::Net_WK_PrintFileAdressList(Callback success, Callback failure, QObject *context)
    : CachedApiRequest(Var_Net::Net_WK_PrintFileAdressList_Success, std::move(success), std::move(failure), context)
{
    str_UpData = RequestEnvelope(QStringLiteral("user.CT_GetPrintDoc"))
                     .add(QStringLiteral("uid"), Var_Basic::User_Session)
                     .toString();
    load();
}

void Net_WK_PrintFileAdressList::readReply()
{
    using V = Var_DivozOdedur;
    V::PrintFile_Id.clear();
    V::PrintFile_Date.clear();
    V::PrintFile_Subject.clear();
    V::PrintFile_Address.clear();
    for (const QDomElement &item : xml_Return.items()) {
        if (V::PrintFile_Id.size() >= MaxItems)
            break;
        const QString uri = text(item, QStringLiteral("uri"));
        V::PrintFile_Id.append(number(item, QStringLiteral("id")));
        V::PrintFile_Date.append(text(item, QStringLiteral("dt")).left(MaxDateChars));
        V::PrintFile_Subject.append(number(item, QStringLiteral("course")));
        V::PrintFile_Address.append(uri.size() > MaxAddressChars ? QString() : uri);
    }
    // std::exchange empties the queue as it hands over the content, so an entry is considered
    // once, whether added or skipped. Prepending oldest first leaves the newest in front: 7 then 8
    // gives 8, 7, then the reply's documents.
    for (const MadeDocument &made : std::exchange(s_madeDuringLoad, {})) {
        if (made.generation != Var_Net::Net_Generation || V::PrintFile_Id.contains(made.id))
            continue;
        V::PrintFile_Id.prepend(made.id);
        V::PrintFile_Date.prepend(made.date);
        V::PrintFile_Subject.prepend(made.subject);
        V::PrintFile_Address.prepend(made.address);
    }
    // The cut follows the additions, so the end of the reply gives way: 500 documents from the
    // reply and 2 added ones lose the last 2.
    if (V::PrintFile_Id.size() > MaxItems) {
        V::PrintFile_Id.resize(MaxItems);
        V::PrintFile_Date.resize(MaxItems);
        V::PrintFile_Subject.resize(MaxItems);
        V::PrintFile_Address.resize(MaxItems);
    }
    V::PrintFile_Num = int(V::PrintFile_Id.size());
}
