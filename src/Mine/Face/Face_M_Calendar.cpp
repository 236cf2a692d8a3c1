/*
 * Lays twelve month tables on a scrolled sheet and turns taps on them into events for the owner.
 * FunShow keeps its inputs, builds the screen and has FunShowItems fill, place and wire the
 * tables; FunRemove undoes both. sprite_Calendar doubles as the open flag: FunShow returns while
 * it is set, and taps and exits are ignored once it is null.
 */
#include "Mine/Face/Face_M_Calendar.h"

#include "Mine/Face/Face_M_Calendar_Item.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Move.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Top.h"
#include "Public/Var/Var_Basic.h"

#include <QCursor>

#include <algorithm>

namespace {
constexpr double DimmedAlpha = 0.3;
constexpr double ColumnWidth = 213;
constexpr double RowHeight = 250;
}

Face_M_Calendar::Face_M_Calendar(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

QPointF Face_M_Calendar::monthPosition(int month)
{
    // Month 5 gives column 4 % 3 = 1 and row 4 / 3 = 1, so it stands at (213, 250).
    return {ColumnWidth * ((month - 1) % Columns), RowHeight * ((month - 1) / Columns)};
}

void Face_M_Calendar::FunShow(int year, const QString &todayDate, const QStringList &recordDates)
{
    if (sprite_Calendar)
        return;
    holdBackKey([this] { FunExit(); });
    int_Show_Year = year;
    str_TodayDate = todayDate;
    arr_Record_Date = recordDates;
    int_Choose_Month = 0;

    sprite_Calendar = buildScreen(QStringLiteral("m_Calendar"));
    if (DisplayObject *back = layBackdrop())
        back->setHeight(Var_Basic::Screen_Show_Height);
    showTopBar({QStringLiteral("日历"), TopBarOptions::BackArrow, QString()}, [this] { FunExit(); });

    FunShowItems();
    Ass_Text::FunAss(part<TextField>(QStringLiteral("txt_Year")), QStringLiteral("%1年").arg(year));
}

void Face_M_Calendar::FunShowItems()
{
    DisplayObject *content = list();
    DisplayObject *frame = window();
    if (!content || !frame)
        return;
    arr_Calendar_Item = QList<QPointer<Face_M_Calendar_Item>>(13);
    for (int month = 1; month <= 12; ++month) {
        auto *item = new Face_M_Calendar_Item;
        item->FunShow(int_Show_Year, month, str_TodayDate, arr_Record_Date);
        item->setPos(monthPosition(month));
        // boo_HasRecord is settled by the item's FunShow above; read before that call it would
        // still be false and dim the month.
        item->setAlpha(item->boo_HasRecord ? 1.0 : DimmedAlpha);
        item->setCursor(Qt::PointingHandCursor);
        // The whole table is one target, its gaps between days included.
        item->setMouseChildren(false);
        item->setHitArea(QRectF(0, 0, Face_M_Calendar_Item::Width, Face_M_Calendar_Item::Height));
        item->addEventListener(EventType::PressStart, [item](Event &) { item->FunShowPressed(true); }, this);
        item->addEventListener(EventType::PressEnd, [item](Event &) { item->FunShowPressed(false); }, this);
        item->addEventListener(EventType::Click, [this, month](Event &) { FunChooseMonth(month); }, this);
        content->addChild(item);
        arr_Calendar_Item[month] = item;
    }

    if (DisplayObject *back = content->childByName(QStringLiteral("mc_Back")))
        back->setHeight(num_Show_Height);
    // The window reaches from its own top to the bottom of the screen. The floor of 0 keeps a
    // window that starts below the screen from getting a negative height.
    num_Mask_Height = std::max(0.0, Var_Basic::Screen_Show_Height - frame->y());
    frame->setHeight(num_Mask_Height);
    content->setMask(frame);
    content->setY(frame->y());
    move_List = Ass_Move::FunVerticalList(content, sprite_Calendar, frame->pos(), num_Show_Height, num_Mask_Height,
                                          this);
}

void Face_M_Calendar::FunChooseMonth(int month)
{
    // value() yields null for a month the list does not hold, as after FunRemove has cleared it.
    const Face_M_Calendar_Item *item = arr_Calendar_Item.value(month);
    if (!sprite_Calendar || !item || !item->boo_HasRecord)
        return;
    // Stored before the event is raised, so a listener that reads the month while handling it
    // finds the new one.
    int_Choose_Month = month;
    dispatchEvent(FaceEvent::FunChooseMonth);
}

void Face_M_Calendar::FunExit()
{
    if (sprite_Calendar)
        dispatchEvent(FaceEvent::FunExit);
}

void Face_M_Calendar::FunRemove()
{
    if (!sprite_Calendar)
        return;
    for (QPointer<Face_M_Calendar_Item> &item : arr_Calendar_Item)
        ViewKit::FunTakeDown(item, this);
    arr_Calendar_Item.clear();
    Ass_Move::FunTakeDown(move_List);
    takeDownScreen();
    // Reopens the way for FunShow and makes a second FunRemove return at its first check.
    sprite_Calendar = nullptr;
}
