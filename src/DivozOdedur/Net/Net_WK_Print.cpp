/*
 * Fetches one page of a subject's print list, tries its thumbnails in turn, and only then merges
 * the page into the shared cache. FunAssData fills this object's own arrays, and
 * FunLoaderThumbnail and FunThumbnailDone alternate until int_Loader_Num reaches int_Exam_Num.
 * FunTakeIn then checks that the cache still waits for this page and appends to it. Page number
 * and generation are read at construction, and the cache is not written before FunTakeIn, so
 * ending early leaves it without half a page.
 */
#include "DivozOdedur/Net/Net_WK_Print.h"

#include "DivozOdedur/Var_DivozOdedur.h"
#include "Public/Net/Net_Loader_Picture.h"
#include "Public/Net/RequestEnvelope.h"
#include "Public/Var/Var_Net.h"

#include <QTimer>

#include <utility>

namespace {

using V = Var_DivozOdedur;

// An over-long address becomes empty rather than cut, since a shortened one would no longer name
// the same resource.
QString address(const QDomElement &item, const QString &name)
{
    const QString text = ReplyEnvelope::textOf(item, name);
    return text.size() > Net_WK_Print::MaxAddressChars ? QString() : text;
}

} // namespace

Net_WK_Print::Net_WK_Print(int subject, Callback success, Callback failure, QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
    , int_Subject(subject)
    , int_Page(V::FunPrint(subject).LoaderPage)
    , m_generation(Var_Net::Net_Generation)
{
    // The failure goes through a zero timer so that the callback runs from the event loop, after
    // the constructor has returned. With this object as the timer's context, destroying it cancels
    // the call.
    if (subject < 1 || subject > WK_Subject::Count) {
        // No cache to fill: nothing is asked for.
        QTimer::singleShot(0, this, [this] {
            if (!dropped())
                failAs(NetFailure::Unreadable);
        });
        return;
    }
    str_UpData = RequestEnvelope(QStringLiteral("user.CT_GetPrintTopics"))
                     .add(QStringLiteral("uid"), Var_Basic::User_Session)
                     .add(QStringLiteral("course"), subject)
                     .add(QStringLiteral("page"), int_Page)
                     .toString();
    sendStep([this] {
        FunAssData();
        // The thumbnails come after the exchange has ended.
        holdAfterExchange();
        FunLoaderThumbnail();
    });
}

// FunTakeIn asks this again, because the generation can change while the thumbnails load.
bool Net_WK_Print::stale() const
{
    return m_generation != Var_Net::Net_Generation;
}

void Net_WK_Print::FunAssData()
{
    m_startDate = xml_Return.text(QStringLiteral("mindt")).left(MaxDateChars);
    m_overDate = xml_Return.text(QStringLiteral("maxdt")).left(MaxDateChars);
    m_totalNum = xml_Return.number(QStringLiteral("totalcnt"));
    m_nextPage = xml_Return.number(QStringLiteral("nextpagebln")) == 1 ? 1 : 0;
    arr_Exam_Id.clear();
    arr_Exam_Date.clear();
    arr_Exam_Thumbnail_Address.clear();
    arr_Exam_Picture_Address.clear();
    arr_Exam_Thumbnail_Loader.clear();
    arr_Exam_Thumbnail.clear();
    const QList<QDomElement> items = xml_Return.items();
    for (const QDomElement &item : items) {
        if (arr_Exam_Id.size() >= MaxItems)
            break;
        arr_Exam_Id.append(ReplyEnvelope::numberOf(item, QStringLiteral("topicid")));
        arr_Exam_Date.append(ReplyEnvelope::textOf(item, QStringLiteral("dt")).left(MaxDateChars));
        arr_Exam_Thumbnail_Address.append(address(item, QStringLiteral("thumbnailpath")));
        arr_Exam_Picture_Address.append(address(item, QStringLiteral("path")));
        arr_Exam_Thumbnail_Loader.append(ThumbnailNotTried);
        arr_Exam_Thumbnail.append(QImage());
    }
    int_Exam_Num = int(arr_Exam_Id.size());
    int_Loader_Num = 0;
}

void Net_WK_Print::FunLoaderThumbnail()
{
    if (int_Loader_Num >= int_Exam_Num) {
        FunTakeIn();
        return;
    }
    // The loader never answers inside its constructor, so m_loader is set by
    // the time a callback reads it; an address that is none fails at once.
    m_loader = new Net_Loader_Picture(
        arr_Exam_Thumbnail_Address.at(int_Loader_Num),
        [this] {
            if (!dropped())
                FunThumbnailDone(true);
        },
        [this] {
            if (!dropped())
                FunThumbnailDone(false);
        },
        this);
}

// A failed thumbnail is only marked, and the page goes on with the next one. The picture is stored
// and the index raised before FunLoaderThumbnail, which may set m_loader anew.
void Net_WK_Print::FunThumbnailDone(bool loaded)
{
    if (loaded)
        arr_Exam_Thumbnail[int_Loader_Num] = m_loader->bitmap_Picture;
    arr_Exam_Thumbnail_Loader[int_Loader_Num] = loaded ? ThumbnailLoaded : ThumbnailFailed;
    m_loader->deleteLater();
    m_loader = nullptr;
    ++int_Loader_Num;
    FunLoaderThumbnail();
}

void Net_WK_Print::FunTakeIn()
{
    // A new sign-in reset the caches while the thumbnails loaded, or the
    // page went in by another way: taking it now would mix it in twice.
    PrintCache &cache = V::FunPrint(int_Subject);
    // If this request read page 3 and another took page 3 in first, LoaderPage is already 4; 4 !=
    // 3, so this copy is dropped.
    if (stale() || cache.LoaderPage != int_Page) {
        dropStale();
        return;
    }
    for (int i = 0; i < int_Exam_Num; ++i) {
        if (arr_Exam_Thumbnail_Loader.at(i) != ThumbnailLoaded)
            continue;
        // Exam_Num, not the list size, marks the end of the valid items. After a reset that left 5
        // old slots, the first item overwrites slot 0 and Exam_Num becomes 1; a list grows only
        // when at lies past its end.
        const int at = cache.Exam_Num;
        // The arrays are overwritten from index 0 after a reset, not emptied.
        auto put = [at](auto &list, const auto &value) {
            if (list.size() <= at)
                list.resize(at + 1);
            list[at] = value;
        };
        put(cache.Exam_Id, arr_Exam_Id.at(i));
        put(cache.Exam_Date, arr_Exam_Date.at(i));
        put(cache.Exam_Thumbnail, arr_Exam_Thumbnail.at(i));
        put(cache.Exam_Picture, QImage());
        put(cache.Exam_PictureLoader, 0);
        put(cache.Exam_PictureAddress, arr_Exam_Picture_Address.at(i));
        cache.Exam_Num = at + 1;
    }
    cache.StartDate = m_startDate;
    cache.OverDate = m_overDate;
    cache.TotalNum = m_totalNum;
    cache.LoaderOver = m_nextPage;
    // Rises by one even if no thumbnail loaded, so the next request asks for the following page.
    // It is set before succeed(), so a callback that starts that request reads the new number.
    cache.LoaderPage = int_Page + 1;
    succeed();
}
