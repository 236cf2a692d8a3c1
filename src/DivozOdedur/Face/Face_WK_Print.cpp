/*
 * Copies the cached questions of one subject into index-aligned arrays, builds a grid of cells
 * from them, and turns the ticked entries into a document through a network request. The arrays
 * are a snapshot: a frame listener compares the cache's page number with the one last taken and
 * appends what has arrived since. Cells capture their index, so code that changes the arrays first
 * takes the cells down and then rebuilds them with FunShowList. The subject on show is shared
 * state in Var_DivozOdedur and must be set before FunFillTab reads it. Network answers come back
 * later and check m_left before touching the screen.
 */
#include "DivozOdedur/Face/Face_WK_Print.h"

#include "DivozOdedur/Face/Face_WK_PrintFileAddress.h"
#include "DivozOdedur/Face/Face_WK_PrintFileAdressList.h"
#include "DivozOdedur/Face/Face_WK_Print_Screening.h"
#include "DivozOdedur/Net/Net_WK_CreatePrintFile.h"
#include "DivozOdedur/Net/Net_WK_PrintFileAdressList.h"
#include "DivozOdedur/Var_DivozOdedur.h"
#include "Platform/Bitmap.h"
#include "Platform/MovieClip.h"
#include "Platform/SymbolLibrary.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Move.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Top.h"
#include "Public/Net/Net_Loader_Picture.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Basic.h"
#include "Public/Var/Var_Net.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {
using V = Var_DivozOdedur;

const QString LoadingPicture = QStringLiteral("加载图片...");
const QString LoadingList = QStringLiteral("加载列表数据...");
// Frames of a cell's "mc_Hook". The tick itself is stored as 1 or 0 in arr_Exam_Choose, so it has
// to be mapped to a frame wherever the hook is set.
constexpr int Ticked = 1;
constexpr int Unticked = 2;
constexpr double ButtonWidth = 480;

// Entries of the cache that every array holds: a count past them is stale.
int cacheCount(const PrintCache &cache)
{
    const qsizetype held = std::min({cache.Exam_Id.size(), qsizetype(cache.Exam_Date.size()),
                                     cache.Exam_Thumbnail.size(), cache.Exam_Picture.size(),
                                     cache.Exam_PictureLoader.size(), qsizetype(cache.Exam_PictureAddress.size())});
    // With Exam_Num 12 and a shortest array of 10 the result is 10; a negative Exam_Num gives 0.
    // Callers can then index all six arrays below the result.
    return int(std::clamp<qsizetype>(cache.Exam_Num, 0, held));
}

// Print_Show_Type may hold a value outside 1 to Count, which means no subject is on show; the
// strips, the filter and the page watch depend on this test.
bool isSubject(int subject)
{
    return subject >= 1 && subject <= WK_Subject::Count;
}
} // namespace

Face_WK_Print::Face_WK_Print(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

double Face_WK_Print::FunGridHeight(int count)
{
    // Adding 1 before halving rounds an odd count up: 3 cells take 2 rows, so the height is 10 + 2
    // * 170 = 350. No cells leave just the top margin of 10.
    const int rows = count <= 0 ? 0 : (count + 1) / 2;
    return GridTop + RowHeight * rows;
}

QPointF Face_WK_Print::FunCellPlace(int index)
{
    // Even indexes go left and odd ones right, and the integer division gives the row: index 3
    // stands at (325, 180).
    return {index % 2 == 0 ? CellLeft : CellRight, GridTop + RowHeight * (index / 2)};
}

QRectF Face_WK_Print::FunThumbnailBox(const QSizeF &size)
{
    // A null thumbnail has no height to divide by; the empty box tells FunShowList to add no
    // picture.
    if (size.width() <= 0 || size.height() <= 0)
        return {};
    // A 200 x 200 thumbnail becomes 160 wide and starts at x = 70. One of 400 x 200 becomes 320
    // wide, which would start at -10, so it is held at 0 and reaches past the cell's 300.
    const double width = size.width() * ThumbnailHeight / size.height();
    return {std::max(0.0, CellWidth / 2 - width / 2), 0, width, ThumbnailHeight};
}

bool Face_WK_Print::FunInRange(const QString &date, const QString &start, const QString &over)
{
    return Face_WK_Print_Screening::FunCompareDate(date, start) >= 0
        && Face_WK_Print_Screening::FunCompareDate(date, over) <= 0;
}

void Face_WK_Print::FunPutFileInFront(int id, const QString &date, int subject, const QString &address)
{
    // A load out now may answer with the list as it stood before this
    // document; one not sent yet asks for the list that holds it.
    if (Var_Net::Net_WK_PrintFileAdressList_Success == LoadState::Loading)
        Net_WK_PrintFileAdressList::FunMadeDuringLoad(id, date, subject, address);
    // Only a loaded list is edited here. While a load is out, the document has just been handed to
    // that load, and inserting it here as well would be a second path for the same entry.
    if (Var_Net::Net_WK_PrintFileAdressList_Success != LoadState::Loaded)
        return;
    // Entries past the count, or past a shorter array, are stale: they go,
    // so that the four arrays stay aligned.
    const int count = int(std::clamp<qsizetype>(V::PrintFile_Num, 0,
                                                std::min({V::PrintFile_Id.size(), qsizetype(V::PrintFile_Date.size()),
                                                          V::PrintFile_Subject.size(),
                                                          qsizetype(V::PrintFile_Address.size())})));
    // The cut must come before the inserts. With a count of 3 and 5 entries held, the last two go,
    // and the new document makes the count 4.
    V::PrintFile_Id = V::PrintFile_Id.mid(0, count);
    V::PrintFile_Date = V::PrintFile_Date.mid(0, count);
    V::PrintFile_Subject = V::PrintFile_Subject.mid(0, count);
    V::PrintFile_Address = V::PrintFile_Address.mid(0, count);
    V::PrintFile_Id.insert(0, id);
    V::PrintFile_Date.insert(0, date);
    V::PrintFile_Subject.insert(0, subject);
    V::PrintFile_Address.insert(0, address);
    V::PrintFile_Num = count + 1;
}

// An unknown subject gives an empty path, so callers must be ready for a tab that is not found.
QString Face_WK_Print::FunTabPart(int subject)
{
    switch (subject) {
    case WK_Subject::Language:
        return QStringLiteral("mc_Explanation.mc_Language");
    case WK_Subject::Math:
        return QStringLiteral("mc_Explanation.mc_Math");
    case WK_Subject::English:
        return QStringLiteral("mc_Explanation.mc_English");
    case WK_Subject::Other:
        return QStringLiteral("mc_Explanation.mc_Other");
    default:
        return {};
    }
}

// The order matters: the symbol is built before its parts are looked up, the arrays are filled
// before the strips and grid read them, and both the confirm button and the window height exist
// before FunShowList, which uses them.
void Face_WK_Print::FunShow()
{
    const double h = Var_Basic::Screen_Show_Height;
    buildScreen(QStringLiteral("wk_Print"));
    FunHoldLeaving();
    FunFillTab();

    // The backdrop, masked to the screen.
    DisplayObject *backMask = part(QStringLiteral("mc_Back.mc_Mask"));
    if (layBackdrop())
        part(QStringLiteral("mc_Back.mc_Show"))->setMask(backMask);
    if (backMask)
        backMask->setHeight(h);

    // The top bar and the confirm button stand in their container, not in
    // "mc_Top", which is the count strip here.
    DisplayObject *container = part(QStringLiteral("mc_ShowContainer"));
    Face_Top *bar = showTopBar({QStringLiteral("打印"), TopBarOptions::BackArrow, QStringLiteral("历史")},
                               [this] { FunLeave(); }, [this] { FunShowHistory(); });
    if (container && bar)
        container->addChild(bar);
    sprite_ConfirmBtn = SymbolLibrary::instance().createAs<MovieClip>(QStringLiteral("public_Btn"));
    // The button goes into the container, or straight onto the screen when the symbol has none.
    if (sprite_ConfirmBtn) {
        (container ? container : static_cast<DisplayObject *>(this))->addChild(sprite_ConfirmBtn);
        // Centred on a width of 640: (640 - 480) / 2 puts the left edge at 80.
        sprite_ConfirmBtn->setPos((640 - ButtonWidth) / 2, h - ConfirmBottom);
        sprite_ConfirmBtn->setMouseChildren(false);
        // The three listeners ignore the button while nothing is ticked, so a press cannot move it
        // off its inert frame.
        sprite_ConfirmBtn->addEventListener(EventType::PressStart, [this](Event &) {
            if (int_HasChoose_Num > 0)
                FunShowConfirm(ConfirmPressed);
        }, this);
        sprite_ConfirmBtn->addEventListener(EventType::PressEnd, [this](Event &) {
            if (int_HasChoose_Num > 0)
                FunShowConfirm(ConfirmUp);
        }, this);
        sprite_ConfirmBtn->addEventListener(EventType::Click, [this](Event &) {
            if (int_HasChoose_Num > 0)
                FunCreateFile();
        }, this);
    }

    // The grid's window reaches down to the confirm button's space.
    if (DisplayObject *frame = window()) {
        // The window ends 150 above the screen's bottom. With a screen height of 1136 and a frame
        // at y = 200 it is 786 high. FunShowList needs this value for the scroll range.
        num_Mask_Height = h - frame->y() - BottomSpace;
        frame->setHeight(num_Mask_Height);
        if (DisplayObject *grid = list())
            grid->setMask(frame);
    }

    if (DisplayObject *layer = part(QStringLiteral("mc_Picture"))) {
        layer->setVisible(false);
        if (DisplayObject *back = layer->childByName(QStringLiteral("mc_Back")))
            back->setHeight(h);
        // A click anywhere on the layer closes the picture, as the back key does while it is open.
        layer->addEventListener(EventType::Click, [this](Event &) { FunClosePicture(); }, this);
    }
    for (int subject = 1; subject <= WK_Subject::Count; ++subject) {
        auto *tab = part<MovieClip>(FunTabPart(subject));
        if (!tab)
            continue;
        tab->setMouseChildren(false);
        // The tab on show keeps its own frame when pressed; the others show the pressed frame
        // until PressEnd.
        tab->addEventListener(EventType::PressStart, [this, tab, subject](Event &) {
            if (subject != V::Print_Show_Type)
                tab->gotoAndStop(TabPressed);
        }, this);
        // The frame is chosen from Print_Show_Type at the time of release, not at the time the
        // listener was made.
        tab->addEventListener(EventType::PressEnd, [this, tab, subject](Event &) {
            tab->gotoAndStop(subject == V::Print_Show_Type ? TabShown : TabOther);
        }, this);
        tab->addEventListener(EventType::Click, [this, subject](Event &) { FunChangeTab(subject); }, this);
    }
    if (DisplayObject *filter = part(QStringLiteral("mc_Explanation.btn_Screening")))
        filter->addEventListener(EventType::Click, [this](Event &) { FunOpenScreening(); }, this);

    FunShowStrips();
    FunShowList();
}

// Can follow FunLeave or be called on its own. After FunLeave the overlay has already been dealt
// with, so it is left alone.
void Face_WK_Print::FunRemove()
{
    if (!m_left)
        FunRemoveLoading();
    // Set before anything is taken down, so that network answers still to come find the screen
    // left and stop.
    m_left = true;
    // Also stops the page watch, which would otherwise rebuild the grid.
    FunRemoveCells();
    Ass_Move::FunTakeDown(move_Show);
    ViewKit::FunTakeDown(sprite_Screening, this);
    ViewKit::FunTakeDown(sprite_FileAddress, this);
    ViewKit::FunTakeDown(sprite_FileList, this);
    if (sprite_ConfirmBtn) {
        sprite_ConfirmBtn->removeEventListeners(this);
        sprite_ConfirmBtn->destroyLater();
        sprite_ConfirmBtn = nullptr;
    }
    if (DisplayObject *view = screen()) {
        // These parts carry listeners registered for this screen in FunShow; they are removed
        // while the symbol can still be searched.
        for (const QString &path : {FunTabPart(1), FunTabPart(2), FunTabPart(3), FunTabPart(4),
                                    QStringLiteral("mc_Explanation.btn_Screening"), QStringLiteral("mc_Picture")}) {
            if (DisplayObject *object = view->findByPath(path))
                object->removeEventListeners(this);
        }
    }
    // The bitmap hangs inside the symbol, so only the pointer is dropped before the symbol is
    // taken down.
    bitmap_Picture = nullptr;
    takeDownScreen();
}

void Face_WK_Print::FunLeave()
{
    // The back key and the top bar both lead here; the flag lets "FunExit" go out once.
    if (m_left)
        return;
    m_left = true;
    FunRemoveLoading();
    dispatchEvent(FaceEvent::FunExit);
}

// Gives the back key its leaving action. It is called again whenever a picture or a face opened on
// top closes, since the key may have had another action meanwhile.
void Face_WK_Print::FunHoldLeaving()
{
    holdBackKey([this] { FunLeave(); });
}

// --- the list ---------------------------------------------------------------

void Face_WK_Print::FunClearList()
{
    int_Exam_Num = 0;
    arr_Exam_Id.clear();
    arr_Exam_Date.clear();
    arr_Exam_Thumbnail.clear();
    arr_Exam_Picture.clear();
    arr_Exam_PictureLoader.clear();
    arr_Exam_PictureAddress.clear();
    arr_Exam_Choose.clear();
    int_HasChoose_Num = 0;
}

// The one place where entries are added, so the seven arrays grow together. The index must be
// below cacheCount, and a new entry starts unticked.
void Face_WK_Print::FunAppend(const PrintCache &cache, int index)
{
    arr_Exam_Id.append(cache.Exam_Id.at(index));
    arr_Exam_Date.append(cache.Exam_Date.at(index));
    arr_Exam_Thumbnail.append(cache.Exam_Thumbnail.at(index));
    arr_Exam_Picture.append(cache.Exam_Picture.at(index));
    arr_Exam_PictureLoader.append(cache.Exam_PictureLoader.at(index));
    arr_Exam_PictureAddress.append(cache.Exam_PictureAddress.at(index));
    arr_Exam_Choose.append(0);
    ++int_Exam_Num;
}

// Records how far the cache has been read. FunCheckPages compares against these values, so this
// must follow every copy from the cache, or entries would be appended twice.
void Face_WK_Print::FunTakeCounts(const PrintCache &cache)
{
    int_Now_Page = cache.LoaderPage;
    int_Exam_AssNum = cacheCount(cache);
    int_LoaderOver = cache.LoaderOver;
}

void Face_WK_Print::FunFillTab()
{
    FunClearList();
    const int subject = V::Print_Show_Type;
    // Without a subject the zero in int_LoaderOver also keeps the page watch off.
    if (!isSubject(subject)) {
        str_StartDate.clear();
        str_OverDate.clear();
        int_TotalNum = 0;
        int_Now_Page = int_Exam_AssNum = int_LoaderOver = 0;
        return;
    }
    const PrintCache &cache = V::FunPrint(subject);
    const int count = cacheCount(cache);
    for (int i = 0; i < count; ++i)
        FunAppend(cache, i);
    // The range goes back to the cache's full range, so refilling a tab drops both an earlier date
    // filter and the ticks.
    str_StartDate = cache.StartDate;
    str_OverDate = cache.OverDate;
    int_TotalNum = cache.TotalNum;
    FunTakeCounts(cache);
}

// --- strips -----------------------------------------------------------------

void Face_WK_Print::FunShowStrips()
{
    // Without a subject the tips replace the explanation strip and the count strip.
    const bool none = !isSubject(V::Print_Show_Type);
    if (DisplayObject *tips = part(QStringLiteral("mc_Tips")))
        tips->setVisible(none);
    for (const QString &path : {QStringLiteral("mc_Explanation"), QStringLiteral("mc_Top")}) {
        if (DisplayObject *strip = part(path))
            strip->setVisible(!none);
    }
    double x = TabLeft;
    for (int subject = 1; subject <= WK_Subject::Count; ++subject) {
        auto *tab = part<MovieClip>(FunTabPart(subject));
        if (!tab)
            continue;
        // Subjects without questions get no tab, and x moves on only for visible ones, so the row
        // has no gaps: with subjects 1 and 3 alone, the tabs stand at 38 and 186.
        const bool shown = V::FunPatTotalNum(subject) > 0;
        tab->setVisible(shown);
        tab->gotoAndStop(subject == V::Print_Show_Type ? TabShown : TabOther);
        if (!shown)
            continue;
        tab->setX(x);
        x += TabStep;
    }
    FunShowDates();
}

void Face_WK_Print::FunShowDates()
{
    Ass_Text::FunAss(part<TextField>(QStringLiteral("mc_Explanation.txt_Start_Date")), str_StartDate);
    Ass_Text::FunAss(part<TextField>(QStringLiteral("mc_Explanation.txt_Over_Date")), str_OverDate);
}

void Face_WK_Print::FunShowNum()
{
    Ass_Text::FunAss(part<TextField>(QStringLiteral("mc_Top.txt_Choose_Num")), QString::number(int_HasChoose_Num));
    // The frame follows the count, so going from one tick to none makes the button inert again.
    FunShowConfirm(int_HasChoose_Num == 0 ? ConfirmInert : ConfirmUp);
}

void Face_WK_Print::FunShowConfirm(int frame)
{
    if (!sprite_ConfirmBtn)
        return;
    // Each frame has its own caption field.
    sprite_ConfirmBtn->gotoAndStop(frame);
    Ass_Text::FunAss(sprite_ConfirmBtn->child<TextField>(QStringLiteral("txt_Name")), QStringLiteral("确  定"));
}

// --- the grid ---------------------------------------------------------------

void Face_WK_Print::FunShowList()
{
    // The grid is rebuilt as a whole; ticks survive because the hooks are set from
    // arr_Exam_Choose, not from the old cells.
    FunRemoveCells();
    DisplayObject *grid = list();
    arr_Exam_Item = QList<QPointer<DisplayObject>>(int_Exam_Num);
    for (int i = 0; i < int_Exam_Num; ++i) {
        DisplayObject *cell = SymbolLibrary::instance().create(QStringLiteral("wk_Print_Item"));
        arr_Exam_Item[i] = cell;
        cell->setPos(FunCellPlace(i));
        const QImage &thumbnail = arr_Exam_Thumbnail.at(i);
        const QRectF box = FunThumbnailBox(thumbnail.size());
        if (DisplayObject *holder = cell->childByName(QStringLiteral("mc_Show")); holder && !box.isEmpty()) {
            auto *picture = new Bitmap(thumbnail);
            // One scale for both directions: a thumbnail 320 high is drawn at 0.5, which gives the
            // width that FunThumbnailBox worked out.
            picture->setScaleXY(box.height() / thumbnail.height());
            picture->setPos(box.topLeft());
            holder->addChild(picture);
        }
        if (auto *hook = cell->child<MovieClip>(QStringLiteral("mc_Hook")))
            hook->gotoAndStop(arr_Exam_Choose.at(i) == 1 ? Ticked : Unticked);
        // The index is captured by value and is right only until the arrays change, which is why
        // the cells are then replaced.
        if (DisplayObject *choose = cell->childByName(QStringLiteral("mc_ChooseBtn")))
            choose->addEventListener(EventType::Click, [this, i](Event &) { FunChoose(i); }, this);
        if (DisplayObject *show = cell->childByName(QStringLiteral("mc_PictureBtn")))
            show->addEventListener(EventType::Click, [this, i](Event &) { FunTapPicture(i); }, this);
        if (grid)
            grid->addChild(cell);
    }

    num_Show_Height = FunGridHeight(int_Exam_Num);
    if (DisplayObject *back = part(QStringLiteral("mc_Show.mc_Back")))
        back->setHeight(num_Show_Height);
    DisplayObject *frame = window();
    // The scroller is made on the first call and kept; later calls stop it, change its limits and
    // start it again, so the scroll position is not reset by a new page.
    if (!move_Show) {
        move_Show = Ass_Move::FunVerticalList(grid, screen(), grid ? grid->pos() : QPointF(),
                                              num_Show_Height, num_Mask_Height, this);
    } else {
        // The grid grows where it stands; only its reach changes.
        move_Show->FunRemoveMove();
        move_Show->num_Move_Start_Y = frame ? frame->y() : move_Show->num_Move_Start_Y;
        move_Show->num_Move_Range = Ass_Move::FunListRange(num_Show_Height, num_Mask_Height);
        move_Show->FunShowMove();
    }
    FunShowNum();
    // FunRemoveCells turned the watch off; it comes back only while the cache says more pages are
    // to come.
    FunWatch(int_LoaderOver == 1 && isSubject(V::Print_Show_Type));
}

void Face_WK_Print::FunRemoveCells()
{
    FunWatch(false);
    ViewKit::FunTakeDownAll(arr_Exam_Item, this);
}

// Puts the grid's top at the window's top. Used when the list is replaced by another one, not when
// a page is appended.
void Face_WK_Print::FunScrollTop()
{
    DisplayObject *grid = list();
    DisplayObject *frame = window();
    if (grid && frame)
        grid->setY(frame->y());
}

void Face_WK_Print::FunWatch(bool on)
{
    // An earlier listener goes first, so repeated calls never leave two running.
    if (m_frameListener) {
        removeEventListener(m_frameListener);
        m_frameListener = 0;
    }
    int_HasWaiting = on ? 1 : 0;
    if (on)
        m_frameListener = addEventListener(EventType::EnterFrame, [this](Event &) { FunCheckPages(); }, this);
}

void Face_WK_Print::FunCheckPages()
{
    // The watch runs only while a valid subject is on show, so the lookup has a subject here.
    const PrintCache &cache = V::FunPrint(V::Print_Show_Type);
    if (cache.LoaderPage <= int_Now_Page)
        return;
    FunRemoveCells();
    // An empty range would be no use as a filter for the new entries, so the tab is filled afresh
    // and takes its range from the cache.
    if (str_StartDate.isEmpty() && str_OverDate.isEmpty()) {
        // The tab was filled before its first page: the list is empty too.
        FunFillTab();
        FunShowDates();
    } else {
        const int count = cacheCount(cache);
        // Starts at the number of cache entries already read, not at int_Exam_Num, which is
        // smaller when a date filter left some out. With 10 read and 20 now held, entries 10 to 19
        // are checked and the earlier ones keep their ticks.
        for (int i = std::min(int_Exam_AssNum, count); i < count; ++i) {
            if (FunInRange(cache.Exam_Date.at(i), str_StartDate, str_OverDate))
                FunAppend(cache, i);
        }
        FunTakeCounts(cache);
    }
    FunShowList();
}

void Face_WK_Print::FunChangeTab(int subject)
{
    if (subject == V::Print_Show_Type || !isSubject(subject))
        return;
    // Cells go before the arrays change, and the subject is set before FunFillTab and
    // FunShowStrips, which read it.
    FunRemoveCells();
    V::Print_Show_Type = subject;
    FunFillTab();
    FunScrollTop();
    FunShowStrips();
    FunShowList();
}

void Face_WK_Print::FunChoose(int index)
{
    if (index < 0 || index >= int_Exam_Num)
        return;
    const bool tick = arr_Exam_Choose.at(index) != 1;
    arr_Exam_Choose[index] = tick ? 1 : 0;
    // Keeps int_HasChoose_Num equal to the number of ones in arr_Exam_Choose; the count strip and
    // the confirm button rely on it.
    int_HasChoose_Num += tick ? 1 : -1;
    // A tick changes no index, so only this cell's hook is updated and the grid is not rebuilt.
    if (DisplayObject *cell = arr_Exam_Item.value(index)) {
        if (auto *hook = cell->child<MovieClip>(QStringLiteral("mc_Hook")))
            hook->gotoAndStop(tick ? Ticked : Unticked);
    }
    FunShowNum();
}

// --- the full picture -------------------------------------------------------

void Face_WK_Print::FunTapPicture(int index)
{
    if (index < 0 || index >= int_Exam_Num)
        return;
    // A picture already loaded opens at once, with no request and no overlay.
    if (arr_Exam_PictureLoader.at(index) == 2) {
        FunShowPicture(arr_Exam_Picture.at(index));
        return;
    }
    FunShowLoading(LoadingPicture);
    // Subject and id are kept because the tab or the list may change before the picture arrives.
    const int subject = V::Print_Show_Type;
    const int id = arr_Exam_Id.at(index);
    // Not owned by the screen: a picture that comes after it was left still
    // goes into the cache.
    auto loader = std::make_shared<QPointer<Net_Loader_Picture>>();
    const QPointer<Face_WK_Print> self(this);
    *loader = new Net_Loader_Picture(
        arr_Exam_PictureAddress.at(index),
        [self, loader, subject, id, index] {
            Net_Loader_Picture *done = *loader;
            if (!done)
                return;
            // Copied out before the loader is released; QImage shares its pixels by reference
            // count, so the copy stays valid.
            const QImage picture = done->bitmap_Picture;
            done->deleteLater();
            PrintCache &cache = V::FunPrint(subject);
            // Looked up by id, since a filtered list and the cache number the same question
            // differently.
            const qsizetype at = cache.Exam_Id.indexOf(id);
            if (at >= 0 && at < cacheCount(cache)) {
                cache.Exam_Picture[at] = picture;
                cache.Exam_PictureLoader[at] = 2;
            }
            if (!self || self->m_left)
                return;
            self->FunRemoveLoading();
            // The list may have been rebuilt meanwhile; the id finds the entry.
            const qsizetype mine = index < self->int_Exam_Num && self->arr_Exam_Id.at(index) == id
                ? index : self->arr_Exam_Id.indexOf(id);
            if (mine >= 0 && mine < self->int_Exam_Num) {
                self->arr_Exam_Picture[mine] = picture;
                self->arr_Exam_PictureLoader[mine] = 2;
            }
            self->FunShowPicture(picture);
        },
        [self, loader] {
            if (Net_Loader_Picture *done = *loader)
                done->deleteLater();
            // The entry's state is left unchanged on failure, so another tap starts a new load.
            if (self && !self->m_left)
                self->FunRemoveLoading();
        });
}

void Face_WK_Print::FunShowPicture(const QImage &picture)
{
    DisplayObject *layer = part(QStringLiteral("mc_Picture"));
    DisplayObject *holder = layer ? layer->childByName(QStringLiteral("mc_Show")) : nullptr;
    if (!holder || picture.isNull())
        return;
    // Removes a picture still open. It must come first, because it also hides the layer and hands
    // the back key to leaving, both of which are set again below.
    FunClosePicture();
    auto *shown = new Bitmap(picture);
    // Scaled to 600 wide and centred in height: a 1200 x 800 picture is drawn at 0.5, and on a
    // screen 1136 high it stands at y = 368.
    const double scale = PictureWidth / picture.width();
    shown->setScaleXY(scale);
    shown->setPos(PictureLeft, (Var_Basic::Screen_Show_Height - picture.height() * scale) / 2);
    holder->addChild(shown);
    bitmap_Picture = shown;
    layer->setVisible(true);
    holdBackKey([this] { FunClosePicture(); });
}

void Face_WK_Print::FunClosePicture()
{
    if (DisplayObject *layer = part(QStringLiteral("mc_Picture")))
        layer->setVisible(false);
    // With no picture open the back key is left as it is.
    if (!bitmap_Picture)
        return;
    bitmap_Picture->destroyLater();
    bitmap_Picture = nullptr;
    FunHoldLeaving();
}

// --- the date filter --------------------------------------------------------

void Face_WK_Print::FunOpenScreening()
{
    // One filter at a time, and none without a subject.
    if (sprite_Screening || !isSubject(V::Print_Show_Type))
        return;
    const PrintCache &cache = V::FunPrint(V::Print_Show_Type);
    sprite_Screening = new Face_WK_Print_Screening;
    addChild(sprite_Screening);
    sprite_Screening->addEventListener(FaceEvent::FunExit, [this](Event &) { FunScreeningOver(); }, this);
    // Passes the range now shown and the cache's full range. The listener is already in place when
    // the filter opens.
    sprite_Screening->FunShow({str_StartDate, str_OverDate, int_TotalNum, cache.StartDate, cache.OverDate});
}

void Face_WK_Print::FunScreeningOver()
{
    if (!sprite_Screening)
        return;
    // The dates are read before the filter is taken down, as they live in it.
    const QString start = sprite_Screening->str_StartDate;
    const QString over = sprite_Screening->str_OverDate;
    ViewKit::FunTakeDown(sprite_Screening, this);
    FunHoldLeaving();
    // An unchanged range keeps the list as it is, ticks and scroll position included.
    if (start == str_StartDate && over == str_OverDate)
        return;
    FunRemoveCells();
    FunClearList();
    str_StartDate = start;
    str_OverDate = over;
    const PrintCache &cache = V::FunPrint(V::Print_Show_Type);
    const int count = cacheCount(cache);
    // Filters the whole cache, not the list on show, so widening the range brings entries back.
    for (int i = 0; i < count; ++i) {
        if (FunInRange(cache.Exam_Date.at(i), str_StartDate, str_OverDate))
            FunAppend(cache, i);
    }
    // Entries outside the range count as read too; the page watch then looks only at later ones.
    FunTakeCounts(cache);
    FunScrollTop();
    FunShowList();
    FunShowDates();
}

// --- the document and the history --------------------------------------------

void Face_WK_Print::FunCreateFile()
{
    // The ids keep the order of the list, not the order in which they were ticked.
    QList<int> ids;
    for (int i = 0; i < int_Exam_Num; ++i) {
        if (arr_Exam_Choose.at(i) == 1)
            ids.append(arr_Exam_Id.at(i));
    }
    if (ids.isEmpty())
        return;
    FunShowLoading(LoadingPicture);
    // A shared holder lets the success callback reach the request, which is assigned only after
    // both callbacks are built.
    auto request = std::make_shared<QPointer<Net_WK_CreatePrintFile>>();
    const QPointer<Face_WK_Print> self(this);
    *request = new Net_WK_CreatePrintFile(
        ids,
        [self, request] {
            Net_WK_CreatePrintFile *made = *request;
            if (!self || self->m_left)
                return;
            self->FunRemoveLoading();
            if (!made)
                return;
            self->FunCreateFileOver(made->int_CreateFile_Id, made->str_CreateFile_Date,
                                    made->str_CreateFile_Address);
        },
        [self] {
            if (self && !self->m_left)
                self->FunRemoveLoading();
        });
}

void Face_WK_Print::FunCreateFileOver(int id, const QString &date, const QString &address)
{
    int_CreateFile_Id = id;
    str_CreateFile_Date = date;
    str_CreateFile_Address = address;
    FunPutFileInFront(id, date, V::Print_Show_Type, address);
    // An address face from an earlier document is taken down before the pointer is reused.
    ViewKit::FunTakeDown(sprite_FileAddress, this);
    sprite_FileAddress = new Face_WK_PrintFileAddress;
    addChild(sprite_FileAddress);
    sprite_FileAddress->addEventListener(FaceEvent::FunExit, [this](Event &) {
        ViewKit::FunTakeDown(sprite_FileAddress, this);
        FunHoldLeaving();
    }, this);
    sprite_FileAddress->FunShow(address);
}

void Face_WK_Print::FunShowHistory()
{
    FunShowLoading(LoadingList);
    const QPointer<Face_WK_Print> self(this);
    new Net_WK_PrintFileAdressList(
        [self] {
            if (!self || self->m_left)
                return;
            self->FunRemoveLoading();
            // Replaces a history face that is still open, so two quick requests do not stack two
            // of them.
            ViewKit::FunTakeDown(self->sprite_FileList, self);
            self->sprite_FileList = new Face_WK_PrintFileAdressList;
            self->addChild(self->sprite_FileList);
            self->sprite_FileList->addEventListener(FaceEvent::FunExit, [raw = self.data()](Event &) {
                ViewKit::FunTakeDown(raw->sprite_FileList, raw);
                raw->FunHoldLeaving();
            }, self);
            self->sprite_FileList->FunShow();
        },
        [self] {
            if (self && !self->m_left)
                self->FunRemoveLoading();
        });
}

// The flag notes that the overlay was put up by this screen, so the matching removal knows it may
// take it down.
void Face_WK_Print::FunShowLoading(const QString &caption)
{
    m_loadingShown = true;
    Show_Loading::FunShow(caption);
}

void Face_WK_Print::FunRemoveLoading()
{
    // Reads and clears the flag in one step: a second call does nothing, and an overlay shown by
    // other code is not removed.
    if (!std::exchange(m_loadingShown, false))
        return;
    Show_Loading::FunRemove();
}
