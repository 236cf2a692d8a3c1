/*
 * Builds a full-screen list with one row per entry, ticks the current one and reports the choice
 * through int_Now and FunExit. FunShow copies the options, creates the rows inside a masked clip,
 * hands the clip to a scroller and finally calls placeList to bring the current row into view.
 * Heights come first in that chain: the window's y gives the visible height, and the row count
 * gives the list height that both the scroller and placeList use.
 */
#include "Public/Face/Face_Choose.h"

#include "Platform/MovieClip.h"
#include "Platform/SymbolLibrary.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Ass/Ass_Move.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Top.h"

namespace {
constexpr int RowNormal = 1;
constexpr int RowPressed = 2;
constexpr int TickShown = 1;
constexpr int TickHidden = 2;
const char *const IndexProperty = "int_Choose_Index";
}

Face_Choose::Face_Choose(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

void Face_Choose::FunShow(const ChooseOptions &options)
{
    sprite_Choose = buildScreen(QStringLiteral("public_Choose"));
    DisplayObject *backMask = part(QStringLiteral("mc_Back.mc_Mask"));
    if (layBackdrop())
        part(QStringLiteral("mc_Back.mc_Show"))->setMask(backMask);

    str_Title = options.title;
    int_Now = options.now;
    int_Num = options.num;
    arr_Name = options.name;
    num_Show_Height = options.showheight;
    // Not held through the screen: the key stays with the chooser after it
    // is taken down, until its owner takes it back.
    Ass_Android_Back::FunAss([self = QPointer<Face_Choose>(this)] {
        if (self)
            self->dispatchEvent(FaceEvent::FunExit);
    });
    DisplayObject *clip = list();
    DisplayObject *frame = window();
    const double top = frame ? frame->y() : 0;
    // What remains of the screen below the window's top edge, so a screen 1000 high with the
    // window at 100 shows 900 of the list.
    num_ShowMask_Height = num_Show_Height - top;
    if (clip)
        clip->setMask(frame);

    showTopBar({str_Title, TopBarOptions::BackArrow, QString()}, [this] { dispatchEvent(FaceEvent::FunExit); });

    for (int i = 0; i < int_Num; ++i) {
        MovieClip *row = SymbolLibrary::instance().createAs<MovieClip>(QStringLiteral("public_Choose_Row"));
        // A row that could not be created is still appended as null, so a position in arr_Movie
        // stays equal to the entry's index, which the tick loop compares with int_Now.
        arr_Movie.append(row);
        if (!row)
            continue;
        row->setPos(0, RowHeight * i);
        if (auto *hook = row->child<MovieClip>(QStringLiteral("mc_Hook")))
            hook->gotoAndStop(TickHidden);
        // value() gives an empty text when there are fewer names than rows.
        Ass_Text::FunAss(row->child<TextField>(QStringLiteral("txt_Name")), arr_Name.value(i));
        row->setProperty(IndexProperty, i);
        // The row is one tap target: a tap on its text or tick counts too.
        row->setMouseChildren(false);
        row->addEventListener(EventType::PressStart, [row](Event &) { row->gotoAndStop(RowPressed); }, this);
        row->addEventListener(EventType::PressEnd, [row](Event &) { row->gotoAndStop(RowNormal); }, this);
        row->addEventListener(EventType::Click, [this, row](Event &) { onRowTap(row); }, this);
        if (clip)
            clip->addChild(row);
    }
    num_ShowDetail_Height = int_Num * RowHeight;

    // Made before the list is scrolled, so its rest position is the design's.
    move_Detail = Ass_Move::FunVerticalList(clip, sprite_Choose, clip ? clip->pos() : QPointF(0, top),
                                            num_ShowDetail_Height, num_ShowMask_Height, this);

    for (int i = 0; i < arr_Movie.size(); ++i) {
        MovieClip *row = arr_Movie.at(i);
        if (auto *hook = row ? row->child<MovieClip>(QStringLiteral("mc_Hook")) : nullptr)
            hook->gotoAndStop(i == int_Now ? TickShown : TickHidden);
    }

    if (backMask)
        backMask->setHeight(num_Show_Height);
    if (frame)
        frame->setHeight(num_ShowMask_Height);
    if (DisplayObject *panel = part(QStringLiteral("mc_Back_Second")))
        panel->setHeight(num_Show_Height - panel->y());
    placeList();
}

// With 20 rows (2020 high) and a window of 900, entry 5 leaves 2020 - 505 = 1515 below its top
// edge, so it moves to the window's top at top - 505. Entry 15 leaves only 505, so the list stops
// at top - 1120. No current entry, or a list that fits, rests at the top.
void Face_Choose::placeList()
{
    DisplayObject *clip = list();
    DisplayObject *frame = window();
    if (!clip || !frame)
        return;
    const double top = frame->y();
    if (int_Now < 0 || num_ShowDetail_Height <= num_ShowMask_Height)
        clip->setY(top);
    else if (num_ShowDetail_Height - int_Now * RowHeight < num_ShowMask_Height)
        // Too near the end to come to the top: the list's end meets the
        // window's bottom instead, with no gap below it.
        clip->setY(top - (num_ShowDetail_Height - num_ShowMask_Height));
    else
        clip->setY(top - int_Now * RowHeight);
}

// The index is stored before the dispatch because the owner reads int_Now in response. Tapping the
// ticked row answers the same index as a dismissal.
void Face_Choose::onRowTap(MovieClip *row)
{
    int_Now = row->property(IndexProperty).toInt();
    dispatchEvent(FaceEvent::FunExit);
}

void Face_Choose::FunRemove()
{
    ViewKit::FunTakeDownAll(arr_Movie, this);
    Ass_Move::FunTakeDown(move_Detail);
    takeDownScreen();
    sprite_Choose = nullptr;
}
