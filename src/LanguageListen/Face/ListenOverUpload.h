#pragma once

#include "LanguageListen/ListenUpData.h"

#include <QPointer>

#include <functional>

class DisplayObject;
class Face_Tips;

// The upload of a run's result record from the screen that closes the run:
// under the overlay, to the upload of the run's origin. Once that has
// answered the screen leaves; a failed upload asks whether to send the same
// record again, and leaving the tip leaves the screen.
//
// It is a member of its host screen: the answers of an upload still out
// check the host before they reach it.
class ListenOverUpload
{
public:
    static constexpr const char *UploadCaption = "上传答题信息...";
    static constexpr const char *UploadFailedTips = "答题结果上传失败，是否重新上传？";

    // The tip is laid over host. leave dispatches the host's "FunExit";
    // tipsClosed hands the back key back to the host once the tip is down.
    ListenOverUpload(DisplayObject *host, std::function<void()> leave, std::function<void()> tipsClosed);

    // Sends data to the upload of the origin enterType; without an upload
    // there it leaves at once.
    void FunUpData(int enterType, const ListenUpData &data);
    bool isUploading() const { return m_uploading; }
    // The host goes: the tip and the overlay go now, a later answer does
    // nothing.
    void FunTakeDown();

    QPointer<Face_Tips> sprite_Tips;

private:
    // Without an upload for the origin it leaves at once.
    void FunSend();
    void FunUploaded(bool ok);
    void FunShowUploadTips();
    void FunCloseTips();

    QPointer<DisplayObject> m_host;
    std::function<void()> m_leave;
    std::function<void()> m_tipsClosed;
    int m_enterType = 0;
    ListenUpData obj_UpData;
    bool m_uploading = false;
    bool m_takenDown = false;
};
