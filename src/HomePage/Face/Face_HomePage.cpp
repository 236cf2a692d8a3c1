/*
 * Builds the hub from the lists in Var_HomePage and dispatches an event when a row or study area
 * is chosen. FunShow calls FunLayout before FunShowList, which measures from the frame and starts
 * from the y the list was given. Rows and delete buttons carry the exercise's position in the
 * lists, not their place on screen; that index becomes Exercise_Now on a tap and goes through
 * int_Delete_Num to the request on a deletion. A non-null sprite_HomePage marks the view as up,
 * and late replies check it.
 */
#include "HomePage/Face/Face_HomePage.h"

#include "HomePage/Net/Net_HP_DeleteExercise.h"
#include "HomePage/Var_HomePage.h"
#include "Mine/Face/Face_M_ChangeUserName.h"
#include "Platform/AppState.h"
#include "Platform/Browser.h"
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

#include <QUrl>

#include <algorithm>

namespace {
// 640 - 120 = 520, so the button takes the right end of a 640 wide row; OpenX, -120, shifts the
// row left by just that width to uncover it.
constexpr double DeleteX = 640 - Face_HomePage::DeleteWidth;
constexpr double OpenX = -Face_HomePage::DeleteWidth;
constexpr int NotSelected = 1;
constexpr int Selected = 2;
// HP_Show_Y's value for "the top of the list".
constexpr double ListTop = 1000;
const char *const IndexProperty = "int_Exercise_Index";

struct AreaButton
{
    const char *path;
    const QString &event;
};
const AreaButton AreaButtons[] = {
    {"btn_MathCount", FaceEvent::FunShowMathCount},
    {"btn_DivozOdedur", FaceEvent::FunShowDivozOdedur},
    {"btn_LanguageListen", FaceEvent::FunShowLanguageListen},
    {"mc_Down.mc_Class", FaceEvent::FunShowClass},
    {"mc_Down.mc_Mine", FaceEvent::FunShowMine},
};

// The digits that a version text starts with, before its first "V", without
// leading zeros: "" stands for 0.
QString leadingNumber(const QString &version)
{
    // "012V3" gives end 3 and start 1, so "12"; "1.5V2" stops at the dot and gives "1". Without a
    // "V" the whole text is the head.
    const QString head = version.section(u'V', 0, 0);
    qsizetype end = 0;
    while (end < head.size() && head.at(end) >= u'0' && head.at(end) <= u'9')
        ++end;
    qsizetype start = 0;
    while (start < end && head.at(start) == u'0')
        ++start;
    return head.mid(start, end - start);
}

// Gives -1 for no object. An object without the property would read as 0, the first exercise, so
// the property has to be set on whatever is passed in.
int indexOf(const DisplayObject *object)
{
    return object ? object->property(IndexProperty).toInt() : -1;
}
}

Face_HomePage::Face_HomePage(DisplayObject *parent)
    : SwipeRowsScreen(OpenX, parent)
{
}

bool Face_HomePage::FunNeedUpdate(const QString &installed, const QString &newest)
{
    if (newest.isEmpty())
        return false;
    const QString have = leadingNumber(installed);
    const QString offered = leadingNumber(newest);
    // Compared as digit strings, so no number is too long to compare.
    if (have.size() != offered.size())
        return have.size() < offered.size();
    // With equal lengths and no leading zeros, text order is number order: "12" is below "15"
    // here, while "9" against "10" was already settled by length.
    return have < offered;
}

// Badges {0, 2, 1, 2} with count 4 give 2, 1, 3, 0. Past the end of a short badge list the value
// reads as 0, so those exercises land in the last group.
QList<int> Face_HomePage::FunRowOrder(const QList<int> &badges, int count)
{
    QList<int> order;
    order.reserve(std::max(count, 0));
    for (int badge : {1, 2}) {
        for (int i = 0; i < count; ++i) {
            if (badges.value(i) == badge)
                order.append(i);
        }
    }
    // Unknown badges go with the unmarked ones: every exercise keeps a row.
    for (int i = 0; i < count; ++i) {
        const int badge = badges.value(i);
        if (badge != 1 && badge != 2)
            order.append(i);
    }
    return order;
}

void Face_HomePage::FunShow()
{
    sprite_HomePage = buildScreen(QStringLiteral("face_Main"));
    if (DisplayObject *back = layBackdrop())
        back->setHeight(Var_Basic::Screen_Show_Height);
    FunRegisterExitKey();
    int_DeleteOpen_Num = -1;

    showTopBar({QStringLiteral("Quelva"), TopBarOptions::ExitIcon,
                Var_HomePage::HP_AddExercise_Num != 0 ? QStringLiteral("添加") : QString()},
               [this] { FunShowExitTips(); }, [this] { dispatchEvent(FaceEvent::FunShowAddExercise); });

    FunLayout();
    FunShowList();
    if (Var_Basic::User_Information_TipsChange == 1)
        FunShowChangeTips();
    if (FunNeedUpdate(Var_Basic::Version_Instal, Var_Basic::Version_Net))
        FunShowUpdateTips();
    FunListenAreas();
}

void Face_HomePage::FunLayout()
{
    for (const char *path : {"mc_Down.mc_Class", "mc_Down.mc_Mine"}) {
        if (auto *clip = part<MovieClip>(QLatin1String(path)))
            clip->gotoAndStop(NotSelected);
    }
    if (auto *home = part<MovieClip>(QStringLiteral("mc_Down.mc_HomePage")))
        home->gotoAndStop(Selected);
    // On a 1136 high screen the bar's top lies at 1136 - 124 = 1012.
    if (DisplayObject *down = part(QStringLiteral("mc_Down")))
        down->setY(Var_Basic::Screen_Show_Height - TabBarHeight);
    if (auto *avatar = part<MovieClip>(QStringLiteral("mc_Avatar")))
        avatar->gotoAndStop(Var_Basic::User_Sex);

    DisplayObject *clip = list();
    DisplayObject *frame = window();
    if (!clip || !frame)
        return;
    clip->setMask(frame);
    // HP_Show_Y holds the y that FunRemove saved, or the marker 1000, which is no real place and
    // becomes the frame's top. FunShowList later pulls a saved y back into bounds if the list has
    // become shorter.
    clip->setY(Var_HomePage::HP_Show_Y == ListTop ? frame->y() : Var_HomePage::HP_Show_Y);
}

// Places rows in display order but stores them by exercise position. It adds to the clip and
// replaces the arrays, so FunRemoveList has to run before a rebuild, or the old rows would stay on
// screen.
void Face_HomePage::FunShowList()
{
    DisplayObject *clip = list();
    DisplayObject *frame = window();
    if (!clip || !frame)
        return;
    SymbolLibrary &library = SymbolLibrary::instance();
    const int count = std::max(Var_HomePage::HP_Exercise_Num, 0);
    arr_Exercise_Movie = QList<QPointer<MovieClip>>(count);
    arr_Delete_Movie = QList<QPointer<SimpleButton>>(count);
    double height = 0;
    for (int index : FunRowOrder(Var_HomePage::HP_Exercise_ShowTips, count)) {
        // The delete button first, so that the closed row covers it.
        if (auto *button = library.createAs<SimpleButton>(QStringLiteral("face_Exercise_Delete"))) {
            button->setPos(DeleteX, height);
            button->setProperty(IndexProperty, index);
            button->addEventListener(EventType::Click, [this, index](Event &) { FunShowDeleteTips(index); }, this);
            clip->addChild(button);
            arr_Delete_Movie[index] = button;
        }
        if (auto *row = library.createAs<MovieClip>(QStringLiteral("face_Exercise_Item"))) {
            row->setPos(0, height);
            row->setProperty(IndexProperty, index);
            row->gotoAndStop(1);
            if (auto *badge = row->child<MovieClip>(QStringLiteral("mc_Tips"))) {
                const int form = Var_HomePage::HP_Exercise_ShowTips.value(index);
                badge->setVisible(form == 1 || form == 2);
                badge->gotoAndStop(form);
            }
            if (auto *icon = row->child<MovieClip>(QStringLiteral("mc_Icon"))) {
                const int type = Var_HomePage::HP_Exercise_Type.value(index);
                // Types count from 0 and frames from 1: with 5 frames, type 0 shows frame 1, while
                // type 9 is held at 4 and shows frame 5.
                icon->gotoAndStop(std::clamp(type, 0, icon->totalFrames() - 1) + 1);
            }
            Ass_Text::FunAss(row->child<TextField>(QStringLiteral("txt_Name")),
                             Var_HomePage::HP_Exercise_Name.value(index));
            // One touch target: a press on the name or the icon is a press on the row.
            row->setMouseChildren(false);
            // The base class receives the press for its swipe handling and the click for its tap
            // handling; FunRowTapped is where an accepted tap comes back, with the row's index.
            row->addEventListener(EventType::PointerDown, [this, row](Event &e) { FunRowPress(row, e); }, this);
            row->addEventListener(EventType::Click, [this, row](Event &) { FunRowTap(row); }, this);
            row->addEventListener(EventType::PressStart, [row](Event &) { row->gotoAndStop(2); }, this);
            row->addEventListener(EventType::PressEnd, [row](Event &) { row->gotoAndStop(1); }, this);
            clip->addChild(row);
            arr_Exercise_Movie[index] = row;
        }
        // Advanced even when a symbol could not be created, so later rows keep their places: the
        // third starts at 242.
        height += RowHeight;
    }
    num_ShowDetail_Height = height;
    // The window runs from the frame's top to the tab bar: height 1136 and frame y 200 give 1136 -
    // 200 - 124 = 812. A screen too short for that gives 0 rather than a negative height.
    num_ShowMask_Height = std::max(0.0, Var_Basic::Screen_Show_Height - frame->y() - TabBarHeight);
    frame->setHeight(num_ShowMask_Height);
    if (DisplayObject *back = clip->childByName(QStringLiteral("mc_Back")))
        back->setHeight(num_ShowDetail_Height);

    // Kept where it was, within the bounds the list can be scrolled to.
    clip->setY(Ass_Move::FunListPlace(clip->y(), frame->y(), num_ShowDetail_Height, num_ShowMask_Height));

    if (DisplayObject *hint = clip->childByName(QStringLiteral("mc_Tips")))
        hint->setVisible(Var_HomePage::HP_Exercise_Num < 2);

    move_Detail = Ass_Move::FunVerticalList(clip, sprite_HomePage, frame->pos(), num_ShowDetail_Height,
                                            num_ShowMask_Height, this);
}

// The swipe is stopped first, while the rows it may be holding still exist. The list clip itself
// stays with its y, so a rebuild after a deletion keeps the scroll position.
void Face_HomePage::FunRemoveList()
{
    FunStopSwipe();
    ViewKit::FunTakeDownAll(arr_Exercise_Movie, this);
    ViewKit::FunTakeDownAll(arr_Delete_Movie, this);
    Ass_Move::FunTakeDown(move_Detail);
}

void Face_HomePage::FunListenAreas()
{
    for (const auto &area : AreaButtons) {
        DisplayObject *object = part(QLatin1String(area.path));
        if (!object)
            continue;
        // A caption or icon inside the tab is a press on the tab.
        object->setMouseChildren(false);
        const QString event = area.event;
        object->addEventListener(EventType::Click, [this, event](Event &) { dispatchEvent(event); }, this);
    }
}

// A second call finds sprite_HomePage null and does nothing. Listeners are removed before the
// screen goes, because the buttons are looked up inside it.
void Face_HomePage::FunRemove()
{
    if (!sprite_HomePage)
        return;
    for (const auto &area : AreaButtons) {
        if (DisplayObject *object = part(QLatin1String(area.path)))
            object->removeEventListeners(this);
    }
    // Read while the clip still exists; FunLayout puts the list back at this y on the next
    // showing.
    if (DisplayObject *clip = list())
        Var_HomePage::HP_Show_Y = clip->y();
    for (QPointer<Face_Tips> *tips : {&sprite_Exit_Tips, &sprite_Delete_Tips, &sprite_Failure_Tips,
                                      &sprite_Change_Tips, &sprite_Update_Tips})
        ViewKit::FunTakeDown(*tips, this);
    ViewKit::FunTakeDown(sprite_ChangeUserName, this);
    FunRemoveList();
    takeDownScreen();
    sprite_HomePage = nullptr;
}

// --- rows ---------------------------------------------------------------------

int Face_HomePage::FunRowIndex(const DisplayObject *row) const
{
    return indexOf(row);
}

MovieClip *Face_HomePage::FunRowAt(int index) const
{
    return arr_Exercise_Movie.value(index);
}

void Face_HomePage::FunRowTapped(int index)
{
    Var_HomePage::Exercise_Now = index;
    dispatchEvent(FaceEvent::FunShowExercise);
}

// --- dialogs ------------------------------------------------------------------

void Face_HomePage::FunCloseTips(QPointer<Face_Tips> &tips)
{
    // A dialog that is already gone leaves the back key alone; closing an open one gives the key
    // back to the exit question.
    if (!tips)
        return;
    ViewKit::FunTakeDown(tips, this);
    FunRegisterExitKey();
}

void Face_HomePage::FunRegisterExitKey()
{
    holdBackKey([this] { FunShowExitTips(); });
}

void Face_HomePage::FunShowExitTips()
{
    if (sprite_Exit_Tips)
        return;
    // The first callback closes the dialog and the second carries out what was asked; the other
    // confirmations here pass theirs in the same order.
    sprite_Exit_Tips = ViewKit::FunOpenConfirm(
        this, {QStringLiteral("确定退出系统吗？"), 2, {QStringLiteral("确 定"), QStringLiteral("取 消")}},
        sprite_Exit_Tips, [this] { FunCloseTips(sprite_Exit_Tips); }, [this] { AppState::instance()->quit(); });
}

void Face_HomePage::FunShowDeleteTips(int index)
{
    if (sprite_Delete_Tips)
        return;
    // Kept in a member because FunDeleteExercise reads it later, from the confirm callback. While
    // the question is up, a tap on another delete button returns above and cannot change it.
    int_Delete_Num = index;
    sprite_Delete_Tips = ViewKit::FunOpenConfirm(
        this, {QStringLiteral("确定移除所选练习？"), 2, {QStringLiteral("确  定"), QStringLiteral("取  消")}},
        sprite_Delete_Tips, [this] { FunCloseTips(sprite_Delete_Tips); }, [this] { FunDeleteExercise(); });
}

void Face_HomePage::FunDeleteExercise()
{
    // Id and sys are read now, while the index still matches the confirmed row, and travel with
    // the success callback.
    const int index = int_Delete_Num;
    const int id = Var_HomePage::HP_Exercise_Id.value(index);
    const int sys = Var_HomePage::HP_Exercise_Sys.value(index);
    Show_Loading::FunShow(QStringLiteral("删除练习..."));
    new Net_HP_DeleteExercise(
        index, [this, id, sys] { FunDeleteSucceeded(id, sys); }, [this] { FunDeleteFailed(); }, this);
}

void Face_HomePage::FunDeleteSucceeded(int id, int sys)
{
    // Comes before the check, so the loading display goes away even if the hub was closed while
    // the request ran.
    Show_Loading::FunRemove();
    if (!sprite_HomePage)
        return;
    // Rows go before their data, since their listeners hold indexes that shift on removal: taking
    // exercise 1 out of 0 to 3 turns 2 into the new 1.
    FunRemoveList();
    // Found again by identity: the position is only what it was when sent.
    Var_HomePage::FunRemoveExercise(Var_HomePage::FunFindExercise(id, sys));
    int_DeleteOpen_Num = -1;
    FunShowList();
    // A deletion does not rebuild the top bar, so a caption FunShow left empty is filled in here.
    if (sprite_Top)
        sprite_Top->FunChangeRightBtn(QStringLiteral("添加"));
}

void Face_HomePage::FunDeleteFailed()
{
    Show_Loading::FunRemove();
    if (!sprite_HomePage || sprite_Failure_Tips)
        return;
    sprite_Failure_Tips = ViewKit::FunOpenTips(this, {QStringLiteral("移除练习失败"), 1, {QStringLiteral("确  定")}},
                                                [this] { FunCloseTips(sprite_Failure_Tips); },
                                                [this] { FunCloseTips(sprite_Failure_Tips); });
}

void Face_HomePage::FunShowChangeTips()
{
    // Once per sign-in.
    Var_Basic::User_Information_TipsChange = 0;
    sprite_Change_Tips = ViewKit::FunOpenConfirm(
        this, {QStringLiteral("你当前使用系统随机产生的账号，为了方便记忆，建议你修改登录用户名（限一次）和密码。"), 2,
         {QStringLiteral("确  定"), QStringLiteral("取  消")}},
        sprite_Change_Tips, [this] { FunCloseTips(sprite_Change_Tips); }, [this] { FunShowChangeUserName(); });
}

// The form lies over the hub, which stays in place under it.
void Face_HomePage::FunShowChangeUserName()
{
    if (!sprite_HomePage || sprite_ChangeUserName)
        return;
    sprite_ChangeUserName = new Face_M_ChangeUserName;
    addChild(sprite_ChangeUserName);
    // Listening starts before the form is shown, so an exit raised during FunShow is not missed.
    sprite_ChangeUserName->addEventListener(FaceEvent::FunExit, [this](Event &) { FunCloseChangeUserName(); }, this);
    sprite_ChangeUserName->FunShow();
}

void Face_HomePage::FunCloseChangeUserName()
{
    if (!sprite_ChangeUserName)
        return;
    ViewKit::FunTakeDown(sprite_ChangeUserName, this);
    FunRegisterExitKey();
}

void Face_HomePage::FunShowUpdateTips()
{
    // It stays up and holds the back key, which then does nothing.
    sprite_Update_Tips = ViewKit::FunOpenTips(
        this, {QStringLiteral("Quelva有重要更新，点击确认更新软件。"), 1, {QStringLiteral("确  定")}},
        [this] { FunOpenUpdateAddress(); }, [] {});
}

void Face_HomePage::FunOpenUpdateAddress()
{
    // The address comes from the server: only web addresses go to the browser.
    const QUrl address(Var_Basic::Version_Net_Address);
    // An empty address, or a bare host name without a scheme, has no host part once parsed and is
    // turned away below.
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || address.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return;
    Browser::instance()->open(address);
}
