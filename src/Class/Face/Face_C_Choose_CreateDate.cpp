/*
 * Shows a list of years counted back from the device's current one and reports through FunExit
 * alone, for a tap as well as for leaving. int_Choose_Num tells the two apart: showing resets it
 * to -1 and a tap sets it before the event. The index refers to arr_CreateDate, which FunRemove
 * leaves filled so the year can still be looked up.
 */
#include "Class/Face/Face_C_Choose_CreateDate.h"

#include "Platform/AppState.h"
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

constexpr double RowHeight = 101;
// The rows end this far above the screen's bottom.
constexpr double BottomGap = 190;

} // namespace

Face_C_Choose_CreateDate::Face_C_Choose_CreateDate(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

QList<int> Face_C_Choose_CreateDate::FunYears(int year)
{
    QList<int> years;
    // For 2024 this gives 2024 down to 2017.
    for (int i = 0; i < YearCount; ++i)
        years.append(year - i);
    return years;
}

void Face_C_Choose_CreateDate::FunShow()
{
    int_Choose_Num = -1;
    // The device's local date, not the server's.
    arr_CreateDate = FunYears(AppState::instance()->now().date().year());
    buildScreen(QStringLiteral("c_Create_Date"));
    layFormBackdrop();
    holdBackKey([this] { dispatchEvent(FaceEvent::FunExit); });
    showTopBar({QStringLiteral("选择班级创建时间"), TopBarOptions::BackArrow, QString()},
               [this] { dispatchEvent(FaceEvent::FunExit); });

    DisplayObject *clip = list();
    DisplayObject *frame = window();
    // Without the list or its window the screen stays up with its top bar and back key, but has no
    // rows.
    if (!clip || !frame)
        return;
    SymbolLibrary &library = SymbolLibrary::instance();
    for (int i = 0; i < arr_CreateDate.size(); ++i) {
        auto *row = qobject_cast<MovieClip *>(library.create(QStringLiteral("c_Create_Date_Item")));
        if (!row)
            continue;
        row->gotoAndStop(1);
        row->setMouseChildren(false);
        row->setY(RowHeight * i);
        Ass_Text::FunAss(row->child<TextField>(QStringLiteral("txt_Name")),
                         QString::number(arr_CreateDate.at(i)) + QStringLiteral("年"));
        row->addEventListener(EventType::PressStart, [row](Event &) { row->gotoAndStop(2); }, this);
        row->addEventListener(EventType::PressEnd, [row](Event &) { row->gotoAndStop(1); }, this);
        row->addEventListener(EventType::Click, [this, i](Event &) { FunChoose(i); }, this);
        clip->addChild(row);
        // Rows that failed to build are left out, so a position here can differ from the year's
        // index; the click handler therefore captures i.
        arr_Item.append(row);
    }
    const double content = RowHeight * arr_CreateDate.size();
    // With a screen height of 1136 and the window at 100, 846 remain visible, enough for the eight
    // rows at 808; a lower screen makes the list scroll.
    const double shown = std::max(0.0, Var_Basic::Screen_Show_Height - BottomGap - frame->y());
    frame->setHeight(shown);
    clip->setMask(frame);
    move_List = Ass_Move::FunVerticalList(clip, screen(), frame->pos(), content, shown, this);
}

void Face_C_Choose_CreateDate::FunRemove()
{
    if (!screen())
        return;
    Ass_Move::FunTakeDown(move_List);
    ViewKit::FunTakeDownAll(arr_Item, this);
    takeDownScreen();
}

void Face_C_Choose_CreateDate::FunChoose(int index)
{
    // Must precede the event: FunExit carries no index, and a listener would otherwise read -1 as
    // no choice.
    int_Choose_Num = index;
    dispatchEvent(FaceEvent::FunExit);
}
