/*
 * Posts the pending pictures one after another, then sends one envelope pairing the returned ids
 * with the stroke texts. The constructor starts the chain: FunUpPicture posts, FunPictureAnswered
 * stores the id and steps the index, and FunUpPicture turns to FunUpExamData once the index
 * reaches the pending count. FunAssData ends the run by raising the total and, for type 1, filling
 * the registration batch. The back key is withdrawn during the picture phase, and m_picturesOut
 * tells whether this object still has to give it back.
 */
#include "DivozOdedur/Net/Net_WK_UpPat.h"

#include "DivozOdedur/Var_DivozOdedur.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Net/BoundedReply.h"
#include "Public/Net/Net_Data.h"
#include "Public/Net/ReplyEnvelope.h"
#include "Public/Net/RequestEnvelope.h"
#include "Public/Var/PutAt.h"
#include "common/Settings.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <utility>

namespace {
using V = Var_DivozOdedur;

QString base64(const QByteArray &value)
{
    return QString::fromLatin1(value.toBase64());
}

// Empty text, non-numeric text, zero, negatives and values too large for int all give nothing, so
// an id that comes out of here is at least 1.
std::optional<int> positiveNumber(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value <= 0)
        return std::nullopt;
    return value;
}

} // namespace

Net_WK_UpPat::Net_WK_UpPat(int upType, Callback success, Callback failure, QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
    , int_Up_Type(upType)
    , str_User_Session(Var_Basic::User_Session)
{
    // The screen under the overlay must not withdraw a picture meanwhile.
    Ass_Android_Back::FunRemove();
    FunUpPicture();
}

Net_WK_UpPat::~Net_WK_UpPat()
{
    FunDropReply();
    // Dropped with its context while a picture was out: the key comes back.
    if (m_picturesOut)
        Ass_Android_Back::FunRegister();
}

QString Net_WK_UpPat::FunUploadAddress(qint64 userId)
{
    // For user 12 the query reads uid=MTI=&imgexistflag=MQ==.
    return Settings::hostBase(Settings::current().apiHost) + QLatin1String(UploadPath) + QLatin1String("?uid=")
           + base64(QByteArray::number(userId)) + QLatin1String("&imgexistflag=") + base64(QByteArrayLiteral("1"));
}

std::optional<int> Net_WK_UpPat::FunReadPictureReply(const QByteArray &body)
{
    const ReplyEnvelope reply = ReplyEnvelope::fromBody(body, Settings::current().scrambleShift);
    if (reply.status() != ReplyEnvelope::Status::Done)
        return std::nullopt;
    return positiveNumber(reply.text(QStringLiteral("imgid")).trimmed());
}

std::optional<QList<int>> Net_WK_UpPat::FunReadTopicIds(const QString &idText, int count)
{
    const QStringList pieces = idText.split(QLatin1Char(','));
    // Extra ids are ignored, missing or bad ones are not: with count 2, "7, 8,9" gives 7 and 8,
    // while "7,,9" gives nothing because the second piece is empty.
    if (pieces.size() < count)
        return std::nullopt;
    QList<int> ids;
    ids.reserve(count);
    for (int i = 0; i < count; ++i) {
        const std::optional<int> id = positiveNumber(pieces.at(i).trimmed());
        if (!id)
            return std::nullopt;
        ids.append(*id);
    }
    return ids;
}

void Net_WK_UpPat::FunUpPicture()
{
    if (dropped())
        return;
    // With two pictures pending, indexes 0 and 1 are posted and index 2 leads to the envelope.
    // With none pending the envelope goes at once.
    if (int_UpPicture_Num >= V::WK_UnHandlePat_Num) {
        FunUpExamData();
        return;
    }
    QNetworkRequest request{QUrl(FunUploadAddress(Var_Basic::User_Id))};
    // What the endpoint reads, though the body is the raw JPEG.
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    QNetworkReply *reply = Net_Data::network()->post(request, V::WK_UnHandlePat_Picture_Data.value(int_UpPicture_Num));
    m_picture = new BoundedReply(reply, MaxPictureReplyBytes, Settings::current().requestTimeoutMs, this);
    connect(m_picture, &BoundedReply::done, this, &Net_WK_UpPat::FunPictureAnswered);
}

void Net_WK_UpPat::FunPictureAnswered(bool ok, const QByteArray &body)
{
    if (m_over)
        return;
    // The answered reply is let go first, because FunUpPicture below puts the next one into
    // m_picture.
    FunDropReply();
    const std::optional<int> id = ok ? FunReadPictureReply(body) : std::nullopt;
    if (!id) {
        FunPictureFailed();
        return;
    }
    // Stored under the picture's own index before the index moves on, since FunUpExamData pairs
    // ids and strokes by index.
    putAt(arr_Picture_Id, int_UpPicture_Num, QString::number(*id));
    ++int_UpPicture_Num;
    FunUpPicture();
}

void Net_WK_UpPat::FunPictureFailed()
{
    // Lets the failure path run once, so the key is registered once and the callback is called
    // once; m_over also makes FunPictureAnswered ignore a late answer.
    if (std::exchange(m_over, true))
        return;
    FunDropReply();
    // Cleared here so that the destructor does not register the key a second time.
    m_picturesOut = false;
    Ass_Android_Back::FunRegister();
    // This only queues the deletion, so fun_Failure can still be read and called below.
    deleteLater();
    if (!dropped() && fun_Failure)
        fun_Failure();
}

void Net_WK_UpPat::FunDropReply()
{
    // Deferred: this may run from within the picture's own report.
    if (BoundedReply *picture = m_picture) {
        // Cleared before the reply is abandoned, so a nested call finds nothing left to drop.
        m_picture = nullptr;
        picture->abandon();
        picture->deleteLater();
    }
}

void Net_WK_UpPat::FunUpExamData()
{
    // The transport switches the key off and on from here.
    m_picturesOut = false;
    RequestEnvelope envelope(QStringLiteral("user.CT_UplTopic4Undeal"));
    envelope.add(QStringLiteral("uid"), str_User_Session);
    for (int i = 0; i < V::WK_UnHandlePat_Num; ++i) {
        envelope.addGroup(QStringLiteral("item"), {{QStringLiteral("imgid"), arr_Picture_Id.value(i)},
                                                   {QStringLiteral("imgdeal"), V::WK_UnHandlePat_Gestures.value(i)}});
    }
    str_UpData = envelope.toString();
    sendStep([this] { FunAssData(); });
}

void Net_WK_UpPat::FunAssData()
{
    const int count = V::WK_UnHandlePat_Num;
    // Read in full before shared state changes: an unreadable reply leaves the total and the
    // registration batch as they were.
    const std::optional<QList<int>> ids = FunReadTopicIds(xml_Return.text(QStringLiteral("id")), count);
    if (!ids) {
        failUnreadable();
        return;
    }
    V::WK_UnHandlePat_TotalNum += count;
    if (int_Up_Type == 1) {
        // Bounded by both counts: with three pictures sent and WK_HandlePat_Num at 2, entries 0
        // and 1 are filled.
        for (int i = 0; i < V::WK_HandlePat_Num && i < count; ++i) {
            putAt(V::WK_HandlePat_Id, i, ids->at(i));
            putAt(V::WK_HandlePat_Picture_Id, i, arr_Picture_Id.value(i).toInt());
        }
    }
    succeed();
}
