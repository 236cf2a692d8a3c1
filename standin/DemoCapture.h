#pragma once

#include "standin/StandInReply.h"

#include <QByteArray>
#include <QString>

class DemoBook;

// Question capture on the service's side: the picture endpoint, which takes
// one JPEG per POST and answers its picture id, and user.CT_UplTopic4Undeal,
// which makes one undealt question of each stored picture it names.
class DemoCapture
{
public:
    static QString picturePath(); // "/qelvx_v2/api4swf_v4/cg_uploadimgpyp.php"
    static QString undealTag();   // "user.CT_UplTopic4Undeal"
    // A photograph of one question is well under this.
    static constexpr qsizetype MaxPictureBytes = 8 * 1024 * 1024;

    // A picture POST as it arrived: uid the Base64 text of a decimal user id,
    // imgexistflag the Base64 text of "1", the body a JPEG that decodes.
    struct Picture
    {
        bool ok = false;
        QString problem; // why not ok
        qint64 userId = 0;
    };
    static Picture read(const QByteArray &rawQuery, const QByteArray &body);
    // The reply to a picture that read() took, stored under `imgId`.
    static StandInReply stored(int imgId);

    // The reply to user.CT_UplTopic4Undeal of the account (-1 without a
    // session): every item's imgid must name a picture the book keeps, and
    // no more than DemoBook::MaxUploads may wait, else nothing is made; the
    // new question ids, in item order, as `id`.
    static StandInReply undeal(DemoBook &book, const QString &requestXml, int account);
};
