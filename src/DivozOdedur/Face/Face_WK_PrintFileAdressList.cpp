/*
 * Builds one row for each stored document and turns touches on a row into a copy or a removal.
 * FunRowPress notes the row's index and starts a timer; if the timer runs out before the release,
 * the delete panel opens, otherwise FunRowTap copies. The rows hold bare indexes into the shared
 * PrintFile_ arrays, so a change to those arrays has to be followed by FunShowList, which draws
 * the rows afresh. A removal runs from the panel through FunDeleteFile to the server and comes
 * back to FunRemoveFile.
 */
#include "DivozOdedur/Face/Face_WK_PrintFileAdressList.h"

#include "DivozOdedur/Net/Net_WK_DeletePrintFile.h"
#include "DivozOdedur/Var_DivozOdedur.h"
#include "Platform/Clipboard.h"
#include "Platform/Clock.h"
#include "Platform/MovieClip.h"
#include "Platform/SymbolLibrary.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Move.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Platform/Stage.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/Var_Basic.h"

#include <algorithm>

namespace {

using V = Var_DivozOdedur;

constexpr int Normal = 1;
constexpr int Pressed = 2;
constexpr int NoticeStart = 2;

} // namespace

Face_WK_PrintFileAdressList::Face_WK_PrintFileAdressList(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

QStringList Face_WK_PrintFileAdressList::FunDateLines(const QString &date)
{
    // "2024-03-05 14:20" gives "2024-03-05" and "14:20"; later blanks stay in the second line.
    const qsizetype blank = date.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return {date, QString()};
    return {date.left(blank), date.mid(blank + 1)};
}

void Face_WK_PrintFileAdressList::FunRemoveFile(int index)
{
    // Also takes the -1 that indexOf gives when the document is no longer in the history: nothing
    // is removed then.
    if (index < 0 || index >= V::PrintFile_Id.size())
        return;
    V::PrintFile_Id.removeAt(index);
    // The ids decide whether a document exists. The other arrays may be shorter, so each is
    // checked against its own size before its entry goes.
    if (index < V::PrintFile_Date.size())
        V::PrintFile_Date.removeAt(index);
    if (index < V::PrintFile_Subject.size())
        V::PrintFile_Subject.removeAt(index);
    if (index < V::PrintFile_Address.size())
        V::PrintFile_Address.removeAt(index);
    // Taken from the ids instead of counted down, so a count that had drifted from the arrays is
    // put right here.
    V::PrintFile_Num = int(V::PrintFile_Id.size());
}

void Face_WK_PrintFileAdressList::FunShow()
{
    FunRemove();
    const double height = Var_Basic::Screen_Show_Height;
    sprite_List = buildScreen(QStringLiteral("wk_PrintFileAdressList"));
    layFormBackdrop();
    if (auto *notice = part<MovieClip>(QStringLiteral("mc_Tips"))) {
        // Its origin sits on the screen's lower edge and it rests on frame 1 until a copy plays
        // it. With the mouse off it cannot take touches meant for the rows.
        notice->setY(height);
        notice->gotoAndStop(1);
        notice->setMouseEnabled(false);
    }
    if (DisplayObject *clip = list())
        clip->setMask(window());
    FunRegisterExitKey();
    showTopBar({QStringLiteral("历史文件列表"), TopBarOptions::BackArrow, QString()}, [this] { FunExit(); });
    FunShowList();
}

void Face_WK_PrintFileAdressList::FunRemove()
{
    if (!sprite_List)
        return;
    // The pending press ends first, so its timer cannot open a delete panel on a screen that is
    // going away.
    FunRelease();
    FunRemoveDeleteTips();
    ViewKit::FunTakeDown(sprite_Tips, this);
    FunRemoveList();
    if (auto *notice = part<MovieClip>(QStringLiteral("mc_Tips")))
        notice->stop();
    takeDownScreen();
    sprite_List = nullptr;
}

void Face_WK_PrintFileAdressList::FunRegisterExitKey()
{
    holdBackKey([this] { FunExit(); });
}

void Face_WK_PrintFileAdressList::FunExit()
{
    dispatchEvent(FaceEvent::FunExit);
}

// --- the list ---------------------------------------------------------------------

void Face_WK_PrintFileAdressList::FunShowList()
{
    // Starting from an empty list lets a redraw after a removal replace the rows instead of adding
    // a second set.
    FunRemoveList();
    DisplayObject *clip = list();
    DisplayObject *frame = window();
    if (!clip || !frame)
        return;
    const double height = Var_Basic::Screen_Show_Height;
    SymbolLibrary &library = SymbolLibrary::instance();
    // A count beyond the arrays shows only the documents they hold.
    const int count = std::max(0, std::min<int>(V::PrintFile_Num, int(V::PrintFile_Id.size())));
    for (int i = 0; i < count; ++i) {
        auto *row = qobject_cast<MovieClip *>(library.create(QStringLiteral("wk_PrintFileAdressList_Item")));
        if (!row)
            continue;
        row->setX(0);
        // Placed by index, not by the rows made so far: index 3 lies at 393 even if an earlier row
        // could not be created.
        row->setY(RowHeight * i);
        row->gotoAndStop(Normal);
        // The row itself receives the touches, not the text fields in it.
        row->setMouseChildren(false);
        clip->addChild(row);
        arr_Address_Item.append(row);
        // value() gives an empty text where this array is shorter than the ids; at() would be out
        // of range.
        Ass_Text::FunAss(row->child<TextField>(QStringLiteral("txt_Address")), V::PrintFile_Address.value(i));
        Ass_Text::FunAss(row->child<TextField>(QStringLiteral("txt_Subject")),
                         WK_Subject::name(V::PrintFile_Subject.value(i)));
        Ass_Text::FunAss(row->child<TextField>(QStringLiteral("txt_Date")),
                         FunDateLines(V::PrintFile_Date.value(i)).join(QLatin1Char('\n')));
        row->addEventListener(EventType::PressStart, [row](Event &) { row->gotoAndStop(Pressed); }, this);
        row->addEventListener(EventType::PressEnd, [row](Event &) { row->gotoAndStop(Normal); }, this);
        // The index is captured by value and names the right document as long as the arrays stay
        // as they were when the row was made.
        row->addEventListener(EventType::PointerDown, [this, i](Event &) { FunRowPress(i); }, this);
        row->addEventListener(EventType::Click, [this, i](Event &) { FunRowTap(i); }, this);
    }
    num_Show_Height = RowHeight * count;
    // The window runs from its own top to the bottom of the screen: height 1000 and top 80 give
    // 920. A top below the screen gives 0, not a negative height.
    num_Mask_Height = std::max(0.0, height - frame->y());
    frame->setHeight(num_Mask_Height);
    if (DisplayObject *back = part(QStringLiteral("mc_Show.mc_Back")))
        back->setHeight(num_Show_Height);
    // The present place goes in with the new heights: after a removal the content is 131 shorter,
    // and the old place may lie past its end.
    clip->setY(Ass_Move::FunListPlace(clip->y(), frame->y(), num_Show_Height, num_Mask_Height));
    move_Detail = Ass_Move::FunVerticalList(clip, sprite_List, QPointF(clip->x(), frame->y()), num_Show_Height,
                                            num_Mask_Height, this);
}

void Face_WK_PrintFileAdressList::FunRemoveList()
{
    FunRelease();
    ViewKit::FunTakeDownAll(arr_Address_Item, this);
    Ass_Move::FunTakeDown(move_Detail);
}

// --- tap and long press -------------------------------------------------------------

void Face_WK_PrintFileAdressList::FunRowPress(int index)
{
    // Cleared at the start of a press, so the tap after a long press copies again.
    m_longPressed = false;
    int_DeleteNum = index;
    // Made once and started again for later presses. Its handler reads int_DeleteNum when it
    // fires, so one connection serves whichever row was pressed last.
    if (!timer_MouseDown) {
        timer_MouseDown = new ClockTimer(LongPressMs, true, this);
        connect(timer_MouseDown, &ClockTimer::timeout, this, [this] {
            m_longPressed = true;
            FunRelease();
            FunShowDeleteTips(int_DeleteNum);
        });
    }
    timer_MouseDown->start();
    // Only the release ends a long press, wherever it happens; moving the
    // finger off the row does not.
    if (!m_releaseSource && stage()) {
        m_releaseSource = stage()->root();
        m_releaseListener = m_releaseSource->addEventListener(EventType::PointerUp, [this](Event &) { FunRelease(); }, this);
    }
}

void Face_WK_PrintFileAdressList::FunRelease()
{
    if (timer_MouseDown)
        timer_MouseDown->stop();
    // Callable with no press pending: both the source and the listener number must be set before
    // anything is removed, and both are cleared afterwards.
    if (m_releaseSource && m_releaseListener)
        m_releaseSource->removeEventListener(m_releaseListener);
    m_releaseSource = nullptr;
    m_releaseListener = 0;
}

void Face_WK_PrintFileAdressList::FunRowTap(int index)
{
    if (m_longPressed || sprite_DeleteTips || index < 0 || index >= V::PrintFile_Address.size())
        return;
    Clipboard::instance()->setText(V::PrintFile_Address.at(index));
    if (auto *notice = part<MovieClip>(QStringLiteral("mc_Tips")))
        notice->gotoAndPlay(NoticeStart);
}

// --- removing a document ------------------------------------------------------------

void Face_WK_PrintFileAdressList::FunShowDeleteTips(int index)
{
    FunRemoveDeleteTips();
    if (index < 0 || index >= V::PrintFile_Id.size())
        return;
    int_DeleteNum = index;
    sprite_DeleteTips = openDeletePanel(QStringLiteral("wk_DeleteTips"), QStringLiteral("移除所选的打印文件"),
                                        [this] { FunRemoveDeleteTips(); }, [this] { FunDeleteFile(); });
}

void Face_WK_PrintFileAdressList::FunRemoveDeleteTips()
{
    if (!sprite_DeleteTips)
        return;
    closeDeletePanel(sprite_DeleteTips);
    // Back key handling returns to the list, but not when the screen is already gone.
    if (screen())
        FunRegisterExitKey();
}

void Face_WK_PrintFileAdressList::FunDeleteFile()
{
    const int index = int_DeleteNum;
    FunRemoveDeleteTips();
    // Checked again because the arrays are shared and may have changed while the panel was open.
    if (index < 0 || index >= V::PrintFile_Id.size())
        return;
    Show_Loading::FunShow(QStringLiteral("删除练习..."));
    // The id is taken now: the index names the document of the history as it
    // stands when the removal is asked for.
    const int id = V::PrintFile_Id.at(index);
    // The reply may come after this object is destroyed. The history is static and is updated all
    // the same; the list is redrawn only if its screen still stands.
    const QPointer<Face_WK_PrintFileAdressList> self(this);
    new Net_WK_DeletePrintFile(
        index,
        [self, id] {
            Show_Loading::FunRemove();
            // The history changes only after the server's confirmation, and
            // loses the document that was asked for even if it moved.
            FunRemoveFile(int(V::PrintFile_Id.indexOf(id)));
            if (self && self->screen())
                self->FunShowList();
        },
        [self] {
            Show_Loading::FunRemove();
            if (self && self->screen())
                self->FunDeleteFailed();
        });
}

void Face_WK_PrintFileAdressList::FunDeleteFailed()
{
    // A message from an earlier failure is taken down first, so sprite_Tips does not lose track of
    // it.
    ViewKit::FunTakeDown(sprite_Tips, this);
    const auto close = [this] {
        ViewKit::FunTakeDown(sprite_Tips, this);
        FunRegisterExitKey();
    };
    sprite_Tips = ViewKit::FunOpenTips(this, {QStringLiteral("删除失败"), 1, {QStringLiteral("确定")}}, close, close);
}
