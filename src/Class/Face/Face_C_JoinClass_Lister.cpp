/*
 * Lists the join requests held in Var_Class as rows that scroll, and opens a review for the one
 * tapped. FunShow lays out the screen and measures the window, then FunShowList builds the rows
 * from those measures. Rows and review take turns: FunOpenProcess removes the rows before the
 * review appears, and FunCloseProcess builds them anew from the arrays afterwards. The back key
 * changes hands the same way, so it is registered again after each review.
 */
#include "Class/Face/Face_C_JoinClass_Lister.h"

#include "Class/Face/Face_C_JoinClass_Process.h"
#include "Class/Var_Class.h"
#include "Platform/MovieClip.h"
#include "Platform/SymbolLibrary.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Move.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Top.h"
#include "Public/Var/Var_Basic.h"

#include <algorithm>

namespace {
constexpr int RowNormal = 1;
constexpr int RowPressed = 2;
}

Face_C_JoinClass_Lister::Face_C_JoinClass_Lister(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

void Face_C_JoinClass_Lister::FunShow()
{
    buildScreen(QStringLiteral("c_JoinClass_Lister"));
    FunRegisterExitKey();
    DisplayObject *backMask = part(QStringLiteral("mc_Back.mc_Mask"));
    if (layBackdrop())
        part(QStringLiteral("mc_Back.mc_Show"))->setMask(backMask);
    showTopBar({QStringLiteral("申请加入班级列表"), TopBarOptions::BackArrow, QString()},
               [this] { dispatchEvent(FaceEvent::FunExit); });

    const double h = Var_Basic::Screen_Show_Height;
    DisplayObject *frame = window();
    const double top = frame ? frame->y() : 0;
    // What is left of the screen below the window's top: 960 high with the window at 100 leaves
    // 860. FunShowList needs this for the scrolling, so the list is built last.
    num_ShowMask_Height = h - top;
    if (backMask)
        backMask->setHeight(h);
    if (DisplayObject *second = part(QStringLiteral("mc_Back_Second")))
        second->setHeight(h - second->y());
    if (frame)
        frame->setHeight(num_ShowMask_Height);
    if (DisplayObject *clip = list(); clip && frame)
        clip->setMask(frame);
    FunShowList();
}

void Face_C_JoinClass_Lister::FunShowList()
{
    using V = Var_Class;
    DisplayObject *clip = list();
    DisplayObject *frame = window();
    const double top = frame ? frame->y() : 0;
    // Puts the clip back at the window's top, so that a rebuilt list starts unscrolled.
    if (clip)
        clip->setY(top);
    arr_Movie.clear();
    for (int i = 0; i < V::C_JoinClassLister_Num; ++i) {
        MovieClip *row = SymbolLibrary::instance().createAs<MovieClip>(QStringLiteral("c_JoinClass_Lister_Item"));
        // Appended even when null, so that a position in arr_Movie equals the index of its
        // request.
        arr_Movie.append(row);
        if (!row)
            continue;
        row->setPos(0, i * RowHeight);
        // value(i) yields an empty string where an array is shorter than the count.
        Ass_Text::FunAss(row->child<TextField>(QStringLiteral("txt_Name")), V::C_JoinClassLister_MemberName.value(i));
        Ass_Text::FunAss(row->child<TextField>(QStringLiteral("txt_Message")), V::C_JoinClassLister_Message.value(i));
        Ass_Text::FunAss(row->child<TextField>(QStringLiteral("txt_Date")), V::C_JoinClassLister_Date.value(i));
        // The row is one tap target: a tap on one of its texts counts too.
        row->setMouseChildren(false);
        row->addEventListener(EventType::PressStart, [row](Event &) { row->gotoAndStop(RowPressed); }, this);
        row->addEventListener(EventType::PressEnd, [row](Event &) { row->gotoAndStop(RowNormal); }, this);
        row->addEventListener(EventType::Click, [this, i](Event &) { FunOpenProcess(i); }, this);
        if (clip)
            clip->addChild(row);
    }
    // Five requests make 5 * 120 = 600; a negative count makes 0.
    num_ShowDetail_Height = std::max(0, V::C_JoinClassLister_Num) * RowHeight;
    move_Detail = Ass_Move::FunVerticalList(clip, screen(), QPointF(clip ? clip->x() : 0, top),
                                            num_ShowDetail_Height, num_ShowMask_Height, this);
}

void Face_C_JoinClass_Lister::FunRemoveList()
{
    ViewKit::FunTakeDownAll(arr_Movie, this);
    Ass_Move::FunTakeDown(move_Detail);
}

void Face_C_JoinClass_Lister::FunOpenProcess(int index)
{
    if (sprite_Process)
        return;
    // The rows hold request indexes, and a review can take a request out of the arrays, which
    // would leave those indexes pointing at the wrong entries.
    FunRemoveList();
    sprite_Process = new Face_C_JoinClass_Process;
    addChild(sprite_Process);
    // Connected before FunShow, so that the review is never on show without a way to be closed.
    sprite_Process->addEventListener(FaceEvent::FunExit, [this](Event &) { FunCloseProcess(); }, this);
    sprite_Process->FunShow(index);
}

void Face_C_JoinClass_Lister::FunCloseProcess()
{
    ViewKit::FunTakeDown(sprite_Process, this);
    FunShowList();
    // The review registered its own back key action, so the list has to claim the key again.
    FunRegisterExitKey();
}

void Face_C_JoinClass_Lister::FunRegisterExitKey()
{
    holdBackKey([this] { dispatchEvent(FaceEvent::FunExit); });
}

void Face_C_JoinClass_Lister::FunRemove()
{
    ViewKit::FunTakeDown(sprite_Process, this);
    FunRemoveList();
    takeDownScreen();
}
