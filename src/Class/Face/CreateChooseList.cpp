/*
 * Builds a scrolling choice list and turns taps into events. FunShowList lays out the backdrop,
 * top bar, optional create button and rows; the window height has to be settled before the mask
 * and the scroller use it. A tap goes through FunChooseRow, which a subclass can replace, and
 * FunRemove takes everything down after the subclass hook has run.
 */
#include "Class/Face/CreateChooseList.h"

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
constexpr double ButtonWidth = 480;
constexpr double CanvasWidth = 640;
}

CreateChooseList::CreateChooseList(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

QStringList CreateChooseList::FunNames(const QStringList &names, int count)
{
    // value() gives an empty string past the end: a count of 3 over two names yields both names
    // and a blank, while names beyond the count are dropped.
    QStringList shown;
    for (int i = 0; i < count; ++i)
        shown.append(names.value(i));
    return shown;
}

void CreateChooseList::FunShowList(const QString &title, const QStringList &names, const QString &createCaption)
{
    buildScreen(QStringLiteral("c_Create_Choose"));
    FunRegisterExitKey();
    DisplayObject *backMask = part(QStringLiteral("mc_Back.mc_Mask"));
    if (layBackdrop())
        part(QStringLiteral("mc_Back.mc_Show"))->setMask(backMask);
    showTopBar({title, TopBarOptions::BackArrow, QString()}, [this] { dispatchEvent(FaceEvent::FunExit); });

    const double h = Var_Basic::Screen_Show_Height;
    DisplayObject *frame = window();
    DisplayObject *clip = list();
    const double top = frame ? frame->y() : 0;
    if (backMask)
        backMask->setHeight(h);
    if (DisplayObject *second = part(QStringLiteral("mc_Back_Second")))
        second->setHeight(h - second->y());

    // The window runs from its own top to the screen's bottom. With h = 1136 and top = 100 it is
    // 1036 high, or 846 once the create button takes its 190.
    num_ShowMask_Height = h - top;
    if (!createCaption.isEmpty()) {
        num_ShowMask_Height -= ButtonClearance;
        sprite_CreateBtn = ViewKit::FunCaptionButton(screen(), QPointF((CanvasWidth - ButtonWidth) / 2, h - ButtonRise),
                                                     createCaption, this,
                                                     [this] { dispatchEvent(FaceEvent::FunCreate); });
    }
    // On a very short screen the subtractions can go below zero, which is no usable height.
    num_ShowMask_Height = std::max(0.0, num_ShowMask_Height);
    if (frame)
        frame->setHeight(num_ShowMask_Height);
    if (clip && frame)
        clip->setMask(frame);

    for (int i = 0; i < names.size(); ++i) {
        MovieClip *row = SymbolLibrary::instance().createAs<MovieClip>(QStringLiteral("c_Create_Choose_Item"));
        // A row that could not be created is still appended as null, which keeps the indexes of
        // arr_Movie equal to those of names.
        arr_Movie.append(row);
        if (!row)
            continue;
        row->setPos(0, i * RowHeight);
        row->gotoAndStop(RowNormal);
        Ass_Text::FunAss(row->child<TextField>(QStringLiteral("txt_Name")), names.at(i));
        // The row is one tap target: a tap on its text counts too.
        row->setMouseChildren(false);
        row->addEventListener(EventType::PressStart, [row](Event &) { row->gotoAndStop(RowPressed); }, this);
        row->addEventListener(EventType::PressEnd, [row](Event &) { row->gotoAndStop(RowNormal); }, this);
        row->addEventListener(EventType::Click, [this, i](Event &) { FunChooseRow(i); }, this);
        if (clip)
            clip->addChild(row);
    }
    // Counts failed rows too, because the others keep their place at i * RowHeight: 12 names give
    // 1212.
    num_ShowDetail_Height = double(names.size()) * RowHeight;
    move_Detail = Ass_Move::FunVerticalList(clip, screen(), QPointF(clip ? clip->x() : 0, top), num_ShowDetail_Height,
                                            num_ShowMask_Height, this);
}

void CreateChooseList::FunChooseRow(int index)
{
    // Stored before the event goes out, since listeners read int_Choose_Num while handling it.
    int_Choose_Num = index;
    dispatchEvent(FaceEvent::FunNext);
}

void CreateChooseList::FunRegisterExitKey()
{
    holdBackKey([this] { dispatchEvent(FaceEvent::FunExit); });
}

void CreateChooseList::FunRemove()
{
    FunRemoving();
    ViewKit::FunTakeDownAll(arr_Movie, this);
    if (sprite_CreateBtn) {
        // This can run during the button's own click, when FunCreate makes the owner remove the
        // list.
        sprite_CreateBtn->removeEventListeners(this);
        sprite_CreateBtn->destroyLater();
        sprite_CreateBtn = nullptr;
    }
    Ass_Move::FunTakeDown(move_Detail);
    takeDownScreen();
}
