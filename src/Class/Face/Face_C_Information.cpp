/*
 * Runs the room of one class, with four tabbed panels for facts and placard, members,
 * conversations and management, all read from the shared state in Var_Class. FunShow fills the
 * panels from what is held already and then starts the loads, whose replies are checked against
 * the room's opening number and sprite_Information. Further screens and dialogs lie over the room
 * one at a time, guarded by FunCovered, and closing them rebuilds the views whose data they may
 * have changed. FunExit writes the members back to the user's class list, unless the class is
 * gone, and announces the exit; FunRemove does the taking down.
 */
#include "Class/Face/Face_C_Information.h"

#include "Class/Face/Face_C_JoinClass_Lister.h"
#include "Class/Face/Face_C_Member_Information.h"
#include "Class/Face/Face_C_Member_Process.h"
#include "Class/Face/Face_C_Message_Detail.h"
#include "Class/Face/Face_C_PutOut_Placard.h"
#include "Class/Net/Net_C_DeleteMember.h"
#include "Class/Net/Net_C_Get_JoinClassLister.h"
#include "Class/Net/Net_C_Get_MessageLister.h"
#include "Class/Net/Net_C_Get_Placard.h"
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
#include "Public/Net/ReplyEnvelope.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Basic.h"
#include "Public/Var/Var_Net.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <memory>
#include <utility>

namespace {
using V = Var_Class;

// Frames of rows and tabs. The current tab also rests on frame 2.
constexpr int Idle = 1;
constexpr int Touched = 2;
constexpr double ButtonX = 80;
// The request badge's place on its button's right end.
constexpr double BadgeX = 420;
constexpr double BadgeY = 22;
// Rights within the class. Other values get no tag in the member list and no manager's buttons.
constexpr int PurviewFounder = 0;
constexpr int PurviewAdministrator = 1;
// Roles as stored in the member arrays; a user's role is separate from the rights above.
constexpr int RoleStudent = 0;
constexpr int RoleTeacher = 1;
constexpr int RoleParent = 2;

// Entry i of both tables belongs to tab number i + 1, so the two must keep the same order.
const char *const TabPaths[] = {"mc_Down.mc_Tab1", "mc_Down.mc_Tab2", "mc_Down.mc_Tab3", "mc_Down.mc_Tab4"};
const char *const PanelPaths[] = {"mc_Information", "mc_Member", "mc_Message", "mc_Management"};

QString caption(Face_C_Information::ManageButton button)
{
    switch (button) {
    case Face_C_Information::PutOutPlacard:
        return QStringLiteral("发布公告");
    case Face_C_Information::JoinClassLister:
        return QStringLiteral("申请加入班级信息");
    case Face_C_Information::DeleteMember:
        return QStringLiteral("删除成员");
    case Face_C_Information::Administrator:
        return QStringLiteral("任命管理员");
    case Face_C_Information::TurnFounder:
        return QStringLiteral("转让创始人");
    case Face_C_Information::DeleteClass:
        return QStringLiteral("删除班级");
    case Face_C_Information::QuitClass:
        return QStringLiteral("退出班级");
    }
    // Reached just for a value outside the enum. Without a default branch, a compiler can warn
    // when a new button lacks its caption.
    return {};
}

// The member arrays can disagree with the count after a bad reply: only
// entries that every array holds are read.
int memberCount()
{
    // A count of 5 with four names gives 4, so at() stays within range in all five arrays for any
    // index below the result.
    const int count = std::min({qsizetype(std::max(V::C_NowShow_Member_Num, 0)), V::C_NowShow_Member_Id().size(),
                                V::C_NowShow_Member_Name().size(), V::C_NowShow_Member_Sex().size(),
                                V::C_NowShow_Member_Role().size(), V::C_NowShow_Member_Purview().size()});
    return count;
}

template<class T>
void removeAt(QList<T> &list, int index)
{
    // Skips an array too short to hold the entry, so one incomplete array does not stop the others
    // from being trimmed.
    if (index >= 0 && index < list.size())
        list.removeAt(index);
}

void pressStates(MovieClip *clip, QObject *listener)
{
    clip->setMouseChildren(false);
    clip->addEventListener(EventType::PressStart, [clip](Event &) { clip->gotoAndStop(Touched); }, listener);
    // Always back to frame 1, which suits rows; tabs have their own handler because the current
    // one has to stay on frame 2.
    clip->addEventListener(EventType::PressEnd, [clip](Event &) { clip->gotoAndStop(Idle); }, listener);
}
}

Face_C_Information::Face_C_Information(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

// --- plain rules --------------------------------------------------------------

QList<Face_C_Information::ManageButton> Face_C_Information::FunManageButtons(int role, int purview, int memberNum,
                                                                             int pendingRequests)
{
    // The order of appending is the order on screen: FunLayoutManagement stacks the buttons from
    // top to bottom.
    QList<ManageButton> buttons;
    const bool manager = purview == PurviewFounder || purview == PurviewAdministrator;
    // A teacher may publish without having any rights over the class.
    if (manager || role == RoleTeacher)
        buttons.append(PutOutPlacard);
    if (manager && pendingRequests > 0)
        buttons.append(JoinClassLister);
    if (manager)
        buttons.append(DeleteMember);
    // A founder gets no quit button and has to transfer the class first, or delete it once nobody
    // else is left. With three members and two requests a founder sees publish, requests, delete
    // member, administrator and transfer.
    if (purview == PurviewFounder) {
        buttons.append(Administrator);
        buttons.append(TurnFounder);
        if (memberNum <= 1)
            buttons.append(DeleteClass);
    } else {
        buttons.append(QuitClass);
    }
    return buttons;
}

double Face_C_Information::FunPlacardHeight(double screenHeight)
{
    // The first part is the height FunLayout gives the box; the text gets 324 less. A height of
    // 1136 gives 736 - 324 = 412, while 800 falls back to the minimum, 470 - 324 = 146.
    return std::max(470.0, screenHeight - 400) - 324;
}

QString Face_C_Information::FunMessageAge(const QString &date, const QString &time, const QDateTime &now)
{
    // Just the first ten characters are parsed, so a time following the day does no harm.
    const QDate day = QDate::fromString(date.left(10), QStringLiteral("yyyy-MM-dd"));
    const QDate today = now.date();
    // Today's messages show their time, as do those with a day in the future or one that cannot be
    // read. A message from three days ago shows 3天前.
    if (!day.isValid() || day >= today)
        return time;
    return QString::number(day.daysTo(today)) + QStringLiteral("天前");
}

Face_C_Information::MemberLayout Face_C_Information::FunMemberLayout(const QList<int> &roles, int count)
{
    MemberLayout layout;
    count = int(std::min(qsizetype(std::max(count, 0)), roles.size()));
    // The display order: teachers, students, parents. The position here is also the number of the
    // group's title clip. A member with any other role gets no row.
    const int groups[3] = {RoleTeacher, RoleStudent, RoleParent};
    double y = 0;
    for (int g = 0; g < 3; ++g) {
        bool titled = false;
        for (int i = 0; i < count; ++i) {
            if (roles.at(i) != groups[g])
                continue;
            if (!titled) {
                // Set at the group's first member, so an empty group takes no space and its title
                // keeps the default that FunShowMember tests for.
                layout.titleY[g] = y;
                y += TitleHeight;
                titled = true;
            }
            // Maps a row on screen to its place in the member arrays. Roles {0, 1, 0} give 1, 0,
            // 2: the teacher first, then both students, with the student title at TitleHeight +
            // MemberRowHeight.
            layout.index.append(i);
            layout.rowY.append(y);
            y += MemberRowHeight;
        }
    }
    layout.height = y;
    return layout;
}

void Face_C_Information::FunRemoveJoinClass(int index)
{
    // Checked against the count, which therefore drops once for an accepted index and stays at
    // zero or above.
    if (index < 0 || index >= V::C_JoinClass_Num)
        return;
    // These parallel arrays describe one class per index. A new per-class array has to be trimmed
    // here too, or its entries shift against the rest.
    removeAt(V::C_JoinClass_Id, index);
    removeAt(V::C_JoinClass_Name, index);
    removeAt(V::C_JoinClass_CreateDate, index);
    removeAt(V::C_JoinClass_InvitationCode, index);
    removeAt(V::C_JoinClass_SchoolId, index);
    removeAt(V::C_JoinClass_SchoolName, index);
    removeAt(V::C_JoinClass_ProvinceId, index);
    removeAt(V::C_JoinClass_ProvinceName, index);
    removeAt(V::C_JoinClass_CityId, index);
    removeAt(V::C_JoinClass_CityName, index);
    removeAt(V::C_JoinClass_CountyId, index);
    removeAt(V::C_JoinClass_CountyName, index);
    removeAt(V::C_JoinClass_UserRole, index);
    removeAt(V::C_JoinClass_UserPurview, index);
    removeAt(V::C_JoinClass_MemberData, index);
    --V::C_JoinClass_Num;
}

void Face_C_Information::FunWriteBackMembers()
{
    const int index = V::C_NowShow_Class;
    // Without a valid place in the user's list there is nowhere to store the members.
    if (index < 0 || index >= V::C_JoinClass_MemberData.size())
        return;
    // A new record replaces the old one, so anyone still holding the previous shared pointer keeps
    // an unchanged copy.
    auto record = std::make_shared<ClassMemberRecord>();
    record->membernum = V::C_NowShow_Member_Num;
    record->memberid = V::C_NowShow_Member_Id();
    record->membername = V::C_NowShow_Member_Name();
    record->membersex = V::C_NowShow_Member_Sex();
    record->memberrole = V::C_NowShow_Member_Role();
    record->memberpurview = V::C_NowShow_Member_Purview();
    V::C_JoinClass_MemberData[index] = record;
}

// --- building -----------------------------------------------------------------

void Face_C_Information::FunShow()
{
    // Kept for the loads: a reply that arrives after another room was opened finds a different
    // number in Var_Class.
    int_Opening = V::C_NowShow_Opening;
    sprite_Information = buildScreen(QStringLiteral("c_Information"));
    if (DisplayObject *back = layBackdrop())
        back->setHeight(Var_Basic::Screen_Show_Height);
    FunRegisterExitKey();
    int_ShowType = 1;
    // No conversation rows exist yet, so the first visit to the third tab has to load them.
    int_HasShow_MessageLister = 0;

    FunLayout();
    showTopBar({V::C_NowShow_SchoolName + V::C_NowShow_Name, TopBarOptions::BackArrow, QString()},
               [this] { FunExit(true); }, [] {});
    // Laid out before the loads, so the buttons that need no reply are there at once;
    // FunLoadJoinClassLister lays them out again when requests exist.
    FunLayoutManagement();
    FunShowTab(1);
    FunShowMember();
    FunShowInformationTexts();
    // Others are never offered the request list, so their rooms do not ask for it.
    if (V::C_NowShow_UserPurview == PurviewFounder || V::C_NowShow_UserPurview == PurviewAdministrator)
        FunLoadJoinClassLister();
    FunLoadPlacard();
    // Loads without an overlay, just to set the unread mark; the rows wait until the tab is
    // opened.
    FunLoadMessageLister(false);
    FunListenTabs();
}

void Face_C_Information::FunLayout()
{
    const double height = Var_Basic::Screen_Show_Height;
    for (const char *panel : {"mc_Member", "mc_Message", "mc_Management"}) {
        if (DisplayObject *frame = part(QLatin1String(panel) + QStringLiteral(".mc_Mask")))
            frame->setHeight(height - 260);
        if (DisplayObject *clip = part(QLatin1String(panel) + QStringLiteral(".mc_Show"))) {
            // The mask is the frame resized just above, so the visible part of each list follows
            // the screen's height.
            if (DisplayObject *frame = part(QLatin1String(panel) + QStringLiteral(".mc_Mask")))
                clip->setMask(frame);
        }
    }
    if (DisplayObject *down = part(QStringLiteral("mc_Down")))
        down->setY(height - TabBarHeight);
    for (const char *mark : {"mc_Down.mc_Tips", "mc_Down.mc_Tips1"}) {
        // Hidden until data says otherwise: the request badge comes from FunShowRequestBadge, the
        // unread mark from FunShowUnreadMark.
        if (DisplayObject *object = part(QLatin1String(mark)))
            object->setVisible(false);
    }
    // Must agree with FunPlacardHeight, which derives the text's height from the same expression.
    const double box = std::max(470.0, height - 400);
    if (DisplayObject *frame = part(QStringLiteral("mc_Information.mc_Box")))
        frame->setHeight(box);
    if (DisplayObject *field = part(QStringLiteral("mc_Information.txt_Placard")))
        field->setHeight(FunPlacardHeight(height));
    if (DisplayObject *panel = part(QStringLiteral("mc_Information"))) {
        // The position is relative to the panel, so the panel's own y is subtracted: height 1136
        // and a panel at 100 give 706.
        btn_ShowPlacard = ViewKit::FunCaptionButton(panel, QPointF(ButtonX, height - 330 - panel->y()),
                                                    QStringLiteral("显示所有公告"), this, [this] { FunOpenPlacard(); });
    }
}

void Face_C_Information::FunListenTabs()
{
    for (int i = 0; i < 4; ++i) {
        auto *tab = part<MovieClip>(QLatin1String(TabPaths[i]));
        if (!tab)
            continue;
        // Copied for the handlers; tab numbers start at 1.
        const int type = i + 1;
        tab->setMouseChildren(false);
        tab->addEventListener(EventType::PressStart, [tab](Event &) { tab->gotoAndStop(Touched); }, this);
        // Where the tab comes to rest depends on whether it is the current one when the finger
        // lifts, not when the listener was added.
        tab->addEventListener(EventType::PressEnd,
                              [this, tab, type](Event &) { tab->gotoAndStop(int_ShowType == type ? Touched : Idle); },
                              this);
        tab->addEventListener(EventType::Click, [this, type](Event &) { FunShowTab(type); }, this);
    }
}

void Face_C_Information::FunShowTab(int type)
{
    int_ShowType = type;
    for (int i = 0; i < 4; ++i) {
        if (DisplayObject *panel = part(QLatin1String(PanelPaths[i])))
            panel->setVisible(i + 1 == type);
        if (auto *tab = part<MovieClip>(QLatin1String(TabPaths[i])))
            tab->gotoAndStop(i + 1 == type ? Touched : Idle);
    }
    // Rows count as shown only after a successful load, so a failed one is tried again at the next
    // visit to the tab.
    if (type == 3 && int_HasShow_MessageLister == 0)
        FunLoadMessageLister(true);
}

void Face_C_Information::FunShowInformationTexts()
{
    const int count = memberCount();
    // Counted afresh each time, because the member arrays can change while another screen is open.
    int_Teacher_Num = int_Student_Num = int_Parents_Num = 0;
    for (int i = 0; i < count; ++i) {
        switch (V::C_NowShow_Member_Role().at(i)) {
        case RoleTeacher:
            ++int_Teacher_Num;
            break;
        case RoleStudent:
            ++int_Student_Num;
            break;
        case RoleParent:
            ++int_Parents_Num;
            break;
        }
    }
    Ass_Text::FunAss(part<TextField>(QStringLiteral("mc_Information.txt_Place")),
                     V::C_NowShow_ProvinceName + V::C_NowShow_CityName + V::C_NowShow_CountyName);
    Ass_Text::FunAss(part<TextField>(QStringLiteral("mc_Information.txt_CreateDate")),
                     QString::number(V::C_NowShow_CreateDate));
    Ass_Text::FunAss(part<TextField>(QStringLiteral("mc_Information.txt_Teacher")), QString::number(int_Teacher_Num));
    Ass_Text::FunAss(part<TextField>(QStringLiteral("mc_Information.txt_Student")), QString::number(int_Student_Num));
    Ass_Text::FunAss(part<TextField>(QStringLiteral("mc_Information.txt_Code")), V::C_NowShow_InvitationCode);
    Ass_Text::FunAss(part<TextField>(QStringLiteral("mc_Management.txt_Code")),
                     QStringLiteral("本班邀请码为：") + V::C_NowShow_InvitationCode);
}

void Face_C_Information::FunShowPlacard()
{
    // With nothing stored the field keeps what it shows.
    if (V::C_Placard_MessageNum <= 0 || V::C_Placard_MessageDetail.isEmpty())
        return;
    // The room shows just the first stored message; the rest are for the placard screen.
    Ass_Text::FunAss(part<TextField>(QStringLiteral("mc_Information.txt_Placard")), V::C_Placard_MessageDetail.first());
}

// --- members ------------------------------------------------------------------

void Face_C_Information::FunShowMember()
{
    DisplayObject *clip = part(QStringLiteral("mc_Member.mc_Show"));
    DisplayObject *frame = part(QStringLiteral("mc_Member.mc_Mask"));
    if (!clip || !frame)
        return;
    const int count = memberCount();
    const MemberLayout layout = FunMemberLayout(V::C_NowShow_Member_Role(), count);
    for (int g = 0; g < 3; ++g) {
        if (DisplayObject *title = part(QStringLiteral("mc_Member.mc_Show.mc_Title%1").arg(g))) {
            // A negative position marks a group without members: its title is hidden and set to 0.
            title->setVisible(layout.titleY[g] >= 0);
            title->setY(std::max(layout.titleY[g], 0.0));
        }
    }
    SymbolLibrary &library = SymbolLibrary::instance();
    for (qsizetype r = 0; r < layout.index.size(); ++r) {
        auto *row = library.createAs<MovieClip>(QStringLiteral("c_Member_Item"));
        if (!row)
            continue;
        // The click must carry the place in the arrays, not the row number, because rows are
        // grouped by role.
        const int index = layout.index.at(r);
        row->setPos(0, layout.rowY.at(r));
        row->gotoAndStop(Idle);
        Ass_Text::FunAss(row->child<TextField>(QStringLiteral("txt_Name")), V::C_NowShow_Member_Name().at(index));
        const int purview = V::C_NowShow_Member_Purview().at(index);
        Ass_Text::FunAss(row->child<TextField>(QStringLiteral("txt_Tag")),
                         purview == PurviewFounder         ? QStringLiteral("创始人")
                         : purview == PurviewAdministrator ? QStringLiteral("管理员")
                                                           : QString());
        if (auto *sex = row->child<MovieClip>(QStringLiteral("mc_Sex")))
            sex->gotoAndStop(V::C_NowShow_Member_Sex().at(index));
        pressStates(row, this);
        row->addEventListener(EventType::Click, [this, index](Event &) { FunOpenMemberInformation(index); }, this);
        clip->addChild(row);
        arr_Member_Movie.append(row);
    }
    // Counts the rows really created, which can be fewer than the members.
    int_Show_Member_Num = int(arr_Member_Movie.size());
    if (DisplayObject *back = clip->childByName(QStringLiteral("mc_Back")))
        back->setHeight(std::max(layout.height, 1.0));
    clip->setY(frame->y());
    move_Member = Ass_Move::FunVerticalList(clip, sprite_Information, frame->pos(), layout.height, frame->height(), this);
}

void Face_C_Information::FunRemoveMember()
{
    // Called before a screen that can change the members opens, because the row handlers keep
    // array indexes; FunShowMember must follow when it closes.
    ViewKit::FunTakeDownAll(arr_Member_Movie, this);
    Ass_Move::FunTakeDown(move_Member);
    int_Show_Member_Num = 0;
}

// --- conversations ------------------------------------------------------------

void Face_C_Information::FunShowMessageLister()
{
    // Clears an earlier build first, so a repeated call does not stack a second set of rows.
    FunRemoveMessageLister();
    DisplayObject *clip = part(QStringLiteral("mc_Message.mc_Show"));
    DisplayObject *frame = part(QStringLiteral("mc_Message.mc_Mask"));
    if (!clip || !frame)
        return;
    // The shortest array sets the limit, so each at() below stays in range.
    const int count = int(std::min({qsizetype(std::max(V::C_MessageLister_Num, 0)), V::C_MessageLister_MemberId.size(),
                                    V::C_MessageLister_MemberName.size(), V::C_MessageLister_LastMessage.size(),
                                    V::C_MessageLister_Read.size(), V::C_MessageLister_Date.size(),
                                    V::C_MessageLister_Time.size()}));
    // Taken once, so all rows measure their age from the same moment.
    const QDateTime now = AppState::instance()->now();
    SymbolLibrary &library = SymbolLibrary::instance();
    for (int i = 0; i < count; ++i) {
        auto *row = library.createAs<MovieClip>(QStringLiteral("c_Message_Item"));
        if (!row)
            continue;
        row->setPos(0, i * MessageRowHeight);
        row->gotoAndStop(Idle);
        Ass_Text::FunAss(row->child<TextField>(QStringLiteral("txt_Name")), V::C_MessageLister_MemberName.at(i));
        Ass_Text::FunAss(row->child<TextField>(QStringLiteral("txt_Message")), V::C_MessageLister_LastMessage.at(i));
        Ass_Text::FunAss(row->child<TextField>(QStringLiteral("txt_Time")),
                         FunMessageAge(V::C_MessageLister_Date.at(i), V::C_MessageLister_Time.at(i), now));
        // A read value of 0 means unread and shows the dot.
        if (DisplayObject *dot = row->childByName(QStringLiteral("mc_Tips")))
            dot->setVisible(V::C_MessageLister_Read.at(i) == 0);
        pressStates(row, this);
        row->addEventListener(EventType::Click, [this, i](Event &) {
            // The data may have been replaced by a shorter list since the row was built.
            if (i >= V::C_MessageLister_Num)
                return;
            // The conversation screen is opened without arguments, so its partner has to be stored
            // first.
            V::C_Message_SendMemberId = V::C_MessageLister_MemberId.value(i);
            V::C_Message_SendMemberName = V::C_MessageLister_MemberName.value(i);
            FunOpenMessageDetail();
        }, this);
        clip->addChild(row);
        arr_Message_Movie.append(row);
    }
    // Set for an empty list too, so returning to the tab does not load it again.
    int_HasShow_MessageLister = 1;
    if (DisplayObject *empty = part(QStringLiteral("mc_Message.mc_Tips")))
        empty->setVisible(count == 0);
    clip->setY(frame->y());
    move_Message = Ass_Move::FunVerticalList(clip, sprite_Information, frame->pos(), count * MessageRowHeight,
                                             frame->height(), this);
}

void Face_C_Information::FunRemoveMessageLister()
{
    ViewKit::FunTakeDownAll(arr_Message_Movie, this);
    Ass_Move::FunTakeDown(move_Message);
    // Makes the next visit to the tab load and build the list again.
    int_HasShow_MessageLister = 0;
}

void Face_C_Information::FunShowUnreadMark()
{
    bool unread = false;
    // Works on the data alone, so the mark is right even when no rows have been built.
    const int count = int(std::min(qsizetype(std::max(V::C_MessageLister_Num, 0)), V::C_MessageLister_Read.size()));
    // One unread conversation decides it, and the loop stops there.
    for (int i = 0; i < count && !unread; ++i)
        unread = V::C_MessageLister_Read.at(i) == 0;
    if (DisplayObject *mark = part(QStringLiteral("mc_Down.mc_Tips1")))
        mark->setVisible(unread);
}

// --- management ---------------------------------------------------------------

bool Face_C_Information::FunOffered(ManageButton button) const
{
    // Applies the rule again with the present rights and counts, so an action is checked when it
    // is used and not just when its button was drawn.
    return FunManageButtons(V::C_NowShow_UserRole, V::C_NowShow_UserPurview, V::C_NowShow_Member_Num,
                            V::C_JoinClassLister_Num)
        .contains(button);
}

void Face_C_Information::FunLayoutManagement()
{
    // Old buttons and scroller go first, because this runs again whenever requests, members or
    // rights may have changed.
    FunRemoveManagement();
    DisplayObject *clip = part(QStringLiteral("mc_Management.mc_Show"));
    DisplayObject *frame = part(QStringLiteral("mc_Management.mc_Mask"));
    if (!clip || !frame)
        return;
    // The request button stands only once the room's own load has answered.
    const int pending = Var_Net::Net_C_Get_JoinClassLister_Success == LoadState::Loaded ? V::C_JoinClassLister_Num : 0;
    const QList<ManageButton> buttons =
        FunManageButtons(V::C_NowShow_UserRole, V::C_NowShow_UserPurview, V::C_NowShow_Member_Num, pending);
    double y = ButtonTop;
    for (ManageButton button : buttons) {
        MovieClip *btn = ViewKit::FunCaptionButton(clip, QPointF(ButtonX, y), caption(button), this, [this, button] {
            // The captured button selects the action. Member screens take 1 for administrators, 2
            // for the transfer and 3 for deletion; the dialogs take 1 to quit and 2 to delete the
            // class.
            switch (button) {
            case PutOutPlacard:
                FunOpenPlacard();
                break;
            case JoinClassLister:
                FunOpenJoinClassLister();
                break;
            case DeleteMember:
                FunOpenMemberProcess(3);
                break;
            case Administrator:
                FunOpenMemberProcess(1);
                break;
            case TurnFounder:
                FunOpenMemberProcess(2);
                break;
            case DeleteClass:
                FunShowDeleteTips(2);
                break;
            case QuitClass:
                FunShowDeleteTips(1);
                break;
            }
        });
        // The position moves on after this check, so a button that could not be created leaves no
        // gap.
        if (!btn)
            continue;
        if (button == JoinClassLister) {
            if (auto *badge = SymbolLibrary::instance().create(QStringLiteral("c_ShowTips_Num"))) {
                // Gives the created badge its name within the button.
                badge->setObjectName(QStringLiteral("mc_Tips"));
                badge->setPos(BadgeX, BadgeY);
                btn->addChild(badge);
                Ass_Text::FunAss(badge->child<TextField>(QStringLiteral("txt_Num")), QString::number(pending));
            }
        }
        arr_Manage_Btn.append(btn);
        y += ButtonStep;
    }
    // The last button's place plus one step.
    const double height = buttons.isEmpty() ? 0 : y;
    clip->setY(frame->y());
    move_Management = Ass_Move::FunVerticalList(clip, sprite_Information, frame->pos(), height, frame->height(), this);
    // The badge on the tab depends on the same numbers as the buttons, so both change together.
    FunShowRequestBadge();
}

void Face_C_Information::FunRemoveManagement()
{
    ViewKit::FunTakeDownAll(arr_Manage_Btn, this);
    Ass_Move::FunTakeDown(move_Management);
}

void Face_C_Information::FunShowRequestBadge()
{
    auto *badge = part(QStringLiteral("mc_Down.mc_Tips"));
    if (!badge)
        return;
    const int pending = Var_Net::Net_C_Get_JoinClassLister_Success == LoadState::Loaded ? V::C_JoinClassLister_Num : 0;
    // A pending request alone is not enough: without the right to answer it the badge stays
    // hidden.
    const bool shown = pending > 0 && FunOffered(JoinClassLister);
    badge->setVisible(shown);
    if (shown)
        Ass_Text::FunAss(badge->child<TextField>(QStringLiteral("txt_Num")), QString::number(pending));
}

// --- loads --------------------------------------------------------------------

void Face_C_Information::FunLoadJoinClassLister()
{
    // Captured by value: the reply compares the room it was sent for with the one open when it
    // arrives.
    const int opening = int_Opening;
    new Net_C_Get_JoinClassLister(
        [this, opening] {
            if (opening != V::C_NowShow_Opening || !sprite_Information)
                return;
            // With no requests the first layout is right already, so nothing is rebuilt.
            if (V::C_JoinClassLister_Num > 0)
                FunLayoutManagement();
        },
        [] {}, this);
}

void Face_C_Information::FunLoadPlacard()
{
    const int opening = int_Opening;
    const int page = V::C_Placard_GetPage;
    // The callback needs the request object itself, which does not exist until the constructor
    // returns. The shared holder is filled afterwards, and the QPointer inside turns null if the
    // object is destroyed.
    auto request = std::make_shared<QPointer<Net_C_Get_Placard>>();
    *request = new Net_C_Get_Placard(
        page,
        [this, request, opening, page] {
            if (!*request || !sprite_Information)
                return;
            // The page and opening number go along with the reply, and the field is refreshed only
            // if the page is accepted.
            if (Net_C_Get_Placard::FunStorePage(page, opening, (*request)->xml_Return))
                FunShowPlacard();
        },
        [] {}, this);
}

void Face_C_Information::FunLoadMessageLister(bool withOverlay)
{
    const int opening = int_Opening;
    if (withOverlay)
        Show_Loading::FunShow(QStringLiteral("加载信息列表..."));
    new Net_C_Get_MessageLister(
        [this, opening, withOverlay] {
            // Removed before the check below, or a reply to a room already left would keep the
            // overlay up.
            if (withOverlay)
                Show_Loading::FunRemove();
            if (opening != V::C_NowShow_Opening || !sprite_Information)
                return;
            // Built only on the tab's own request, and not under a conversation.
            if (withOverlay && !sprite_Message_Detail)
                FunShowMessageLister();
            FunShowUnreadMark();
        },
        [withOverlay] {
            // A failed load changes neither the rows nor the unread mark.
            if (withOverlay)
                Show_Loading::FunRemove();
        },
        this);
}

// --- screens over the room ----------------------------------------------------

bool Face_C_Information::FunCovered() const
{
    // Each opener asks this first, so two quick taps cannot put two screens or dialogs over the
    // room. A new screen over the room has to be added here.
    return sprite_PutOut_Placard || sprite_JoinClass_Lister || sprite_Member_Process || sprite_Member_Information
        || sprite_Message_Detail || sprite_Delete_Tips || sprite_Tips;
}

template<class Screen>
void Face_C_Information::FunCloseOver(QPointer<Screen> &screen)
{
    // The pointer's type varies, the steps do not: take the screen down, then give the back key to
    // the room again.
    ViewKit::FunTakeDown(screen, this);
    FunRegisterExitKey();
}

void Face_C_Information::FunOpenPlacard()
{
    // No check of rights here, because the button on the first panel offers the placards to every
    // member.
    if (FunCovered())
        return;
    sprite_PutOut_Placard = new Face_C_PutOut_Placard;
    addChild(sprite_PutOut_Placard);
    sprite_PutOut_Placard->addEventListener(FaceEvent::FunExit, [this](Event &) {
        FunCloseOver(sprite_PutOut_Placard);
        // The stored placards may have changed while the screen was open.
        FunShowPlacard();
    }, this);
    sprite_PutOut_Placard->FunShow();
}

void Face_C_Information::FunOpenJoinClassLister()
{
    // The button may be older than the data: once the last request is answered, it opens nothing.
    if (FunCovered() || !FunOffered(JoinClassLister))
        return;
    // Rows are taken down while requests are handled, since the member arrays may grow under their
    // indexes.
    FunRemoveMember();
    sprite_JoinClass_Lister = new Face_C_JoinClass_Lister;
    addChild(sprite_JoinClass_Lister);
    sprite_JoinClass_Lister->addEventListener(FaceEvent::FunExit, [this](Event &) {
        FunCloseOver(sprite_JoinClass_Lister);
        FunShowMember();
        FunShowInformationTexts();
        // Rebuilt last, as the number of requests and members decides which buttons remain.
        FunLayoutManagement();
    }, this);
    sprite_JoinClass_Lister->FunShow();
}

void Face_C_Information::FunOpenMemberProcess(int mode)
{
    // Any mode other than 1 or 2 is treated as deletion when the right is checked.
    const ManageButton action = mode == 1 ? Administrator : mode == 2 ? TurnFounder : DeleteMember;
    if (FunCovered() || !FunOffered(action))
        return;
    FunRemoveMember();
    sprite_Member_Process = new Face_C_Member_Process;
    addChild(sprite_Member_Process);
    sprite_Member_Process->addEventListener(FaceEvent::FunExit, [this](Event &) {
        FunCloseOver(sprite_Member_Process);
        // Rows, counts and buttons all derive from data that this screen can change, the user's
        // own rights included.
        FunShowMember();
        FunShowInformationTexts();
        FunLayoutManagement();
    }, this);
    sprite_Member_Process->FunShow(mode);
}

void Face_C_Information::FunOpenMemberInformation(int index)
{
    // The row's index is checked against the arrays as they are now, not as they were when the row
    // was built.
    if (FunCovered() || index < 0 || index >= memberCount())
        return;
    FunRemoveMember();
    sprite_Member_Information = new Face_C_Member_Information;
    addChild(sprite_Member_Information);
    sprite_Member_Information->addEventListener(FaceEvent::FunExit, [this](Event &) {
        FunCloseOver(sprite_Member_Information);
        FunShowMember();
        FunShowInformationTexts();
    }, this);
    sprite_Member_Information->addEventListener(QStringLiteral("FunSendMassage"), [this](Event &) {
        if (!sprite_Member_Information)
            return;
        // Id and name are copied while the member screen still exists; the next lines take it
        // down.
        V::C_Message_SendMemberId = sprite_Member_Information->int_ShowMember_Id;
        V::C_Message_SendMemberName = sprite_Member_Information->str_ShowMember_Name;
        // Has to come before FunOpenMessageDetail, which returns at once as long as something
        // covers the room.
        FunCloseOver(sprite_Member_Information);
        FunShowMember();
        FunShowInformationTexts();
        FunOpenMessageDetail();
    }, this);
    sprite_Member_Information->FunShow(index);
}

void Face_C_Information::FunOpenMessageDetail()
{
    if (FunCovered())
        return;
    // The rows go while the conversation is open and come back with fresh texts and read marks.
    if (int_HasShow_MessageLister == 1)
        FunRemoveMessageLister();
    sprite_Message_Detail = new Face_C_Message_Detail;
    addChild(sprite_Message_Detail);
    sprite_Message_Detail->addEventListener(FaceEvent::FunExit, [this](Event &) {
        FunCloseOver(sprite_Message_Detail);
        // Without a loaded list nothing is built; the tab loads it at the next visit instead.
        if (Var_Net::Net_C_Get_MessageLister_Success == LoadState::Loaded) {
            FunShowMessageLister();
            FunShowUnreadMark();
        }
    }, this);
    sprite_Message_Detail->FunShow();
}

// --- dialogs, quitting and leaving -------------------------------------------

void Face_C_Information::FunRegisterExitKey()
{
    // A screen over the room that does not hold the key itself leaves the
    // room in place: it closes through its own exit.
    holdBackKey([this] {
        if (!FunCovered())
            FunExit(true);
    });
}

void Face_C_Information::FunCloseTips(QPointer<Face_Tips> &tips)
{
    if (!tips)
        return;
    ViewKit::FunTakeDown(tips, this);
    FunRegisterExitKey();
}

void Face_C_Information::FunShowDeleteTips(int type)
{
    if (FunCovered())
        return;
    // Remembered until the answer: 1 quits the class, 2 deletes it.
    int_Delete_Type = type;
    sprite_Delete_Tips = ViewKit::FunOpenConfirm(
        this,
        {type == 2 ? QStringLiteral("确定删除班级吗?") : QStringLiteral("确定退出班级吗?"), 2,
         {QStringLiteral("确  定"), QStringLiteral("取  消")}},
        sprite_Delete_Tips, [this] { FunCloseTips(sprite_Delete_Tips); }, [this] { FunDeleteClass(); });
}

void Face_C_Information::FunDeleteClass()
{
    // Copied, so the messages after the reply match the request that was sent.
    const int type = int_Delete_Type;
    // Sent only while the user's rights still offer the action.
    if (!FunOffered(type == 2 ? DeleteClass : QuitClass))
        return;
    Show_Loading::FunShow(QStringLiteral("退出班级..."));
    // Quitting and deleting send the same request, with the user's own id as the member to remove.
    new Net_C_DeleteMember(
        Var_Basic::User_Id, [this, type] { FunDeleteSucceeded(type); }, [this, type] { FunDeleteFailed(type); }, this);
}

void Face_C_Information::FunDeleteSucceeded(int type)
{
    Show_Loading::FunRemove();
    // Found by id: the index is the one the room was opened with.
    int index = V::C_NowShow_Class;
    // An index outside the array gives -1 and so leads to the search. If the search finds nothing
    // either, the index is -1 and no entry is removed.
    if (V::C_JoinClass_Id.value(index, -1) != V::C_NowShow_Id)
        index = int(V::C_JoinClass_Id.indexOf(V::C_NowShow_Id));
    if (index >= 0 && index < V::C_JoinClass_Num)
        FunRemoveJoinClass(index);
    // From here on the old index may belong to the next class, so FunExit must not write this
    // room's members there.
    bool_ClassGone = true;
    // Runs after the message is closed, so the user reads the result before the room goes.
    fun_Tips_Over = [this] { FunExit(false); };
    FunShowTips(type == 2 ? QStringLiteral("删除班级成功") : QStringLiteral("退出班级成功"));
}

void Face_C_Information::FunDeleteFailed(int type)
{
    Show_Loading::FunRemove();
    // Emptied, so closing this message leaves the user in the room.
    fun_Tips_Over = {};
    FunShowTips(type == 2 ? QStringLiteral("删除班级失败") : QStringLiteral("退出班级失败"));
}

void Face_C_Information::FunShowTips(const QString &text)
{
    if (sprite_Tips)
        return;
    const auto over = [this] {
        FunCloseTips(sprite_Tips);
        // The step is taken out before it runs, so it happens once, and a later message does not
        // inherit it. The dialog is closed by then, which matters because the step may end the
        // room.
        if (const std::function<void()> next = std::exchange(fun_Tips_Over, {}))
            next();
    };
    // The button and closing without it share one handler, so the room is also left after a
    // success if the dialog is dismissed.
    sprite_Tips = ViewKit::FunOpenTips(this, {text, 1, {QStringLiteral("确  定")}}, over, over);
}

void Face_C_Information::FunExit(bool writeBack)
{
    // After FunRemove there is no screen, and a late call sends no second exit.
    if (!sprite_Information)
        return;
    // Must happen before the event, while the C_NowShow_ data still belongs to this room.
    if (writeBack && !bool_ClassGone)
        FunWriteBackMembers();
    dispatchEvent(FaceEvent::FunExit);
}

void Face_C_Information::FunRemove()
{
    if (!sprite_Information)
        return;
    // The listeners go while the tabs can still be found by path in the built symbol.
    for (const char *path : TabPaths) {
        if (DisplayObject *tab = part(QLatin1String(path)))
            tab->removeEventListeners(this);
    }
    // Whatever lies over the room goes first, whichever of these is open.
    ViewKit::FunTakeDown(sprite_PutOut_Placard, this);
    ViewKit::FunTakeDown(sprite_JoinClass_Lister, this);
    ViewKit::FunTakeDown(sprite_Member_Process, this);
    ViewKit::FunTakeDown(sprite_Member_Information, this);
    ViewKit::FunTakeDown(sprite_Message_Detail, this);
    ViewKit::FunTakeDown(sprite_Delete_Tips, this);
    ViewKit::FunTakeDown(sprite_Tips, this);
    FunRemoveMember();
    FunRemoveMessageLister();
    FunRemoveManagement();
    // Made by FunLayout outside the lists above, so it needs its own removal.
    if (btn_ShowPlacard) {
        btn_ShowPlacard->removeEventListeners(this);
        btn_ShowPlacard->destroyLater();
    }
    takeDownScreen();
    // The loads test this pointer, so a reply arriving after the removal changes nothing on
    // screen.
    sprite_Information = nullptr;
}
