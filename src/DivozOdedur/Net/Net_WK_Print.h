#pragma once

#include "Public/Net/ApiRequest.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

class Net_Loader_Picture;

// user.CT_GetPrintTopics: the next page of one subject's print cache. The
// page's thumbnails load one after another; once each has been tried, the
// items whose thumbnail loaded, the dates, the total, the more-pages flag
// and the page count go into the cache in one step, and success runs. A
// failed request leaves the cache as it was. A reply that answers an
// earlier sign-in, or a page the cache has taken in meanwhile, is not taken
// in and fails. Neither callback runs inside the constructor.
class Net_WK_Print : public ApiRequest
{
    Q_OBJECT
public:
    Net_WK_Print(int subject, Callback success, Callback failure, QObject *context = nullptr);

    // A page holds at most MaxItems items; the rest of a larger one is left
    // out. Longer dates are cut; a longer address is none.
    static constexpr int MaxItems = 200;
    static constexpr int MaxDateChars = 32;
    static constexpr int MaxAddressChars = 2048;

    // Thumbnail states.
    enum : int { ThumbnailNotTried = 0, ThumbnailFailed = 1, ThumbnailLoaded = 2 };

    // The page in flight, indexed alike, valid below int_Exam_Num.
    int int_Subject = 0;
    int int_Page = 0;
    int int_Exam_Num = 0;
    QList<int> arr_Exam_Id;
    QStringList arr_Exam_Date;
    QStringList arr_Exam_Thumbnail_Address;
    QStringList arr_Exam_Picture_Address;
    QList<int> arr_Exam_Thumbnail_Loader;
    QList<QImage> arr_Exam_Thumbnail;
    int int_Loader_Num = 0;

protected:
    bool stale() const override;

private:
    void FunAssData();
    // Loads the thumbnail of item int_Loader_Num, or takes the page in after the last.
    void FunLoaderThumbnail();
    void FunThumbnailDone(bool loaded);
    void FunTakeIn();

    Net_Loader_Picture *m_loader = nullptr;
    int m_generation = 0;
    QString m_startDate;
    QString m_overDate;
    int m_totalNum = 0;
    int m_nextPage = 0;
};
