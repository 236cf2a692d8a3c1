/*
 * Shows the exercise catalogue as a scrolled list and subscribes the entry the pupil confirms.
 * FunShowList makes one row per entry of Var_HomePage, and a tap passes the row's index to the
 * popup. FunAddExercise takes index and rate from the popup, closes it and sends the request under
 * the loading overlay. On success the rows are taken down, the shared data is changed, the rows
 * are built again and the screen asks to be closed; on failure a tip opens and the list stays as
 * it was.
 */
#include "HomePage/Face/Face_HP_AddExercise_List.h"

#include "HomePage/Face/Face_HP_AddExercise.h"
#include "HomePage/Net/Net_HP_AddExercise.h"
#include "HomePage/Var_HomePage.h"
#include "Platform/MovieClip.h"
#include "Platform/SymbolLibrary.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Move.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/Var_Basic.h"

#include <algorithm>

namespace {
constexpr int Normal = 1;
constexpr int Pressed = 2;
}

Face_HP_AddExercise_List::Face_HP_AddExercise_List(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

void Face_HP_AddExercise_List::FunShow()
{
    sprite_AddExercise_List = buildScreen(QStringLiteral("face_AddExercise_List"));
    if (DisplayObject *back = layBackdrop())
        back->setHeight(Var_Basic::Screen_Show_Height);
    FunRegisterExitKey();

    showTopBar({QStringLiteral("添加练习"), TopBarOptions::BackArrow, QString()}, [this] { FunExit(); });

    if (DisplayObject *clip = list(); clip && window())
        clip->setMask(window());
    FunShowList();
}

// Builds the rows from the current catalogue and sizes the window and the scrolling to them. It
// expects no rows to be standing, so a rebuild calls FunRemoveList first.
void Face_HP_AddExercise_List::FunShowList()
{
    DisplayObject *clip = list();
    DisplayObject *frame = window();
    if (!clip || !frame)
        return;
    SymbolLibrary &library = SymbolLibrary::instance();
    const int count = std::max(Var_HomePage::HP_AddExercise_Num, 0);
    // Filled with null pointers up front, so a row that cannot be created leaves a gap and the
    // others keep their catalogue position.
    arr_Exercise_Movie = QList<QPointer<MovieClip>>(count);
    for (int index = 0; index < count; ++index) {
        auto *row = library.createAs<MovieClip>(QStringLiteral("face_Exercise_Item"));
        if (!row)
            continue;
        row->setPos(0, RowHeight * index);
        row->gotoAndStop(Normal);
        if (DisplayObject *badge = row->childByName(QStringLiteral("mc_Tips")))
            badge->setVisible(false);
        if (auto *icon = row->child<MovieClip>(QStringLiteral("mc_Icon"))) {
            // Types count from 0 and frames from 1, so type 0 shows frame 1. A type past the end
            // is held at the last frame: type 9 on an icon of 8 frames gives 8.
            const int type = Var_HomePage::HP_AddExercise_Type.value(index);
            icon->gotoAndStop(std::clamp(type, 0, icon->totalFrames() - 1) + 1);
        }
        Ass_Text::FunAss(row->child<TextField>(QStringLiteral("txt_Name")),
                         Var_HomePage::HP_AddExercise_Name.value(index));
        // One touch target: a press on the name or the icon is a press on the row.
        row->setMouseChildren(false);
        row->addEventListener(EventType::PressStart, [row](Event &) { row->gotoAndStop(Pressed); }, this);
        row->addEventListener(EventType::PressEnd, [row](Event &) { row->gotoAndStop(Normal); }, this);
        // The index is fixed when the row is built, which is why the rows must be rebuilt once the
        // catalogue changes.
        row->addEventListener(EventType::Click, [this, index](Event &) { FunShowAddExercise(index); }, this);
        clip->addChild(row);
        arr_Exercise_Movie[index] = row;
    }

    // Three entries give 3 * 121 = 363 for the rows and 363 + 120 = 483 for the scrolled content,
    // with the note starting at 363.
    const double rows = RowHeight * count;
    num_ShowDetail_Height = rows + TipsHeight;
    num_ShowMask_Height = std::max(0.0, Var_Basic::Screen_Show_Height - frame->y());
    frame->setHeight(num_ShowMask_Height);
    if (DisplayObject *back = clip->childByName(QStringLiteral("mc_Back")))
        back->setHeight(rows);
    if (DisplayObject *note = clip->childByName(QStringLiteral("mc_Tips")))
        note->setY(rows);
    clip->setY(frame->y());

    move_Detail = Ass_Move::FunVerticalList(clip, sprite_AddExercise_List, frame->pos(), num_ShowDetail_Height,
                                            num_ShowMask_Height, this);
}

void Face_HP_AddExercise_List::FunRemoveList()
{
    ViewKit::FunTakeDownAll(arr_Exercise_Movie, this);
    Ass_Move::FunTakeDown(move_Detail);
}

void Face_HP_AddExercise_List::FunRegisterExitKey()
{
    holdBackKey([this] { FunExit(); });
}

void Face_HP_AddExercise_List::FunExit()
{
    dispatchEvent(FaceEvent::FunExit);
}

// Also closes a popup or tip that is still open. The cleared sprite_AddExercise_List is what late
// replies check before they touch the view.
void Face_HP_AddExercise_List::FunRemove()
{
    if (!sprite_AddExercise_List)
        return;
    ViewKit::FunTakeDown(sprite_AddExercise, this);
    ViewKit::FunTakeDown(sprite_Failure_Tips, this);
    FunRemoveList();
    takeDownScreen();
    sprite_AddExercise_List = nullptr;
}

// --- subscribing --------------------------------------------------------------

void Face_HP_AddExercise_List::FunShowAddExercise(int index)
{
    // One popup or tip at a time; further taps on rows are ignored until it is closed.
    if (sprite_AddExercise || sprite_Failure_Tips)
        return;
    sprite_AddExercise = new Face_HP_AddExercise;
    addChild(sprite_AddExercise);
    sprite_AddExercise->FunShow(index);
    sprite_AddExercise->addEventListener(FaceEvent::FunExit, [this](Event &) { FunRemoveAddExercise(); }, this);
    sprite_AddExercise->addEventListener(FaceEvent::FunAddExercise, [this](Event &) { FunAddExercise(); },
                                         this);
}

// The popup took the back key when it was shown, so this screen has to register its own handler
// again.
void Face_HP_AddExercise_List::FunRemoveAddExercise()
{
    if (!sprite_AddExercise)
        return;
    ViewKit::FunTakeDown(sprite_AddExercise, this);
    FunRegisterExitKey();
}

void Face_HP_AddExercise_List::FunAddExercise()
{
    if (!sprite_AddExercise)
        return;
    // Both values are read before the popup is taken down, as they are its fields.
    const int index = sprite_AddExercise->int_AddExercise_Num;
    const int rate = sprite_AddExercise->int_AddExercise_Rate;
    FunRemoveAddExercise();
    Show_Loading::FunShow(QStringLiteral("添加练习..."));
    // Built before its callbacks can run: they come from the event loop.
    auto *request = new Net_HP_AddExercise(index, rate, nullptr, nullptr, this);
    // The success callback reads its results from the request itself; the guarded pointer turns
    // null if that object is gone by then.
    const QPointer<Net_HP_AddExercise> net(request);
    // The overlay is removed before the checks, so it goes away even when the screen was closed
    // during the request.
    request->fun_Success = [this, net] {
        Show_Loading::FunRemove();
        if (!net || !sprite_AddExercise_List)
            return;
        // The old rows carry positions of the catalogue before the change, so they go before the
        // data does.
        FunRemoveList();
        // The position found again when the reply came, not the one tapped.
        Var_HomePage::FunSubscribeExercise(net->int_AddExercise_Num, net->int_Exercise_Rate,
                                           net->int_Exercise_ShowTips, net->int_Exam_PassNum,
                                           net->int_Exam_TotalNum);
        FunShowList();
        // Last, because a listener may take this screen down in answer.
        FunExit();
    };
    request->fun_Failure = [this] { FunAddExerciseFailed(); };
}

// The overlay goes in every case; the tip opens only while the screen stands and no earlier tip is
// open.
void Face_HP_AddExercise_List::FunAddExerciseFailed()
{
    Show_Loading::FunRemove();
    if (!sprite_AddExercise_List || sprite_Failure_Tips)
        return;
    sprite_Failure_Tips = ViewKit::FunOpenTips(this, {QStringLiteral("添加练习失败"), 1, {QStringLiteral("确定")}},
                                                [this] { FunCloseFailureTips(); }, [this] { FunCloseFailureTips(); });
}

void Face_HP_AddExercise_List::FunCloseFailureTips()
{
    if (!sprite_Failure_Tips)
        return;
    ViewKit::FunTakeDown(sprite_Failure_Tips, this);
    FunRegisterExitKey();
}
