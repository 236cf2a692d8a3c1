/*
 * Lays out the textbook list, scrolls it towards the chosen book and carries a new choice to the
 * server. FunShow builds the screen, has FunShowList place the rows and total their height, then
 * makes the mover and places the list; the later steps need the heights set by the earlier ones. A
 * tap ends in FunRowTap, which writes the new book into Var_LanguageListen before the request goes
 * out and puts the old one back if it fails. A failure opens a tips overlay, and closing that
 * registers the exit key again.
 */
#include "LanguageListen/Face/Face_LL_ChooseBook.h"

#include "LanguageListen/Net/Net_LL_ChooseBook.h"
#include "LanguageListen/Var_LanguageListen.h"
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

namespace {
constexpr int RowNormal = 1;
constexpr int RowPressed = 2;
constexpr int TickShown = 1;
constexpr int TickHidden = 2;
constexpr int ClassTitleShown = 1;
constexpr int ClassTitleEmpty = 2;

// Flags other than 0, 1 and 2 fail this test and the second pass's test for 1, so such a book gets
// no row.
bool inFirstSection(int cls)
{
    return cls == 0 || cls == 2;
}
}

Face_LL_ChooseBook::Face_LL_ChooseBook(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

void Face_LL_ChooseBook::FunShow(int enterType)
{
    int_Enter_Type = enterType;
    sprite_ChooseBook = buildScreen(QStringLiteral("ll_ChooseBook"));
    FunRegisterExitKey();
    DisplayObject *backMask = part(QStringLiteral("mc_Back.mc_Mask"));
    if (layBackdrop())
        part(QStringLiteral("mc_Back.mc_Show"))->setMask(backMask);

    showTopBar({QStringLiteral("选择听写书本"), TopBarOptions::BackArrow, QString()},
               [this] { dispatchEvent(FaceEvent::FunExit); });

    const double h = Var_Basic::Screen_Show_Height;
    DisplayObject *frame = window();
    DisplayObject *clip = list();
    const double top = frame ? frame->y() : 0;
    // The window reaches from its own top to the bottom of the screen: a top of 120 on a height of
    // 1000 leaves 880.
    num_ShowMask_Height = h - top;
    if (backMask)
        backMask->setHeight(h);
    if (DisplayObject *second = part(QStringLiteral("mc_Back_Second")))
        second->setHeight(h - second->y());
    if (frame)
        frame->setHeight(num_ShowMask_Height);
    if (clip && frame)
        clip->setMask(frame);

    // Has to come before the mover is made, as it sets num_ShowDetail_Height, which the mover is
    // given as the length of the list.
    FunShowList();
    // Made before the list is scrolled, so its rest position is the design's.
    move_Detail = Ass_Move::FunVerticalList(clip, sprite_ChooseBook, clip ? clip->pos() : QPointF(0, top),
                                            num_ShowDetail_Height, num_ShowMask_Height, this);
    FunPlaceList();
}

// Two passes over the books share one running y. With flags 0, 1, 2, books 0 and 2 stand at 0 and
// 101, the note at 202, the heading at 302 and book 1 at 382, which gives a total height of 483.
void Face_LL_ChooseBook::FunShowList()
{
    using V = Var_LanguageListen;
    DisplayObject *clip = list();
    const int num = V::LL_Book_Num;
    arr_Movie.clear();
    double y = 0;
    bool classSection = false;
    auto addRow = [&](int book) {
        MovieClip *row = SymbolLibrary::instance().createAs<MovieClip>(QStringLiteral("ll_ChooseBook_Item"));
        arr_Movie[book] = row;
        if (!row)
            return;
        // y moves on only once a row exists, so a symbol that could not be made leaves no gap in
        // the list.
        row->setPos(0, y);
        y += RowHeight;
        Ass_Text::FunAss(row->child<TextField>(QStringLiteral("txt_Name")), V::LL_Book_Name.value(book));
        if (auto *hook = row->child<MovieClip>(QStringLiteral("mc_Hook")))
            hook->gotoAndStop(book == V::LL_NowChoose_Book ? TickShown : TickHidden);
        // The row is one tap target: a tap on its text or tick counts too.
        row->setMouseChildren(false);
        row->addEventListener(EventType::PressStart, [row](Event &) { row->gotoAndStop(RowPressed); }, this);
        row->addEventListener(EventType::PressEnd, [row](Event &) { row->gotoAndStop(RowNormal); }, this);
        row->addEventListener(EventType::Click, [this, book](Event &) { FunRowTap(book); }, this);
        if (clip)
            clip->addChild(row);
    };

    // Every place is filled with null first: rows are made out of book order, and addRow assigns
    // by book place, which must already exist.
    for (int book = 0; book < num; ++book)
        arr_Movie.append(nullptr);
    for (int book = 0; book < num; ++book) {
        // A book without an entry reads as 0 and lands in the first section.
        const int cls = V::LL_Book_HasClass.value(book);
        if (inFirstSection(cls))
            addRow(book);
        else
            classSection = true;
    }
    if (DisplayObject *tips = part(QStringLiteral("mc_Show.mc_Tips")))
        tips->setY(y);
    y += TipsHeight;
    if (auto *title = part<MovieClip>(QStringLiteral("mc_Show.mc_ClassTitle"))) {
        title->setY(y);
        title->gotoAndStop(classSection ? ClassTitleShown : ClassTitleEmpty);
    }
    y += ClassTitleHeight;
    if (classSection) {
        for (int book = 0; book < num; ++book) {
            if (V::LL_Book_HasClass.value(book) == 1)
                addRow(book);
        }
    }
    num_ShowDetail_Height = y;
}

void Face_LL_ChooseBook::FunPlaceList()
{
    DisplayObject *clip = list();
    DisplayObject *frame = window();
    if (!clip || !frame)
        return;
    const double top = frame->y();
    const int chosen = Var_LanguageListen::LL_NowChoose_Book;
    // The chosen book's place, not its row: a list that cannot scroll that
    // far stops with its end at the window's bottom.
    const double y = chosen >= 0 && chosen < Var_LanguageListen::LL_Book_Num ? top - chosen * RowHeight : top;
    // With the window's top at 120 and book 3 chosen, the place asked for is 120 - 303 = -183,
    // which is then fitted to the list and window heights.
    clip->setY(Ass_Move::FunListPlace(y, top, num_ShowDetail_Height, num_ShowMask_Height));
}

void Face_LL_ChooseBook::FunRowTap(int book)
{
    using V = Var_LanguageListen;
    // One choice at a time: the overlay shields the rows while the request
    // is out, this covers a second tap that arrives with the first.
    if (m_sending)
        return;
    if (book == V::LL_NowChoose_Book) {
        dispatchEvent(FaceEvent::FunExit);
        return;
    }
    // Kept for the failure callback, since the model is overwritten before the answer is known.
    const int before = V::LL_NowChoose_Book;
    Show_Loading::FunShow(QStringLiteral("选择听写书本..."));
    V::LL_NowChoose_Book = book;
    // No context: a book the server has taken is read into the model even if
    // the chooser has gone meanwhile.
    const QPointer<Face_LL_ChooseBook> self(this);
    m_sending = new Net_LL_ChooseBook(
        [self] {
            // The loading overlay is removed before the check on the chooser, or it would stay up
            // when the chooser has gone.
            Show_Loading::FunRemove();
            if (!self)
                return;
            self->m_sending = nullptr;
            // Null after FunRemove, so an answer that arrives late reports nothing for a screen
            // already taken down.
            if (self->sprite_ChooseBook)
                self->dispatchEvent(FaceEvent::FunChooseOver);
        },
        [self, before] {
            Show_Loading::FunRemove();
            // The model is restored even without the chooser, because it outlives this view.
            Var_LanguageListen::LL_NowChoose_Book = before;
            if (self)
                self->FunChooseFailed();
        });
}

void Face_LL_ChooseBook::FunChooseFailed()
{
    // Cleared first so that the rows take taps again, whether or not the tips can be opened.
    m_sending = nullptr;
    if (!sprite_ChooseBook || sprite_Failure_Tips)
        return;
    sprite_Failure_Tips = ViewKit::FunOpenTips(this, {QStringLiteral("选择书本失败"), 1, {QStringLiteral("确定")}},
                                                [this] { FunCloseTips(); }, [this] { FunCloseTips(); });
}

void Face_LL_ChooseBook::FunCloseTips()
{
    // Both callbacks of the tips lead here; a call with no tips open does nothing.
    if (!sprite_Failure_Tips)
        return;
    ViewKit::FunTakeDown(sprite_Failure_Tips, this);
    FunRegisterExitKey();
}

void Face_LL_ChooseBook::FunRegisterExitKey()
{
    holdBackKey([this] { dispatchEvent(FaceEvent::FunExit); });
}

void Face_LL_ChooseBook::FunRemove()
{
    ViewKit::FunTakeDown(sprite_Failure_Tips, this);
    ViewKit::FunTakeDownAll(arr_Movie, this);
    Ass_Move::FunTakeDown(move_Detail);
    takeDownScreen();
    // A request still out is not cancelled here; this null is what its callbacks test before they
    // touch the screen.
    sprite_ChooseBook = nullptr;
}
