/*
 * Fetches a batch of questions and then their pictures, in two phases. FunAssData checks the whole
 * reply before it replaces the shared static batch. FunLoaderPicture then walks that batch by
 * int_LoaderPicture_Num, each loader's callback starting the next load. Success is reported when
 * the index reaches the batch count; an unreadable reply or a failed picture ends the walk early.
 */
#include "DivozOdedur/Net/Net_WK_GetHandlePat.h"

#include "DivozOdedur/Var_DivozOdedur.h"
#include "Public/Net/Net_Loader_Picture.h"
#include "Public/Net/RequestEnvelope.h"

#include <utility>

namespace {
using V = Var_DivozOdedur;
}

Net_WK_GetHandlePat::Net_WK_GetHandlePat(Callback success, Callback failure, QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
    , str_User_Session(Var_Basic::User_Session)
{
    FunGetHandlePat();
}

void Net_WK_GetHandlePat::FunGetHandlePat()
{
    str_UpData = RequestEnvelope(QStringLiteral("user.CT_GetUndealTopics"))
                     .add(QStringLiteral("uid"), str_User_Session)
                     .toString();
    sendStep([this] {
        if (!FunAssData()) {
            failUnreadable();
            return;
        }
        // The pictures come after the exchange has ended.
        holdAfterExchange();
        FunLoaderPicture();
    });
}

bool Net_WK_GetHandlePat::FunAssData()
{
    const QList<QDomElement> items = xml_Return.items();
    // Collected in locals first, so an item that cannot be read returns false with the shared
    // batch still untouched.
    QList<int> ids;
    QList<int> pictureIds;
    QStringList gestures;
    QStringList addresses;
    for (const QDomElement &item : items) {
        bool idRead = false;
        bool pictureRead = false;
        ids.append(ReplyEnvelope::numberOf(item, QStringLiteral("topicid"), &idRead));
        pictureIds.append(ReplyEnvelope::numberOf(item, QStringLiteral("imgid"), &pictureRead));
        if (!idRead || !pictureRead)
            return false;
        gestures.append(ReplyEnvelope::textOf(item, QStringLiteral("imgdeal")));
        addresses.append(ReplyEnvelope::textOf(item, QStringLiteral("imgpath")));
    }
    const int count = int(items.size());
    V::WK_HandlePat_Num = count;
    V::WK_HandlePat_Id = ids;
    V::WK_HandlePat_Picture_Id = pictureIds;
    V::WK_HandlePat_Gestures = gestures;
    // Null images hold the places, so that each picture can be assigned by index as it arrives.
    V::WK_HandlePat_Picture = QList<QImage>(count);
    // The registration screen stores its choices at the same indexes.
    V::WK_HandlePat_Subject = QList<int>(count, 0);
    V::WK_HandlePat_QuestionType = QList<int>(count, 0);
    V::WK_HandlePat_Answer = QList<int>(count, 0);
    V::WK_HandlePat_Explain = QStringList(count);
    V::WK_HandlePat_Knowledge = QStringList(count);
    arr_Picture_Address = addresses;
    int_LoaderPicture_Num = 0;
    return true;
}

void Net_WK_GetHandlePat::FunLoaderPicture()
{
    // An empty batch succeeds here at once: 0 >= 0 holds before an address is read.
    if (int_LoaderPicture_Num >= V::WK_HandlePat_Num) {
        succeed();
        return;
    }
    // The loader never answers inside its constructor, so m_loader is set by
    // the time a callback reads it.
    m_loader = new Net_Loader_Picture(
        arr_Picture_Address.at(int_LoaderPicture_Num),
        [this] {
            if (dropped())
                return;
            V::WK_HandlePat_Picture[int_LoaderPicture_Num] = static_cast<Net_Loader_Picture *>(m_loader)->bitmap_Picture;
            // Deletion is deferred because the loader may still be on the call stack. The picture
            // has been copied out by now, and the index must rise before the next call, which
            // overwrites m_loader.
            m_loader->deleteLater();
            ++int_LoaderPicture_Num;
            FunLoaderPicture();
        },
        [this] {
            if (dropped())
                return;
            m_loader->deleteLater();
            failAs(NetFailure::Connection);
        },
        this);
}
