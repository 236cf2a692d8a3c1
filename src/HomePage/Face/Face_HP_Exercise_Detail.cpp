/*
 * Shows one exercise as a scrolling column of tiles and turns taps into an index in Var_HomePage
 * plus an event for the controller. FunShow builds the screen, opens the exercise's data, then
 * runs FunShowList and FunLayout in that order, because placing the list needs the heights that
 * FunShowList computes. The new-list form replaces the tiles while it is open, and
 * FunCloseAddCustom rebuilds them from the same shared arrays. FunRemove undoes it all and stores
 * the scroll position for the next visit.
 */
#include "HomePage/Face/Face_HP_Exercise_Detail.h"

#include "HomePage/Face/Face_HP_AddCustom.h"
#include "HomePage/Net/Net_HP_ChangeCiYuDoType.h"
#include "HomePage/Net/Net_HP_ChangeTongYinDoType.h"
#include "HomePage/Var_HomePage.h"
#include "Language/Var_Language.h"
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
constexpr int PoemType = 2;
constexpr int HomophoneType = 0;
constexpr int WordsType = 7;
// Each look takes two neighbouring frames, normal then pressed: 1 and 2 for plain tiles, 3 and 4
// for poem tiles. The code reaches the pressed frame as normal + 1, so a pair must stay adjacent.
constexpr int TileNormal = 1;
constexpr int PoemTileNormal = 3;
const char *const IndexProperty = "int_List_Index";

// The same field on the normal and on the pressed frame of a tile: each frame
// has its own fields, and both must read alike.
template<class T, class Fill>
void eachFrame(MovieClip *tile, int normalFrame, const QString &path, Fill fill)
{
    // Fills both frames up front, so a press needs only a frame change and no refill. A frame
    // without a layer, or without an object of type T at that path, is skipped.
    for (int frame : {normalFrame, normalFrame + 1}) {
        DisplayObject *layer = tile->frameLayer(frame);
        if (auto *object = layer ? qobject_cast<T *>(layer->findByPath(path)) : nullptr)
            fill(object);
    }
}

void setText(MovieClip *tile, int normalFrame, const QString &name, const QString &text)
{
    eachFrame<TextField>(tile, normalFrame, name, [&text](TextField *field) { Ass_Text::FunAss(field, text); });
}

QString count(int passed, int total)
{
    return QStringLiteral("%1/%2").arg(passed).arg(total);
}
}

Face_HP_Exercise_Detail::Face_HP_Exercise_Detail(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

// The multiplication by the double RateLength comes first, so no integer division cuts the result:
// 3 of 12 gives 270 * 3 / 12 = 67.5. A passed count above the total, such as 15 of 12, is held at
// 270.
double Face_HP_Exercise_Detail::FunRateLength(int passed, int total)
{
    if (total <= 0)
        return 0;
    return std::clamp(RateLength * passed / total, 0.0, RateLength);
}

MovieClip *Face_HP_Exercise_Detail::switchClip() const
{
    return qobject_cast<MovieClip *>(part(QStringLiteral("mc_Explanation.mc_Choose")));
}

void Face_HP_Exercise_Detail::FunShow()
{
    sprite_Detail = buildScreen(QStringLiteral("face_Exercise_Detail"));
    if (layBackdrop())
        part(QStringLiteral("mc_Back.mc_Show"))->setMask(part(QStringLiteral("mc_Back.mc_Mask")));
    FunRegisterExitKey();
    Var_HomePage::FunOpenExercise();
    // Read after FunOpenExercise and kept in the view, because FunRemove uses this pair to find
    // the entry for the scroll position.
    int_Exercise_Id = Var_HomePage::Exercise_Id;
    int_Exercise_Sys = Var_HomePage::Exercise_Sys;
    const bool poem = Var_HomePage::Exercise_Type == PoemType;

    // A poem exercise gets an empty label in place of the add button; FunShowAddCustom refuses
    // that type as well.
    showTopBar({Var_HomePage::Exercise_Name, TopBarOptions::BackArrow, poem ? QString() : QStringLiteral("添加")},
               [this] { dispatchEvent(FaceEvent::FunExit); }, [this] { FunShowAddCustom(); });

    if (DisplayObject *clip = list())
        clip->setMask(window());
    // Must come before FunLayout: FunPlaceList works with num_ShowDetail_Height and
    // num_ShowMask_Height, which are still 0 until the list is built.
    FunShowList();
    FunLayout();

    if (MovieClip *choose = switchClip()) {
        // With its children out of the way, a tap on any inner part counts as a click on the
        // switch itself.
        choose->setMouseChildren(false);
        choose->addEventListener(EventType::Click, [this](Event &) { FunSwitchTap(); }, this);
    }
    if (DisplayObject *button = part(QStringLiteral("mc_Explanation.btn_Wrong")))
        button->addEventListener(EventType::Click, [this](Event &) { FunWrongTap(); }, this);
}

void Face_HP_Exercise_Detail::FunLayout()
{
    const double h = Var_Basic::Screen_Show_Height;
    if (DisplayObject *backMask = part(QStringLiteral("mc_Back.mc_Mask")))
        backMask->setHeight(h);
    // The strip reaches from its own top to the bottom of the screen; the floor of 0 avoids a
    // negative height when it starts lower than that.
    if (DisplayObject *second = part(QStringLiteral("mc_Back_Second")))
        second->setHeight(std::max(0.0, h - second->y()));

    const int type = Var_HomePage::Exercise_Type;
    const int at = Var_HomePage::Exercise_Now;
    // Types count from 0 and frames from 1, so type 2 shows frame 3. A type beyond the last icon
    // falls back to the last frame.
    if (auto *icon = qobject_cast<MovieClip *>(part(QStringLiteral("mc_Explanation.mc_Icon"))))
        icon->gotoAndStop(std::clamp(type, 0, icon->totalFrames() - 1) + 1);
    // Without a stored position for this exercise the list starts at the window's top, which is
    // its unscrolled place.
    FunPlaceList(Var_HomePage::HP_Exercise_ShowY.value(at, window() ? window()->y() : 0));
    Ass_Text::FunAss(qobject_cast<TextField *>(part(QStringLiteral("mc_Explanation.txt_Wrong"))),
                     count(Var_HomePage::HP_Exercise_WrongPassNum.value(at),
                           Var_HomePage::HP_Exercise_WrongTotalNum.value(at)));

    const bool poem = type == PoemType;
    for (const char *path : {"mc_Explanation.mc_Text", "mc_Explanation.txt_Wrong", "mc_Explanation.btn_Wrong"}) {
        if (DisplayObject *object = part(QLatin1String(path)))
            object->setVisible(!poem);
    }

    DisplayObject *cover = part(QStringLiteral("mc_Explanation.mc_Mask"));
    MovieClip *choose = switchClip();
    const bool switchable = type == HomophoneType || type == WordsType;
    if (cover)
        cover->setVisible(!switchable);
    // The switch is set straight to a resting frame, with no animation: mode 1 rests at WriteRest,
    // any other value at ChooseRest.
    if (choose && switchable) {
        const int mode = type == HomophoneType ? Var_Language::L_TongYin_DoType : Var_Language::L_CiYu_DoType;
        choose->gotoAndStop(mode == 1 ? WriteRest : ChooseRest);
    }
}

// Within the bounds the list can be scrolled to: a list that became shorter
// (a list deleted elsewhere) must not be left scrolled past its end.
void Face_HP_Exercise_Detail::FunPlaceList(double y)
{
    DisplayObject *clip = list();
    DisplayObject *frame = window();
    if (!clip || !frame)
        return;
    clip->setY(Ass_Move::FunListPlace(y, frame->y(), num_ShowDetail_Height, num_ShowMask_Height));
}

// Makes a tile that handles its own pressed look and hangs it in the list. The caller sets its y,
// its texts and its click action, and must expect null when the symbol can't be created.
MovieClip *Face_HP_Exercise_Detail::FunMakeTile(int normalFrame, int index)
{
    DisplayObject *clip = list();
    auto *tile = SymbolLibrary::instance().createAs<MovieClip>(QStringLiteral("face_Exercise_Detail_Item"));
    if (!clip || !tile)
        return tile;
    tile->gotoAndStop(normalFrame);
    tile->setProperty(IndexProperty, index);
    // One touch target: a press on a text is a press on the tile.
    tile->setMouseChildren(false);
    tile->addEventListener(EventType::PressStart, [tile, normalFrame](Event &) {
        tile->gotoAndStop(normalFrame + 1);
    }, this);
    tile->addEventListener(EventType::PressEnd, [tile, normalFrame](Event &) { tile->gotoAndStop(normalFrame); }, this);
    clip->addChild(tile);
    return tile;
}

void Face_HP_Exercise_Detail::FunFillCustomTile(MovieClip *tile, int k)
{
    using V = Var_HomePage;
    setText(tile, TileNormal, QStringLiteral("txt_Name"), V::Exercise_AddList_Name.value(k));
    setText(tile, TileNormal, QStringLiteral("txt_Result"),
            count(V::Exercise_AddList_PassNum.value(k), V::Exercise_AddList_TotalNum.value(k)));
}

void Face_HP_Exercise_Detail::FunFillGroupTile(MovieClip *tile, int i, bool poem)
{
    using V = Var_HomePage;
    const int normal = poem ? PoemTileNormal : TileNormal;
    const int passed = V::Exercise_List_PassNum.value(i);
    const int total = V::Exercise_List_TotalNum.value(i);
    setText(tile, normal, QStringLiteral("txt_Name"), V::Exercise_List_Name.value(i));
    if (!poem) {
        setText(tile, normal, QStringLiteral("txt_Result"), count(passed, total));
        return;
    }
    // Poem tiles show two counts: questions as a bar with a text, and below that the poems
    // themselves from the separate ShiCi arrays.
    const double length = FunRateLength(passed, total);
    eachFrame<DisplayObject>(tile, normal, QStringLiteral("mc_Progress.mc_Rate"), [length](DisplayObject *rate) {
        rate->setWidth(length);
    });
    setText(tile, normal, QStringLiteral("txt_Progress"), count(passed, total) + QStringLiteral("题"));
    setText(tile, normal, QStringLiteral("txt_Result"),
            count(V::Exercise_List_ShiCi_PassNum.value(i), V::Exercise_List_ShiCi_TotalNum.value(i))
                + QStringLiteral("首"));
}

// Builds tiles from the current arrays and overwrites the tile lists, so on a rebuild
// FunRemoveList has to run first or the old tiles would stay in the clip untracked. With 2 custom
// lists and 3 groups the first group sits at y = 182 and the content is 5 * 91 = 455 high.
void Face_HP_Exercise_Detail::FunShowList()
{
    using V = Var_HomePage;
    DisplayObject *clip = list();
    DisplayObject *frame = window();
    if (!clip || !frame)
        return;
    const bool poem = V::Exercise_Type == PoemType;
    const int lists = std::max(V::Exercise_AddList_Num, 0);
    const int groups = std::max(V::Exercise_List_Num, 0);
    arr_AddList_Movie = QList<QPointer<MovieClip>>(lists);
    arr_List_Movie = QList<QPointer<MovieClip>>(groups);
    double y = 0;
    // The newest custom list first, then the groups in the server's order.
    for (int k = 0; k < lists; ++k, y += TileHeight) {
        MovieClip *tile = FunMakeTile(TileNormal, k);
        // A tile that couldn't be made leaves a null entry and an empty row; y still advances, so
        // later tiles keep the place that matches their index.
        if (!tile)
            continue;
        tile->setY(y);
        FunFillCustomTile(tile, k);
        // The index is stored before the event goes out, since the event itself carries none and
        // the controller relies on Exercise_AddList_NowDo.
        tile->addEventListener(EventType::Click, [this, k](Event &) {
            Var_HomePage::Exercise_AddList_NowDo = k;
            dispatchEvent(FaceEvent::FunShowCustom);
        }, this);
        arr_AddList_Movie[k] = tile;
    }
    for (int i = 0; i < groups; ++i, y += TileHeight) {
        MovieClip *tile = FunMakeTile(poem ? PoemTileNormal : TileNormal, i);
        if (!tile)
            continue;
        tile->setY(y);
        FunFillGroupTile(tile, i, poem);
        tile->addEventListener(EventType::Click, [this, i](Event &) {
            Var_HomePage::Exercise_List_NowDo = i;
            dispatchEvent(FaceEvent::FunDoExam);
        }, this);
        arr_List_Movie[i] = tile;
    }

    num_ShowDetail_Height = TileHeight * (lists + groups);
    // The window runs from its top to the bottom of the screen, so at a screen height of 1000 and
    // a top of 300 it is 700 high.
    num_ShowMask_Height = std::max(0.0, Var_Basic::Screen_Show_Height - frame->y());
    frame->setHeight(num_ShowMask_Height);
    if (DisplayObject *back = clip->childByName(QStringLiteral("mc_Back")))
        back->setHeight(num_ShowDetail_Height);
    if (DisplayObject *tips = part(QStringLiteral("mc_Tips"))) {
        tips->setVisible(poem);
        // Measured from the window's top, not from the list's current y: with the window at 200
        // and two tiles the tips stand at 200 + 182 + 50 = 432.
        tips->setY(frame->y() + num_ShowDetail_Height + TipsGap);
    }

    // The resting point uses the window's y rather than the clip's, because on a rebuild the clip
    // may still be scrolled.
    move_Detail = Ass_Move::FunVerticalList(clip, sprite_Detail, QPointF(clip->x(), frame->y()),
                                            num_ShowDetail_Height, num_ShowMask_Height, this);
}

// Takes down the tiles and the scrolling but leaves the clip's y alone; FunCloseAddCustom counts
// on that to return to the same place.
void Face_HP_Exercise_Detail::FunRemoveList()
{
    ViewKit::FunTakeDownAll(arr_AddList_Movie, this);
    ViewKit::FunTakeDownAll(arr_List_Movie, this);
    Ass_Move::FunTakeDown(move_Detail);
}

// Called again after the new-list form closes, so that the back key leaves this screen once more.
void Face_HP_Exercise_Detail::FunRegisterExitKey()
{
    holdBackKey([this] { dispatchEvent(FaceEvent::FunExit); });
}

void Face_HP_Exercise_Detail::FunWrongTap()
{
    // An index outside the arrays reads as 0 of 0, which also sends nothing.
    const int at = Var_HomePage::Exercise_Now;
    // Nothing to redo when every wrong question is passed, or there are none.
    if (Var_HomePage::HP_Exercise_WrongPassNum.value(at) < Var_HomePage::HP_Exercise_WrongTotalNum.value(at))
        dispatchEvent(FaceEvent::FunDoWrongExam);
}

void Face_HP_Exercise_Detail::FunSwitchTap()
{
    const int type = Var_HomePage::Exercise_Type;
    // Points at the mode that belongs to the open exercise, so one toggle serves both types; for
    // other types it is null and the tap does nothing.
    int *mode = type == HomophoneType ? &Var_Language::L_TongYin_DoType
              : type == WordsType     ? &Var_Language::L_CiYu_DoType
                                      : nullptr;
    if (!mode)
        return;
    // Held at once for the next drill, whatever the server answers.
    if (*mode == 0) {
        *mode = 1;
        FunPlaySwitch(ChooseToWrite, WriteRest);
    } else {
        *mode = 0;
        FunPlaySwitch(WriteToChoose, ChooseRest);
    }
    // Created after the mode has been flipped. The requests get no argument and their outcome
    // isn't awaited here.
    if (type == HomophoneType)
        new Net_HP_ChangeTongYinDoType;
    else
        new Net_HP_ChangeCiYuDoType;
}

// Plays the switch from one frame until the rest frame shows: 2 to 6 towards writing, and 7 past
// the clip's end round to 1 towards choosing.
void Face_HP_Exercise_Detail::FunPlaySwitch(int from, int rest)
{
    MovieClip *choose = switchClip();
    if (!choose)
        return;
    // A tap during a running animation would otherwise overwrite m_switchListener, and the earlier
    // listener would stay on the clip, waiting for its own rest frame with no handle left to
    // remove it.
    FunStopSwitch();
    choose->gotoAndPlay(from);
    // Added after the clip's own frame step, so it sees the frame just shown.
    m_switchListener = choose->addEventListener(EventType::EnterFrame, [this, choose, rest](Event &) {
        if (choose->currentFrame() != rest)
            return;
        choose->stop();
        FunStopSwitch();
    }, this);
}

void Face_HP_Exercise_Detail::FunStopSwitch()
{
    if (MovieClip *choose = switchClip(); choose && m_switchListener)
        choose->removeEventListener(m_switchListener);
    // 0 stands for no listener, which makes a repeated call harmless.
    m_switchListener = 0;
}

void Face_HP_Exercise_Detail::FunShowAddCustom()
{
    // Ignores a second tap while the form is open, a call before the screen is built or after it
    // is removed, and poem exercises.
    if (sprite_AddCustom || !sprite_Detail || Var_HomePage::Exercise_Type == PoemType)
        return;
    FunRemoveList();
    sprite_AddCustom = new Face_HP_AddCustom;
    addChild(sprite_AddCustom);
    sprite_AddCustom->FunShow();
    sprite_AddCustom->addEventListener(FaceEvent::FunExit, [this](Event &) { FunCloseAddCustom(false); }, this);
    sprite_AddCustom->addEventListener(FaceEvent::FunOver, [this](Event &) { FunCloseAddCustom(true); }, this);
}

// Runs for both ways out of the form: made is false for its FunExit and true for its FunOver.
void Face_HP_Exercise_Detail::FunCloseAddCustom(bool made)
{
    if (!sprite_AddCustom)
        return;
    ViewKit::FunTakeDown(sprite_AddCustom, this);
    FunRegisterExitKey();
    // The form's request has already put a new list into the open copies.
    FunShowList();
    const DisplayObject *frame = window();
    if (!made) {
        // The clip kept its y while the form was open; placing it again holds it within the bounds
        // of the rebuilt list.
        FunPlaceList(list() ? list()->y() : 0);
        return;
    }
    FunPlaceList(frame ? frame->y() : 0);
    // New lists come first, so the one just made is at index 0; the list is scrolled to the top
    // and that entry is opened at once.
    Var_HomePage::Exercise_AddList_NowDo = 0;
    dispatchEvent(FaceEvent::FunShowCustom);
}

void Face_HP_Exercise_Detail::FunRemove()
{
    // sprite_Detail doubles as the "shown" mark: it is cleared at the end, so a second call
    // returns here.
    if (!sprite_Detail)
        return;
    // The switch, the buttons and the list are looked up inside the screen, so their listeners and
    // the scroll position are dealt with before takeDownScreen.
    FunStopSwitch();
    for (const char *path : {"mc_Explanation.mc_Choose", "mc_Explanation.btn_Wrong"}) {
        if (DisplayObject *object = part(QLatin1String(path)))
            object->removeEventListeners(this);
    }
    if (DisplayObject *clip = list()) {
        // Its own exercise's entry: by now another screen may have opened another exercise.
        const int at = Var_HomePage::FunFindExercise(int_Exercise_Id, int_Exercise_Sys);
        // If the exercise is no longer found, or has no entry, the position is dropped rather than
        // written into another exercise's slot.
        if (at >= 0 && at < Var_HomePage::HP_Exercise_ShowY.size())
            Var_HomePage::HP_Exercise_ShowY[at] = clip->y();
    }
    ViewKit::FunTakeDown(sprite_AddCustom, this);
    FunRemoveList();
    takeDownScreen();
    sprite_Detail = nullptr;
}
