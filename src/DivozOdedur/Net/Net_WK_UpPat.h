#pragma once

#include "Public/Net/ApiRequest.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <optional>

class BoundedReply;

// Uploads the pending pictures of the capture run: one POST of each
// picture's JPEG to the picture endpoint, one at a time in pending order,
// then user.CT_UplTopic4Undeal naming every stored picture with its strokes.
// Exactly one callback runs (none when the transport meets a sign-in
// elsewhere). Only a completed upload raises the undealt total, and for
// type 1 fills the registration batch's question and picture ids; the
// pending pictures are never touched, so a failed upload can be sent again.
//
// A picture POST fails on an I/O error, an HTTP error, a reply past
// MaxPictureReplyBytes, no answer within the request time-out (settings), or
// a reply that is not success 1 with a numeric imgid; the pictures after it
// are not sent. A CT_UplTopic4Undeal reply fails when its id names fewer
// questions than there are pictures.
class Net_WK_UpPat : public ApiRequest
{
    Q_OBJECT
public:
    static constexpr const char *UploadPath = "/qelvx_v2/api4swf_v4/cg_uploadimgpyp.php";
    // An answer carries one id; a few kilobytes are plenty.
    static constexpr qint64 MaxPictureReplyBytes = 16 * 1024;

    Net_WK_UpPat(int upType, Callback success, Callback failure, QObject *context = nullptr);
    ~Net_WK_UpPat() override;

    int int_Up_Type = 0;
    QString str_User_Session;
    // The picture being sent, which is also the number already stored.
    int int_UpPicture_Num = 0;
    QStringList arr_Picture_Id;

    // The picture endpoint's address for that user: both values the
    // Base64 text of their UTF-8, unencoded in the query.
    static QString FunUploadAddress(qint64 userId);
    // The picture id of a picture reply as it came off the wire; nothing for
    // a reply that is not success 1 with a positive whole imgid.
    static std::optional<int> FunReadPictureReply(const QByteArray &body);
    // The first `count` question ids of a reply's id text; nothing when it
    // names fewer, or one of them is not a positive whole number.
    static std::optional<QList<int>> FunReadTopicIds(const QString &idText, int count);

private:
    void FunUpPicture();
    void FunPictureAnswered(bool ok, const QByteArray &body);
    void FunPictureFailed();
    void FunUpExamData();
    void FunAssData();
    void FunDropReply();

    QPointer<BoundedReply> m_picture;
    bool m_over = false;
    bool m_picturesOut = true; // the key is ours to switch on again
};
