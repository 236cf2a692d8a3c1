/*
 * Sends one listening result to the server and calls the leave callback once that is settled.
 * FunUpData stores the record and puts its own callbacks in it, FunSend raises the loading overlay
 * and starts the upload, and FunUploaded takes the answer. Success leaves; failure opens a tip
 * whose first button sends the stored record again. FunTakeDown ends all this for good, without
 * leaving.
 */
#include "LanguageListen/Face/ListenOverUpload.h"

#include "LanguageListen/Net/ListenResultUpload.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Show/Show_Loading.h"

namespace {

constexpr int RetryButton = 0;

} // namespace

ListenOverUpload::ListenOverUpload(DisplayObject *host, std::function<void()> leave,
                                   std::function<void()> tipsClosed)
    : m_host(host), m_leave(std::move(leave)), m_tipsClosed(std::move(tipsClosed))
{
}

void ListenOverUpload::FunUpData(int enterType, const ListenUpData &data)
{
    if (m_uploading || m_takenDown)
        return;
    m_enterType = enterType;
    obj_UpData = data;
    const QPointer<DisplayObject> host = m_host;
    // The host is held weakly, so an answer that comes after its deletion returns before touching
    // this object.
    obj_UpData.funsuccess = [host, this] {
        if (host)
            FunUploaded(true);
    };
    obj_UpData.funfailure = [host, this] {
        if (host)
            FunUploaded(false);
    };
    FunSend();
}

void ListenOverUpload::FunSend()
{
    Show_Loading::FunShow(QString::fromUtf8(UploadCaption));
    // Set before the start, since FunUploaded ignores any answer while the flag is false.
    m_uploading = true;
    // When no upload starts, no answer is awaited, so the screen is left without a tip.
    if (!ListenResultUpload::start(m_enterType, obj_UpData)) {
        m_uploading = false;
        Show_Loading::FunRemove();
        m_leave();
    }
}

void ListenOverUpload::FunUploaded(bool ok)
{
    if (!m_uploading)
        return;
    m_uploading = false;
    Show_Loading::FunRemove();
    if (m_takenDown)
        return;
    if (ok)
        m_leave();
    else
        FunShowUploadTips();
}

void ListenOverUpload::FunShowUploadTips()
{
    if (sprite_Tips || !m_host)
        return;
    sprite_Tips = ViewKit::FunOpenTips(
        m_host, {QString::fromUtf8(UploadFailedTips), 2, {QStringLiteral("重  试"), QStringLiteral("离  开")}},
        [this] {
            // Read before FunCloseTips takes the tip down; a missing tip counts as leaving.
            const bool retry = sprite_Tips && sprite_Tips->int_Choose_Btn == RetryButton;
            FunCloseTips();
            if (!retry) {
                m_leave();
                return;
            }
            // The same record again: its writes change nothing more.
            FunSend();
        },
        [this] {
            // The back key on the tip leaves.
            FunCloseTips();
            m_leave();
        });
}

void ListenOverUpload::FunCloseTips()
{
    if (!sprite_Tips)
        return;
    ViewKit::FunTakeDown(sprite_Tips, m_host.data());
    if (!m_takenDown && m_tipsClosed)
        m_tipsClosed();
}

void ListenOverUpload::FunTakeDown()
{
    if (m_takenDown)
        return;
    // Set before FunCloseTips, which then skips the m_tipsClosed callback.
    m_takenDown = true;
    FunCloseTips();
    if (m_uploading) {
        // Taken down mid-upload: the upload still ends, the overlay goes now.
        m_uploading = false;
        Show_Loading::FunRemove();
    }
}
