/*
 * Builds the list of drills from the lists in Var_MathCount and turns taps on it into events for
 * the controller. The list is never patched: opening a group or deleting a drill takes all rows
 * down with FunRemoveList, changes the shared state and lays everything out again with
 * FunShowList, whose Place argument decides where the list then stands. The custom group's header
 * is the exception, as it belongs to the screen and is only moved and hidden. Deleting runs from a
 * confirmation through a request to FunDeleteSucceeded, which also updates the shared lists when
 * the view is already down.
 */
#include "MathCount/Face/Face_MC_Detail.h"

#include "MathCount/Face/DrillListLayout.h"
#include "MathCount/Net/Net_MC_ChangeOpen.h"
#include "MathCount/Net/Net_MC_DeleteCustom.h"
#include "MathCount/Var_MathCount.h"
#include "Platform/MovieClip.h"
#include "Platform/SimpleButton.h"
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
using V = Var_MathCount;
namespace L = DrillListLayout;

// MC_NowOpen holds a unit's index from 0 up, so the two other states take negative values.
constexpr int NoneOpen = -2;
constexpr int CustomOpen = -1;

// The smaller of the announced count and the ids held: a count of 5 with 3 ids gives 3, and a
// negative count gives 0. The other custom lists are read with value() and may be shorter.
int customCount()
{
    return std::clamp<qsizetype>(V::MC_Custom_Num, 0, V::MC_Custom_Id.size());
}

int unitCount()
{
    return std::clamp<qsizetype>(V::MC_Mold_Num, 0, V::MC_Mold_Name.size());
}

// An unknown unit reads as a count of 0 and an empty name list, and so has no rows.
int practiceCount(int unit)
{
    return std::clamp<qsizetype>(V::MC_Mold_Practice_Num.value(unit), 0, V::MC_Mold_Practice_Name.value(unit).size());
}

// Frame 2 while the pointer is over the clip or holds it, 1 otherwise.
void showPointer(MovieClip *clip, QObject *listener)
{
    clip->gotoAndStop(1);
    clip->setMouseChildren(false);
    // Each handler is registered under the listener, which lets removeEventListeners(listener)
    // drop them together.
    for (const QString &type : {EventType::PointerOver, EventType::PressStart})
        clip->addEventListener(type, [clip](Event &) { clip->gotoAndStop(2); }, listener);
    for (const QString &type : {EventType::PointerOut, EventType::PressEnd})
        clip->addEventListener(type, [clip](Event &) { clip->gotoAndStop(1); }, listener);
}

void showState(MovieClip *header, bool open)
{
    if (auto *state = header ? header->child<MovieClip>(QStringLiteral("mc_State")) : nullptr)
        state->gotoAndStop(open ? Face_MC_Detail::Open : Face_MC_Detail::Closed);
}

// Removes entry `at` of one of the custom lists, keeping the order.
template<class List>
void removeEntry(List &list, int at)
{
    // The custom lists may differ in length, so an entry that one of them does not have is
    // skipped.
    if (at >= 0 && at < list.size())
        list.removeAt(at);
}
}

Face_MC_Detail::Face_MC_Detail(DisplayObject *parent)
    : SwipeRowsScreen(OpenX, parent)
{
}

SimpleButton *Face_MC_Detail::againstButton() const
{
    return part<SimpleButton>(QStringLiteral("mc_Versus.btn_Against"));
}

void Face_MC_Detail::FunShow()
{
    sprite_Detail = buildScreen(QStringLiteral("mc_Detail"));
    if (DisplayObject *back = layBackdrop())
        back->setHeight(Var_Basic::Screen_Show_Height);
    if (DisplayObject *backMask = part(QStringLiteral("mc_Back.mc_Mask")))
        backMask->setHeight(Var_Basic::Screen_Show_Height);
    FunRegisterExitKey();
    int_DeleteOpen_Num = -1;

    showTopBar({QStringLiteral("口算"), TopBarOptions::BackArrow, QStringLiteral("添加")},
               [this] { dispatchEvent(FaceEvent::FunExit); }, [this] { dispatchEvent(FaceEvent::FunAddCustom); });
    if (SimpleButton *against = againstButton())
        against->addEventListener(EventType::Click, [this](Event &) { dispatchEvent(FaceEvent::FunShowAgainst); }, this);

    if (DisplayObject *clip = list())
        clip->setMask(window());
    movie_CustomHead = part<MovieClip>(QStringLiteral("mc_Show.mc_CustomCountBtn"));
    if (MovieClip *head = movie_CustomHead) {
        showPointer(head, this);
        // Wired once here, because this header survives every rebuild. Its group comes first in
        // the list, so its y is 0 in each build.
        head->addEventListener(EventType::Click, [this](Event &) { FunTapHead(0, CustomOpen); }, this);
    }
    FunShowList(Place::FirstShow);
}

void Face_MC_Detail::FunRemove()
{
    // sprite_Detail doubles as the mark of a view that is up; a second call ends here.
    if (!sprite_Detail)
        return;
    if (DisplayObject *clip = list())
        V::MC_NowShow_Y = clip->y();
    // Read while the list still exists; the next first show starts from this place.
    if (SimpleButton *against = againstButton())
        against->removeEventListeners(this);
    if (movie_CustomHead)
        movie_CustomHead->removeEventListeners(this);
    // Taken down directly and not through FunCloseTips, which would register the exit key again
    // for a screen that is going away.
    ViewKit::FunTakeDown(sprite_Delete_Tips, this);
    ViewKit::FunTakeDown(sprite_Tips, this);
    FunRemoveList();
    takeDownScreen();
    sprite_Detail = nullptr;
    movie_CustomHead = nullptr;
}

void Face_MC_Detail::FunRegisterExitKey()
{
    // Called again whenever a message closes, to give the back key its exit action back.
    holdBackKey([this] { dispatchEvent(FaceEvent::FunExit); });
}

// --- the list -----------------------------------------------------------------

MovieClip *Face_MC_Detail::FunMakeRow(const QString &symbol, double y)
{
    DisplayObject *clip = list();
    auto *row = SymbolLibrary::instance().createAs<MovieClip>(symbol);
    if (!clip || !row)
        return row;
    row->setPos(0, y);
    showPointer(row, this);
    clip->addChild(row);
    m_rows.append(row);
    return row;
}

void Face_MC_Detail::FunFillDrill(MovieClip *row, const QString &name, int times, int rate)
{
    if (!row)
        return;
    if (auto *field = row->child<TextField>(QStringLiteral("txt_Name"))) {
        const L::NameFit fit = L::FunFitName(name, field->fieldWidth());
        field->setFontSize(fit.size);
        field->setFieldSize(field->fieldWidth(), fit.height);
        field->setY(fit.y);
        Ass_Text::FunAss(field, name);
    }
    // A drill never done leaves both fields blank instead of showing a zero score.
    const bool done = times != 0;
    Ass_Text::FunAss(row->child<TextField>(QStringLiteral("txt_Times")), done ? QString::number(times) : QString());
    Ass_Text::FunAss(row->child<TextField>(QStringLiteral("txt_CorrectRate")),
                     done ? QString::number(rate) + QStringLiteral("分") : QString());
}

// Lays the groups out from top to bottom, with y as the running height: each header adds
// HeadHeight and each row of the open group RowHeight. With three units, no custom drills and four
// rows in the open second unit, the third header stands at two header heights plus four row
// heights. Rows of an earlier build must be gone, since m_rows is only appended to.
void Face_MC_Detail::FunShowList(Place place)
{
    DisplayObject *clip = list();
    DisplayObject *frame = window();
    if (!clip || !frame)
        return;
    int_DeleteOpen_Num = -1;
    int_HasNow_Open = 0;
    int_HasMove_Num = -1;
    num_OpenHead_Y = 0;
    // Stays false when MC_NowOpen names a group that is not in the list, such as the custom group
    // without any drills.
    bool groupOpen = false;
    double y = 0;

    const int customs = customCount();
    // Sized up front with null entries, so an index is always the drill's number even when a row
    // could not be made.
    arr_Custom_Movie = QList<QPointer<MovieClip>>(customs);
    arr_Delete_Movie = QList<QPointer<SimpleButton>>(customs);
    if (movie_CustomHead)
        movie_CustomHead->setVisible(customs > 0);
    if (customs > 0) {
        const bool open = V::MC_NowOpen == CustomOpen;
        if (movie_CustomHead) {
            movie_CustomHead->setPos(0, y);
            movie_CustomHead->gotoAndStop(1);
            showState(movie_CustomHead, open);
        }
        y += L::HeadHeight;
        if (open)
            groupOpen = true;
        for (int k = 0; open && k < customs; ++k, y += L::RowHeight) {
            // The button is laid at the row's y before the row is added, so the row covers it
            // until it is swiped aside.
            if (SimpleButton *button = FunAddDeleteButton(clip, QStringLiteral("mc_Detail_Delete"), k, DeleteX, y,
                                                          [this](int index) { FunShowDeleteTips(index); })) {
                m_rows.append(button);
                arr_Delete_Movie[k] = button;
            }
            MovieClip *row = FunMakeRow(QStringLiteral("mc_Detail_Item"), y);
            if (!row)
                continue;
            FunFillDrill(row, V::MC_Custom_Name.value(k), V::MC_Custom_Times.value(k), V::MC_Custom_CorrectRate.value(k));
            FunWireSwipeRow(row, k);
            arr_Custom_Movie[k] = row;
        }
    }

    const int units = unitCount();
    arr_Mold_Movie = QList<QPointer<MovieClip>>(units);
    arr_Practice_Movie.clear();
    for (int u = 0; u < units; ++u) {
        // Copied because y moves on; the tap handler needs the header's place in this build.
        const double headY = y;
        const bool open = V::MC_NowOpen == u;
        MovieClip *head = FunMakeRow(QStringLiteral("mc_Detail_MoldItem"), y);
        if (head) {
            Ass_Text::FunAss(head->child<TextField>(QStringLiteral("txt_Mold_Name")), V::MC_Mold_Name.value(u));
            showState(head, open);
            head->addEventListener(EventType::Click, [this, headY, u](Event &) { FunTapHead(headY, u); }, this);
        }
        arr_Mold_Movie[u] = head;
        y += L::HeadHeight;
        if (!open)
            continue;
        groupOpen = true;
        // Only units set this. For an open custom group the initial 0 is already right, as its
        // header stands at the top.
        num_OpenHead_Y = headY;
        const int practices = practiceCount(u);
        for (int p = 0; p < practices; ++p, y += L::RowHeight) {
            MovieClip *row = FunMakeRow(QStringLiteral("mc_Detail_Item"), y);
            if (!row)
                continue;
            FunFillDrill(row, V::MC_Mold_Practice_Name.value(u).value(p), V::MC_Mold_Practice_Times.value(u).value(p),
                         V::MC_Mold_Practice_CorrectRate.value(u).value(p));
            row->addEventListener(EventType::Click, [this, u, p](Event &) { FunTapPractice(u, p); }, this);
            arr_Practice_Movie.append(row);
        }
    }

    num_ShowDetail_Height = y;
    num_ShowMask_Height = std::max(0.0, Var_Basic::Screen_Show_Height - frame->y());
    frame->setHeight(num_ShowMask_Height);
    const double top = frame->y();
    // KeepPlace has no branch of its own: the list stays at its current y, subject to the limits
    // applied below.
    double at = clip->y();
    if (place == Place::FirstShow)
        at = L::FunFirstPlace(V::MC_NowShow_Y, V::NoShowY, top, num_OpenHead_Y);
    else if (place == Place::HeaderTap)
        at = L::FunTapPlace(at, groupOpen, num_OpenHead_Y, num_TapHead_Y);
    // The tapped place counts for one rebuild only.
    num_TapHead_Y = -1;
    // A rebuilt list can be shorter than before, so any of the three places may now lie beyond its
    // end.
    clip->setY(L::FunKeepInside(at, top, num_ShowDetail_Height, num_ShowMask_Height));
    move_Detail = Ass_Move::FunVerticalList(clip, sprite_Detail, QPointF(clip->x(), top), num_ShowDetail_Height,
                                            num_ShowMask_Height, this);
}

void Face_MC_Detail::FunRemoveList()
{
    FunStopSwipe();
    // Covers rows, unit headers and delete buttons alike, since all of them were added to m_rows;
    // the custom header was not, and stays.
    ViewKit::FunTakeDownAll(m_rows, this);
    arr_Mold_Movie.clear();
    arr_Practice_Movie.clear();
    arr_Custom_Movie.clear();
    arr_Delete_Movie.clear();
    Ass_Move::FunTakeDown(move_Detail);
}

// --- taps -----------------------------------------------------------------------

void Face_MC_Detail::FunTapHead(double headY, int group)
{
    FunRemoveList();
    num_TapHead_Y = headY;
    // Tapping the open group closes it: with unit 2 open, a tap on unit 2 gives -2, while a tap on
    // unit 0 gives 0 and closes unit 2 in the same rebuild.
    V::MC_NowOpen = V::MC_NowOpen == group ? NoneOpen : group;
    FunShowList(Place::HeaderTap);
    // The request takes no arguments, so MC_NowOpen has to be set before it is made. The list is
    // redrawn without waiting for a reply.
    new Net_MC_ChangeOpen;
}

void Face_MC_Detail::FunTapPractice(int unit, int practice)
{
    // Both indices are set before the event, because the event itself carries neither.
    V::MC_NowShow_Mold = unit;
    V::MC_NowShow_Practice = practice;
    dispatchEvent(FaceEvent::FunDoPractice);
}

// --- swiping the custom rows ----------------------------------------------------

MovieClip *Face_MC_Detail::FunRowAt(int index) const
{
    return arr_Custom_Movie.value(index);
}

void Face_MC_Detail::FunRowTapped(int index)
{
    V::MC_NowShow_Custom = index;
    dispatchEvent(FaceEvent::FunDoCustom);
}

// --- deleting a custom drill ------------------------------------------------------

void Face_MC_Detail::FunCloseTips(QPointer<Face_Tips> &tips)
{
    // With no message open, the back key's current action is left alone.
    if (!tips)
        return;
    ViewKit::FunTakeDown(tips, this);
    FunRegisterExitKey();
}

void Face_MC_Detail::FunShowTips(const QString &text)
{
    // A message still showing is closed first, as sprite_Tips can track only one.
    FunCloseTips(sprite_Tips);
    const auto close = [this] { FunCloseTips(sprite_Tips); };
    sprite_Tips = ViewKit::FunOpenTips(this, {text, 1, {QStringLiteral("确定")}}, close, close);
}

void Face_MC_Detail::FunShowDeleteTips(int index)
{
    // A second request while the question is open is ignored, so int_Delete_Num keeps naming the
    // drill that was asked about.
    if (sprite_Delete_Tips)
        return;
    int_Delete_Num = index;
    sprite_Delete_Tips = ViewKit::FunOpenConfirm(
        this, {QStringLiteral("确定删除所选自定义练习？"), 2, {QStringLiteral("确  定"), QStringLiteral("取  消")}},
        sprite_Delete_Tips, [this] { FunCloseTips(sprite_Delete_Tips); }, [this] { FunDeleteCustom(); });
}

void Face_MC_Detail::FunDeleteCustom()
{
    const int index = int_Delete_Num;
    // Checked again on confirmation, because the list may have become shorter while the question
    // was open.
    if (index < 0 || index >= customCount())
        return;
    // The id goes along with the reply handler, since the index can shift before the answer comes.
    const int id = V::MC_Custom_Id.value(index);
    Show_Loading::FunShow(QStringLiteral("删除自定义练习..."));
    new Net_MC_DeleteCustom(
        index, [this, id] { FunDeleteSucceeded(id); },
        [this] {
            // The loading display goes away in any case; the message needs a view that is still
            // up.
            Show_Loading::FunRemove();
            if (sprite_Detail)
                FunShowTips(QStringLiteral("删除自定义练习失败"));
        },
        this);
}

void Face_MC_Detail::FunDeleteSucceeded(int id)
{
    Show_Loading::FunRemove();
    // Found again by identity: the index is only what it was when sent.
    const int customs = customCount();
    // With ids {7, 9, 12} and id 9 the search stops at 1, and entry 1 then leaves all five lists,
    // so that they keep describing the same drills. If the id is no longer there, neither the
    // lists nor the rows change.
    int at = -1;
    for (int k = 0; k < customs && at < 0; ++k) {
        if (V::MC_Custom_Id.value(k) == id)
            at = k;
    }
    if (at < 0)
        return;
    // The rows go before the data, as their handlers carry indices into the lists being shortened.
    if (sprite_Detail)
        FunRemoveList();
    removeEntry(V::MC_Custom_Id, at);
    removeEntry(V::MC_Custom_Name, at);
    removeEntry(V::MC_Custom_Times, at);
    removeEntry(V::MC_Custom_CorrectRate, at);
    removeEntry(V::MC_Custom_Configure, at);
    // Set from the clamped count, which also brings a count that was larger than the id list back
    // in line.
    V::MC_Custom_Num = customs - 1;
    // Without drills the custom header is hidden and could not be tapped to close its group, so
    // the open group is reset and the request for that change is made.
    if (V::MC_Custom_Num == 0) {
        V::MC_NowOpen = NoneOpen;
        new Net_MC_ChangeOpen;
    }
    if (sprite_Detail)
        FunShowList(Place::KeepPlace);
}
