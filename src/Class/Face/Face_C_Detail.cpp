/*
 * Builds the class list from the parallel arrays in Var_Class and turns touches into events for
 * the owner or into dialogs. FunShow lays out the fixed parts, then FunShowList creates the cards,
 * the rows and the scroller. Click handlers hold plain indexes into the arrays, so a refresh or a
 * removal takes the views down with FunRemoveList first, changes the data and calls FunShowList
 * again. A withdrawal carries the request's message id through the network callbacks and looks its
 * position up again at the end. Dialogs close through FunCloseTips, which registers this screen's
 * back key again.
 */
#include "Class/Face/Face_C_Detail.h"

#include "Class/ClassMemberRecord.h"
#include "Class/Net/Net_C_JoinClass_Delete.h"
#include "Class/Net/Net_Class.h"
#include "Class/Var_Class.h"
#include "Platform/AppState.h"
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
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Basic.h"
#include "Public/Var/Var_Net.h"

#include <algorithm>

namespace {
// Frames of the tab and list clips: 1 at rest, 2 while pressed or for the current tab.
constexpr int NotSelected = 1;
constexpr int Selected = 2;
// Values looked for in memberrole when a card counts its students and teachers.
constexpr int Student = 0;
constexpr int Teacher = 1;
const QString LoadingText = QStringLiteral("加载班级界面数据...");

struct TabButton
{
    const char *path;
    // The table holds a reference; FunListenTabs makes the copy that its click handler keeps.
    const QString &event;
};
// The class tab is the area on show: it does nothing.
const TabButton TabButtons[] = {
    {"mc_Down.mc_HomePage", FaceEvent::FunShowHomePage},
    {"mc_Down.mc_Mine", FaceEvent::FunShowMine},
};

template<class T>
void removeAt(QList<T> &list, int index)
{
    // An array shorter than the count is left alone. Negative indexes have to be refused by the
    // caller, as FunRemoveUnJoinClass does.
    if (index < list.size())
        list.removeAt(index);
}

// A list entry's frame follows the finger: 2 while pressed, else 1.
void pressFrames(MovieClip *clip, QObject *listener)
{
    clip->gotoAndStop(NotSelected);
    // With the children out of the way, a touch on a label inside the clip reaches the clip that
    // carries the listeners.
    clip->setMouseChildren(false);
    clip->addEventListener(EventType::PressStart, [clip](Event &) { clip->gotoAndStop(Selected); }, listener);
    clip->addEventListener(EventType::PressEnd, [clip](Event &) { clip->gotoAndStop(NotSelected); }, listener);
}
}

Face_C_Detail::Face_C_Detail(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

double Face_C_Detail::FunContentHeight(int classes, int pending)
{
    // Two classes and one request give 181 * 2 + 101 = 463; a negative count adds nothing.
    return ClassHeight * std::max(classes, 0) + UnJoinHeight * std::max(pending, 0);
}

int Face_C_Detail::FunCountRole(const ClassMemberRecord &members, int role)
{
    // The count bounds the entries, the arrays whatever a reply filled.
    const int count = std::min<int>(std::max(members.membernum, 0), int(members.memberrole.size()));
    // With membernum 5 but roles {1, 0, 0}, count is 3, so role 0 gives 2 and role 1 gives 1. A
    // negative membernum gives 0.
    return int(std::count(members.memberrole.cbegin(), members.memberrole.cbegin() + count, role));
}

void Face_C_Detail::FunRemoveUnJoinClass(int index)
{
    using V = Var_Class;
    // Checked against the count, so the decrement below cannot take it under zero.
    if (index < 0 || index >= V::C_UnJoinClass_Num)
        return;
    // One index describes one request across these parallel arrays. The entry has to leave them
    // all, or the later names and ids would no longer match.
    removeAt(V::C_UnJoinClass_Id, index);
    removeAt(V::C_UnJoinClass_Name, index);
    removeAt(V::C_UnJoinClass_SchoolName, index);
    removeAt(V::C_UnJoinClass_ManagementName, index);
    removeAt(V::C_UnJoinClass_MessageId, index);
    --V::C_UnJoinClass_Num;
}

void Face_C_Detail::FunShow()
{
    // Comes first: the parts used below are looked up in the built symbol.
    buildScreen(QStringLiteral("face_C_Detail"));
    if (DisplayObject *back = layBackdrop())
        back->setHeight(Var_Basic::Screen_Show_Height);
    FunRegisterExitKey();

    // Decided once per visit: a withdrawal does not take the button away.
    const bool any = Var_Class::C_JoinClass_Num > 0 || Var_Class::C_UnJoinClass_Num > 0;
    // With no classes and no requests the caption is empty; the button made below then offers the
    // same event from the middle of the screen.
    showTopBar({QStringLiteral("Quelva"), TopBarOptions::ExitIcon, any ? QStringLiteral("加入") : QString()},
               [this] { FunShowExitTips(); }, [this] { dispatchEvent(FaceEvent::FunShowAddClass); });

    // Created before FunShowList runs, because that decides whether the button is visible.
    btn_AddClass = ViewKit::FunCaptionButton(part(QStringLiteral("mc_AddClass")), {}, QStringLiteral("加入班级"), this,
                                             [this] { dispatchEvent(FaceEvent::FunShowAddClass); });
    FunLayout();
    FunListenTabs();
    FunShowList();
}

void Face_C_Detail::FunLayout()
{
    if (auto *home = part<MovieClip>(QStringLiteral("mc_Down.mc_HomePage")))
        home->gotoAndStop(NotSelected);
    if (auto *mine = part<MovieClip>(QStringLiteral("mc_Down.mc_Mine")))
        mine->gotoAndStop(NotSelected);
    if (auto *own = part<MovieClip>(QStringLiteral("mc_Down.mc_Class")))
        own->gotoAndStop(Selected);
    // On a screen 1136 high the tab bar starts at 1136 - 124 = 1012.
    if (DisplayObject *down = part(QStringLiteral("mc_Down")))
        down->setY(Var_Basic::Screen_Show_Height - TabBarHeight);
    // The stored sex serves directly as the avatar's frame number.
    if (auto *avatar = part<MovieClip>(QStringLiteral("mc_Avatar")))
        avatar->gotoAndStop(Var_Basic::User_Sex);
    // The window clips the list, so entries scrolled past its edges do not cover the bars.
    if (DisplayObject *clip = list(); clip && window())
        clip->setMask(window());
}

void Face_C_Detail::FunListenTabs()
{
    for (const auto &tab : TabButtons) {
        DisplayObject *object = part(QLatin1String(tab.path));
        if (!object)
            continue;
        object->setMouseChildren(false);
        // The handler outlives this loop and therefore captures its own copy of the name.
        const QString event = tab.event;
        object->addEventListener(EventType::Click, [this, event](Event &) { dispatchEvent(event); }, this);
    }
}

void Face_C_Detail::FunShowList()
{
    using V = Var_Class;
    DisplayObject *clip = list();
    DisplayObject *frame = window();
    if (!clip || !frame)
        return;
    const int classes = std::max(V::C_JoinClass_Num, 0);
    const int pending = std::max(V::C_UnJoinClass_Num, 0);
    // Filled with null pointers first, so entry i keeps standing for class i even if its card
    // cannot be created.
    arr_Class_Movie = QList<QPointer<MovieClip>>(classes);
    arr_UnJoin_Movie = QList<QPointer<MovieClip>>(pending);
    // The position runs on through both loops: after two classes the first pending row stands at
    // 362.
    double y = 0;
    for (int i = 0; i < classes; ++i, y += ClassHeight)
        FunShowClassItem(i, y);
    for (int i = 0; i < pending; ++i, y += UnJoinHeight)
        FunShowUnJoinItem(i, y);

    num_ShowDetail_Height = FunContentHeight(classes, pending);
    // The space between the window's top and the tab bar: a window at y 100 on a screen 1136 high
    // gets 1136 - 100 - 124 = 912. It cannot fall below zero.
    num_ShowMask_Height = std::max(0.0, Var_Basic::Screen_Show_Height - frame->y() - TabBarHeight);
    frame->setHeight(num_ShowMask_Height);
    // The list's backdrop fills the window even when the entries do not: content of 463 in a
    // window of 912 gives 912.
    if (DisplayObject *back = clip->childByName(QStringLiteral("mc_Back")))
        back->setHeight(std::max(num_ShowDetail_Height, num_ShowMask_Height));

    // The hint and the join button appear together, and just when there is neither a class nor a
    // request.
    const bool empty = classes == 0 && pending == 0;
    if (DisplayObject *tips = part(QStringLiteral("mc_Tips")))
        tips->setVisible(empty);
    if (btn_AddClass)
        btn_AddClass->setVisible(empty);

    // Every build starts from the top of the list.
    clip->setY(frame->y());
    // The scroller receives both heights as numbers, so they must be final by now; a later change
    // needs a new scroller.
    move_Detail = Ass_Move::FunVerticalList(clip, screen(), frame->pos(), num_ShowDetail_Height,
                                            num_ShowMask_Height, this);
}

void Face_C_Detail::FunShowClassItem(int index, double y)
{
    using V = Var_Class;
    auto *card = SymbolLibrary::instance().createAs<MovieClip>(QStringLiteral("face_C_Detail_Item"));
    if (!card)
        return;
    card->setPos(0, y);
    const auto field = [card](const char *name) { return card->child<TextField>(QLatin1String(name)); };
    // value() yields an empty string where an array is shorter than the count, so the card shows
    // whatever parts exist.
    Ass_Text::FunAss(field("txt_Place"), V::C_JoinClass_ProvinceName.value(index) + V::C_JoinClass_CityName.value(index)
                                             + V::C_JoinClass_CountyName.value(index));
    Ass_Text::FunAss(field("txt_SchoolName"), V::C_JoinClass_SchoolName.value(index));
    Ass_Text::FunAss(field("txt_ClassName"), V::C_JoinClass_Name.value(index));
    const std::shared_ptr<ClassMemberRecord> members = V::C_JoinClass_MemberData.value(index);
    const ClassMemberRecord none;
    // A class without a member record is read as an empty one, and both numbers show 0.
    const ClassMemberRecord &record = members ? *members : none;
    Ass_Text::FunAss(field("txt_TeacherNum"), QString::number(FunCountRole(record, Teacher)));
    Ass_Text::FunAss(field("txt_StudentNum"), QString::number(FunCountRole(record, Student)));
    pressFrames(card, this);
    card->addEventListener(EventType::Click, [this, index](Event &) {
        // Set before the event goes out, because the receiver takes the class to open from it.
        Var_Class::C_NowShow_Class = index;
        dispatchEvent(FaceEvent::FunShowClass);
    }, this);
    list()->addChild(card);
    arr_Class_Movie[index] = card;
}

void Face_C_Detail::FunShowUnJoinItem(int index, double y)
{
    using V = Var_Class;
    auto *row = SymbolLibrary::instance().createAs<MovieClip>(QStringLiteral("face_C_Detail_UnItem"));
    if (!row)
        return;
    row->setPos(0, y);
    Ass_Text::FunAss(row->child<TextField>(QStringLiteral("txt_ClassName")), V::C_UnJoinClass_Name.value(index));
    Ass_Text::FunAss(row->child<TextField>(QStringLiteral("txt_SchoolName")),
                     V::C_UnJoinClass_SchoolName.value(index));
    pressFrames(row, this);
    row->addEventListener(EventType::Click, [this, index](Event &) { FunShowUnJoinTips(index); }, this);
    list()->addChild(row);
    arr_UnJoin_Movie[index] = row;
}

void Face_C_Detail::FunRemoveList()
{
    // Removes the views alone; the arrays in Var_Class stay as they are for the next build.
    ViewKit::FunTakeDownAll(arr_Class_Movie, this);
    ViewKit::FunTakeDownAll(arr_UnJoin_Movie, this);
    Ass_Move::FunTakeDown(move_Detail);
}

void Face_C_Detail::FunRemove()
{
    // Without a screen there is nothing to take down, so a repeated call ends here.
    if (!screen())
        return;
    for (const auto &tab : TabButtons) {
        if (DisplayObject *object = part(QLatin1String(tab.path)))
            object->removeEventListeners(this);
    }
    // Dialogs and list go before the screen that they belong to.
    for (QPointer<Face_Tips> *tips : {&sprite_UnJoin_Tips, &sprite_Tips, &sprite_Exit_Tips})
        ViewKit::FunTakeDown(*tips, this);
    FunRemoveList();
    takeDownScreen();
}

// --- dialogs ------------------------------------------------------------------

void Face_C_Detail::FunRegisterExitKey()
{
    holdBackKey([this] { FunShowExitTips(); });
}

void Face_C_Detail::FunCloseTips(QPointer<Face_Tips> &tips)
{
    // A dialog that is gone already must not make this screen register the back key again.
    if (!tips)
        return;
    ViewKit::FunTakeDown(tips, this);
    FunRegisterExitKey();
}

void Face_C_Detail::FunShowExitTips()
{
    // The back key and the exit icon both lead here; a second press leaves the open dialog in
    // place.
    if (sprite_Exit_Tips)
        return;
    sprite_Exit_Tips = ViewKit::FunOpenConfirm(
        this, {QStringLiteral("确定退出系统吗？"), 2, {QStringLiteral("确 定"), QStringLiteral("取 消")}},
        sprite_Exit_Tips, [this] { FunCloseTips(sprite_Exit_Tips); }, [] { AppState::instance()->quit(); });
}

void Face_C_Detail::FunShowUnJoinTips(int index)
{
    // The index comes from a row built earlier, so it is checked against the present count.
    if (sprite_UnJoin_Tips || index < 0 || index >= Var_Class::C_UnJoinClass_Num)
        return;
    int_UnJoin_Num = index;
    const QString text = QStringLiteral("您可以找你们班的管理员：")
                         + Var_Class::C_UnJoinClass_ManagementName.value(index) + QStringLiteral("审核通过您的请求。");
    sprite_UnJoin_Tips = ViewKit::FunOpenTips(
        this, {text, 2, {QStringLiteral("确  定"), QStringLiteral("删除申请")}},
        [this] {
            // Read before FunCloseTips takes the dialog down. Button 0 refreshes, button 1
            // withdraws, and -1 does neither.
            const int choice = sprite_UnJoin_Tips ? sprite_UnJoin_Tips->int_Choose_Btn : -1;
            FunCloseTips(sprite_UnJoin_Tips);
            if (choice == 0)
                FunRefresh();
            else if (choice == 1)
                FunDeleteUnJoin();
        },
        [this] { FunCloseTips(sprite_UnJoin_Tips); });
}

void Face_C_Detail::FunRefresh()
{
    Show_Loading::FunShow(LoadingText);
    // The entries go before the request is sent, so nobody can tap one while the reply replaces
    // the data under its index.
    FunRemoveList();
    Var_Net::Net_Class_Success = int(LoadState::NotLoaded);
    // A failed reload shows the classes held before, without a message.
    const auto done = [this] {
        Show_Loading::FunRemove();
        FunShowList();
    };
    // Success and failure share one callback, so the list comes back in both cases.
    new Net_Class(done, done, this);
}

void Face_C_Detail::FunDeleteUnJoin()
{
    // Read once and passed along, so the outcome belongs to this request even if int_UnJoin_Num
    // changes meanwhile.
    const int requestId = Var_Class::C_UnJoinClass_MessageId.value(int_UnJoin_Num);
    Show_Loading::FunShow(QStringLiteral("删除申请信息..."));
    new Net_C_JoinClass_Delete(
        requestId, [this, requestId] { FunDeleteSucceeded(requestId); }, [this] { FunDeleteFailed(); }, this);
}

void Face_C_Detail::FunDeleteSucceeded(int requestId)
{
    Show_Loading::FunRemove();
    if (sprite_Tips)
        return;
    // Used for the button and for closing without it, so the row disappears either way.
    const auto close = [this, requestId] {
        FunCloseTips(sprite_Tips);
        FunRemoveList();
        // Found again by its id: the position is only what it was when sent.
        const QList<int> &ids = Var_Class::C_UnJoinClass_MessageId;
        const auto at = std::find(ids.cbegin(), ids.cbegin() + std::min<qsizetype>(Var_Class::C_UnJoinClass_Num, ids.size()),
                                  requestId);
        // With three requests held and no match, the index is 3, which FunRemoveUnJoinClass
        // refuses; the list is then rebuilt unchanged.
        FunRemoveUnJoinClass(int(at - ids.cbegin()));
        FunShowList();
    };
    sprite_Tips = ViewKit::FunOpenTips(this, {QStringLiteral("删除申请成功"), 1, {QStringLiteral("确  定")}}, close, close);
}

void Face_C_Detail::FunDeleteFailed()
{
    // The arrays and rows are untouched here, so the request stays listed and can be withdrawn
    // again.
    Show_Loading::FunRemove();
    if (sprite_Tips)
        return;
    sprite_Tips = ViewKit::FunOpenTips(this, {QStringLiteral("删除申请失败"), 1, {QStringLiteral("确  定")}},
                                       [this] { FunCloseTips(sprite_Tips); }, [this] { FunCloseTips(sprite_Tips); });
}
